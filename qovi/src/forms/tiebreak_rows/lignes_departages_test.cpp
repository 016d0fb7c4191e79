// The tie-break rows on real windows: what the arbiter's choices give as stored values, what stored
// values show, and what Dade will see of each row.
#include "tiebreak_rows/lignes_departages.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using Valeurs = std::vector<std::string>;

// Pins the positions as well as the sizes: "Aucun" at 0, the FIDE bases from 1, and the two age
// entries last at 22 and 23. Leaving those out gives 22 entries ending in Manuel, so a change to
// the catalogue's tables shows up here.
TEST(ChoixBases, LaListeSuitLeCatalogue) {
  const auto avec = choix_bases();
  const auto sans = choix_bases(false);
  ASSERT_EQ(avec.size(), 24u);
  ASSERT_EQ(sans.size(), 22u);
  EXPECT_EQ(avec[0].code, "");
  EXPECT_EQ(sans[0].code, "");
  EXPECT_EQ(utf8(avec[0].libelle), "Aucun");
  EXPECT_EQ(avec[1].code, "BH");
  EXPECT_EQ(utf8(avec[1].libelle), "Buchholz (BH)");
  EXPECT_EQ(utf8(avec[18].libelle), "Elo du joueur (RTNG)");
  EXPECT_EQ(avec[20].code, "SommeDesBuchholz");
  EXPECT_EQ(utf8(avec[20].libelle), "Somme des Buchholz (Dade seulement)");
  EXPECT_EQ(sans.back().code, "Manuel");
  EXPECT_EQ(avec[22].code, "AgeJeune");
  EXPECT_EQ(utf8(avec[23].libelle), "Âge (le plus âgé devant)");
}

TEST(IndicationDade, TexteSelonLaValeurEtLeRang) {
  struct Cas {
    std::optional<std::string> valeur;
    int rang;
    std::string attendu;
  };
  // The pairs sit on both sides of the limit of three: Kashdan changes between ranks 2 and 3,
  // while BH/C1, which has no Dade name, reads the same at 0 and 4. Manuel at rank 4 checks that
  // "non calculé" wins over the limit.
  const Cas cas[] = {
      {"", 4, ""},
      {std::nullopt, 0, ""},
      {"Kashdan", 2, "Dade ; qovi : mode Dade"},
      {"Kashdan", 3, "Dade : Aucun (3 au plus)"},
      {"Manuel", 4, "non calculé par qovi"},
      {"SommeDesBuchholz", 0, "non calculé par qovi"},
      {"BH/C1", 0, "Dade : Aucun"},
      {"BH/C1", 4, "Dade : Aucun"},
      {"AgeJeune", 1, "Dade : Aucun"},
      {"Brésilien", 0, "Dade : Buchholz Tronqué"},
      {"Harkness", 2, "Dade : Buchholz Median"},
      {"Koya", 1, "Dade : Koya"},
      {"Solkoff", 3, "Dade : Aucun (3 au plus)"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(utf8(indication_dade(c.valeur, c.rang)), c.attendu)
        << c.valeur.value_or("(aucune)") << " " << c.rang;
  // Without a rank the first row is assumed, so Solkoff gets its name here although rank 3 refused
  // it above.
  EXPECT_EQ(utf8(indication_dade("Solkoff")), "Dade : Buchholz");
}

// Gives each test a real frame to hold the panel, since the rows need live windows to measure text
// and handle events.
class Lignes : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi - Départages"), wxPoint(100, 100), wxSize(720, 260));
  }
  void TearDown() override {
    // Destroy on a top-level window only schedules its deletion; running the event loop briefly
    // afterwards lets it happen before the next test.
    cadre->Destroy();
    pomper(50ms);
  }

  // The frame is the panel's parent and deletes it, so tests keep a plain pointer that is good
  // until TearDown.
  LignesDepartages* panneau(int nb = 5, bool dade = true, std::function<void()> rappel = {}) {
    auto* p = cree<LignesDepartages>(cadre, nb, dade, true, std::move(rappel));
    auto* s = cree<wxBoxSizer>(wxVERTICAL);
    s->Add(p, 0, wxALL, 12);
    cadre->SetSizer(s);
    cadre->Layout();
    return p;
  }

  // What the arbiter does: picks the entry of `code` and the list tells its handler.
  static void choisir(wxChoice* liste, const std::string& code) {
    // Setting the selection from code does not stand for a user's choice, so the event is built
    // and sent by hand. The assertion catches a code that the list does not offer; being in a
    // helper, it leaves the helper but not the calling test.
    select_code(liste, code);
    ASSERT_NE(liste->GetSelection(), wxNOT_FOUND) << code;
    wxCommandEvent e(wxEVT_CHOICE, liste->GetId());
    e.SetEventObject(liste);
    e.SetInt(liste->GetSelection());
    // The event is handled before this call returns, so a test can check the rows right after
    // choisir.
    liste->ProcessWindowEvent(e);
  }

  // Returns the visible labels in list order, such as "Aucun" then "Cut-1", not the codes behind
  // them.
  static std::vector<std::string> codes(const wxChoice* liste) {
    std::vector<std::string> r;
    for (unsigned i = 0; i < liste->GetCount(); ++i) r.push_back(utf8(liste->GetString(i)));
    return r;
  }

  // "?" marks a list for which selected_code gives nothing, and so differs from "", the code of
  // "Aucun".
  static std::string code(const wxChoice* liste) { return selected_code(liste).value_or("?"); }
  static std::string indication(const LignesDepartages::Ligne& l) { return utf8(l.indication->GetLabel()); }

  wxFrame* cadre = nullptr;
};

