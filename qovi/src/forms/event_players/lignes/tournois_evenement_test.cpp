// The event's tournaments opened together: open ones through their page, closed ones opened here
// and closed at the end, the waiting-list file last, and the errors shown once.
#include "event_players/lignes/tournois_evenement.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "event_players/vue/essai_vue.h"
#include "possession.h"
#include "registre/rapprochement/essai_evenement.h"

namespace qovi::forms::event_players {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;

// `frame` only borrows the window, which is created once the toolkit has started and destroyed
// after each test.
struct Tournois : ::testing::Test {
  void SetUp() override {
    ui_essai::demarrer();
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wxString::FromUTF8("cadre"));
    frame.cadre = cadre;
  }
  void TearDown() override { cadre->Destroy(); }

  static std::vector<fs::path> chemins(const std::vector<db::Tournoi*>& pages) {
    std::vector<fs::path> c;
    for (auto* t : pages) c.push_back(t->path());
    return c;
  }

  reg::test::EssaiEvenement e;
  wxFrame* cadre = nullptr;
  essai::PrincipaleEssai frame;
  ui_essai::Reponses reponses;
};

TEST_F(Tournois, OuvertsEtFermes) {
  db::Tournoi b(e.b);
  // The key must be the normalised path, since the lookup normalises the path it is asked for. The
  // frame itself serves as the page, because only the pointer is compared.
  frame.pages[reg::chemin_normalise(e.b)] = {cadre, &b};
  TournoisEvenement tournois(frame, e.ev, true);
  const auto pages = tournois.entrer();
  EXPECT_EQ(chemins(pages), (std::vector<fs::path>{e.a, e.b, e.attente}));
  EXPECT_EQ(pages[1], &b);
  // Only the first tournament and the waiting list were opened here. `b` came through its page, so
  // `fermer` leaves it alone.
  ASSERT_EQ(tournois.lus.size(), 2u);
  tournois.fermer();
  EXPECT_TRUE(tournois.lus.empty());
  EXPECT_TRUE(reponses.vues.empty());
}

TEST_F(Tournois, FichiersAbsentsLaissesDeCote) {
  fs::remove(e.a);
  TournoisEvenement sans_registre(frame, e.ev);
  // A missing file is skipped without a box: the single message counted below comes from the
  // second object.
  EXPECT_EQ(chemins(sans_registre.entrer()), std::vector<fs::path>{e.b});

  auto ev = common3::nouveau();  // not saved: no waiting-list file, and no tournament
  ev.tournois = e.ev.tournois;
  TournoisEvenement non_enregistre(frame, ev, true);
  EXPECT_TRUE(non_enregistre.entrer().empty());
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].message, "Aucun tournoi de l'événement n'est lisible.");
}

TEST_F(Tournois, UnFichierIllisibleArreteTout) {
  // The files are opened in order, so the first one is already in `lus` when this one fails. The
  // test checks that it is dropped too and that one box is shown, not one per file.
  std::ofstream(e.b, std::ios::trunc) << "pas une base";
  TournoisEvenement tournois(frame, e.ev, true);
  EXPECT_TRUE(tournois.entrer().empty());
  EXPECT_TRUE(tournois.lus.empty());
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_FALSE(reponses.vues[0].message.empty());
}

}  // namespace
}  // namespace qovi::forms::event_players
