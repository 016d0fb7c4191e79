// Control of a paired round: the difference texts, the in-process control mode with the main engine's
// acceleration, and an outside control engine through the comparison.
#include "appariement/ronde/controle.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <sys/wait.h>
#include <sstream>

#include "acceleration/acceleration.h"
#include "acceleration/custom_acceleration.h"
#include "appariement/essai_appariement.h"
#include "export/trf26.h"

namespace qovi::appariement {
namespace {

using db::EXEMPT_REF;

class Controler : public test::EssaiAppariement {
 protected:
  std::string nom(int i) const { return t->joueur(ref(i))->nom_complet(); }
};

// The worked example: 10..50 are the players 0..4.
TEST_F(Controler, EcartsDeLExemple) {
  tournoi(5, 5);
  const auto r = [this](int i) { return ref(i); };
  auto ecarts = _ecarts(*t, {{r(0), r(1)}, {r(2), r(3)}, {r(4), EXEMPT_REF}},
                        {{r(1), r(0)}, {r(2), r(4)}, {r(3), EXEMPT_REF}});
  EXPECT_EQ(ecarts,
            (std::vector<std::string>{
                "Couleurs inversées : " + nom(0) + " (B) - " + nom(1) + " (N)",
                "Dans le tournoi, pas proposée par le moteur : " + nom(2) + " (B) - " + nom(3) + " (N)",
                "Dans le tournoi, pas proposée par le moteur : " + nom(4) + " - EXEMPT",
                "Proposée par le moteur, pas dans le tournoi : " + nom(2) + " (B) - " + nom(4) + " (N)",
                "Proposée par le moteur, pas dans le tournoi : " + nom(3) + " - EXEMPT",
            }));
  EXPECT_TRUE(_ecarts(*t, {{r(0), r(1)}, {r(2), r(3)}}, {{r(2), r(3)}, {r(0), r(1)}}).empty());
  EXPECT_EQ(_ecarts(*t, {{999, r(1)}}, {}),
            (std::vector<std::string>{"Dans le tournoi, pas proposée par le moteur : Ref 999 (B) - " +
                                      nom(1) + " (N)"}));
}

TEST_F(Controler, CouleurInitiale) {
  tournoi(5, 2);
  const std::pair<const char*, const char*> cas[] = {
      {" Black1 ", "black1"}, {"white1", "white1"}, {"", "white1"}, {"rouge", "white1"}};
  for (const auto& [valeur, attendu] : cas) {
    t->info["CouleurInitiale"] = valeur;
    EXPECT_EQ(_couleur_initiale(*t), attendu) << valeur;
  }
  t->info.erase("CouleurInitiale");
  EXPECT_EQ(_couleur_initiale(*t), "white1");
}

TEST_F(Controler, ParLeMoteurInterne) {
  tournoi(5, 8);
  reglages(
      "[general]\nengine = moteur\nengine_controle = INTERNE\n[moteur]\nengine_cmd = @INTERNE -p -m dutch\n");
  apparier(*t, 1);
  // No result entered yet: the round is controlled as soon as it is paired.
  auto c = controler(*t, 1);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->nom, INTERNE);
  EXPECT_TRUE(c->conforme);
  EXPECT_TRUE(c->ecarts.empty());
  EXPECT_TRUE(fs::exists(out() / "Essai_R1_controle.trf"));
  EXPECT_NE(test::lire(out() / "console.log").find("  Contrôle R1 : @INTERNE -c -n 1 -m dutch (code 0)\n"),
            std::string::npos);

  const auto premiere = t->appariements(1).front();
  t->permuter(1, premiere.blanc->ref);
  c = controler(*t, 1);
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->conforme);
  ASSERT_EQ(c->ecarts.size(), 1u);
  EXPECT_EQ(c->ecarts[0], "Couleurs inversées : " + premiere.noir->nom_complet() + " (B) - " +
                              premiere.blanc->nom_complet() + " (N)");

  t->set_info("Genre", "ToutesRondes");
  EXPECT_FALSE(controler(*t, 1));
}

