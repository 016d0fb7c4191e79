// The results panel on real windows: its column of frames, what each context shows and enables, the
// game header, folding, the keypad keys in the tooltips, and the callback each button calls.
#include "results_panel/resultat_panel.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "clavier/raccourcis.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "texte_ui.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using Cles = std::vector<std::string>;

// Counts the panel's layouts, to see that a refresh that changes nothing lays nothing out.
class PanneauCompte : public ResultatPanel {
 public:
  using ResultatPanel::ResultatPanel;
  // The override takes effect after the ResultatPanel constructor has finished, so layouts run
  // during construction are not counted.
  bool Layout() override {
    ++dispositions;
    return ResultatPanel::Layout();
  }
  // Tests set this back to 0 just before the calls they measure, since showing the window already
  // lays the panel out.
  int dispositions = 0;
};

// The two keys filled here are the ones behind the header's tooltip: "CARLSEN" and "Magnus" are
// expected back as "CARLSEN Magnus".
db::Joueur joueur(int ref, const std::string& nom, const std::string& prenom) {
  db::Joueur j;
  j.ref = ref;
  j.fiche["Nom"] = nom;
  j.fiche["Prenom"] = prenom;
  return j;
}

// The players are given by address, so the tests keep them as locals declared before the game. A
// null `noir` makes the bye.
db::Appariement partie_de(const db::Joueur* blanc, const db::Joueur* noir, const std::string& no_table) {
  db::Appariement a;
  a.blanc = blanc;
  a.noir = noir;
  a.no_table = no_table;
  return a;
}

// The event goes straight to the button's handler and is processed before the call returns. It
// therefore reaches buttons that are disabled or in a hidden frame, which lets one loop try them
// all without selecting a game first.
void cliquer(wxWindow* bouton) {
  wxCommandEvent clic(wxEVT_BUTTON, bouton->GetId());
  // ProcessEvent does not fill in the source of the event, so a handler that asks for it would
  // otherwise find null.
  clic.SetEventObject(bouton);
  bouton->GetEventHandler()->ProcessEvent(clic);
}

std::string texte(const wxWindow* w) { return utf8(w->GetLabel()); }
// The text is empty both for a missing tooltip and for an empty one, so tests that need the
// tooltip to be absent compare GetToolTip() with null instead.
std::string bulle(const wxWindow* w) { return utf8(w->GetToolTipText()); }

// Fixture holding the window and what the panel's callbacks recorded. The panel is built by
// `panneau` and not by SetUp, so that a test can write preferences before the constructor reads
// them.
class Volet : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    app::recharger_config();
  }
  void TearDown() override {
    // A frame is destroyed later, from the event loop, so events are pumped here. It must be gone
    // before the fixture's members are, because the panel's callbacks capture `this`. `cadre` is
    // still null if a test stops before `panneau`.
    if (cadre) cadre->Destroy();
    pomper(50ms);
    app::recharger_config();
  }

  // A main window in small: the tournament's lists on the left, the panel on the right.
  template <class P = ResultatPanel>
  P* panneau() {
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(40, 40), wxSize(760, 620));
    listes = cree<wxListCtrl>(cadre, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    listes->AppendColumn(wx("Table"));
    listes->AppendColumn(wx("Blancs"), wxLIST_FORMAT_LEFT, 220);
    listes->AppendColumn(wx("Noirs"), wxLIST_FORMAT_LEFT, 220);
    const char* lignes[][3] = {{"1", "CARLSEN Magnus", "DUBOIS-LEFEBVRE Marie-Christine"},
                               {"2", "MARTIN Paul", "EXEMPT"}};
    for (const auto& l : lignes) {
      // InsertItem fills the first column and returns the row's index, which the next two calls
      // need for the other columns.
      const long i = listes->InsertItem(listes->GetItemCount(), wx(l[0]));
      listes->SetItem(i, 1, wx(l[1]));
      listes->SetItem(i, 2, wx(l[2]));
    }
    // Four of these callbacks have the same type, so the compiler would accept them in the wrong
    // order: swap, unpair, clear the round, then the tie-break after the player actions. The
    // recorded words are what reveals a mix-up.
    auto* p = cree<P>(
        cadre, [this](int code) { codes.push_back(code); }, [this] { table.push_back("permuter"); },
        [this] { table.push_back("desapparier"); }, [this] { table.push_back("effacer_ronde"); },
        [this](const std::string& a) { actions.push_back(a); }, [this] { table.push_back("departage"); });
    auto* s = cree<wxBoxSizer>(wxHORIZONTAL);
    // The lists take all the spare width (proportion 1) while the panel keeps its own (proportion
    // 0), so folding the panel gives its room to the lists.
    s->Add(listes, 1, wxEXPAND);
    s->Add(p, 0, wxEXPAND);
    cadre->SetSizer(s);
    cadre->Show();
    cadre->Layout();
    pomper(50ms);
    return p;
  }

  // The context is needed as well as the action, because "forfait_general" has a button in three
  // frames. An unknown action gives null; a context without player buttons, such as "tables",
  // throws from `at`.
  static wxButton* bouton(ResultatPanel* p, const std::string& ctx, const std::string& action) {
    for (const auto& [a, b] : p->boutons.at(ctx))
      if (a == action) return b;
    return nullptr;
  }
  // The actions come back in the order of the buttons in the frame, so expected lists must be
  // written in that order: "retour_ronde" before "forfait_general", for example.
  static Cles actifs(ResultatPanel* p, const std::string& ctx) {
    Cles r;
    for (const auto& [a, b] : p->boutons.at(ctx))
      if (b->IsEnabled()) r.push_back(a);
    return r;
  }
  // A context counts as visible when none of its frames is hidden, so "tables" needs both of its
  // frames. IsShown reads the box's own flag and does not depend on the main window being on
  // screen.
  static bool visible(ResultatPanel* p, const std::string& ctx) {
    for (auto* cadre : p->cadres.at(ctx))
      if (!cadre->GetStaticBox()->IsShown()) return false;
    return true;
  }
  static Cles contextes_visibles(ResultatPanel* p) {
    Cles r;
    for (const auto& [ctx, _] : p->cadres)
      if (visible(p, ctx)) r.push_back(ctx);
    return r;
  }

  AppData dossier;
  wxFrame* cadre = nullptr;
  wxListCtrl* listes = nullptr;
  std::vector<int> codes;
  Cles table, actions;
};

