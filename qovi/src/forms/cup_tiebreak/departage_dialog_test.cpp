// The play-off dialog of a tied match of a cup of 13 players (4 - 13 in the first stage), on real
// windows and a real tournament file: lines and default colours, entries read back and judged, the
// rule change, the clearing and what saving leaves in the side file.
#include "cup_tiebreak/departage_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "coupe/essai_coupe.h"
#include "cup_tiebreak/regle_dialog.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using Objet = DepartageDialog::Objet;
namespace ct = db::cup_tiebreak;

Objet etape(const std::string& libelle, int parties) {
  return Objet{{"libelle", libelle}, {"parties", parties}, {"mort_subite", false}};
}
// Normalised in the same way as the dialog does it, so that rules can be compared for equality.
Objet regle(Objet etapes, std::string_view final) {
  return ct::normaliser(Objet{{"etapes", std::move(etapes)}, {"final", std::string(final)}});
}

// The event is sent by hand because `SetSelection` raises none, and without it the dialog would
// not read its entries again.
void choisir(wxChoice* c, int position) {
  c->SetSelection(position);
  wxCommandEvent e(wxEVT_CHOICE, c->GetId());
  e.SetEventObject(c);
  e.SetInt(position);
  c->GetEventHandler()->ProcessEvent(e);
}
void cliquer(wxWindow* w) {
  wxCommandEvent e(wxEVT_BUTTON, w->GetId());
  e.SetEventObject(w);
  w->GetEventHandler()->ProcessEvent(e);
}
// Searched by label, since the clearing button has no identifier of its own; null when there is no
// such button.
wxButton* bouton(wxWindow& d, const std::string& libelle) {
  return dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel(wx(libelle), &d));
}

// Collects the fixed texts in the order they were created and passes over the lists and input
// fields among them.
std::vector<std::string> textes(const wxPanel* zone) {
  std::vector<std::string> r;
  for (auto* w : zone->GetChildren())
    if (auto* s = dynamic_cast<wxStaticText*>(w)) r.push_back(utf8(s->GetLabel()));
  return r;
}
std::vector<std::string> libelles(const DepartageDialog& d) {
  auto t = textes(d.zone);
  // The three column headings come first, the one over the labels being blank.
  return {t.begin() + 3, t.end()};  // after the header
}
// White of each line, as a draw number.
std::vector<int> blancs(const DepartageDialog& d, db::test::CoupeEssai& c) {
  std::vector<int> r;
  for (const auto& s : d.saisies) r.push_back(c.num(s.blanc->GetSelection() == 0 ? d.a : d.b));
  return r;
}
// Line `k` set to a win of draw number `n`.
void gain(DepartageDialog& d, std::size_t k, db::test::CoupeEssai& c, int n) {
  const auto& s = d.saisies.at(k);
  // The White list has a first and b second. Among the results, position 1 is a win for White and
  // position 3 a win for Black, so the same winner needs a different entry depending on the
  // colour.
  const bool blanc_gagne = (s.blanc->GetSelection() == 0 ? d.a : d.b) == c.ref(n);
  choisir(s.resultat, blanc_gagne ? 1 : 3);
}

// A cup of 13 players in single games over 4 rounds, with one drawn game between draw numbers 4
// and 13. `a` and `b` hold player references, which need not equal those numbers.
class Departage : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(50, 50), wxSize(900, 700));
    cadre->Show();
    coupe.partie(1, 4, 13, 2);  // 4 had White: 13 has White in the first play-off game
    a = coupe.ref(4);
    b = coupe.ref(13);
  }
  void TearDown() override {
    cadre->Destroy();
    // wx puts off deleting a top-level window until events are processed, so they are run here
    // before the next test.
    pomper(50ms);
  }
  // Read from the tournament each time, and so independent of the dialog's working copy.
  std::optional<Objet> stocke() { return db::coupe::departage(coupe.t(), 1, a, b); }
  std::string nom(int n) { return coupe.t().joueur(coupe.ref(n))->nom_complet(); }

  db::test::CoupeEssai coupe{13, false, 4};
  wxFrame* cadre = nullptr;
  int a = 0;
  int b = 0;
};

