// The arbiter's system dialog on real windows: a definition kept as it is, refused with the rule
// language's message, started from a model, checked against the number of rounds.
#include "custom_acceleration/systeme_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <nlohmann/json.hpp>

#include "acceleration/acceleration_templates.h"
#include "appariement/configuration/parametres.h"
#include "base/champs/choix_codes.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using Json = SystemeDialog::Json;
namespace modeles_acceleration = db::acceleration_templates;

// Gives each test a shown main frame and an application file path inside its own temporary folder.
class Systeme : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    // The path is shared by the whole process, so the previous one is kept for TearDown to put
    // back.
    ancien_ = appariement::app_xni();
    std::filesystem::create_directories(xni().parent_path());
    appariement::definir_app_xni(xni());
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(50, 50), wxSize(900, 700));
    cadre->Show();
  }
  void TearDown() override {
    cadre->Destroy();
    // Destroy() on a frame is deferred; pumping events lets the deletion happen before the path is
    // restored.
    pomper(50ms);
    appariement::definir_app_xni(ancien_);
  }

  // Runs the dialog modally; `action` works on it while it is shown and gives the answer.
  int montrer(SystemeDialog& d, std::function<int(SystemeDialog&)> action, int boites = 0) {
    // The dialog is answered first, by `action`; each unit of `boites` then answers one message
    // box raised while it is open.
    Reponses r;
    r.agir([&](wxDialog& w) { return action(dynamic_cast<SystemeDialog&>(w)); });
    for (int i = 0; i < boites; ++i) r.repondre(wxID_OK);
    const int id = d.ShowModal();
    // Copied out because `r` ends with this call. The dialog itself is counted, as vues[0], so a
    // box it raises is vues[1].
    vues = r.vues;
    return id;
  }

  // The OK button as the arbiter presses it: the answer is OK only when the dialog closed.
  static int ok(SystemeDialog& d) {
    wxCommandEvent e(wxEVT_BUTTON, wxID_OK);
    e.SetEventObject(d.FindWindow(wxID_OK));
    d.FindWindow(wxID_OK)->ProcessWindowEvent(e);
    // A refused OK leaves the dialog shown, which is how the refusal is told from a close.
    return d.IsShown() ? wxID_CANCEL : wxID_OK;
  }

  static void choisir_modele(SystemeDialog& d, const std::string& nom) {
    // A selection made by code sends no wxEVT_CHOICE, so the event is built by hand to make
    // _modele run.
    select_code(d.modeles, nom);
    wxCommandEvent e(wxEVT_CHOICE, d.modeles->GetId());
    e.SetEventObject(d.modeles);
    d.modeles->ProcessWindowEvent(e);
  }

  std::filesystem::path xni() const { return dossier / "app" / "qovi.xni"; }

  DossierTemporaire dossier;
  wxFrame* cadre = nullptr;
  std::vector<Boite> vues;

 private:
  std::filesystem::path ancien_;
};

// "remarque" has no field in the dialog; finding it again after OK shows that the confirmed fields
// are merged into the given definition.
TEST_F(Systeme, UneDefinitionExistanteRevientTelleQuelle) {
  Json def = modeles_acceleration::PREDEFINIS.at("S.A.D.");
  def["nom"] = "SAD du club";
  def["remarque"] = "gardée";
  // The tournament dialog holds its definition as a plain JSON value.
  const std::optional<nlohmann::json> acc_perso = nlohmann::json(def);
  SystemeDialog d(cadre, cadre, acc_perso, 9);
  EXPECT_EQ(utf8(d.nom->GetValue()), "SAD du club");
  EXPECT_EQ(utf8(d.groupes->GetValue()), "A ; elo >= base1\nB ; elo >= base2\nC");
  EXPECT_EQ(utf8(d.sans_points->GetValue()), "2");
  const int id = montrer(d, [](SystemeDialog& s) {
    s.verifier();
    capturer(&s, "qovi", "systeme_dialog");
    return ok(s);
  });
  ASSERT_EQ(id, wxID_OK);
  // Compared as plain nlohmann::json, whose objects are sorted by key, so the order of the keys
  // does not count.
  EXPECT_EQ(nlohmann::json(d.definition()), nlohmann::json(def));
  const std::optional<nlohmann::json> rendu = d.definition();
  EXPECT_EQ(rendu->at("nom"), "SAD du club");
}

// The points rule names group Z while the groups are A and B. The first OK must fail and raise one
// box; the points are then corrected in the same showing and the second OK closes the dialog.
TEST_F(Systeme, UneDefinitionInvalideEstRefuseeAvecLeMessage) {
  const Json def = {
      {"nom", "Essai"}, {"groupes", {"A ; elo >= base1", "B"}}, {"points", {"Z ; 1"}}, {"sans_points", 0}};
  SystemeDialog d(cadre, cadre, def, 7);
  const int id = montrer(
      d,
      [](SystemeDialog& s) {
        EXPECT_EQ(ok(s), wxID_CANCEL);  // still open
        EXPECT_EQ(utf8(s.resultat->GetLabelText()), "Points 1 : groupe « Z » inconnu");
        s.points->SetValue(wx("A ; ronde = 1-2 ; 1"));
        return ok(s);
      },
      1);
  ASSERT_EQ(id, wxID_OK);
  // The dialog and one error box: the second OK raised none.
  ASSERT_EQ(vues.size(), 2u);
  EXPECT_EQ(vues[1].titre, "Qovi - Système de l'arbitre");
  EXPECT_EQ(vues[1].message, "Points 1 : groupe « Z » inconnu");
  EXPECT_EQ(d.definition()["points"], Json::array({"A ; ronde = 1-2 ; 1"}));
}

