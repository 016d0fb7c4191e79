// The entry journal on real tournament files: line format, header, reading back, concurrent appends.
#include "export/journal.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <regex>

#include <gtest/gtest.h>

#include "fichier/stockage/acces.h"
#include "fichier/test_outils.h"
#include "reference/referentiel.h"

namespace qovi::db {
namespace {
// Above zero: every write of this program stops after that many bytes and lets the other process
// run, as a write to a full disk or a network share may, so that an unlocked append gets cut.
std::atomic<std::size_t> morceau_ecrit{0};
// Zero or above: the disk fills after that many more bytes; the write that reaches it is short, the next
// fails with ENOSPC.
std::atomic<long> place_restante{-1};
}  // namespace
}  // namespace qovi::db

// Stands in for the C library's write in this test program only.
extern "C" ssize_t write(int fd, const void* octets, std::size_t n) {
  if (const long place = qovi::db::place_restante.load(); place >= 0) {
    if (place == 0) {
      errno = ENOSPC;
      return -1;
    }
    const auto fait = ::syscall(SYS_write, fd, octets, std::min(n, static_cast<std::size_t>(place)));
    if (fait > 0) qovi::db::place_restante -= fait;
    return fait;
  }
  const std::size_t morceau = qovi::db::morceau_ecrit.load();
  if (morceau == 0) return ::syscall(SYS_write, fd, octets, n);
  const auto fait = ::syscall(SYS_write, fd, octets, std::min(n, morceau));
  ::usleep(50);
  return fait;
}

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

// The file's lines but the marks of the tournament each entry was written on.
std::vector<std::string> lignes(const fs::path& p) {
  std::vector<std::string> l;
  std::ifstream in(p, std::ios::binary);
  for (std::string s; std::getline(in, s);)
    if (!s.starts_with("# fichier ") && !s.starts_with("# joueurs\t")) l.push_back(s);
  return l;
}

std::vector<std::string> champs(const std::string& ligne) {
  std::vector<std::string> f;
  std::size_t debut = 0;
  for (;;) {
    auto tab = ligne.find('\t', debut);
    f.push_back(ligne.substr(debut, tab - debut));
    if (tab == std::string::npos) return f;
    debut = tab + 1;
  }
}

class JournalTest : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "Open B.dade";
  std::unique_ptr<Tournoi> t;
  int ref_a = 0, ref_b = 0;

  void SetUp() override {
    creer_tournoi(chemin, {{"Nom", "Open B"}, {"NbrRondes", "5"}});
    t = std::make_unique<Tournoi>(chemin);
    ref_a = t->ajouter_joueur({{"Nom", std::string("DUPONT")}, {"Prenom", std::string("Ana")}});
    ref_b = t->ajouter_joueur({{"Nom", std::string("MARTIN")}, {"Prenom", std::string("Luc")}});
  }
  const Joueur& a() const { return *t->joueur(ref_a); }
  const Joueur& b() const { return *t->joueur(ref_b); }
  fs::path journal() const { return dossier / "out" / "Open B_resultats.log"; }
};

