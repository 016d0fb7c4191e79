#include "web/reseau/textes_html.h"

#include <gtest/gtest.h>

namespace common3::web {
namespace {

struct Cas {
  const char* nom;
  const char* page;
  const char* prefixe;
  std::vector<std::pair<std::string, std::string>> attendu;
};

class TextesParIdCas : public ::testing::TestWithParam<Cas> {};

TEST_P(TextesParIdCas, Texte) {
  const Cas& c = GetParam();
  TextesParId textes = textes_par_id(c.page, c.prefixe);
  std::vector<std::pair<std::string, std::string>> obtenu(textes.begin(), textes.end());
  EXPECT_EQ(obtenu, c.attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TextesParIdCas,
    ::testing::Values(
        Cas{"LignesEtBlancs", "<p id='a'>un\n  deux \t trois</p>", "", {{"a", "un\ndeux trois"}}},
        Cas{"TroisBr", "<p id='a'><br>un<br><br><br>deux<br></p>", "", {{"a", "un\n\n\ndeux"}}},
        Cas{"BrHorsElement", "<p id='a'>x</p><br>", "", {{"a", "x"}}},
        Cas{"Insecable", "<p id='a'>&nbsp;a&nbsp;&nbsp;b&nbsp;</p>", "", {{"a", "a b"}}},
        Cas{"IdEgalAuPrefixe", "<p id='tnom_'>x</p>", "tnom_", {{"", "x"}}},
        Cas{"Prefixe",
            "<table><tr><td id='tnom_A'>Open A</td><td id='tmaj_A'>t</td><td id='tnom_B'>B &amp; "
            "C</td></table>",
            "tnom_",
            {{"A", "Open A"}, {"B", "B & C"}}},
        Cas{"MemeCle", "<p id='a'>un</p><p id='a'>deux</p>", "", {{"a", "undeux"}}},
        Cas{"Imbrique", "<div id='o'>a<span id='i'>b</span>c</div>", "", {{"o", "abc"}, {"i", "b"}}},
        Cas{"VideEtAutoFerme", "<p id='a'></p><div id='b'/>", "", {{"a", ""}, {"b", ""}}},
        Cas{"NonFermeJusquALaFin", "<div id='a'>un<p>deux", "", {{"a", "undeux"}, {"", "deux"}}},
        Cas{"FinDeBaliseErrante", "<div id='a'>un</span>deux</div>", "", {{"a", "undeux"}}},
        Cas{"ResultatDuSite",
            "<html><body><span id=\"result\">OK</span></body></html>",
            "",
            {{"", "OKOK"}, {"result", "OK"}}},
        Cas{"SansIdCollecteUneFois", "<div>x</div>", "", {{"", "x"}}}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace common3::web
