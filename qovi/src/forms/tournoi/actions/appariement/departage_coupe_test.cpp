// A cup match drawn in round 1 of a four-player cup: pairing round 2 opens its play-off, a closed dialog
// pairs nothing, a decided play-off is recorded and lets the final be paired; the E key of zone 3 opens
// it too, and a play-off saved undecided is told as under way.
#include "tournoi/actions/appariement/departage_coupe.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listctrl.h>

#include "avis/user_notices.h"
#include "coupe/coupe.h"
#include "coupe/eliminations.h"
#include "coupe/matchs.h"
#include "cup_tiebreak/cup_tiebreak.h"
#include "cup_tiebreak/departage_dialog.h"
#include "essai/essai_ui.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"
#include "tournoi/actions/appariement/apparier.h"
#include "tournoi/actions/appariement/desapparier.h"
#include "tournoi/actions/saisie/tables.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using app::mainframe::MethodePage;
using common3::ui::utf8;
namespace fs = std::filesystem;

// The play-off dialog answered with the two rapid games won by `ref`.
Reponses::Action gagnant(int ref) {
  return [ref](wxDialog& w) {
    auto& d = dynamic_cast<DepartageDialog&>(w);
    for (std::size_t k = 0; k < 2; ++k) {
      const auto& s = d.saisies.at(k);
      s.resultat->SetSelection((s.blanc->GetSelection() == 0 ? d.a : d.b) == ref ? 1 : 3);
    }
    capturer(&d, "qovi", "coupe_departage_gagnant");
    return wxID_OK;
  };
}

class DepartageCoupe : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    construire();
  }

  // Four players drawn 1 to 4, round 1 paired from the tab, its first board drawn and its second won by
  // White.
  TournoiPanel& coupe_nulle() {
    chemin = tournoi("Coupe", 4, 2);
    db::coupe::definir(fs::path(chemin), true);
    std::map<int, int> numeros;
    {
      const db::Tournoi relu(chemin, true);
      for (const db::Joueur* j : relu.liste_joueurs()) numeros[j->ref] = static_cast<int>(numeros.size()) + 1;
    }
    db::coupe::ecrire_numeros(fs::path(chemin), numeros);
    TournoiPanel& o = onglet(chemin);
    {
      Reponses reponses;
      essai::couleur_ronde_une(reponses, 0);  // White for the odd numbers
      EXPECT_TRUE(executer_apparier(o.actions(), MethodePage::apparier_ronde));
    }
    const auto tables = o.t->appariements(1);
    EXPECT_EQ(tables.size(), 2u);
    nul = {tables[0].blanc->ref, tables[0].noir->ref};
    vainqueur = tables[1].blanc->ref;
    perdant = tables[1].noir->ref;
    o.t->set_resultat(1, nul.first, 2);
    o.t->set_resultat(1, vainqueur, 3);
    o.rafraichir();
    return o;
  }

  // Round 2, shown on the Rondes page, as the wired pairing command will pair it.
  static void apparier_suivante(TournoiPanel& o) {
    o.aller_ronde(2);
    apparier_ronde(o.actions(), false,
                   [&o](int tour, int a, int b) { return departager_coupe(o.actions(), tour, a, b); });
  }

  std::string nom(int ref) const { return db::Tournoi(chemin, true).joueur(ref)->nom_complet(); }
  std::string journal() const { return lire(fs::path(chemin).parent_path() / "out" / "Coupe_resultats.log"); }
  std::string avis() const {
    const wxStaticText* e = common3::ui::etiquette_de(frame->status);
    return e ? utf8(e->GetLabel()) : "";
  }
  std::set<int> finale() const {
    std::set<int> refs;
    const db::Tournoi relu(chemin, true);
    for (const auto& a : relu.appariements(2))
      if (a.noir) refs.insert({a.blanc->ref, a.noir->ref});
    return refs;
  }

  std::string chemin;
  std::pair<int, int> nul;
  int vainqueur = 0;
  int perdant = 0;
};

