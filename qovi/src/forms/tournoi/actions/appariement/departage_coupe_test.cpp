// A cup match drawn in round 1 of a four-player cup: pairing round 2 asks who qualifies, a closed box
// pairs nothing, a designation is recorded and lets the final be paired; the E key of zone 3 asks too.
#include "tournoi/actions/appariement/departage_coupe.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include "avis/user_notices.h"
#include "coupe/coupe.h"
#include "coupe/eliminations.h"
#include "coupe/matchs.h"
#include "cup_tiebreak/cup_tiebreak.h"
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
    for (const db::Joueur* j : db::Tournoi(chemin, true).liste_joueurs())
      numeros[j->ref] = static_cast<int>(numeros.size()) + 1;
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
    for (const auto& a : db::Tournoi(chemin, true).appariements(2))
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
    reponses.repondre(wxID_CANCEL);
    apparier_suivante(o);
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Départage");
    EXPECT_NE(reponses.vues[0].message.find(nom(nul.first) + " - " + nom(nul.second) + " à égalité"),
              std::string::npos)
        << reponses.vues[0].message;
  }
  EXPECT_TRUE(db::Tournoi(chemin, true).appariements(2).empty());
  EXPECT_FALSE(db::coupe::departage(fs::path(chemin), 1, nul.first, nul.second));
  EXPECT_EQ(journal().find("Coupe, tour"), std::string::npos);

  // The second player designated: recorded, journaled, told, and the final paired at the second try.
  {
    Reponses reponses;
    reponses.repondre(wxID_NO);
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

  // The tied board: the box; White designated; the refresh eliminates the other player.
  {
    Reponses reponses;
    reponses.repondre(wxID_YES);
    touche_e(tables[0].board);
    EXPECT_EQ(reponses.vues.size(), 1u);
  }
  EXPECT_NE(avis().find("Coupe, tour 1 : " + nom(nul.first) + " qualifié"), std::string::npos) << avis();
  EXPECT_EQ(db::coupe::elimines(fs::path(chemin)).count(nul.second), 1u);
  EXPECT_TRUE(db::coupe::choix_a_faire(db::Tournoi(chemin, true)).empty());
}

}  // namespace
}  // namespace qovi::forms