TEST_F(JournalTest, PremiereSaisieCreeDossierEnteteEtLigne) {
  ASSERT_FALSE(fs::exists(dossier / "out"));
  journal_resultat(*t, 2, 4, a(), b(), std::nullopt, 3);
  auto l = lignes(journal());
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0],
            "# journal des saisies, format 2 : "
            "date\tsource\taction\tronde\ttable\tblanc\tnoir\tavant\tapres\ttexte");
  auto f = champs(l[1]);
  ASSERT_EQ(f.size(), 10u);
  EXPECT_TRUE(std::regex_match(f[0], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << f[0];
  EXPECT_EQ(
      std::vector<std::string>(f.begin() + 1, f.end()),
      (std::vector<std::string>{"qovi", "resultat", "2", "4", std::to_string(ref_a), std::to_string(ref_b),
                                "0", "3", "DUPONT Ana - MARTIN Luc : (vide) -> 1-0"}));
  // The model does not take its own journal line for another program's change.
  EXPECT_FALSE(t->modifie_ailleurs());
}

// Each writer's columns, as the line holds them after the date.
TEST_F(JournalTest, ColonnesDeChaqueAction) {
  Joueur absent;  // opponent missing from the file
  absent.ref = 77;
  absent.fiche["Nom"] = std::string("?");
  struct Cas {
    std::function<void()> ecrire;
    std::vector<std::string> attendu;
  };
  const std::string a_ = std::to_string(ref_a), b_ = std::to_string(ref_b);
  std::vector<Cas> cas = {
      {[&] { journal_resultat(*t, 1, 1, a(), absent, 7, std::nullopt, "qoviweb tablette 3"); },
       {"qoviweb tablette 3", "resultat", "1", "1", a_, "77", "7", "0", "DUPONT Ana - ? : 0-0 -> (vide)"}},
      {[&] { journal_permutation(*t, 3, 2, a(), b()); },
       {"qovi", "permuter", "3", "2", a_, b_, "", "", "Couleurs permutées : MARTIN Luc - DUPONT Ana"}},
      {[&] { journal_absence(*t, 0, b(), "present", "abandon", "qovi inscriptions"); },
       {"qovi inscriptions", "absence", "", "", b_, "", "present", "abandon",
        "MARTIN Luc : present -> abandon"}},
      {[&] { journal_absence(*t, 4, b(), "absent", "joker_demi"); },
       {"qovi", "absence", "4", "", b_, "", "absent", "joker_demi", "MARTIN Luc : absent -> joker_demi"}},
      {[&] { journal_pointage(*t, a(), true); },
       {"qovi", "pointage", "", "", a_, "", "0", "1", "DUPONT Ana : pointé"}},
      {[&] { journal_pointage(*t, a(), false); },
       {"qovi", "pointage", "", "", a_, "", "1", "0", "DUPONT Ana : dépointé"}},
      {[&] { journal_commentaire(*t, a(), "", "retard"); },
       {"qovi", "commentaire", "", "", a_, "", "", "retard", "DUPONT Ana : commentaire « retard »"}},
      {[&] { journal_tournoi(*t, "Ronde 2 appariée", 2); },
       {"qovi", "info", "2", "", "", "", "", "", "Ronde 2 appariée"}},
      {[&] { journal_tournoi(*t, "Désappariement"); },
       {"qovi", "info", "", "", "", "", "", "", "Désappariement"}},
  };
  for (std::size_t i = 0; i < cas.size(); ++i) {
    cas[i].ecrire();
    auto l = lignes(journal());
    auto f = champs(l.back());
    ASSERT_EQ(f.size(), 10u) << i;
    EXPECT_EQ(std::vector<std::string>(f.begin() + 1, f.end()), cas[i].attendu) << i;
  }
  EXPECT_EQ(lignes(journal()).size(), cas.size() + 1);  // one header only
}

TEST_F(JournalTest, TabulationsEtFinsDeLigneDevenuesBlancs) {
  journal_commentaire(*t, a(), "vieux\tcommentaire", "ligne 1\r\nligne\t2\rfin");
  auto l = lignes(journal());
  ASSERT_EQ(l.size(), 2u);
  auto f = champs(l[1]);
  ASSERT_EQ(f.size(), 10u);
  EXPECT_EQ(f[7], "vieux commentaire");
  EXPECT_EQ(f[8], "ligne 1  ligne 2 fin");
  EXPECT_EQ(f[9], "DUPONT Ana : commentaire « ligne 1  ligne 2 fin »");
  auto lu = lire_journal(journal());
  ASSERT_EQ(lu.size(), 1u);
  EXPECT_EQ(lu[0].apres, Valeur(std::string("ligne 1  ligne 2 fin")));
}

// A phone's name or comment cannot recolour the arbiter's terminal or reorder what the line shows.
TEST_F(JournalTest, SequencesEtInversionsBidiNeutraliseesDansLeJournal) {
  const std::string fffd = "\xEF\xBF\xBD";
  journal_commentaire(*t, a(), "",
                      "\x1b[31mrouge\xE2\x80\xAE"
                      "1-0\x07");
  journal_pointage(*t, a(), true,
                   "Tel \xE2\x81\xA6"
                   "Ana\xC2\x9B");
  auto l = lignes(journal());
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(champs(l[1])[8], fffd + "[31mrouge" + fffd + "1-0" + fffd);
  EXPECT_EQ(champs(l[2])[1], "Tel " + fffd + "Ana" + fffd);
  EXPECT_EQ(l[1].find('\x1b'), std::string::npos);
}

// The journal's readers end lines at CR and LF only: the other line separators a comment may hold are
// kept, beside a control still neutralised, and the line reads back with the comment as stored.
TEST_F(JournalTest, SeparateursUnicodeGardesDansLeJournal) {
  const std::string fffd = "\xEF\xBF\xBD";
  const std::string commentaire = "NEL\xC2\x85LS\xE2\x80\xA8PS\xE2\x80\xA9\xC2\x85";
  journal_commentaire(*t, a(), "\xE2\x80\xA8", commentaire + "\x1b");
  auto l = lignes(journal());
  ASSERT_EQ(l.size(), 2u);
  const auto f = champs(l[1]);
  ASSERT_EQ(f.size(), 10u);
  EXPECT_EQ(f[8], commentaire + fffd);
  const auto lu = lire_journal(journal());
  ASSERT_EQ(lu.size(), 1u);
  EXPECT_EQ(lu[0].avant, Valeur(std::string("\xE2\x80\xA8")));
  EXPECT_EQ(lu[0].apres, Valeur(commentaire + fffd));
  EXPECT_EQ(lu[0].texte, "DUPONT Ana : commentaire « " + commentaire + fffd + " »");
}

TEST_F(JournalTest, AncienFichierSansEnteteLaRecoitUneFois) {
  fs::create_directories(dossier / "out");
  std::ofstream(journal(), std::ios::binary) << "2020-01-01 10:00:00\tqovi\tresultat\t1\t1\t2\t3\t0\t3\n";
  // A file this run has already checked gets no second header; a new path is checked once.
  journal_tournoi(*t, "un");
  journal_tournoi(*t, "deux");
  auto l = lignes(journal());
  ASSERT_EQ(l.size(), 4u);
  EXPECT_TRUE(l[1].starts_with("# journal des saisies, format 2 : date\t"));
  EXPECT_TRUE(l[2].ends_with("\tun"));
  EXPECT_TRUE(l[3].ends_with("\tdeux"));
}

TEST(LireJournal, ChampsTypesEtLignesIgnorees) {
  test::DossierTemporaire dossier;
  fs::path p = dossier / "autre.log";
  std::ofstream(p, std::ios::binary)
      << "# journal des saisies, format 2 : date\tsource\n"
      << "2026-03-01 14:02:03\tqovi\tresultat\t-2\t\t12\t13\t0\t3\tA - B : (vide) -> 1-0\r\n"
      << "# commentaire\n"
      << "2026-03-01 14:02:04\tqovi\tabsence\tdeux\t\t12\t\tpresent\tabsent\tA : present -> absent\r"
      << "2026-03-01 14:02:05\tqovi\tpointage\t\t\t12\t\t0\t1\tA : pointé\n"
      << "neuf\tchamps\t\t\t\t\t\t\t\n"
      << "onze\tchamps\t\t\t\t\t\t\t\t\t\t\n"
      << "2026-03-01 14:02:06\tqovi\tresultat\t1\t1\t2\t3\tx\t\tA \xff\xfe B\n";
  auto l = lire_journal(p);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].date, "2026-03-01 14:02:03");
  EXPECT_EQ(l[0].ronde, -2);
  EXPECT_EQ(l[0].table, std::nullopt);
  EXPECT_EQ(l[0].blanc, 12);
  EXPECT_EQ(l[0].noir, 13);
  EXPECT_EQ(l[0].avant, Valeur(std::int64_t{0}));
  EXPECT_EQ(l[0].apres, Valeur(std::int64_t{3}));
  EXPECT_EQ(l[0].texte, "A - B : (vide) -> 1-0");
  EXPECT_EQ(l[1].action, "absence");
  EXPECT_EQ(l[1].ronde, std::nullopt);
  EXPECT_EQ(l[1].avant, Valeur(std::string("present")));
  EXPECT_EQ(l[1].apres, Valeur(std::string("absent")));
  EXPECT_EQ(l[2].avant, Valeur(std::int64_t{0}));
  EXPECT_EQ(l[2].apres, Valeur(std::int64_t{1}));
  EXPECT_TRUE(est_nul(l[3].avant));
  EXPECT_TRUE(est_nul(l[3].apres));
  EXPECT_EQ(l[3].texte, "A \xEF\xBF\xBD\xEF\xBF\xBD B");
}