TEST_F(Controler, ParUnMoteurExterieur) {
  tournoi(5, 4);
  const auto faux = script("faux", "printf '2\\n1 3\\n2 4\\n' > \"$1.out\"");
  const auto casse = script("casse", "exit 3");
  reglages("[general]\nengine = INTERNE\nengine_controle = faux\n[faux]\nengine_cmd = " + faux.string() +
           " %1\n[casse]\nengine_cmd = " + casse.string() + " %1\n");
  t->apparier(1, ref(0), ref(2));
  t->apparier(1, ref(3), ref(1));
  auto c = controler(*t, 1);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->nom, "faux");
  EXPECT_EQ(c->ecarts,
            (std::vector<std::string>{"Couleurs inversées : " + nom(3) + " (B) - " + nom(1) + " (N)"}));
  EXPECT_TRUE(t->joueur(ref(0))->parties[1].appariee);
  EXPECT_EQ(t->joueur(ref(0))->parties[1].adv, ref(2));

  reglages("[general]\nengine = INTERNE\nengine_controle = casse\n[casse]\nengine_cmd = " + casse.string() +
           " %1\n");
  try {
    controler(*t, 1);
    FAIL();
  } catch (const AppariementError& e) {
    EXPECT_EQ(std::string(e.what()).substr(0, 33), "casse : Echec de casse (code 3) :");
  }
  EXPECT_EQ(t->joueur(ref(3))->parties[1].cl, "B");
}

// A Baku tournament paired by matchloom, which computes the acceleration from "XXS baku": the control
// file carries the same line instead of the tournament's points, so that the in-process engine pairs
// every round as matchloom did (with the points, rounds 6 and 7 showed differences that were none).
TEST_F(Controler, BakuDuMoteurPrincipal) {
  tournoi(9, 39);
  db::acceleration::enregistrer_systeme(t->path(), "Baku");
  for (int i : {24, 30, 37}) t->forfait_general(ref(i), 1);
  reglages("[general]\nengine = matchloom\nengine_controle = INTERNE\n[matchloom]\nprogram = " +
           test::matchloom() +
           "\nengine_cmd = '\"${program}\" --dutch \"%1\" -p \"%1.out\"'\nacceleration = BAKU\n");
  std::mt19937 hasard(1);
  for (int r = 1; r <= 7; ++r) {
    apparier(*t, r);
    const auto c = controler(*t, r);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->conforme) << "ronde " << r << " :\n" << fmt::format("{}", fmt::join(c->ecarts, "\n"));
    const auto trf = test::lire(out() / fmt::format("Essai_R{}_controle.trf", r));
    EXPECT_TRUE(trf.ends_with("XXS baku\r\n")) << r;
    EXPECT_EQ(trf.find("\r\n250"), std::string::npos) << r;
    for (const auto& a : t->appariements(r))
      if (a.noir) t->set_resultat(r, a.blanc->ref, 1 + static_cast<int>(hasard() % 3));
  }
}

std::vector<std::string> lignes_250(const std::string& texte) {
  std::vector<std::string> l;
  std::istringstream in(texte);
  for (std::string ligne; std::getline(in, ligne);)
    if (ligne.starts_with("250")) l.push_back(ligne);
  return l;
}

// An accelerated Swiss of 16 players on the shipped settings: matchloom applies Baku only, the
// in-process engine pairs the rounds of the other systems and controls every round.
class ControleAccelere : public Controler {
 protected:
  void preparer(const std::string& systeme, const std::vector<int>& bases) {
    refs.clear();
    fs::remove_all(out());
    for (const char* f : {"Essai.dade", "Essai.qovi"}) fs::remove(dossier / f);
    std::map<std::string, std::string> info = {{"Pairing", systeme == "Perso" ? "Standard" : systeme}};
    for (std::size_t i = 0; i < bases.size(); ++i)
      info["EloBase" + std::to_string(i + 1)] = std::to_string(bases[i]);
    tournoi(7, 16, info);
    if (systeme == "Perso")
      db::acceleration::enregistrer_systeme(
          t->path(), db::acceleration::PERSO,
          db::custom_acceleration::vers_dict("", {"A ; elo >= base1", "B ; elo >= base2", "C"},
                                             {"A ; ronde = 1-2 ; 2", "B ; ronde = 1-2 ; 1"}));
    reglages("[general]\nengine = matchloom\nengine_controle = INTERNE\n[matchloom]\nprogram = " +
             test::matchloom() +
             "\nengine_cmd = '\"${program}\" --dutch \"%1\" -p \"%1.out\"'\nacceleration = BAKU\n");
  }
  void resultats(int r, std::mt19937& hasard) {
    for (const auto& a : t->appariements(r))
      if (a.noir) t->set_resultat(r, a.blanc->ref, 1 + static_cast<int>(hasard() % 3));
  }
  // The exit code of `matchloom check` on the tournament's report cut after round r (0: the round
  // re-paired as it was).
  int verifier(int r) const {
    const auto fichier = dossier / "rapport.trf", sortie = dossier / "check.txt";
    test::ecrire(fichier, db::texte_trf26(*t, {.jusqua = r}));
    const int etat = std::system(fmt::format("'{}' check --dutch '{}' > '{}' 2>&1", test::matchloom(),
                                             fichier.string(), sortie.string())
                                     .c_str());
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
  }
};

