// The web companion: its window, one per user and settings file (a later launch hands its event over, and
// says so when the running one does not take it), or with --sans-fenetre one event served until SIGINT or
// SIGTERM.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string_view>
#include <vector>

#include "aides/touches_listes.h"
#include "brislog/liaison/rendezvous.h"
#include "application.h"
#include "config.h"
#include "environs/lancement.h"
#include "fenetre.h"
#include "journal.h"
#include "outils/options_enfant.h"
#include "possession.h"
#include "sans_fenetre/ligne_commande.h"
#include "saisie/attente.h"
#include "saisie/saisies.h"
#include "sans_fenetre/sans_fenetre.h"
#include "systeme/instance.h"
#include "systeme/toolkit_locale.h"
#include "texte_ui.h"

namespace {

namespace fs = std::filesystem;

// A first instance still starting gets this long to listen, then this long to take a later launch's event.
constexpr auto ATTENTE_DEMARRAGE = std::chrono::seconds(20);
constexpr auto ATTENTE_RELEVE = std::chrono::seconds(10);

std::string texte_occupee(bool avec_fichiers) {
  std::string texte =
      "Qoviweb est déjà lancé pour cet utilisateur, mais ne répond pas.\n\n"
      "Un seul Qoviweb peut tourner à la fois : attendez qu'il réponde (une fenêtre y attend peut-être une "
      "réponse), ou fermez-le, puis relancez Qoviweb.";
  if (avec_fichiers) texte += "\n\nL'événement demandé n'a pas été ouvert.";
  return texte;
}

// A windowed launch beside a headless companion: that one serves its own event and takes no other, so
// there is nothing to wait for.
std::string texte_sans_fenetre(long pid, bool avec_fichiers) {
  std::string texte = "Qoviweb est déjà lancé sans fenêtre pour cet utilisateur (processus " +
                      std::to_string(pid) +
                      ") : il sert l'événement de sa ligne de commande et n'en prend pas d'autre.\n\n"
                      "Un seul Qoviweb peut tourner à la fois : arrêtez celui-ci (Ctrl+C, ou kill " +
                      std::to_string(pid) + "), ou lancez Qoviweb avec un autre fichier de réglages (--xni).";
  if (avec_fichiers) texte += "\n\nL'événement demandé n'a pas été ouvert.";
  return texte;
}

// Written by the headless companion once it holds the lock: the pid of the holder that has no window.
fs::path fichier_sans_fenetre() { return qw::config::dossier_appdata() / "sans_fenetre"; }

class MarqueSansFenetre {
 public:
  MarqueSansFenetre() { std::ofstream(fichier_sans_fenetre()) << ::getpid() << "\n"; }
  ~MarqueSansFenetre() {
    std::error_code ec;
    fs::remove(fichier_sans_fenetre(), ec);
  }
  MarqueSansFenetre(const MarqueSansFenetre&) = delete;
  MarqueSansFenetre& operator=(const MarqueSansFenetre&) = delete;
};

// The holder of the lock when it is a live headless companion (a killed one's mark names a dead process, or
// one that no longer holds the lock).
std::optional<long> sans_fenetre_en_service() {
  using common3::ui::VerrouInstance;
  const auto detenteur = VerrouInstance::detenteur(
      VerrouInstance::fichier(qw::config::NOM_INSTANCE, qw::config::dossier_appdata()));
  std::ifstream f(fichier_sans_fenetre());
  long pid = 0;
  if (!detenteur || !(f >> pid) || pid != *detenteur || !common3::ui::processus_actif(pid))
    return std::nullopt;
  return pid;
}

// One companion per user and settings file, with its window or without: two serving one event from one
// user folder would share its state and each write over the other's. A lock left by a killed run is
// taken over.
std::optional<common3::ui::VerrouInstance> verrou_sans_fenetre() {
  const fs::path dossier = qw::config::dossier_appdata();
  common3::creer_dossier_prive(dossier);
  const fs::path fichier = common3::ui::VerrouInstance::fichier(qw::config::NOM_INSTANCE, dossier);
  auto verrou = common3::ui::VerrouInstance::prendre(fichier);
  if (!verrou) {
    const auto pid = common3::ui::VerrouInstance::detenteur(fichier);
    std::cerr << "qoviweb : Qoviweb est déjà lancé pour cet utilisateur"
              << (pid ? " (processus " + std::to_string(*pid) + ")" : std::string())
              << ". Un seul Qoviweb peut tourner à la fois pour un dossier utilisateur : arrêtez-le, ou "
                 "donnez à celui-ci un autre fichier de réglages (--xni). L'événement demandé n'a pas été "
                 "ouvert."
              << std::endl;
  }
  return verrou;
}

// What earlier runs left that no tournament takes over by itself: named in the log, so that no line
// disappears without a word. Read before the event opens, which appends what it can.
void signaler_attente(const std::vector<std::string>& lignes = qovi::db::saisies::attente_a_signaler()) {
  if (!lignes.empty()) qw::journal.erreur(qovi::db::saisies::annonce_attente(lignes));
}

int servir(const qw::LigneCommande& options) {
  // Every thread started from here leaves the stop signals to the main thread.
  sigset_t arret;
  sigemptyset(&arret);
  sigaddset(&arret, SIGINT);
  sigaddset(&arret, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &arret, nullptr);

  // The log reaches standard error once the companion is made, and the event is open by then: what its
  // opening appended was said so, only what still waits is named.
  const auto laissees = qovi::db::saisies::attente_laissee();
  qw::SansFenetre compagnon(options);
  compagnon.surveiller_evenement();
  signaler_attente(qovi::db::saisies::noms_laissees(qovi::db::saisies::encore_en_attente(laissees)));
  int signal = 0;
  sigwait(&arret, &signal);
  std::cerr << "qoviweb : arrêt (" << strsignal(signal) << ")" << std::endl;
  const bool ferme = compagnon.arreter();
  // Nobody to ask without a window: the lines lost are named at least.
  const auto perdues = qovi::db::saisies::saisies_en_memoire_seulement();
  if (!perdues.empty()) {
    std::cerr
        << "qoviweb : " << perdues.size()
        << " saisie(s) enregistrée(s) dans le tournoi mais perdues du journal des saisies (ni le journal ni "
           "le dossier de l'utilisateur ne pouvaient être écrits) :";
    for (const std::string& p : perdues) std::cerr << "\n  « " << p << " »";
    std::cerr << std::endl;
  }
  if (!ferme) {
    // The thread held by the file would be waited for at every clean-up below, for ever: what each
    // write committed is on the disk already, the rest of the run is dropped.
    std::cerr << "qoviweb : un fichier de tournoi bloque l'accès aux tournois : arrêt sans fermer ses "
                 "connexions"
              << std::endl;
    std::_Exit(1);
  }
  return 0;
}

class Programme : public common3::ui::Application {
 public:
  // `refus`: another instance holds the user's folder and will not take over; this one only says why.
  Programme(common3::ui::InstanceUnique& instance, std::vector<fs::path> fichiers, std::string refus)
      : instance_(instance), fichiers_(std::move(fichiers)), refus_(std::move(refus)) {}

