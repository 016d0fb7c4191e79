/*
 * Keeps at most one event page per main window and routes the event menu's commands to it.
 * HoteFenetre gives the shared page its access to the window through callbacks and overrides,
 * while EvenementsQovi owns that host and holds a weak reference to the page. Opening reads the
 * file first, then montrer loads it into the page already shown or builds a new one. Commands
 * arrive in action_evenement by identifier, and those on players pass on to action_joueurs. The
 * other methods look the page up through page(), which ignores a page already taken out of the
 * window.
 */
#include "evenement/evenements.h"

#include <map>

#include "base/base.h"
#include "bureau.h"
#include "choix_fichiers.h"
#include "evenement/barre_regles.h"
#include "evenement/bouton_attente.h"
#include "evenement/constantes_page.h"
#include "evenement/tournois/aide_regles.h"
#include "evenement/page/page_evenement.h"
#include "event_players/editions/rapport_regles.h"
#include "event_players/editions/statistiques_qovi.h"
#include "event_players/vue/vue.h"
#include "fichier/tournoi.h"
#include "inscriptions/fenetre/commandes.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/disposition/page_tournoi.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tournament_update/maj_evenement.h"

namespace qovi::forms {

namespace {

using app::mainframe::MainFrame;
using common3::ui::EvenementPage;

}  // namespace

// The callbacks set here capture `this`, so the host must outlive any page that may call them;
// EvenementsQovi keeps it behind a unique_ptr, at a stable address.
HoteFenetre::HoteFenetre(MainFrame& frame_) : app::HoteQovi(app::config()), frame(frame_) {
  afficher_statut = [this](const std::string& texte) { frame.informer_statut(texte); };
  tournois_ouverts = [this] {
    std::vector<std::shared_ptr<common3::ui::TournoiLu>> ouverts;
    // The window's tabs may be of other kinds, and a tournament page may hold no tournament; both
    // are skipped.
    for (wxWindow* page : frame.panels())
      if (auto* p = dynamic_cast<app::mainframe::PageTournoi*>(page); p && p->tournoi())
        ouverts.push_back(std::make_shared<app::TournoiLuQovi>(*p->tournoi()));
    return ouverts;
  };
  ouvrir_tournois = [this](const std::vector<std::string>& chemins) { frame.ouvrir_plusieurs(chemins); };
  // The typed rules, saved or not, against the event's players as the players tab shows them.
  verifier_regles = [this](wxWindow* page, const std::vector<std::string>& lignes) {
    auto* p = dynamic_cast<EvenementPage*>(page);
    if (!p) return;
    std::vector<std::string> tournois;
    for (const auto& t : p->ev.tournois) tournois.push_back(t.nom);
    // Without an open players view the report is still made, with an empty player list.
    auto* vue = event_players::vue_ouverte(frame);
    const std::vector<event_players::Ligne> joueurs = vue ? vue->lignes : std::vector<event_players::Ligne>{};
    const std::string rapport = event_players::rapport_regles(
        lignes, tournois, joueurs, p->enregistre(), event_players::MAXIMUM_CITES, p->ev.chemin_reference());
    common3::ui::afficher_aide(page, titre + " - " + common3::ui::traduit("Règles d'affectation"), rapport);
  };
}

std::vector<std::pair<std::string, wxWindow*>> HoteFenetre::onglets_supplementaires(wxWindow* page,
                                                                                    wxWindow* parent) {
  return {{common3::ui::traduit("Joueurs"), event_players::creer_vue(page, parent)}};
}

// A page of another type gets no bar; the cast also gives BarreRegles the typed page it keeps by
// reference.
wxWindow* HoteFenetre::barre_regles(wxWindow* page, wxWindow* parent) {
  auto* p = dynamic_cast<EvenementPage*>(page);
  return p ? common3::ui::cree<BarreRegles>(parent, *p, &frame) : nullptr;
}

// The click takes the same route as the menu entry, so the checks on the waiting-list file are
// made in one place, action_joueurs.
wxWindow* HoteFenetre::bouton_titre(wxWindow*, wxWindow* parent) {
  return common3::ui::cree<BoutonAttente>(parent,
                                          [this] { frame.action_evenement("MenuEvenementVoirAttente"); });
}

void HoteFenetre::erreur(wxWindow* parent, const std::string& texte) { error(parent, texte); }

// The base class records the path first, then the window refreshes its recent lists from the
// updated state.
void HoteFenetre::ajouter_recent(const std::string& chemin) {
  app::HoteQovi::ajouter_recent(chemin);
  frame.maj_recents();
}

void HoteFenetre::titre_change(wxWindow* page) {
  // A page under construction is not an annex yet and has no tab to rename; montrer gives it its
  // title when adding it.
  if (auto* p = dynamic_cast<EvenementPage*>(page); p && frame.conteneur->est_annexe(page))
    frame.conteneur->titre_annexe(page, p->titre());
}

void HoteFenetre::fermer(wxWindow* page) {
  frame.conteneur->retirer_annexe(page);
  frame.maj_etat();  // the entries on the event are greyed
}

EvenementPage* EvenementsQovi::page(MainFrame& frame) {
  // find rather than operator[], so that a mere question does not create an entry for a window
  // without an event.
  const auto it = ouverts_.find(&frame);
  EvenementPage* p = it == ouverts_.end() ? nullptr : it->second.page.get();
  // Once taken out of the window the page is closed, even while its destruction waits.
  return p && frame.conteneur->est_annexe(p) ? p : nullptr;
}

// An existing page is reused and may refuse the new event, in which case it stays as it was shown
// and false comes back. Otherwise a page is created, which always gives true.
bool EvenementsQovi::montrer(MainFrame& frame, common3::Evenement ev) {
  if (auto* p = page(frame)) {
    if (!p->charger_evenement(std::move(ev))) return false;
    frame.conteneur->montrer_annexe(p);
    return true;
  }
  auto& ouvert = ouverts_[&frame];
  // The host comes before the page, whose constructor takes it by reference.
  ouvert.hote = std::make_unique<HoteFenetre>(frame);
  auto* p = common3::ui::cree<EvenementPage>(frame.conteneur->creer_parent_annexe("Événement"), *ouvert.hote,
                                             std::move(ev));
  // The window tree owns the page; this weak reference turns null by itself when the page is
  // destroyed.
  ouvert.page = p;
  // The closure lets the container ask the page whether it may be closed.
  frame.conteneur->ajouter_annexe(p, p->titre(), [p] { return p->peut_fermer(); });
  return true;
}

// An event never saved gives an empty string, while no page at all gives no value; callers can
// tell the two apart.
std::optional<std::string> EvenementsQovi::page_ouverte(MainFrame& frame) {
  if (auto* p = page(frame)) return p->ev.chemin;
  return std::nullopt;
}

// True means that no event page remains, including when there was none. With peut_refuser false
// the page is not asked and goes at once, unsaved changes or not.
bool EvenementsQovi::fermer_evenement(MainFrame& frame, bool peut_refuser) {
  auto* p = page(frame);
  if (!p) return true;
  if (peut_refuser && !p->peut_fermer()) return false;
  frame.conteneur->retirer_annexe(p);
  frame.maj_etat();  // the entries on the event are greyed
  return true;
}

void EvenementsQovi::nouvel_evenement(MainFrame& frame) { montrer(frame, common3::nouveau()); }

void EvenementsQovi::ouvrir_evenement(MainFrame& frame, const std::optional<std::string>& chemin) {
  std::string fichier;
  if (chemin) {
    fichier = *chemin;
  } else {
    auto* p = page(frame);
    // The chooser starts in the folder of the event shown, if there is one. Cancelling leaves
    // everything as it was.
    const auto choisi = common3::ui::choix_fichiers().ouvrir(
        &frame, {common3::ui::traduit("Ouvrir un événement"), p ? p->ev.dossier() : std::string(), "",
                 common3::ui::FILTRE_XNI});
    if (!choisi) return;
    fichier = choisi->string();
  }
  HoteFenetre pour_lire(frame);  // the recent events and the error box, before any page exists
  // The event is read before the current page is touched, so a file that cannot be read leaves the
  // page in place.
  if (auto ev = common3::ui::lire_ou_signaler(pour_lire, &frame, fichier)) montrer(frame, std::move(*ev));
}

void EvenementsQovi::editer_evenement(MainFrame& frame) {
  if (!page(frame)) ouvrir_evenement(frame, std::nullopt);
  // The page is looked up again because the opening above may have been cancelled or have failed;
  // there is then nothing to edit.
  if (auto* p = page(frame)) {
    frame.conteneur->montrer_annexe(p);
    p->passer_edition();
  }
}

namespace {

// What the commands that need the event on disk name in the question "L'événement doit être enregistré
// avant : ... L'enregistrer ?" when the event shown was never saved.
const std::map<std::string, std::string>& actions_sur_fichier() {
  // The texts stay in French here and go through traduit when used, so this table, built once,
  // does not fix a language.
  static const std::map<std::string, std::string> actions = {
      {"MenuEvenementImporter", "l'import des inscriptions"},
      {"MenuEvenementBilletweb", "l'import depuis Billetweb"},
      {"MenuEvenementModifier", "sa modification"},
      {"MenuEvenementOuvrirTournois", "l'ouverture de ses tournois"},
      {"MenuEvenementEmplacement", "l'ouverture de son emplacement"},
  };
  return actions;
}

}  // namespace

// Order matters: first the save question for commands that need a file, then the imports, which
// work without a page, and only then the exit when no page is shown. Moving that exit up would
// disable the imports.
void EvenementsQovi::action_evenement(MainFrame& frame, const std::string& id) {
  auto* p = page(frame);
  // Without a page there is nothing to save and the test is skipped. A user who declines to save
  // stops the command here.
  if (const auto a = actions_sur_fichier().find(id);
      a != actions_sur_fichier().end() && p && !p->enregistre() &&
      !p->exiger_enregistrement(common3::ui::traduit(a->second)))
    return;
  // The import finds its event itself, with or without an event page.
  if (id == "MenuEvenementImporter") return registration_import::importer(frame);
  if (id == "MenuEvenementBilletweb") return registration_import::importer_billetweb(frame);
  if (!p) return;
  if (id == "MenuEvenementModifier") {
    editer_evenement(frame);
  } else if (id == "MenuEvenementOuvrirTournois") {
    p->ouvrir_tournois();
  } else if (id == "MenuEvenementPublier") {
    p->publier();
  } else if (id == "MenuEvenementVoir") {
    p->voir();
  } else if (id == "MenuEvenementEmplacement") {
    if (p->enregistre()) common3::ui::bureau().ouvrir_dossier(p->ev.dossier());
  } else if (id == "MenuEvenementStatistiques") {
    // Statistics are not in actions_sur_fichier, so they ask for the save here.
    if (p->exiger_enregistrement(common3::ui::traduit("les statistiques")))
      event_players::statistiques_evenement(frame, p->ev);
  } else if (id == "MenuEvenementMajFFE") {
    tournament_update::maj_donnees_evenement(frame, p->ev);
  } else if (id == "MenuEvenementFermer") {
    // Identifiers not matched above go to action_joueurs; if it does not know them either, the
    // window says the command is not available.
    fermer_evenement(frame, true);
  } else if (!action_joueurs(frame, *p, id)) {
    frame.not_available();
  }
}

// The commands that work on the players tab; false for any other.
bool EvenementsQovi::action_joueurs(MainFrame& frame, EvenementPage& p, const std::string& id) {
  auto* vue = event_players::vue_ouverte(frame);
  if (id == "MenuEvenementJoueurs") {
    // The page comes to the front before the save question, so the user sees the event being asked
    // about.
    frame.conteneur->montrer_annexe(&p);
    if (p.exiger_enregistrement(common3::ui::traduit("les inscriptions")))
      p.montrer_onglet(common3::ui::traduit("Joueurs"));
  } else if (id == "MenuEvenementVoirAttente") {
    // An event never saved has no waiting-list path, so it ends in the same message as a missing
    // file.
    const std::string chemin = p.enregistre() ? p.ev.chemin_registre() : "";
    std::error_code ec;
    // The overload with an error code does not throw: a path that cannot be examined counts as
    // having no file.
    if (chemin.empty() || !std::filesystem::is_regular_file(chemin, ec))
      informer_boite(&frame, "L'événement n'a pas de fichier d'attente.");  // a fact, not a fault
    else
      frame.ouvrir(chemin, true);
  } else if (id == "MenuEvenementCreerInscriptions" || id == "MenuEvenementRapprocher" ||
             id == "MenuEvenementListe") {
    // Returns true even though nothing was done: the command is known, and false would make the
    // caller announce it as not available.
    if (!vue || !p.exiger_enregistrement(common3::ui::traduit("les inscriptions"))) return true;
    if (id == "MenuEvenementCreerInscriptions") vue->creer_registre();
    if (id == "MenuEvenementRapprocher") vue->rapprocher();
    if (id == "MenuEvenementListe") vue->custom_list();
  } else {
    return false;
  }
  return true;
}

bool EvenementsQovi::evenement_actif(MainFrame& frame) {
  auto* p = page(frame);
  // An open event behind another tab is not active; both the page and its place in front are
  // needed.
  return p && frame.conteneur->annexe_active() == p;
}

void EvenementsQovi::recharger_evenement(MainFrame& frame) {
  if (auto* p = page(frame)) p->recharger();
}

}  // namespace qovi::forms
