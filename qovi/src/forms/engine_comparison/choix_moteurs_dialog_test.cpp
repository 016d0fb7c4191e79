// The engine choice on real windows: earlier choice checked again, the minimum and its warning, the order
// of the checked names, and a derived dialog's settings and problem.
#include "engine_comparison/choix_moteurs_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "engine_comparison/grille.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using Noms = ChoixMoteursDialog::Noms;

class Choix : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(50, 50), wxSize(700, 500));
    cadre->Show();
  }
  void TearDown() override {
    // Destroying a frame only schedules its deletion for idle time, hence the short pump
    // afterwards.
    cadre->Destroy();
    pomper(50ms);
  }
  // `SetValue` changes a check box without sending an event, so the click is imitated by sending
  // one by hand; otherwise `_maj` wouldn't run and the warning would stay as it was.
  static void cocher(ChoixMoteursDialog& d, std::size_t i, bool oui) {
    wxCheckBox* c = d.cases.at(i).second;
    c->SetValue(oui);
    wxCommandEvent e(wxEVT_CHECKBOX, c->GetId());
    e.SetEventObject(c);
    c->ProcessWindowEvent(e);
  }
  static bool comparer_actif(ChoixMoteursDialog& d) { return d.FindWindow(wxID_OK)->IsEnabled(); }
  static std::string alerte(ChoixMoteursDialog& d) { return utf8(d.alerte->GetLabel()); }

  wxFrame* cadre = nullptr;
  const Noms noms = {"INTERNE", "matchloom", "faux"};
};

// Covers the state right after construction, before any click. A missing earlier choice and an
// empty one are separate cases: the first checks all three engines, the second none. The name
// "disparu" isn't offered and must vanish without counting towards the minimum.
TEST_F(Choix, ChoixPrecedentEtMinimum) {
  struct Cas {
    std::optional<Noms> precedents;
    int minimum;
    Noms coches;
    std::string alerte;
  };
  const std::vector<Cas> cas = {
      {std::nullopt, 2, {"INTERNE", "matchloom", "faux"}, ""},
      {Noms{}, 2, {}, "Cocher au moins 2 moteurs."},
      {Noms{}, 1, {}, "Cocher au moins 1 moteur."},
      {Noms{"faux", "disparu", "INTERNE"}, 2, {"INTERNE", "faux"}, ""},
      {Noms{"matchloom"}, 2, {"matchloom"}, "Cocher au moins 2 moteurs."},
      {Noms{"matchloom"}, 1, {"matchloom"}, ""},
  };
  for (const auto& c : cas) {
    ChoixMoteursDialog d(cadre, "Comparer les moteurs", "Texte", noms, c.precedents, c.minimum);
    // The expected names follow the order of `noms`, so the earlier choice {"faux", "disparu",
    // "INTERNE"} comes back as {"INTERNE", "faux"}.
    EXPECT_EQ(d.choisis(), c.coches) << c.alerte;
    EXPECT_EQ(alerte(d), c.alerte);
    EXPECT_EQ(comparer_actif(d), c.alerte.empty()) << c.alerte;
  }
}

TEST_F(Choix, CocherDecocherEtOrdreDesNoms) {
  ChoixMoteursDialog d(cadre, "Comparer les moteurs", "Ronde 3 : explication.", noms, Noms{"faux", "INTERNE"},
                       2);
  EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Comparer les moteurs");
  EXPECT_EQ(utf8(d.FindWindow(wxID_OK)->GetLabel()), "Comparer");
  EXPECT_EQ(utf8(d.FindWindow(wxID_CANCEL)->GetLabel()), "Annuler");
  EXPECT_EQ(d.alerte->GetForegroundColour(), FOND_MINORITE);
  // "INTERNE" and "faux" start checked, so removing the first leaves one engine against a minimum
  // of two.
  cocher(d, 0, false);
  EXPECT_FALSE(comparer_actif(d));
  EXPECT_EQ(alerte(d), "Cocher au moins 2 moteurs.");
  d.Show();
  capturer(&d, "qovi", "choix_moteurs_alerte");
  // The boxes are checked in the order 1 then 0, yet the result must list them by position, not by
  // time of click.
  cocher(d, 1, true);
  cocher(d, 0, true);
  EXPECT_TRUE(comparer_actif(d));
  EXPECT_EQ(alerte(d), "");
  EXPECT_EQ(d.choisis(), (Noms{"INTERNE", "matchloom", "faux"}));
}

// With a single engine offered, even the fullest choice stays below the minimum, so the button
// remains disabled with everything checked.
TEST_F(Choix, UnSeulMoteurEtMinimumDeuxNeSeConfirmeJamais) {
  ChoixMoteursDialog d(cadre, "Comparer les moteurs", "Texte", {"INTERNE"}, std::nullopt, 2);
  EXPECT_EQ(d.choisis(), Noms{"INTERNE"});
  EXPECT_FALSE(comparer_actif(d));
  EXPECT_EQ(alerte(d), "Cocher au moins 2 moteurs.");
}

// A derived choice with a setting of its own that may forbid the comparison.
class AvecReglage : public ChoixMoteursDialog {
 public:
  // Passing no earlier choice checks all engines, and the default minimum of 1 is then met, so
  // only the setting can block the button at first. `construire` is called here because the
  // overrides below are reachable only from this constructor's body onwards.
  AvecReglage(wxWindow* parent, const Noms& noms)
      : ChoixMoteursDialog(Differe{}, parent, "Comparer les départages", "Texte", noms, std::nullopt) {
    construire();
  }
  wxCheckBox* option = nullptr;
  // Counts the calls of the hook: a second one would create a duplicate control.
  int supplements = 0;

 protected:
  wxSizer* _supplement() override {
    ++supplements;
    option = cree<wxCheckBox>(this, wxID_ANY, wx("Réglage"));
    option->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _maj(); });
    auto* s = cree<wxBoxSizer>(wxVERTICAL);
    s->Add(option);
    return s;
  }
  // Reads `option` without a null check, which holds because `_supplement` has set it before the
  // first `_maj`.
  std::string _probleme() override { return option->GetValue() ? "" : "Cocher le réglage."; }
};

TEST_F(Choix, DialogueDeriveAjouteSonReglageEtSonProbleme) {
  AvecReglage d(cadre, noms);
  EXPECT_EQ(d.supplements, 1);
  EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Comparer les départages");
  EXPECT_FALSE(comparer_actif(d));
  EXPECT_EQ(alerte(d), "Cocher le réglage.");
  d.option->SetValue(true);
  // Called directly because the `SetValue` above sends no event.
  d._maj();
  EXPECT_TRUE(comparer_actif(d));
  // Too few engines: the base warning, the problem not consulted.
  for (std::size_t i = 0; i < 3; ++i) cocher(d, i, false);
  EXPECT_EQ(alerte(d), "Cocher au moins 1 moteur.");
}

}  // namespace
}  // namespace qovi::forms
