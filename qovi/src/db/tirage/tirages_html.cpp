/*
 * Builds the page of validated draws from the side files, not from lists held in memory. The
 * records of the requested tournaments are merged by fusion into validation order, grouped by day,
 * and turned into table rows numbered over the whole list. The rows prefer the player's present
 * data and use the recorded name when the Ref no longer leads to a player. An empty merge is
 * refused before any page is produced.
 */
#include "tirage/tirages_html.h"

#include <algorithm>

#include "export/editions/feuilles_appariement.h"
#include "export/editions/html_texte.h"
#include "export/editions/page_tr.h"
#include "export/editions/rapports.h"
#include "reference/referentiel.h"
#include "tirage/tirage.h"

namespace qovi::db::tirage {

namespace {

// A missing key or a value that is not a string gives an empty text, so a damaged record still
// gets a row instead of throwing.
std::string texte_tirage(const Enregistrement& e, const char* cle) {
  const auto it = e.find(cle);
  return it != e.end() && it->is_string() ? it->get<std::string>() : "";
}

// "dd/mm/yyyy" of a day key "yyyy-mm-dd"; any other key as it is.
std::string titre_jour(const std::string& jour) {
  return jour.size() == 10 ? jour.substr(8, 2) + "/" + jour.substr(5, 2) + "/" + jour.substr(0, 4) : jour;
}

// One table row. j stays null when "ref" is missing, is not an integer or matches no player; the
// name then comes from the record, while club and category stay empty.
std::string ligne(std::size_t rang, const Tournoi& t, const Enregistrement& e, const std::string& nom_tournoi,
                  bool plusieurs) {
  const std::string h = texte_tirage(e, "heure");
  const auto ref = e.find("ref");
  const Joueur* j = ref != e.end() && ref->is_number_integer() ? t.joueur(ref->get<int>()) : nullptr;
  const auto champ_de = [&](const char* cle) { return j ? texte(champ(j->fiche, cle)) : ""; };
  // The label is looked up by the first three letters, so "PupF" is searched as "Pup".
  const auto u = libelle(CATEGORIES_U, champ_de("Cat").substr(0, 3));
  // The time is cut out of the stored text: "2026-03-01 09:05:00" gives "09:05" from position 11.
  // A text of 11 characters or fewer leaves the cell empty.
  std::string l = "<tr><td class=n>" + std::to_string(rang) + "</td><td class=c>" +
                  echapper_html(h.size() > 11 ? h.substr(11, 5) : "") + "</td><td>" +
                  echapper_html(j ? _nom_titre(j) : texte_tirage(e, "nom")) + "</td>";
  if (plusieurs) l += "<td>" + echapper_html(nom_tournoi) + "</td>";
  return l + "<td>" + echapper_html(champ_de("Club")) + "</td><td class=c>" + echapper_html(u ? *u : "") +
         "</td></tr>";
}

}  // namespace

std::filesystem::path tirages_html(Tournoi& tournoi, const std::vector<Tournoi*>& liste,
                                   const std::map<std::filesystem::path, std::string>& noms) {
  std::vector<Tournoi*> tournois = liste;
  if (tournois.empty()) tournois = {&tournoi};
  ParTournoi lignes;
  for (Tournoi* t : tournois) lignes[t->path()] = lire(*t);  // what is stored, not what a window holds
  const auto toutes = fusion(tournois, lignes);
  if (toutes.empty()) throw RienAEditer("Aucun joueur validé (Outils > Tirage au sort...)");
  const bool plusieurs = tournois.size() > 1;

  // Days in the order of their first draw; the numbering runs over the whole list.
  std::vector<std::pair<std::string, std::vector<std::string>>> jours;
  for (std::size_t i = 0; i < toutes.size(); ++i) {
    const auto& [t, e] = toutes[i];
    const std::string jour = texte_tirage(e, "heure").substr(0, 10);
    // A linear search keeps the days in order of arrival, which is chronological because the merge
    // is. Records without a time share the empty key and form one block.
    auto it = std::find_if(jours.begin(), jours.end(), [&](const auto& j) { return j.first == jour; });
    if (it == jours.end()) it = jours.insert(jours.end(), {jour, {}});
    const auto nom = noms.find(t->path());
    it->second.push_back(ligne(
        i + 1, *t, e, nom != noms.end() && !nom->second.empty() ? nom->second : t->nom_fichier(), plusieurs));
  }
  std::string corps;
  for (const auto& [jour, rangees] : jours) {
    if (!corps.empty()) corps += "\n";
    corps += "<div class=\"ronde\"><h2>" + echapper_html(titre_jour(jour)) +
             "</h2>\n<table>\n<tr><th>N°</th><th>Heure</th><th>Joueur</th>" +
             (plusieurs ? "<th>Tournoi</th>" : "") + "<th>Club</th><th>Cat</th></tr>\n";
    for (std::size_t i = 0; i < rangees.size(); ++i) corps += (i ? "\n" : "") + rangees[i];
    corps += "\n</table></div>";
  }
  const std::size_t n = toutes.size();
  const std::string info =
      "Tirage au sort" + (plusieurs ? " - " + std::to_string(tournois.size()) + " tournois" : "") + " : " +
      std::to_string(n) + " joueur" + (n > 1 ? "s" : "") + " validé" + (n > 1 ? "s" : "");
  return _page_tr(tournoi, info, corps, plusieurs ? "_TiragesTous.htm" : "_Tirages.htm");
}

}  // namespace qovi::db::tirage
