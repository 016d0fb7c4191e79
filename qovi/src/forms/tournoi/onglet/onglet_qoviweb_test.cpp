// The web companion writes a result from a phone while the tab shows the round: the tab shows it within
// the watch's period, keeps the selected table and says it reloaded.
#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "status_strip/main_status_strip.h"
#include "tournoi/listes/colonnes.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/essai_compagnon.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
using essai::Compagnon;
using essai::poster;
namespace fs = std::filesystem;

using OngletCompagnon = essai::Onglet;

TEST_F(OngletCompagnon, ResultatSaisiSurUnTelephone) {
  construire();
  // No complete round, and round 1 paired without results: 8 players make the 4 tables expected
  // below.
  const std::string chemin = suisse("A", 8, 5, 0, true, 0);
  const fs::path evenement = fs::path(chemin).parent_path() / "event.xni";
  // The temporary stream closes at the end of the statement, so the event is on disk before the
  // companion starts. Its tag A is the one the request names.
  std::ofstream(evenement) << "[event]\nname = Open de test\ntournois = [\n    - A;A.dade;;_;1\n]\n";
  TournoiPanel& o = onglet(chemin);
  ASSERT_EQ(o.t->ronde_active(), 1);
  ASSERT_EQ(o.lp->GetItemCount(), 4);
  // Row 2 is the third table while the result goes to the first, so the reload must restore a
  // selection on another row.
  o.lp->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  const auto selection = o.liste_tables->blanc_selectionne();
  const auto table = o.t->appariements(1)[0];
  // The numbers are copied out now because the reload frees the model these player pointers lead
  // into.
  const int blanc = table.blanc->ref, noir = table.noir->ref;

  Compagnon compagnon(evenement, dossier / "web", dossier / "qoviweb.log");
  const auto port = compagnon.port();
  ASSERT_TRUE(port);
  pomper(100ms);
  // Started before the request, so the 2.5 seconds cover sending it as well as the two-second
  // watch.
  const auto avant = std::chrono::steady_clock::now();
  ASSERT_EQ(poster(*port, "/api/resultat",
                   "{\"tag\": \"A\", \"ronde\": 1, \"table\": 1, \"blanc\": " + std::to_string(blanc) +
                       ", \"noir\": " + std::to_string(noir) + ", \"res\": \"1-0\"}"),
            200);
  // The column's place on screen is asked of the plan, since it may differ from its number 4.
  const int res = *o.liste_tables->colonnes().plan().position(4);
  ASSERT_TRUE(attendre_que([&] { return utf8(o.lp->GetItemText(0, res)) == "1-0"; }, 2500ms));
  EXPECT_LE(std::chrono::steady_clock::now() - avant, 2500ms);
  EXPECT_EQ(o.liste_tables->blanc_selectionne(), selection);
  EXPECT_EQ(utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO)),
            "A rechargé (modifié par un autre programme)");
}

}  // namespace
}  // namespace qovi::forms
