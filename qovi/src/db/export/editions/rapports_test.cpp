/*
 * Checks how loosely typed preference values become settings, and the exact CSS that those
 * settings produce. The settings are process-wide, so the tests that change them use the fixture
 * that resets them before and after; the `Styles` tests read only constants and need none. Sheet
 * files are created in a temporary folder, because `_css_arbitre` reads from disk.
 */
#include "export/editions/rapports.h"

#include <fstream>

#include <gtest/gtest.h>

#include "export/editions/pages_test_outils.h"
#include "fichier/test_outils.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;
using ReglagesEditions = test::ReglagesParDefaut;

TEST_F(ReglagesEditions, SansArgumentTousLesDefauts) {
  definir_rapports({.lignes = 20, .a23 = true, .sa = true, .grise = 3, .pagine = false, .css = "a.css"});
  // `Rapports` is filled by position here: pagine, lignes, a23, sa, grise, css, which is not the
  // order of the argument struct. The file a.css need not exist, since the setter only stores the
  // path.
  EXPECT_EQ(rapports(), (Rapports{false, 20, true, true, 3, "a.css"}));
  definir_rapports();
  EXPECT_EQ(rapports(), (Rapports{true, 45, false, false, 2, ""}));
}

TEST_F(ReglagesEditions, LignesHorsBornesOuNonEntieres) {
  // Both bounds are accepted and their neighbours refused. "50", 50.0 and true are refused for
  // their JSON type, not their value.
  const std::vector<std::pair<nlohmann::json, int>> cas = {
      {10, 10}, {200, 200}, {9, 45}, {201, 45}, {-5, 45}, {"50", 45}, {50.0, 45}, {nullptr, 45}, {true, 45},
  };
  for (const auto& [donne, attendu] : cas) {
    definir_rapports({.lignes = donne});
    EXPECT_EQ(rapports().lignes, attendu) << donne.dump();
  }
}

TEST_F(ReglagesEditions, GriseEtVerites) {
  const std::vector<std::pair<nlohmann::json, int>> cas = {
      {0, 0}, {2, 2}, {3, 3}, {1, 2}, {4, 2}, {2.0, 2}, {"3", 2}, {nullptr, 2},
  };
  for (const auto& [donne, attendu] : cas) {
    definir_rapports({.grise = donne});
    EXPECT_EQ(rapports().grise, attendu) << donne.dump();
  }
  // `pagine` is on by default, so its false result proves that the empty text was converted rather
  // than replaced by the default.
  definir_rapports({.a23 = "oui", .sa = 0, .pagine = ""});
  EXPECT_TRUE(rapports().a23);
  EXPECT_FALSE(rapports().sa);
  EXPECT_FALSE(rapports().pagine);
}

TEST_F(ReglagesEditions, UnAppelPartielRemetLesAutresAuDefaut) {
  definir_rapports({.lignes = 12});
  definir_rapports({.grise = 3});
  EXPECT_EQ(rapports().lignes, 45);
  EXPECT_EQ(rapports().grise, 3);
}

TEST_F(ReglagesEditions, CssNonTexte) {
  // A value that is not text counts as no sheet, so the result is empty and not the
  // unreadable-file notice.
  for (const nlohmann::json& donne : {nlohmann::json(nullptr), nlohmann::json(12)}) {
    definir_rapports({.css = donne});
    EXPECT_EQ(rapports().css, "");
    EXPECT_EQ(_css_arbitre(), "");
  }
}

TEST_F(ReglagesEditions, CopieIndependante) {
  Rapports a = rapports();
  Rapports b = rapports();
  a.lignes = 99;
  EXPECT_EQ(b.lignes, 45);
  EXPECT_EQ(rapports().lignes, 45);
}