// Flags with which `w` was added to its frame.
int cotes(wxWindow* w) {
  // The mask drops wxEXPAND, which is stored in the same flags, so that the result can be compared
  // directly with wxALL or SANS_HAUT.
  return w->GetContainingSizer()->GetItem(w)->GetFlag() & (wxLEFT | wxRIGHT | wxTOP | wxBOTTOM);
}
// The borders `ajouter` gives a control when the frame already holds something.
constexpr int SANS_HAUT = wxLEFT | wxRIGHT | wxBOTTOM;

TEST(ActionBouton, ChaqueBoutonSaitSonActionDeClavier) {
  // Eight result codes plus the swap, unpairing and tie-break buttons.
  ASSERT_EQ(ACTION_BOUTON->size(), 11u);
  for (int code : CODES)
    EXPECT_EQ(ACTION_BOUTON->at("BtRes" + std::to_string(code)), app::ACTION_DU_CODE.at(code));
  EXPECT_EQ(ACTION_BOUTON->at("BtRes7"), "zero_zero");
  EXPECT_EQ(ACTION_BOUTON->at("BtRes0"), "sans_resultat");
  EXPECT_EQ(ACTION_BOUTON->at("BtPermuter"), "permuter");
  EXPECT_EQ(ACTION_BOUTON->at("BtDesapparier"), "desapparier");
  EXPECT_EQ(ACTION_BOUTON->at("BtDepartage"), "departage");
  // The exception comes from the map lookup in `_icone`: a misspelt drawing name stops the
  // building of the frame instead of leaving a blank button.
  EXPECT_THROW(_icone("inconnue", 22), std::out_of_range);
}

