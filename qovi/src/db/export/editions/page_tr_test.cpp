/*
 * Writes pages through `_page_tr` and reads them back from disk, once with the default style and
 * once with a style of its own and shading off. The fixture resets the process-wide settings
 * around each test, so a change made in one does not reach the next.
 */
#include "export/editions/page_tr.h"

#include <gtest/gtest.h>

#include "departages/essai_tournoi.h"
#include "export/editions/pages_test_outils.h"

namespace qovi::db {
namespace {

class PageTr : public test::ReglagesParDefaut {
 protected:
  test::TournoiEssai e{1, {}};
};

TEST_F(PageTr, StyleTitreEtCorps) {
  e.t->set_info("Nom", "Open <d'été> & \"B\"");
  e.t->load_info();
  const auto page = _page_tr(*e.t, "Mot (remarque) - Ronde 3 - Open", "<p>corps & cie</p>", "_X.htm");
  EXPECT_EQ(page, e.dossier.chemin() / "out" / "Essai_X.htm");
  const std::string octets = test::lire_octets(page);
  // Where no CR LF exists, npos + 1 wraps to 0 and the comparison still fails.
  EXPECT_EQ(octets.find('\n'), octets.find("\r\n") + 1);  // CR LF, as every edition
  const std::string html = test::page_sans_style(page);
  EXPECT_EQ(
      html,
      "<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\">\n<title>Mot - Ronde 3</title>\n"
      "<style>...</style></head><body>\n<h1>Open &lt;d&#x27;été&gt; &amp; &quot;B&quot;</h1>\n"
      "<p class=\"info\">Mot (remarque) - Ronde 3 - Open</p>\n<p>corps & cie</p>\n</body></html>\n");
  const std::string style = test::lire_octets(page);
  EXPECT_NE(style.find("td.x { background: #d4d4d4; }"), std::string::npos);
  EXPECT_NE(style.find("tr:nth-child(2n+3) td"), std::string::npos);  // default shading
}

TEST_F(PageTr, StylePropreEtSansGrise) {
  definir_rapports({.grise = 0});
  // With shading off and no arbiter's sheet, nothing may follow the given style before the closing
  // tag.
  const std::string html = test::lire_octets(_page_tr(*e.t, "Info", "", "_Y.htm", ".propre { }"));
  EXPECT_NE(html.find("<style>.propre { }</style>"), std::string::npos);
}

}  // namespace
}  // namespace qovi::db
