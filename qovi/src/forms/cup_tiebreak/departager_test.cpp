// The way in to a match's play-off, over the tab of a cup of 13 players whose match 4 - 13 of the first
// stage was drawn: what each way out returns and leaves in the side file.
#include <gtest/gtest.h>
#include <wx/choice.h>

#include <filesystem>

#include "coupe/coupe.h"
#include "cup_tiebreak/departage_dialog.h"
#include "essai/essai_ui.h"
#include "texte_ui.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
using Objet = DepartageDialog::Objet;
namespace fs = std::filesystem;

// SetSelection sends no event, so one is sent by hand; without it the dialog's _lire would not
// run.
void choisir_ligne(wxChoice* c, int position) {
  c->SetSelection(position);
  wxCommandEvent e(wxEVT_CHOICE, c->GetId());
  e.SetEventObject(c);
  c->GetEventHandler()->ProcessEvent(e);
}

// Each test starts from a fresh cup with the draw in place; `a` is the player numbered 4 and `b`
// the one numbered 13.
class Departager : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    construire();
    chemin = tournoi("Coupe", 13, 4);
    db::coupe::definir(fs::path(chemin), true);
    std::map<int, int> numeros;
    {
      // The inner scope closes this tournament before ecrire_numeros is given the same path.
      db::Tournoi t(chemin);
      for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
      // Numbers follow the list order from 1, so refs[3] is number 4 and refs[12] number 13.
      for (std::size_t k = 0; k < refs.size(); ++k) numeros[refs[k]] = static_cast<int>(k) + 1;
      t.apparier(1, refs[3], refs[12]);
      t.set_resultat(1, refs[3], 2);
    }
    db::coupe::ecrire_numeros(fs::path(chemin), numeros);
    a = refs[3];
    b = refs[12];
  }
  // Reads the side file anew at each call, so the tests see what was written and not what a dialog
  // holds.
  std::optional<Objet> stocke() { return db::coupe::departage(fs::path(chemin), 1, a, b); }

  std::string chemin;
  std::vector<int> refs;
  int a = 0;
  int b = 0;
};

// The choice has already changed the dialog's record in memory when Cancel comes, so an empty side
// file shows that only OK writes.
TEST_F(Departager, AnnulerNeLaisseRien) {
  TournoiPanel& o = onglet(chemin);
  // The answer is prepared first because departager does not return until its dialog is closed.
  Reponses r;
  r.agir([](wxDialog& w) {
    auto& d = dynamic_cast<DepartageDialog&>(w);
    choisir_ligne(d.saisies[0].resultat, 1);
    capturer(&d, "qovi", "cup_tiebreak_departager_annule");
    return wxID_CANCEL;
  });
  EXPECT_EQ(departager(&o, *o.t, 1, a, b), (std::pair<bool, std::optional<int>>{false, std::nullopt}));
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].titre, "Qovi - Coupe : départage");
  EXPECT_FALSE(stocke());
}

TEST_F(Departager, EnregistrerRendLeQualifie) {
  TournoiPanel& o = onglet(chemin);
  {
    // 13 has White in the first game (4 had White in the match): two wins for 13.
    Reponses r;
    r.agir([&](wxDialog& w) {
      auto& d = dynamic_cast<DepartageDialog&>(w);
      choisir_ligne(d.saisies[0].resultat, 1);
      choisir_ligne(d.saisies[1].resultat, 3);
      capturer(&d, "qovi", "cup_tiebreak_departager_13");
      return wxID_OK;
    });
    EXPECT_EQ(departager(&o, *o.t, 1, a, b), (std::pair<bool, std::optional<int>>{true, b}));
  }
  ASSERT_TRUE(stocke());
  // White was not touched in the dialog: `b` comes from the line's default, read back from the
  // choice.
  EXPECT_EQ((*stocke())["etapes"][0][0], (Objet{{"blanc", b}, {"res", "1-0"}}));

  // Saved while nobody is designated yet: stored, no qualifier.
  {
    // The dialog opens again on the stored play-off. Position 0 clears the first game and position
    // 2 makes the second a draw, so the earlier qualifier must disappear.
    Reponses r;
    r.agir([&](wxDialog& w) {
      auto& d = dynamic_cast<DepartageDialog&>(w);
      choisir_ligne(d.saisies[0].resultat, 0);
      choisir_ligne(d.saisies[1].resultat, 2);
      capturer(&d, "qovi", "cup_tiebreak_departager_en_cours");
      return wxID_OK;
    });
    EXPECT_EQ(departager(&o, *o.t, 1, a, b), (std::pair<bool, std::optional<int>>{true, std::nullopt}));
  }
  EXPECT_EQ((*stocke())["etapes"][0][1], (Objet{{"blanc", a}, {"res", "1/2"}}));
}

// The error must come out of departager itself, without leaving a dialog behind.
TEST_F(Departager, UnJoueurHorsDuTournoiEstUneErreur) {
  TournoiPanel& o = onglet(chemin);
  try {
    departager(&o, *o.t, 1, a, 987654);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Coupe : le joueur 987654 n'est pas du tournoi");
  }
  // Events run for a moment first, so that a window awaiting destruction is not mistaken for one
  // left open.
  pomper(50ms);
  for (wxWindow* w : wxTopLevelWindows) EXPECT_EQ(dynamic_cast<DepartageDialog*>(w), nullptr);
}

}  // namespace
}  // namespace qovi::forms