TEST_F(Volet, LaColonneTientTousLesCadres) {
  auto* p = panneau();
  EXPECT_EQ(p->GetName(), wx("ResultatPanel"));
  // The tables context and the three player contexts. The tables context alone has two frames, one
  // for the result and one for the table.
  ASSERT_EQ(p->cadres.size(), 4u);
  ASSERT_EQ(p->cadres.at("tables").size(), 2u);
  EXPECT_EQ(utf8(p->cadres.at("tables")[0]->GetStaticBox()->GetLabel()), "Résultat");
  EXPECT_EQ(utf8(p->cadres.at("tables")[1]->GetStaticBox()->GetLabel()), "Table");
  const std::pair<const char*, const char*> titres[] = {
      {"dispo", "Joueur"}, {"indispo", "Absent"}, {"joueurs", "Inscrit"}};
  for (const auto& [ctx, titre] : titres) {
    ASSERT_EQ(p->cadres.at(ctx).size(), 1u) << ctx;
    EXPECT_EQ(utf8(p->cadres.at(ctx)[0]->GetStaticBox()->GetLabel()), titre);
  }
  EXPECT_EQ(p->boutons.size(), 3u);
  EXPECT_EQ(p->cibles.size(), 3u);
  // Result and table buttons are found by window name. Player buttons are found by context and
  // action, since one action can have a button in several frames.
  EXPECT_FALSE(p->boutons.contains("tables"));
  EXPECT_FALSE(p->cibles.contains("tables"));

  // Gaps leave no trace in these lists: "dispo" is declared with nine entries, two of them gaps,
  // and gives seven buttons.
  const std::pair<const char*, Cles> ordres[] = {
      {"dispo",
       {"apparier_B", "apparier_N", "apparier_X", "forfait_ronde", "forfait_general", "bye1", "bye_demi"}},
      {"indispo", {"retour_ronde", "bye1", "bye_demi", "bye_forfait", "forfait_general", "retour_definitif"}},
      {"joueurs", {"forfait_general", "retour_definitif", "forfait_non_pointes"}},
  };
  for (const auto& [ctx, attendu] : ordres) {
    Cles vus;
    for (const auto& [a, b] : p->boutons.at(ctx)) {
      vus.push_back(a);
      // The buttons are children of the static box, not of the panel, so hiding the box hides them
      // with it.
      EXPECT_EQ(b->GetParent(), p->cadres.at(ctx)[0]->GetStaticBox()) << a;
    }
    EXPECT_EQ(vus, attendu);
  }
  // The lower part sits under every frame, whichever context shows.
  auto* efface = p->ctrl("BtResRonde");
  EXPECT_EQ(bulle(efface), "Effacer tous les résultats de la ronde affichée");
  // The lower part has its own sizer outside `cadres`, so a change of context does not hide it.
  EXPECT_EQ(efface->GetContainingSizer(), p->bas);
}

TEST_F(Volet, BoutonsEtIconesDesCadres) {
  auto* p = panneau();
  // Under a head or after a gap a button takes no top border; the first of an empty frame takes all.
  EXPECT_EQ(cotes(p->ctrl("LbTable")), wxALL);
  // BtRes3 sits under the header and BtRes2 under another button, while BtRes6 and BtRes0 follow a
  // gap. A gap is a sizer item too, so it also removes the top border.
  for (const char* nom : {"BtRes3", "BtRes2", "BtRes6", "BtRes0"})
    EXPECT_EQ(cotes(p->ctrl(nom)), SANS_HAUT) << nom;
  // The table frame has no header, so its first button finds an empty sizer and takes all four
  // borders.
  EXPECT_EQ(cotes(p->ctrl("BtPermuter")), wxALL);
  EXPECT_EQ(cotes(p->ctrl("BtDesapparier")), SANS_HAUT);
  EXPECT_EQ(cotes(p->ctrl("BtDepartage")), SANS_HAUT);
  EXPECT_EQ(texte(p->ctrl("BtRes7")), "0-0");
  EXPECT_EQ(texte(p->ctrl("BtPermuter")), "⇄");
  // `_cadre` leaves the default font on its buttons, so the larger font of this symbol has to be
  // set after the frame is built.
  EXPECT_GT(p->ctrl("BtPermuter")->GetFont().GetFractionalPointSize(),
            p->ctrl("BtRes3")->GetFont().GetFractionalPointSize());

  // One button per frame for a shared action, each with its own tooltip.
  auto* fuite_absent = bouton(p, "indispo", "forfait_general");
  auto* fuite_inscrit = bouton(p, "joueurs", "forfait_general");
  EXPECT_NE(fuite_absent, fuite_inscrit);
  // The key in brackets is part of the text written for each frame, so the same action can show
  // one in "joueurs" and none in "indispo".
  EXPECT_EQ(bulle(fuite_absent), "Forfait général");
  EXPECT_EQ(bulle(fuite_inscrit), "Forfait général [F]");
  EXPECT_EQ(bulle(bouton(p, "indispo", "retour_definitif")), "Retour définitif");
  EXPECT_EQ(bulle(bouton(p, "joueurs", "retour_definitif")), "Retour définitif [R]");
  EXPECT_EQ(texte(bouton(p, "dispo", "bye_demi")), "Bye ½");

  // The same conversion as in `_cadre_joueurs`, so the expected size follows the display's scale.
  const int icone = p->FromDIP(22);
  for (auto* b :
       {fuite_inscrit, bouton(p, "dispo", "forfait_ronde"), bouton(p, "joueurs", "forfait_non_pointes")}) {
    EXPECT_EQ(texte(b), "");
    ASSERT_TRUE(b->GetBitmap().IsOk());
    EXPECT_EQ(b->GetBitmap().GetSize(), wxSize(icone, icone));
  }
  EXPECT_FALSE(bouton(p, "dispo", "apparier_B")->GetBitmap().IsOk());
  EXPECT_EQ(cotes(bouton(p, "dispo", "apparier_B")), SANS_HAUT);

  // The target label keeps room for two lines while empty.
  for (const auto& [ctx, lb] : p->cibles) {
    // The frame must be shown before its label is measured, because a sizer gives no room to
    // hidden items.
    p->contexte(ctx);
    EXPECT_EQ(texte(lb), "") << ctx;
    EXPECT_GE(lb->GetSize().y, 2 * lb->GetCharHeight()) << ctx;
  }
}