TEST_F(DepartageCoupe, ApparierLaRondeDeuxDemandeLeQualifie) {
  TournoiPanel& o = coupe_nulle();
  ASSERT_EQ(db::coupe::matchs_a_egalite(*o.t).size(), 1u);

  // Closed: nothing written, nothing paired, nothing journaled.
  {
    Reponses reponses;
    reponses.agir([&](wxDialog& w) {
      const auto& d = dynamic_cast<DepartageDialog&>(w);
      EXPECT_EQ(std::set<int>({d.a, d.b}), std::set<int>({nul.first, nul.second}));
      EXPECT_EQ(d.tour, 1);
      capturer(&w, "qovi", "coupe_departage_ronde_deux");
      return wxID_CANCEL;
    });
    apparier_suivante(o);
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Coupe : départage");
  }
  EXPECT_TRUE(db::Tournoi(chemin, true).appariements(2).empty());
  EXPECT_FALSE(db::coupe::departage(fs::path(chemin), 1, nul.first, nul.second));
  EXPECT_EQ(journal().find("Coupe, tour"), std::string::npos);

  // The second player qualified: recorded, journaled, told, and the final paired at the second try.
  {
    Reponses reponses;
    reponses.agir(gagnant(nul.second));
    apparier_suivante(o);
    EXPECT_EQ(reponses.vues.size(), 1u);
  }
  const auto record = db::coupe::departage(fs::path(chemin), 1, nul.first, nul.second);
  ASSERT_TRUE(record);
  EXPECT_EQ(db::cup_tiebreak::evaluer(*record, nul.first, nul.second).qualifie, nul.second);
  const std::string texte =
      "Coupe, tour 1 : " + nom(nul.second) + " qualifié (départage contre " + nom(nul.first) + ")";
  EXPECT_NE(journal().find(texte), std::string::npos) << journal();
  EXPECT_EQ(finale(), (std::set<int>{nul.second, vainqueur}));
  EXPECT_EQ(o.t->ronde_active(), 2);
  EXPECT_EQ(utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO))
                .rfind("Coupe : ronde 2 (tour 2) appariée", 0),
            0u);
  capturer(frame, "qovi", "coupe_finale_apres_departage");
}

TEST_F(DepartageCoupe, ToucheEDeLaTableNulle) {
  TournoiPanel& o = coupe_nulle();
  lier_tables(o.actions(), {[](OngletActions& a) { desapparier(a); }, departager_table});
  o.montrer_page(PAGE_RONDES);
  pomper(50ms);
  const auto& rows = o.liste_tables->rows();
  const auto touche_e = [&](int board) {
    const auto it = std::find(rows.begin(), rows.end(), board);
    ASSERT_NE(it, rows.end());
    const long ligne = it - rows.begin();
    for (long i = 0; i < o.lp->GetItemCount(); ++i)
      o.lp->SetItemState(i, i == ligne ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = 'E';
    e.SetEventObject(o.lp);
    o.lp->GetEventHandler()->ProcessEvent(e);
  };
  const auto tables = o.t->appariements(1);

  // The decided board: the notice, no box.
  {
    Reponses reponses;
    touche_e(tables[1].board);
    EXPECT_TRUE(reponses.vues.empty());
  }
  EXPECT_NE(avis().find("Coupe : cette table n'est pas un match à égalité."), std::string::npos) << avis();

  // The tied board: its play-off saved under way, told so; nobody eliminated yet.
  {
    Reponses reponses;
    reponses.agir([](wxDialog& w) {
      dynamic_cast<DepartageDialog&>(w).saisies.at(0).resultat->SetSelection(2);
      capturer(&w, "qovi", "coupe_departage_en_cours");
      return wxID_OK;
    });
    touche_e(tables[0].board);
    EXPECT_EQ(reponses.vues.size(), 1u);
  }
  EXPECT_NE(
      avis().find("Coupe, tour 1 : départage " + nom(nul.first) + " - " + nom(nul.second) + " en cours"),
      std::string::npos)
      << avis();
  EXPECT_EQ(db::coupe::elimines(fs::path(chemin)).count(nul.first), 0u);
  EXPECT_EQ(db::coupe::elimines(fs::path(chemin)).count(nul.second), 0u);

  // Then White qualified: the refresh eliminates the other player.
  {
    Reponses reponses;
    reponses.agir([&](wxDialog& w) {
      auto& d = dynamic_cast<DepartageDialog&>(w);
      EXPECT_EQ(d.saisies.at(0).resultat->GetSelection(), 2) << "the play-off as saved";
      d.saisies.at(0).resultat->SetSelection(0);
      return gagnant(nul.first)(w);
    });
    touche_e(tables[0].board);
    EXPECT_EQ(reponses.vues.size(), 1u);
  }
  EXPECT_NE(avis().find("Coupe, tour 1 : " + nom(nul.first) + " qualifié"), std::string::npos) << avis();
  EXPECT_EQ(db::coupe::elimines(fs::path(chemin)).count(nul.second), 1u);
  EXPECT_TRUE(db::coupe::choix_a_faire(db::Tournoi(chemin, true)).empty());
}

}  // namespace
}  // namespace qovi::forms
