// The preferences pushed into the tie-break rules and the editions before the first tournament opens.
#include "mainframe/cadre/fichiers/chargement.h"

#include <gtest/gtest.h>

#include "departages/dade_tiebreaks.h"
#include "departages/performance.h"
#include "export/editions/rapports.h"
#include "services/reglages/essai_reglages.h"

namespace qovi::app::mainframe {
namespace {

using Chargement = app::essai::Reglages;
using json = nlohmann::ordered_json;

TEST_F(Chargement, PreferencesPoussees) {
  config().set("performance", "fide");
  config().set("performance_nc", 1200);
  config().set("departages_methode", "fide");
  config().set("rapport_lignes", 40);
  config().set("rapport_sa", true);
  config().set("rapport_css", "perso.css");
  reglages_chargement();
  EXPECT_EQ(db::performance::reglages(), (db::performance::Reglage{"fide", 1200}));
  EXPECT_EQ(db::dade_tiebreaks::methode(), "fide");
  const db::Rapports r = db::rapports();
  EXPECT_EQ(r.lignes, 40);
  EXPECT_TRUE(r.sa);
  EXPECT_FALSE(r.a23);
  EXPECT_EQ(r.grise, 2);
  EXPECT_TRUE(r.pagine);
  EXPECT_EQ(r.css, "perso.css");
}

// Nothing stored, or odd values: each module's own defaults.
TEST_F(Chargement, DefautsEtValeursBizarres) {
  config().set("performance", 12);
  config().set("rapport_grise", "beaucoup");
  reglages_chargement();
  EXPECT_EQ(db::performance::reglages(), db::performance::DEFAUT);
  EXPECT_EQ(db::rapports(), db::Rapports{});
}

}  // namespace
}  // namespace qovi::app::mainframe
