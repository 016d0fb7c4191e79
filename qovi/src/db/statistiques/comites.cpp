/*
 * Finds a committee label for each player by first settling on a club code, then passing it to
 * `comite_du_club`. The code comes from the player's own club reference, else from the club name
 * in the record, else from the club of the matching player in the base. The code tables are read
 * once per call and shared by all the players.
 */
#include "statistiques/comites.h"

#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"

namespace qovi::db {

namespace {

std::string code_par_ref(const CodesClubs& codes, const Valeur& club_ref) {
  auto ref = entier(club_ref);
  if (!ref) return "";
  auto it = codes.par_ref.find(*ref);
  return it == codes.par_ref.end() ? "" : it->second;
}

std::string code_du_joueur(const Joueur& j, const CodesClubs& codes, BaseFFE& base, const std::string& club) {
  auto code = code_par_ref(codes, champ(j.fiche, "ClubRef"));
  // A folded name can be present without a code, as with the two "Cercle de Paris" clubs of the
  // tests; the search then moves on to the base's player.
  if (code.empty()) {
    auto it = codes.par_nom.find(plier_casse(club));
    if (it != codes.par_nom.end() && it->second) code = *it->second;
  }
  if (!code.empty()) return code;
  std::optional<Enregistrement> fiche_base;
  try {
    auto texte_ou_rien = [&](const char* nom) -> std::optional<std::string> {
      const auto& v = champ(j.fiche, nom);
      return est_nul(v) ? std::nullopt : std::optional<std::string>(texte(v));
    };
    fiche_base = base.trouver(champ(j.fiche, "RefFFE"), texte_ou_rien("NrFFE"), texte_ou_rien("FideCode"));
  } catch (const std::exception&) {
    // An unreadable reference counts as a player the base does not know.
  }
  return fiche_base ? code_par_ref(codes, champ(*fiche_base, "ClubRef")) : "";
}

}  // namespace

std::vector<std::string> comites(const Tournoi& tournoi, BaseFFE& base) {
  const auto codes = base.codes_clubs();
  std::vector<std::string> labels;
  for (const Joueur* j : tournoi.liste_joueurs()) {
    const std::string club = sans_espaces(texte(champ(j->fiche, "Club")));
    const std::string code = code_du_joueur(*j, codes, base, club);
    // A missing name is not enough for "Sans club": a player without a club name whose code is
    // "1ABC" gets "Comité inconnu".
    if (auto comite = comite_du_club(code); comite && !comite->empty())
      labels.push_back(*comite);
    else
      labels.emplace_back(club.empty() && code.empty() ? "Sans club" : "Comité inconnu");
  }
  return labels;
}

}  // namespace qovi::db
