// Whether two player records are one player: comparable forms of the identity fields, identity
// keys, the candidate index and the verdict. Cards and registration identities share the keys
// RefFFE, NrFFE, FideCode, Nom, Prenom and NeLe.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "fichier/odbc/valeur.h"

namespace qovi::db::registre {

inline constexpr std::string_view OUI = "oui";
inline constexpr std::string_view PEUT_ETRE = "peut-etre";
inline constexpr std::string_view NON = "non";

// Below it, a reference of the federation player base; from it on, one made by hand.
inline constexpr std::int64_t REF_BASE_MAX = 10'000'000;
// Near names: gestalt ratio of the sorted name words at least this.
inline constexpr double SEUIL_NOMS_PROCHES = 0.8;

// The text of a value, false values (none, empty text, zero) giving the empty text.
std::string texte_vrai(const Valeur& v);

// The words (letters a to z only) of "nom prenom" in comparable form.
std::vector<std::string> nom_normalise(const Valeur& nom, const Valeur& prenom);
std::optional<Date> _date(const Valeur& v);
std::string _code(const Valeur& v);
std::optional<std::int64_t> _fide(const Valeur& v);
std::optional<std::int64_t> _ref(const Valeur& v);

// ("nr" | "fide" | "ref" | "nom", value).
struct Cle {
  std::string genre;
  std::variant<std::string, std::int64_t, std::vector<std::string>> valeur;
  auto operator<=>(const Cle&) const = default;
};
std::vector<Cle> cles(const Fiche& f);

bool _noms_proches(const Fiche& a, const Fiche& b);

// OUI, PEUT_ETRE or NON. A PEUT_ETRE is shown to the arbiter, never acted on.
std::string_view meme_joueur(const Fiche& a, const Fiche& b);

// Objects found again by identity; only cards sharing a key with the one sought are compared.
template <typename T>
class Index {
 public:
  std::vector<std::pair<T, Fiche>> fiches;
  std::map<Cle, std::vector<std::size_t>> par_cle;

  void ajouter(T objet, Fiche fiche) {
    const std::size_t position = fiches.size();
    for (auto& c : cles(fiche)) par_cle[std::move(c)].push_back(position);
    fiches.emplace_back(std::move(objet), std::move(fiche));
  }

  // Stored objects whose card, compared first with `fiche`, gives `verdict`; in order of addition.
  std::vector<T> candidats(const Fiche& fiche, std::string_view verdict = OUI) const {
    std::set<std::size_t> positions;
    for (const auto& c : cles(fiche))
      if (auto it = par_cle.find(c); it != par_cle.end())
        positions.insert(it->second.begin(), it->second.end());
    std::vector<T> retenus;
    for (std::size_t p : positions)
      if (meme_joueur(fiches[p].second, fiche) == verdict) retenus.push_back(fiches[p].first);
    return retenus;
  }
};

}  // namespace qovi::db::registre
