// What the command table asks of the window, the state pass and the recent lists.
#include <filesystem>
#include <wx/menu.h>
#include <wx/choice.h>
#include <wx/srchctrl.h>

#include "application.h"
#include "avis/apropos.h"
#include "clavier/liste_raccourcis.h"
#include "clavier/raccourcis.h"
#include "conteneur/fenetres/conteneur_fenetres.h"
#include "evenement/tournois/aide_regles.h"
#include "fenetre/resources.h"
#include "fichier/tournoi.h"
#include "reference/referentiel.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/commandes/commandes.h"
#include "mainframe/commandes/etat_menus.h"
#include "mainframe/disposition/page_tournoi.h"
#include "mainframe/joueurs/pages.h"
#include "mainframe/volet/volet_joueurs.h"
#include "mainframe/volet/volet_resultats.h"
#include "mainframe/volet/panneau_gauche.h"
#include "menu/main_menu.h"
#include "services/barre_outils/main_toolbar.h"
#include "services/boites/boites.h"
#include "services/paquet.h"
#include "services/reglages/config.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"
#include "traduction.h"

namespace qovi::app::mainframe {

using joueurs::page_tournoi;
using joueurs::tournoi_de;

// Dereferenced without a test, unlike the optional modules that fall back on not_available: the
// host must be set before the first state pass, which asks it about the event.
HoteEvenement& MainFrame::evenements() const { return *modules_.evenements; }

// The namespace is spelled out because the bare name would find this member and not the free
// function; the same holds for the other calls written so.
void MainFrame::on_menu(const std::string& nom) { mainframe::on_menu(*this, config(), nom); }

void MainFrame::maj_recents() {
  recents.maj_recents(config(), *menu, toolbar);
  noter_espace_travail();
}

// Gathers the facts into a Situation, lets calculer_etats turn them into states, then applies
// these to the menus, the toolbar and the panes. The window's facts are read afresh at each pass,
// so calling it again is the way to bring the controls up to date.
void MainFrame::maj_etat() {
  // Passes asked for during a grouped opening are dropped, not queued, so one more call is needed
  // once the flag is down.
  if (_ouverture_groupee) return;
  conteneur->maj();
  Situation situation;
  situation.evenement_actif = evenement_actif();
  situation.evenement_ouvert = evenements().page_ouverte(*this).has_value();
  Page* page = courant();
  db::Tournoi* t = tournoi_de(page);
  if (t) situation.tournoi = etat_tournoi(*t);
  // Undo aims at the tournament shown; when the current tab has none, it falls back on the page
  // that page_a_annuler names, so the command can stay available.
  if (db::Tournoi* cible = t ? t : tournoi_de(page_a_annuler())) situation.cible = cible_annulation(*cible);
  const Etats etats = calculer_etats(situation);
  appliquer(etats, *menu, *toolbar, cadre_volet);
  if (menu_fenetres) menu_fenetres->suivre();
  left->set_classement(etats.classement);
  // With no tournament shown, the pane would otherwise keep the buttons and the pairing of the
  // previous tab.
  if (!t && right) {
    right->contexte(std::nullopt);
    right->afficher(std::nullopt);
  }
  if (t) maj_volet(page);
  // Laid out after the states are applied, so that the sizes follow what the panes now show.
  body->Layout();
  noter_espace_travail();
}

void MainFrame::_on_page_changed() {
  Page* page = courant();
  // The search text and the filter belong to the toolbar, which the tabs share: they may have
  // changed while this page was hidden. The page is refreshed first, so that the state pass and
  // the selected player are read from the new list.
  if (page && filtre_en_usage(toolbar->pointeur->GetValue(), toolbar->filtre->GetSelection()))
    methode(*page, MethodePage::rafraichir);
  maj_etat();
  if (PageTournoi* p = page_tournoi(page)) afficher_fiche(*page, p->joueur_selectionne());
}

void MainFrame::nouveau_tournoi(Page* source) { modules_.nouveau_tournoi(*this, source); }
void MainFrame::dialogue_ouvrir() {
  mainframe::dialogue_ouvrir(this, config(),
                             [this](const std::vector<std::string>& c) { ouvrir_plusieurs(c); });
}
void MainFrame::ouvrir_dossier_recent(int n) {
  mainframe::ouvrir_dossier_recent(
      this, config(), [this](const std::vector<std::string>& c) { ouvrir_plusieurs(c); }, n);
}
// The display tab has a module of its own; other tabs open the general options.
void MainFrame::options(Onglet onglet) {
  module(onglet == Onglet::affichage ? Module::options_affichage : Module::options, courant());
}
void MainFrame::database_update_locale() { module(Module::maj_base_locale, courant()); }
// Close sends a close event that a handler may veto, so the window can still be there afterwards.
void MainFrame::quitter() { Close(); }
void MainFrame::cascade() { conteneur->cascade(); }
// The number must be a wxDirection value: the cast checks nothing.
void MainFrame::diviser(int direction) {
  mainframe::diviser(*conteneur, static_cast<wxDirection>(direction));
}

void MainFrame::a_propos() {
  common3::ui::AProposDialog boite(this, TITRE, TITRE, "Gestion de tournois d'échecs", VERSIONS(),
                                   common3::ui::icone_48(resources::ressources().app_icons()));
  boite.ShowModal();
}

// The keys are read from the preferences at each call, so the list shows the shortcuts now in
// force.
void MainFrame::raccourcis() {
  common3::ui::afficher_aide(this, std::string(TITRE) + " - " + common3::ui::utf8(_("Raccourcis clavier")),
                             texte_raccourcis(touches_tables(config())));
}

void MainFrame::montrer_panneau_gauche(int page) { volet->montrer_panneau_gauche(page); }
void MainFrame::basculer_panneau_gauche(int page) { volet->basculer_panneau_gauche(page); }
void MainFrame::base_clubs() { montrer_panneau_gauche(PAGE_CLUBS); }
void MainFrame::acces_base() { module(Module::acces_base, courant()); }
// Only "net" selects the server; another text, even an unknown one, selects the local base.
void MainFrame::choisir_base(const std::string& fournisseur) {
  module(fournisseur == "net" ? Module::base_net : Module::base_locale, courant());
}
void MainFrame::editer_tournoi(Page& page) { modules_.editer_tournoi(*this, page); }
// Null entries and tabs that are not tournaments are left out, of the copies and of the total
// alike. With three tournament tabs and two copies made, the bar reads "Sauvegarde : 2 tournois
// sur 3".
void MainFrame::sauvegarder(const std::vector<Page*>& pages) {
  if (!modules_.sauvegarder) return not_available();
  std::vector<Page*> tournois;
  for (Page* p : pages)
    if (p && dynamic_cast<PageTournoi*>(p)) tournois.push_back(p);
  if (tournois.empty()) return;
  const int copies = modules_.sauvegarder(*this, tournois);
  informer_statut("Sauvegarde : " + std::to_string(copies) + " tournoi" + (copies > 1 ? "s" : "") + " sur " +
                  std::to_string(tournois.size()));
}
void MainFrame::sauvegarder_tous() { sauvegarder(panels()); }
namespace {

// The tournament's file name and the copy's, once the page has reloaded.
std::string noms(Page& page, const std::string& copie, const std::string& entre) {
  // The tournament is asked of the page again, since the reload may have replaced the object; with
  // none, the name is left empty.
  const db::Tournoi* t = tournoi_de(&page);
  return (t ? t->nom_fichier() : std::string()) + entre + std::filesystem::path(copie).filename().string();
}

}  // namespace

void MainFrame::restaurer(Page& page) {
  if (!modules_.restaurer) return not_available();
  // An absent or empty path means that there is no copy to report, and the status bar keeps its
  // text.
  if (const auto copie = modules_.restaurer(*this, page); copie && !copie->empty())
    informer_statut(noms(page, *copie, " restauré : "));
}
void MainFrame::reimporter(Page& page) {
  if (!modules_.reimporter) return not_available();
  if (const auto copie = modules_.reimporter(*this, page); copie && !copie->empty())
    informer_statut(noms(page, *copie, " importé de nouveau (copie : ") + ")");
}
void MainFrame::custom_list(Page& page) { module(Module::custom_list, &page); }
void MainFrame::redemarrer() { redemarrage.redemarrer(); }
// Single entry to the commands supplied by the modules: one that is not in the table ends in the
// "not available" message. The page may be null, as callers pass courant() unchecked, so a command
// has to cope with that.
void MainFrame::module(Module module, Page* page) {
  const auto commande = modules_.commandes.find(module);
  if (commande == modules_.commandes.end()) return not_available();
  commande->second(*this, page);
}

void MainFrame::nouvel_evenement() { evenements().nouvel_evenement(*this); }
void MainFrame::ouvrir_evenement(const std::optional<std::string>& chemin) {
  evenements().ouvrir_evenement(*this, chemin);
}
std::optional<std::string> MainFrame::evenement_recent(int n) { return recents.evenement(n); }
void MainFrame::action_evenement(const std::string& id) { evenements().action_evenement(*this, id); }
void MainFrame::editer_evenement() { evenements().editer_evenement(*this); }
bool MainFrame::evenement_actif() { return evenements().evenement_actif(*this); }
void MainFrame::recharger_evenement() { evenements().recharger_evenement(*this); }

void MainFrame::not_available() { app::not_available(this); }

void MainFrame::methode(Page& page, MethodePage methode) {
  auto* p = dynamic_cast<PageTournoi*>(&page);
  // A refresh is also asked for by the window itself, on a tab change or after a card is edited,
  // on whatever page is there; a page that cannot do it is passed over in silence. For other
  // methods the arbiter is told.
  if ((!p || !p->executer(methode)) && methode != MethodePage::rafraichir) not_available();
}
std::string MainFrame::texte_pointeur() { return common3::ui::utf8(toolbar->pointeur->GetValue()); }
void MainFrame::pointer_nom(Page& page, const std::string& texte) {
  // While the arbiter types, the field keeps the keyboard so that more letters narrow the match; Enter
  // hands it to the list.
  if (PageTournoi* p = page_tournoi(&page)) p->pointer_nom(texte, !toolbar->saisie_en_cours);
}
std::optional<int> MainFrame::ref_joueur(Page& page) {
  PageTournoi* p = page_tournoi(&page);
  // No value when the page is not a tournament.
  return p ? p->ref_joueur() : std::nullopt;
}
std::optional<int> MainFrame::ref_blanc(Page& page) {
  PageTournoi* p = page_tournoi(&page);
  return p ? p->ref_blanc() : std::nullopt;
}

// Opens the card of that player, whether or not the page is the current one.
void MainFrame::modifier(Page& page, std::optional<int> ref) {
  // No reference, 0 and the bye's reference have no card to open; the panel is then left as it is.
  if (!ref || *ref == 0 || *ref == db::EXEMPT_REF) return;
  left->afficher_fiche(tournoi_de(&page), ref);
  montrer_panneau_gauche(PAGE_FICHE);
}

void MainFrame::afficher_fiche(Page& page, std::optional<int> ref) {
  // A background tab may change its selection too; it must not replace the card of the tab shown.
  if (&page != courant()) return;
  left->afficher_fiche(tournoi_de(&page), ref);
  maj_volet(&page);
}

// Tournaments are compared by address, so a page showing the very object that was changed is
// refreshed, be it current or not.
void MainFrame::_fiche_modifiee(db::Tournoi& t) {
  for (Page* page : panels())
    if (tournoi_de(page) == &t) methode(*page, MethodePage::rafraichir);
  // The event's players view decides its assignments on the cards as they now are.
  modules_.rafraichir_vue(*this);
}
bool MainFrame::toutes_rondes(Page& page) {
  db::Tournoi* t = tournoi_de(&page);
  return t && mainframe::toutes_rondes(*t);
}

void MainFrame::informer_statut(const std::string& texte) { status->set_info(texte); }
std::string MainFrame::recherche_joueur() { return common3::ui::utf8(toolbar->pointeur->GetValue()); }
int MainFrame::filtre_joueur() { return toolbar->filtre->GetSelection(); }
void MainFrame::on_tournoi_change(Page& page) {
  // Done for a background tab as well, because modifier can open the card of a player whose tab is
  // not shown. The state pass concerns the current tab alone.
  left->rafraichir_fiche(tournoi_de(&page));
  if (&page == courant()) maj_etat();
}
// A null page stands for the current one. Nothing happens without a pane, or for a page in the
// background, whose pairing would overwrite the one shown.
void MainFrame::maj_volet(Page* page) {
  if (!page) page = courant();
  if (!right || !page || page != courant()) return;
  PageTournoi* p = page_tournoi(page);
  if (!p) return;
  const std::optional<std::string> contexte = p->contexte_volet();
  const bool actif = p->volet_actif();
  // An inactive pane gets an empty map, hence no action, but still its context and target.
  right->contexte(contexte, actif ? p->actions_volet(contexte) : std::map<std::string, bool>{},
                  p->cible_volet(contexte), actif);
  right->afficher(p->appariement_selectionne(), actif, p->departage_possible());
}

namespace {

// Climbs from the window through its parents; the frame itself counts as inside. Needed because
// the focus can sit on an inner control of a composite one. A null window gives false.
bool dans(const wxWindow* fenetre, const wxWindow* cadre) {
  for (; fenetre; fenetre = fenetre->GetParent())
    if (fenetre == cadre) return true;
  return false;
}

}  // namespace

void MainFrame::suivre_focus() {
  // Focus still moves while the children are being destroyed; the panes must not be touched then.
  if (IsBeingDeleted()) return;
  Page* page = courant();
  wxWindow* focus = wxWindow::FindFocus();
  if (!page || !focus) return;
  // A click on the pane's buttons, or typing a name to find, keeps the zone the buttons act on.
  if (right && dans(focus, right)) return;
  if (dans(focus, toolbar->pointeur)) return;
  PageTournoi* p = page_tournoi(page);
  // The pane is updated only when the page reports that this focus matters to its zones, which
  // spares needless updates as the focus moves about.
  if (p && p->focus_zone(focus)) maj_volet(page);
}

void MainFrame::on_resultat(int code) {
  Page* page = courant();
  PageTournoi* p = page_tournoi(page);
  if (!p) return;
  p->set_resultat(code);
  // The keyboard goes back to the tables after a result given from elsewhere, such as the pane.
  // They are found by window name, so a page without them simply keeps its focus.
  if (wxWindow* tables = page->FindWindow(common3::ui::wx("ZonePairings"))) tables->SetFocus();
}

void MainFrame::_action_volet(const std::string& action) {
  Page* page = courant();
  PageTournoi* p = page_tournoi(page);
  if (!p) return;
  p->action_volet(action);
  // The action may have changed the pairing or what can be done next, so the pane is read again
  // from the page.
  maj_volet(page);
}

void MainFrame::on_pairing_selected(Page& page) {
  if (&page != courant()) return;
  maj_volet(&page);
  PageTournoi* p = page_tournoi(&page);
  if (!p) return;
  // While the page is putting a selection back by itself, the pane follows but the card stays: the
  // arbiter did not choose that table.
  if (const auto a = p->appariement_selectionne(); a && !p->en_reselection())
    afficher_fiche(page, p->joueur_table(*a));
}

void MainFrame::informer_barre(const std::string& texte, const common3::ui::Remarques& remarques,
                               common3::ui::Niveau niveau) {
  avis_maj->informer_barre(texte, remarques, niveau);
}

}  // namespace qovi::app::mainframe