// A full disk cuts an append part way: the file goes back to what it held, and the entry written again once
// there is room is read back whole.
TEST_F(JournalTest, DisquePleinNeLaissePasDeMorceau) {
  journal_tournoi(*t, "début");
  const std::string ligne_type =
      "2026-12-30 21:46:10\tqovi\tresultat\t3\t6\t10\t6\t1\t3\tDUPONT Ana - MARTIN";
  struct Cas {
    const char* ou;
    long place;
  } cas[] = {{"dans la date", 7},
             {"à la tabulation après la date", 19},
             {"dans un nombre", 34},
             {"dans le texte", static_cast<long>(ligne_type.size()) - 4}};
  for (const auto& c : cas) {
    const auto avant = fs::file_size(journal());
    place_restante = c.place;
    EXPECT_THROW(journal_resultat(*t, 3, 6, a(), b(), 1, 3), std::system_error) << c.ou;
    place_restante = -1;
    EXPECT_EQ(fs::file_size(journal()), avant) << c.ou;
    journal_resultat(*t, 3, 6, a(), b(), 1, 3);
  }
  const auto l = lire_journal(journal());
  ASSERT_EQ(l.size(), std::size(cas) + 1);
  for (std::size_t i = 1; i < l.size(); ++i) EXPECT_EQ(l[i].texte, "DUPONT Ana - MARTIN Luc : 0-1 -> 1-0");
}

