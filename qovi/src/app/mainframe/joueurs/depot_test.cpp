// The window's drop target, fed as the toolkit feeds it: what the drag sources tell, the mouse over a
// tournament or not, Ctrl at the drop, and the data handed over in each of the three formats.
#include "mainframe/joueurs/depot.h"

#include <gtest/gtest.h>
#include <wx/dataobj.h>
#include <wx/uiaction.h>

#include "essai/essai_ui.h"
#include "mainframe/joueurs/essai_joueurs.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;

class Depot : public essai::Joueurs {
 protected:
  void SetUp() override {
    Joueurs::SetUp();
    definir_glisses({[this] { return ffe; }, [this] { return transfert; }});
  }
  void TearDown() override {
    sim.KeyUp(WXK_CONTROL);
    definir_glisses({});
    Joueurs::TearDown();
  }
  MainFrame& fenetre() {
    MainFrame& f = construire();
    installer_depot(f);
    return f;
  }
  _Depot& depot() { return dynamic_cast<_Depot&>(*frame->GetDropTarget()); }

  void souris(wxPoint p) {
    sim.MouseMove(p);
    ASSERT_TRUE(attendre_que([&] { return wxGetMousePosition() == p; }, 2s));
  }
  wxPoint sur_page() const { return frame->courant()->GetScreenPosition() + wxPoint(60, 60); }
  // The title of the first tab, at the container's top-left corner.
  wxPoint sur_premier_onglet() const {
    return frame->conteneur->fenetre->GetScreenPosition() + wxPoint(20, 12);
  }
  wxPoint sur_barre() const { return frame->status->GetScreenPosition() + wxPoint(5, 5); }
  void ctrl(bool bas) {
    bas ? sim.KeyDown(WXK_CONTROL) : sim.KeyUp(WXK_CONTROL);
    ASSERT_TRUE(attendre_que([&] { return _Depot::_copie() == bas; }, 2s));
  }

  // A drop: the toolkit hands the dragged bytes to the target's data object, then calls it.
  wxDragResult deposer(const wxDataFormat& format, const std::string& octets) {
    depot().donnees->SetData(format, octets.size(), octets.data());
    return depot()._recu(0, 0, wxDragLink);
  }
  wxDragResult deposer(std::string_view format, const std::string& octets) {
    return deposer(wxDataFormat(common3::ui::wx(std::string(format))), octets);
  }

  static db::Fiche fiche_ffe(std::int64_t ref, const std::string& nr, const std::string& nom,
                             const std::string& prenom) {
    return {{"Ref", ref}, {"NrFFE", nr}, {"Nom", nom}, {"Prenom", prenom}};
  }

  wxUIActionSimulator sim;
  std::optional<std::vector<db::Fiche>> ffe;
  std::optional<std::pair<Page*, std::vector<int>>> transfert;
};

TEST_F(Depot, CurseurPendantLeGlisser) {
  evenement({"A", "B"}, false, false);
  const int jean = inscrire(chemin("A"), carte("DUPONT", "Jean", "A100"));
  fenetre();
  Page* a = ouvrir(chemin("A"));
  ouvrir(chemin("B"));
  pomper(100ms);
  struct Cas {
    const char* quoi;
    bool joueurs_tournoi, joueurs_ffe, ctrl_bas;
    std::function<wxPoint()> ou;
    wxDragResult attendu;
  };
  const Cas cas[] = {
      {"fichiers, partout", false, false, false, [&] { return sur_barre(); }, wxDragLink},
      {"joueurs vers B", true, false, false, [&] { return sur_page(); }, wxDragMove},
      {"joueurs vers B, Ctrl", true, false, true, [&] { return sur_page(); }, wxDragCopy},
      {"joueurs sur l'onglet de A", true, false, false, [&] { return sur_premier_onglet(); }, wxDragNone},
      {"joueurs hors tournoi", true, false, false, [&] { return sur_barre(); }, wxDragNone},
      {"base vers B", false, true, false, [&] { return sur_page(); }, wxDragCopy},
      {"base sur l'onglet de A", false, true, false, [&] { return sur_premier_onglet(); }, wxDragCopy},
      {"base hors tournoi", false, true, false, [&] { return sur_barre(); }, wxDragNone},
  };
  for (const Cas& c : cas) {
    transfert.reset();
    ffe.reset();
    if (c.joueurs_tournoi) transfert = {{a, {jean}}};
    if (c.joueurs_ffe) ffe = {{fiche_ffe(7, "A12345", "DUPONT", "Jean")}};
    souris(c.ou());
    ctrl(c.ctrl_bas);
    EXPECT_EQ(depot().OnDragOver(0, 0, wxDragLink), c.attendu) << c.quoi;
  }
}

