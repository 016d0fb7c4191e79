#include "appariement/configuration/parametres.h"

#include <memory>
#include <mutex>

#include "export/editions/feuilles_appariement.h"
#include "fichier/tournoi.h"
#include "processus.h"
#include "reference/options_qovi.h"
#include "saisie/numerotation.h"

namespace qovi::appariement {

namespace {

struct Etat {
  std::mutex mutex;
  std::filesystem::path chemin;
  std::shared_ptr<const db::OptionsQovi> options;
};

Etat& etat() {
  static Etat e;
  return e;
}

std::shared_ptr<const db::OptionsQovi> options() {
  auto& e = etat();
  std::lock_guard verrou(e.mutex);
  const auto chemin = e.chemin.empty() ? common3::executable_courant().parent_path() / "qovi.xni" : e.chemin;
  if (!e.options || e.options->chemin != chemin) e.options = std::make_shared<const db::OptionsQovi>(chemin);
  return e.options;
}

}  // namespace

std::filesystem::path app_xni() { return options()->chemin; }

void definir_app_xni(const std::filesystem::path& chemin) {
  auto& e = etat();
  std::lock_guard verrou(e.mutex);
  e.chemin = std::filesystem::absolute(chemin);
}

bool garder_table_trou() { return options()->garder_table_trou(); }
bool indicateur() { return options()->indicateur(); }
std::string affichage_fixe() { return options()->affichage_fixe(); }
bool controle_appariement() { return options()->controle_appariement(); }
bool controle_ouverture() { return options()->controle_ouverture(); }

void installer_reglages() {
  db::Tournoi::garder_trous = garder_table_trou;
  db::Tournoi::reglage_tables = db::numerotation::reglage_tables;
  db::affichage_fixe = affichage_fixe;
}

}  // namespace qovi::appariement
