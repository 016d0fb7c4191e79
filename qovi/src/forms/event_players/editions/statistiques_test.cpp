#include "event_players/editions/statistiques.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "registre/rapprochement/essai_evenement.h"

namespace qovi::forms::event_players {
namespace {

namespace fs = std::filesystem;
using reg::test::EssaiEvenement;

// The main window and the editions: the tournaments that exist, open ones from `ouverts`; the page
// written is a line of counts.
struct FauxCadre : CadreStatistiques {
  std::map<std::string, db::Tournoi*> ouverts;  // by normalised path
  std::vector<Statistiques> pages;              // their tournaments are valid only during the call
  std::vector<std::vector<fs::path>> fichiers;
  std::vector<fs::path> premiers;
  bool dans_rapport = false;
  int bases = 0, bases_hors_rapport = 0;

  void avec_tournois(const common3::Evenement& ev, const BlocTournois& bloc) override {
    std::vector<std::unique_ptr<db::Tournoi>> lus;
    std::vector<db::Tournoi*> tournois;
    for (const auto& [nom, chemin] : reg::fichiers_tournois(ev)) {
      if (!fs::exists(chemin)) continue;
      auto it = ouverts.find(reg::chemin_normalise(chemin));
      tournois.push_back(it != ouverts.end() ? it->second
                                             : lus.emplace_back(std::make_unique<db::Tournoi>(chemin)).get());
    }
    if (!tournois.empty()) bloc(tournois);
  }
  reg::Ouverts tournois_par_chemin() override { return {ouverts.begin(), ouverts.end()}; }
  void rapport(db::Tournoi& premier, const Edition& edition) override {
    dans_rapport = true;
    premiers.push_back(edition(premier));
    dans_rapport = false;
  }
  db::BaseFFE* base_ffe() override {
    ++bases;
    if (!dans_rapport) ++bases_hors_rapport;
    return nullptr;
  }
  fs::path statistiques_html(db::Tournoi&, db::BaseFFE*, const Statistiques& s) override {
    pages.push_back(s);
    fichiers.emplace_back();
    for (const db::Tournoi* t : s.tournois) fichiers.back().push_back(t->path());
    std::ofstream(s.chemin) << s.tournois.size() << " tournois, " << s.en_attente << " en attente\n";
    return s.chemin;
  }
};

class StatistiquesTest : public ::testing::Test {
 protected:
  EssaiEvenement e;
  FauxCadre cadre;

  void SetUp() override {
    for (const auto& [f, n] : {std::pair{e.a, 2}, {e.b, 1}, {e.attente, 3}})
      for (int i = 0; i < n; ++i) e.ajouter(f, EssaiEvenement::carte("Joueur" + std::to_string(i), "X"));
  }
  std::string contenu(const fs::path& f) {
    std::ostringstream s;
    s << std::ifstream(f).rdbuf();
    return s.str();
  }
};

// B open in the program, A read for the call; the base asked for only while the page is written.
TEST_F(StatistiquesTest, PageDeLEvenement) {
  db::Tournoi b(e.b);
  cadre.ouverts[reg::chemin_normalise(e.b)] = &b;
  statistiques_evenement(cadre, e.ev);
  statistiques_evenement(cadre, e.ev);

  const fs::path chemin = e.dossier / "out" / "Open_Statistiques.htm";
  ASSERT_EQ(cadre.pages.size(), 2u);
  const Statistiques& s = cadre.pages[0];
  EXPECT_EQ(s.chemin, chemin);
  EXPECT_EQ(cadre.premiers, (std::vector<fs::path>{chemin, chemin}));
  const fs::path a = reg::chemin_absolu(e.a);
  EXPECT_EQ(cadre.fichiers[0], (std::vector<fs::path>{a, b.path()}));
  EXPECT_EQ(s.tournois[1], &b);
  EXPECT_EQ(s.noms, (std::map<std::string, std::string>{{a.string(), "A"}, {b.path().string(), "B"}}));
  EXPECT_EQ(s.en_attente, 3u);
  EXPECT_EQ(s.titre, "Open");
  EXPECT_EQ(contenu(chemin), "2 tournois, 3 en attente\n");
  EXPECT_EQ(cadre.bases, 2);
  EXPECT_EQ(cadre.bases_hors_rapport, 0);
  EXPECT_NO_THROW(b.lecture());  // the open tournament is left open
}

// No waiting-list file counts 0; without a name the page has no title; the short name prefixes.
TEST_F(StatistiquesTest, SansFichierDAttenteNiNom) {
  fs::remove(e.attente);
  e.ev.nom.clear();
  e.ev.nom_court = " Ete26 ";
  statistiques_evenement(cadre, e.ev);
  ASSERT_EQ(cadre.pages.size(), 1u);
  EXPECT_EQ(cadre.pages[0].en_attente, 0u);
  EXPECT_EQ(cadre.pages[0].titre, std::nullopt);
  EXPECT_EQ(cadre.pages[0].chemin, e.dossier / "out" / "Ete26_Statistiques.htm");
}

// An unreadable waiting-list file counts 0 without a word.
TEST_F(StatistiquesTest, FichierDAttenteIllisible) {
  std::ofstream(e.attente, std::ios::trunc) << "pas un tournoi";
  statistiques_evenement(cadre, e.ev);
  ASSERT_EQ(cadre.pages.size(), 1u);
  EXPECT_EQ(cadre.pages[0].en_attente, 0u);
}

// A hand-edited event file whose short name climbs out of the output folder writes nothing.
TEST_F(StatistiquesTest, NomCourtHorsDuDossierRefuse) {
  const fs::path xni = e.dossier / "event.xni";
  std::string texte = contenu(xni);
  texte.replace(texte.find("[event]\n"), 8, "[event]\nnom_court = ../evil\n");
  std::ofstream(xni, std::ios::trunc) << texte;
  const common3::Evenement ev = common3::lire(xni.string());
  ASSERT_EQ(ev.nom_court, "../evil");

  try {
    statistiques_evenement(cadre, ev);
    FAIL() << "nom court accepté";
  } catch (const std::invalid_argument& err) {
    EXPECT_EQ(err.what(), common3::erreur_nom_court("../evil"));
  }
  EXPECT_TRUE(cadre.pages.empty());
  // Where the page would land without the check: inside the test's folder, removed with it.
  EXPECT_FALSE(fs::exists(e.dossier.chemin() / "evil_Statistiques.htm"));
  EXPECT_FALSE(fs::exists(e.dossier / "out"));
}

}  // namespace
}  // namespace qovi::forms::event_players