TEST_F(Volet, EtatApresConstruction) {
  auto* p = panneau();
  EXPECT_EQ(p->ctx, "tables");
  EXPECT_TRUE(p->ouvert);
  EXPECT_EQ(contextes_visibles(p), Cles{"tables"});
  auto* entete = p->ctrl("LbTable");
  // The header is created as "Table -", so finding it on two lines shows that the panel has
  // already refreshed it during construction.
  EXPECT_EQ(utf8(entete->GetLabel()), "Table\n-");
  EXPECT_EQ(entete->GetToolTip(), nullptr);
  // Without a game the header stays enabled: its greying follows `actif`, not the selection.
  EXPECT_TRUE(entete->IsEnabled());
  for (int code : CODES) EXPECT_FALSE(p->ctrl("BtRes" + std::to_string(code))->IsEnabled()) << code;
  EXPECT_FALSE(p->ctrl("BtPermuter")->IsEnabled());
  EXPECT_FALSE(p->ctrl("BtDesapparier")->IsEnabled());
  EXPECT_FALSE(p->ctrl("BtDepartage")->IsShown());
  EXPECT_TRUE(p->ctrl("BtResRonde")->IsShown());
  EXPECT_EQ(bulle(p->ctrl("BtVolet")), "Fermer le volet");
  EXPECT_EQ(app::config().get("volet_droit_ouvert"), true);
  EXPECT_GE(p->GetSize().x, p->largeur);
  capturer(cadre, "qovi", "resultats_sans_tournoi");
}

TEST_F(Volet, LesPreferencesGardentLeVoletFerme) {
  // This has to come before `panneau`, since the panel takes its initial state from the
  // preference.
  app::config().set("volet_droit_ouvert", false);
  auto* p = panneau();
  EXPECT_FALSE(p->ouvert);
  // Folded, the panel hides the frames of the current context too, and the fold button is what
  // remains to open it again.
  EXPECT_EQ(contextes_visibles(p), Cles{});
  EXPECT_FALSE(p->ctrl("BtResRonde")->IsShown());
  EXPECT_TRUE(p->ctrl("BtVolet")->IsShown());
  EXPECT_EQ(bulle(p->ctrl("BtVolet")), "Ouvrir le volet");
  EXPECT_LT(p->GetSize().x, p->largeur);
  capturer(cadre, "qovi", "resultats_ferme");

  // Chosen while folded, a context shows at the next unfold, at the common width.
  p->contexte("indispo", {{"retour_ronde", true}}, {"DURAND\nJeanne", std::nullopt});
  EXPECT_EQ(contextes_visibles(p), Cles{});
  cliquer(p->ctrl("BtVolet"));
  pomper(20ms);
  EXPECT_TRUE(p->ouvert);
  EXPECT_EQ(contextes_visibles(p), Cles{"indispo"});
  EXPECT_GE(p->GetSize().x, p->largeur);
  EXPECT_EQ(app::config().get("volet_droit_ouvert"), true);
}

