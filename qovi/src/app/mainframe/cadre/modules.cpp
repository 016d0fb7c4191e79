#include "mainframe/cadre/modules.h"

#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/cadre/page_plaine.h"
#include "mainframe/volet/volet_provisoire.h"
#include "possession.h"

namespace qovi::app::mainframe {

namespace {

// No event page yet: nothing is open, nothing refuses, the event commands are not offered.
class SansEvenement : public HoteEvenement {
 public:
  // With no value here and true below, closing the main window goes ahead and stores the event as
  // not open.
  std::optional<std::string> page_ouverte(MainFrame&) override { return std::nullopt; }
  bool fermer_evenement(MainFrame&, bool) override { return true; }
  void nouvel_evenement(MainFrame& frame) override { frame.not_available(); }
  void ouvrir_evenement(MainFrame& frame, const std::optional<std::string>&) override {
    frame.not_available();
  }
  void action_evenement(MainFrame& frame, const std::string&) override { frame.not_available(); }
  void editer_evenement(MainFrame& frame) override { frame.not_available(); }
  bool evenement_actif(MainFrame&) override { return false; }
  void recharger_evenement(MainFrame&) override {}
};

// A local static is built on first call, so it does not depend on the initialisation order of
// other source files.
Modules& installes() {
  static Modules m = modules_provisoires();
  return m;
}

}  // namespace

Modules modules_provisoires() {
  // Members not assigned below keep the initialisers of Modules: some do nothing, others such as
  // `resultats` stay empty.
  Modules m;
  m.page = [](wxWindow* parent, std::unique_ptr<db::Tournoi> t, MainFrame&) -> wxWindow* {
    return common3::ui::cree<PagePlaine>(parent, std::move(t));
  };
  m.volet = [](wxWindow* parent, MainFrame&) -> VoletJoueurs* {
    return common3::ui::cree<VoletProvisoire>(parent);
  };
  m.evenements = std::make_shared<SansEvenement>();
  m.nouveau_tournoi = [](MainFrame& frame, wxWindow*) { frame.not_available(); };
  m.editer_tournoi = [](MainFrame& frame, wxWindow&) { frame.not_available(); };
  return m;
}

void definir_modules(Modules modules) {
  const Modules provisoires = modules_provisoires();
  if (!modules.page) modules.page = provisoires.page;
  if (!modules.volet) modules.volet = provisoires.volet;
  if (!modules.evenements) modules.evenements = provisoires.evenements;
  if (!modules.nouveau_tournoi) modules.nouveau_tournoi = provisoires.nouveau_tournoi;
  if (!modules.editer_tournoi) modules.editer_tournoi = provisoires.editer_tournoi;
  // This member and the next two have default functions in Modules, so the test succeeds only when
  // the caller has emptied them.
  if (!modules.rafraichir_vue) modules.rafraichir_vue = provisoires.rafraichir_vue;
  if (!modules.controler_session) modules.controler_session = provisoires.controler_session;
  if (!modules.controler_fichiers) modules.controler_fichiers = provisoires.controler_fichiers;
  installes() = std::move(modules);
}

// Refers to the stored set itself, so a later definir_modules() shows through a reference already
// taken.
const Modules& modules() { return installes(); }

}  // namespace qovi::app::mainframe