// A fragment that a failed write left (an older version, or a disk that refused to shrink the file) does
// not take the next line with it.
TEST(LireJournal, LigneColleeAUnMorceauLueDepuisSaDate) {
  const std::string entiere =
      "2026-12-30 21:46:11\tqoviweb Arbitre\tresultat\t3\t6\t10\t6\t1\t3\tB - P : 0-1 -> 1-0";
  const std::string morceaux[] = {"2026-12-3", "2026-12-30 21:46:10",
                                  "2026-12-30 21:46:10\tqoviweb\tresultat\t3\t6",
                                  "2026-12-30 21:46:10\tqoviweb\tresultat\t3\t6\t10\t6\t1\t3\tBonnet Th\xc3"};
  for (const std::string& morceau : morceaux) {
    test::DossierTemporaire dossier;
    std::ofstream(dossier / "j.log", std::ios::binary) << morceau << entiere << "\n";
    const auto l = lire_journal(dossier / "j.log");
    ASSERT_EQ(l.size(), 1u) << morceau;
    EXPECT_EQ(l[0].date, "2026-12-30 21:46:11") << morceau;
    EXPECT_EQ(l[0].source, "qoviweb Arbitre") << morceau;
    EXPECT_EQ(l[0].apres, Valeur(std::int64_t{3})) << morceau;
    EXPECT_EQ(l[0].texte, "B - P : 0-1 -> 1-0") << morceau;
  }
}

