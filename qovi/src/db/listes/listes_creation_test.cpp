/*
 * Runs creer on models and checks the file it leaves in the out folder beside the tournament:
 * refusals, the HTML page, the CSV bytes, file names with and without an event, and a capture by
 * Chromium. The tests share three players of open_a, whose odd clubs, titles and missing values
 * reappear in the expected output, so changing one of them touches several tests.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "evenement.h"
#include "export/editions/rapports.h"
#include "listes/creation.h"
#include "listes/essai_listes.h"
#include "processus.h"

namespace qovi::db::listes {
namespace {

namespace fs = std::filesystem;
using I = std::int64_t;

class ListesCreation : public test::Tournois {
 protected:
  Tournoi* a = nullptr;
  void SetUp() override {
    test::Tournois::SetUp();
    a = &tournoi("open_a");
    // The club begins like a formula and holds quotes; the CSV test expects an apostrophe in front
    // of it and the quotes doubled.
    joueur(*a, "MARTIN",
           {{"Prenom", "Paul"}, {"Elo", I{1850}}, {"Fide", "F"}, {"Club", "=HYPERLIEN(\"x\")"}});
    joueur(*a, "DURAND",
           {{"Prenom", "Léa"}, {"Elo", I{2010}}, {"FideTitre", "wf"}, {"Club", "Cercle; Club"}});
    // An Elo of 0 stands for unrated: its cell is empty and this player comes last by rating.
    joueur(*a, "PETIT", {{"Prenom", "Zoé"}, {"Elo", I{0}}, {"Cat", "PupF"}});
  }
  fs::path creer_de(const Modele& m, const Entrees& e) { return creer(m, e, *a); }
};

TEST_F(ListesCreation, Refus) {
  Modele m = PREDEFINIS().at("Liste alphabétique");
  m.colonnes.clear();
  EXPECT_THROW(
      {
        try {
          // EXPECT_THROW looks at the type only, so the message is read here and the exception
          // thrown on.
          creer_de(m, entrees());
        } catch (const RienAEditer& e) {
          EXPECT_STREQ(e.what(), "Aucune colonne choisie");
          throw;
        }
      },
      RienAEditer);
  // A new copy, since the first case emptied the columns; 3000 is above the best Elo, 2010, so
  // nobody is left.
  m = PREDEFINIS().at("Liste alphabétique");
  m.elo_min = 3000;
  try {
    creer_de(m, entrees());
    FAIL();
  } catch (const RienAEditer& e) {
    EXPECT_STREQ(e.what(), "Aucun joueur ne correspond à cette liste (vérifier les filtres)");
  }
  EXPECT_FALSE(fs::exists(a->path().parent_path() / "out" / "open_a_Liste_alphabetique.htm"));
}

TEST_F(ListesCreation, PageHtmlDUnTournoi) {
  Modele m = PREDEFINIS().at("Liste par classement");
  m.joueurs = "actifs";
  const fs::path page = creer_de(m, entrees());
  EXPECT_EQ(page, a->path().parent_path() / "out" / "open_a_Liste_par_classement.htm");
  const std::string html = db::test::lire_octets(page);
  EXPECT_NE(html.find("<h1>open_a"), std::string::npos) << html.substr(0, 2000);
  EXPECT_NE(html.find("Liste des participants par classement (Joueurs Actifs, 3 joueurs)"),
            std::string::npos);
  EXPECT_EQ(db::test::colonne_html(html, 2),
            (std::vector<std::string>{"DURAND Léa", "MARTIN Paul", "PETIT Zoé"}));
  EXPECT_EQ(db::test::colonne_html(html, 1), (std::vector<std::string>{"WFM", "", ""}));
  EXPECT_EQ(creer_de(m, entrees()), page);  // made again over the first one
}

TEST_F(ListesCreation, CsvPourLeTableur) {
  Modele m = modele_vide("Clubs");
  m.sortie = "csv";
  m.regrouper = "club";
  m.colonnes = {"nr", "nom", "classement"};
  m.saut = "groupe";
  const fs::path csv = creer_de(m, entrees());
  EXPECT_EQ(csv.filename(), "open_a_Liste_Clubs.csv");
  // The file opens with the UTF-8 byte order mark. The grouping adds a first column with the group
  // title, without a count, and nr restarts at 1 in each club. The = key sorts before C, and ~
  // puts Sans club last.
  EXPECT_EQ(db::test::lire_octets(csv),
            "\xEF\xBB\xBF"
            "Club;Nr;Nom prénom;Elo\r\n"
            "\"'=HYPERLIEN(\"\"x\"\")\";1;MARTIN Paul;1850\r\n"
            "\"Cercle; Club\";1;DURAND Léa;2010\r\n"
            "Sans club;1;PETIT Zoé;\r\n");
  m.regrouper.clear();
  m.colonnes = {"prenom"};
  // The upper bound lets the unrated player through, so PETIT is the only line left.
  m.elo_max = 1;
  EXPECT_EQ(db::test::lire_octets(creer_de(m, entrees())), "\xEF\xBB\xBFPrénom\r\nZoé\r\n");
  // A row whose single cell is empty is written as a pair of quotes, so that it is not a blank
  // line.
  m.colonnes = {"ligue"};
  EXPECT_EQ(db::test::lire_octets(creer_de(m, entrees())), "\xEF\xBB\xBFLigue\r\n\"\"\r\n");
}

TEST_F(ListesCreation, NomsDesFichiers) {
  EXPECT_EQ(_slug("Liste alphabétique"), "Liste_alphabetique");
  EXPECT_EQ(_slug("Jeunes par catégorie"), "Liste_Jeunes_par_categorie");
  EXPECT_EQ(_slug(""), "Liste_parametree");
  EXPECT_EQ(_slug("¿!"), "Liste_parametree");
  EXPECT_EQ(_slug("LISTE 2"), "LISTE_2");
  // The cut at 40 characters applies before the prefix is added: 45 letters give 46 characters in
  // all.
  EXPECT_EQ(_slug(std::string(45, 'a')), "Liste_" + std::string(40, 'a'));

  Tournoi& b = tournoi("open_b");
  joueur(b, "ROBERT", {});
  Modele m = modele_vide();
  m.tous_tournois = true;
  const fs::path page = creer_de(m, entrees());
  EXPECT_EQ(page.filename(), "Tournois_Liste_parametree.htm");
  EXPECT_NE(db::test::lire_octets(page).find("Tournois : open_a, open_b"), std::string::npos);

  common3::Evenement ev = common3::nouveau();
  ev.nom = "Festival d'été";
  ev.nom_court = "Fete";
  ev.tournois = {common3::TournoiEvenement("A", "open_a.dade"),
                 common3::TournoiEvenement("B", "open_b.dade")};
  // Once the event file lists both tournaments, its short name replaces Tournois at the head of
  // the file name.
  ev.enregistrer((dossier / "event.xni").string());
  EXPECT_EQ(nom_evenement(b), "Festival d'été");
  const fs::path evenement = creer(m, entrees(), b);
  EXPECT_EQ(evenement, b.path().parent_path() / "out" / "Fete_Liste_parametree.htm");
  EXPECT_NE(db::test::lire_octets(evenement).find("<h1>Festival d&#x27;été"), std::string::npos);

  // A short name written by hand in the event file that is no file name gives way to the event's name.
  std::string xni = db::test::lire_octets(dossier / "event.xni");
  xni.replace(xni.find("Fete"), 4, "../../ailleurs");
  // The temporary stream closes at the end of the statement, so creer reads the full text.
  std::ofstream(dossier / "event.xni", std::ios::binary | std::ios::trunc) << xni;
  EXPECT_EQ(creer(m, entrees(), b), b.path().parent_path() / "out" / "Festival_d_ete_Liste_parametree.htm");
}

// The build folder: the first parent of the test program that holds the build's cache.
fs::path dossier_build() {
  // The root is its own parent, so without the second test the climb would not end.
  for (fs::path p = common3::executable_courant().parent_path(); !p.empty() && p != p.root_path();
       p = p.parent_path())
    if (fs::exists(p / "CMakeCache.txt")) return p;
  return fs::current_path();
}

TEST_F(ListesCreation, CaptureDansChromium) {
  for (int i = 0; i < 40; ++i)
    joueur(*a, "JOUEUR " + std::to_string(i),
           {{"Elo", I{1200 + 23 * i}},
            {"Cat", i % 3 ? "PupM" : "MinF"},
            {"Club", "Club " + std::to_string(i % 4)}});
  Modele m = PREDEFINIS().at("Jeunes par catégorie");
  m.saut = "groupe";
  m.lignes_page = 12;
  const fs::path page = creer_de(m, entrees());
  const fs::path png = dossier_build() / "captures" / "qovi" / "liste_parametree_page.png";
  fs::create_directories(png.parent_path());
  // An old capture would let the size check pass without a new one.
  fs::remove(png);
  common3::Commande c;
  c.argv = {"chromium",
            "--headless",
            "--no-sandbox",
            "--disable-gpu",
            "--hide-scrollbars",
            "--window-size=1000,1400",
            "--screenshot=" + png.string(),
            "file://" + page.string()};
  // A HOME in the test folder keeps the browser's files out of the user's own.
  c.environnement = {{"HOME", dossier.chemin().string()}};
  c.delai = std::chrono::seconds(90);
  try {
    const auto r = common3::lancer(c);
    ASSERT_TRUE(r.reussi()) << common3::description_fin(r) << r.erreurs;
  } catch (const common3::ProgrammeIntrouvable&) {
    GTEST_SKIP() << "chromium absent";
  }
  EXPECT_GT(fs::file_size(png), 1000u);
}

}  // namespace
}  // namespace qovi::db::listes