TEST_F(Departage, NouveauMatchSousLaRegleDuTournoi) {
  DepartageDialog d(cadre, coupe.t(), 1, a, b);
  d.Show();
  EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Coupe : départage");
  EXPECT_EQ(d.noms[0], "4  " + nom(4));
  EXPECT_EQ(d.noms[1], "13  " + nom(13));
  EXPECT_NE(
      wxWindow::FindWindowByLabel(wx("Tour 1 : 4  " + nom(4) + "  -  13  " + nom(13) + " (égalité)"), &d),
      nullptr);
  // Nothing was stored, yet the record is already complete: building the dialog reads the
  // displayed lines back, with their default colours and blank results.
  EXPECT_EQ(
      d.depart,
      Objet({{"regle", db::coupe::regle_departage(coupe.t())},
             {"etapes",
              Objet::array(
                  {Objet::array({Objet{{"blanc", b}, {"res", ""}}, Objet{{"blanc", a}, {"res", ""}}}),
                   Objet::array({Objet{{"blanc", b}, {"res", ""}}, Objet{{"blanc", a}, {"res", ""}}})})},
             {"final", Objet{{"blanc", b}, {"res", ""}}}}));
  EXPECT_EQ(utf8(d.texte_regle->GetLabel()), "Règle : " + ct::decrire(d.depart["regle"]));
  EXPECT_EQ(libelles(d), (std::vector<std::string>{"Rapide, partie 1", "Rapide, partie 2", "Blitz, partie 1",
                                                   "Blitz, partie 2", "Armageddon"}));
  EXPECT_EQ(textes(d.zone)[1], "Blancs");
  // The alternation runs on through both stages, which puts 13 on White again in the Armageddon
  // game, the fifth.
  EXPECT_EQ(blancs(d, coupe), (std::vector<int>{13, 4, 13, 4, 13}));
  EXPECT_EQ(utf8(d.saisies[0].resultat->GetString(0)), "-");
  // The tournament's rule ends with an Armageddon game, so there are no designation controls.
  EXPECT_EQ(d.qualifie, nullptr);
  EXPECT_EQ(d.motif, nullptr);
  EXPECT_TRUE(d.bouton_regle->IsEnabled());
  EXPECT_EQ(utf8(d.etat->GetLabel()), "Pas encore de qualifié : Rapide : résultat manquant");
  EXPECT_EQ(d.etat->GetForegroundColour(), cup_tiebreak::ORANGE);
  capturer(&d, "qovi", "cup_tiebreak_departage_nouveau");
}

struct CasCouleurs {
  const char* nom;
  bool aller_retour;
  int nbr_rondes;
  std::vector<std::tuple<int, int, int>> parties;  // round, White, Black (draw numbers), all drawn
  int premier_blanc;                               // draw number with White in play-off game 0
};

TEST(DepartageCouleurs, LaDernierePartieDuMatchDecide) {
  // Without the fixture, the windowing library has to be started here.
  demarrer();
  // In a two-legged stage the second game decides. In the last case that game would fall in round
  // 2 of a tournament of 1 round, so the colour of round 1 is ignored and the first player, 4,
  // starts with White.
  const CasCouleurs cas[] = {
      {"4 avait les Blancs", false, 4, {{1, 4, 13}}, 13},
      {"4 avait les Noirs", false, 4, {{1, 13, 4}}, 4},
      {"aller-retour : la seconde partie", true, 8, {{1, 13, 4}, {2, 4, 13}}, 13},
      {"aller-retour : la seconde partie, Noirs", true, 8, {{1, 4, 13}, {2, 13, 4}}, 4},
      {"ronde au-delà du tournoi", true, 1, {{1, 4, 13}}, 4},
  };
  for (const auto& c : cas) {
    db::test::CoupeEssai coupe(13, c.aller_retour, c.nbr_rondes);
    for (const auto& [r, blanc, noir] : c.parties) coupe.partie(r, blanc, noir, 2);
    DepartageDialog d(nullptr, coupe.t(), 1, coupe.ref(4), coupe.ref(13));
    const int autre = c.premier_blanc == 4 ? 13 : 4;
    // Five games cover the two stages of two games and the Armageddon game.
    for (std::size_t k = 0; k < 5; ++k)
      EXPECT_EQ(coupe.num(d._blancs_par_defaut(k)), k % 2 ? autre : c.premier_blanc) << c.nom << " " << k;
  }
}

