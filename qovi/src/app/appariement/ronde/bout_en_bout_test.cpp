// A whole Swiss event paired round after round by matchloom as an outside engine, each round written
// all or nothing, checked by `matchloom check`, paired identically by the in-process engine and accepted
// by its control before the results are entered. With Baku acceleration, matchloom computes it from
// "XXS" while the in-process engine takes the tournament's fictitious points as "250" records: both
// size the group on the players to be paired in round 1.
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "acceleration/acceleration.h"
#include "appariement/essai_appariement.h"
#include "appariement/ronde/comparaison.h"
#include "appariement/ronde/controle.h"
#include "export/trf26.h"
#include "processus.h"
#include "saisie/saisies.h"

namespace qovi::appariement {
namespace {

constexpr int JOUEURS = 60;
constexpr int RONDES = 9;
// Rounds paired here; every write is one synchronous transaction, so the full event is run by the
// benchmark bench/qovi_app/appariement_bench.cpp instead.
constexpr int RONDES_PAIREES = 3;

class BoutEnBout : public test::EssaiAppariement, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    EssaiAppariement::SetUp();
    reglages("[general]\nengine = matchloom\nengine_controle = INTERNE\n[matchloom]\nprogram = " +
             test::matchloom() +
             "\nengine_cmd = '\"${program}\" --dutch \"%1\" -p \"%1.out\"'\nacceleration = BAKU\n");
    tournoi(RONDES, JOUEURS);
    if (baku()) db::acceleration::enregistrer_systeme(t->path(), "Baku");
  }
  bool baku() const { return GetParam(); }

  // `matchloom check` on the round as the control writes it, once its results are entered.
  void verifier_par_matchloom(int ronde) {
    db::OptionsTrf26 options;
    options.controle = ronde;
    const auto trf = out() / ("check_R" + std::to_string(ronde) + ".trf");
    test::ecrire(trf, db::latin1(db::texte_trf26(*t, options)) + (baku() ? "XXS baku\r\n" : ""));
    common3::Commande commande;
    commande.argv = {test::matchloom(), "check", "--dutch", trf.string()};
    auto r = common3::lancer(commande);
    EXPECT_TRUE(r.reussi()) << "ronde " << ronde << "\n" << r.sortie << r.erreurs;
  }

  std::set<PaireRefs> actuelles(int ronde) const {
    std::set<PaireRefs> s;
    for (const auto& a : t->appariements(ronde))
      s.emplace(a.blanc->ref, a.noir ? a.noir->ref : db::EXEMPT_REF);
    return s;
  }

  void saisir(int ronde, std::mt19937& hasard) {
    for (const auto& a : t->appariements(ronde))
      if (a.noir) db::saisies::saisir_resultat(*t, ronde, a.blanc->ref, 1 + static_cast<int>(hasard() % 3));
  }
};

TEST_P(BoutEnBout, RondesSuccessives) {
  std::mt19937 hasard(baku() ? 7 : 11);
  t->forfait(ref(JOUEURS - 1), 2);  // an odd round: the bye goes through the engines too
  // Four withdrawn before round 1: under Baku, 56 players to pair make a group of 28, not 30.
  for (int i : {40, 45, 50, 55}) t->forfait_general(ref(i), 1);
  for (int ronde = 1; ronde <= RONDES_PAIREES; ++ronde) {
    SCOPED_TRACE("ronde " + std::to_string(ronde));
    const int tables = apparier(*t, ronde).tables;
    const auto faites = actuelles(ronde);
    EXPECT_EQ(static_cast<std::size_t>(tables), faites.size());
    db::Tournoi relu(t->path(), true);
    EXPECT_EQ(relu.appariements(ronde).size(), faites.size());

    auto c = comparer(*t, ronde, std::vector<std::string>{INTERNE, "matchloom"});
    ASSERT_EQ(c.resultats.size(), 2u);
    for (const auto& [nom, resultat] : c.resultats) {
      const auto* paires = std::get_if<std::vector<PaireRefs>>(&resultat);
      ASSERT_TRUE(paires) << std::get<std::string>(resultat);
      EXPECT_EQ(std::set<PaireRefs>(paires->begin(), paires->end()), faites) << nom;
    }
    EXPECT_EQ(actuelles(ronde), faites);

    auto controle = controler(*t, ronde);
    ASSERT_TRUE(controle);
    EXPECT_TRUE(controle->conforme) << (controle->ecarts.empty() ? "" : controle->ecarts[0]);

    saisir(ronde, hasard);
    ASSERT_EQ(t->etat_ronde(ronde), "Termine");
    verifier_par_matchloom(ronde);
  }
}

INSTANTIATE_TEST_SUITE_P(Systemes, BoutEnBout, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Baku" : "Suisse"; });

}  // namespace
}  // namespace qovi::appariement