TEST_F(Volet, BasculerAllerRetour) {
  auto* p = panneau();
  const int large = p->GetSize().x;
  p->basculer();
  // The main window is laid out again so that the panel's new width is applied before it is
  // measured.
  cadre->Layout();
  EXPECT_FALSE(p->ouvert);
  EXPECT_EQ(app::config().get("volet_droit_ouvert"), false);
  EXPECT_LT(p->GetSize().x, large);
  EXPECT_GT(listes->GetSize().x, 0);
  p->basculer();
  cadre->Layout();
  EXPECT_TRUE(p->ouvert);
  // The width must come back exactly, not just grow, or the lists would shift after a fold and an
  // unfold.
  EXPECT_EQ(p->GetSize().x, large);
  EXPECT_EQ(contextes_visibles(p), Cles{"tables"});
  // Unfolding an unfolded panel still writes the preference.
  app::config().set("volet_droit_ouvert", "?");
  p->basculer(true);
  EXPECT_TRUE(p->ouvert);
  // The "?" set above can only have been replaced by a new write, which proves that the preference
  // is stored even when the state does not change.
  EXPECT_EQ(app::config().get("volet_droit_ouvert"), true);
}

TEST_F(Volet, ChaqueBoutonAppelleSonRappel) {
  auto* p = panneau();
  for (int code : CODES) cliquer(p->ctrl("BtRes" + std::to_string(code)));
  // CODES follows the order of the buttons on screen, not the numeric order: wins and draw,
  // forfeits, 0-0, then the clearing of the result.
  EXPECT_EQ(codes, (std::vector<int>{3, 2, 1, 6, 4, 5, 7, 0}));
  for (const char* nom : {"BtPermuter", "BtDesapparier", "BtDepartage", "BtResRonde"}) cliquer(p->ctrl(nom));
  EXPECT_EQ(table, (Cles{"permuter", "desapparier", "departage", "effacer_ronde"}));
  for (const auto& [ctx, paires] : p->boutons)
    for (const auto& [action, b] : paires) {
      // Emptied before each click, so that comparing with a one-item list also shows that the
      // callback ran exactly once.
      actions.clear();
      cliquer(b);
      EXPECT_EQ(actions, Cles{action}) << ctx;
    }
  // A click changes nothing in the panel itself.
  EXPECT_EQ(p->ctx, "tables");
  EXPECT_TRUE(p->ouvert);

  std::vector<int> ailleurs;
  // Replacing the member after construction must be enough, so the buttons' handlers cannot keep a
  // copy of the first callback.
  p->on_resultat = [&](int code) { ailleurs.push_back(code); };
  cliquer(p->ctrl("BtRes2"));
  cliquer(p->ctrl("BtPermuter"));
  EXPECT_EQ(ailleurs, std::vector<int>{2});
  // Still the eight clicks of the loop above: the ninth went to the new callback alone, while the
  // swap kept its own.
  EXPECT_EQ(codes.size(), 8u);
  EXPECT_EQ(table.back(), "permuter");
}

TEST_F(Volet, LesInfobullesMontrentLesTouches) {
  auto* p = panneau();
  // The number in brackets is a key, not the result code: code 3 has key 1 by default, and code 2
  // has key 3.
  EXPECT_EQ(bulle(p->ctrl("BtRes3")), "Gain Blanc [1]");
  EXPECT_EQ(bulle(p->ctrl("BtRes7")), "Zéro partout : partie jouée, perdue par les deux joueurs [8]");
  EXPECT_EQ(bulle(p->ctrl("BtRes0")), "Sans résultat [0]");
  EXPECT_EQ(bulle(p->ctrl("BtPermuter")), "Permuter : inverser les couleurs [P]");
  EXPECT_EQ(bulle(p->ctrl("BtDepartage")), "Coupe : départage de l'égalité [E]");
  EXPECT_EQ(bulle(bouton(p, "dispo", "apparier_B")), "Apparier avec les Blancs [B]");

  app::config().set(app::CLE_RACCOURCIS, {{"gain", "9"}, {"permuter", "Q"}});
  // Changing the preference leaves the tooltips alone until maj_infobulles is called.
  EXPECT_EQ(bulle(p->ctrl("BtRes3")), "Gain Blanc [1]");
  p->maj_infobulles();
  EXPECT_EQ(bulle(p->ctrl("BtRes3")), "Gain Blanc [9]");
  EXPECT_EQ(bulle(p->ctrl("BtPermuter")), "Permuter : inverser les couleurs [Q]");
  // The draw is not in the new settings and keeps its default key, so a partial map does not erase
  // the other shortcuts.
  EXPECT_EQ(bulle(p->ctrl("BtRes2")), "Nulle [3]");
  EXPECT_EQ(bulle(p->ctrl("BtResRonde")), "Effacer tous les résultats de la ronde affichée");
}