TEST_F(Departage, SansNumerosValidesLesNomsSeuls) {
  // Numbers for two of the 13 players do not make a valid draw, so the dialog drops them all and
  // shows the names alone.
  db::coupe::ecrire_numeros(coupe.t(), {{coupe.ref(4), 4}, {coupe.ref(13), 13}});
  DepartageDialog d(cadre, coupe.t(), 1, a, b);
  EXPECT_EQ(d.noms[0], nom(4));
  EXPECT_NE(wxWindow::FindWindowByLabel(wx("Tour 1 : " + nom(4) + "  -  " + nom(13) + " (égalité)"), &d),
            nullptr);
}

TEST_F(Departage, SaisieJugeeEtEnregistree) {
  DepartageDialog d(cadre, coupe.t(), 1, a, b);
  d.Show();
  // 13 has White in this game, so the win is stored as "1-0".
  gain(d, 0, coupe, 13);
  EXPECT_FALSE(d.bouton_regle->IsEnabled()) << "a begun play-off keeps its rule";
  // One game of the stage is still open, so a lead does not qualify anyone yet.
  EXPECT_EQ(utf8(d.etat->GetLabel()), "Pas encore de qualifié : Rapide : résultat manquant");
  // Here 4 has White, so the same winner gives "0-1". The stage ends 0 - 2, counted from the side
  // of the first player.
  gain(d, 1, coupe, 13);
  EXPECT_EQ(utf8(d.etat->GetLabel()), "Qualifié : 13  " + nom(13) + " (Qualifié à l'étape Rapide (0 - 2))");
  EXPECT_EQ(d.etat->GetForegroundColour(), cup_tiebreak::VERT);
  // White of the first Blitz game passes from 13 to 4 with no result entered; the saved record
  // below shows 4 with White in both Blitz games.
  choisir(d.saisies[2].blanc, 0);  // untouched results are written all the same
  capturer(&d, "qovi", "cup_tiebreak_departage_qualifie");

  EXPECT_EQ(d.enregistrer(), b);
  const auto record = stocke();
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["regle"], db::coupe::regle_departage(coupe.t()));
  EXPECT_EQ((*record)["etapes"][0],
            Objet::array({Objet{{"blanc", b}, {"res", "1-0"}}, Objet{{"blanc", a}, {"res", "0-1"}}}));
  EXPECT_EQ((*record)["etapes"][1],
            Objet::array({Objet{{"blanc", a}, {"res", ""}}, Objet{{"blanc", a}, {"res", ""}}}));
  EXPECT_EQ((*record)["final"], (Objet{{"blanc", b}, {"res", ""}}));
  EXPECT_EQ(ct::evaluer(*record, a, b).qualifie, b);

  // Opened again: the entries as stored, the rule button still off.
  DepartageDialog encore(cadre, coupe.t(), 1, a, b);
  EXPECT_EQ(encore.depart, *record);
  EXPECT_FALSE(encore.bouton_regle->IsEnabled());
}

