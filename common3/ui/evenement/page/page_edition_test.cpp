// The event page's edit mode on real windows: the sub-tabs, the tournament list and its actions, the
// form, saving and the commands that leave the event.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "essai/essai_ui.h"
#include "essai_page.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "evenement/controles/colonnes.h"
#include "evenement/controles/couleur_optionnelle.h"

namespace common3::ui {
namespace {

using namespace essai_page;
namespace fs = std::filesystem;

// Only direct children are looked at, so buttons nested in an inner panel are missed. Hidden
// buttons are skipped, and GetLabelText gives the caption without its mnemonic marks, which is
// what the expected lists contain.
std::vector<std::string> libelles(wxWindow* parent) {
  std::vector<std::string> resultat;
  for (auto* enfant : parent->GetChildren())
    if (auto* bouton = dynamic_cast<wxButton*>(enfant); bouton && bouton->IsShown())
      resultat.push_back(utf8(bouton->GetLabelText()));
  return resultat;
}

// The command row's buttons in the order they stand.
std::vector<std::string> rangee(EvenementPage* p) {
  // Item 2 of the edit panel's sizer must stay the command row: adding a row above it breaks this
  // helper. Spacers have no window, so the cast drops them. Unlike libelles, hidden buttons are
  // counted too.
  std::vector<std::string> resultat;
  for (auto* article : p->edition->GetSizer()->GetItem(2)->GetSizer()->GetChildren())
    if (auto* bouton = dynamic_cast<wxButton*>(article->GetWindow()))
      resultat.push_back(utf8(bouton->GetLabelText()));
  return resultat;
}

// Starting from -1 searches from the first row; the result is -1 when no row is selected.
long selection(EvenementPage* p) { return p->liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

// The button states are recomputed by a direct call, so the tests do not depend on when the list
// delivers its selection event.
void choisir(EvenementPage* p, long ligne) {
  p->liste->SetItemState(ligne, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  p->_etat_boutons();
}

// Column numbers follow EvenementPage::COLONNES, for example 3 for the password and 4 for the
// site.
struct Edition : Page {
  std::string cellule_liste(EvenementPage* p, long ligne, int colonne) {
    return utf8(p->liste->GetItemText(ligne, colonne));
  }
};

TEST_F(Edition, SousOngletsBoutonsEtCommandesSelonLHote) {
  auto* p = page(nouveau());
  std::vector<std::string> titres;
  for (std::size_t i = 0; i < p->onglets->GetPageCount(); ++i)
    titres.push_back(utf8(p->onglets->GetPageText(i)));
  EXPECT_EQ(titres,
            (std::vector<std::string>{"Tournois", "Réglages", "Publication", "Arbitre", "Affectation"}));
  EXPECT_EQ(
      libelles(p->onglets->GetPage(0)),
      (std::vector<std::string>{"Ajouter des fichiers...", "Modifier...", "Retirer", "Monter", "Descendre"}));
  // Nothing is selected in a new event's empty list, so the commands that act on a row start
  // disabled.
  for (auto* b : p->boutons_selection) EXPECT_FALSE(b->IsEnabled());
  EXPECT_EQ(rangee(p), (std::vector<std::string>{"Enregistrer", "Enregistrer sous...", "Enregistrer & Fermer",
                                                 "Fermer"}));
  EXPECT_TRUE(p->bouton_terminer->IsEnabled());
  EXPECT_EQ(p->assignment_reference, nullptr);
  EXPECT_EQ(libelles(p->onglets->GetPage(4)), std::vector<std::string>{"Aide..."});
  EXPECT_EQ(p->reglages.size(), 4u);
  EXPECT_EQ(p->reglages.at("table_per_page")->GetMax(), 500);
  EXPECT_EQ(p->reglages.at("auto_save")->GetMax(), 86400);
  const wxSize mini = p->onglets->GetMinSize();
  // The notebook's minimum size has to hold the first sub-tab's width and the fifth one's height,
  // with a margin of 16 and 40 pixels over what their sizers ask for.
  EXPECT_GE(mini.x, p->onglets->GetPage(0)->GetSizer()->GetMinSize().x + 16);
  EXPECT_GE(mini.y, p->onglets->GetPage(4)->GetSizer()->GetMinSize().y + 40);

  // The host now offers these three functions, and a second page is created to see their effect:
  // an extra button for open tournaments, another leading save command, and the reference field
  // with its two buttons.
  hote.tournois_ouverts = [] { return std::vector<std::shared_ptr<TournoiLu>>{}; };
  hote.charger = [](const std::string&) {};
  hote.verifier_regles = [](wxWindow*, const std::vector<std::string>&) {};
  auto* q = page(nouveau());
  EXPECT_EQ(libelles(q->onglets->GetPage(0)).at(1), "Ajouter les tournois ouverts");
  EXPECT_EQ(rangee(q).front(), "Enregistrer et charger");
  EXPECT_NE(q->assignment_reference, nullptr);
  EXPECT_EQ(libelles(q->onglets->GetPage(4)),
            (std::vector<std::string>{"Aide...", "Vérifier...", "Parcourir..."}));
  q->passer_edition(q->SOUS_ONGLET_INSCRIPTIONS);
  EXPECT_EQ(q->SOUS_ONGLET_INSCRIPTIONS, 4);
  EXPECT_EQ(q->onglets->GetSelection(), 4);
}

TEST_F(Edition, ChargerNeMarquePasSaisirMarque) {
  // The file is written first and the fields are changed in memory afterwards, so the page
  // receives values that differ from a plain event while still counting as saved.
  Evenement ev = enregistre({});
  ev.auto_publish = 900;
  ev.couleur_defaut = "#112233";
  ev.event_pass = "secret";
  ev.exclusif = false;
  ev.regles_affectation = {"A ; cat = U10", "B"};
  auto* p = page(ev);
  // Filling the fields can fire their change events; loading must still end with the page
  // unmodified.
  EXPECT_FALSE(p->modifie());
  EXPECT_EQ(p->reglages.at("auto_publish")->GetValue(), 900);
  EXPECT_TRUE(p->couleur_defaut->case_->GetValue());
  EXPECT_EQ(utf8(p->event_pass->GetValue()), "secret");
  EXPECT_EQ(utf8(p->regles->GetValue()), "A ; cat = U10\nB");
  p->passer_edition();
  EXPECT_EQ(p->titre(), "Événement");
  // SetValue sends a text event as typing does, whereas ChangeValue would stay silent and leave
  // the mark untouched.
  p->nom->SetValue(wx("Autre nom"));
  EXPECT_TRUE(p->modifie());
  EXPECT_EQ(p->titre(), "Événement *");
  EXPECT_EQ(utf8(p->etoile->GetLabel()), "*");

  // Loading an event without colour keeps the picker's colour but unticks and disables it.
  p->_charger(nouveau());
  EXPECT_FALSE(p->modifie());
  EXPECT_FALSE(p->couleur_defaut->case_->GetValue());
  EXPECT_FALSE(p->couleur_defaut->choix->IsEnabled());
  EXPECT_EQ(p->couleur_defaut->choix->GetColour(), wxColour(0x11, 0x22, 0x33));
  for (auto* champ : std::initializer_list<wxWindow*>{p->event_id, p->mdp_arbitre->masque}) {
    // The mark is cleared before each field, otherwise the first field's change would hide a
    // second field that is not connected.
    p->modifie(false);
    static_cast<wxTextCtrl*>(champ)->SetValue(wx("x"));
    EXPECT_TRUE(p->modifie());
  }
}

TEST_F(Edition, NomCourtRefuseEnRoseSurLeTexteRogne) {
  auto* p = page(nouveau());
  const wxColour rose{255, 215, 215};
  struct Cas {
    const char* saisi;
    bool refuse;
  };
  // The check applies to the trimmed text: " OPEN26 " passes because its spaces are at the ends,
  // "OPEN 2026" fails on the inner space, "Été" fails on its accents, and an empty name is
  // allowed.
  for (const auto& [saisi, refuse] :
       {Cas{"OPEN 2026", true}, Cas{" OPEN26 ", false}, Cas{"Été", true}, Cas{"", false}}) {
    p->nom_court->SetValue(wx(saisi));
    EXPECT_EQ(p->nom_court->GetBackgroundColour() == rose, refuse) << saisi;
    // The ordinary help text begins with "Préfixe"; a refused name shows the error message in its
    // place.
    EXPECT_EQ(utf8(p->nom_court->GetToolTipText()).starts_with("Préfixe"), !refuse) << saisi;
  }
}

TEST_F(Edition, AjouterSansDoublonEtRefusListes) {
  const auto a = tournoi("67107-COC-A-P1600.dade", {{"Homologation", "67107"}});
  const auto b = tournoi("b.dade", {});
  auto* p = page(nouveau());
  const auto relatif = fs::relative(a, fs::current_path()).string();
  // Five entries give two tournaments: the relative path and the last entry name the same file as
  // the first, and the unknown file is refused without stopping the others.
  p->_ajouter({a, relatif, b, (dossier / "inconnu.dade").string(), a});
  ASSERT_EQ(p->ev.tournois.size(), 2u);
  // The displayed name drops the leading number and the extension of "67107-COC-A-P1600.dade".
  EXPECT_EQ(p->ev.tournois[0].nom, "COC-A-P1600");
  EXPECT_EQ(p->ev.tournois[0].numero, "67107");
  EXPECT_EQ(p->ev.tournois[0].fichier, a);  // no folder yet: absolute
  // The selection lands on the last tournament added, here b at index 1.
  EXPECT_EQ(selection(p), 1);
  EXPECT_TRUE(p->modifie());
  ASSERT_EQ(hote.erreurs.size(), 1u);
  // rfind with position 0 acts as a "starts with" test, so the reason given after the path is left
  // free.
  EXPECT_EQ(
      hote.erreurs[0].rfind("Tournois non ajoutés :\n\n" + (dossier / "inconnu.dade").string() + " : ", 0),
      0u);

  // Adding a file that is already listed changes neither the count nor the errors, yet the page is
  // marked as modified.
  p->modifie(false);
  p->_ajouter({a});
  EXPECT_EQ(p->ev.tournois.size(), 2u);
  EXPECT_TRUE(p->modifie());
  EXPECT_EQ(hote.erreurs.size(), 1u);
}

TEST_F(Edition, RetirerEtDeplacerGardentUneSelectionSensee) {
  tournoi("a.dade", {});
  auto* p = page(enregistre(
      {TournoiEvenement("A", "a.dade"), TournoiEvenement("B", "b.dade"), TournoiEvenement("C", "c.dade")}));
  p->passer_edition();
  // Only a.dade was created on disk, so the row for b.dade is drawn in red.
  EXPECT_EQ(p->liste->GetItemTextColour(1), *wxRED);
  choisir(p, 0);
  for (auto* b : p->boutons_selection) EXPECT_TRUE(b->IsEnabled());
  // The first row cannot go higher: the call does nothing and must not mark the page.
  p->_deplacer(-1);
  EXPECT_FALSE(p->modifie());
  p->_deplacer(1);
  EXPECT_TRUE(p->modifie());
  EXPECT_EQ(p->ev.tournois[1].nom, "A");
  EXPECT_EQ(selection(p), 1);
  // Removing the last of three rows selects the new last one, index 1. Two more removals empty the
  // list, the selection becomes -1 and the row commands are disabled again.
  choisir(p, 2);
  p->_retirer();
  EXPECT_EQ(selection(p), 1);
  p->_retirer();
  p->_retirer();
  EXPECT_TRUE(p->ev.tournois.empty());
  EXPECT_EQ(selection(p), -1);
  for (auto* b : p->boutons_selection) EXPECT_FALSE(b->IsEnabled());
}

TEST_F(Edition, ColonneMotDePasseMasqueEtSigne) {
  const auto a = tournoi("a.dade", {{"mdp", "abc"}});
  tournoi("b.dade", {{"mdp", "zzz"}});
  tournoi("c.dade", {{"mdp", "zzz"}});
  tournoi("d.dade", {});
  // The four rows cover the cases of event password against file password: abc and abc, abc and
  // zzz, none and zzz, none and none. Dots stand for a password held by the event, and the sign is
  // added when the file holds a different one.
  auto* p =
      page(enregistre({TournoiEvenement("A", "a.dade", "", "abc"), TournoiEvenement("B", "b.dade", "", "abc"),
                       TournoiEvenement("C", "c.dade", ""), TournoiEvenement("D", "d.dade", "")}));
  EXPECT_EQ(cellule_liste(p, 0, 3), "•••");
  EXPECT_EQ(cellule_liste(p, 1, 3), "••• ≠");
  EXPECT_EQ(cellule_liste(p, 2, 3), "≠");
  EXPECT_EQ(cellule_liste(p, 3, 3), "");
  EXPECT_EQ(cellule_liste(p, 0, 4), "Oui");
  // Every heading within its column, "Mot de passe" not over "Site".
  for (wxListCtrl* liste : {p->liste, p->liste_infos})
    for (int i = 0; i < liste->GetColumnCount(); ++i) {
      wxListItem colonne;
      colonne.SetMask(wxLIST_MASK_TEXT);
      liste->GetColumn(i, colonne);
      // The 16 pixels leave room around the heading's text, so a longer heading requires a wider
      // column.
      EXPECT_GE(liste->GetColumnWidth(i), liste->GetTextExtent(colonne.GetText()).x + 16)
          << utf8(colonne.GetText());
    }
  p->passer_edition(0);
  cadre->Layout();
  essai::capturer(cadre, "common3", "page_evenement_edition");
}

TEST_F(Edition, OuvrirLesTournoisSignaleLesAbsents) {
  // The starting value tells a function that was never called from one called with an empty list.
  std::vector<std::string> ouverts{"pas appelé"};
  hote.ouvrir_tournois = [&](const std::vector<std::string>& c) { ouverts = c; };
  const auto a = tournoi("a.dade", {});
  auto* p = page(enregistre({TournoiEvenement("A", "a.dade"), TournoiEvenement("M", "m.dade")}));
  p->ouvrir_tournois();
  // The tournament present on disk is opened with its full path even though another is missing;
  // the missing one is named in a single error.
  EXPECT_EQ(ouverts, std::vector<std::string>{a});
  ASSERT_EQ(hote.erreurs.size(), 1u);
  EXPECT_EQ(hote.erreurs[0], "Fichiers introuvables :\n\n" + (dossier / "m.dade").string());
}

}  // namespace
}  // namespace common3::ui