TEST_F(Volet, UnContexteInconnuMontreLesTables) {
  auto* p = panneau();
  p->contexte("dispo", {{"apparier_B", true}}, {"MARTIN\nPaul", std::nullopt});
  EXPECT_EQ(contextes_visibles(p), Cles{"dispo"});
  const Cles avant = actifs(p, "dispo");
  // No context at all, then a name the panel does not know: both must lead to the tables.
  for (const std::optional<std::string>& ctx :
       {std::optional<std::string>(), std::optional<std::string>("rondes")}) {
    p->contexte(ctx, {{"apparier_N", true}});
    EXPECT_EQ(p->ctx, "tables");
    EXPECT_EQ(contextes_visibles(p), Cles{"tables"});
    // The permission for "apparier_N" is dropped with the unknown context. The "dispo" buttons
    // keep the state of their last valid call.
    EXPECT_EQ(actifs(p, "dispo"), avant);
  }
  EXPECT_EQ(avant, Cles{"apparier_B"});
}

TEST_F(Volet, SeulesLesActionsPermisesSontActives) {
  auto* p = panneau();
  const CibleVolet cible{"LI\nWei", "LI Wei (1850)"};
  p->contexte("dispo", {{"bye1", true}, {"bye_demi", false}}, cible);
  pomper(20ms);
  auto* lb = p->cibles.at("dispo");
  // An action mapped to false and an action missing from the map end the same way, disabled;
  // "bye1" alone was allowed.
  EXPECT_EQ(actifs(p, "dispo"), Cles{"bye1"});
  EXPECT_EQ(utf8(lb->GetLabelText()), "LI\nWei");
  EXPECT_EQ(bulle(lb), "LI Wei (1850)");
  EXPECT_TRUE(lb->IsEnabled());

  // `actif` false wins over the map: "bye1" is allowed here and still greyed, along with the
  // label.
  p->contexte("dispo", {{"bye1", true}}, cible, false);
  EXPECT_EQ(actifs(p, "dispo"), Cles{});
  EXPECT_FALSE(lb->IsEnabled());

  p->contexte("dispo", {}, {"3", std::nullopt});
  EXPECT_EQ(actifs(p, "dispo"), Cles{});
  EXPECT_EQ(utf8(lb->GetLabelText()), "3");
  // A target without a tooltip removes the one left by the previous target, so "LI Wei (1850)"
  // does not linger over another selection.
  EXPECT_EQ(lb->GetToolTip(), nullptr);
  // An empty map disables the buttons but not the label, which is greyed by `actif` alone.
  EXPECT_TRUE(lb->IsEnabled());
  // Other contexts' buttons are left as they were.
  p->contexte("indispo", {{"retour_ronde", true}, {"forfait_general", true}});
  EXPECT_EQ(actifs(p, "indispo"), (Cles{"retour_ronde", "forfait_general"}));
  EXPECT_EQ(actifs(p, "dispo"), Cles{});
}

TEST_F(Volet, LeMemeContexteNeRedisposeRien) {
  auto* p = panneau<PanneauCompte>();
  p->contexte("joueurs", {{"forfait_general", true}}, {"MARTIN\nPaul", std::nullopt});
  // At least one layout and not exactly one, because resizing can cause more.
  EXPECT_GE(p->dispositions, 1);
  p->dispositions = 0;
  p->contexte("joueurs", {{"retour_definitif", true}}, {"MARTIN\nPaul", std::nullopt}, false);
  p->contexte("joueurs", {{"retour_definitif", true}}, {"DURAND\nJeanne", "?"});
  // A new name, tooltip or enabled state needs no layout, since the label keeps two lines of
  // height and does not resize with its text.
  EXPECT_EQ(p->dispositions, 0);
  EXPECT_EQ(actifs(p, "joueurs"), Cles{"retour_definitif"});

  // While folded only the member changes.
  p->basculer(false);
  // Reset after folding, which lays the panel out itself.
  p->dispositions = 0;
  p->contexte("dispo");
  EXPECT_EQ(p->dispositions, 0);
  EXPECT_EQ(p->ctx, "dispo");
  EXPECT_EQ(contextes_visibles(p), Cles{});
}

