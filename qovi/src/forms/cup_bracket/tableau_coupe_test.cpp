// The cup bracket print options over the real main window: the stage range that never runs backwards,
// the remembered scale and sheets, what confirming and cancelling leave in config.json, and the
// Editions command handing the choice on.
#include "cup_bracket/tableau_coupe.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

#include <filesystem>
#include <fstream>

#include "coupe/coupe.h"
#include "coupe/essai_coupe.h"
#include "essai/essai_ui.h"
#include "mainframe/commandes/fenetre.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms::cup_bracket {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
using Objet = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The cast gives null both when nothing in the dialog bears the name and when the control is of
// another type; the failure message then carries the name.
template <class T>
T* controle(wxDialog& d, const char* nom) {
  auto* w = dynamic_cast<T*>(wxWindow::FindWindowByName(common3::ui::wx(nom), &d));
  EXPECT_NE(w, nullptr) << nom;
  return w;
}
// `SetSelection` raises no event, so the one a user's click would send is built here. Its event
// object must be set, since the range rule compares it with the two lists to know which one moved.
void selectionner(wxChoice* c, int position) {
  c->SetSelection(position);
  wxCommandEvent e(wxEVT_CHOICE, c->GetId());
  e.SetEventObject(c);
  e.SetInt(position);
  c->GetEventHandler()->ProcessEvent(e);
}
// Same approach for a check box: `SetValue` alone would not run the handler that enables the
// column count.
void cocher(wxCheckBox* c, bool oui) {
  c->SetValue(oui);
  wxCommandEvent e(wxEVT_CHECKBOX, c->GetId());
  e.SetEventObject(c);
  e.SetInt(oui);
  c->GetEventHandler()->ProcessEvent(e);
}

// Reads the file itself rather than `app::config()`, so it shows what was really saved. Null
// stands for a missing file as well as a missing key.
Objet preference_du_fichier() {
  std::ifstream f(app::chemin_config());
  return f ? Objet::parse(f).value("cup_bracket", Objet()) : Objet();
}

class TableauCoupe : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    construire();
  }
  // A cup of `n` players in single games over 4 rounds.
  TournoiPanel& coupe(int n) {
    const std::string chemin = tournoi("Coupe", n, 4);
    // The file is made a cup on disk before `onglet` opens it.
    db::coupe::definir(fs::path(chemin), true);
    return onglet(chemin);
  }
  // The action runs on the open dialog, and the identifier it returns closes it: wxID_OK gives a
  // choice, wxID_CANCEL gives none.
  std::optional<ChoixImpression> choisir_avec(TournoiPanel& o, Reponses::Action action) {
    Reponses r;
    r.agir(std::move(action));
    return cup_bracket::choisir(frame, *o.t);
  }
};

// Thirteen players need a bracket of 16, hence four stages from the round of 16 to the final, and
// list positions 0 to 3.
TEST_F(TableauCoupe, DialogueEtTours) {
  TournoiPanel& o = coupe(13);
  const auto choix = choisir_avec(o, [](wxDialog& d) {
    EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Tableau de la coupe");
    auto* du = controle<wxChoice>(d, "du");
    auto* au = controle<wxChoice>(d, "au");
    std::vector<std::string> noms;
    for (unsigned i = 0; i < du->GetCount(); ++i) noms.push_back(utf8(du->GetString(i)));
    EXPECT_EQ(noms, (std::vector<std::string>{"Huitièmes de finale (ronde 1)", "Quarts de finale (ronde 2)",
                                              "Demi-finales (ronde 3)", "Finale (ronde 4)"}));
    EXPECT_EQ(au->GetCount(), 4u);
    EXPECT_EQ(du->GetSelection(), 0);
    EXPECT_EQ(au->GetSelection(), 3);
    EXPECT_TRUE(controle<wxCheckBox>(d, "echelle")->GetValue());
    EXPECT_FALSE(controle<wxCheckBox>(d, "par_feuilles")->GetValue());
    auto* colonnes = controle<wxSpinCtrl>(d, "colonnes");
    EXPECT_EQ(colonnes->GetValue(), 2);
    EXPECT_EQ(colonnes->GetMax(), 4);
    // The number of columns waits for its box to be ticked; this checks the call made before the
    // dialog is shown.
    EXPECT_FALSE(colonnes->IsEnabled());
    capturer(&d, "qovi", "cup_bracket_options");

    // (du, au) before, the choice moved and where to: (du, au) after.
    struct Cas {
      int du, au;
      bool sur_du;
      int position;
      int du_apres, au_apres;
    };
    // In the first two cases the move would reverse the range, so the other end follows. In the
    // last two the range stays in order and the other end keeps its place.
    for (const Cas& c : {Cas{1, 1, true, 2, 2, 2}, Cas{1, 3, false, 0, 0, 0}, Cas{0, 3, true, 1, 1, 3},
                         Cas{1, 3, false, 2, 1, 2}}) {
      // These two calls raise no event, so a starting range can be set without waking the rule
      // under test.
      du->SetSelection(c.du);
      au->SetSelection(c.au);
      selectionner(c.sur_du ? du : au, c.position);
      EXPECT_EQ(du->GetSelection(), c.du_apres) << c.du << c.au << c.position;
      EXPECT_EQ(au->GetSelection(), c.au_apres) << c.du << c.au << c.position;
    }
    cocher(controle<wxCheckBox>(d, "echelle"), false);
    colonnes->SetValue(3);  // remembered, sheets or not
    return wxID_OK;
  });
  // The last case left positions 1 and 2, hence stages 2 to 3. The sheet size is 0 although the
  // column count stands at 3, because its box is unticked.
  EXPECT_EQ(choix, (ChoixImpression{2, 3, false, 0}));
  EXPECT_EQ(preference_du_fichier(), (Objet{{"echelle", false}, {"par_feuilles", false}, {"colonnes", 3}}));
}