  bool OnInit() override {
    SetAppName(common3::ui::wx("qoviweb"));
    common3::ui::installer_langue();
    if (!refus_.empty()) {
      // Nothing of the running instance's (launch marker, log, settings, state) is touched.
      wxMessageBox(common3::ui::wx(refus_), common3::ui::wx(std::string(qw::fenetre::TITRE) + " - Erreur"),
                   wxOK | wxICON_ERROR);
      return false;
    }
    wxInitAllImageHandlers();
    common3::ui::installer_touches_listes(*this);
    common3::ui::definir_rapport(
        {[](const std::string& message, std::exception_ptr) { qw::journal.erreur(message); },
         [](wxWindow* parent, const std::string& message) {
           wxMessageBox(common3::ui::wx(message), common3::ui::wx(qw::fenetre::TITRE), wxOK | wxICON_ERROR,
                        parent);
         }});
    marque_.emplace(qw::config::dossier_appdata() / "en_service");
    const auto [reglages, message] = qw::config::lire();
    auto* fenetre = common3::ui::cree<qw::fenetre::Fenetre>(reglages);
    if (!message.empty()) qw::journal.erreur(message);
    fenetre->tester_tournois = marque_->precedent_anormal();
    fenetre->instance = &instance_;
    instance_.ecouter(fenetre, [fenetre](const std::vector<fs::path>& f) {
      if (!f.empty()) fenetre->charger(f.front());
    });
    fenetre->Show();
    signaler_attente();
    fenetre->publication.relancer();
    if (!fichiers_.empty()) fenetre->charger(fichiers_.front());
    return true;
  }

