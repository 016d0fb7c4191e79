// The pause-per-tournament dialog on screen: lines and "Tous" at opening, toggles, a real click on "Tous",
// the set it gives back.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "essai/essai_ui.h"
#include "pauses/dialogue_pauses.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
using Ensemble = std::set<std::string>;

// Deliberately not in alphabetical order, so that a sorted display would fail the order test; B
// has no file, which must give an empty name.
const LignesPauses TROIS = {{"C", "/tournois/2025/c.dade"}, {"A", "a.dade"}, {"B", ""}};

// The dialog shown, not modal, destroyed with the object.
struct DialogueOuvert {
  DialogueOuvert(const LignesPauses& l, const Ensemble& p)
      : d(common3::ui::cree<DialoguePauses>(nullptr, l, p)) {
    d->Show();
    pomper(20ms);
  }
  // Destroy() rather than delete: wxWidgets deletes a top-level window later, once its pending
  // events are handled.
  ~DialogueOuvert() { d->Destroy(); }
  DialoguePauses* operator->() { return d; }
  DialoguePauses* d;
};

// SetValue sends no event, so the one a user's click would send is built by hand and handled at
// once, before this returns.
void basculer(wxCheckBox* boite) {
  boite->SetValue(!boite->GetValue());
  wxCommandEvent evt(wxEVT_CHECKBOX, boite->GetId());
  evt.SetEventObject(boite);
  boite->ProcessWindowEvent(evt);
}

TEST(DialoguePauses, TousALOuverture) {
  demarrer();
  // Opening sets and the state "Tous" must show: none, one of three, all three, and all three plus
  // a tag without a line. In the last case the count runs over the boxes, not the set: 3 of 3, so
  // checked.
  const std::vector<std::pair<Ensemble, wxCheckBoxState>> cas = {
      {{}, wxCHK_UNCHECKED},
      {{"A"}, wxCHK_UNDETERMINED},
      {{"A", "B", "C"}, wxCHK_CHECKED},
      {{"A", "B", "C", "Z"}, wxCHK_CHECKED},
  };
  for (const auto& [pauses, tous] : cas) {
    DialogueOuvert d(TROIS, pauses);
    EXPECT_EQ(d->tous->Get3StateValue(), tous) << pauses.size();
    // Unknown TAGs are neither shown nor given back.
    Ensemble attendu = pauses;
    attendu.erase("Z");
    EXPECT_EQ(d->pauses(), attendu);
  }
}

TEST(DialoguePauses, LignesDansLOrdreAvecLeDernierComposant) {
  demarrer();
  DialogueOuvert d(TROIS, {"B"});
  ASSERT_EQ(d->cases.size(), 3u);
  std::vector<std::string> vus;
  for (const auto& [tag, boite] : d->cases) vus.push_back(tag + "=" + utf8(boite->GetLabel()));
  EXPECT_EQ(vus, (std::vector<std::string>{"C=C", "A=A", "B=B"}));
  std::vector<std::string> fichiers;
  // The dialog gives the gray text colour to the file names only, so the colour separates them
  // from the help text. Children come in creation order, that of the lines.
  for (wxWindow* w : d->GetChildren())
    if (auto* t = dynamic_cast<wxStaticText*>(w);
        t && t->GetForegroundColour() == wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT))
      fichiers.push_back(utf8(t->GetLabel()));
  EXPECT_EQ(fichiers, (std::vector<std::string>{"c.dade", "a.dade", ""}));
  EXPECT_EQ(utf8(d->GetTitle()), "qoviweb - Pause par tournoi");
  capturer(d.d, "qoviweb", "dialogue_pauses_trois");
}