TEST_F(TableauCoupe, ChoixRetenus) {
  TournoiPanel& o = coupe(13);
  struct Cas {
    Objet retenu;
    bool echelle, par_feuilles;
    int colonnes;
  };
  // With four stages, 7 columns are cut to 4, 0 falls back to 2 and -3 is raised to 1. The text
  // "3" is read as a number, and 1 counts as a tick. A null preference gives the same defaults as
  // an empty one.
  const Cas cas[] = {
      {Objet{{"colonnes", 7}}, true, false, 4},
      {Objet{{"colonnes", 0}, {"echelle", false}}, false, false, 2},
      {Objet{{"colonnes", -3}, {"par_feuilles", true}}, true, true, 1},
      {Objet{{"colonnes", "3"}, {"par_feuilles", 1}}, true, true, 3},
      {Objet(), true, false, 2},
  };
  for (const Cas& c : cas) {
    app::config().set("cup_bracket", c.retenu);
    choisir_avec(o, [&](wxDialog& d) {
      EXPECT_EQ(controle<wxCheckBox>(d, "echelle")->GetValue(), c.echelle) << c.retenu.dump();
      EXPECT_EQ(controle<wxCheckBox>(d, "par_feuilles")->GetValue(), c.par_feuilles) << c.retenu.dump();
      auto* colonnes = controle<wxSpinCtrl>(d, "colonnes");
      EXPECT_EQ(colonnes->GetValue(), c.colonnes) << c.retenu.dump();
      EXPECT_EQ(colonnes->IsEnabled(), c.par_feuilles) << c.retenu.dump();
      capturer(&d, "qovi", "cup_bracket_options_retenues");
      // Cancelling keeps the dialog from writing its corrected values over the preference under
      // test.
      return wxID_CANCEL;
    });
  }
}

TEST_F(TableauCoupe, ParFeuillesEtAnnuler) {
  TournoiPanel& o = coupe(13);
  const auto choix = choisir_avec(o, [](wxDialog& d) {
    cocher(controle<wxCheckBox>(d, "par_feuilles"), true);
    EXPECT_TRUE(controle<wxSpinCtrl>(d, "colonnes")->IsEnabled());
    controle<wxSpinCtrl>(d, "colonnes")->SetValue(3);
    capturer(&d, "qovi", "cup_bracket_options_feuilles");
    return wxID_OK;
  });
  // Both lists were left alone, so the range runs over the four stages; the ticked box turns the 3
  // columns into the sheet size.
  EXPECT_EQ(choix, (ChoixImpression{1, 4, true, 3}));
  const Objet retenu{{"echelle", true}, {"par_feuilles", true}, {"colonnes", 3}};
  EXPECT_EQ(preference_du_fichier(), retenu);

  // Both boxes are changed before cancelling, so a write on that path would show up in the file or
  // in the configuration in memory.
  EXPECT_EQ(choisir_avec(o,
                         [](wxDialog& d) {
                           cocher(controle<wxCheckBox>(d, "par_feuilles"), false);
                           cocher(controle<wxCheckBox>(d, "echelle"), false);
                           return wxID_CANCEL;
                         }),
            std::nullopt);
  EXPECT_EQ(preference_du_fichier(), retenu);
  EXPECT_EQ(app::config().get("cup_bracket"), retenu);
}

// Two players make a single stage, the final, so there is no range to choose.
TEST_F(TableauCoupe, SansDialogueEnDessousDeDeuxTours) {
  TournoiPanel& deux = coupe(2);
  {
    Reponses r;
    EXPECT_EQ(choisir(frame, *deux.t), (ChoixImpression{1, 1, std::nullopt, std::nullopt}));
    // No answer was prepared, and the empty list of boxes seen shows that no dialog opened.
    EXPECT_TRUE(r.vues.empty());
  }
  // `edition()` hands out one object shared by the whole program, so the replaced function is put
  // back for the tests that follow.
  const auto noms = edition().noms_tours;
  edition().noms_tours = [](const db::Tournoi&) { return std::vector<std::string>{}; };
  EXPECT_EQ(choisir(frame, *deux.t), (ChoixImpression{1, 0, std::nullopt, std::nullopt}));
  edition().noms_tours = noms;
  // The early return comes before the preference is written, so nothing reaches the file.
  EXPECT_TRUE(preference_du_fichier().is_null());
}

