// The event-site documents of an event, built from real tournament files.
#include "event_publication/source_publication.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "fichier/test_outils.h"

namespace qovi::db::event_publication {
namespace {

namespace fs = std::filesystem;
using common3::TournoiEvenement;

nlohmann::json lire_json(const fs::path& p) {
  std::ifstream f(p);
  return nlohmann::json::parse(f);
}

// An event of three tournaments where B has no file, so that the tests can tell a place in the
// event from a place among the files.
class Source : public ::testing::Test {
 protected:
  db::test::DossierTemporaire dossier;
  std::shared_ptr<common3::Evenement> ev = std::make_shared<common3::Evenement>();
  fs::path out = dossier / "out";

  void SetUp() override {
    ev->chemin = (dossier / "event.xni").string();
    ev->couleur_defaut = "#000000";
    ev->tournois = {TournoiEvenement("Open A", "a.dade", "12345", "", true, "#ff0000"),
                    TournoiEvenement("B", "b.dade"), TournoiEvenement("C", "c.dade")};
    creer_tournoi(dossier / "a.dade", {{"Nom", "Open A"}, {"FTPLogin", "jdupont"}});
    creer_tournoi(dossier / "c.dade", {{"Nom", "C"}, {"Homologation", "777"}});
    Tournoi t(dossier / "a.dade");
    t.ajouter_joueur({{"Nom", std::string("DUPONT")}, {"Tel", std::string("0612")}});
  }
  // Each call gives a new source sharing `ev`, so a test can alter the event first and then ask
  // for the documents.
  SourceFichiers source() { return SourceFichiers(ev, "qovi 1.0"); }
};

TEST_F(Source, Fichiers) {
  auto f = source().fichiers();
  // B is skipped without an error, which makes C the second entry.
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0], (std::pair<std::string, fs::path>("Open A", dossier / "a.dade")));
  EXPECT_EQ(f[1].first, "C");
  EXPECT_FALSE(source().pause());
  EXPECT_TRUE(SourceFichiers(std::make_shared<common3::Evenement>(), "p").json().empty());
}

TEST_F(Source, DocumentsDeLEvenement) {
  auto chemins = source().json();
  EXPECT_EQ(chemins, (std::vector<fs::path>{out / "t_Open_A.json", out / "t_C.json"}));
  auto a = lire_json(out / "t_Open_A.json");
  EXPECT_EQ(a["tag"], "Open A");
  EXPECT_EQ(a["rang"], 1);
  EXPECT_EQ(a["couleur"], "#ff0000");
  EXPECT_EQ(a["prg"], "qovi 1.0");
  EXPECT_EQ(a["info"]["homologation"], "12345");  // lent by the event
  auto c = lire_json(out / "t_C.json");
  // The rank counts the event's tournaments, not the files found: C is the second document but
  // keeps rank 3.
  EXPECT_EQ(c["rang"], 3);
  // C has no colour of its own and takes the event's default.
  EXPECT_EQ(c["couleur"], "#000000");
  EXPECT_EQ(c["info"]["homologation"], "777");
  EXPECT_FALSE(fs::exists(out / "t_Open_A.priv.json"));
  EXPECT_FALSE(a.contains("info_plus"));
}

TEST_F(Source, ChoixDesTournois) {
  // "Zed" is not in the event and B has no file: neither gives a path nor an error.
  EXPECT_EQ(source().json(std::vector<std::string>{"C", "Zed", "B"}),
            (std::vector<fs::path>{out / "t_C.json"}));
  EXPECT_FALSE(fs::exists(out / "t_Open_A.json"));
  // An empty list selects nothing, unlike an absent one, which selects every tournament.
  EXPECT_TRUE(source().json(std::vector<std::string>{}).empty());
}

TEST_F(Source, EvenementComplet) {
  ev->json_complet = true;
  auto chemins = source().json();
  EXPECT_EQ(chemins.size(), 2u);
  auto prive = lire_json(out / "t_Open_A.priv.json");
  EXPECT_EQ(prive["info_plus"]["FTPLogin"], "jdupont");
  EXPECT_EQ(prive["joueurs"][0]["Tel"], "0612");
  // The private document carries logins and phone numbers, so only its owner may read or write it.
  EXPECT_EQ(fs::status(out / "t_Open_A.priv.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // The public document gains `info_plus` too, but without the login.
  EXPECT_FALSE(lire_json(out / "t_Open_A.json")["info_plus"].contains("FTPLogin"));
}

TEST_F(Source, FichierIllisible) {
  std::ofstream(dossier / "b.dade") << "pas une base";
  // B now has a file and is no longer skipped, but it is not a database. Documents are written in
  // event order: Open A's is already there when B throws, and C's is never reached.
  EXPECT_ANY_THROW(source().json());
  EXPECT_TRUE(fs::exists(out / "t_Open_A.json"));
  EXPECT_FALSE(fs::exists(out / "t_C.json"));
  // Nothing stays open: the files can be removed and written again at once.
  Tournoi t(dossier / "a.dade");
  t.set_info("Nom", "Open A2");
}

}  // namespace
}  // namespace qovi::db::event_publication
