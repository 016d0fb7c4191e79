// The pages kept in config.json, each on a real window: the shortcuts' capture, and what each page reads
// from config.json or the settings in force and writes back.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "departages/dade_tiebreaks.h"
#include "departages/performance.h"
#include "essai/essai_ui.h"
#include "export/editions/rapports.h"
#include "options/essai_options.h"
#include "options/preferences/page_affichage.h"
#include "options/preferences/page_classement.h"
#include "options/preferences/page_langue.h"
#include "options/preferences/page_maj.h"
#include "options/preferences/page_raccourcis.h"
#include "options/preferences/page_rapports.h"
#include "xni/unicode.h"

namespace qovi::forms::options {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using nlohmann::json;

class Preferences : public essai::Options {
 protected:
  // Reads the file itself rather than app::config(), so the tests check what was really saved.
  json stocke() const { return json::parse(lire(config_json())); }
  template <class Page>
  Page* page() {
    // The page is a child of the frame, which destroys it; a test can build several and does not
    // delete them.
    auto* p = cree<Page>(frame);
    frame->SetSizerAndFit(nullptr);
    return p;
  }
  // Shift is the one modifier carried into the event; another one passed here would be lost.
  static wxKeyEvent touche(int code, int modificateurs = wxMOD_NONE) {
    wxKeyEvent e(wxEVT_CHAR_HOOK);
    e.m_keyCode = code;
    e.m_shiftDown = modificateurs & wxMOD_SHIFT;
    return e;
  }
  // Follows ACTIONS_TABLES, because boutons is a map and would give the labels sorted by action
  // code.
  static std::vector<std::string> libelles(PageRaccourcis& p) {
    std::vector<std::string> r;
    for (const auto& a : app::ACTIONS_TABLES) r.push_back(utf8(p.boutons.at(a.action)->GetLabel()));
    return r;
  }
  static std::string info(PageRaccourcis& p) { return utf8(p.message->GetLabel()); }
};

// The first half hands made-up events straight to _touche(); the second sends a real key through
// the toolkit, which also proves that the char hook is bound.
TEST_F(Preferences, RaccourcisCaptureDoublonEchap) {
  // An entry stored with an empty key must not leave a button blank: the labels below all have a
  // key.
  app::config().set("raccourcis", json{{"gain", ""}});
  auto* p = page<PageRaccourcis>();
  EXPECT_EQ(libelles(*p), (std::vector<std::string>{"[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[7]", "[8]",
                                                    "[P]", "[D]", "[M]", "[E]"}));
  p->_saisir("nulle");
  EXPECT_EQ(utf8(p->boutons.at("nulle")->GetLabel()), "Appuyez sur une touche...");
  // The 4 of the number pad counts as the plain 4, which another action already has. The refusal
  // leaves the capture open, so the next events need no new _saisir().
  auto pave = touche(WXK_NUMPAD4);
  p->_touche(pave, "nulle");
  EXPECT_EQ(info(*p), "La touche [4] est déjà utilisée par « Gain Blanc forfait (1-F) ».");
  EXPECT_EQ(p->message->GetForegroundColour(), wxColour(200, 40, 40));
  // These keys would press the button or move the focus if the capture let them through.
  for (int code : {static_cast<int>(WXK_SPACE), static_cast<int>(WXK_RETURN), static_cast<int>(WXK_TAB)}) {
    auto e = touche(code);
    p->_touche(e, "nulle");
    EXPECT_EQ(info(*p), "Touche non autorisée : lettres A à Z et chiffres 0 à 9 seulement.");
  }
  // A is an allowed key, so it is the Shift that gets this one refused.
  auto maj = touche('A', wxMOD_SHIFT);
  p->_touche(maj, "nulle");
  EXPECT_EQ(info(*p), "Touche non autorisée : lettres A à Z et chiffres 0 à 9 seulement.");
  auto echap = touche(WXK_ESCAPE);
  p->_touche(echap, "nulle");
  EXPECT_EQ(info(*p), "Saisie annulée.");
  // After five refusals and an Escape the action still has its first key.
  EXPECT_EQ(p->touches["nulle"], "3");
  EXPECT_FALSE(p->en_saisie);

  // A real key on the focused button.
  wxButton* bouton = p->boutons.at("double_forfait");
  // The focus comes before _saisir(): the simulated key goes to the focused window, and losing the
  // focus would end the capture.
  ASSERT_TRUE(donner_focus(bouton));
  p->_saisir("double_forfait");
  wxUIActionSimulator().Char('6');
  // The simulated key arrives through the event loop, so the test waits for the capture to close
  // before it looks at the label.
  ASSERT_TRUE(attendre_que([&] { return !p->en_saisie.has_value(); }));
  EXPECT_EQ(utf8(bouton->GetLabel()), "[6]");
  EXPECT_EQ(info(*p), "Nouvelle touche : [6].");
  capturer(frame, "qovi", "options_raccourcis_saisie");
  p->enregistrer();
  // What is stored is the one key that differs from the defaults; once the defaults are back, the
  // object is empty.
  EXPECT_EQ(stocke()["raccourcis"], (json{{"double_forfait", "6"}}));
  wxCommandEvent clic(wxEVT_BUTTON);
  p->_defauts(clic);
  p->enregistrer();
  EXPECT_EQ(stocke()["raccourcis"], json::object());
}

TEST_F(Preferences, EditionsAllerRetour) {
  // In order: 500 lines, A23 on, SA off, one line in three shaded, no page break, and a style
  // sheet of one blank. The 500 is not kept, and the page shows 45.
  db::definir_rapports({500, true, false, 3, false, " "});
  auto* p = page<PageRapports>();
  EXPECT_EQ(p->lignes->GetValue(), 45);
  EXPECT_FALSE(p->lignes->IsEnabled());
  EXPECT_TRUE(p->a23->GetValue());
  EXPECT_EQ(p->grise->GetSelection(), 2);
  // Set while the control is greyed, to check that the count is saved even without page breaks.
  p->lignes->SetValue(60);
  p->grise->SetSelection(0);
  p->css->SetValue(wx("  "));
  p->enregistrer();
  const json j = stocke();
  EXPECT_EQ(j["rapport_pagine"], false);
  EXPECT_EQ(j["rapport_lignes"], 60);
  EXPECT_EQ(j["rapport_a23"], true);
  EXPECT_EQ(j["rapport_sa"], false);
  EXPECT_EQ(j["rapport_grise"], 0);
  EXPECT_EQ(j["rapport_css"], "");
  // The save must change the settings in force as well as the file. Here the fields are in the
  // order of the struct, with the page break first.
  EXPECT_EQ(db::rapports(), (db::Rapports{false, 60, true, false, 0, ""}));

  ChoixRemplace choix;
  // This path answers the next file dialog, so none opens on the screen.
  choix->reponses.push_back({dossier / "style" / "mon.css"});
  wxCommandEvent clic(wxEVT_BUTTON);
  std::filesystem::create_directories(dossier / "style");
  p->enregistrer_modele(clic);
  EXPECT_EQ(choix->demandes.at(0).nom, "editions.css");
  EXPECT_EQ(lire(dossier / "style" / "mon.css"), db::style_modele());
  // The field was blank, so the file just written becomes the style sheet.
  EXPECT_EQ(utf8(p->css->GetValue()), (dossier / "style" / "mon.css").string());
  // The settings in force outlive the page, so they are put back for the tests that follow.
  db::definir_rapports();
}

TEST_F(Preferences, AffichageAllerRetour) {
  app::config().set("affichage_tournois", "onglets");
  app::config().set("zones_superposees", true);
  auto* p = page<PageAffichage>();
  EXPECT_EQ(p->affichage(), "onglets");
  // The pane option is greyed while tournaments are shown as tabs.
  EXPECT_FALSE(p->volet->IsEnabled());
  EXPECT_TRUE(p->zones());
  EXPECT_FALSE(p->modifiee());
  p->zones_choix->SetSelection(0);
  EXPECT_FALSE(p->modifiee());  // the zones never count
  p->mode->SetSelection(1);
  EXPECT_TRUE(p->modifiee());
  p->volet->SetValue(true);
  // Entry 1 of the theme is the dark one, and entry 2 of the icon sizes is 32.
  p->theme->SetSelection(1);
  p->choix->SetSelection(2);
  p->enregistrer();
  const json j = stocke();
  EXPECT_EQ(j["affichage_tournois"], "fenetres");
  EXPECT_EQ(j["volet_joueurs_libre"], true);
  EXPECT_EQ(j["dark_mode"], true);
  EXPECT_EQ(j["taille_icones"], 32);
  EXPECT_EQ(j["zones_superposees"], true);  // the main window's key
  // A second page, built after the save, must open on the values just stored.
  auto* relu = page<PageAffichage>();
  EXPECT_EQ(relu->affichage(), "fenetres");
  EXPECT_TRUE(relu->sombre());
  EXPECT_EQ(relu->taille(), 32);
  EXPECT_TRUE(relu->volet->GetValue());
}

TEST_F(Preferences, LangueAllerRetour) {
  app::config().set("langue", "en");
  auto* p = page<PageLangue>();
  EXPECT_EQ(p->initiale, "en");
  EXPECT_EQ(utf8(p->choix->GetStringSelection()), "English");
  EXPECT_FALSE(p->modifiee());
  // Entry 0 is the system's language, stored as "auto".
  p->choix->SetSelection(0);
  EXPECT_TRUE(p->modifiee());
  p->enregistrer();
  EXPECT_EQ(stocke()["langue"], "auto");
  // An unknown code falls back on entry 0, while an empty one counts as no preference and gives
  // "fr".
  app::config().set("langue", "klingon");
  EXPECT_EQ(page<PageLangue>()->choix->GetSelection(), 0);
  app::config().set("langue", "");
  EXPECT_EQ(page<PageLangue>()->initiale, "fr");
}

TEST_F(Preferences, DepartagesAllerRetour) {
  // This page starts from the settings in force in the db modules, so the test sets them there and
  // not in the configuration.
  db::performance::definir("fide", 1800);
  db::dade_tiebreaks::definir("dade");
  auto* p = page<PageClassement>();
  EXPECT_EQ(p->choix->GetSelection(), 2);
  EXPECT_EQ(utf8(p->nc->GetValue()), "1800");
  EXPECT_TRUE(p->nc->IsEnabled());
  EXPECT_EQ(p->autres->GetSelection(), 1);
  // Whole numbers from 1 to 3000 pass, with blanks around them or leading zeros: "0012" gives 12.
  // A sign, a decimal point, a letter, a blank inside or an empty field is refused.
  const std::vector<std::pair<std::string, std::optional<int>>> cas = {
      {" 1500 ", 1500}, {"3000", 3000}, {"1", 1},     {"0012", 12},  {"3001", {}}, {"0", {}},
      {"-1400", {}},    {"1400.5", {}}, {"15a0", {}}, {"14 00", {}}, {"", {}},
  };
  for (const auto& [texte, attendu] : cas) {
    p->nc->SetValue(wx(texte));
    if (attendu) {
      EXPECT_EQ(p->verifier(), attendu) << texte;
      continue;
    }
    try {
      p->verifier();
      ADD_FAILURE() << texte;
    } catch (const std::invalid_argument& e) {
      // The message quotes the text without its outer blanks, and a dash stands for an empty
      // field.
      const std::string montre = texte.empty() ? "-" : std::string(common3::xni::trim(texte));
      EXPECT_EQ(std::string(e.what()), "Elo fixe des NC invalide : " + montre);
    }
  }
  p->nc->SetValue(wx(" 1500 "));
  p->autres->SetSelection(0);
  p->enregistrer();
  json j = stocke();
  EXPECT_EQ(j["performance"], "fide");
  EXPECT_EQ(j["performance_nc"], 1500);
  EXPECT_EQ(j["departages_methode"], "fide");
  EXPECT_EQ(db::performance::reglages(), (db::performance::Reglage{"fide", 1500}));
  EXPECT_EQ(db::dade_tiebreaks::methode(), "fide");
  // With entry 0, "dade", the fixed rating is not used: the bad text does not stop the save, null
  // is stored, and a new page shows 1400 greyed.
  p->choix->SetSelection(0);
  p->nc->SetValue(wx("invalide"));
  p->enregistrer();
  j = stocke();
  EXPECT_EQ(j["performance"], "dade");
  EXPECT_TRUE(j["performance_nc"].is_null());
  auto* relu = page<PageClassement>();
  EXPECT_EQ(relu->choix->GetSelection(), 0);
  EXPECT_EQ(utf8(relu->nc->GetValue()), "1400");
  EXPECT_FALSE(relu->nc->IsEnabled());
  db::performance::definir("dade");
}

TEST_F(Preferences, MisesAJour) {
  app::config().set("canal", "standard");
  app::config().set("derniere_verif_maj", "2026-12-18");
  auto* p = page<PageProgramUpdate>();
  // No "verif_maj" was set, and the box is ticked by default.
  EXPECT_TRUE(p->auto_->GetValue());
  p->enregistrer();
  EXPECT_EQ(stocke()["verif_maj"], true);
  // The channel has not changed, so the date of the last search stays. The change to beta below
  // clears it.
  EXPECT_EQ(stocke()["derniere_verif_maj"], "2026-12-18");
  p->canal_->SetSelection(1);
  p->auto_->SetValue(false);
  p->enregistrer();
  EXPECT_EQ(stocke()["canal"], "beta");
  EXPECT_EQ(stocke()["verif_maj"], false);
  EXPECT_EQ(stocke()["derniere_verif_maj"], "");
}

}  // namespace
}  // namespace qovi::forms::options
