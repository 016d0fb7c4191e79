// Undo of the last player operation of a tournament, the tournament whose last operation is the most
// recent, and the results pane's buttons on the current tab.
#include <wx/window.h>

#include <fmt/format.h>

#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "mainframe/joueurs/textes.h"
#include "services/boites/boites.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

namespace {

// Undoing a record removes these players again; one of them paired since would lose his games, so the
// whole undo is refused before anything changes (a group would otherwise be undone in part).
void apparies_depuis(const db::Annulation& a, const db::Tournoi& t, std::vector<std::string>& refus) {
  const auto verifier = [&refus](const db::Tournoi* tournoi, int ref) {
    const db::Joueur* j = tournoi ? tournoi->joueur(ref) : nullptr;
    if (!j) return;
    if (const std::optional<int> r = j->premiere_ronde_appariee())
      refus.push_back(
          fmt::format("{} est apparié à la ronde {} : le désapparier d'abord", j->nom_complet(), *r));
  };
  if (a.genre == "ajout")
    verifier(&t, a.ref);
  else if (a.genre == "transfert")
    verifier(a.cible, a.ref_cible);
  else if (a.genre == "groupe")
    for (const auto& membre : a.groupe) apparies_depuis(*membre, t, refus);
}

std::string libelle_fait(std::string libelle) {
  if (const auto i = libelle.find("Annuler"); i != std::string::npos)
    libelle.replace(i, std::string_view("Annuler").size(), "Annulé :");
  return libelle;
}

// The tab's list of tables, by the name the tab gives it.
wxWindow* liste_tables(Page& page) { return page.FindWindow(common3::ui::wx("ZonePairings")); }

}  // namespace

Page* MainFrame::page_a_annuler() {
  Page* meilleure = nullptr;
  std::uint64_t ordre = 0;
  for (Page* page : panels())
    if (db::Tournoi* t = joueurs::tournoi_de(page);
        t && t->peut_annuler() && (!meilleure || t->ordre_annulation() > ordre)) {
      meilleure = page;
      ordre = t->ordre_annulation();
    }
  return meilleure;
}

void MainFrame::annuler(Page& page) {
  db::Tournoi* t = joueurs::tournoi_de(&page);
  if (!t || !t->peut_annuler()) return;
  const std::string libelle = t->libelle_annulation();
  const db::Annulation& derniere = *t->annulations.back();
  const bool transfert = derniere.genre == "transfert";
  std::vector<std::string> refus;
  apparies_depuis(derniere, *t, refus);
  if (!refus.empty()) {
    error(this, joueurs::joindre(refus));
    return;
  }
  std::optional<int> ref;
  try {
    ref = db::saisies::annuler(*t, joueurs::origine(this));
  } catch (const std::exception& e) {
    error(this, e);
    return;
  }
  if (transfert)
    for (Page* autre : panels())
      if (autre != &page) joueurs::rafraichir(autre);
  joueurs::rafraichir(&page);
  if (ref)
    if (PageTournoi* p = joueurs::page_tournoi(&page)) p->selectionner_joueur(*ref);
  registre_a_jour(t->path().string());
  status->set_info(libelle_fait(libelle));
}

void MainFrame::_sur_courant(MethodePage operation) {
  Page* page = courant();
  if (!page) return;
  methode(*page, operation);
  if (wxWindow* tables = liste_tables(*page)) tables->SetFocus();
}

}  // namespace qovi::app::mainframe
