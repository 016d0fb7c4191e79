#include "mainframe/commandes/editions.h"

#include <map>

#include "export/editions/feuilles_appariement.h"
#include "export/editions/listes_joueurs.h"
#include "export/export_json.h"
#include "export/trf26.h"
#include "fichier/tournoi.h"

namespace qovi::app::mainframe {

std::optional<Edition> edition_de(Ecrivain ecrivain) {
  using Fonction = std::filesystem::path (*)(const db::Tournoi&);
  static const std::map<Ecrivain, Fonction> faites = {
      {Ecrivain::liste_joueurs, &db::liste_joueurs_html},
      {Ecrivain::liste_elo, &db::liste_elo_html},
      {Ecrivain::appariements_table, &db::appariements_table_html},
      {Ecrivain::appariements_alpha, &db::appariements_alpha_html},
      {Ecrivain::export_trf26, &db::export_trf26},
      {Ecrivain::export_jch, &db::export_jch},
      {Ecrivain::export_json_complet, &db::export_json_complet},
  };
  const auto f = faites.find(ecrivain);
  if (f == faites.end()) return std::nullopt;
  return Edition([fonction = f->second](db::Tournoi& t) { return fonction(t); });
}

}  // namespace qovi::app::mainframe