TEST_F(Volet, UneCibleLongueEstCoupeeLigneParLigne) {
  auto* p = panneau();
  // Shown once with an empty target, so that the label has its real width before the long name is
  // cut to it.
  p->contexte("indispo");
  pomper(20ms);
  auto* lb = p->cibles.at("indispo");
  // One pixel less than the label, so the cut text has to be strictly narrower than it.
  const int w = lb->GetSize().x - 1;
  ASSERT_GT(w, 10);
  const std::string nom = "DE LA TOUR D'AUVERGNE-LAURAGAIS-MONTMORENCY";
  const std::string prenom = "Marie-Christine-Alexandrine-Éléonore";
  p->contexte("indispo", {}, {nom + "\n" + prenom, nom + " " + prenom});
  const wxString montre = lb->GetLabelText();
  // The zero turns off wxSplit's escape character, which is a backslash by default, so that line
  // breaks alone separate the parts.
  wxArrayString lignes = wxSplit(montre, '\n', 0);
  ASSERT_EQ(lignes.size(), 2u) << utf8(montre);
  wxClientDC dc(lb);
  // The label uses a reduced font, so measuring with the device context's own font would give
  // other widths.
  dc.SetFont(lb->GetFont());
  for (const auto& l : lignes) {
    EXPECT_TRUE(l.EndsWith(wx("..."))) << utf8(l);
    EXPECT_LE(dc.GetTextExtent(l).x, w) << utf8(l);
  }
  // Both lines keep their beginning and lose their end, so last name and first name can still be
  // recognised. The full text stays in the tooltip.
  EXPECT_TRUE(utf8(lignes[0]).starts_with("DE LA"));
  EXPECT_TRUE(utf8(lignes[1]).starts_with("Marie"));
  EXPECT_EQ(bulle(lb), nom + " " + prenom);
  capturer(cadre, "qovi", "resultats_cible_longue");
}

TEST_F(Volet, UnePartieChoisie) {
  auto* p = panneau();
  const db::Joueur blanc = joueur(1, "CARLSEN", "Magnus");
  const db::Joueur noir = joueur(2, "DUBOIS", "Marie");
  const auto partie = partie_de(&blanc, &noir, "12");
  auto* bt = p->ctrl("BtDepartage");
  // Adds each button's enabled state as 0 or 1: 8 means all the result buttons, 0 means none.
  auto resultats_actifs = [&] {
    int n = 0;
    for (int code : CODES) n += p->ctrl("BtRes" + std::to_string(code))->IsEnabled();
    return n;
  };
  struct Cas {
    bool actif;
    std::optional<bool> departage;
    bool montre, permis;
  };
  // In order: not a cup, so the tie-break is hidden; a cup game without a tie-break to play, shown
  // but greyed; a tie-break allowed; and the same with the focus elsewhere, where `actif` false
  // wins.
  const Cas cas[] = {{true, std::nullopt, false, false},
                     {true, false, true, false},
                     {true, true, true, true},
                     {false, true, true, false}};
  for (const auto& c : cas) {
    p->afficher(partie, c.actif, c.departage);
    // The 9 appears in failure messages alone, to tell "none" from false (0) and true (1).
    const std::string quoi = std::to_string(c.actif) + " " + std::to_string(c.departage.value_or(9));
    EXPECT_EQ(bt->IsShown(), c.montre) << quoi;
    EXPECT_EQ(bt->IsEnabled(), c.permis) << quoi;
    EXPECT_EQ(resultats_actifs(), c.actif ? 8 : 0) << quoi;
    EXPECT_EQ(p->ctrl("BtPermuter")->IsEnabled(), c.actif) << quoi;
    EXPECT_EQ(p->ctrl("BtDesapparier")->IsEnabled(), c.actif) << quoi;
    EXPECT_EQ(p->ctrl("LbTable")->IsEnabled(), c.actif) << quoi;
    EXPECT_EQ(utf8(p->ctrl("LbTable")->GetLabel()), "Table\n12");
    EXPECT_EQ(bulle(p->ctrl("LbTable")), "CARLSEN Magnus - DUBOIS Marie");
  }

  // The bye: only unpairing is left.
  const auto exempt = partie_de(&blanc, nullptr, "13");
  p->afficher(exempt, true, false);
  EXPECT_EQ(bulle(p->ctrl("LbTable")), "CARLSEN Magnus - EXEMPT");
  // A result or a swap needs two players, so these are disabled although `actif` is true.
  EXPECT_EQ(resultats_actifs(), 0);
  EXPECT_FALSE(p->ctrl("BtPermuter")->IsEnabled());
  EXPECT_TRUE(p->ctrl("BtDesapparier")->IsEnabled());

  p->afficher(std::nullopt);
  EXPECT_EQ(utf8(p->ctrl("LbTable")->GetLabel()), "Table\n-");
  EXPECT_EQ(p->ctrl("LbTable")->GetToolTip(), nullptr);
  EXPECT_TRUE(p->ctrl("LbTable")->IsEnabled());
  EXPECT_EQ(resultats_actifs(), 0);
  EXPECT_FALSE(p->ctrl("BtDesapparier")->IsEnabled());
  // `departage` was left at its default, none, so the button shown greyed for the bye is hidden
  // again.
  EXPECT_FALSE(bt->IsShown());
}