// verifier is called directly on a dialog that is not shown, so failures appear in the result
// label without any box to answer.
TEST_F(Systeme, VerifierContreLeNombreDeRondes) {
  SystemeDialog d(cadre, cadre, modeles_acceleration::PREDEFINIS.at("Haley"), 7);
  EXPECT_TRUE(d.verifier());
  EXPECT_EQ(utf8(d.resultat->GetLabelText()),
            "Système valide : groupes haut, bas ; points fictifs jusqu'à la ronde 2 sur 7.");

  // `message` is a part of the expected text, looked for inside the label.
  struct Cas {
    std::string groupes, points, sans_points, message;
  };
  // In the first case R is 7, the number of rounds given above, so 10/(R-7) divides by zero. With
  // 9 rounds the same rule would compare the round with 10/2 = 5, which is why the check depends
  // on the tournament.
  const Cas cas[] = {
      {"A ; elo >= base1\nB", "A ; ronde <= 10/(R-7) ; 1", "0", "division par zéro"},
      {"A ; elo >= base1\nA", "A ; 1", "0", "Groupe 2 : « A » en double"},
      {"", "", "0", "Aucun groupe"},
      {"A ; elo >= base1\nB", "A ; 1", "deux", "sans_points : un nombre de rondes (« deux »)"},
      {"A ; cote >= 2000\nB", "A ; 1", "0", "condition de groupe inconnue"},
  };
  for (const auto& c : cas) {
    // The three fields are rewritten for each case, so an error from the previous one cannot carry
    // over.
    d.groupes->SetValue(wx(c.groupes));
    d.points->SetValue(wx(c.points));
    d.sans_points->SetValue(wx(c.sans_points));
    EXPECT_FALSE(d.verifier()) << c.message;
    EXPECT_NE(utf8(d.resultat->GetLabelText()).find(c.message), std::string::npos)
        << utf8(d.resultat->GetLabelText());
  }

  d.groupes->SetValue(wx("A ; elo >= base1\nB"));
  d.points->SetValue(wx("B ; 1"));
  // The rule for B has no round condition, but with the last 7 of 7 rounds excluded none is left,
  // so the definition is valid and gives no points.
  d.sans_points->SetValue(wx("7"));
  EXPECT_TRUE(d.verifier());
  EXPECT_EQ(utf8(d.resultat->GetLabelText()),
            "Système valide : groupes A, B ; aucun point fictif sur 7 ronde(s).");

  // The rules are still the valid ones from the step above, so the blank name alone makes the
  // check fail.
  d.nom->SetValue(wx("  "));
  EXPECT_FALSE(d.verifier());
  EXPECT_EQ(utf8(d.resultat->GetLabelText()), "Nom du système manquant");
}

TEST_F(Systeme, UnModeleDonneUneDefinitionValide) {
  Json propre = modeles_acceleration::PREDEFINIS.at("Haley 2");
  propre["nom"] = "Open d'été";
  std::filesystem::create_directories(modeles_acceleration::chemin_fichier(xni()).parent_path());
  // Saved before the dialog is built, because the constructor reads the models once.
  modeles_acceleration::enregistrer(xni(), propre);

  SystemeDialog d(cadre, cadre, std::nullopt, 9);
  EXPECT_EQ(utf8(d.nom->GetValue()), "");
  ASSERT_NE(d.modeles->FindString(wx("Open d'été")), wxNOT_FOUND);
  const int id = montrer(d, [](SystemeDialog& s) {
    choisir_modele(s, "Baku");
    EXPECT_EQ(utf8(s.nom->GetValue()), "Baku");
    return ok(s);
  });
  ASSERT_EQ(id, wxID_OK);
  // The dialog started from an empty object, so the merge must yield the model's own content and
  // nothing more.
  EXPECT_EQ(d.definition(), modeles_acceleration::PREDEFINIS.at("Baku"));

  // The modal showing has ended but the object is still alive, so choosing a model still fills its
  // fields.
  choisir_modele(d, "Open d'été");
  EXPECT_EQ(utf8(d.points->GetValue()), "A ; ronde = 1-2 ; 1\nA ; ronde = 3-4 ; 0.5");
}

// The name is missing and the points are not a rule, so a check would fail. Cancel must close
// without one: the dialog is the single window seen and the definition stays the empty object it
// started as.
TEST_F(Systeme, AnnulerNeVerifieRien) {
  SystemeDialog d(cadre, cadre, std::nullopt, 7);
  const int id = montrer(d, [](SystemeDialog& s) {
    s.points->SetValue(wx("n'importe quoi"));
    wxCommandEvent e(wxEVT_BUTTON, wxID_CANCEL);
    e.SetEventObject(s.FindWindow(wxID_CANCEL));
    s.FindWindow(wxID_CANCEL)->ProcessWindowEvent(e);
    EXPECT_FALSE(s.IsShown());
    return wxID_CANCEL;
  });
  EXPECT_EQ(id, wxID_CANCEL);
  EXPECT_EQ(vues.size(), 1u);
  EXPECT_EQ(d.definition(), Json::object());
}

}  // namespace
}  // namespace qovi::forms