TEST_F(Lignes, UnPanneauNeufNaAucunDepartage) {
  auto* p = panneau();
  EXPECT_EQ(p->valeurs(), Valeurs(5, ""));
  ASSERT_EQ(p->lignes.size(), 5u);
  for (const auto& l : p->lignes) {
    EXPECT_EQ(codes(l.modificateur), std::vector<std::string>{"Aucun"});
    EXPECT_FALSE(l.modificateur->IsEnabled());
    EXPECT_EQ(indication(l), "");
    EXPECT_EQ(utf8(l.base->GetStringSelection()), "Aucun");
  }
  // Window names count rows from 1 while lignes counts from 0, so index 2 is named ChoixDep3.
  EXPECT_EQ(utf8(p->lignes[2].base->GetName()), "ChoixDep3");
  EXPECT_EQ(utf8(p->lignes[2].modificateur->GetName()), "ChoixDepModif3");
  EXPECT_EQ(dynamic_cast<wxFlexGridSizer*>(p->GetSizer())->GetCols(), 4);
}

TEST_F(Lignes, ValeursDefiniesPuisRelues) {
  auto* p = panneau();
  // One value of each kind: a Dade name that hides a modifier, a FIDE code without a Dade name, a
  // Dade-only tie-break, a Dade name placed beyond the third row, and an age criterion.
  const Valeurs valeurs{"Brésilien", "BH/C1", "Kashdan", "Solkoff", "AgeJeune"};
  p->definir(valeurs);

  struct Attendu {
    std::string base, modificateur, indication;
    bool actif;
  };
  const Attendu attendus[] = {
      {"BH", "CP", "Dade : Buchholz Tronqué", true},     {"BH", "C1", "Dade : Aucun", true},
      {"Kashdan", "", "Dade ; qovi : mode Dade", false}, {"BH", "", "Dade : Aucun (3 au plus)", true},
      {"AgeJeune", "", "Dade : Aucun", false},
  };
  for (std::size_t k = 0; k < 5; ++k) {
    const auto& l = p->lignes[k];
    EXPECT_EQ(code(l.base), attendus[k].base) << k;
    EXPECT_EQ(code(l.modificateur), attendus[k].modificateur) << k;
    EXPECT_EQ(indication(l), attendus[k].indication) << k;
    EXPECT_EQ(l.modificateur->IsEnabled(), attendus[k].actif) << k;
  }
  EXPECT_EQ(utf8(p->lignes[4].base->GetStringSelection()), "Âge (le plus jeune devant)");
  EXPECT_EQ(utf8(p->lignes[0].modificateur->GetStringSelection()), "Cut-Dade");
  EXPECT_EQ(p->valeurs(), valeurs);

  // Feeding the panel its own output must change nothing, which shows that reading and setting are
  // inverse for these values.
  p->definir(p->valeurs());
  EXPECT_EQ(p->valeurs(), valeurs);
  EXPECT_EQ(indication(p->lignes[3]), "Dade : Aucun (3 au plus)");
  capturer(cadre, "qovi", "departages_lignes");
}

