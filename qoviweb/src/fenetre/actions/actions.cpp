// Events, settings, other programs, browser, QR code, about, restart and close.
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <filesystem>

#include "avis/apropos.h"
#include "affichage/barre_etat.h"
#include "actions/boites.h"
#include "bureau.h"
#include "choix_fichiers.h"
#include "constantes.h"
#include "fenetre.h"
#include "journal.h"
#include "images/qr_dialogue.h"
#include "config.h"
#include "environs/recents.h"
#include "systeme/instance.h"
#include "systeme/lancer.h"
#include "saisie/saisies.h"
#include "systeme/relancer.h"
#include "texte_ui.h"

namespace qw::fenetre {

namespace fs = std::filesystem;

// The dialog opens in the folder of the loaded event, failing that in the folder of the first
// recent entry, failing that with no folder set. A cancelled dialog yields no path, so the current
// event stays loaded.
void Fenetre::choisir_evenement() {
  common3::ui::DemandeFichier demande{"Ouvrir un événement", {}, {}, std::string(FILTRE_EVENEMENT)};
  if (const auto ev = acces.evenement())
    demande.dossier = fs::path(ev->chemin).parent_path();
  else if (const auto r = config::recents(); !r.empty())
    demande.dossier = fs::path(r.front()).parent_path();
  if (const auto chemin = common3::ui::choix_fichiers().ouvrir(this, demande)) charger(*chemin);
}

// A recent entry may point to a file that has since been moved or deleted. The error-code form of
// is_regular_file does not throw, so a path that cannot be examined is treated like a missing one:
// warned about, dropped from the list, and never passed to charger.
void Fenetre::ouvrir_recent(const std::string& chemin) {
  std::error_code ec;
  if (!fs::is_regular_file(chemin, ec)) {
    avertir(this, "Fichier introuvable, retiré des récents :\n" + chemin, std::string(TITRE));
    config::retirer_recent(chemin);
    maj_recents();
    return;
  }
  charger(chemin);
}

void Fenetre::recharger() {
  const auto ev = acces.evenement();
  // charger would drop the request during a load anyway; testing here as well keeps the journal
  // from announcing a reload that does not happen.
  if (!ev || _chargement) return;
  journal.info("Rechargement de l'événement " + ev->chemin);
  charger(ev->chemin);
}

void Fenetre::nouvel_evenement() { greffons().fenetre_evenement(*this, {}, true); }

// With no event loaded the path passed is empty, as it is from nouvel_evenement.
void Fenetre::editer_evenement(bool modifier) {
  const auto ev = acces.evenement();
  greffons().fenetre_evenement(*this, ev ? ev->chemin : std::string(), modifier);
}

void Fenetre::ouvrir_emplacement() {
  const auto ev = acces.evenement();
  if (!ev) return;
  std::error_code ec;
  if (!fs::exists(ev->chemin, ec)) {
    avertir(this, "Fichier introuvable :\n" + ev->chemin);
    return;
  }
  common3::ui::bureau().ouvrir_dossier(fs::path(ev->chemin).parent_path());
}

// The three conditions are tested in order: the restart is proposed only once the options dialog
// is accepted and the server is running. With the server stopped there is nothing to restart,
// because demarrer reads the settings file at each start.
void Fenetre::options() {
  if (!greffons().dialogue_options(*this) || !serveur.actif() ||
      !confirmer(this,
                 "Les options sont prises en compte au démarrage du serveur.\n\nRedémarrer le serveur "
                 "maintenant ?\n(les appareils se reconnectent d'eux-mêmes)"))
    return;
  // The pause of every tournament goes through the restart: lifting it, even for a moment, would let
  // the phones enter results while the referee holds the event paused.
  const bool pause = acces.pause();
  // arreter must come first, since demarrer returns early while the server is active. The argument
  // true stops demarrer from lifting the pause. The line after it is a toggle, so it is called
  // only if the pause was on before and is off now; called while the pause still holds, it would
  // lift it.
  arreter();
  demarrer(true);
  if (pause && !acces.pause()) basculer_pause();
}

void Fenetre::editer_configuration() {
  std::error_code ec;
  if (!fs::exists(xni, ec)) config::lire(xni);  // created from its template, with every default
  common3::ui::bureau().ouvrir_editeur(xni);
  journal.info("Configuration : " + xni.string() + " (relue au prochain Démarrer)");
}

void Fenetre::ouvrir_qovi() {
  if (!common3::ui::lancer("qovi")) avertir(this, "qovi introuvable : il doit être installé avec qoviweb.");
}

void Fenetre::ouvrir_navigateur() { common3::ui::bureau().ouvrir_adresse(adresse("127.0.0.1")); }

void Fenetre::afficher_qr() {
  if (!serveur.actif()) return;
  DialogueQR dialogue(this, std::string(TITRE), pages());
  dialogue.ShowModal();
}

void Fenetre::a_propos() {
  const wxBitmap icone = icones.IsEmpty() ? wxNullBitmap : common3::ui::icone_48(icones);
  common3::ui::AProposDialog dialogue(
      this, TITRE, "QOVIWEB", "Le serveur web de qovi", std::string(TITRE) + " " + std::string(NUMERO), icone,
      "Saisie à distance : pointage et résultats des rondes depuis les téléphones, "
      "tablettes et ordinateurs du réseau local, avec un simple navigateur.");
  dialogue.ShowModal();
}

// The flag is set before Close because on_close runs inside that call and reads it. If the close
// is refused, Close returns false and the flag is cleared; otherwise a later ordinary exit would
// start the program again.
void Fenetre::redemarrer() {
  _redemarrer = true;
  if (!Close()) _redemarrer = false;
}

// Everything that can refuse the close comes first, while nothing has been stopped yet, so a veto
// leaves the server and the event running as before. Only then are the timers, the tabs, the
// server and the event access shut down, in that order.
void Fenetre::on_close(wxCloseEvent& evt) {
  // Entries whose journal lines live in memory only (neither the journal nor the user folder could be
  // written): the arbiter decides knowingly to lose those lines.
  if (const auto perdues = qovi::db::saisies::saisies_en_memoire_seulement();
      evt.CanVeto() && !perdues.empty()) {
    // Reached only when the close can still be refused; a forced one skips the question. Each name
    // goes on its own line, and the same list serves for the journal line below.
    std::string liste;
    for (const std::string& p : perdues) liste += "\n« " + p + " »";
    wxMessageDialog question(
        this,
        common3::ui::wx(
            std::to_string(perdues.size()) +
            " saisie(s) ne sont pas dans le journal des saisies et ne sont gardées qu'en mémoire (ni le "
            "journal ni le dossier de l'utilisateur ne peuvent être écrits) :" +
            liste +
            "\n\nElles sont enregistrées dans le tournoi, mais un rejeu du journal après une "
            "restauration ne les aura pas. Quitter quand même ?"),
        common3::ui::wx(std::string(TITRE)), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    // No is the default button, and any answer other than Yes keeps the program open.
    if (question.ShowModal() != wxID_YES) {
      evt.Veto();
      return;
    }
    journal.erreur("Arrêt sans ces saisies au journal des saisies :" + liste);
  }
  if (event_window) {
    // The event window may refuse in turn, and its refusal cancels the whole close; it is then
    // raised so that the user sees what is holding things up. When the close is forced it is not
    // asked and is destroyed directly.
    if (evt.CanVeto() && !event_window->Close()) {
      event_window->Raise();
      evt.Veto();
      return;
    }
    event_window->Destroy();
  }
  // Past this point nothing cancels the close any more, so the shutdown can begin.
  verification.Stop();
  minuterie_version.Stop();
  premiere_version_.Stop();
  publication.arreter();
  for (Onglet* o : {panneau_groupe, panneau_tournois, appareils}) o->arreter();
  barre_etat->set_voyant("arret");
  // A restart lets the lock go too: the new instance must not find this one still holding it.
  if (instance) _redemarrer ? instance->liberer() : instance->fermer();
  serveur.arreter();
  try {
    acces.fermer(DELAI_FERMETURE);
  } catch (const std::exception&) {  // closing goes on whatever the tournaments' state
  }
  // Kept until the server has stopped and the lock is released, so that the new process finds both
  // the port and the lock free.
  if (_redemarrer) common3::ui::relancer();
  // Passes the event on to the toolkit's default handler, which destroys the window; without it
  // the window would stay open over a stopped server.
  evt.Skip();
}

}  // namespace qw::fenetre
