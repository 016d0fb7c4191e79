// The wait of a write step's disk-bound part under the real toolkit: a short one handles no event, a long one
// runs the event loop with every window disabled and keeps the keys typed meanwhile for after it, its error
// comes back to the caller, and a thread other than the interface's does the work in place.
#include "tournoi/actions/appariement/attente_fenetre.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::wx;

class AttenteEcriture : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi - Open"), wxPoint(200, 150), wxSize(400, 300));
    champ = cree<wxTextCtrl>(cadre, wxID_ANY);
    cadre->Show();
    ASSERT_TRUE(attendre_que([&] { return cadre->IsShownOnScreen(); }));
    champ->SetFocus();
    pomper(50ms);
  }
  void TearDown() override {
    cadre->Destroy();
    pomper(50ms);
  }
  // `attente` run from the event loop, as a handler of the desk runs it.
  void depuis_la_boucle(const std::function<void()>& attente) {
    bool fait = false;
    wxTheApp->CallAfter([&] {
      attente();
      fait = true;
    });
    ASSERT_TRUE(attendre_que([&] { return fait; }, 30s));
  }
  wxFrame* cadre = nullptr;
  wxTextCtrl* champ = nullptr;
};

TEST_F(AttenteEcriture, UneEcritureLenteLaisseLaBoucleTournerFenetresDesactivees) {
  std::atomic<bool> vu{false};
  bool desactivee = false;
  std::thread::id fil_du_travail;
  wxWindow* const clavier = wxWindow::FindFocus();
  depuis_la_boucle([&] {
    attendre_ecriture([&] {
      fil_du_travail = std::this_thread::get_id();
      // Handled by the loop the wait runs, while this work still waits for it.
      wxTheApp->CallAfter([&] {
        desactivee = !cadre->IsEnabled();
        vu = true;
      });
      for (int i = 0; i < 3000 && !vu; ++i) std::this_thread::sleep_for(10ms);
    });
  });
  EXPECT_TRUE(vu);
  EXPECT_TRUE(desactivee);
  EXPECT_NE(fil_du_travail, std::this_thread::get_id());
  EXPECT_TRUE(cadre->IsEnabled());
  EXPECT_EQ(wxWindow::FindFocus(), clavier);  // the keyboard given back
}

// Typed during the write, into the field that has the keyboard: nothing written there until the write ends,
// then the keys in their order. They come from another program, as from the keyboard (the toolkit's own
// simulation runs a loop of its own).
TEST_F(AttenteEcriture, LesTouchesDeLAttenteAgissentApres) {
  std::atomic<bool> vu{false};
  std::string pendant = "?";
  depuis_la_boucle([&] {
    attendre_ecriture([&] {
      ASSERT_EQ(std::system("xdotool key --delay 30 4 2"), 0);
      // Time for the loop to receive them.
      std::this_thread::sleep_for(400ms);
      wxTheApp->CallAfter([&] {
        pendant = common3::ui::utf8(champ->GetValue());
        vu = true;
      });
      for (int i = 0; i < 3000 && !vu; ++i) std::this_thread::sleep_for(10ms);
    });
  });
  EXPECT_EQ(pendant, "");
  EXPECT_TRUE(attendre_que([&] { return common3::ui::utf8(champ->GetValue()) == "42"; }))
      << common3::ui::utf8(champ->GetValue());
}

TEST_F(AttenteEcriture, UneEcritureRapideNeTraiteAucunEvenement) {
  bool traite = false;
  depuis_la_boucle([&] {
    wxTheApp->CallAfter([&] { traite = true; });
    attendre_ecriture([] {});
    EXPECT_FALSE(traite);
  });
  EXPECT_TRUE(attendre_que([&] { return traite; }));
}

TEST_F(AttenteEcriture, LErreurRevientALAppelant) {
  for (const auto duree : {0ms, 600ms})
    depuis_la_boucle([&] {
      try {
        attendre_ecriture([&] {
          std::this_thread::sleep_for(duree);
          throw std::runtime_error("Disque plein");
        });
        ADD_FAILURE() << "aucune erreur";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Disque plein");
      }
    });
  EXPECT_TRUE(cadre->IsEnabled());
}

TEST_F(AttenteEcriture, HorsDuFilDesFenetresSurPlace) {
  std::thread::id appelant, travail;
  std::thread autre([&] {
    appelant = std::this_thread::get_id();
    attendre_ecriture([&] { travail = std::this_thread::get_id(); });
  });
  autre.join();
  EXPECT_EQ(travail, appelant);
}

}  // namespace
}  // namespace qovi::forms