TEST_F(ReglagesEditions, GriseDesTablesToutesRondes) {
  EXPECT_EQ(
      _css_grise(),
      "\n tr:nth-child(2n+3) td { background: #f7f7f7; } tr:nth-child(2n+3) td.x { background: #d4d4d4; }\n"
      " @media print { tr:nth-child(2n+3) td { background: #e6e6e6; } "
      "tr:nth-child(2n+3) td.x { background: #d4d4d4; } }\n");
  definir_rapports({.grise = 3});
  EXPECT_NE(_css_grise("#eee", "#999").find("tr:nth-child(3n+4) td { background: #eee; }"),
            std::string::npos);
  definir_rapports({.grise = 0});
  EXPECT_EQ(_css_grise(), "");
}

TEST_F(ReglagesEditions, FeuilleDeLArbitre) {
  test::DossierTemporaire dossier;
  auto feuille = [&](const std::string& nom, const std::string& contenu) {
    // The temporary stream is destroyed at the end of this statement, so the contents are written
    // out before `_css_arbitre` opens the file.
    std::ofstream(dossier / nom, std::ios::binary) << contenu;
    definir_rapports({.css = (dossier / nom).string()});
    return _css_arbitre();
  };
  EXPECT_EQ(feuille("a.css", "h1 { color: red; }"), "\n/* a.css */\nh1 { color: red; }\n");
  EXPECT_EQ(feuille("bom.css", "\xEF\xBB\xBFp { }"), "\n/* bom.css */\np { }\n");
  EXPECT_EQ(feuille("fin.css", "/* </style><script>x</script> */"),
            "\n/* fin.css */\n/* <\\/style><script>x<\\/script> */\n");
  // In UTF-8 the byte C9 announces a continuation byte, but the letter l follows, so the text is
  // invalid.
  EXPECT_EQ(feuille("latin1.css", "p { font-family: \xC9l\xE9gante; }"),
            "\n/* feuille de style illisible : latin1.css */\n");

  definir_rapports({.css = (dossier / "absente.css").string()});
  EXPECT_EQ(_css_arbitre(), "\n/* feuille de style illisible : absente.css */\n");
  definir_rapports({.css = dossier.chemin().string()});
  EXPECT_NE(_css_arbitre().find("feuille de style illisible"), std::string::npos);

  // Read again at each call.
  std::ofstream(dossier / "absente.css") << "td { }";
  // This path gave the notice a moment ago; now that the file exists, the same setting yields its
  // contents.
  definir_rapports({.css = (dossier / "absente.css").string()});
  EXPECT_EQ(_css_arbitre(), "\n/* absente.css */\ntd { }\n");
}

TEST(Styles, FeuillesIntegrees) {
  EXPECT_TRUE(STYLE_HTML.starts_with("\n"));
  EXPECT_TRUE(STYLE_COUPE.starts_with(STYLE_TR));
  const std::string modele = style_modele();
  EXPECT_TRUE(modele.starts_with("/* Feuille de style des éditions HTML de qovi : style par défaut.\n"));
  // Searching for heading and sheet as one string also proves that nothing stands between them.
  const auto html =
      modele.find("/* Listes, appariements, classement, grille américaine, prix */" + STYLE_HTML);
  const auto coupe = modele.find("\n/* Toutes rondes, Berger, forfaits, coupe */" + STYLE_COUPE);
  ASSERT_NE(html, std::string::npos);
  ASSERT_NE(coupe, std::string::npos);
  EXPECT_LT(html, coupe);
  EXPECT_TRUE(modele.ends_with(STYLE_COUPE));
  // Print rules close each sheet.
  EXPECT_GT(STYLE_HTML.find("@media print"), STYLE_HTML.find(".page + .page"));
}

TEST(Styles, RienAEditerEstUneValeurInvalide) {
  // Catching through the base class proves the derivation; an exception of another type would
  // escape and fail the test.
  try {
    throw RienAEditer("Aucun prix défini");
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Aucun prix défini");
  }
}

}  // namespace
}  // namespace qovi::db
