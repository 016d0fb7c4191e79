// The context menu over rows built from real files: which rows each entry counts and hands to its
// action, the labels, the order and the greyed entries.
#include "event_players/actions/menu.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include "essai/essai_ui.h"
#include "event_players/actions/essai_actions.h"
#include "registre/rapprochement/places_main.h"

namespace qovi::forms::event_players {
namespace {

namespace fs = std::filesystem;
using common3::ui::utf8;
using reg::test::EssaiEvenement;

// Each action noted (name, the Nom of each row, and the other argument) instead of run.
struct VueNoteeMenu : VueJoueurs {
  using VueJoueurs::VueJoueurs;
  // The defaulted equality lets a whole sequence of calls be compared at once, and PrintTo makes a
  // mismatch readable in the test output.
  struct Appel {
    std::string quoi;
    std::vector<std::string> noms;
    std::string autre;
    bool operator==(const Appel&) const = default;
    friend void PrintTo(const Appel& a, std::ostream* os) {
      *os << a.quoi << "(" << ::testing::PrintToString(a.noms) << ", " << a.autre << ")";
    }
  };
  std::vector<Appel> appels;
  // Keeps names instead of rows, in the order received, so a test checks both which rows an entry
  // hands over and their order.
  void noter(std::string quoi, const std::vector<Ligne>& l, std::string autre = "") {
    std::vector<std::string> noms;
    for (const Ligne& lg : l) noms.push_back(essai::EvenementEnVue<>::nom_de(lg));
    appels.push_back({std::move(quoi), noms, std::move(autre)});
  }
  void affecter(const std::vector<Ligne>& l, const std::string& nom) override { noter("affecter", l, nom); }
  // The title is noted because it is what tells the two entries that share this action apart:
  // "Affectation" by default, "Réaffectation" when passed. The last argument is not recorded.
  void affecter_regles(const std::vector<Ligne>& l, const std::string& titre, int) override {
    noter("affecter_regles", l, titre);
  }
  void rendre_aux_regles(const std::vector<Ligne>& l) override { noter("rendre_aux_regles", l); }
  // The single row is noted as a list of one, so that it compares like the other actions.
  void identifier(const Ligne& lg) override { noter("identifier", {lg}); }
  void identifier_auto(const std::vector<Ligne>& l) override { noter("identifier_auto", l); }
  void remettre(const std::vector<Ligne>& l) override { noter("remettre", l); }
  void remettre_origine(const std::vector<Ligne>& l) override { noter("remettre_origine", l); }
  void supprimer(const std::vector<Ligne>& l) override { noter("supprimer", l); }
  void retirer(const std::vector<Ligne>& l) override { noter("retirer", l); }
};

using Entrees = std::vector<std::pair<std::string, bool>>;  // label ("-" for a separator), enabled

// Separators become "-", so the expected lists also fix where the groups of entries are divided.
Entrees entrees(const wxMenu& menu) {
  Entrees r;
  for (const wxMenuItem* item : menu.GetMenuItems())
    r.emplace_back(item->IsSeparator() ? "-" : utf8(item->GetItemLabel()), item->IsEnabled());
  return r;
}

// The entry of that label, its menu's own event run as a click would.
void choisir(wxMenu& menu, const std::string& libelle) {
  // Looks through this menu's own items without going down into submenus; a destination must be
  // chosen on the menu that affecter_a returns. An unknown label fails the test rather than
  // passing silently.
  for (wxMenuItem* item : menu.GetMenuItems())
    if (utf8(item->GetItemLabel()) == libelle) {
      ASSERT_TRUE(menu.SendEvent(item->GetId()));
      return;
    }
  FAIL() << "pas d'entrée " << libelle;
}

// The event used by the tests, with a view that notes its actions. Its rows are chosen so that
// each list built for the menu gets at least one of them, and so that one registration, TOM's,
// falls into none.
struct Menu : essai::EvenementEnVue<VueNoteeMenu> {
  // In A: JEAN (placed there by hand). Waiting: LUC, also in B, and ZOE, created by hand, to identify.
  // Registrations alone: PIA withdrawn from A, NOE withdrawn from a tournament C since removed, TOM
  // unregistered without a card copy.
  void SetUp() override {
    // The order matters: the base prepares the event, then players and registrations are written,
    // and the view is opened last, on the finished data.
    EvenementEnVue::SetUp();
    const auto jean = EssaiEvenement::carte("JEAN", "Ali", "A10001"),
               luc = EssaiEvenement::carte("LUC", "Bob", "A10002"),
               zoe = EssaiEvenement::carte("ZOE", "Eva", "", 10'000'001);
    joueur(e.a, jean);
    joueur(e.b, luc);
    joueur(e.attente, luc);
    joueur(e.attente, zoe);
    // The mark of a placement by hand is what makes JEAN count under "Rendre aux règles"; LUC,
    // assigned to B without it, does not.
    inscrire(jean, reg::AFFECTE, "A", [](reg::Inscription& ins) { reg::marquer_place_main(ins, "A"); });
    inscrire(luc, reg::AFFECTE, "B");
    inscrire(zoe, reg::RESERVE, "", [](reg::Inscription& ins) { ins.Confiance = "aucun"; });
    inscrire(EssaiEvenement::carte("PIA", "Fay", "A10004"), reg::RETIRE, "A");
    inscrire(EssaiEvenement::carte("NOE", "Gil", "A10005"), reg::RETIRE, "C");
    // The emptied card copy keeps TOM out of the entries that put a player back, because there
    // would be nothing to rebuild him from.
    inscrire(EssaiEvenement::carte("TOM", "Hal", "A10006"), reg::DESINSCRIT, "",
             [](reg::Inscription& ins) { ins.Fiche = reg::Carte::object(); });
    ouvrir();
  }
  std::unique_ptr<wxMenu> menu(const std::vector<std::pair<std::string, std::string>>& noms) {
    return menu_joueurs(*vue, lignes(noms));
  }
  // Separators take a position too: 0 is "Ouvrir la fiche", 1 the separator and 2 the submenu. An
  // entry added before it would shift this index.
  static wxMenu& affecter_a(wxMenu& m) { return *m.FindItemByPosition(2)->GetSubMenu(); }
};

// The result is a null pointer, not a menu without entries, which is what the view tests before
// opening anything.
TEST_F(Menu, SansSelectionRien) { EXPECT_EQ(menu_joueurs(*vue, {}), nullptr); }

// One player in a tournament: the single-player entries are enabled, and the counts that need a
// waiting or withdrawn row are 0 and greyed. Among the destinations only A, where he already is,
// is greyed.
TEST_F(Menu, UnJoueurDUnTournoi) {
  const auto m = menu({{"JEAN", "A"}});
  EXPECT_EQ(entrees(*m), (Entrees{{"Ouvrir la fiche", true},
                                  {"-", true},
                                  {"Affecter à (1)", true},
                                  {"Affecter selon le tournoi demandé et les règles (0)", false},
                                  {"Réaffecter selon le tournoi demandé et les règles (1)", true},
                                  {"Rendre aux règles (placés à la main : 1)", true},
                                  {"-", true},
                                  {"Identifier dans la base FFE...", true},
                                  {"Identifier automatiquement dans la base FFE (0)", false},
                                  {"Supprimer (1) [Suppr]", true},
                                  {"Remettre dans leur tournoi d'origine (0)", false},
                                  {"Remettre en attente (0)", false},
                                  {"Retirer des joueurs en attente (déjà dans un tournoi) (0)", false}}));
  EXPECT_EQ(entrees(affecter_a(*m)), (Entrees{{"A", false}, {"B", true}, {"En attente", true}}));

  // Three choices are made on the same menu. Each acts on JEAN, since the handlers copied the rows
  // when the menu was built.
  choisir(affecter_a(*m), "B");
  choisir(affecter_a(*m), "En attente");
  choisir(*m, "Identifier dans la base FFE...");
  EXPECT_EQ(vue->appels, (std::vector<VueNoteeMenu::Appel>{{"affecter", {"JEAN"}, "B"},
                                                           {"affecter", {"JEAN"}, "En attente"},
                                                           {"identifier", {"JEAN"}, ""}}));
}

// LUC, JEAN and ZOE are present, which gives 3; LUC and ZOE are waiting, which gives 2. PIA and
// NOE have card copies, so 2 can wait again, but only PIA's tournament still exists, so 1 can
// return to it. TOM is counted nowhere. The single-player entries are greyed because three players
// are present.
TEST_F(Menu, SelectionMelee) {
  const auto m =
      menu({{"PIA", ""}, {"LUC", "En attente"}, {"JEAN", "A"}, {"NOE", ""}, {"ZOE", ""}, {"TOM", ""}});
  EXPECT_EQ(entrees(*m), (Entrees{{"Ouvrir la fiche", false},
                                  {"-", true},
                                  {"Affecter à (3)", true},
                                  {"Affecter selon le tournoi demandé et les règles (2)", true},
                                  {"Réaffecter selon le tournoi demandé et les règles (3)", true},
                                  {"Rendre aux règles (placés à la main : 1)", true},
                                  {"-", true},
                                  {"Identifier dans la base FFE...", false},
                                  {"Identifier automatiquement dans la base FFE (1)", true},
                                  {"Supprimer (3) [Suppr]", true},
                                  {"Remettre dans leur tournoi d'origine (1)", true},
                                  {"Remettre en attente (2)", true},
                                  {"Retirer des joueurs en attente (déjà dans un tournoi) (1)", true}}));
  // No destination already holds all three: JEAN is outside the waiting list, LUC and ZOE are
  // outside A, and LUC's selected row is the waiting one, not the one in B.
  EXPECT_EQ(entrees(affecter_a(*m)), (Entrees{{"A", true}, {"B", true}, {"En attente", true}}));

  // Runs the enabled entries from top to bottom, so the calls noted follow the order of the menu.
  // The submenu's own entry is left out because its destinations carry the actions; one of them is
  // chosen afterwards and therefore comes last.
  for (const auto& e : entrees(*m))
    if (e.first != "-" && e.second && !e.first.starts_with("Affecter à")) choisir(*m, e.first);
  choisir(affecter_a(*m), "A");
  using A = VueNoteeMenu::Appel;
  // The names keep the order of the selection, where LUC precedes JEAN and JEAN precedes ZOE, even
  // though JEAN is the only one of them in a tournament file.
  EXPECT_EQ(vue->appels, (std::vector<A>{
                             {"affecter_regles", {"LUC", "ZOE"}, "Affectation"},
                             {"affecter_regles", {"LUC", "JEAN", "ZOE"}, "Réaffectation"},
                             {"rendre_aux_regles", {"JEAN"}, ""},
                             {"identifier_auto", {"ZOE"}, ""},
                             {"supprimer", {"LUC", "JEAN", "ZOE"}, ""},
                             {"remettre_origine", {"PIA"}, ""},
                             {"remettre", {"PIA", "NOE"}, ""},
                             {"retirer", {"LUC"}, ""},
                             {"affecter", {"LUC", "JEAN", "ZOE"}, "A"},
                         }));
}

// The file is removed once the view is open: the menu looks for it on disk each time it is built,
// so the waiting list is no longer a destination. With registrations alone, just the two ways of
// putting a player back stay enabled.
TEST_F(Menu, InscriptionsSeulesEtSansFichierDAttente) {
  fs::remove(e.attente);
  const auto m = menu({{"PIA", ""}, {"NOE", ""}});
  EXPECT_EQ(entrees(*m), (Entrees{{"Ouvrir la fiche", false},
                                  {"-", true},
                                  {"Affecter à (0)", false},
                                  {"Affecter selon le tournoi demandé et les règles (0)", false},
                                  {"Réaffecter selon le tournoi demandé et les règles (0)", false},
                                  {"Rendre aux règles (placés à la main : 0)", false},
                                  {"-", true},
                                  {"Identifier dans la base FFE...", false},
                                  {"Identifier automatiquement dans la base FFE (0)", false},
                                  {"Supprimer (0) [Suppr]", false},
                                  {"Remettre dans leur tournoi d'origine (1)", true},
                                  {"Remettre en attente (2)", true},
                                  {"Retirer des joueurs en attente (déjà dans un tournoi) (0)", false}}));
  // A and B are still listed but greyed, as no selected row has a player to move.
  EXPECT_EQ(entrees(affecter_a(*m)), (Entrees{{"A", false}, {"B", false}}));
}

}  // namespace
}  // namespace qovi::forms::event_players
