// The read-only card of a reference-base player: what it shows, what it copies, where its links lead.
#include "player_view/player_view.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>  // after the native one
#include <wx/uiaction.h>

#include <ctime>

#include "base/formulaires/formulaires.h"
#include "card_widgets/card_widgets.h"
#include "essai/essai_ui.h"
#include "systeme/fichiers.h"
#include "texte_ui.h"

namespace qovi::forms {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;
namespace cw = card_widgets;

// The exception that formulaire() raises becomes a plain answer, so SetUp can skip the tests
// instead of failing them.
bool formulaire_enregistre() {
  try {
    formulaire("PlayerView");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A record with every field filled. Elo is a double and Rapide an integer, yet both must show
// without decimals (1850.0 as "1850"); FideCode is text, which keeps its leading zeros.
db::Fiche complet() {
  return {{"Ref", db::Valeur{std::int64_t{123456}}},
          {"NrFFE", std::string("A12345")},
          {"FideCode", std::string("0012345")},
          {"Nom", std::string("Dupont")},
          {"Prenom", std::string("Jean")},
          {"AffType", std::string("A")},
          {"Federation", std::string("FRA")},
          {"FideTitre", std::string("f")},
          {"Sexe", std::string("M")},
          {"NeLe", db::Date{1990, 2, 1}},
          {"Cat", std::string("SenM")},
          {"Elo", 1850.0},
          {"Rapide", std::int64_t{1700}},
          {"Blitz", std::int64_t{1650}},
          {"Fide", std::string("F")},
          {"RapideFide", std::string("N")},
          {"BlitzFide", std::string("E")},
          {"ClubNom", std::string("Échiquier de Bretagne")},
          {"ClubLigue", std::string("ARA")}};
}

// The windows of the card showing `texte`.
std::vector<wxWindow*> montrant(wxWindow* racine, const std::string& texte) {
  std::vector<wxWindow*> trouves;
  for (wxWindow* w : racine->GetChildren()) {
    // IsShown reads the window's own flag, not its ancestors', so the search works before the
    // dialog is on screen. A hidden window is left out, but its children are still searched.
    if (w->IsShown() && utf8(w->GetLabel()) == texte) trouves.push_back(w);
    for (wxWindow* sous : montrant(w, texte)) trouves.push_back(sous);
  }
  return trouves;
}

// Each test starts with a counting bell and a known clipboard text, and hands its dialogs to the
// fixture, which destroys them at the end.
class Fiche : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!formulaire_enregistre())
      GTEST_SKIP() << "le formulaire PlayerView n'est pas encore dans la liste des formulaires";
    demarrer();
    ancienne = cw::remplacer_cloche([this] { ++sonneries; });
    // A known text in the clipboard lets a test prove that a double click copied nothing.
    cw::copier("avant");
  }
  void TearDown() override {
    // TearDown runs even after a skip in SetUp, when no bell was replaced. Otherwise the old one
    // must come back, as the counting one holds a pointer to this fixture.
    if (ancienne) cw::remplacer_cloche(ancienne);
    // Destroy only queues a top-level window for deletion, hence the event pumping after it.
    for (auto* d : dialogues) d->Destroy();
    pomper();
  }
  PlayerViewDialog* ouvrir(db::Fiche joueur) {
    // The dialog has no parent to delete it: the fixture keeps the pointer, and tests must not
    // destroy it themselves.
    dialogues.push_back(new PlayerViewDialog(nullptr, std::move(joueur)));
    return dialogues.back();
  }
  // Fails the test unless exactly one visible window shows the text, but does not stop it: the
  // result is null for none and the first one for several.
  wxWindow* seul(wxWindow* racine, const std::string& texte) {
    auto w = montrant(racine, texte);
    EXPECT_EQ(w.size(), 1u) << texte;
    return w.empty() ? nullptr : w.front();
  }
  void double_clic(wxWindow* w) {
    // Two presses close together, as the native double click is not relied upon.
    for (int i = 0; i < 2; ++i) {
      wxMouseEvent evt(wxEVT_LEFT_DOWN);
      evt.SetEventObject(w);
      // ProcessEvent runs the handlers before it returns, so the clipboard can be read right after
      // the call.
      w->GetEventHandler()->ProcessEvent(evt);
    }
  }
  std::vector<wxBitmapButton*> liens(PlayerViewDialog* d) {
    std::vector<wxBitmapButton*> b;
    // Only direct children of the panel are looked at, in their order there: the federal site's
    // button comes first, then the FIDE one.
    for (wxWindow* w : d->ctrl("MainPanel")->GetChildren())
      if (auto* bouton = dynamic_cast<wxBitmapButton*>(w)) b.push_back(bouton);
    return b;
  }
  void cliquer(wxBitmapButton* b) {
    wxCommandEvent clic(wxEVT_BUTTON, b->GetId());
    clic.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(clic);
  }