TEST(DialoguePauses, BasculesEtTous) {
  demarrer();
  DialogueOuvert d(TROIS, {"A", "B"});
  basculer(d->cases[0].second);  // the last unchecked line
  EXPECT_EQ(d->tous->Get3StateValue(), wxCHK_CHECKED);
  // From all checked, A goes off and leaves B and C, hence undetermined. C then B go off next,
  // which leaves nothing checked.
  basculer(d->cases[1].second);
  EXPECT_EQ(d->tous->Get3StateValue(), wxCHK_UNDETERMINED);
  basculer(d->cases[0].second);
  basculer(d->cases[2].second);
  EXPECT_EQ(d->tous->Get3StateValue(), wxCHK_UNCHECKED);
  EXPECT_TRUE(d->pauses().empty());

  // Real clicks on "Tous": none checked checks all, all checked unchecks all, mixed gives all one way.
  wxUIActionSimulator souris;
  auto cliquer_tous = [&] {
    // Aims near the left edge at mid-height, a point that does not depend on the width of the
    // label.
    souris.MouseMove(d->tous->GetScreenRect().GetLeftTop() + wxPoint(8, d->tous->GetSize().y / 2));
    pomper(30ms);
    souris.MouseClick();
    pomper(100ms);
  };
  cliquer_tous();
  EXPECT_EQ(d->pauses(), (Ensemble{"A", "B", "C"}));
  EXPECT_EQ(d->tous->Get3StateValue(), wxCHK_CHECKED);
  cliquer_tous();
  EXPECT_TRUE(d->pauses().empty());
  EXPECT_EQ(d->tous->Get3StateValue(), wxCHK_UNCHECKED);
  // Checks A alone, so the next click starts from the undetermined state.
  basculer(d->cases[1].second);
  cliquer_tous();
  const auto apres = d->pauses();
  // Which way a click leaves the undetermined state is not fixed here: both outcomes pass, as long
  // as all lines end up alike.
  EXPECT_TRUE(apres.empty() || apres.size() == 3u) << apres.size();
  EXPECT_NE(d->tous->Get3StateValue(), wxCHK_UNDETERMINED);
}

TEST(DialoguePauses, SansTournoi) {
  demarrer();
  // "A" is paused but has no line, so it must neither count in "Tous" nor come back from pauses().
  DialogueOuvert d({}, {"A"});
  EXPECT_EQ(d->tous->Get3StateValue(), wxCHK_UNCHECKED);
  // Puts the box in the state a click would leave before the handler runs. The handler has no line
  // to check, and _maj_tous must bring the box back to unchecked.
  d->tous->Set3StateValue(wxCHK_CHECKED);
  wxCommandEvent clic(wxEVT_CHECKBOX, d->tous->GetId());
  d->tous->ProcessWindowEvent(clic);
  EXPECT_EQ(d->tous->Get3StateValue(), wxCHK_UNCHECKED);
  EXPECT_TRUE(d->pauses().empty());
  bool vu = false;
  for (wxWindow* w : d->GetChildren())
    if (auto* t = dynamic_cast<wxStaticText*>(w)) vu = vu || utf8(t->GetLabel()) == "Aucun tournoi chargé.";
  EXPECT_TRUE(vu);
  capturer(d.d, "qoviweb", "dialogue_pauses_vide");
}

TEST(DialoguePauses, AppliquerOuAnnuler) {
  demarrer();
  {
    // The block ends this object's life before the next Reponses is made.
    Reponses r;
    r.agir([](wxDialog& d) {
      basculer(dynamic_cast<DialoguePauses&>(d).cases[0].second);
      return wxID_OK;
    });
    // A was paused at opening and the toggled first line is C, so both come back.
    EXPECT_EQ(choisir_pauses(nullptr, TROIS, {"A"}), (Ensemble{"A", "C"}));
  }
  Reponses r;
  r.repondre(wxID_CANCEL);
  // Cancelling gives nullopt, not the opening set {"A"}.
  EXPECT_EQ(choisir_pauses(nullptr, TROIS, {"A"}), std::nullopt);
}

}  // namespace
}  // namespace qw::fenetre
