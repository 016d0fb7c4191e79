/*
 * Writes the pairings of a round robin as one table per paired round, and holds the guard and the
 * rating display that the crosstable also uses. The guard comes first: it refuses unsuitable
 * tournaments and returns the numbers shown beside the names. Each round is then read from the
 * tournament and built up row by row.
 */
#include "toutes_rondes/toutes_rondes.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "berger/berger.h"
#include "export/editions/feuilles_appariement.h"
#include "export/editions/html_texte.h"
#include "export/editions/page_tr.h"
#include "fichier/formats.h"
#include "xni/unicode.h"

namespace qovi::db {

namespace {

// A player without a number gets an empty cell here, not an exception.
std::string numero(const std::map<int, int>& numeros, int ref) {
  const auto it = numeros.find(ref);
  return it != numeros.end() ? std::to_string(it->second) : "";
}

// Stops inside White's rating cell without closing it; rangee closes it in both of its branches.
std::string debut_rangee(const Appariement& a, const std::map<int, int>& numeros,
                         const std::string& classement) {
  return "<tr><td class=c>" + echapper_html(a.no_table) + "</td><td class=n>" +
         numero(numeros, a.blanc->ref) + "</td><td>" + echapper_html(_nom_titre(a.blanc)) +
         "</td><td class=n>" + echapper_html(_cote_affichee(*a.blanc, classement));
}

std::string rangee(const Appariement& a, const std::map<int, int>& numeros, const std::string& classement) {
  std::string r = debut_rangee(a, numeros, classement);
  // No Black player means a bye: the result cell stays empty and one cell spans Black's number,
  // name and rating, which keeps the row at eight columns.
  if (!a.noir) return r + "</td><td class=c></td><td colspan=3>Exempt (repos)</td></tr>";
  return r + "</td><td class=c>" + echapper_html(res_display(a.res)) + "</td><td class=n>" +
         numero(numeros, a.noir->ref) + "</td><td>" + echapper_html(_nom_titre(a.noir)) +
         "</td><td class=n>" + echapper_html(_cote_affichee(*a.noir, classement)) + "</td></tr>";
}

std::string bloc_ronde(const Tournoi& t, int r, const std::vector<Appariement>& apps,
                       const std::map<int, int>& numeros, const std::string& classement) {
  // A missing or blank date becomes an empty text, and the heading is then just "Ronde 4", without
  // a dash.
  const std::string date = format_date_heure(
      Valeur(std::string(common3::xni::trim(t.info_de("DateRd" + std::to_string(r)).value_or("")))));
  std::string b = "<div class=\"ronde\"><h2>Ronde " + std::to_string(r);
  if (!date.empty()) b += " - " + echapper_html(date);
  const std::string cote = echapper_html(classement);
  b += "</h2>\n<table>\n<tr><th>Table</th><th>N°</th><th>Blancs</th><th>" + cote +
       "</th><th>Res</th><th>N°</th><th>Noirs</th><th>" + cote + "</th></tr>\n";
  for (std::size_t i = 0; i < apps.size(); ++i) b += (i ? "\n" : "") + rangee(apps[i], numeros, classement);
  return b + "\n</table></div>";
}

}  // namespace

// Tries the tournament's own rating field, then "Elo". An empty or zero value counts as no rating,
// so a player with 0 in both gets an empty text rather than "0".
std::string _cote_affichee(const Joueur& j, const std::string& classement) {
  for (const std::string& champ_cote : {classement, std::string("Elo")}) {
    const Valeur& v = champ(j.fiche, champ_cote);
    const std::string s = texte(v);
    if (!s.empty() && entier(v) != 0) return s;
  }
  return "";
}

std::map<int, int> _verifier_toutes_rondes(const Tournoi& tournoi) {
  if (!berger::est_toutes_rondes(tournoi))
    throw std::invalid_argument("Edition réservée aux tournois toutes rondes");
  bool appariee = false;
  // Stops at the first round that has a pairing; one is enough to accept the tournament.
  for (int r = 1; r <= tournoi.nbr_rondes() && !appariee; ++r) appariee = !tournoi.appariements(r).empty();
  if (!appariee) throw std::invalid_argument("Le tournoi toutes rondes n'est pas encore apparié");
  return tournoi.tpn();  // the draw when complete, else the ranking numbers
}

std::filesystem::path appariements_toutes_rondes_html(const Tournoi& tournoi) {
  const auto numeros = _verifier_toutes_rondes(tournoi);
  const std::string classement = tournoi.classement();
  std::string corps;
  for (int r = 1; r <= tournoi.nbr_rondes(); ++r) {
    const auto apps = tournoi.appariements(r);
    // Goes on rather than stopping, since a later round may be paired after a gap.
    if (apps.empty()) continue;
    if (!corps.empty()) corps += "\n";
    corps += bloc_ronde(tournoi, r, apps, numeros, classement);
  }
  return _page_tr(tournoi, "Appariements de toutes les rondes", corps, "_TR.htm");
}

}  // namespace qovi::db
