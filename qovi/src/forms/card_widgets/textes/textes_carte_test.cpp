// Ages, typed dates, and copyable texts: the double click counted from two presses, the flash, the menu.
#include "card_widgets/textes/textes_carte.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/generic/stattextg.h>
#include <wx/menu.h>

#include "card_widgets/constantes.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "systeme/fichiers.h"
#include "texte_ui.h"

namespace qovi::forms::card_widgets {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;

TEST(Age, AnniversairesEtBornes) {
  struct Cas {
    db::Date naissance, jour;
    int attendu;
  };
  // The birthday itself counts, the day before doesn't. Someone born on 29 February is 20 on
  // 2025-02-28 and 21 on 2025-03-01. A birth later in the same year gives 0 less one, so -1. In
  // the last row the day 31 is past 1 but March is before April: the month is compared first,
  // hence 25.
  const Cas cas[] = {
      {{2000, 3, 15}, {2026, 3, 15}, 26}, {{2000, 3, 15}, {2026, 3, 14}, 25},
      {{2004, 2, 29}, {2025, 2, 28}, 20}, {{2004, 2, 29}, {2025, 3, 1}, 21},
      {{2026, 6, 1}, {2026, 3, 14}, -1},  {{2000, 4, 1}, {2026, 3, 31}, 25},
  };
  for (const Cas& c : cas) EXPECT_EQ(age(c.naissance, c.jour), c.attendu) << c.naissance.annee;
  EXPECT_EQ(age(std::nullopt), std::nullopt);
}

TEST(DateOuNone, SeulJjMmAaaa) {
  // The parentheses around the expected date keep the commas of its braces from splitting the
  // macro's arguments.
  EXPECT_EQ(date_ou_none("15/03/2000"), (db::Date{2000, 3, 15}));
  EXPECT_EQ(date_ou_none("  01/02/1990 \t"), (db::Date{1990, 2, 1}));
  // The model's lenient reader takes these for stored values; typed in a card they are refused.
  for (const char* refuse : {"", "   ", "2000-03-15", "15/3/00", "15/3/2000", "15.03.2000", "32/01/2000",
                             "15/03/2000 10:00", "abc"})
    EXPECT_EQ(date_ou_none(std::string(refuse)), std::nullopt) << refuse;
  // An absent text takes the same path as an empty one.
  EXPECT_EQ(date_ou_none(std::nullopt), std::nullopt);
}

TEST(FormeCourte, QuaranteCaracteresAuPlus) {
  const std::string quarante(40, 'x');
  // 40 is the last length returned unchanged; one more character drops two of them to make room
  // for the ellipsis.
  EXPECT_EQ(forme_courte(quarante), quarante);
  EXPECT_EQ(forme_courte(std::string(41, 'x')), std::string(39, 'x') + "…");
  // Characters, not bytes.
  std::string accents;
  // "é" takes two bytes in UTF-8, so this text has 82 bytes for 41 characters. A cut counted in
  // bytes would keep fewer letters than the 39 expected below.
  for (int i = 0; i < 41; ++i) accents += "é";
  std::string attendu;
  for (int i = 0; i < 39; ++i) attendu += "é";
  EXPECT_EQ(forme_courte(accents), attendu + "…");
}

// A generic static text in a shown frame, a clock the test moves, and the clipboard emptied of our texts.
class Copiable : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Copie"));
    texte = cree<wxGenericStaticText>(cadre, wxID_ANY, wx("Dupont"));
    // A colour of its own, so that the return from the green can be told apart from a reset to the
    // default.
    texte->SetForegroundColour(*wxBLUE);
    cadre->Show();
    // The clock reads the member `maintenant` through `this`: it must be replaced again before the
    // fixture is gone, which TearDown does first.
    ancienne = remplacer_horloge([this] { return maintenant; });
    // A known content: finding "avant" later proves that nothing was copied.
    copier("avant");
  }
  void TearDown() override {
    remplacer_horloge(ancienne);
    cadre->Destroy();
    // Destroying a frame is deferred to the event loop, which is run here so that no window is
    // left for the next test.
    pomper();
  }
  // The time is set before the event is sent, since the handler reads the clock while ProcessEvent
  // runs.
  void presser(double quand) {
    maintenant = quand;
    wxMouseEvent evt(wxEVT_LEFT_DOWN);
    evt.SetEventObject(texte);
    texte->GetEventHandler()->ProcessEvent(evt);
  }

  wxFrame* cadre = nullptr;
  wxGenericStaticText* texte = nullptr;
  double maintenant = 100.0;
  Horloge ancienne;
};

TEST_F(Copiable, TexteVideLaisseLaFenetreTelleQuelle) {
  texte->SetToolTip(wx("aide"));
  copiable(texte, "");
  // Two presses 0.1 s apart would copy if any handler had been bound.
  presser(100.0);
  presser(100.1);
  EXPECT_EQ(utf8(texte->GetToolTipText()), "aide");
  EXPECT_EQ(presse_papiers(), "avant");
}

