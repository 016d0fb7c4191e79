// The TRF-26 text read by the real pairing engine: every Dutch reference case rebuilt as a
// tournament file, written for its next round, paired by `matchloom pair --dutch` and compared with
// the reference pairing; `matchloom validate` accepts every text written.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "export/trf26.h"
#include "fichier/test_outils.h"
#include "reference/referentiel.h"

// POSIX leaves the declaration of this variable to the program; `executer` passes it on so that
// the engine inherits the environment of the tests.
extern char** environ;

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

// Each case is two files of the same stem: `.trf`, the tournament so far, and `.pairs`, the
// pairing expected for the next round.
const fs::path corpus = fs::path(REPO_ROOT) / "matchloom/testdata/oracle/dutch";

// Binary mode keeps the CR of CR LF lines, which `lire_cas` strips itself. A file that cannot be
// opened reads as an empty string.
std::string lire(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The engine program of the build tree; the build passes its path, or MATCHLOOM_PROGRAMME in the environment.
std::string moteur() {
#ifdef MATCHLOOM_PROGRAMME
  return MATCHLOOM_PROGRAMME;
#else
  const char* env = std::getenv("MATCHLOOM_PROGRAMME");
  // An empty path stands for "no engine": the tests skip on it instead of failing.
  return env ? env : "";
#endif
}

// `code` stays -1 when the program could not be started or was ended by a signal, so 0 means a
// normal, successful exit.
struct Sortie {
  int code = -1;
  std::string texte;
};

// Runs the engine without a shell; standard output and error go to one file.
Sortie executer(std::vector<std::string> args, const fs::path& sortie) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in the order they were added: descriptor 1 must point to the file
  // before 2 is duplicated from it, or errors would go to the tests' own output. Sharing one open
  // file also shares its offset, so neither stream overwrites the other.
  posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, taken by value: they are writable and outlive
  // the spawn. The list must end with a null pointer.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Sortie s;
  // `posix_spawn` does not search PATH, so `argv[0]` has to be a usable path to the engine.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int etat = 0;
    waitpid(pid, &etat, 0);
    s.code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  s.texte = lire(sortie);
  return s;
}

struct Appariement {
  std::set<std::pair<int, int>> parties;  // (white, black)
  std::set<int> exempts;
};

// Reads both the engine's output and the reference files. The first line is dropped, as is any
// line that does not start with two integers; "3 7" is a game with 3 as White, "12 0" puts 12
// among the exempt. Sets make the comparison independent of the order of the lines.
Appariement liste_paires(const std::string& texte) {
  Appariement a;
  std::istringstream in(texte);
  std::string ligne;
  std::getline(in, ligne);
  while (std::getline(in, ligne)) {
    std::istringstream mots(ligne);
    int b = 0, n = 0;
    if (!(mots >> b >> n)) continue;
    if (n == 0)
      a.exempts.insert(b);
    else
      a.parties.insert({b, n});
  }
  return a;
}

// Columns count from 1 and both ends are included, as in the report's layout: (49, 52) takes the
// bytes at indexes 48 to 51. A line that stops before `de`, or a blank field, gives an empty
// string.
std::string colonnes(const std::string& l, std::size_t de, std::size_t a) {
  if (l.size() < de) return "";
  std::string s = l.substr(de - 1, a - de + 1);
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

struct Bloc {
  int adv = 0;
  char couleur = '-';
  char res = ' ';
};

// `blocs[r - 1]` belongs to round r.
struct JoueurCas {
  int id = 0;
  std::string nom, prenom;
  int elo = 0;
  std::vector<Bloc> blocs;
};

struct Cas {
  int rondes = 0;
  std::string couleur = "white1";
  std::vector<JoueurCas> joueurs;
  std::size_t jouees = 0;  // rounds played; declared absentees hold one block more
};

Cas lire_cas(const fs::path& p) {
  Cas c;
  std::istringstream in(lire(p));
  // Number of blocks -> number of players whose line has that many.
  std::map<std::size_t, int> longueurs;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.starts_with("XXR")) c.rondes = std::stoi(l.substr(4));
    if (l.starts_with("XXC")) c.couleur = colonnes(l, 5, 20);
    if (!l.starts_with("001")) continue;
    JoueurCas j;
    j.id = std::stoi(colonnes(l, 5, 8));
    std::istringstream nom(colonnes(l, 15, 47));
    nom >> j.nom >> j.prenom;
    auto elo = colonnes(l, 49, 52);
    j.elo = elo.empty() ? 0 : std::stoi(elo);
    // Blocks are 10 columns apart, the first at 92: opponent in 92-95, colour in 97, result in 99.
    // The indexes count from 0, so `l[col + 6]` is column 99 for round 1, and the length test
    // keeps it inside the line.
    for (std::size_t col = 92; l.size() >= col + 7; col += 10) {
      auto adv = colonnes(l, col, col + 3);
      j.blocs.push_back({adv.empty() ? 0 : std::stoi(adv), l[col + 4], l[col + 6]});
    }
    ++longueurs[j.blocs.size()];
    c.joueurs.push_back(std::move(j));
  }
  // The commonest block count is taken as the rounds played: with ten players at 3 blocks and two
  // absentees at 4, it is 3. On a tie the smaller count wins, as the map is walked in ascending
  // order.
  c.jouees = std::max_element(longueurs.begin(), longueurs.end(), [](auto& a, auto& b) {
               return a.second < b.second;
             })->first;
  return c;
}