// Every system, random results: each round's control file carries the records of the tournament's
// report up to that round, the control finds no difference, and the engine re-pairs each round from the
// report alone, the rounds after the accelerated ones included.
TEST_F(ControleAccelere, ChaqueRondeRejoueeDepuisLeRapport) {
  struct Cas {
    std::string systeme;
    std::vector<int> bases;
  };
  const Cas cas[] = {{"Haley", {2330}},        {"HaleySoft", {2330}},   {"SAD", {2350, 2290}},
                     {"Nicois", {2350, 2290}}, {"Perso", {2350, 2290}}, {"Baku", {}},
                     {"Standard", {}}};
  for (const Cas& c : cas)
    for (unsigned graine = 1; graine <= 3; ++graine) {
      SCOPED_TRACE(fmt::format("{}, graine {}", c.systeme, graine));
      preparer(c.systeme, c.bases);
      std::mt19937 hasard(graine);
      for (int r = 1; r <= 7; ++r) {
        SCOPED_TRACE(fmt::format("ronde {}", r));
        apparier(*t, r);
        const auto controle = controler(*t, r);
        ASSERT_TRUE(controle);
        EXPECT_TRUE(controle->conforme) << fmt::format("{}", fmt::join(controle->ecarts, "\n"));
        resultats(r, hasard);
        const auto rapport = db::texte_trf26(*t, {.jusqua = r});
        EXPECT_EQ(lignes_250(rapport).empty(), c.systeme == "Standard");
        if (c.systeme != "Baku") {
          EXPECT_EQ(lignes_250(test::lire(out() / fmt::format("Essai_R{}_controle.trf", r))),
                    lignes_250(rapport));
        }
        EXPECT_EQ(verifier(r), 0) << test::lire(dossier / "check.txt") << rapport;
      }
    }
}

// Round 3 of a Haley tournament paired as before, from a file without the points of rounds 1 and 2: the
// round stays as played, and both the desk's control and the report's check say it differs.
TEST_F(ControleAccelere, RondePaireeSansLesPointsDesRondesAccelerees) {
  preparer("Haley", {2330});
  std::mt19937 hasard(1);
  for (int r = 1; r <= 2; ++r) {
    apparier(*t, r);
    resultats(r, hasard);
  }
  const auto entree = dossier / "sans_points.trf", paires = dossier / "sans_points.out";
  test::ecrire(entree, db::texte_trf26(*t, {.a_apparier = 3}));
  ASSERT_EQ(std::system(fmt::format("'{}' --dutch '{}' -p '{}' > /dev/null 2>&1", test::matchloom(),
                                    entree.string(), paires.string())
                            .c_str()),
            0);
  std::map<int, int> ref_de;
  for (const auto& [ref, numero] : t->tpn()) ref_de[numero] = ref;
  std::istringstream liste(test::lire(paires));
  int n = 0, blanc = 0, noir = 0;
  liste >> n;
  while (liste >> blanc >> noir) t->apparier(3, ref_de.at(blanc), noir ? ref_de.at(noir) : EXEMPT_REF);
  const auto jouee = t->appariements(3);
  resultats(3, hasard);

  const auto controle = controler(*t, 3);
  ASSERT_TRUE(controle);
  EXPECT_FALSE(controle->conforme);
  EXPECT_FALSE(controle->ecarts.empty());
  EXPECT_EQ(verifier(2), 0);
  EXPECT_EQ(verifier(3), 1) << test::lire(dossier / "check.txt");
  const auto apres = t->appariements(3);
  ASSERT_EQ(apres.size(), jouee.size());
  for (std::size_t i = 0; i < apres.size(); ++i)
    EXPECT_EQ(std::pair(apres[i].blanc->ref, apres[i].noir ? apres[i].noir->ref : 0),
              std::pair(jouee[i].blanc->ref, jouee[i].noir ? jouee[i].noir->ref : 0));
}

}  // namespace
}  // namespace qovi::appariement
