/*
 * Writes real pages from tournaments small enough to count by hand, then reads the rows back from
 * the HTML to compare them. `sections_de` does the reading, and the fixture supplies tournament
 * `a`, used alone in one test and with two others in the next. The last test checks bands, sort
 * orders and rounding directly, without a page.
 */
#include "statistiques/statistiques_html.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "export/editions/capture_page_essai.h"
#include "export/editions/pages_test_outils.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "fichier/test_outils.h"
#include "statistiques/repartition.h"

namespace qovi::db {
namespace {

using Compte = std::pair<std::string, int>;
using Sections = std::map<std::string, std::vector<Compte>>;

// Each section's rows as the page shows them, by section title.
Sections sections_de(const std::string& html) {
  Sections s;
  std::string titre;
  // A section can open with two heading rows, title then summary. This flag marks the second one
  // so that it does not replace the title.
  bool titre_precedent = false;
  for (std::size_t pos = html.find("<tr"); pos != std::string::npos; pos = html.find("<tr", pos + 1)) {
    // The row is cut just before its closing tag, so the searches for cells below cannot run into
    // the next row.
    const std::string rangee = html.substr(pos, html.find("</tr>", pos) - pos);
    const auto contenu = [&](std::size_t td) {
      // Skips the cell's attributes by starting after the ">" that closes its opening tag. The
      // text stays escaped, which is why expected values are written "Club &amp; Co".
      const std::size_t ouvre = rangee.find('>', td) + 1;
      return rangee.substr(ouvre, rangee.find("</td>", ouvre) - ouvre);
    };
    if (rangee.starts_with("<tr class=\"t\">")) {
      if (!titre_precedent) titre = contenu(rangee.find("<td"));
      titre_precedent = true;
      continue;
    }
    titre_precedent = false;
    // Only distribution rows begin exactly so; the average, the spacer and the waiting row carry a
    // class on the row itself and are passed over.
    if (!rangee.starts_with("<tr><td class=\"k\">")) continue;
    const std::size_t k = rangee.find("<td");
    s[titre].emplace_back(contenu(k), std::stoi(contenu(rangee.find("<td", k + 1))));
  }
  return s;
}

Fiche carte(const std::string& nom, int elo, const std::string& type, const std::string& titre,
            const std::string& cat, const std::string& sexe, const std::string& fede,
            const std::string& ligue, const std::string& club, const std::string& licence = "") {
  Fiche f = {{"Nom", nom},   {"Prenom", std::string("P")}, {"Elo", std::int64_t{elo}},
             {"Fide", type}, {"FideTitre", titre},         {"Cat", cat},
             {"Sexe", sexe}, {"Federation", fede},         {"Ligue", ligue},
             {"Club", club}};
  // The licence is left out rather than stored empty, so a player without one has no such field at
  // all.
  if (!licence.empty()) f["NrFFE"] = licence;
  return f;
}

class Statistiques : public test::ReglagesParDefaut {
 protected:
  std::unique_ptr<Tournoi> tournoi(const std::string& fichier, const std::string& nom,
                                   const std::vector<Fiche>& cartes) {
    // "ClassElo" selects the rating that the page counts, here the standard one, whose type is
    // read from "Fide".
    creer_tournoi(dossier / fichier, {{"Nom", nom}, {"NbrRondes", "5"}, {"ClassElo", "Elo"}});
    auto t = std::make_unique<Tournoi>(dossier / fichier);
    for (const auto& c : cartes) t->ajouter_joueur(c);
    return t;
  }
  // Must stay above `a`, whose initializer calls `tournoi` and already writes into this directory.
  test::DossierTemporaire dossier;
  // The four players mix lower-case codes, an estimated rating, a missing type and empty fields,
  // so the sections have different totals although the players are the same.
  std::unique_ptr<Tournoi> a =
      tournoi("A.dade", "Open A & B",
              {carte("A1", 2450, "F", "m", "SenM", "M", "FRA", "IDF", "Club & Co", "K1"),
               carte("A2", 1500, "F", "", "BenF", "F", "FRA", "IDF", "Club & Co", "K2"),
               carte("A3", 1450, "E", "", "PouM", "m", "GER", "", "Autre"),
               carte("A4", 0, "", "g", "", "", "fra", "ARA", "")});
};

TEST_F(Statistiques, UnTournoiCompteALaMain) {
  const auto page = statistiques_html(*a);
  EXPECT_EQ(page.filename(), "A_St.htm");
  const std::string html = test::page_sans_style(page);
  EXPECT_NE(html.find("<h1>Open A &amp; B</h1>\n<p class=\"info\">Statistiques (4 joueurs)</p>"),
            std::string::npos);
  EXPECT_NE(html.find("Moyenne Elo : 1350</td>"), std::string::npos);
  EXPECT_NE(html.find("<td colspan=3>2 joueurs titrés</td>"), std::string::npos);
  // "Non Classés" holds A3, whose rating is estimated, and A4, which has no type. "fra" joins
  // "FRA" and "m" joins "M" through upper-casing. Equal counts keep the order of first appearance,
  // as for the two titles. `Sections` is a map, so the order of sections on the page is not
  // compared.
  const Sections attendu = {
      {"Répartition par titres", {{"Maître International", 1}, {"Grand Maître", 1}}},
      {"Répartition par type de classement Elo", {{"Fide", 2}, {"Estimé", 1}, {"Non renseigné", 1}}},
      {"Répartition par catégorie d&#x27;âge",
       {{"Poussin (U10)", 1}, {"Benjamin (U14)", 1}, {"Senior (S20)", 1}}},
      {"Répartition par sexes", {{"Masculin", 2}, {"Féminin", 1}}},
      {"Répartition par tranche Elo",
       {{"Non Classés", 2}, {"Classement entre 2400 et 2600", 1}, {"Classement entre 1400 et 1600", 1}}},
      {"Répartition par fédération", {{"France", 3}, {"Allemagne", 1}}},
      {"Répartition par ligues", {{"Ile-de-France", 2}, {"Auvergne-Rhône-Alpes", 1}}},
      {"Répartition par clubs", {{"Club &amp; Co", 2}, {"Autre", 1}}},
  };
  EXPECT_EQ(sections_de(html), attendu);
  EXPECT_EQ(html.find("Répartition par tournoi"), std::string::npos);
  EXPECT_EQ(html.find("Répartition par comités"), std::string::npos);  // no base
  // Three of the four players are French: 400 * 3 / 4 = 300 pixels.
  EXPECT_NE(
      html.find(
          "France</td><td class=\"n\">3</td><td class=\"b\"><div class=\"barre\" style=\"width:300px\">"),
      std::string::npos);
  test::capturer_page(page, "statistiques_tournoi");
}

TEST_F(Statistiques, EvenementDeTroisTournois) {
  ::setenv("APPDATA", (dossier / "appdata").c_str(), 1);
  const auto chemin_base = dossier / "Data.sqlite";
  // The base has a club but no player, so committees can come only from the club name in the
  // players' records.
  creer_base(
      chemin_base,
      {"CREATE TABLE JOUEUR (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(50), Prenom TEXT(50), Sexe "
       "TEXT(1), NeLe DATETIME, Cat TEXT(4), Federation TEXT(3), ClubRef INTEGER, Elo INTEGER, Rapide "
       "INTEGER, Blitz INTEGER, Fide TEXT(1), RapideFide TEXT(1), BlitzFide TEXT(1), FideCode TEXT(12), "
       "FideTitre TEXT(2), AffType TEXT(1), Actif BIT)",
       "CREATE TABLE CLUB (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(80), Ligue TEXT(3), Commune "
       "TEXT(50))",
       "INSERT INTO CLUB VALUES (10, 'B67068', 'Club & Co', 'EST', 'STRASBOURG')"});
  BaseFFE base(chemin_base);
  // "A1 bis" has another name but the licence K1 of the first tournament's A1, so the person
  // counts once, under `a`: 4 + 3 + 2 players make 8 people.
  auto b =
      tournoi("B.dade", "Tournoi B",
              {carte("A1 bis", 2450, "F", "m", "SenM", "M", "FRA", "IDF", "Club & Co", "K1"),  // A1 again
               carte("B2", 1800, "F", "", "MinF", "F", "ITA", "", "Autre"),
               carte("B3", 1600, "N", "", "", "M", "", "", "")});
  auto c = tournoi("C.dade", "Tournoi C",
                   {carte("C1", 2000, "F", "", "", "", "", "", "Club & Co"),
                    carte("C2", 1000, "F", "", "", "", "", "", "")});
  // The empty short name of B and the absent one of C both make the page use the tournament's own
  // name.
  const std::map<std::string, std::string> noms = {{a->path().string(), "Open"}, {b->path().string(), ""}};
  const auto page = statistiques_html(*a, &base, {a.get(), b.get(), c.get()}, noms, "Fête", 12);
  EXPECT_EQ(page.filename(), "A_StEvenement.htm");
  const std::string html = test::page_sans_style(page);
  EXPECT_NE(html.find("<h1>Fête</h1>\n<p class=\"info\">Statistiques (8 joueurs, 3 tournois)</p>"),
            std::string::npos);
  // (2450 + 1500 + 1450 + 0 + 1800 + 1600 + 2000 + 1000) / 8 = 1475
  EXPECT_NE(html.find("Moyenne Elo : 1475</td>"), std::string::npos);
  const Sections s = sections_de(html);
  // Tournament B shows 2 players instead of 3 because A1 was already counted in "Open".
  EXPECT_EQ(s.at("Répartition par tournoi"),
            (std::vector<Compte>{{"Open", 4}, {"Tournoi B", 2}, {"Tournoi C", 2}}));
  // A1, A2 and C1 are in "Club & Co", A4, B3 and C2 have no club, and A3 and B2 name a club that
  // the base lacks.
  EXPECT_EQ(s.at("Répartition par comités"),
            (std::vector<Compte>{{"67 - Bas-Rhin", 3}, {"Sans club", 3}, {"Comité inconnu", 2}}));
  EXPECT_EQ(s.at("Répartition par clubs"), (std::vector<Compte>{{"Club &amp; Co", 3}, {"Autre", 2}}));
  // The three types counted once follow first appearance: A3, then A4, then B3.
  EXPECT_EQ(s.at("Répartition par type de classement Elo"),
            (std::vector<Compte>{{"Fide", 5}, {"Estimé", 1}, {"Non renseigné", 1}, {"National", 1}}));
  const auto attente = html.find("En attente (hors statistiques)</td><td class=\"n\">12</td>");
  EXPECT_NE(attente, std::string::npos);
  // The waiting row belongs to the section by tournament, which comes before the titles.
  EXPECT_LT(attente, html.find("Répartition par titres"));
  test::capturer_page(page, "statistiques_evenement");
}

TEST(Repartition, BandesEtOrdres) {
  struct Cas {
    std::string type;
    long long elo;
    int bande;
  };
  // The pairs 1000 and 1001, then 2600 and 2601, show that a bound belongs to the band below it.
  // An untyped or estimated rating stays in band 0 however high, even with spaces around the "E".
  for (const Cas& c : {Cas{"E", 2450, 0},
                       {"F", 0, 0},
                       {"N", -5, 0},
                       {"F", 1, 1},
                       {"F", 1000, 1},
                       {"F", 1001, 2},
                       {"F", 2600, 9},
                       {"F", 2601, 10},
                       {"", 10000, 0},
                       {"", 1782, 0},
                       {" E ", 1782, 0},
                       {"N", 1782, 5},
                       {"F", 10001, 11}})
    EXPECT_EQ(_tranche_elo(c.type, c.elo), c.bande) << c.type << c.elo;
  EXPECT_EQ(_libelle_tranche(11), "Classement supérieur à 10000");
  EXPECT_EQ(_libelle_tranche(1), "Classement entre 0 et 1000");
  const Repartition compteur = {{"a", 2}, {"b", 1}};
  EXPECT_EQ(_repartition({"a", "", "b", "a"}, "compteur"), compteur);
  EXPECT_EQ(_repartition({"a", "", "b", "a"}, "nom"), (Repartition{{"b", 1}, {"a", 2}}));
  // "c" is listed but never occurs, so it gets no row. "y" and "x" are outside the list and come
  // last, by decreasing count, although "x" appeared first.
  EXPECT_EQ(_repartition({"b", "b", "a", "x", "y", "y"}, std::vector<std::string>{"a", "b", "c"}),
            (Repartition{{"a", 1}, {"b", 2}, {"y", 2}, {"x", 1}}));
  // Exact halves show the rounding: 0.5 goes to 0, 1.5 to 2 and 1500.5 to 1500. A bar can thus be
  // 0 pixels wide for a key that was counted.
  EXPECT_EQ(arrondi_pair(400.0 * 1 / 800), 0);
  EXPECT_EQ(arrondi_pair(400.0 * 3 / 800), 2);
  EXPECT_EQ(arrondi_pair(1500.5), 1500);
}

}  // namespace
}  // namespace qovi::db
