/*
 * Renders the absences of a tournament as two HTML pages. Both start from the same sorted players
 * and status map, whose builder throws when there is no absence, so no page is written in that
 * case. The detailed page goes round by round and sorts each round's rows again by kind of
 * absence, while the recap keeps the order by name and prints one code per round. Both then hand
 * their table to _page_tr with their own file suffix.
 */
#include "forfaits/forfaits_html.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "export/editions/feuilles_appariement.h"
#include "export/editions/html_texte.h"
#include "export/editions/page_tr.h"
#include "export/editions/rapports.h"
#include "forfaits/absences.h"
#include "reference/referentiel_texte.h"
#include "toutes_rondes/toutes_rondes.h"

namespace qovi::db {

namespace {

std::string joindre(const std::vector<std::string>& lignes) {
  std::string r;
  for (std::size_t i = 0; i < lignes.size(); ++i) r += (i ? "\n" : "") + lignes[i];
  return r;
}

// Names the opponent for the two statuses that come from a pairing against a real player. Null
// gives an empty cell, also when the record has no opponent.
const Joueur* adversaire(const Tournoi& t, const Joueur& j, int r, const Absence& a) {
  if (a.cle != "perte" && a.cle != "double") return nullptr;
  const auto& adv = j.parties.at(static_cast<std::size_t>(r)).adv;
  return adv ? t.joueur(*adv) : nullptr;
}

std::vector<std::string> rangees_ronde(const Tournoi& t, int r, const std::vector<const Joueur*>& joueurs,
                                       const Statuts& statuts, const std::string& classement) {
  struct Candidat {
    int ordre;
    std::string nom;
    const Joueur* j;
    const Absence* a;
  };
  std::vector<Candidat> candidats;
  for (const Joueur* j : joueurs)
    if (const Absence* a = statuts.at({j->ref, r}))
      candidats.push_back({a->ordre, majuscules(j->nom_complet()), j, a});
  std::stable_sort(candidats.begin(), candidats.end(), [](const Candidat& x, const Candidat& y) {
    // The rank leads and the name breaks ties: a loss by forfeit (6) comes after an exempt player
    // (4) even if the name is earlier in the alphabet.
    return std::tie(x.ordre, x.nom) < std::tie(y.ordre, y.nom);
  });
  std::vector<std::string> rangees;
  for (const auto& c : candidats) {
    const Joueur* adv = adversaire(t, *c.j, r, *c.a);
    // rangees holds this round's rows alone, so the first row of each round gets the nr class,
    // which the page's extra style rule turns into a separating line.
    rangees.push_back(std::string("<tr") + (rangees.empty() ? " class=nr" : "") + "><td class=c>" +
                      std::to_string(r) + "</td><td>" + echapper_html(_nom_titre(c.j)) + "</td><td class=n>" +
                      echapper_html(_cote_affichee(*c.j, classement)) + "</td><td>" +
                      echapper_html(texte(champ(c.j->fiche, "Club"))) + "</td><td>" +
                      echapper_html(c.a->libelle) + "</td><td>" +
                      (adv ? echapper_html(_nom_titre(adv)) : "") + "</td></tr>");
  }
  return rangees;
}

}  // namespace

std::filesystem::path forfaits_details_html(const Tournoi& tournoi) {
  const std::string classement = tournoi.classement();
  const auto [joueurs, statuts] = _statuts_forfaits(tournoi);
  std::vector<std::string> rangees;
  // The rounds must be those the status map was filled with, from 1 to nbr_rondes(), or at() would
  // throw.
  for (int r = 1; r <= tournoi.nbr_rondes(); ++r)
    for (auto& l : rangees_ronde(tournoi, r, joueurs, statuts, classement)) rangees.push_back(std::move(l));
  const std::string corps = "<table>\n<tr><th>Ronde</th><th>Joueur</th><th>" + echapper_html(classement) +
                            "</th><th>Club</th><th>Statut</th><th>Adversaire</th></tr>\n" + joindre(rangees) +
                            "\n</table>";
  const std::string info =
      "Détail des absents - " + std::to_string(rangees.size()) + " ligne" + (rangees.size() > 1 ? "s" : "");
  return _page_tr(tournoi, info, corps, "_FD.htm", STYLE_TR + " tr.nr td { border-top: 2px solid #888; }\n");
}

std::filesystem::path forfaits_recap_html(const Tournoi& tournoi) {
  const auto [joueurs, statuts] = _statuts_forfaits(tournoi);
  std::vector<std::string> rangees;
  for (const Joueur* j : joueurs) {
    std::string cases;
    int total = 0;
    for (int r = 1; r <= tournoi.nbr_rondes(); ++r) {
      const Absence* a = statuts.at({j->ref, r});
      // A round without absence still gets a cell, which keeps the codes under their round's
      // heading.
      cases += "<td class=c>" + std::string(a ? a->code : "") + "</td>";
      total += a ? 1 : 0;
    }
    // Players with no absence are left out of the grid.
    if (total)
      rangees.push_back("<tr><td>" + echapper_html(_nom_titre(j)) + "</td>" + cases + "<td class=n>" +
                        std::to_string(total) + "</td></tr>");
  }
  std::string entete = "<tr><th>Joueur</th>";
  for (int r = 1; r <= tournoi.nbr_rondes(); ++r) entete += "<th>R" + std::to_string(r) + "</th>";
  std::string legende;
  // The legend lists the whole table, including codes that no row of this page uses.
  for (const auto& a : _ABSENCES)  // already in order number
    legende += (legende.empty() ? "" : " ; ") + std::string(a.code) + " : " + std::string(a.libelle);
  const std::string corps = "<table>\n" + entete + "<th>Total</th></tr>\n" + joindre(rangees) +
                            "\n</table>\n<p class=\"info\">" + echapper_html(legende) + "</p>";
  return _page_tr(tournoi, "Récapitulatif des absents", corps, "_FR.htm");
}

}  // namespace qovi::db
