// Presences of an event's players and their duplicates.
#include "registre/rapprochement/presences.h"

#include <fstream>

#include <gtest/gtest.h>

#include "registre/rapprochement/essai_evenement.h"

namespace qovi::db::registre {
namespace {

namespace fs = std::filesystem;

class Presences : public ::testing::Test, protected test::EssaiEvenement {};

std::vector<std::string> noms(const std::vector<Presence>& liste) {
  std::vector<std::string> n;
  for (const auto& p : liste) n.push_back(p.tournoi + ":" + p.nom_complet());
  return n;
}

TEST_F(Presences, FichiersDansLOrdre) {
  ajouter(b, carte("MARTIN", "Paul"));
  ajouter(a, carte("DUPONT", "Jean"));
  ajouter(a, {{"Nom", std::string("SEUL")}});
  ajouter(attente, carte("PETIT", "Léa"));
  auto [liste, messages] = presences(ev, {});
  EXPECT_EQ(noms(liste),
            (std::vector<std::string>{"A:DUPONT Jean", "A:SEUL", "B:MARTIN Paul", "En attente:PETIT Léa"}));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(liste[0].chemin, a.string());
  EXPECT_EQ(presences(ev, {}, false).first.size(), 3u);

  // A missing and an unreadable tournament: one message each, the other files still read.
  ev.tournois.emplace_back("C", "c.dade");
  ev.tournois.emplace_back("D", "d.dade");
  std::ofstream(dossier / "d.dade") << "abimé";
  std::tie(liste, messages) = presences(ev, {});
  EXPECT_EQ(liste.size(), 4u);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "C : fichier introuvable (" + (dossier / "c.dade").string() + ")");
  EXPECT_TRUE(messages[1].starts_with("D : illisible (")) << messages[1];

  // A waiting-list file that is not there is passed over without a word.
  fs::remove(attente);
  ev.tournois.erase(ev.tournois.begin() + 2, ev.tournois.end());
  std::tie(liste, messages) = presences(ev, {});
  EXPECT_EQ(liste.size(), 3u);
  EXPECT_TRUE(messages.empty());
}

Presence presence(const std::string& tournoi, Fiche fiche) {
  return {tournoi, tournoi + ".dade", 2, std::move(fiche)};
}

TEST(Doublons, NomComplet) {
  EXPECT_EQ(presence("A", {{"Nom", std::string(" SEUL")}, {"Prenom", std::int64_t{0}}}).nom_complet(),
            "SEUL");
  EXPECT_EQ(presence("A", {{"Nom", std::int64_t{12}}}).nom_complet(), "12");
  EXPECT_EQ(presence("A", {}).nom_complet(), "");
}

TEST(Doublons, GroupesEtDoutes) {
  EXPECT_EQ(groupes_doublons({}),
            (std::pair<std::vector<std::vector<Presence>>, std::vector<std::vector<Presence>>>{}));
  const Presence a = presence("A", {{"Nom", std::string("DUPONT")}, {"NrFFE", std::string("X1")}});
  const Presence b = presence(
      "B", {{"Nom", std::string("Dupond")}, {"NrFFE", std::string("X1")}, {"RefFFE", std::int64_t{7}}});
  const Presence c = presence("C", {{"Nom", std::string("D.")}, {"RefFFE", std::int64_t{7}}});
  const Presence d = presence("D", {{"Nom", std::string("DUPONT")}});  // same name as a, no proof
  const Presence e = presence("E", {{"Nom", std::string("DUPONT")}});  // and as d
  const Presence f = presence("A", {{"Nom", std::string("MARTIN")}, {"FideCode", std::int64_t{5}}});
  const Presence g = presence("A", {{"Nom", std::string("Martin")}, {"FideCode", std::string("5")}});
  auto [surs, douteux] = groupes_doublons({a, b, c, d, e, f, g});
  // a-b by code, b-c by reference: one group though a and c share nothing; f and g in one file.
  EXPECT_EQ(surs, (std::vector<std::vector<Presence>>{{a, b, c}, {f, g}}));
  // a/d, a/e and d/e are doubtful: the first of each pair of groups only.
  EXPECT_EQ(douteux, (std::vector<std::vector<Presence>>{{a, d}, {a, e}, {d, e}}));
  auto [surs2, douteux2] =
      groupes_doublons({d, presence("F", {{"Nom", std::string("DUPONT")}, {"NrFFE", std::string("X1")}}), a});
  EXPECT_EQ(douteux2.size(), 1u);  // d/F and d/a: F and a are one group, one pair reported
}

TEST_F(Presences, InscritAilleurs) {
  ajouter(a, carte("DUPONT", "Jean", "X1"));
  ajouter(b, carte("DUPONT", "Jean", "X1"));
  ajouter(attente, carte("DUPONT", "Jean"));  // only "peut-etre"
  const Fiche cherchee = carte("Jean", "Dupont", "x1");
  EXPECT_EQ(noms(inscrit_ailleurs(ev, cherchee, {})),
            (std::vector<std::string>{"A:DUPONT Jean", "B:DUPONT Jean"}));
  const fs::path ici = fs::current_path();
  fs::current_path(dossier.chemin());
  EXPECT_EQ(noms(inscrit_ailleurs(ev, cherchee, {}, {"./sous/../a.dade"})),
            (std::vector<std::string>{"B:DUPONT Jean"}));
  fs::current_path(ici);
}

}  // namespace
}  // namespace qovi::db::registre
