// Computing a round with one engine and writing it: file names, the engines' numbers mapped and
// checked, the fictitious-points forms, and the all-or-nothing write.
#include "appariement/ronde/calcul.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <tuple>

#include "acceleration/acceleration.h"
#include "appariement/configuration/choix_moteur.h"
#include "appariement/ronde/acceleration_moteur.h"
#include "appariement/essai_appariement.h"
#include "export/trf26.h"
#include "fichier/essai_disque.h"

namespace qovi::appariement {
namespace {

using db::EXEMPT_REF;
using test::lire;

class Calcul : public test::EssaiAppariement {
 protected:
  // An engine that hands back the pair list `paires` holds at the time of the run.
  Moteur faux() {
    const auto s = script("faux", "cat '" + (dossier / "paires").string() + "' > \"$1.out\"");
    return {"faux", "'" + s.string() + "' \"%1\"", std::nullopt};
  }
  std::string erreur(const Moteur& m, int ronde = 1) {
    try {
      calculer(*t, ronde, false, m);
      return "";
    } catch (const AppariementError& e) {
      return e.what();
    }
  }
};

TEST(NomDuFichier, PartieDuMoteur) {
  const std::pair<std::string, std::string> cas[] = {
      {"bbpPairings", "bbpPairings"},
      {"bbp 6 (dutch)", "bbp-6-dutch"},
      {"INTERNE (défaut : qovi.xni absent)", "INTERNE-d-faut-qovi-xni-absent"},
      {"INTERNE (défaut : section [bbpPairings] absente)", "INTERNE-d-faut-section-bbpPairings-absente"},
      {"a - b", "a---b"},
      {"éé ()", "moteur"},
      {"", "moteur"},
  };
  for (const auto& [nom, partie] : cas) EXPECT_EQ(_partie_nom(nom), partie) << nom;
}

TEST_F(Calcul, MoteurInterneParDefaut) {
  tournoi(5, 7);
  EXPECT_EQ(apparier(*t, 1).tables, 4);
  EXPECT_TRUE(fs::exists(out() / "Essai_R1_INTERNE-d-faut-qovi-xni-absent.trf"));
  EXPECT_EQ(lire(out() / "Essai_R1_INTERNE-d-faut-qovi-xni-absent.trf.out").substr(0, 2), "4\n");
  EXPECT_NE(lire(out() / "console.log").find("  INTERNE (défaut : qovi.xni absent) : @INTERNE -p (code 0)\n"),
            std::string::npos);
  db::Tournoi relu(t->path());
  EXPECT_EQ(relu.appariements(1).size(), 4u);
  EXPECT_EQ(relu.etat_ronde(1), "EnCours");
}

TEST_F(Calcul, AppariementComplementaire) {
  tournoi(5, 6);
  t->apparier(1, ref(0), ref(5));
  reglages("[general]\nengine = interne\n");
  EXPECT_EQ(apparier(*t, 1, true).tables, 2);
  EXPECT_TRUE(fs::exists(out() / "Essai_R1_comp_INTERNE.trf"));
  EXPECT_EQ(t->appariements(1).size(), 3u);
}

// Another program corrects a round-1 result while the engine pairs round 2 on the old scores: the boards
// are written as computed, and the notice says whose score they did not see.
TEST_F(Calcul, CorrectionPendantLeCalcul) {
  tournoi(5, 4);
  partie(1, 0, 1, 3);
  partie(1, 2, 3, 3);
  test::ecrire(dossier / "paires", "2\n1 3\n2 4\n");
  const std::string ecrire_paires = "cat '" + (dossier / "paires").string() + "' > \"$1.out\"";
  const std::string corriger = "sqlite3 '" + t->path().string() +
                               "' \"UPDATE JOUEUR SET Rd01Res = 1 WHERE Ref = " + std::to_string(ref(0)) +
                               "; UPDATE JOUEUR SET Rd01Res = 3 WHERE Ref = " + std::to_string(ref(1)) + "\"";
  struct Cas {
    std::string corps;
    std::string remarque;
  };
  const std::vector<Cas> cas = {
      {ecrire_paires, ""},
      {corriger + "\n" + ecrire_paires,
       "la ronde 2 est déjà appariée avec l'ancien score de JOUEUR0 P et de JOUEUR1 P ; les tables ne "
       "changent pas"},
  };
  for (const auto& c : cas) {
    const auto s = script("moteur", c.corps);
    reglages("[general]\nengine = faux\n[faux]\nengine_cmd = '\"" + s.string() + "\" \"%1\"'\n");
    const Apparie fait = apparier(*t, 2);
    EXPECT_EQ(fait.tables, 2) << c.corps;
    EXPECT_EQ(fait.remarque, c.remarque) << c.corps;
    t->recharger();
    for (const int i : {0, 1}) t->desapparier(2, ref(i));
  }
}

// Another program enters what round 2 is paired on while the engine pairs it: nothing is written, the
// change stays in the file, and the model knows it has yet to read it.
TEST_F(Calcul, RondeChangeePendantLeCalcul) {
  tournoi(5, 4);
  partie(1, 0, 1, 3);
  partie(1, 2, 3, 3);
  test::ecrire(dossier / "paires", "2\n1 3\n2 4\n");
  const std::string base = "sqlite3 '" + t->path().string() + "' \"";
  const std::string dernier = std::to_string(ref(3));
  struct Cas {
    const char* nom;
    std::string sql;
    std::size_t tables;  // round 2's boards in the file afterwards: the other program's only
    std::string partie;  // the last player's round 2 afterwards (class/result)
  };
  const std::vector<Cas> cas = {
      {"absent", "UPDATE JOUEUR SET Rd02Cl = 'F' WHERE Ref = " + dernier, 0, "F/0"},
      {"forfait général",
       "UPDATE JOUEUR SET Rd02Cl = 'F', Rd03Cl = 'F', Rd04Cl = 'F', Rd05Cl = 'F' WHERE Ref = " + dernier, 0,
       "F/0"},
      {"joker", "UPDATE JOUEUR SET Rd02Cl = 'F', Rd02Res = 2 WHERE Ref = " + dernier, 0, "F/2"},
      {"table",
       "UPDATE JOUEUR SET Rd02Cl = 'B', Rd02Adv = " + std::to_string(ref(1)) + " WHERE Ref = " +
           std::to_string(ref(0)) + "; UPDATE JOUEUR SET Rd02Cl = 'N', Rd02Adv = " + std::to_string(ref(0)) +
           " WHERE Ref = " + std::to_string(ref(1)),
       1, "R/0"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const auto s =
        script("moteur", base + c.sql + "\"\ncat '" + (dossier / "paires").string() + "' > \"$1.out\"");
    reglages("[general]\nengine = faux\n[faux]\nengine_cmd = '\"" + s.string() + "\" \"%1\"'\n");
    const std::string active = t->info_de("RondeActive").value_or("");
    EXPECT_THROW(apparier(*t, 2), db::FichierModifie);
    EXPECT_TRUE(t->modifie_ailleurs());
    const db::Tournoi relu(t->path(), true);
    EXPECT_EQ(relu.info_de("RondeActive").value_or(""), active);
    EXPECT_EQ(relu.appariements(2).size(), c.tables);
    const db::Partie& p = relu.joueur(ref(3))->parties[2];
    EXPECT_EQ(p.cl + "/" + std::to_string(p.res), c.partie);
    ASSERT_EQ(std::system((base + "UPDATE JOUEUR SET Rd02Cl = 'R', Rd02Adv = 0, Rd02Res = 0, Rd03Cl = 'R', "
                                  "Rd04Cl = 'R', Rd05Cl = 'R'\"")
                              .c_str()),
              0);
    t->recharger();
  }
}

TEST_F(Calcul, MoteurIntegreInconnu) {
  tournoi(5, 4);
  EXPECT_EQ(erreur({"x", "@autre -m", {}}), "Moteur intégré inconnu : @autre (seul @INTERNE existe)");
  EXPECT_TRUE(fs::exists(out() / "Essai_R1_x.trf"));
  EXPECT_EQ(erreur({"x", "@", {}}), "Moteur intégré inconnu : @ (seul @INTERNE existe)");
  EXPECT_EQ(erreur({"x", "@tolvane", {}}), "");
  EXPECT_EQ(calculer(*t, 1, false, {"y", "@Interne", {}}).second, out() / "Essai_R1_y.trf.out");
}

// Six players, the last one absent from round 1: pairing numbers 1 to 6 follow the ratings.
TEST_F(Calcul, PairesDuMoteurVerifiees) {
  tournoi(5, 6);
  t->forfait(ref(5), 1);
  const auto m = faux();
  const auto sortie = (out() / "Essai_R1_faux.trf.out").string();
  const std::string incoherents = "Appariements incohérents dans " + sortie;
  const std::string incomplets = "Les appariements de " + sortie + " ne couvrent pas les joueurs disponibles";
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"3\n1 2\n3 4\n5 0\n", ""},           {"2\n1 2\n3 4\n5 0\n", ""},
      {"2\n1 2\n3 4\n5 0\n6 0\n", ""},      {"3\n1 2\n1 4\n5 0\n", incoherents},
      {"3\n1 2\n3 9\n5 0\n", incoherents},  {"3\n0 2\n3 4\n5 0\n", incoherents},
      {"3\n-1 2\n3 4\n5 0\n", incoherents}, {"2\n1 2\n3 4\n", incomplets},
      {"3\n1 2\n3 4\n5 6\n", incomplets},
  };
  for (const auto& [paires, attendu] : cas) {
    test::ecrire(dossier / "paires", paires);
    EXPECT_EQ(erreur(m), attendu) << paires;
  }
  test::ecrire(dossier / "paires", "2\n2 1\n3 4\n5 0\n6 0\n");
  auto [refs, chemin] = calculer(*t, 1, false, m);
  EXPECT_EQ(refs, (std::vector<PaireRefs>{{ref(1), ref(0)}, {ref(2), ref(3)}, {ref(4), EXEMPT_REF}}));
  EXPECT_EQ(chemin, fs::path(sortie));
}

// Outside engines read one byte per character; the in-process engine is told UTF-8.
TEST_F(Calcul, CodageDuFichierTrf) {
  tournoi(5, 2);
  t->modifier_joueur(ref(0), {{"Nom", std::string("ÉLODIE")}});
  test::ecrire(dossier / "paires", "1\n1 2\n");
  calculer(*t, 1, false, faux());
  EXPECT_NE(lire(out() / "Essai_R1_faux.trf").find("\xC9LODIE"), std::string::npos);
  calculer(*t, 1, false, {INTERNE, MOTEUR_DEFAUT, {}});
  EXPECT_NE(lire(out() / "Essai_R1_INTERNE.trf").find("ÉLODIE"), std::string::npos);
}

TEST_F(Calcul, FormesDesPointsFictifs) {
  tournoi(7, 6, {{"Pairing", "Haley"}, {"EloBase1", "2360"}});
  reglages("[non]\nacceleration = NON\n[baku]\nacceleration = baku\n");
  test::ecrire(dossier / "paires", "3\n1 2\n3 4\n5 6\n");
  auto m = faux();
  m.nom = "non";
  EXPECT_EQ(erreur(m), "non ne prend pas en compte les points fictifs (tournoi accéléré)");
  m.nom = "baku";
  EXPECT_EQ(erreur(m), "baku ne prend pas en compte les points fictifs du système " +
                           db::acceleration::libelle(*t) + " (seulement Baku)");
  EXPECT_FALSE(fs::exists(out() / "Essai_R1_baku.trf"));

  t->set_info("Pairing", "Standard");
  db::acceleration::enregistrer_systeme(t->path(), "Baku");
  EXPECT_EQ(erreur(m), "");
  const auto trf = lire(out() / "Essai_R1_baku.trf");
  EXPECT_TRUE(trf.ends_with("XXS baku\r\n")) << trf;
  EXPECT_EQ(trf.find("\r\n250"), std::string::npos);
  EXPECT_EQ(trf.find("\r\nXXA"), std::string::npos);
}

// The records an engine's file carries, by the form its section asks for: none but that form, in an
// accelerated round and in the rounds after it alike; an engine that would ignore them is refused.
TEST_F(Calcul, EnregistrementsQueDemandeLaSection) {
  tournoi(7, 8, {{"Pairing", "Haley"}, {"EloBase1", "2365"}});
  reglages(
      "[s250]\nacceleration = 250\n[xxa]\nacceleration = XXA\n[non]\nacceleration = NON\n[baku]\n"
      "acceleration = BAKU\n[sans]\nengine_cmd = moteur %1\n");
  const auto lignes = [&](const std::string& systeme, int ronde, const Moteur& m) -> std::string {
    t->set_info("Pairing", systeme);
    db::OptionsTrf26 options{.a_apparier = ronde};
    std::string fin;
    try {
      fin = acceleration_moteur(*t, ronde, m, options);
    } catch (const AppariementError&) {
      return "refus";
    }
    std::set<std::string> codes;
    std::istringstream in(db::texte_trf26(*t, options) + fin);
    for (std::string l; std::getline(in, l);)
      for (const char* code : {"250", "XXA", "XXS"})
        if (l.starts_with(code)) codes.insert(code);
    std::string texte;
    for (const auto& c : codes) texte += (texte.empty() ? "" : " ") + c;
    return texte;
  };
  const Moteur s250{"s250", "x", {}}, xxa{"xxa", "x", {}}, non{"non", "x", {}}, baku{"baku", "x", {}},
      sans{"sans", "moteur %1", {}}, interne{"sans", "@INTERNE", {}};
  struct Cas {
    std::string systeme;
    int ronde;
    Moteur moteur;
    std::string attendu;
  };
  const Cas cas[] = {
      {"Haley", 1, s250, "250"},  {"Haley", 3, s250, "250"},  {"Haley", 1, xxa, "XXA"},
      {"Haley", 3, xxa, "XXA"},   {"Haley", 3, sans, "XXA"},  {"Haley", 3, interne, "250"},
      {"Haley", 1, non, "refus"}, {"Haley", 3, non, "refus"}, {"Haley", 3, baku, "refus"},
      {"Baku", 6, baku, "XXS"},   {"Baku", 6, s250, "250"},   {"Baku", 6, sans, "XXA"},
      {"Standard", 3, non, ""},   {"Standard", 3, sans, ""},  {"Standard", 3, baku, ""},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(lignes(c.systeme, c.ronde, c.moteur), c.attendu)
        << c.systeme << " ronde " << c.ronde << ", " << c.moteur.nom << " " << c.moteur.commande;
}

// The shipped engine applies only the Baku acceleration: a round of another system, whose points it
// would ignore, is paired by the in-process engine, accelerated, and so is every round after them, whose
// file carries the accelerated rounds' points; Baku and tournaments without points stay with the
// configured engine.
TEST_F(Calcul, RondeAccelereeParLeMoteurQuiAppliqueSesPoints) {
  const std::string matchloom =
      "[general]\nengine = matchloom\n[matchloom]\nprogram = " + test::matchloom() +
      "\nengine_cmd = '\"${program}\" --dutch \"%1\" -p \"%1.out\"'\nacceleration = BAKU\n";
  tournoi(7, 8, {{"Pairing", "Haley"}, {"EloBase1", "2365"}});
  reglages(matchloom);
  const auto choix = moteur_de_ronde(*t, 1, moteur());
  EXPECT_EQ(choix.moteur.nom, INTERNE);
  EXPECT_EQ(choix.raison,
            "matchloom ne prend pas en compte les points fictifs du système Haley (seulement Baku)");
  EXPECT_EQ(moteur_de_ronde(*t, 6, moteur()).moteur.nom, INTERNE);  // the floats of rounds 1 and 2

  ASSERT_EQ(apparier(*t, 1).tables, 4);
  EXPECT_TRUE(fs::exists(out() / "Essai_R1_INTERNE.trf"));
  EXPECT_FALSE(fs::exists(out() / "Essai_R1_matchloom.trf"));
  const auto haut = [&](int r) { return r == ref(0) || r == ref(1) || r == ref(2) || r == ref(3); };
  for (const auto& a : t->appariements(1))
    EXPECT_EQ(haut(a.blanc->ref), haut(a.noir->ref))
        << a.blanc->nom_complet() << " - " << a.noir->nom_complet();

  t->set_info("Pairing", "Baku");
  EXPECT_EQ(moteur_de_ronde(*t, 1, moteur()).moteur.nom, "matchloom");
  t->set_info("Pairing", "Standard");
  EXPECT_EQ(moteur_de_ronde(*t, 6, moteur()).moteur.nom, "matchloom");
  reglages("[general]\nengine = INTERNE\n");
  t->set_info("Pairing", "Haley");
  EXPECT_EQ(moteur_de_ronde(*t, 1, moteur()), (MoteurDeRonde{moteur(), ""}));
}

// A failure of the model in the middle of the write takes the boards already written back.
TEST_F(Calcul, EcritureToutOuRien) {
  tournoi(5, 6);
  const auto avant = t->joueurs();
  const std::vector<PaireRefs> paires = {{ref(0), ref(1)}, {ref(2), ref(3)}, {ref(0), ref(4)}};
  EXPECT_ANY_THROW(_ecrire_paires(*t, 1, paires));
  for (const auto& [r, j] : avant) {
    const auto& apres = t->joueur(r)->parties[1];
    EXPECT_EQ(std::tie(apres.cl, apres.adv, apres.res, apres.appariee),
              std::tie(j.parties[1].cl, j.parties[1].adv, j.parties[1].res, j.parties[1].appariee));
  }
  EXPECT_EQ(t->etat_ronde(1), "Vide");
  db::Tournoi relu(t->path());
  EXPECT_EQ(relu.etat_ronde(1), "Vide");
  EXPECT_TRUE(relu.appariements(1).empty());
}

// Every game record of the file, read by a second model.
std::string photo(const fs::path& chemin) {
  db::Tournoi relu(chemin, true);
  std::string s = "RondeActive=" + relu.info_de("RondeActive").value_or("") + " ";
  for (const db::Joueur* j : relu.liste_joueurs())
    for (std::size_t r = 1; r < j->parties.size(); ++r) {
      const auto& p = j->parties[r];
      s += fmt::format("{}/{}:{},{},{} ", j->ref, r, p.cl, p.adv.value_or(0), p.res);
    }
  return s;
}

// The disk fills up in the middle of the round: the file is left as it was, boards paired before
// the command included.
TEST_F(Calcul, DisquePleinEnCoursDEcriture) {
  struct Cas {
    const char* quoi;
    std::vector<std::pair<int, int>> deja;  // boards paired before the command
  };
  const Cas cas[] = {{"Apparier", {}}, {"Appariements Complémentaires", {{0, 6}, {7, 1}}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    refs.clear();
    fs::remove_all(dossier / "Essai.dade");
    fs::remove_all(dossier / "Essai.qovi");
    tournoi(5, 13);
    for (const auto& [b, n] : c.deja) t->apparier(1, ref(b), ref(n));
    const std::vector<PaireRefs> paires = {
        {ref(2), ref(8)}, {ref(3), ref(9)}, {ref(4), ref(10)}, {ref(5), ref(11)}, {ref(12), EXEMPT_REF}};
    db::test::disque_plein_apres(*t, 3);
    const auto avant = photo(t->path());
    EXPECT_ANY_THROW(_ecrire_paires(*t, 1, paires));
    EXPECT_EQ(photo(t->path()), avant);
    EXPECT_EQ(db::Tournoi(t->path(), true).info_de("RondeActive"), "0");
    EXPECT_EQ(t->appariements(1).size(), c.deja.size());
    t.reset();
  }
}

// A second process reading the file while a round is written sees no board or all of them; killed
// during the write, the pairing leaves the file with none.
TEST_F(Calcul, UnAutreProcessusVoitToutOuRien) {
  tournoi(5, 30);
  std::vector<PaireRefs> paires;
  for (int i = 0; i < 15; ++i) paires.emplace_back(ref(i), ref(i + 15));
  const fs::path chemin = t->path();
  const fs::path journal = chemin.string() + "-journal";
  const auto apparies = [&](int ronde) {
    // Writable, so that a hot journal left by a killed writer is rolled back.
    auto c = db::connect_access(chemin, false);
    const std::string col = fmt::format("Rd{:02}Cl", ronde);
    return *db::entier(
        c.cursor().execute("SELECT count(*) FROM JOUEUR WHERE " + col + " IN ('B', 'N')").fetchone()->at(0));
  };
  for (const bool tuer : {false, true}) {
    SCOPED_TRACE(tuer ? "tué pendant l'écriture" : "écriture complète");
    const int ronde = tuer ? 2 : 1;
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      try {
        db::Tournoi ecrivain(chemin);
        db::test::ecritures_lentes(ecrivain);  // the writer's own connection is the slow one
        ::close(tube[0]);
        (void)!::write(tube[1], "x", 1);
        _ecrire_paires(ecrivain, ronde, paires);
      } catch (...) {
        code = 1;
      }
      ::_exit(code);
    }
    ::close(tube[1]);
    char c;
    ASSERT_EQ(::read(tube[0], &c, 1), 1);  // the writer is about to write the round
    ::close(tube[0]);
    std::set<std::int64_t> vus;
    int statut = 0;
    for (;;) {
      vus.insert(apparies(ronde));
      if (tuer && fs::exists(journal)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &statut, 0);
        break;
      }
      if (::waitpid(pid, &statut, WNOHANG) == pid) break;
    }
    if (!tuer) {
      ASSERT_TRUE(WIFEXITED(statut));
      EXPECT_EQ(WEXITSTATUS(statut), 0);
    }
    vus.insert(apparies(ronde));
    for (const auto n : vus) EXPECT_TRUE(n == 0 || n == 30) << n << " joueurs appariés vus";
    if (!tuer) {
      EXPECT_EQ(apparies(ronde), 30);
    }
  }
}

}  // namespace
}  // namespace qovi::appariement