TEST_F(Volet, LeDepartageNeSeMontreQuAvecSonCadre) {
  auto* p = panneau();
  const db::Joueur blanc = joueur(1, "CARLSEN", "Magnus");
  const db::Joueur noir = joueur(2, "DUBOIS", "Marie");
  const auto partie = partie_de(&blanc, &noir, "1");
  p->contexte("dispo");
  p->afficher(partie, true, true);
  // The game is set while the tables frames are hidden. The panel must remember the tie-break and
  // leave its button hidden until "tables" comes back.
  EXPECT_FALSE(p->ctrl("BtDepartage")->IsShown());
  p->contexte("tables");
  EXPECT_TRUE(p->ctrl("BtDepartage")->IsShown());
  p->afficher(partie, true, std::nullopt);
  p->basculer(false);
  p->basculer(true);
  // Unfolding shows the table frame again, but must not bring the tie-break button back with it,
  // unlike its neighbour BtDesapparier.
  EXPECT_FALSE(p->ctrl("BtDepartage")->IsShown());
  EXPECT_TRUE(p->ctrl("BtDesapparier")->IsShown());
}

// What the arbiter sees in each zone, for the captures.
TEST_F(Volet, CapturesParContexte) {
  auto* p = panneau();
  const db::Joueur blanc = joueur(1, "CARLSEN", "Magnus");
  const db::Joueur noir = joueur(2, "DUBOIS-LEFEBVRE", "Marie-Christine");
  const auto partie = partie_de(&blanc, &noir, "1");
  // Taken in the starting context, this is the width the other contexts are compared with.
  const int largeur = p->GetSize().x;
  // Every context keeps the panel's width, so the lists beside it do not jump, and the clear-round
  // button at the bottom.
  auto capture = [&](const std::string& nom) {
    capturer(cadre, "qovi", nom);
    EXPECT_EQ(p->GetSize().x, largeur) << nom;
    const wxRect efface = p->ctrl("BtResRonde")->GetRect();
    // GetBottom is the last row of pixels inside the button, hence the 1, and 6 is the border
    // given by `partie_basse`. In a panel 600 pixels high, the button's last row must be at 593 or
    // lower.
    EXPECT_GE(efface.GetBottom() + 1 + 6, p->GetClientSize().y) << nom;
    // Each title shown whole, with room left beside the frame's corners.
    for (const auto& [ctx, liste] : p->cadres)
      for (auto* c : liste) {
        wxStaticBox* boite = c->GetStaticBox();
        // Hidden frames are skipped because the layout gives them no current size.
        if (!boite->IsShown()) continue;
        const int titre = boite->GetTextExtent(boite->GetLabel()).x;
        // The two character widths are part of the room `titre_entier` reserves for the title.
        EXPECT_GE(boite->GetSize().x, titre + 2 * boite->GetCharWidth())
            << nom << " " << utf8(boite->GetLabel());
      }
  };
  p->contexte("tables");
  p->afficher(partie, true, true);
  capture("resultats_tables");
  p->afficher(partie, false, true);
  capture("resultats_tables_inactif");

  p->contexte("dispo",
              {{"apparier_B", true},
               {"apparier_N", true},
               {"apparier_X", true},
               {"forfait_ronde", true},
               {"forfait_general", true},
               {"bye1", true}},
              {"DUBOIS-LEFEBVRE\nMarie-Christine", "DUBOIS-LEFEBVRE Marie-Christine"});
  capture("resultats_dispo");
  p->contexte("indispo", {{"retour_ronde", true}, {"forfait_general", true}}, {"MARTIN\nPaul", std::nullopt});
  capture("resultats_indispo");
  p->contexte("joueurs", {{"forfait_general", true}, {"forfait_non_pointes", true}},
              {"3 joueurs", std::nullopt});
  capture("resultats_joueurs");
  p->contexte("joueurs", {}, {"3 joueurs", std::nullopt}, false);
  capture("resultats_joueurs_inactif");
  // Goes back to the tables with no game, after the player contexts have been used, to show that
  // nothing of them stays visible.
  p->contexte(std::nullopt);
  p->afficher(std::nullopt);
  EXPECT_EQ(contextes_visibles(p), Cles{"tables"});
  capture("resultats_aucun");
}

}  // namespace
}  // namespace qovi::forms
