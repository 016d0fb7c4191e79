// The desktop manager.
#include <wx/app.h>
#include <wx/image.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "aides/indicateur.h"
#include "aides/touches_listes.h"
#include "application.h"
#include "brislog/liaison/rendezvous.h"
#include "conteneur/conteneur.h"
#include "fichiers.h"
#include "mainframe/cadre/fichiers/chargement.h"
#include "mainframe/cadre/lancement/demarrage.h"
#include "mainframe/cadre/main_frame.h"
#include "outils/options_enfant.h"
#include "possession.h"
#include "saisie/attente.h"
#include "services/apparence/theme.h"
#include "services/boites/boites.h"
#include "services/journal/journal_app.h"
#include "services/langues/langues.h"
#include "services/reglages/config.h"
#include "session_check/session.h"
#include "systeme/instance.h"
#include "systeme/taskbar_id.h"
#include "systeme/toolkit_locale.h"
#include "tournoi/actions/appariement/attente_fenetre.h"
#include "tournoi/onglet/modules_onglet.h"
#include "texte_ui.h"

namespace {

namespace fs = std::filesystem;
using qovi::app::mainframe::MainFrame;

// A first instance still starting gets this long to listen, then this long to take a later launch's files.
constexpr auto ATTENTE_DEMARRAGE = std::chrono::seconds(20);
constexpr auto ATTENTE_RELEVE = std::chrono::seconds(10);

std::string texte_occupee(bool avec_fichiers) {
  std::string texte =
      "Qovi est déjà lancé pour cet utilisateur, mais ne répond pas.\n\n"
      "Un seul Qovi peut tourner à la fois : attendez qu'il réponde (une fenêtre y attend peut-être une "
      "réponse), ou fermez-le, puis relancez Qovi.";
  if (avec_fichiers) texte += "\n\nLes fichiers demandés n'ont pas été ouverts.";
  return texte;
}

class Programme : public common3::ui::Application {
 public:
  // `occupee`: another instance holds the user's folder and does not answer; this one only says so.
  Programme(common3::ui::InstanceUnique& instance, std::vector<std::string> fichiers, bool occupee)
      : instance_(instance), fichiers_(std::move(fichiers)), occupee_(occupee) {}

  bool OnInit() override {
    SetAppName(common3::ui::wx("qovi"));
    if (occupee_) {
      // Nothing of the running instance's (session marker, log, settings) is touched.
      common3::ui::installer_langue(qovi::app::i18n::langue_effective());
      qovi::app::i18n::installer_traductions();
      qovi::app::error(nullptr, texte_occupee(!fichiers_.empty()));
      return false;
    }
    wxInitAllImageHandlers();
    common3::ui::identifiant_windows("qovi");
    // Journal lines that wait for out/ outlive the run, beside the user's settings.
    qovi::db::saisies::dossier_attente = [] { return qovi::app::chemin_config().parent_path(); };
    qovi::db::saisies::dossier_dernier_recours = [] { return qovi::db::saisies::dernier_recours_de("qovi"); };
    qovi::app::installer_xni_utilisateur();
    qovi::app::installer_journal();
    // A commit held by a slow medium leaves the windows answering, as an engine run does.
    attente_ecriture_ = std::make_unique<qovi::forms::AttenteEcritureFenetre>();
    common3::ui::installer_touches_listes(*this);
    session_ =
        std::make_unique<qovi::forms::session_check::Session>(qovi::forms::session_check::dossier_session());
    common3::ui::installer_langue(qovi::app::i18n::langue_effective());
    qovi::app::i18n::installer_traductions();
    qovi::conteneur::definir_points_onglets({[](wxAuiNotebook* nb) { qovi::forms::indicateur_onglets(nb); },
                                             [](wxAuiNotebook* nb) {
                                               if (auto* points = qovi::forms::points_menu(nb))
                                                 points->actualiser();
                                             }});
    qovi::app::mainframe::reglages_chargement();
    qovi::app::mainframe::definir_modules(qovi::forms::modules_fenetre());
    auto* frame = common3::ui::cree<MainFrame>();
    frame->instance = &instance_;
    frame->ceder_session = [this] { session_->ceder(); };
    instance_.ecouter(frame, [frame](const std::vector<fs::path>& f) { frame->recevoir_instance(f); });
    frame->Show();
    qovi::app::mainframe::demarrer_une_fois_affichee(*frame, session_->precedente().anormale,
                                                     session_->precedente().trace, fichiers_);
    return true;
  }

  // Reached only by an orderly end of the event loop.
  int OnExit() override {
    attente_ecriture_.reset();
    if (session_) session_->terminer();
    // A log viewer started during the day goes with the program.
    common3::arreter_visionneuses_lancees();
    return common3::ui::Application::OnExit();
  }

 private:
  std::unique_ptr<qovi::forms::session_check::Session> session_;
  std::unique_ptr<qovi::forms::AttenteEcritureFenetre> attente_ecriture_;
  common3::ui::InstanceUnique& instance_;
  std::vector<std::string> fichiers_;
  bool occupee_;
};

}  // namespace

int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  // The desk takes tournament files only: an option handed to a running desk would be opened as a file.
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '-') {
      std::cerr << "qovi : option inconnue : " << argv[i] << " (qovi ouvre les fichiers de tournoi donnés)"
                << std::endl;
      return 2;
    }
  try {
    // One instance per user folder: a later launch hands its files to the running one and ends, and
    // says so when the running one does not take them.
    common3::ui::InstanceUnique instance("qovi", common3::dossier_donnees() / "brisquel" / "qovi");
    const std::vector<std::string> fichiers(argv + 1, argv + argc);
    bool occupee = false;
    if (instance.deja_lancee()) {
      using Reponse = common3::ui::InstanceUnique::Reponse;
      const Reponse r = instance.rejoindre(std::vector<fs::path>(fichiers.begin(), fichiers.end()),
                                           ATTENTE_DEMARRAGE, ATTENTE_RELEVE);
      if (r == Reponse::prise) return 0;
      occupee = r == Reponse::sans_reponse;
    }
    qovi::app::appliquer_theme();
    // The toolkit owns its application object and deletes it at its clean-up.
    wxApp::SetInstance(std::make_unique<Programme>(instance, fichiers, occupee).release());
    return wxEntry(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "qovi : " << e.what() << std::endl;
    return 1;
  }
}