TEST_F(Lignes, CodesFideEtLongueursDeListe) {
  auto* p = panneau();
  struct Cas {
    Valeurs donnees, relues;
  };
  // The first two cases show FIDE codes coming back under their Dade names, as BH/CP does as
  // "Brésilien", while ARO/M2 has none and stays as it is. The others vary the length: two values
  // leave three empty rows, and of seven values the last two, WIN and TPR, are dropped.
  const Cas cas[] = {
      {{"BH/CP", "BH/MP", "SB", "ARO/M2", "PS/C2"},
       {"Brésilien", "Harkness", "Sonnenborn-Berger", "ARO/M2", "PS/C2"}},
      {{"TPR", "WIN", "KS", "AgeVieux", "Manuel"},
       {"Performance", "Nombre de Victoires", "Koya", "AgeVieux", "Manuel"}},
      {{"Solkoff", "Koya"}, {"Solkoff", "Koya", "", "", ""}},
      {{"Solkoff", "", "PS", "FB/M1", "KS", "WIN", "TPR"}, {"Solkoff", "", "Cumulatif", "FB/M1", "Koya"}},
      {{}, {"", "", "", "", ""}},
  };
  for (const auto& c : cas) {
    // The same panel serves each case in turn, so definir must also clear what the former case
    // left; the empty list at the end checks this on filled rows.
    p->definir(c.donnees);
    EXPECT_EQ(p->valeurs(), c.relues) << c.donnees.size();
  }
}

TEST_F(Lignes, ChoixDeLArbitre) {
  int appels = 0;
  auto* p = panneau(5, true, [&] { ++appels; });
  p->definir(Valeurs{"Brésilien", "BH/C1", "Kashdan"});
  EXPECT_EQ(appels, 0);
  // These references stay valid through the test because the vector of rows is filled in the
  // constructor and not resized afterwards.
  const auto& l1 = p->lignes[0];
  const auto& l2 = p->lignes[1];

  // The row held BH with CP. SB does not offer CP, so the modifier must fall back to "Aucun" and
  // the value to the plain Sonnenborn-Berger.
  choisir(l1.base, "SB");
  EXPECT_EQ(codes(l1.modificateur), (std::vector<std::string>{"Aucun", "Cut-1", "Cut-2"}));
  EXPECT_EQ(code(l1.modificateur), "");
  EXPECT_EQ(p->valeurs()[0], "Sonnenborn-Berger");
  EXPECT_EQ(indication(l1), "Dade : Sonnenborn-Berger");
  EXPECT_EQ(appels, 1);

  // FB does offer C1, so the cut chosen under BH must be kept.
  choisir(l2.base, "FB");
  EXPECT_EQ(code(l2.modificateur), "C1");
  EXPECT_EQ(p->valeurs()[1], "FB/C1");
  EXPECT_EQ(appels, 2);

  choisir(l2.modificateur, "M2");
  EXPECT_EQ(p->valeurs()[1], "FB/M2");
  EXPECT_EQ(appels, 3);

  // Four bases without modifiers, each choice calling back once, which takes the count from 3 to
  // 7. The last, "", empties the row and leaves its neighbours alone.
  for (const std::string base : {"TPR", "Kashdan", "AgeVieux", ""}) {
    choisir(l2.base, base);
    EXPECT_FALSE(l2.modificateur->IsEnabled()) << base;
    EXPECT_EQ(codes(l2.modificateur), std::vector<std::string>{"Aucun"}) << base;
  }
  EXPECT_EQ(appels, 7);
  EXPECT_EQ(p->valeurs(), (Valeurs{"Sonnenborn-Berger", "", "Kashdan", "", ""}));
  EXPECT_EQ(indication(l2), "");

  choisir(l2.base, "BH");
  choisir(l2.modificateur, "CP");
  EXPECT_EQ(p->valeurs()[1], "Brésilien");
  EXPECT_EQ(indication(l2), "Dade : Buchholz Tronqué");
}

TEST_F(Lignes, SansColonneDade) {
  int appels = 0;
  auto* p = panneau(3, false, [&] { ++appels; });
  EXPECT_EQ(dynamic_cast<wxFlexGridSizer*>(p->GetSizer())->GetCols(), 3);
  ASSERT_EQ(p->lignes.size(), 3u);
  p->definir(Valeurs{"Solkoff", "ARO/C1"});
  // The third row got no value from definir, and this choice fills it. It is also the single
  // callback counted below, as definir makes none.
  choisir(p->lignes[2].base, "Kashdan");
  for (const auto& l : p->lignes) {
    EXPECT_EQ(indication(l), "");
    // The hint was created but never added to the grid, hence no containing sizer.
    EXPECT_EQ(l.indication->GetContainingSizer(), nullptr);
  }
  EXPECT_EQ(p->valeurs(), (Valeurs{"Solkoff", "ARO/C1", "Kashdan"}));
  EXPECT_EQ(appels, 1);
}

TEST_F(Lignes, SansDepartagesDAge) {
  auto* p = cree<LignesDepartages>(cadre, 2, true, false);
  // The same 22 entries as choix_bases(false): the flag must reach the lists and not just the
  // function.
  EXPECT_EQ(p->lignes[0].base->GetCount(), 22u);
}

}  // namespace
}  // namespace qovi::forms