  std::vector<PlayerViewDialog*> dialogues;
  cw::Cloche ancienne;
  int sonneries = 0;
};

TEST_F(Fiche, CarteCompleteEtTexteEntier) {
  PlayerViewDialog* d = ouvrir(complet());
  // The title keeps the name as stored, while the header puts the family name in capitals.
  EXPECT_EQ(utf8(d->GetTitle()), "Dupont Jean");
  EXPECT_NE(seul(d, "DUPONT Jean"), nullptr);
  EXPECT_NE(seul(d, "A12345  ·  FRA  ·  SenM  ·  Échiquier de Bretagne"), nullptr);
  for (const char* montre :
       {"A12345", "0012345", "A - Licence A", "FRA - France", "M - Masculin", "01/02/1990", "SenM", "S20",
        "1850", "1700", "1650", "Échiquier de Bretagne", "123456"})
    EXPECT_NE(seul(d, montre), nullptr) << montre;
  EXPECT_EQ(utf8(seul(d, "S20")->GetToolTipText()), "Catégorie internationale (U08 à U20, S20, S50, S65)");
  EXPECT_EQ(seul(d, "123456")->GetForegroundColour(), cw::gris());
  EXPECT_EQ(seul(d, "1850")->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  // The form's own controls stay in the panel, hidden, which is why the searches here count
  // visible windows only.
  for (wxWindow* w : d->ctrl("MainPanel")->GetChildren())
    if (w->GetName() == wx("TextNom")) {
      EXPECT_FALSE(w->IsShown()) << "le formulaire de Dade est caché";
    }

  // The reference number and the international category S20 are on the card but not in this text.
  // Each rating takes its type letter after it: Elo 1850 with Fide "F" gives "1850 F".
  const std::string attendu =
      "DUPONT Jean\nCode FFE : A12345\nFide ID : 0012345\nLicence : A - Licence A\nFédération : FRA - "
      "France\n"
      "Titre : f - Maître Fide\nSexe : M - Masculin\nNé le : 01/02/1990\nCat : SenM\nElo : 1850 F\n"
      "Rapide : 1700 N\nBlitz : 1650 E\nClub : Échiquier de Bretagne\n"
      "Ligue : ARA - Auvergne-Rhône-Alpes";
  EXPECT_EQ(d->_texte_fiche(), attendu);

  // Shown only for the capture: the checks above read labels and flags and need nothing on screen.
  d->Show();
  capturer(d, "qovi", "fiche_joueur_base");
}

TEST_F(Fiche, ValeursVidesEtCopies) {
  db::Fiche joueur = complet();
  // Both forms of "nothing" are tried: fields missing from the record and fields holding an empty
  // text.
  joueur.erase("Prenom");
  joueur.erase("FideTitre");
  joueur["Fide"] = std::string();
  joueur["Cat"] = std::string();
  PlayerViewDialog* d = ouvrir(joueur);

  const auto tirets = montrant(d, "—");
  ASSERT_EQ(tirets.size(), 2u) << "le titre et la catégorie vides";
  double_clic(tirets.front());
  EXPECT_EQ(presse_papiers(), "avant") << "rien à copier";
  // Without a category there is no international one either.
  EXPECT_TRUE(montrant(d, "S20").empty());

  double_clic(seul(d, "FRA - France"));
  EXPECT_EQ(presse_papiers(), "FRA") << "un code copie sa partie avant « - »";
  for (const char* tel_quel : {"01/02/1990", "A12345", "1850"}) {
    double_clic(seul(d, tel_quel));
    EXPECT_EQ(presse_papiers(), tel_quel);
  }
  const std::string fiche = d->_texte_fiche();
  // Without a first name the line ends at the family name, with no trailing space.
  EXPECT_EQ(fiche.substr(0, fiche.find('\n')), "DUPONT");
  EXPECT_NE(fiche.find("\nElo : 1850\n"), std::string::npos) << "sans type ni blanc final";
  EXPECT_EQ(fiche.find("Titre"), std::string::npos);
  EXPECT_EQ(fiche.find("Cat :"), std::string::npos);
  // An empty category leaves the header line together with its separator.
  EXPECT_NE(seul(d, "A12345  ·  FRA  ·  Échiquier de Bretagne"), nullptr);
}

TEST_F(Fiche, AgeSelonLaDate) {
  std::time_t t = std::time(nullptr);
  std::tm jour{};
  localtime_r(&t, &jour);
  // tm_year counts from 1900 and tm_mon from 0, unlike the fields of db::Date.
  const db::Date aujourdhui{jour.tm_year + 1900, jour.tm_mon + 1, jour.tm_mday};
  t += 86400;
  localtime_r(&t, &jour);
  const db::Date demain{jour.tm_year + 1900, jour.tm_mon + 1, jour.tm_mday};

  db::Fiche joueur = complet();
  // A birthday counts from the day itself: born thirty years ago today gives 30, while thirty
  // years ago tomorrow still gives 29. On 31 December, tomorrow carries the next year, so the
  // subtraction still holds.
  joueur["NeLe"] = db::Date{aujourdhui.annee - 30, aujourdhui.mois, aujourdhui.jour};
  EXPECT_FALSE(montrant(ouvrir(joueur), "(30 ans)").empty());
  joueur["NeLe"] = db::Date{demain.annee - 30, demain.mois, demain.jour};
  EXPECT_FALSE(montrant(ouvrir(joueur), "(29 ans)").empty());
  // A null date and a text that is no date must both leave the age out altogether.
  for (db::Valeur sans : {db::Valeur{}, db::Valeur{std::string("bientôt")}}) {
    joueur["NeLe"] = sans;
    PlayerViewDialog* d = ouvrir(joueur);
    for (wxWindow* w : d->ctrl("MainPanel")->GetChildren())
      EXPECT_FALSE(utf8(w->GetLabel()).ends_with(" ans)")) << utf8(w->GetLabel());
  }
}

TEST_F(Fiche, LiensParLeBureauOuLaCloche) {
  BureauRemplace bureau;
  // Each of the two buttons either opens an address or rings the bell, so the two counts add up to
  // 2 in each case.
  struct Cas {
    db::Valeur ref, fide;
    int adresses, sonneries;
  };
  const Cas cas[] = {
      {std::int64_t{123456}, std::string("0012345"), 2, 0},
      {std::int64_t{0}, std::string("0"), 0, 2},
      {std::int64_t{10000000}, std::string(""), 0, 2},
      {std::string("12a"), db::Valeur{}, 0, 2},
  };
  for (const Cas& c : cas) {
    db::Fiche joueur = complet();
    joueur["Ref"] = c.ref;
    joueur["FideCode"] = c.fide;
    // The requests and the bell count are reset, as all cases share them.
    bureau->demandes.clear();
    sonneries = 0;
    PlayerViewDialog* d = ouvrir(joueur);
    const auto boutons = liens(d);
    ASSERT_EQ(boutons.size(), 2u);
    EXPECT_EQ(utf8(boutons[0]->GetToolTipText()), "Voir la fiche du joueur sur le site fédéral");
    for (auto* b : boutons) cliquer(b);
    EXPECT_EQ(bureau->demandes.size(), static_cast<std::size_t>(c.adresses)) << db::texte(c.ref);
    EXPECT_EQ(sonneries, c.sonneries) << db::texte(c.ref);
    if (c.adresses == 2) {
      EXPECT_TRUE(bureau->demandes[0].arguments[0].ends_with("/FicheJoueur.aspx?Id=123456"));
      // The FIDE number loses its leading zeros in the address: "0012345" becomes 12345.
      EXPECT_EQ(bureau->demandes[1].arguments[0], "https://ratings.fide.com/profile/12345");
    }
  }
}

TEST_F(Fiche, EchapEtFermerTerminentAvecOk) {
  PlayerViewDialog* d = ouvrir(complet());
  auto* fermer = d->ctrl<wxButton>("CmdClose");
  // wxWidgets turns the Escape key into a click on the button with this id, so both ways out share
  // one path.
  EXPECT_EQ(d->GetEscapeId(), fermer->GetId());
  EXPECT_EQ(utf8(fermer->GetToolTipText()), "Fermer");
  Reponses reponses;
  int fin = 0;
  reponses.agir([&](wxDialog& dlg) {
    wxCommandEvent clic(wxEVT_BUTTON, fermer->GetId());
    clic.SetEventObject(fermer);
    fermer->GetEventHandler()->ProcessEvent(clic);
    // The code is read right after the click, inside the callback, and checked once ShowModal has
    // returned.
    fin = dlg.GetReturnCode();
    return fin;
  });
  d->ShowModal();
  EXPECT_EQ(fin, wxID_OK);
}

// The native GTK label gets no mouse events: a real double click on a value must still copy it.
TEST_F(Fiche, VraiDoubleClicSurUneValeur) {
  PlayerViewDialog* d = ouvrir(complet());
  d->Show();
  // The label's screen position is read below, so the window must really be displayed first.
  ASSERT_TRUE(attendre_que([&] { return d->IsShownOnScreen(); }));
  pomper(100ms);
  wxWindow* code = seul(d, "A12345");
  ASSERT_NE(dynamic_cast<wxGenericStaticText*>(code), nullptr);
  wxUIActionSimulator souris;
  // Four pixels from the left edge, at half height, the pointer is over the label.
  souris.MouseMove(code->GetScreenRect().GetPosition() + wxPoint(4, code->GetSize().y / 2));
  pomper(50ms);
  souris.MouseDblClick();
  // Simulated clicks travel through the system's event queue, so the clipboard is polled for up to
  // two seconds.
  EXPECT_TRUE(attendre_que([] { return presse_papiers() == "A12345"; }, 2s));
}

}  // namespace
}  // namespace qovi::forms
