// The shared banner and the referee-password fingerprint, on a real event loaded by the access layer.
#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "acces/essai_acces.h"
#include "groupe/groupe.h"
#include "xni/fichier.h"

namespace qw::groupe {
namespace {

double maintenant() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

class GroupeBanniere : public ::testing::Test {
 protected:
  GroupeBanniere() {
    ev.ecrire("arbitre");
    acces.charger(ev.chemin_evenement());
    g.charger_evenement(*acces.evenement());
    g.id = "0123456789ab";
    g.sur_annonce = [this](bool active) { reprises.push_back(active); };
  }
  ~GroupeBanniere() override { acces.fermer(3.0); }

  std::filesystem::path annonce() const { return ev.dossier / "annonce.txt"; }
  std::string lire_annonce() const { return common3::xni::lire_octets(annonce().string()); }

  essai::EvenementEssai ev;
  Acces acces;
  Groupe g{acces};
  Membre a{"aaaaaaaaaaaa", "Salle A"};
  std::vector<bool> reprises;
};

TEST_F(GroupeBanniere, EmpreinteCompareeUneFoisAuPremierContact) {
  EXPECT_EQ(g._empreinte(), empreinte("arbitre", g.id));
  g.a_comparer = {a.id};
  g._comparer(a, empreinte("autre", g.id));
  EXPECT_EQ(g._differences.size(), 1u);
  g._comparer(a, empreinte("autre", g.id));  // no longer to be compared
  EXPECT_EQ(g._differences.size(), 1u);
  EXPECT_EQ(a.mdp, empreinte("autre", g.id));
  g.a_comparer = {a.id};
  g._comparer(a, g._empreinte());
  EXPECT_EQ(g._differences.size(), 1u);
}

TEST_F(GroupeBanniere, AnnonceLueUtf8OuWindows1252) {
  EXPECT_EQ(g._annonce()["texte"], "");
  std::ofstream(annonce(), std::ios::binary) << "\xEF\xBB\xBF"
                                                "Ronde 3 à 14 h";
  EXPECT_EQ(g._annonce()["texte"], "Ronde 3 à 14 h");
  std::ofstream(annonce(), std::ios::binary) << "d\xe9"
                                                "but";
  EXPECT_EQ(g._annonce()["texte"], "début");
  EXPECT_NEAR(g._annonce()["version"].get<double>(), maintenant(), 5.0);
}

TEST_F(GroupeBanniere, ReprisePlusRecenteSeulementEtPasDuFutur) {
  std::ofstream(annonce(), std::ios::binary) << "ancienne";
  const double t = maintenant();
  const std::vector<std::pair<double, bool>> cas = {
      {t - 100, false}, {t + AVANCE_ANNONCE_MAX + 30, false}, {t + 20, true}, {t + 20, false}};
  for (const auto& [version, reprise] : cas) {
    const auto avant = reprises.size();
    g._reprendre_annonce(a, {{"texte", "nouvelle"}, {"active", false}, {"version", version}});
    EXPECT_EQ(reprises.size(), avant + (reprise ? 1 : 0)) << version - t;
  }
  EXPECT_EQ(lire_annonce(), "nouvelle");
  EXPECT_FALSE(acces.annonce_active());
  EXPECT_EQ(reprises, std::vector<bool>{false});
  EXPECT_DOUBLE_EQ(g.version_active, t + 20);
  // The copy is as recent as the original, not newer: the original's member does not take it back.
  EXPECT_NEAR(g._version_annonce(), t + 20, 0.01);
}

TEST_F(GroupeBanniere, BasculeEtEditionDonnentUneVersionPlusRecente) {
  std::ofstream(annonce(), std::ios::binary) << "x";
  g.version_active = 0;
  const double date_fichier = g._version_annonce();
  EXPECT_NEAR(date_fichier, maintenant(), 5.0);
  g.annonce_basculee();
  EXPECT_GE(g.version_active, date_fichier);
  EXPECT_DOUBLE_EQ(g._version_annonce(), std::max(g.version_active, date_fichier));
}

}  // namespace
}  // namespace qw::groupe
