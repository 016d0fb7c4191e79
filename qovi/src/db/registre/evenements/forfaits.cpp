/*
 * Tells for each player of a tournament whether every round is forfeited and whether the active
 * one is. An open tournament is answered from its objects at each call, without the cache; a
 * closed one goes through a cache keyed by absolute path and signature, filled by du_fichier. Both
 * ways build the same map from Ref to the two flags.
 */
#include "registre/evenements/forfaits.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "fichier/stockage/acces.h"
#include "fichier/stockage/schema.h"
#include "registre/evenements/cache.h"
#include "xni/unicode.h"

namespace qovi::db::registre {

namespace fs = std::filesystem;

namespace {

CacheFichiers<Forfaits> forfaits;

using common3::xni::trim;

// Empty is 0; anything but a whole number is none.
std::optional<long long> nombre(const std::string& texte) {
  std::string_view t = trim(texte);
  if (t.empty()) return 0;
  // std::from_chars takes a minus sign but no plus sign, so "+3" would otherwise be refused.
  if (t.front() == '+') t.remove_prefix(1);
  long long n = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return n;
}

std::shared_ptr<const Forfaits> du_tournoi_ouvert(const Tournoi& t) {
  auto resultat = std::make_shared<Forfaits>();
  const int n = t.nbr_rondes(), ra = t.ronde_active();
  for (const Joueur* j : t.liste_joueurs()) {
    const bool general = n > 0 && j->forfait_general(n);
    // `parties` is indexed by the round number itself, so the size check must come before the
    // access; round 0 means that no round is active.
    const bool dans_la_ronde =
        ra > 0 && static_cast<std::size_t>(ra) < j->parties.size() && j->parties[ra].cl == "F";
    (*resultat)[j->ref] = {general, dans_la_ronde};
  }
  return resultat;
}

std::shared_ptr<const Forfaits> du_fichier(const fs::path& chemin) {
  auto resultat = std::make_shared<Forfaits>();
  Connexion c = connect_access(chemin, true);
  auto cur = c.cursor();
  std::map<std::string, std::string> info;
  for (const auto& l : cur.execute("SELECT Variable, [Value] FROM INFO WHERE Variable IN ('NbrRondes', "
                                   "'RondeActive')")
                           .fetchall())
    info[texte(l.at(0))] = texte(l.at(1));
  // A variable absent from INFO is created here as "", which counts as 0.
  const auto nr = nombre(info["NbrRondes"]), act = nombre(info["RondeActive"]);
  if (!nr || !act) return resultat;
  // Clamped before the cast, so a huge number cannot overflow the int. With 3 rounds and an active
  // round of 9, n is 3 and ra becomes 3; a count of -2 becomes 0.
  const int n = static_cast<int>(std::clamp<long long>(*nr, 0, NB_RONDES_MAX));
  const int ra = static_cast<int>(std::clamp<long long>(*act, 0, n));
  // Without this exit the loop over the rounds would not run and every player would come out as a
  // general forfeit.
  if (n == 0) return resultat;
  std::string colonnes;
  // Ref takes column 0, so the class of round r is found at column r.
  for (int r = 1; r <= n; ++r) colonnes += fmt::format(", [{}Cl]", rd(r));
  for (const auto& ligne : cur.execute(fmt::format("SELECT [Ref]{} FROM JOUEUR", colonnes)).fetchall()) {
    auto ref = entier(ligne.at(0));
    if (!ref) continue;
    auto forfait = [&](int r) {
      std::string cl(trim(texte(ligne.at(r))));
      return cl == "F" || cl == "f";
    };
    bool general = true;
    for (int r = 1; r <= n; ++r) general = general && forfait(r);
    (*resultat)[static_cast<int>(*ref)] = {general, ra > 0 && forfait(ra)};
  }
  return resultat;
}

}  // namespace

std::shared_ptr<const Forfaits> forfaits_de(const fs::path& chemin, const Ouverts& ouverts) {
  if (const Tournoi* t = ouvert(ouverts, chemin)) return du_tournoi_ouvert(*t);
  const fs::path absolu = chemin_absolu(chemin);
  // Read before the file, as in lire_fiches, so a write during the reading leads to a fresh
  // reading next time.
  const Signature signature = signature_existante(absolu);
  if (auto lu = forfaits.trouver(absolu.string(), signature)) return lu;
  auto resultat = du_fichier(absolu);
  forfaits.garder(absolu.string(), signature, resultat);
  return resultat;
}

}  // namespace qovi::db::registre