  // Reached only by an orderly end of the event loop.
  int OnExit() override {
    if (marque_) marque_->terminer();
    return common3::ui::Application::OnExit();
  }

 private:
  common3::ui::InstanceUnique& instance_;
  std::vector<fs::path> fichiers_;
  std::string refus_;
  std::optional<qw::fenetre::MarqueLancement> marque_;
};

// `--xni <file or folder>`: another settings file, hence another instance with its own port and state.
void choisir_xni(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string_view(argv[i]) == "--xni") qw::config::choisir_xni(argv[i + 1]);
}

// The command line of the headless server: --xni and its file are the settings' business, read before.
std::vector<const char*> sans_xni(int argc, char** argv) {
  std::vector<const char*> reste;
  for (int i = 0; i < argc; ++i)
    if (i > 0 && std::string_view(argv[i]) == "--xni")
      ++i;
    else
      reste.push_back(argv[i]);
  return reste;
}

bool option_donnee(int argc, char** argv, std::initializer_list<std::string_view> noms) {
  for (int i = 1; i < argc; ++i)
    for (std::string_view n : noms)
      if (std::string_view(argv[i]) == n) return true;
  return false;
}

bool sans_fenetre(int argc, char** argv) { return option_donnee(argc, argv, {"--sans-fenetre"}); }

// Both ways to start the companion, answered before the toolkit wants a display.
constexpr std::string_view AIDE = "usage : qoviweb [--xni <fichier ou dossier>] [<événement.xni>]";

}  // namespace

int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  if (option_donnee(argc, argv, {"--help", "-h"})) {
    std::cout << AIDE << "\n" << qw::USAGE << std::endl;
    return 0;
  }
  try {
    choisir_xni(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "qoviweb : " << e.what() << std::endl;
    return 1;
  }
  // Journal lines that wait for out/ outlive the run, in this companion's own user folder.
  qovi::db::saisies::dossier_attente = [] { return qw::config::dossier_appdata(); };
  qovi::db::saisies::dossier_dernier_recours = [] {
    return qovi::db::saisies::dernier_recours_de("qoviweb");
  };
  if (!sans_fenetre(argc, argv)) {
    std::vector<fs::path> fichiers;
    try {
      for (const std::string& f : qw::lire_ligne_fenetre(argc, argv)) fichiers.emplace_back(f);
    } catch (const std::invalid_argument& e) {
      std::cerr << "qoviweb : " << e.what() << "\n" << AIDE << std::endl;
      return 2;
    }
    try {
      // One instance per user and settings file: a later launch hands its event over to the running one.
      common3::ui::InstanceUnique instance(qw::config::NOM_INSTANCE, qw::config::dossier_appdata());
      std::string refus;
      if (const auto pid = instance.deja_lancee() ? sans_fenetre_en_service() : std::nullopt) {
        refus = texte_sans_fenetre(*pid, !fichiers.empty());
      } else if (instance.deja_lancee()) {
        using Reponse = common3::ui::InstanceUnique::Reponse;
        const Reponse r = instance.rejoindre(fichiers, ATTENTE_DEMARRAGE, ATTENTE_RELEVE);
        if (r == Reponse::prise) return 0;
        if (r == Reponse::sans_reponse) refus = texte_occupee(!fichiers.empty());
      }
      // The toolkit owns its application object and deletes it at its clean-up.
      wxApp::SetInstance(std::make_unique<Programme>(instance, fichiers, refus).release());
      return wxEntry(argc, argv);
    } catch (const std::exception& e) {
      std::cerr << "qoviweb : " << e.what() << std::endl;
      return 1;
    }
  }
  const auto arguments = sans_xni(argc, argv);
  const auto options = qw::lire_ligne_commande(static_cast<int>(arguments.size()), arguments.data());
  if (!options) {
    std::cerr << qw::USAGE << std::endl;
    return 2;
  }
  try {
    const auto verrou = verrou_sans_fenetre();
    if (!verrou) return 1;
    const MarqueSansFenetre marque;
    return servir(*options);
  } catch (const std::exception& e) {
    std::cerr << "qoviweb : " << e.what() << std::endl;
    return 1;
  }
}