TEST_F(Departage, RegleEtDesignationStockeesAvecLeMatch) {
  const Objet propre = regle(Objet::array(), ct::ARBITRE);
  // Stored with the players the other way round from how the dialog is opened, which shows that
  // the match is found in either order.
  db::coupe::ecrire_departage(
      coupe.t(), 1, b, a,
      Objet{{"regle", propre}, {"final", {{"qualifie", b}, {"motif", "tirage au sort"}}}});
  // The tournament's rule is made different, so the check below proves that the match keeps the
  // one stored with it.
  db::coupe::ecrire_regle_departage(coupe.t(), regle(Objet::array({etape("Blitz", 4)}), ct::ARMAGEDDON));
  DepartageDialog d(cadre, coupe.t(), 1, a, b);
  d.Show();
  EXPECT_EQ(d.depart["regle"], propre);
  EXPECT_EQ(textes(d.zone),
            (std::vector<std::string>{"", "Blancs", "Résultat", "Désignation par l'arbitre", "Motif"}));
  EXPECT_TRUE(d.saisies.empty());
  ASSERT_NE(d.qualifie, nullptr);
  // Position 0 is nobody, 1 is the first player and 2 the second, here 13.
  EXPECT_EQ(d.qualifie->GetSelection(), 2);
  EXPECT_EQ(utf8(d.qualifie->GetString(0)), "(qualifié à désigner)");
  EXPECT_EQ(utf8(d.motif->GetValue()), "tirage au sort");
  EXPECT_EQ(utf8(d.etat->GetLabel()),
            "Qualifié : 13  " + nom(13) + " (Qualifié désigné par l'arbitre : tirage au sort)");
  capturer(&d, "qovi", "cup_tiebreak_departage_designation");

  // Nobody designated, a reason of blanks: neither is kept.
  d.motif->SetValue(wx("   "));
  choisir(d.qualifie, 0);
  // The qualifier is kept as an explicit null, while a blank reason leaves no key at all.
  EXPECT_EQ(d.depart["final"], (Objet{{"qualifie", nullptr}}));
  EXPECT_EQ(utf8(d.etat->GetLabel()), "Pas encore de qualifié : Qualifié à désigner par l'arbitre");
  // The reason is taken at the latest by the save.
  choisir(d.qualifie, 1);
  // No event follows this change, so it is `enregistrer` that has to pick the text up; it also
  // removes the outer blanks.
  d.motif->SetValue(wx(" règlement "));
  EXPECT_EQ(d.enregistrer(), a);
  EXPECT_EQ((*stocke())["final"], (Objet{{"qualifie", a}, {"motif", "règlement"}}));
  EXPECT_EQ((*stocke())["regle"], propre);
}

// A record holding values the dialog would not write itself must still open, each one shown as the
// nearest valid entry.
TEST_F(Departage, PartiesStockeesHorsNormes) {
  const Objet r = regle(Objet::array({etape("Rapide", 3), etape("Vide", 0)}), ct::ARMAGEDDON);
  ASSERT_EQ(r["etapes"][1]["parties"], 1) << "the model keeps at least one game a stage";
  db::coupe::ecrire_departage(
      coupe.t(), 1, a, b,
      Objet{{"regle", r},
            {"etapes", Objet::array({Objet::array({Objet{{"blanc", 9999}, {"res", "1-0"}},
                                                   Objet{{"blanc", a}, {"res", "2-0"}}})})}});
  DepartageDialog d(cadre, coupe.t(), 1, a, b);
  // Three Rapide games, one game for the stage declared with 0, and the Armageddon game.
  ASSERT_EQ(d.saisies.size(), 5u);
  EXPECT_EQ(d.saisies[0].blanc->GetSelection(), 1) << "a White who is neither player shows b";
  EXPECT_EQ(d.saisies[0].resultat->GetSelection(), 1);
  EXPECT_EQ(d.saisies[1].blanc->GetSelection(), 0);
  EXPECT_EQ(d.saisies[1].resultat->GetSelection(), 0) << "an unknown result shows -";
  // The record has two games and the rule three. Game 2 is even, so its White is the one who
  // starts, 13.
  EXPECT_EQ(blancs(d, coupe)[2], 13) << "a missing game shows the default White";
  EXPECT_EQ(libelles(d)[3], "Vide, partie 1");
}

