// Outils > Anniversaires over the real main window: one tournament goes straight to its page; with several
// open, the question chooses this tournament or all of them on one page.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "essai/essai_ui.h"
#include "mainframe/cadre/essai_principale.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
namespace fs = std::filesystem;

class Anniversaires : public essai::Principale {
 protected:
  // A player of the page's tournament born on today's day: a tournament without dates covers the coming week.
  void anniversaire_aujourdhui(Page* page) {
    const std::time_t maintenant = std::time(nullptr);
    std::tm tm{};
    localtime_r(&maintenant, &tm);
    db::Tournoi* t = joueurs::tournoi_de(page);
    t->modifier_joueur(
        t->liste_joueurs().front()->ref,
        {{"NeLe", db::Date{2000, tm.tm_mon + 1, tm.tm_mday == 29 && tm.tm_mon == 1 ? 28 : tm.tm_mday}}});
  }
  static std::string lire(const fs::path& p) {
    std::ifstream f(p);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
};

TEST_F(Anniversaires, UnOuTousLesTournois) {
  MainFrame& f = construire();
  Page* open = f.ouvrir(tournoi("Open", 3), true);
  anniversaire_aujourdhui(open);
  BureauRemplace bureau;
  {
    Reponses r;
    f.anniversaires(*open);
    EXPECT_TRUE(r.vues.empty()) << "one tournament: no question";
  }
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_EQ(fs::path(bureau->demandes[0].arguments.at(0)).filename(), "Open_Anniv.htm");

  Page* blitz = f.ouvrir(tournoi("Blitz", 2), true);
  {
    Reponses r;
    r.repondre(wxID_CANCEL).repondre(wxID_YES).repondre(wxID_NO);
    f.anniversaires(*blitz);
    EXPECT_EQ(bureau->demandes.size(), 1u) << "cancelled";
    f.anniversaires(*blitz);  // this tournament: nobody's birthday
    EXPECT_EQ(bureau->demandes.size(), 1u);
    f.anniversaires(*blitz);  // all open tournaments, on the page of the one shown
    ASSERT_EQ(r.vues.size(), 3u);
    EXPECT_EQ(r.vues[0].titre, "Qovi - Anniversaires");
    EXPECT_EQ(r.vues[0].message, "Anniversaires de quels joueurs ?");
  }
  ASSERT_EQ(bureau->demandes.size(), 2u);
  const fs::path tous = bureau->demandes[1].arguments.at(0);
  EXPECT_EQ(tous.filename(), "Blitz_AnnivTous.htm");
  EXPECT_NE(lire(tous).find(" - 2 tournois</p>"), std::string::npos);
}

}  // namespace
}  // namespace qovi::app::mainframe
