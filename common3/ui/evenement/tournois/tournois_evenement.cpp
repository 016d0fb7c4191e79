/*
 * Builds an event entry from a tournament file and compares a typed password with the one stored
 * for that file. A missing file or a throwing host is turned into an empty password, which the
 * comparison reads as nothing stored.
 */
#include "evenement/tournois/tournois_evenement.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "xni/unicode.h"

namespace common3::ui {

namespace {

bool chiffre(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string chiffres_en_tete(std::string_view s) {
  const auto fin = std::find_if_not(s.begin(), s.end(), chiffre);
  return std::string(s.begin(), fin);
}

// Carries a path and nothing else: info() has no value for any key, so a host given this object
// has to work from path().
class CheminSeul : public TournoiLu {
 public:
  explicit CheminSeul(std::string chemin) : chemin_(std::move(chemin)) {}
  std::string path() const override { return chemin_; }
  std::optional<std::string> info(std::string_view) const override { return std::nullopt; }

 private:
  std::string chemin_;
};

}  // namespace

std::string nom_court(const std::string& fichier) {
  const std::string nom = std::filesystem::path(fichier).filename().string();
  const auto point = nom.rfind('.');
  // A dot in first place does not start an extension, so ".cache" stays whole.
  const std::string base = (point == std::string::npos || point == 0) ? nom : nom.substr(0, point);
  std::size_t i = chiffres_en_tete(base).size();
  // Separators are dropped only after a leading number, and only that number goes: "12-34" gives
  // "34". A name with nothing left, such as "123", is kept entire.
  if (i == 0) return base;
  while (i < base.size() && (base[i] == '-' || base[i] == '_' || base[i] == ' ')) ++i;
  return i == base.size() ? base : base.substr(i);
}

TournoiEvenement depuis_tournoi(const TournoiLu& t, const Evenement& ev, const std::string& fichier,
                                const std::string& mot_de_passe) {
  std::string numero(xni::trim(t.info("Homologation").value_or("")));
  // A missing or non-numeric value falls back on the digits that open the file name, which may be
  // none.
  if (numero.empty() || !std::all_of(numero.begin(), numero.end(), chiffre))
    numero = chiffres_en_tete(std::filesystem::path(fichier).filename().string());
  return TournoiEvenement(nom_court(fichier), ev.fichier_relatif(fichier), numero, mot_de_passe, true);
}

std::string mot_de_passe_range(Hote& hote, const std::string& chemin) {
  std::error_code erreur;
  if (chemin.empty() || !std::filesystem::is_regular_file(chemin, erreur)) return "";
  try {
    return hote.mot_de_passe(CheminSeul(chemin));
  } catch (...) {
    return "";
  }
}

int etat_mot_de_passe(std::string_view saisi, std::string_view range_) {
  if (range_.empty()) return MDP_ABSENT;
  // Only the typed side is trimmed, so a stored " abc" never equals a typed "abc".
  return xni::trim(saisi) == range_ ? MDP_IDENTIQUE : MDP_DIFFERENT;
}

}  // namespace common3::ui