TEST_F(Departage, ModifierLaRegle) {
  const Objet du_tournoi = db::coupe::regle_departage(coupe.t());
  DepartageDialog d(cadre, coupe.t(), 1, a, b);
  d.Show();
  {
    Reponses r;
    r.agir([](wxDialog& w) {
      auto& regle = dynamic_cast<RegleDialog&>(w);
      EXPECT_EQ(utf8(regle.GetTitle()), "Qovi - Coupe : règle de départage");
      EXPECT_NE(regle.tournoi, nullptr);
      EXPECT_FALSE(regle.tournoi->GetValue());
      // A change made before cancelling, so that the checks below would notice if the dialog took
      // it over.
      std::get<1>(regle.lignes[0])->SetValue(9);
      return wxID_CANCEL;
    });
    cliquer(d.bouton_regle);
  }
  // The play-off keeps its rule and its five lines after the cancel.
  EXPECT_EQ(d.depart["regle"], du_tournoi);
  ASSERT_EQ(d.saisies.size(), 5u);

  // A rule of one stage of 2 games, also made the tournament's: written at once.
  const Objet nouvelle = regle(Objet::array({etape("Blitz", 2)}), ct::ARMAGEDDON);
  {
    Reponses r;
    r.agir([&](wxDialog& w) {
      auto& regle = dynamic_cast<RegleDialog&>(w);
      // The rule is put in place directly and the dialog redrawn, which avoids editing each line
      // by hand.
      regle.regle = nouvelle;
      regle._afficher();
      regle.tournoi->SetValue(true);
      capturer(&regle, "qovi", "cup_tiebreak_departage_regle");
      return wxID_OK;
    });
    cliquer(d.bouton_regle);
  }
  EXPECT_EQ(db::coupe::regle_departage(coupe.t()), nouvelle);
  // The lines follow the new rule at once: one stage of two games and the Armageddon game, with
  // the colours again starting from 13.
  EXPECT_EQ(d.depart, (Objet{{"regle", nouvelle},
                             {"etapes", Objet::array({Objet::array({Objet{{"blanc", b}, {"res", ""}},
                                                                    Objet{{"blanc", a}, {"res", ""}}})})},
                             {"final", Objet{{"blanc", b}, {"res", ""}}}}));
  EXPECT_EQ(libelles(d), (std::vector<std::string>{"Blitz, partie 1", "Blitz, partie 2", "Armageddon"}));
  capturer(&d, "qovi", "cup_tiebreak_departage_nouvelle_regle");
  EXPECT_FALSE(stocke()) << "the match's play-off waits for the save";
}

TEST_F(Departage, EffacerDemandeEtRevientALaRegleDuTournoi) {
  // The match has its own rule and a designated player, while the tournament's rule ends with an
  // Armageddon game; clearing must undo both.
  db::coupe::ecrire_departage(
      coupe.t(), 1, a, b, Objet{{"regle", regle(Objet::array(), ct::ARBITRE)}, {"final", {{"qualifie", a}}}});
  DepartageDialog d(cadre, coupe.t(), 1, a, b);
  // A designation counts as a begun play-off just as a result does, so the rule is locked.
  EXPECT_FALSE(d.bouton_regle->IsEnabled());
  auto* effacer = bouton(d, "Effacer le départage");
  ASSERT_NE(effacer, nullptr);
  {
    Reponses r;
    r.repondre(wxID_NO);
    cliquer(effacer);
    ASSERT_EQ(r.vues.size(), 1u);
    EXPECT_EQ(r.vues[0].titre, "Qovi - Coupe");
    EXPECT_EQ(r.vues[0].message, "Effacer les parties et la désignation de ce départage ?");
  }
  // After the refusal the designated player is still selected.
  EXPECT_EQ(d.qualifie->GetSelection(), 1);
  {
    Reponses r;
    r.repondre(wxID_YES);
    cliquer(effacer);
  }
  EXPECT_EQ(d.depart["regle"], db::coupe::regle_departage(coupe.t()));
  // The designation controls are gone because the tournament's rule has replaced the match's own.
  EXPECT_EQ(d.qualifie, nullptr);
  EXPECT_TRUE(d.bouton_regle->IsEnabled());
  EXPECT_TRUE(stocke()) << "clearing writes nothing";
  EXPECT_EQ(d.enregistrer(), std::nullopt);
  EXPECT_FALSE(stocke()) << "saved empty under the tournament's rule: the match has no play-off of its own";
}

TEST_F(Departage, SansSaisieUneRegleAPartEstGardee) {
  const Objet propre = regle(Objet::array({etape("Blitz", 2)}), ct::ARBITRE);
  // Only a rule is stored, without games or designation, so the play-off has not begun and the
  // rule can still be changed.
  db::coupe::ecrire_departage(coupe.t(), 1, a, b, Objet{{"regle", propre}});
  DepartageDialog d(cadre, coupe.t(), 1, a, b);
  EXPECT_TRUE(d.bouton_regle->IsEnabled());
  EXPECT_EQ(d.enregistrer(), std::nullopt);
  // The record survives a save without entries because its rule differs from the tournament's;
  // dropping it would lose that rule.
  const auto record = stocke();
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["regle"], propre);
  // The two games are written with blank results, since the save stores the lines as displayed.
  EXPECT_EQ((*record)["etapes"][0].size(), 2u);
  EXPECT_EQ((*record)["final"], (Objet{{"qualifie", nullptr}}));
}

}  // namespace
}  // namespace qovi::forms