TEST(LireJournal, EnteteSeuleEtFichierAbsent) {
  test::DossierTemporaire dossier;
  std::ofstream(dossier / "vide.log") << "# journal des saisies, format 2 : date\n";
  EXPECT_TRUE(lire_journal(dossier / "vide.log").empty());
  EXPECT_THROW(lire_journal(dossier / "absent.log"), std::system_error);
}

TEST_F(JournalTest, DossierImpossibleEstUneErreur) {
  std::ofstream(dossier / "out") << "un fichier à la place du dossier";
  EXPECT_THROW(journal_tournoi(*t, "x"), std::exception);
}

// The desktop program and the web companion append at once: no line lost, none cut into another.
// Each entry goes with the identity of the tournament it was written on; a tournament made again under the
// same name finds the old journal set aside, and reads none of the lines written on another tournament.
TEST_F(JournalTest, ChaqueLigneDitSonTournoi) {
  journal_pointage(*t, a(), true);
  std::vector<std::string> brutes;
  {
    std::ifstream in(journal(), std::ios::binary);
    for (std::string s; std::getline(in, s);) brutes.push_back(s);
  }
  ASSERT_EQ(brutes.size(), 4u);
  EXPECT_EQ(brutes[1], "# fichier " + texte_identite(identite_du_fichier(chemin)));
  EXPECT_EQ(brutes[2], "# joueurs\t" + std::to_string(ref_a) + "\tDUPONT Ana\t\t\t");
  EXPECT_EQ(lire_journal(*t).size(), 1u);
  // The same journal beside another tournament of this name.
  const fs::path autre = dossier / "autre.dade";
  creer_tournoi(autre, {{"Nom", "Open B"}, {"NbrRondes", "5"}});
  EXPECT_NE(identite_du_fichier(autre), identite_du_fichier(chemin));
  t.reset();
  fs::remove(chemin);
  fs::copy_file(autre, chemin);
  Tournoi refait(chemin);
  EXPECT_TRUE(lire_journal(refait).empty());
  EXPECT_EQ(lire_journal(journal()).size(), 1u);
  // Made again through the creation itself: the old journal is kept aside, none of it read.
  refait.close();
  fs::remove(chemin);
  creer_tournoi(chemin, {{"Nom", "Open B"}, {"NbrRondes", "5"}});
  EXPECT_FALSE(fs::exists(journal()));
  bool gardee = false;
  for (const auto& e : fs::directory_iterator(dossier / "out"))
    gardee |= e.path().filename().string().starts_with("Open B_resultats.log.precedent-");
  EXPECT_TRUE(gardee);
}