// A bye or an absence declared without a pairing.
void absence(Tournoi& t, int ref, int r, char res) {
  // Codes 2 and 6 are those that `resultat_absent` turns back into "H" and "F".
  if (res == 'H')
    t.joker(ref, r, 2);
  else if (res == 'F')
    t.joker(ref, r, 6);
  else
    t.forfait(ref, r);
}

// Inverse of `RESULTATS_TRF`, seen from White. "-" alone is ambiguous, hence Black's mark: 4 when
// Black has "+", 5 when neither player won.
int code_blanc(char blanc, char noir) {
  switch (blanc) {
    case '1':
      return 3;
    case '0':
      return 1;
    case '=':
      return 2;
    case '+':
      return 6;
    case '-':
      return noir == '+' ? 4 : 5;
  }
  throw std::invalid_argument(std::string("résultat inattendu ") + blanc);
}

// The case rebuilt through the tournament model, as an arbiter would have entered it.
void construire(Tournoi& t, const Cas& c, std::map<int, int>& ref_de) {
  for (const auto& j : c.joueurs)
    ref_de[j.id] = t.ajouter_joueur({{"Nom", j.nom},
                                     {"Prenom", j.prenom},
                                     {"Elo", std::int64_t{j.elo}},
                                     {"Fide", std::string(j.elo ? "F" : "")}});
  // One round beyond those played, to enter the absences declared for the round to pair; players
  // without a block for it are passed over.
  for (std::size_t r = 1; r <= c.jouees + 1; ++r) {
    for (const auto& j : c.joueurs) {
      if (j.blocs.size() < r) continue;
      const Bloc& b = j.blocs[r - 1];
      const int ref = ref_de.at(j.id), ronde = static_cast<int>(r);
      if (b.adv == 0 && b.res == 'U')
        t.apparier(ronde, ref, EXEMPT_REF);
      else if (b.adv == 0)
        absence(t, ref, ronde, b.res);
      else if (b.couleur == 'w') {
        // Only White's block enters the game, so it is not entered twice. The index relies on the
        // players being listed by number from 1 without a gap.
        const Bloc& noir = c.joueurs[static_cast<std::size_t>(b.adv - 1)].blocs[r - 1];
        t.apparier(ronde, ref, ref_de.at(b.adv));
        t.set_resultat(ronde, ref, code_blanc(b.res, noir.res));
      }
    }
  }
}

std::vector<std::string> noms_cas() {
  std::vector<std::string> noms;
  for (const auto& e : fs::directory_iterator(corpus))
    if (e.path().extension() == ".trf") noms.push_back(e.path().stem().string());
  // Directory order is unspecified; sorting keeps the order of the tests stable.
  std::sort(noms.begin(), noms.end());
  return noms;
}

class AllerRetourMoteur : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // A skip in `SetUp` also keeps the test body from running.
    if (moteur().empty()) GTEST_SKIP() << "programme matchloom introuvable (MATCHLOOM_PROGRAMME)";
  }
  test::DossierTemporaire dossier;
};

TEST_P(AllerRetourMoteur, LeMoteurRetrouveLAppariementAttendu) {
  const Cas c = lire_cas(corpus / (GetParam() + ".trf"));
  ASSERT_GT(c.rondes, 0);
  fs::path chemin = dossier / "cas.dade";
  creer_tournoi(chemin, {{"Nom", GetParam()}, {"NbrRondes", std::to_string(c.rondes)}, {"ClassElo", "Elo"}});
  Tournoi t(chemin);
  std::map<int, int> ref_de;
  construire(t, c, ref_de);
  const auto tpn = t.tpn();
  // The text carries pairing numbers while the reference pairing uses the case's own: they must
  // coincide for the comparison to mean anything.
  for (const auto& [id, ref] : ref_de) ASSERT_EQ(tpn.at(ref), id) << "numéro d'appariement";

  const int ronde = static_cast<int>(c.jouees) + 1;
  fs::path trf = dossier / "cas.trf";
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the engine opens it.
  std::ofstream(trf, std::ios::binary)
      << texte_trf26(t, {.a_apparier = ronde, .couleur_initiale = c.couleur});

  auto valide = executer({moteur(), "validate", trf.string()}, dossier / "validate.txt");
  EXPECT_EQ(valide.code, 0) << valide.texte;
  auto paire = executer({moteur(), "pair", "--dutch", trf.string()}, dossier / "pair.txt");
  ASSERT_EQ(paire.code, 0) << paire.texte;
  Appariement obtenu = liste_paires(paire.texte);
  for (const auto& j : c.joueurs)
    if (j.blocs.size() > c.jouees) obtenu.exempts.erase(j.id);  // declared absent: not paired
  const Appariement attendu = liste_paires(lire(corpus / (GetParam() + ".pairs")));
  EXPECT_EQ(obtenu.parties, attendu.parties);
  EXPECT_EQ(obtenu.exempts, attendu.exempts);
}

