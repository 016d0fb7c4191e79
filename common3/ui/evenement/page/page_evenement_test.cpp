// The event page on real windows: construction in both modes, loading, reloading and the view panel.
#include "evenement/page/page_evenement.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>
#include <map>

#include "essai/essai_ui.h"
#include "essai_page.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {
namespace {

using namespace essai_page;

// A new event has no file behind it, so the page starts in edit mode and keeps the host's tabs
// out. The host's panel object exists (panneaux.at(0)) but has been given no event, and
// montrer_onglet answers false for its title.
TEST_F(Page, NouvelEvenementEnEditionSansOngletsHote) {
  hote.onglets = {"Joueurs"};
  auto* p = page(nouveau());
  EXPECT_TRUE(p->mode_edition);
  EXPECT_FALSE(p->modifie());
  EXPECT_FALSE(p->enregistre());
  EXPECT_EQ(p->principal->GetPageCount(), 1u);
  EXPECT_FALSE(p->bouton_modifier->IsShown());
  EXPECT_TRUE(p->etoile->IsShown());
  // Visibility and text are separate: the label is shown as soon as the page is in edit mode, and
  // stays empty while modifie() is false.
  EXPECT_EQ(utf8(p->etoile->GetLabel()), "");
  EXPECT_EQ(utf8(p->chemin->GetLabel()), "Nouvel événement (pas encore enregistré)");
  EXPECT_TRUE(hote.panneaux.at(0)->vus.empty());
  EXPECT_FALSE(p->montrer_onglet("Joueurs"));
  EXPECT_TRUE(p->montrer_onglet("Infos"));
  EXPECT_EQ(utf8(p->titre_nom->GetLabel()), "(événement sans nom)");
}

// A saved event opens in view mode. The page's own tab holds index 0 and the host's tabs follow in
// the order of hote.onglets, so "Appariements" is expected at index 2.
TEST_F(Page, EvenementEnregistreEnConsultationAvecOngletsHoteDansLOrdre) {
  hote.onglets = {"Joueurs", "Appariements"};
  cadre->Show();
  auto* p = page(enregistre({}));
  EXPECT_FALSE(p->mode_edition);
  ASSERT_EQ(p->principal->GetPageCount(), 3u);
  EXPECT_EQ(utf8(p->principal->GetPageText(1)), "Joueurs");
  EXPECT_EQ(utf8(p->principal->GetPageText(2)), "Appariements");
  // The whole list is compared, so this also checks that the panel received the event exactly once
  // during construction.
  EXPECT_EQ(hote.panneaux.at(0)->vus, std::vector<std::string>{"Festival"});
  EXPECT_TRUE(p->bouton_modifier->IsShown());
  EXPECT_FALSE(p->etoile->IsShown());
  EXPECT_TRUE(p->montrer_onglet("Appariements"));
  EXPECT_EQ(p->principal->GetSelection(), 2);
  EXPECT_EQ(utf8(p->titre_nom->GetLabel()), "Festival  (FEST)");
  // The page's minimum width must cover that of the list, or a narrow frame could cut off its
  // columns.
  const wxSize mini = p->GetMinSize();
  EXPECT_GE(mini.x, p->liste_infos->GetMinSize().x);
}

// A path alone does not make an event saved. With the file removed, the page behaves as for a new
// event (edit mode, a single tab), but the path label still shows where the file was instead of
// the text for a new event.
TEST_F(Page, FichierEvenementDisparuCommeUnNouveau) {
  hote.onglets = {"Joueurs"};
  Evenement ev = enregistre({});
  std::filesystem::remove(ev.chemin);
  auto* p = page(ev);
  EXPECT_TRUE(p->mode_edition);
  EXPECT_EQ(p->principal->GetPageCount(), 1u);
  EXPECT_EQ(utf8(p->chemin->GetLabel()), ev.chemin);
}

// Row 0 has a file whose number differs from the event's (12345 against 12344); row 1 points to a
// file that does not exist. The two cases have distinct text colours, orange for the difference
// and red for the absence.
TEST_F(Page, ConsultationNumerosDifferentsEtFichierAbsent) {
  tournoi("12345-Open.dade", {{"homologation", "12345"}, {"joueurs", "42"}});
  Evenement ev = enregistre({TournoiEvenement("Open", "12345-Open.dade", "12344", "", true, "#DDEEFF", 2),
                             TournoiEvenement("Rapide", "absent.dade", "777", "", false)});
  ev.regles_affectation = {"elo<1400 -> Rapide"};
  ev.event_id = "fest-2026";
  // The event goes through its file before it is shown, so the rules, the identifier and the
  // tournaments' fields are checked as reread and not as set in memory.
  ev.enregistrer();
  auto* p = page(lire(ev.chemin));
  ASSERT_EQ(p->liste_infos->GetItemCount(), 2);
  EXPECT_EQ(cellule(p, 0, 2), "12344 (fichier : 12345)");
  EXPECT_EQ(cellule(p, 0, 3), "42");
  EXPECT_EQ(cellule(p, 0, 4), "Oui");
  EXPECT_EQ(cellule(p, 0, 5), "2");
  EXPECT_EQ(p->liste_infos->GetItemTextColour(0), wxColour(200, 110, 0));
  EXPECT_EQ(p->liste_infos->GetItemBackgroundColour(0), wxColour(0xDD, 0xEE, 0xFF));
  EXPECT_EQ(cellule(p, 1, 2), "777");
  // The player count comes from the tournament file: 42 for row 0, and an empty cell here because
  // there is no file to read it from.
  EXPECT_EQ(cellule(p, 1, 3), "");
  EXPECT_EQ(cellule(p, 1, 4), "Non");
  // An order of 0 means none was given and shows as an empty cell, where row 0 shows its 2.
  EXPECT_EQ(cellule(p, 1, 5), "");
  EXPECT_EQ(p->liste_infos->GetItemTextColour(1), *wxRED);
  // The page must test for the file before asking the host to read it: no path read through the
  // host may contain the missing file's name.
  for (const auto& lu : hote.lus) EXPECT_EQ(lu.find("absent"), std::string::npos) << lu;
  EXPECT_EQ(
      utf8(p->resume->GetLabel()),
      "Exclusif : un joueur ne joue qu'un seul tournoi\nRègles d'affectation : 1\nBrisquel : fest-2026\n"
      "N° d'homologation différent dans le fichier : Open (le site fédéral reçoit celui de l'événement, "
      "Brisquel affiche celui du fichier)");
  EXPECT_EQ(utf8(p->regles_lues->GetValue()), "elo<1400 -> Rapide");
  cadre->Show();
  const auto capture = essai::capturer(cadre, "common3", "page_evenement_consultation");
  EXPECT_TRUE(std::filesystem::exists(capture));
}

// Pairs of numbers that must not count as a difference: equal ones, equal ones once outer blanks
// are ignored, "_" on the event's side, and either side empty. Only the fourth case changes the
// cell, showing the file's number in brackets because the event has none; " 12345 " is displayed
// with its blanks.
TEST_F(Page, NumeroDeLEvenementFaceAuFichier) {
  struct Cas {
    std::string evenement, fichier, cellule;
  };
  const std::vector<Cas> cas{{"12345", "12345", "12345"},
                             {" 12345 ", "12345", " 12345 "},
                             {"_", "12345", "_"},
                             {"", "12345", "(12345, du fichier)"},
                             {"12345", "", "12345"}};
  std::vector<TournoiEvenement> tournois;
  for (std::size_t i = 0; i < cas.size(); ++i) {
    const std::string nom = "t" + std::to_string(i) + ".dade";
    // An empty number leaves the "homologation" entry out altogether, which stands for a
    // tournament file that gives none.
    tournoi(nom, cas[i].fichier.empty() ? Infos{} : Infos{{"homologation", cas[i].fichier}});
    tournois.emplace_back("T" + std::to_string(i), nom, cas[i].evenement);
  }
  Evenement ev = enregistre({});
  ev.tournois = tournois;  // in memory: the file keeps no blanks around a number
  auto* p = page(ev);
  for (std::size_t i = 0; i < cas.size(); ++i) {
    EXPECT_EQ(cellule(p, static_cast<long>(i), 2), cas[i].cellule) << i;
    EXPECT_NE(p->liste_infos->GetItemTextColour(static_cast<long>(i)), wxColour(200, 110, 0)) << i;
  }
  // The summary must agree with the row colours: with no row in orange, its line about differing
  // numbers is absent.
  EXPECT_EQ(utf8(p->resume->GetLabel()).find("N° d'homologation"), std::string::npos);
  EXPECT_EQ(utf8(p->regles_lues->GetValue()),
            "(aucune règle : les inscrits restent en attente, à affecter à la main)");
}

// Several differences share one summary line, with the tournaments named in list order and
// separated by commas.
TEST_F(Page, DeuxEcartsNommesDansLOrdre) {
  tournoi("a.dade", {{"homologation", "1"}});
  tournoi("b.dade", {{"homologation", "2"}});
  auto* p = page(enregistre({TournoiEvenement("A", "a.dade", "10"), TournoiEvenement("B", "b.dade", "20")}));
  EXPECT_NE(utf8(p->resume->GetLabel()).find("fichier : A, B (le site"), std::string::npos);
}

// recharger takes one of two paths. With unsaved changes the event in memory is kept and the
// host's tab is only refreshed; without them the file is read again and the tab receives the new
// event.
TEST_F(Page, RechargerRelitEnConsultationSeulement) {
  hote.onglets = {"Joueurs"};
  Evenement ev = enregistre({});
  auto* p = page(ev);
  ev.nom = "Renommé";
  ev.enregistrer();
  p->modifie(true);
  p->recharger();
  EXPECT_EQ(p->ev.nom, "Festival");
  EXPECT_EQ(hote.panneaux.at(0)->rafraichi, 1);
  p->modifie(false);
  p->recharger();
  EXPECT_EQ(p->ev.nom, "Renommé");
  // Still 1 from the first call: the second one passed the reread event to the panel and did not
  // refresh it as well.
  EXPECT_EQ(hote.panneaux.at(0)->rafraichi, 1);
  EXPECT_EQ(hote.panneaux.at(0)->vus.back(), "Renommé");
}

// A failed reread must leave the shown event untouched and report exactly one error.
TEST_F(Page, RechargerUnFichierIlliblePrevientEtGardeLEvenement) {
  Evenement ev = enregistre({});
  auto* p = page(ev);
  std::ofstream(ev.chemin, std::ios::trunc) << "\xff\xfe pas un evenement [[[";
  p->recharger();
  EXPECT_EQ(p->ev.nom, "Festival");
  ASSERT_EQ(hote.erreurs.size(), 1u);
  // rfind with position 0 tests for a prefix. The text after the blank line is the exception's own
  // message, which the test leaves open.
  EXPECT_EQ(hote.erreurs[0].rfind("Lecture impossible :\n" + ev.chemin + "\n\n", 0), 0u);
}

TEST_F(Page, ActiverUneLigneOuvreSeulementUnFichierPresent) {
  std::vector<std::vector<std::string>> ouverts;
  hote.ouvrir_tournois = [&](const std::vector<std::string>& chemins) { ouverts.push_back(chemins); };
  const auto present = tournoi("p.dade", {});
  auto* p = page(enregistre({TournoiEvenement("P", "p.dade"), TournoiEvenement("M", "m.dade")}));
  // The row with the missing file goes first, so the single call expected below can only come from
  // row 0, and the missing file must not have prevented it.
  for (long ligne : {1L, 0L}) {
    wxListEvent evt(wxEVT_LIST_ITEM_ACTIVATED, p->liste_infos->GetId());
    evt.m_itemIndex = ligne;
    p->liste_infos->GetEventHandler()->ProcessEvent(evt);
  }
  ASSERT_EQ(ouverts.size(), 1u);
  EXPECT_EQ(ouverts[0], std::vector<std::string>{present});
}

}  // namespace
}  // namespace common3::ui
