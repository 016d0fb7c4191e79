// A restart request closes the window as the user would; a refused close withdraws it; the relaunch at
// the end of the close releases the guard first and goes through the desktop.
#include "mainframe/cycle/redemarrage.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::wx;

// Counts the close events of a real frame and vetoes them while `refuser` is set, so that a test
// decides whether Close() succeeds.
class FenetreRedemarrage : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Redémarrage"));
    cadre->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& evt) {
      ++fermetures;
      if (refuser)
        evt.Veto();  // the close's own question answered Cancel
      else
        evt.Skip();
    });
    cadre->Show();
    // A weak reference turns null when the frame is deleted, where `cadre` would keep a stale
    // address.
    vivant = cadre;
    pomper(20ms);
  }
  void TearDown() override {
    wxFrame* reste = vivant.get();
    // An accepted close has already destroyed the frame or put it on the pending list; Destroy()
    // is for one still open.
    if (reste != nullptr && !wxTheApp->IsScheduledForDestruction(reste)) reste->Destroy();
    pomper(20ms);
  }

  wxFrame* cadre = nullptr;
  wxWeakRef<wxFrame> vivant;
  int fermetures = 0;
  bool refuser = false;
};

TEST_F(FenetreRedemarrage, ReponsesEtFermetureRefusee) {
  struct Cas {
    int reponse;
    bool refuser;
    int fermetures;
    bool demande;
  };
  // No: Close() is never reached, 0 close events. Yes with a veto: one event, the flag set and
  // then withdrawn. Neither lets the frame go, so both rows use the same one.
  for (const Cas c : {Cas{wxID_NO, false, 0, false}, Cas{wxID_YES, true, 1, false}}) {
    Redemarrage r(cadre);
    refuser = c.refuser;
    fermetures = 0;
    Reponses reponses;
    reponses.repondre(c.reponse);
    r.proposer_redemarrage_langue();
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Langue");
    EXPECT_EQ(reponses.vues[0].message,
              "La nouvelle langue sera utilisée au prochain lancement de Qovi.\n\n"
              "Redémarrer maintenant ? (les tournois ouverts seront rouverts)");
    EXPECT_EQ(fermetures, c.fermetures);
    EXPECT_EQ(r.demande(), c.demande);
    BureauRemplace bureau;
    // The early return comes before `liberer`, so its call would fail the test.
    EXPECT_FALSE(r.relancer_si_demande([] { FAIL() << "no restart pending"; }));
    EXPECT_TRUE(bureau->demandes.empty());
  }
}

TEST_F(FenetreRedemarrage, OuiPuisFermetureAccepteeRelance) {
  Redemarrage r(cadre);
  {
    Reponses reponses;
    reponses.repondre(wxID_YES);
    r.proposer_redemarrage("Le nouvel affichage sera utilisé au prochain lancement de Qovi.", "Affichage");
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Affichage");
  }
  EXPECT_EQ(fermetures, 1);
  EXPECT_TRUE(r.demande());
  pomper(20ms);

  // From here the closed frame may be gone; relancer_si_demande reads the flag and does not touch
  // `fenetre_`.
  BureauRemplace bureau;
  std::vector<std::string> ordre;
  bureau->reponse = true;
  EXPECT_TRUE(r.relancer_si_demande([&] {
    ordre.push_back("liberer");
    // Still empty here: the guard is released before the relaunch is asked for.
    EXPECT_TRUE(bureau->demandes.empty());
  }));
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_EQ(bureau->demandes[0].quoi, "demarrer");
  EXPECT_EQ(ordre, std::vector<std::string>{"liberer"});
}

TEST_F(FenetreRedemarrage, BoutonRedemarrerSansQuestion) {
  Redemarrage r(cadre);
  refuser = true;
  r.redemarrer();
  EXPECT_EQ(fermetures, 1);
  EXPECT_FALSE(r.demande());
  // The same object starts afresh after a refusal: a second close event, now accepted, leaves the
  // request set.
  refuser = false;
  r.redemarrer();
  EXPECT_EQ(fermetures, 2);
  EXPECT_TRUE(r.demande());
}

}  // namespace
}  // namespace qovi::app::mainframe