// Each case writes thousands of small transactions: on a memory file system they skip the disk flushes.
class DossiersEnMemoire : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
  }
};
// Registered during static initialisation, hence before the tests run. GoogleTest takes ownership
// of the object, which must not be deleted here.
const auto* const en_memoire = ::testing::AddGlobalTestEnvironment(new DossiersEnMemoire);

// The suffix is the case name without its first five characters; GoogleTest needs it unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cas, AllerRetourMoteur, ::testing::ValuesIn(noms_cas()),
                         [](const auto& info) { return info.param.substr(5); });

// Texts of every mode, with accents, forfeits, declared byes and virtual points, pass the engine's check:
// the pairing-mode texts with its default profile, the others (no initial colour) with the minimal one.
TEST(ValidationMoteur, ToutesLesFormesSontAcceptees) {
  if (moteur().empty()) GTEST_SKIP() << "programme matchloom introuvable (MATCHLOOM_PROGRAMME)";
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "Open é.dade";
  creer_tournoi(chemin, {{"Nom", "Open d'été"},
                         {"Lieu", "Besançon"},
                         {"NbrRondes", "4"},
                         {"DateDebut", "2026-07-01"},
                         {"DateRd1", "2026-07-01"},
                         {"Cadence", "90 min + 30 s"}});
  Tournoi t(chemin);
  std::vector<int> r;
  // Once in Latin-1, "Ł" becomes "?" and "Ễ" becomes "E". The last name has 32 characters, so with
  // its comma it fills the 33 columns of the name and the first name is cut off.
  const char* noms[] = {
      "ÉMILE", "ŁUKASZ", "ZOÉ", "MÜLLER", "NGUYỄN", "O'BRIEN", "DE LA TRÈS LONGUE FAMILLE ROYALE"};
  // Rating types alternate between "F" and "N", so that the rating options change the text; the
  // FIDE codes start with zeros, which the report drops.
  for (int i = 0; i < 7; ++i)
    r.push_back(t.ajouter_joueur({{"Nom", std::string(noms[i])},
                                  {"Prenom", std::string("Prénom")},
                                  {"Elo", std::int64_t{2300 - 50 * i}},
                                  {"Fide", std::string(i % 2 ? "N" : "F")},
                                  {"FideCode", std::string("000") + std::to_string(100 + i)},
                                  {"Federation", std::string("FRA")},
                                  {"NeLe", Date{1980 + i, 1 + i, 10 + i}}}));
  t.apparier(1, r[0], r[3]);
  t.set_resultat(1, r[0], 3);
  t.apparier(1, r[4], r[1]);
  t.set_resultat(1, r[4], 6);
  t.apparier(1, r[2], r[5]);
  t.set_resultat(1, r[2], 2);
  t.apparier(1, r[6], EXEMPT_REF);
  t.apparier(2, r[1], r[0]);
  t.set_resultat(2, r[1], 1);  // the engine reads no "?" (a game under control without result)
  t.joker(r[2], 2, 2);
  t.forfait(r[6], 2);
  struct Forme {
    std::string nom;
    OptionsTrf26 o;
    std::string profil;
  };
  // The virtual points {1, 1, 0, 0} give a single "250" record for rounds 1 to 2, as runs of zero
  // are not written.
  const std::vector<Forme> formes = {
      {"export", {}, "minimal"},
      {"a_apparier",
       {.a_apparier = 2,
        .couleur_initiale = "black1",
        .acceleration = {{r[6], {1, 1, 0, 0}}},
        .format_acceleration = "250"},
       "standard"},
      {"controle", {.controle = 2, .format_exempt = "BBU"}, "standard"},
      {"jusqua", {.jusqua = 1, .toutes_cotes = true, .cotes_nc = false}, "minimal"},
  };
  for (const auto& [nom, o, profil] : formes) {
    fs::path trf = dossier / (nom + ".trf");
    // Converted as the real export does it, so the engine reads Latin-1 bytes and each character
    // keeps its column.
    std::ofstream(trf, std::ios::binary) << latin1(texte_trf26(t, o));
    auto s = executer({moteur(), "validate", trf.string(), "--profile", profil}, dossier / "validate.txt");
    EXPECT_EQ(s.code, 0) << nom << "\n" << s.texte << lire(trf);
    // Nor a word on the virtual points, which other engines would refuse with match points.
    EXPECT_EQ(s.texte.find("250:"), std::string::npos) << nom << "\n" << s.texte;
  }
  auto s = executer({moteur(), "validate", export_trf26(t).string(), "--profile", "minimal"},
                    dossier / "validate.txt");
  EXPECT_EQ(s.code, 0) << s.texte;
}

}  // namespace
}  // namespace qovi::db
