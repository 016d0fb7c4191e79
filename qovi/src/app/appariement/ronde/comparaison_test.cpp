// Several engines on one paired round: each engine's pairs or failure, the board maps, and the
// round's records back in memory on every way out.
#include "appariement/ronde/comparaison.h"

#include <gtest/gtest.h>

#include "appariement/essai_appariement.h"
#include "saisie/numerotation.h"

namespace qovi::appariement {
namespace {

using db::EXEMPT_REF;

// One string per record, so that a mismatch prints it whole; a free player gives "R/-/0/0".
std::string texte(const db::Partie& p) {
  return p.cl + "/" + (p.adv ? std::to_string(*p.adv) : "-") + "/" + std::to_string(p.res) + "/" +
         (p.appariee ? "1" : "0");
}

// Keeps the round 2 records as text before each test, to compare them with the model's after the
// call.
class Comparer : public test::EssaiAppariement {
 protected:
  // Six players, round 1 played, round 2 paired by hand; a fake engine, a missing one and a broken one.
  void SetUp() override {
    EssaiAppariement::SetUp();
    tournoi(5, 6);
    // All three boards of round 1 need a result, since comparer refuses a round whose previous one
    // is unfinished.
    partie(1, 0, 3, 3);
    partie(1, 4, 1, 2);
    partie(1, 2, 5, 1);
    t->apparier(2, ref(1), ref(0));
    t->apparier(2, ref(3), ref(4));
    t->apparier(2, ref(5), ref(2));
    // The first line is the number of pairs, then come pairing numbers, where n stands for ref(n -
    // 1) here: "3 5" is ref(2) against ref(4).
    const auto faux = script("faux", "printf '3\\n2 1\\n3 5\\n6 4\\n' > \"$1.out\"");
    const auto casse = script("casse", "echo ennui; exit 2");
    reglages("[faux]\nengine_cmd = '\"" + faux.string() +
             "\" \"%1\"'\n[absent]\nprogram = absent\n"
             "engine_cmd = x %1\n[casse]\nengine_cmd = " +
             casse.string() + " %1\n");
    // Taken after the pairing by hand, so it holds the paired records that comparer sets aside.
    for (int i = 0; i < 6; ++i) avant.push_back(texte(t->joueur(ref(i))->parties[2]));
  }
  void verifier_remis() {
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(texte(t->joueur(ref(i))->parties[2]), avant[static_cast<std::size_t>(i)]);
  }
  std::vector<std::string> avant;
};

TEST_F(Comparer, TousLesMoteurs) {
  auto c = comparer(*t, 2);
  verifier_remis();
  EXPECT_EQ(c.actuels.size(), 3u);
  std::vector<std::string> noms;
  for (const auto& [nom, r] : c.resultats) noms.push_back(nom);
  EXPECT_EQ(noms, (std::vector<std::string>{"INTERNE", "faux", "absent", "casse"}));
  // Colours and order are the engine's: "2 1" gives White to ref(1).
  EXPECT_EQ(std::get<std::vector<PaireRefs>>(c.resultats[1].second),
            (std::vector<PaireRefs>{{ref(1), ref(0)}, {ref(2), ref(4)}, {ref(5), ref(3)}}));
  EXPECT_EQ(std::get<std::string>(c.resultats[2].second),
            "Programme introuvable : " + (dossier / "absent").string());
  // The 33 characters run to the blank line after the engine's own output; the rest of the message
  // is left open.
  EXPECT_EQ(std::get<std::string>(c.resultats[3].second).substr(0, 33),
            "Echec de casse (code 2) :\nennui\n\n");
  EXPECT_TRUE(std::holds_alternative<std::vector<PaireRefs>>(c.resultats[0].second));
  EXPECT_EQ(c.durees.size(), 4u);
  // "Actuel", INTERNE and faux: the two engines that fail have a duration but no boards.
  ASSERT_EQ(c.tables.size(), 3u);
  EXPECT_EQ(c.tables[0].first, "Actuel");
  for (const auto& [cle, table] : c.tables[0].second) EXPECT_FALSE(table.moteur);
  EXPECT_EQ(c.tables[2].first, "faux");
  // The tournament is untouched, but the engine's input file does stay in the output folder.
  EXPECT_TRUE(fs::exists(out() / "Essai_R2_faux.trf"));
}

TEST_F(Comparer, NomsChoisisDansLOrdreDesReglages) {
  auto c = comparer(*t, 2, std::vector<std::string>{"faux", "INTERNE"});
  ASSERT_EQ(c.resultats.size(), 2u);
  EXPECT_EQ(c.resultats[0].first, "INTERNE");
  EXPECT_EQ(c.resultats[1].first, "faux");
  // With no engine selected, the one table left is "Actuel", since the current boards are read
  // before the engines are filtered.
  auto aucun = comparer(*t, 2, std::vector<std::string>{"personne"});
  EXPECT_TRUE(aucun.resultats.empty() && aucun.durees.empty());
  EXPECT_EQ(aucun.tables.size(), 1u);
  verifier_remis();
}

TEST_F(Comparer, RefusEtEchecsRemettentLaRonde) {
  // With an unclosed section header the whole comparison throws, instead of reporting a failure
  // per engine, and the round must still be intact.
  reglages("[general\n");
  EXPECT_THROW(comparer(*t, 2), AppariementError);
  verifier_remis();
  try {
    comparer(*t, 4);
    FAIL();
  } catch (const AppariementError& e) {
    // Round 4 is asked for, yet the message names round 2, the earliest one unfinished: it has
    // boards but no results.
    EXPECT_EQ(std::string(e.what()), "La ronde 2 n'est pas terminée (ou pas appariée)");
  }
  EXPECT_THROW(comparer(*t, 0), AppariementError);
}

TEST_F(Comparer, TablesDuMoteurEtDuProgramme) {
  // A first board other than 1 shows that both numberings start from the setting.
  db::numerotation::definir(t->path(), std::nullopt, db::Valeur{std::int64_t{11}});
  auto tables = _tables(*t, 3, {{ref(0), ref(1)}, {ref(2), ref(3)}, {ref(4), EXEMPT_REF}});
  ASSERT_EQ(tables.size(), 3u);
  // Looked up by key, as the tables come in the model's order, not the engine's. The keys need min
  // and max because they hold the smaller Ref first.
  std::map<CleTable, Table> par_cle(tables.begin(), tables.end());
  const auto a = par_cle.at({std::min(ref(0), ref(1)), std::max(ref(0), ref(1))});
  EXPECT_EQ(a.moteur, 11);
  EXPECT_EQ(par_cle.at({std::min(ref(2), ref(3)), std::max(ref(2), ref(3))}).moteur, 12);
  const auto exempt = par_cle.at({std::min(ref(4), EXEMPT_REF), std::max(ref(4), EXEMPT_REF)});
  EXPECT_FALSE(exempt.moteur);
  EXPECT_GE(a.programme, 11);
  // The pairs were laid over round 3 in memory only, and _tables has removed them before
  // returning.
  EXPECT_EQ(t->etat_ronde(3), "Vide");
}

}  // namespace
}  // namespace qovi::appariement