TEST(TableauCoupeNoms, NomsDesTours) {
  struct Cas {
    int joueurs;
    bool aller_retour;
    std::vector<std::string> noms;
  };
  // A two-legged stage takes two rounds, so 3 players, in a bracket of 4, play rounds 1-2 and then
  // 3-4. Zero or one player still gives a final. Forty players need a bracket of 64, six stages,
  // the first of which has no name of its own.
  const Cas cas[] = {
      {8, false, {"Quarts de finale (ronde 1)", "Demi-finales (ronde 2)", "Finale (ronde 3)"}},
      {3, true, {"Demi-finales (rondes 1-2)", "Finale (rondes 3-4)"}},
      {1, false, {"Finale (ronde 1)"}},
      {0, true, {"Finale (rondes 1-2)"}},
      {40,
       false,
       {"Tour 1", "Seizièmes de finale", "Huitièmes de finale", "Quarts de finale", "Demi-finales",
        "Finale"}},
  };
  for (const Cas& c : cas) {
    db::test::CoupeEssai coupe(c.joueurs, c.aller_retour, 24);
    auto noms = edition().noms_tours(coupe.t());
    // For this case the round numbers are cut off and the stage names alone are compared; a name
    // without " (" stays whole.
    if (c.joueurs == 40)
      for (auto& n : noms) n = n.substr(0, n.find(" ("));
    EXPECT_EQ(noms, c.noms) << c.joueurs;
  }
}

TEST_F(TableauCoupe, CommandeDuMenuEditions) {
  TournoiPanel& o = coupe(5);
  std::vector<ChoixImpression> imprimes;
  // Kept so that the second half of the test can print through the real edition.
  const auto imprimer = edition().imprimer;
  edition().imprimer = [&](app::mainframe::MainFrame&, TournoiPanel& page, const ChoixImpression& c) {
    EXPECT_EQ(&page, &o);
    imprimes.push_back(c);
  };
  {
    Reponses r;
    // The answers are used in order: the first command is cancelled, the second moves the first
    // stage and confirms.
    r.repondre(wxID_CANCEL).agir([](wxDialog& d) {
      selectionner(controle<wxChoice>(d, "du"), 1);
      capturer(&d, "qovi", "cup_bracket_options_commande");
      return wxID_OK;
    });
    frame->module(app::mainframe::Module::cup_bracket, &o);
    EXPECT_TRUE(imprimes.empty()) << "cancelled: nothing printed";
    frame->module(app::mainframe::Module::cup_bracket, &o);
  }
  // Five players make three stages. Position 1 is stage 2, the last stage stays at 3, and the
  // untouched boxes give the kept scale and a single sheet.
  EXPECT_EQ(imprimes, (std::vector<ChoixImpression>{{2, 3, true, 0}}));
  edition().imprimer = imprimer;

  // Without a draw the edition refuses, in an error box; with it the page goes to out/ and the desktop.
  BureauRemplace bureau;
  {
    Reponses r;
    // Two answers are needed: one confirms the options, the other closes the error box that
    // follows.
    r.repondre(wxID_OK).repondre(wxID_OK);
    frame->module(app::mainframe::Module::cup_bracket, &o);
    ASSERT_EQ(r.vues.size(), 2u);
    EXPECT_EQ(r.vues[1].message, "Coupe : numéros du tirage incomplets (appariement de la ronde 1)");
  }
  std::map<int, int> numeros;
  // In an assignment the right side is evaluated first since C++17, so the size is taken before
  // the new key goes in and the numbers run from 1 to 5.
  for (const db::Joueur* j : std::as_const(*o.t).liste_joueurs())
    numeros[j->ref] = static_cast<int>(numeros.size()) + 1;
  db::coupe::ecrire_numeros(*o.t, numeros);
  Reponses r;
  r.repondre(wxID_OK);
  frame->module(app::mainframe::Module::cup_bracket, &o);
  // One box this time, the options dialog: no error box came after it.
  EXPECT_EQ(r.vues.size(), 1u);
  ASSERT_EQ(bureau->demandes.size(), 1u);
  const fs::path page = bureau->demandes[0].arguments.at(0);
  EXPECT_EQ(page.filename().string(), o.t->nom_fichier() + "_Coupe.htm");
  std::ifstream f(page);
  // The extra parentheses around the first argument matter: without them the line would declare a
  // function instead of a string.
  const std::string html((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(html.find("<p class=\"info\">Tableau de la coupe</p>"), std::string::npos);
}

}  // namespace
}  // namespace qovi::forms::cup_bracket