// Each line names the players its Refs hold as the program knows them when it writes it, in a mark of its
// own that readers of the older format skip: the line itself keeps its ten fields, and a line written
// without the mark reads as before.
TEST_F(JournalTest, ChaqueLigneNommeSesJoueurs) {
  t->modifier_joueur(ref_a, {{"NrFFE", std::string("A11111")},
                             {"Club", std::string("Rennes")},
                             {"NeLe", std::string("1990-05-04")}});
  journal_resultat(*t, 1, 1, a(), b(), std::nullopt, 3);
  std::ofstream(journal(), std::ios::app)
      << "2027-01-02 10:00:00\tqovi\tpointage\t\t\t" << ref_b << "\t\t0\t1\tMARTIN Luc : pointé\n";
  const auto lues = lire_journal(journal());
  ASSERT_EQ(lues.size(), 2u);
  ASSERT_EQ(lues[0].personnes.size(), 2u);
  const JoueurNomme& p = lues[0].personnes[0];
  EXPECT_EQ(p.ref, ref_a);
  EXPECT_EQ(p.nom, "DUPONT Ana");
  EXPECT_EQ(p.licence, "A11111");
  EXPECT_EQ(p.club, "Rennes");
  EXPECT_EQ(p.ne_le.substr(0, 10), "1990-05-04");
  EXPECT_EQ(lues[0].personnes[1].nom, "MARTIN Luc");
  EXPECT_TRUE(lues[1].personnes.empty());
  for (const std::string& l : lignes(journal()))
    if (!l.starts_with("#")) EXPECT_EQ(champs(l).size(), COLONNES_JOURNAL.size()) << l;
  // The check-in's words agree with the player's sex.
  t->modifier_joueur(ref_a, {{"Sexe", std::string("F")}});
  journal_pointage(*t, a(), true);
  journal_pointage(*t, a(), false);
  journal_pointage(*t, b(), true);
  const auto pointages = lire_journal(journal());
  ASSERT_EQ(pointages.size(), 5u);
  EXPECT_EQ(pointages[2].texte, "DUPONT Ana : pointée");
  EXPECT_EQ(pointages[3].texte, "DUPONT Ana : dépointée");
  EXPECT_EQ(pointages[4].texte, "MARTIN Luc : pointé");
}

// A file without identity where the tournament's journal lies (a copy saved over it, a dump and reload) is
// that tournament's when it holds the players its lines name: for every program reading the journal, and
// once our first write gives it the tournament's identity. Another file made under the same name by another
// program, with other players, takes none of its lines, whatever the journal's last mark says.
TEST_F(JournalTest, UnFichierSansIdentiteGardeLesLignesDuTournoiQuIlRemplace) {
  const auto sans_identite = [](const fs::path& copie) {
    Connexion c = connect_access(copie, false);
    donner_identite(c, SANS_IDENTITE);
  };
  journal_pointage(*t, a(), true);
  const Identite id = identite_du_fichier(chemin);
  ASSERT_NE(id, SANS_IDENTITE);
  fs::copy_file(chemin, dossier / "copie.dade");
  sans_identite(dossier / "copie.dade");
  t.reset();
  fs::rename(dossier / "copie.dade", chemin);
  Tournoi copie(chemin);
  EXPECT_EQ(identite_du_tournoi(copie), id);
  EXPECT_EQ(lire_journal(copie).size(), 1u);
  EXPECT_TRUE(prendre_pour_le_tournoi(copie, id));
  EXPECT_FALSE(prendre_pour_le_tournoi(copie, id));
  EXPECT_EQ(identite_du_tournoi(Tournoi(chemin, true)), id);
  journal_pointage(copie, *copie.joueur(ref_a), false);
  EXPECT_EQ(lire_journal(copie).size(), 2u);
  copie.set_info("Lieu", "Vannes");
  EXPECT_EQ(identite_du_fichier(chemin), id);
  journal_pointage(copie, *copie.joueur(ref_a), true);
  EXPECT_EQ(lire_journal(copie).size(), 3u);

  // Deleted, and made again from the blank by another program with other players: none of the old lines,
  // and our first write on it draws a new identity.
  const fs::path neuf_chemin = dossier / "neuf" / "Open B.dade";
  fs::create_directories(neuf_chemin.parent_path());
  creer_tournoi(neuf_chemin, {{"Nom", "Open B"}, {"NbrRondes", "5"}});
  {
    Tournoi autre(neuf_chemin);
    autre.ajouter_joueur({{"Nom", std::string("LEGRAND")}, {"Prenom", std::string("Zoé")}});
  }
  sans_identite(neuf_chemin);
  copie.close();
  fs::rename(neuf_chemin, chemin);
  Tournoi neuf(chemin);
  EXPECT_EQ(identite_du_tournoi(neuf), SANS_IDENTITE);
  EXPECT_TRUE(lire_journal(neuf).empty());
  neuf.set_info("Lieu", "Rennes");
  EXPECT_NE(identite_du_fichier(chemin), id);
  EXPECT_TRUE(lire_journal(neuf).empty());
}

