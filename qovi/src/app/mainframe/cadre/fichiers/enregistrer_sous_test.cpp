// Save-as from the main window: the copy opens in place of the source, which stays on disk as it was; a
// typed name gets ".dade"; the file of an open tab is refused before anything closes.
#include <gtest/gtest.h>

#include "essai/essai_ui.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/essai_principale.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/disposition/page_tournoi.h"
#include "reference/complement.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
namespace fs = std::filesystem;

// Answers to the file chooser are queued in ChoixRemplace and message boxes are answered by
// Reponses, so no real dialog waits for a user.
class EnregistrerSous : public essai::Principale {
 protected:
  // File names alone, in tab order; every open page must be a PageTournoi, since the cast is not
  // checked.
  std::vector<std::string> ouverts() const {
    std::vector<std::string> r;
    for (Page* p : frame->panels()) r.push_back(fs::path(dynamic_cast<PageTournoi*>(p)->path()).filename());
    return r;
  }
};

// The queued answer has no extension, so "Copie" must become "Copie.dade". The complement written
// beside the source must also be readable from the copy, and the source must still have its six
// players.
TEST_F(EnregistrerSous, CopieOuverteALaPlace) {
  MainFrame& f = construire();
  const fs::path source = tournoi("Open", 6);
  db::complement::ecrire(source, {{"de", "Open"}});
  Page* page = f.ouvrir(source.string(), true);
  ChoixRemplace choix;
  choix->reponses.push_back({source.parent_path() / "Copie"});
  f.enregistrer_sous(*page);
  ASSERT_EQ(choix->demandes.size(), 1u);
  EXPECT_EQ(choix->demandes[0].titre, "Enregistrer le Tournoi sous");
  EXPECT_EQ(choix->demandes[0].dossier, source.parent_path());
  EXPECT_EQ(choix->demandes[0].motifs, "Base de tournoi (*.dade)|*.dade");
  EXPECT_EQ(ouverts(), (std::vector<std::string>{"Copie.dade"}));
  const fs::path copie = source.parent_path() / "Copie.dade";
  EXPECT_EQ(db::Tournoi(copie, true).liste_joueurs().size(), 6u);
  EXPECT_EQ(db::complement::lire(copie).value("de", ""), "Open");
  EXPECT_EQ(db::Tournoi(source, true).liste_joueurs().size(), 6u);
}

// With no answer queued the chooser returns nothing and the save stops there. Then both the page's
// own file and the other tab's file are refused, each with exactly one box, and both tabs stay
// open.
TEST_F(EnregistrerSous, AnnuleOuFichierOuvertRefuse) {
  MainFrame& f = construire();
  const std::string a = tournoi("A"), b = tournoi("B");
  Page* page = f.ouvrir(a, true);
  f.ouvrir(b, true);
  ChoixRemplace choix;
  f.enregistrer_sous(*page);  // cancelled
  for (const std::string& cible : {a, b}) {
    choix->reponses.push_back({cible});
    Reponses reponses;
    reponses.repondre(wxID_OK);
    f.enregistrer_sous(*page);
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, "Ce tournoi est ouvert : fermez-le avant de l'écraser.");
  }
  EXPECT_EQ(ouverts(), (std::vector<std::string>{"A.dade", "B.dade"}));
}

// Six players in the source and two in the target tell the contents apart: the target must end
// with six, and the single backup in auto_save with two. The old target's complement must not
// survive to be taken for the new tournament's.
TEST_F(EnregistrerSous, SurUnTournoiFermeQuiEstSauvegarde) {
  MainFrame& f = construire();
  const fs::path source = tournoi("Open", 6), vieux = tournoi("Vieux", 2);
  db::complement::ecrire(vieux, {{"secret", "vieux"}}, true);
  Page* page = f.ouvrir(source.string(), true);
  ChoixRemplace choix;
  choix->reponses.push_back({vieux});
  f.enregistrer_sous(*page);
  EXPECT_EQ(ouverts(), (std::vector<std::string>{"Vieux.dade"}));
  EXPECT_EQ(db::Tournoi(vieux, true).liste_joueurs().size(), 6u);
  EXPECT_FALSE(fs::exists(db::complement::chemin(vieux, true)));
  std::size_t sauvegardes = 0;
  for (const auto& e : fs::directory_iterator(vieux.parent_path() / "auto_save"))
    if (e.path().extension() == ".dade") {
      ++sauvegardes;
      EXPECT_EQ(db::Tournoi(e.path(), true).liste_joueurs().size(), 2u);
    }
  EXPECT_EQ(sauvegardes, 1u);
}

}  // namespace
}  // namespace qovi::app::mainframe
