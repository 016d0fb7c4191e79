// The prize editions of a real tournament: its file, its standings through the checker, its prizes
// stored in the side file.
#include "classement/editions/prix_editions.h"

#include <gtest/gtest.h>

#include "departages/essai_tournoi.h"
#include "export/chemins.h"
#include "export/editions/pages_test_outils.h"
#include "prix/definition/normalisation.h"
#include "prix/definition/stockage.h"

namespace qovi::db {
namespace {

using prix::Objet;
using I = std::int64_t;

// The rating goes in "Elo" and its type letter in "Fide"; `plus` brings the fields that vary, such
// as the club, which Zed Zoé lacks.
Fiche carte(const std::string& nom, const std::string& prenom, I elo, const std::string& type, Fiche plus) {
  Fiche f{{"Nom", nom}, {"Prenom", prenom}, {"Elo", elo}, {"Fide", type}};
  f.merge(plus);
  return f;
}

// Six players, four rounds planned, three played: three players on 1.5 points behind the two leaders,
// one of them taken by the women's prize, the two others sharing place 3.
class TournoiPrix : public test::TournoiEssai {
 public:
  // The cards cover cases the prizes tell apart: Petit Léa has an estimated rating, type "E", and
  // so counts as unrated, and one club name contains markup characters to exercise the escaping.
  TournoiPrix()
      : TournoiEssai(
            4,
            {carte("Martin", "Jean", 1850, "F",
                   {{"Club", "Club A"}, {"Cat", "SenM"}, {"Sexe", "M"}, {"FideTitre", "f"}}),
             carte("Durand", "Alice", 1600, "F", {{"Club", "<Club & Co>"}, {"Cat", "PupF"}, {"Sexe", "F"}}),
             carte("Petit", "Léa", 1450, "E", {{"Club", "Club A"}, {"Cat", "PouF"}, {"Sexe", "F"}}),
             carte("Bernard", "Paul", 2050, "F",
                   {{"Club", "Club A"}, {"Cat", "SenM"}, {"Sexe", "M"}, {"FideTitre", "m"}}),
             carte("Roux", "Hugo", 1700, "N", {{"Club", "<Club & Co>"}, {"Cat", "JunM"}, {"Sexe", "M"}}),
             carte("Zed", "Zoé", 1300, "F", {{"Cat", "PpoF"}, {"Sexe", "F"}})}) {
    for (auto [variable, valeur] : {std::pair{"Dep1", "Solkoff"}, {"Dep2", "Brésilien"}, {"Dep3", "Aucun"}})
      t->set_info(variable, valeur);
    // Players are given by their index in the cards above, from 0 (Martin) to 5 (Zed). Each of
    // them appears once per round, so the three rounds are complete and the fourth has no game.
    partie(1, 0, 1, 3);
    partie(1, 2, 3, 2);
    partie(1, 4, 5, 3);
    partie(2, 0, 4, 2);
    partie(2, 1, 2, 3);
    partie(2, 3, 5, 3);
    partie(3, 0, 3, 1);
    partie(3, 4, 1, 2);
    partie(3, 2, 5, 3);
  }
};

// Built anew at each call, so a test can alter its own copy and store it again. The general prize
// mixes money and an object, and the club prize contains "<" and "&".
Objet definition() {
  return {{"attribution", "Partagé"},
          {"partage", {{"arrondi", 1}, {"reste", "premier"}}},
          {"lignes",
           {{{"type", "general"}, {"prix", "300 + coupe / 200 / 105"}},
            {{"type", "feminin"}, {"prix", "80"}},
            {{"type", "club"}, {"prix", "30 + <i>médaille & co"}, {"zone", "<Club & Co>"}, {"cumul", true}},
            {{"type", "elo"}, {"prix", "40"}, {"min", 1500}, {"max", 1799}},
            {{"type", "nc"}, {"prix", "25"}},
            {{"type", "categorie"}, {"cat", "U12"}, {"etendue", "U08"}, {"prix", "50 + livre"}}}}};
}

class PrixEditions : public test::ReglagesParDefaut {
 protected:
  // The editions read the definition back through prix::lire, so it has to be stored before any
  // page is asked for.
  void SetUp() override {
    test::ReglagesParDefaut::SetUp();
    prix::ecrire(*e.t, definition());
  }
  TournoiPrix e;
};

// Both orders of the signature sheet are compared, since separate functions build their rows and
// they go to separate files.
TEST_F(PrixEditions, PagesConformesAuxModeles) {
  const auto liste = liste_prix_html(*e.t);
  EXPECT_EQ(liste.filename(), "Essai_Prix.htm");
  test::comparer_golden(liste, "prix.htm");
  test::comparer_golden(palmares_html(*e.t), "palmares.htm");
  test::comparer_golden(emargement_prix_html(*e.t), "emargement.htm");
  test::comparer_golden(emargement_prix_html(*e.t, nullptr, true), "emargement_prix.htm");
}

TEST_F(PrixEditions, MemesDonneesMemesOctets) {
  // The unary plus turns each lambda into a plain function pointer; without it the three would
  // have different types and could not share one list.
  for (auto edition : {+[](const Tournoi& t) { return palmares_html(t); },
                       +[](const Tournoi& t) { return emargement_prix_html(t); },
                       +[](const Tournoi& t) { return emargement_prix_html(t, nullptr, true); }}) {
    // The bytes are read before the edition runs again, because the second run writes to the same
    // path.
    const auto premiere = test::lire_octets(edition(*e.t));
    EXPECT_EQ(test::lire_octets(edition(*e.t)), premiere);
  }
}

// Looks for the escaped text as well as for the absence of raw markup, so a page that simply
// dropped the arbiter's text would fail too.
TEST_F(PrixEditions, TextesDeLArbitreEchappes) {
  for (const auto& page :
       {liste_prix_html(*e.t), palmares_html(*e.t), emargement_prix_html(*e.t, nullptr, true)}) {
    const auto html = test::lire_octets(page);
    EXPECT_EQ(html.find("<i>"), std::string::npos) << page;
    EXPECT_EQ(html.find("<Club"), std::string::npos) << page;
    EXPECT_NE(html.find("&lt;i&gt;médaille &amp; co"), std::string::npos) << page;
  }
}

TEST_F(PrixEditions, ExAequoAuDelaDesPlacesDotees) {
  Objet d = definition();
  d["cat_cumul"] = true;  // Petit Léa stays in the general order, tied with Martin Jean
  prix::ecrire(*e.t, d);
  const auto palmares = test::page_sans_style(palmares_html(*e.t));
  // Rows 0 and 1 are the two leaders. Martin and Petit share the 105 € of place 3: 52.5 each,
  // brought down to 52 with the odd euro going to the first, hence 53 and 52.
  EXPECT_EQ(test::colonne_html(palmares, 0)[3], "ex æquo");
  EXPECT_EQ(test::colonne_html(palmares, 6)[2], "53 €");
  EXPECT_EQ(test::colonne_html(palmares, 6)[3], "52 €");
  const auto feuille = test::page_sans_style(emargement_prix_html(*e.t));
  EXPECT_NE(feuille.find("<td>Petit Léa</td><td>Club A</td><td>Général ex æquo</td><td class=n>52 €</td>"),
            std::string::npos)
      << feuille;
}

TEST_F(PrixEditions, SignaturesParPage) {
  // 12 / 4 gives 3 rows a page, so two pages mean four to six winners on the alphabetical sheet,
  // which has one row per player.
  definir_rapports({.lignes = 12});  // the settings' floor: 3 rows per sheet page
  const auto html = test::page_sans_style(emargement_prix_html(*e.t));
  EXPECT_NE(html.find("Page 1 / 2"), std::string::npos) << html;
}

// Uses the tournament without the PrixEditions fixture, so no definition is stored when the first
// two pages are requested.
TEST(PrixEditionsVides, MessagesPourLArbitre) {
  TournoiPrix e;
  try {
    liste_prix_html(*e.t);
    // Reached only if the call returns normally; without it, a missing exception would go
    // unnoticed.
    ADD_FAILURE();
  } catch (const RienAEditer& x) {
    EXPECT_STREQ(x.what(), "Aucun prix défini (menu Prix > Prix du tournoi)");
  }
  EXPECT_THROW(palmares_html(*e.t), RienAEditer);
  // Lines that nobody can take: listed as not awarded, nothing to sign.
  prix::ecrire(*e.t, {{"lignes", {{{"type", "comite"}, {"prix", "20"}, {"zone", "67 - Bas-Rhin"}}}}});
  // With no base the committee map stays empty and the line goes to nobody. The winners page still
  // prints it, while the sheet below has no row and throws.
  const auto html = test::page_sans_style(palmares_html(*e.t));
  EXPECT_NE(html.find("non attribué"), std::string::npos);
  try {
    emargement_prix_html(*e.t);
    ADD_FAILURE();
  } catch (const RienAEditer& x) {
    EXPECT_STREQ(x.what(), "Aucun prix attribué");
  }
  // The exception must come before the page is written, leaving no file behind.
  EXPECT_FALSE(std::filesystem::exists(_chemin(*e.t, "_Emargement.htm")));
}

// Neither a round nor a prize exists here. The award computes the standings before palmares_html
// checks for lines, so their message is the one expected.
TEST(PrixEditionsSansRonde, LeClassementParleDAbord) {
  test::TournoiEssai e{4, {test::carte("A", 2000), test::carte("B", 1900)}};
  try {
    palmares_html(*e.t);
    ADD_FAILURE();
  } catch (const RienAEditer& x) {
    EXPECT_STREQ(x.what(), MESSAGE_AUCUNE_RONDE);
  }
}

TEST(TitresPrix, GroupesEtSousTitres) {
  LignesEdition lignes;
  std::optional<std::string> g;
  for (const Objet& l :
       {Objet{{"type", "general"}, {"prix", ""}}, Objet{{"type", "feminin"}, {"cumul", true}},
        Objet{{"type", "elo"}, {"min", 1500}, {"max", 1799}, {"cumul", true}},
        Objet{{"type", "nc"}, {"cumul", false}}, Objet{{"type", "ligue"}, {"zone", "IDF"}, {"cumul", false}}})
    g = _titres_prix(l, g, lignes);
  // "elo" and "nc" belong to the same group, so the second adds only its own title. The women's
  // mark sits on the group title, the Elo band's on the line's title.
  const LignesEdition attendu{std::string("Prix général"), std::string("Prix féminin (cumulable)"),
                              std::string("Tranches Elo"), SousTitre{"Elo 1500 à 1799 (cumulable)", {}},
                              SousTitre{"NC", {}},         std::string("Prix ligue"),
                              SousTitre{"Ligue IDF", {}}};
  EXPECT_EQ(lignes, attendu);
  EXPECT_EQ(g, "ligue");
}

TEST(TextePlace, PlacesEtEgalites) {
  const Objet l = Objet::object();
  // The player can stay null: _texte_place reads only the place, and _texte_gain the gain's own
  // text and note.
  prix::Gain g{&l, 1, nullptr, prix::Prix(10), 10, ""};
  EXPECT_EQ(_texte_place(g), "1er");
  g.place = 21;
  EXPECT_EQ(_texte_place(g), "21e");
  g.place = std::nullopt;
  EXPECT_EQ(_texte_place(g), "ex æquo");
  g.note = "part sous le minimum de 100 €";
  EXPECT_EQ(_texte_gain(g), "10 € (part sous le minimum de 100 €)");
}

}  // namespace
}  // namespace qovi::db
