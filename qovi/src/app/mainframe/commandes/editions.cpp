/*
 * Maps a writer chosen in the command table to the function that produces its file. The lookup
 * goes through one constant table of plain function pointers, and the result is wrapped as an
 * `Edition` that does no work until it is called with a tournament. Writers without an entry, such
 * as `liste_filtree`, give none, so the caller has to test the result before running it.
 */
#include "mainframe/commandes/editions.h"

#include <map>

#include "classement/editions/grille_americaine.h"
#include "classement/editions/page_classement.h"
#include "classement/editions/prix_editions.h"
#include "export/editions/feuilles_appariement.h"
#include "export/editions/listes_joueurs.h"
#include "export/export_json.h"
#include "export/trf26.h"
#include "ffe/ffe.h"
#include "fichier/tournoi.h"
#include "forfaits/forfaits_html.h"
#include "perfs/perfs_html.h"
#include "statistiques/statistiques_html.h"
#include "toutes_rondes/grille_berger.h"
#include "toutes_rondes/toutes_rondes.h"

namespace qovi::app::mainframe {

std::optional<Edition> edition_de(Ecrivain ecrivain) {
  using Fonction = std::filesystem::path (*)(const db::Tournoi&);
  // Built on the first call and shared by later ones. Each value is a bare function pointer, hence
  // the `+` before the lambdas: it turns a captureless lambda into a pointer. Such a lambda can't
  // capture anything, so `base_ffe()` is called inside its body, when the edition runs rather than
  // when it is looked up.
  static const std::map<Ecrivain, Fonction> faites = {
      {Ecrivain::liste_joueurs, &db::liste_joueurs_html},
      {Ecrivain::liste_elo, &db::liste_elo_html},
      {Ecrivain::appariements_table, &db::appariements_table_html},
      {Ecrivain::appariements_alpha, &db::appariements_alpha_html},
      {Ecrivain::export_trf26, &db::export_trf26},
      {Ecrivain::export_jch, &db::export_jch},
      {Ecrivain::export_json_complet, &db::export_json_complet},
      {Ecrivain::classement, &db::classement_html},
      {Ecrivain::classement_csv, &db::classement_csv},
      {Ecrivain::grille_americaine, &db::grille_americaine_html},
      {Ecrivain::appariements_toutes_rondes, &db::appariements_toutes_rondes_html},
      {Ecrivain::grille_berger, &db::grille_berger_html},
      {Ecrivain::forfaits_recap, &db::forfaits_recap_html},
      {Ecrivain::forfaits_details, &db::forfaits_details_html},
      {Ecrivain::perfs_ronde, &db::perfs_ronde_html},
      {Ecrivain::perfs_surprises, &db::perfs_surprises_html},
      {Ecrivain::liste_prix, &db::liste_prix_html},
      // Committees and federation data come from the reference base in use.
      {Ecrivain::statistiques,
       +[](const db::Tournoi& t) { return db::statistiques_html(t, ffe::base_ffe().get()); }},
      {Ecrivain::palmares, +[](const db::Tournoi& t) { return db::palmares_html(t, ffe::base_ffe().get()); }},
      {Ecrivain::emargement_prix,
       +[](const db::Tournoi& t) { return db::emargement_prix_html(t, ffe::base_ffe().get()); }},
      {Ecrivain::emargement_prix_par_prix,
       +[](const db::Tournoi& t) { return db::emargement_prix_html(t, ffe::base_ffe().get(), true); }},
  };
  const auto f = faites.find(ecrivain);
  if (f == faites.end()) return std::nullopt;
  // Captures the pointer by value, so the edition doesn't depend on the iterator.
  return Edition([fonction = f->second](db::Tournoi& t) { return fonction(t); });
}

}  // namespace qovi::app::mainframe