TEST_F(Copiable, InfoBulle) {
  struct Cas {
    const char* avant;
    const char* apres;
  };
  // No tooltip, one equal to the text, and one that says something else: only the last is kept,
  // with the hint on a second line.
  const Cas cas[] = {
      {"", "Double-clic ou clic droit : copier"},
      {"Dupont", "Double-clic ou clic droit : copier"},
      {"Nom du joueur", "Nom du joueur\nDouble-clic ou clic droit : copier"},
  };
  for (const Cas& c : cas) {
    auto* t = cree<wxGenericStaticText>(cadre, wxID_ANY, wx("Dupont"));
    if (*c.avant) t->SetToolTip(wx(c.avant));
    copiable(t, "Dupont");
    EXPECT_EQ(utf8(t->GetToolTipText()), c.apres) << c.avant;
  }
}

TEST_F(Copiable, DeuxPressionsProchesCopient) {
  copiable(texte, "Dupont");
  presser(100.0);
  // Too late to pair with 100.0, this press becomes the first of a new pair; the one at 200.0 is
  // far from it and starts another. The gap of 0.5 s then copies, because the limit itself is
  // included.
  presser(100.51);
  EXPECT_EQ(presse_papiers(), "avant") << "0,51 s : pas un double clic";
  presser(200.0);
  EXPECT_EQ(presse_papiers(), "avant");
  presser(200.5);  // exactly 0.5 s, both values exact in binary
  EXPECT_EQ(presse_papiers(), "Dupont");
  EXPECT_EQ(texte->GetForegroundColour(), VERT_COPIE);
}

TEST_F(Copiable, TroisPressionsCopientUneFoisQuatreDeuxFoisPuisLaCouleurRevient) {
  copiable(texte, "Dupont");
  int copies = 0;
  auto compter = [&] {
    if (presse_papiers() == "Dupont") {
      ++copies;
      // Puts the clipboard back after each copy, so that the same copy isn't counted again at the
      // next press.
      copier("avant");
    }
  };
  // Press 2 copies and forgets its time, so press 3 finds no partner. The press at 100.9 pairs
  // with it and makes the second copy.
  for (double t : {100.0, 100.3, 100.6}) {
    presser(t);
    compter();
  }
  EXPECT_EQ(copies, 1);
  presser(100.9);
  compter();
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(texte->GetForegroundColour(), VERT_COPIE);
  // The test's clock moves without waiting, so the second copy falls within the first flash. Had
  // it saved the green as the colour to restore, the blue would not come back. The wait is on real
  // timers, 700 ms each, well within 3 s.
  EXPECT_TRUE(attendre_que([&] { return texte->GetForegroundColour() == *wxBLUE; }, 3s))
      << "la couleur du texte revient après l'éclair";
}

TEST_F(Copiable, MenuCourtEtFicheEntiereSansEclair) {
  const std::string long41(41, 'a');
  Copie sans_fiche(texte, long41, {});
  // The menu is read without being opened; events sent to it further on run the handlers of its
  // items directly.
  auto menu = sans_fiche.menu();
  ASSERT_EQ(menu->GetMenuItemCount(), 1u);
  EXPECT_EQ(utf8(menu->FindItemByPosition(0)->GetItemLabelText()),
            "Copier « " + std::string(39, 'a') + "… »");

  Copie avec_fiche(texte, "Dupont", [] { return std::string("DUPONT Jean\nElo : 1850"); });
  menu = avec_fiche.menu();
  ASSERT_EQ(menu->GetMenuItemCount(), 2u);
  EXPECT_EQ(utf8(menu->FindItemByPosition(0)->GetItemLabelText()), "Copier « Dupont »");
  EXPECT_EQ(utf8(menu->FindItemByPosition(1)->GetItemLabelText()), "Copier toute la fiche");
  wxCommandEvent choix(wxEVT_MENU, menu->FindItemByPosition(1)->GetId());
  menu->ProcessEvent(choix);
  EXPECT_EQ(presse_papiers(), "DUPONT Jean\nElo : 1850");
  // Checked before the text item is chosen below, as that one does start a flash.
  EXPECT_EQ(texte->GetForegroundColour(), *wxBLUE) << "pas d'éclair pour la fiche entière";
  EXPECT_EQ(avec_fiche.flashs_en_cours(), 0);

  wxCommandEvent texte_seul(wxEVT_MENU, menu->FindItemByPosition(0)->GetId());
  menu->ProcessEvent(texte_seul);
  EXPECT_EQ(presse_papiers(), "Dupont");
  EXPECT_EQ(texte->GetForegroundColour(), VERT_COPIE);
}

TEST_F(Copiable, FenetreDetruitePendantLEclair) {
  copiable(texte, "Dupont");
  presser(100.0);
  presser(100.1);
  // A child window is deleted at once. Its handlers go with it, and with them the Copie they share
  // and the timer still running.
  texte->Destroy();
  texte = nullptr;
  pomper(900ms);  // the end of the flash finds no window: nothing happens
  EXPECT_EQ(presse_papiers(), "Dupont");
}

}  // namespace
}  // namespace qovi::forms::card_widgets