// The journal ending on a `# sans identite` mark (a copy saved over the tournament, left for later), then a
// new tournament made under the name by another program while no program of ours runs: the mark is a hint,
// the new file's other players decide; it takes none of the old lines, nor the old identity.
TEST_F(JournalTest, UneMarqueSansIdentiteNeDonnePasLesLignesAUnNouveauFichier) {
  journal_pointage(*t, a(), true);
  const Identite id = identite_du_fichier(chemin);
  t.reset();
  {
    Connexion c = connect_access(chemin, false);
    donner_identite(c, SANS_IDENTITE);
  }
  {
    Tournoi copie(chemin);
    ASSERT_TRUE(prendre_pour_le_tournoi(copie, id));
  }
  // Another program's file (made elsewhere, then put under the name).
  const fs::path ailleurs = dossier / "ailleurs" / "Open B.dade";
  fs::create_directories(ailleurs.parent_path());
  creer_tournoi(ailleurs, {{"Nom", "Open B"}, {"NbrRondes", "5"}});
  {
    Tournoi neuf(ailleurs);
    neuf.ajouter_joueur({{"Nom", std::string("LEGRAND")}, {"Prenom", std::string("Zoé")}});
    neuf.ajouter_joueur({{"Nom", std::string("PETIT")}, {"Prenom", std::string("Léo")}});
  }
  {
    Connexion c = connect_access(ailleurs, false);
    donner_identite(c, SANS_IDENTITE);
  }
  fs::remove(chemin);
  fs::rename(ailleurs, chemin);
  ASSERT_TRUE(fs::exists(journal()));
  Tournoi neuf(chemin);
  EXPECT_EQ(identite_du_tournoi(neuf), SANS_IDENTITE);
  EXPECT_TRUE(lire_journal(neuf).empty());
  neuf.set_info("Lieu", "Rennes");
  EXPECT_NE(identite_du_fichier(chemin), id);
}

TEST_F(JournalTest, DeuxProcessusSansEntrelacement) {
  journal_tournoi(*t, "début");
  const int n = 300;
  const std::string long_texte(3000, 'x');
  std::vector<pid_t> fils;
  for (int p = 0; p < 2; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      morceau_ecrit = 1000;
      try {
        Tournoi local(chemin);
        for (int i = 0; i < n; ++i) journal_tournoi(local, "p" + std::to_string(p) + " " + long_texte, i);
      } catch (...) {
        code = 1;
      }
      ::_exit(code);
    }
    fils.push_back(pid);
  }
  for (pid_t pid : fils) {
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
  }
  auto l = lire_journal(journal());
  ASSERT_EQ(l.size(), 2u * n + 1);
  int par_processus[2] = {0, 0};
  for (std::size_t i = 1; i < l.size(); ++i) {
    ASSERT_EQ(l[i].texte.size(), long_texte.size() + 3);
    ++par_processus[l[i].texte[1] - '0'];
  }
  EXPECT_EQ(par_processus[0], n);
  EXPECT_EQ(par_processus[1], n);
  EXPECT_EQ(lignes(journal()).size(), 2u * n + 2);
}

TEST(StatutAbsence, DepuisLaPartie) {
  struct Cas {
    Partie p;
    const char* statut;
  } cas[] = {
      {{"R", std::nullopt, 0, false}, "present"}, {{"B", 5, 3, true}, "present"},
      {{"F", std::nullopt, 6, false}, "joker_1"}, {{"F", std::nullopt, 2, false}, "joker_demi"},
      {{"F", std::nullopt, 0, false}, "absent"},  {{"F", std::nullopt, 4, false}, "absent"},
  };
  for (const auto& c : cas) EXPECT_EQ(statut_absence(c.p), c.statut) << c.p.cl << c.p.res;
}

}  // namespace
}  // namespace qovi::db
