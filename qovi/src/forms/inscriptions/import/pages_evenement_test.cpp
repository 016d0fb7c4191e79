/*
 * Runs pages_evenement against a window faked with a map, so that both its result and its calls on
 * the window can be checked. The fixture gives each test the same three-tournament event and a
 * fresh window with nothing open. A test prepares `ouvertes` and `illisibles` first, then reads
 * the recorded openings and errors.
 */
#include "inscriptions/import/pages_evenement.h"

#include <gtest/gtest.h>

#include <map>

namespace qovi::forms::registration_import {
namespace {

struct Page {
  std::string chemin;
};

// A window whose open files are a map; files in `illisibles` fail to open.
struct FenetreEssai : FenetrePages<Page> {
  Page* page_de_fichier(const std::string& chemin) override {
    const auto it = ouvertes.find(chemin);
    // The address stays valid while other files are opened, because std::map does not move its
    // elements on insertion.
    return it == ouvertes.end() ? nullptr : &it->second;
  }
  void ouvrir_plusieurs(const std::vector<std::string>& chemins) override {
    // One entry per call, not per file, which lets a test tell a grouped opening from several
    // single ones.
    ouvertures.push_back(chemins);
    for (const auto& c : chemins)
      if (!illisibles.contains(c)) ouvertes[c] = Page{c};
  }
  void erreur(const std::string& message) override { erreurs.push_back(message); }

  std::map<std::string, Page> ouvertes;
  std::set<std::string> illisibles;
  std::vector<std::vector<std::string>> ouvertures;
  std::vector<std::string> erreurs;
};

std::vector<std::string> cles(const PagesEvenement<Page>& pages) {
  std::vector<std::string> r;
  for (const auto& [nom, page] : pages.entrees) r.push_back(nom);
  return r;
}

class PagesEvenementTest : public ::testing::Test {
 protected:
  PagesEvenementTest() {
    // The event's folder completes relative paths: "a.dade" becomes "/ev/a.dade", while C's
    // absolute path is kept as it is.
    ev.chemin = "/ev/event.xni";
    ev.fichier_attente = "attente.dade";
    ev.tournois = {common3::TournoiEvenement("A", "a.dade"), common3::TournoiEvenement("B", "b.dade"),
                   common3::TournoiEvenement("C", "/ailleurs/c.dade")};
  }
  common3::Evenement ev;
  FenetreEssai f;
};

TEST_F(PagesEvenementTest, OuvreEnsembleCeuxQuiManquent) {
  f.ouvertes["/ev/b.dade"] = Page{"/ev/b.dade"};
  const Page* b = &f.ouvertes["/ev/b.dade"];
  // B is already open, C is not, and X names no tournament of the event: it is left out and does
  // not count as missing.
  const auto pages = pages_evenement(f, ev, {"C", "X", "B"});
  ASSERT_TRUE(pages);
  EXPECT_EQ(cles(*pages), (std::vector<std::string>{"B", "C", "En attente"}));
  // The same address as before shows that the open page was reused, not replaced.
  EXPECT_EQ(pages->page("B"), b);
  EXPECT_EQ(pages->page("C")->chemin, "/ailleurs/c.dade");
  EXPECT_EQ(pages->page("En attente")->chemin, "/ev/attente.dade");
  // A single call carries both missing files; B is not in it.
  EXPECT_EQ(f.ouvertures, (std::vector<std::vector<std::string>>{{"/ailleurs/c.dade", "/ev/attente.dade"}}));
  EXPECT_TRUE(f.erreurs.empty());

  // Everything open now: nothing opened again.
  ASSERT_TRUE(pages_evenement(f, ev, {"B", "C"}));
  EXPECT_EQ(f.ouvertures.size(), 1u);
}

TEST_F(PagesEvenementTest, SansTournoiNiRegistre) {
  // Nothing wanted is a success with an empty result, distinct from the nullopt of a failure.
  const auto rien = pages_evenement(f, ev, {}, false);
  ASSERT_TRUE(rien);
  EXPECT_TRUE(rien->entrees.empty());
  EXPECT_TRUE(f.ouvertures.empty());
  EXPECT_TRUE(f.erreurs.empty());

  // `avec_registre` is true by default, so the waiting list alone is still fetched.
  const auto attente = pages_evenement(f, ev, {});
  ASSERT_TRUE(attente);
  EXPECT_EQ(cles(*attente), (std::vector<std::string>{"En attente"}));
}

TEST_F(PagesEvenementTest, UnFichierQuiNeSOuvrePas) {
  f.illisibles = {"/ev/a.dade"};
  EXPECT_FALSE(pages_evenement(f, ev, {"A", "B"}, false));
  EXPECT_EQ(f.erreurs, std::vector<std::string>{"Tournois non ouverts : A"});
  // B was opened in the same call before A was found missing, and it stays open although the
  // result is none.
  EXPECT_TRUE(f.ouvertes.contains("/ev/b.dade"));
}

TEST_F(PagesEvenementTest, EvenementJamaisEnregistre) {
  common3::Evenement neuf;
  neuf.tournois = {common3::TournoiEvenement("A", "/t/a.dade")};
  f.illisibles = {"/t/a.dade"};
  // `neuf` has no path, so its waiting list has an empty one: that is never passed to the window,
  // yet it is reported as missing beside A.
  EXPECT_FALSE(pages_evenement(f, neuf, {"A"}));
  EXPECT_EQ(f.ouvertures, (std::vector<std::vector<std::string>>{{"/t/a.dade"}}));
  EXPECT_EQ(f.erreurs, std::vector<std::string>{"Tournois non ouverts : A, En attente"});
}

}  // namespace
}  // namespace qovi::forms::registration_import
