#include "services/journal/journal_app.h"

#include <wx/msgdlg.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "application.h"
#include "fichier/odbc/odbc.h"
#include "reference/options_qovi.h"
#include "services/paquet.h"
#include "services/reglages/config.h"
#include "texte_ui.h"

namespace qovi::app {

namespace {

struct Reglage {
  std::optional<common3::OptionsJournal> options;
  bool garder_niveau = false;
  std::unique_ptr<common3::Journal> journal;
};

Reglage& reglage() {
  static Reglage r;
  return r;
}

}  // namespace

const common3::Journal& journal() {
  auto& r = reglage();
  if (!r.journal) {
    common3::OptionsJournal options = r.options.value_or(common3::OptionsJournal{});
    if (!r.garder_niveau) options.niveau = db::OptionsQovi(app_xni()).niveau_visionneuse();
    r.journal = std::make_unique<common3::Journal>(NOM_JOURNAL, std::move(options));
  }
  return *r.journal;
}

void definir_options_journal(common3::OptionsJournal options, bool garder_niveau) {
  auto& r = reglage();
  if (r.journal) throw std::logic_error("journal de l'application déjà ouvert");
  r.options = std::move(options);
  r.garder_niveau = garder_niveau;
}

void installer_journal() {
  journal().capturer_exceptions();
  // The boxes show a full disk or a locked file in French; the driver's own words stay here.
  db::noter_erreur_pilote = [](const std::string& texte) {
    journal().avertissement("Pilote ODBC : " + texte);
  };
  common3::ui::definir_rapport({[](const std::string& message, std::exception_ptr exception) {
                                  journal().exception(message, {}, exception);
                                },
                                [](wxWindow* parent, const std::string& message) {
                                  wxMessageBox(common3::ui::wx(message),
                                               common3::ui::wx(std::string(TITRE) + " - Erreur"),
                                               wxOK | wxICON_ERROR, parent);
                                }});
}

}  // namespace qovi::app