// Ctrl read at the drop decides; the move waits for the arbiter's answer after the drop.
TEST_F(Depot, JoueursDUnAutreTournoi) {
  evenement({"A", "B"}, false, false);
  const int jean = inscrire(chemin("A"), carte("DUPONT", "Jean", "A100"));
  const int paul = inscrire(chemin("A"), carte("MARTIN", "Paul", "B200"));
  fenetre();
  Page* a = ouvrir(chemin("A"));
  ouvrir(chemin("B"));
  pomper(100ms);
  Reponses reponses;
  reponses.repondre(wxID_OK).repondre(wxID_OK);

  // From another instance of the program: nothing is known of the drag.
  souris(sur_page());
  EXPECT_EQ(deposer(FORMAT_JOUEUR_TOURNOI, "1"), wxDragNone);
  transfert = {{a, {jean}}};
  souris(sur_premier_onglet());
  EXPECT_EQ(deposer(FORMAT_JOUEUR_TOURNOI, "1"), wxDragNone);  // its own tournament

  souris(sur_page());
  ctrl(true);
  EXPECT_EQ(deposer(FORMAT_JOUEUR_TOURNOI, "1"), wxDragCopy);
  EXPECT_TRUE(reponses.vues.empty());  // not inside the drop
  ASSERT_TRUE(attendre_que([&] { return reponses.vues.size() == 1; }, 3s));
  ctrl(false);
  transfert = {{a, {paul}}};
  EXPECT_EQ(deposer(FORMAT_JOUEUR_TOURNOI, "2"), wxDragMove);
  transfert.reset();
  ASSERT_TRUE(attendre_que([&] { return reponses.vues.size() == 2; }, 3s));
  EXPECT_TRUE(reponses.vues[0].message.starts_with("Copier vers « B »")) << reponses.vues[0].message;
  EXPECT_TRUE(reponses.vues[1].message.starts_with("Transférer vers « B »")) << reponses.vues[1].message;
  EXPECT_EQ(noms(chemin("A")), std::vector<std::string>{"DUPONT Jean"});
  EXPECT_EQ(noms(chemin("B")), (std::vector<std::string>{"DUPONT Jean", "MARTIN Paul"}));
}

// Federation players go to the tournament under the mouse, a tab's title included, not to the one shown.
TEST_F(Depot, JoueursDeLaBaseSurLeTitreDUnOnglet) {
  evenement({"A", "B"}, false, false);
  MainFrame& f = fenetre();
  ouvrir(chemin("A"));
  Page* b = ouvrir(chemin("B"));
  pomper(100ms);
  souris(sur_premier_onglet());
  EXPECT_EQ(deposer(FORMAT_JOUEUR, "x"), wxDragNone);  // another instance's drag
  ffe = {{fiche_ffe(7, "A12345", "DUPONT", "Jean"), fiche_ffe(8, "B23456", "MARTIN", "Paul")}};
  EXPECT_EQ(deposer(FORMAT_JOUEUR, "x"), wxDragCopy);
  souris(sur_barre());
  EXPECT_EQ(deposer(FORMAT_JOUEUR, "x"), wxDragNone);
  ffe.reset();
  ASSERT_TRUE(attendre_que([&] { return noms(chemin("A")).size() == 2; }, 3s));
  EXPECT_EQ(f.courant(), b);
  EXPECT_TRUE(noms(chemin("B")).empty());
  EXPECT_EQ(info(), "2 joueurs inscrits dans A");
  capturer(&f, "qovi", "depot_joueurs_ffe");
}

// Files open wherever they are dropped, all in one go.
TEST_F(Depot, FichiersOuvertsPartout) {
  evenement({"A", "B"}, false, false);
  MainFrame& f = fenetre();
  pomper(100ms);
  souris(sur_barre());
  std::string liste;
  for (const char* nom : {"A", "B"}) liste += "file://" + chemin(nom) + "\r\n";
  EXPECT_EQ(deposer(wxDataFormat(wxDF_FILENAME), liste), wxDragLink);
  ASSERT_TRUE(attendre_que([&] { return f.panels().size() == 2; }, 3s));
  // Outside a drag the toolkit hands nothing over.
  EXPECT_EQ(depot().OnData(0, 0, wxDragCopy), wxDragNone);
}

}  // namespace
}  // namespace qovi::app::mainframe
