/*
 * Feeds raw bytes to a Reception through a socket pair, with no listening server, then checks its
 * queue and the log files it wrote. One thread sends and closes its end while another runs
 * lire_connexion up to that end of stream. The sender object joins both threads when destroyed, so
 * a test that encloses it in a block can check complete results after the closing brace. The test
 * on full queues keeps it alive instead, since the reader is meant to block while the test looks
 * on.
 */
#include "brislog/essai_brislog.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

namespace common3 {
namespace {

namespace fs = std::filesystem;
using essai::attendre;
using essai::lire;

class ReceptionEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT leaves SetUp at once, so the removal below runs only when a test folder has
    // been set.
    ASSERT_FALSE(essai::DOSSIER_ESSAI.empty());
    fs::remove_all(dossier_secours());
  }
  static std::string notes() { return lire(fichier_log(NOM_VISIONNEUSE)); }
};

// Counts occurrences that do not overlap: "\r\n" in "a\r\nb\r\n" gives 2. The pattern must not be
// empty, or the search would not advance.
std::size_t compter(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (auto i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + motif.size())) ++n;
  return n;
}

// Neither argument is escaped, so a caller wanting a quote inside the text must pass the backslash
// too.
std::string enregistrement(const std::string& app, const std::string& texte) {
  return fmt::format(R"({{"app": "{}", "texte": "{}"}})", app, texte) + "\n";
}

// A sender writing `octets` on one end of a socket pair while `reception` reads the other end.
class Emetteur {
 public:
  Emetteur(Reception& reception, std::string octets) {
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, paire_), 0);
    ecrivain_ = std::thread([this, octets = std::move(octets)] {
      std::string_view reste = octets;
      while (!reste.empty()) {
        const ssize_t n = ::send(paire_[1], reste.data(), reste.size(), MSG_NOSIGNAL);
        if (n <= 0) break;
        reste.remove_prefix(static_cast<std::size_t>(n));
      }
      ::close(paire_[1]);
    });
    // Returns once the writer has closed its end and the buffered lines are handled; the
    // descriptor is closed only after both joins.
    lecteur_ = std::thread([this, &reception] { reception.lire_connexion(paire_[0]); });
  }
  ~Emetteur() {
    ecrivain_.join();
    lecteur_.join();
    ::close(paire_[0]);
  }

 private:
  int paire_[2] = {-1, -1};
  std::thread ecrivain_, lecteur_;
};

// Takes what is queued now without waiting, so the sender must have finished first.
std::vector<std::string> textes(Reception& reception) {
  std::vector<std::string> liste;
  while (auto m = reception.recus().essayer_prendre()) liste.push_back(texte_simple((*m)["texte"]));
  return liste;
}

// For example, imbrique(2) gives [[1]].
std::string imbrique(int niveaux, const std::string& coeur = "1") {
  return std::string(static_cast<std::size_t>(niveaux), '[') + coeur +
         std::string(static_cast<std::size_t>(niveaux), ']');
}

TEST_F(ReceptionEssai, EnregistrementProfondementImbriqueRefuse) {
  std::ifstream flux(REPO_ROOT "/common3/brislog/testdata/log-record-deep-array.jsonl", std::ios::binary);
  const std::string hostile((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
  ASSERT_GT(hostile.size(), 40000u);
  // The record itself counts as one level.
  const std::string limite = R"({"app": "p", "texte": )" + imbrique(PROFONDEUR_MAX - 1) + "}\n";
  // With a maximum of 64, the enclosing object plus 64 arrays makes 65 levels, one too many; the
  // line before it stops at exactly 64.
  const std::string au_dela = R"({"app": "p", "texte": )" + imbrique(PROFONDEUR_MAX) + "}\n";
  // Brackets inside a text, after an escaped quote, are no nesting.
  const std::string crochets_dans_un_texte = enregistrement("p", "\\\"" + std::string(500, '['));
  Reception reception;
  {
    Emetteur e(reception, hostile + limite + au_dela + crochets_dans_un_texte + enregistrement("p", "suite"));
  }
  const auto recus = textes(reception);
  ASSERT_EQ(recus.size(), 3u);
  // A value that is not a string comes back as its JSON text.
  EXPECT_EQ(recus[0], imbrique(PROFONDEUR_MAX - 1));
  EXPECT_EQ(recus[1], "\"" + std::string(500, '['));
  EXPECT_EQ(recus[2], "suite");
  EXPECT_FALSE(fs::exists(fichier_log("d")));
  // Two refusals within a minute: one note.
  EXPECT_EQ(compter(notes(), "imbriqués sur plus de 64 niveaux"), 1u) << notes();
}

TEST_F(ReceptionEssai, LigneJsonBorneSaProfondeur) {
  const Enregistrement profond = Enregistrement::parse(imbrique(PROFONDEUR_MAX + 1));
  EXPECT_EQ(ligne_json(Enregistrement::parse(imbrique(PROFONDEUR_MAX))), imbrique(PROFONDEUR_MAX));
  EXPECT_THROW(ligne_json(profond), std::length_error);
  EXPECT_THROW(texte_simple(profond), std::length_error);
}

TEST_F(ReceptionEssai, FilePleineSuspendLaLectureSansRienPerdre) {
  struct Cas {
    const char* nom;
    Bornes bornes;
  };
  // Each record here is 31 bytes with its LF, so the byte bound is 93: three fit and a fourth
  // would bring the total to 124.
  const std::size_t taille = enregistrement("file", "n0").size();
  // Three lines fill either bound.
  for (const Cas& c : {Cas{"messages", {.messages = 3}}, Cas{"octets", {.octets = 3 * taille}}}) {
    fs::remove_all(dossier_secours());
    Reception reception(c.bornes);
    std::string octets;
    for (int i = 0; i < 5; ++i) octets += enregistrement("file", fmt::format("n{}", i));
    // Declared after the reception, so it is destroyed first and its reader has ended before the
    // queue goes.
    Emetteur e(reception, octets);
    EXPECT_TRUE(attendre([&] { return reception.recus().taille() == 3; })) << c.nom;
    // Leaves the reader time to add a fourth record if the bound did not hold it back.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(reception.recus().taille(), 3u) << c.nom;
    std::vector<std::string> vus;
    // Each removal makes room and wakes the blocked reader, so the last two arrive while this loop
    // drains.
    EXPECT_TRUE(attendre([&] {
      while (auto m = reception.recus().essayer_prendre()) vus.push_back(texte_simple((*m)["texte"]));
      return vus.size() == 5;
    })) << c.nom;
    EXPECT_EQ(vus, (std::vector<std::string>{"n0", "n1", "n2", "n3", "n4"})) << c.nom;
    EXPECT_EQ(compter(lire(fichier_log("file")), "\r\n"), 5u) << c.nom;
    EXPECT_EQ(compter(notes(), "File des messages pleine"), 1u) << c.nom;
  }
}

TEST_F(ReceptionEssai, UnMessageSeulPasseMemeAuDelaDeLaBorneEnOctets) {
  // The record weighs far more than 10 bytes, but an empty queue takes any weight.
  Reception reception({.octets = 10});
  { Emetteur e(reception, enregistrement("gros", std::string(1000, 'x'))); }
  EXPECT_EQ(textes(reception), std::vector<std::string>{std::string(1000, 'x')});
}

TEST_F(ReceptionEssai, NouveauxFichiersDeLogBornes) {
  creer_dossier_prive(dossier_secours());
  // A file already there does not use up one of the two new ones.
  std::ofstream(fichier_log("existant")) << "";
  Reception reception({.nouveaux_fichiers = 2});
  {
    Emetteur e(reception, enregistrement("a", "1") + enregistrement("b", "2") + enregistrement("c", "3") +
                              enregistrement("existant", "4") + enregistrement("a", "5") +
                              enregistrement("d", "6") + R"({"cmd": "effacer"})" + "\n");
  }
  // Every record is still shown, and written once.
  EXPECT_EQ(reception.recus().taille(), 7u);
  EXPECT_EQ(compter(lire(fichier_log("a")), "\r\n"), 2u);
  EXPECT_TRUE(fs::exists(fichier_log("b")));
  EXPECT_FALSE(fs::exists(fichier_log("c")));
  EXPECT_FALSE(fs::exists(fichier_log("d")));
  EXPECT_EQ(compter(lire(fichier_log("existant")), "\r\n"), 1u);
  EXPECT_EQ(compter(notes(), "Limite de 2 nouveaux fichiers de log atteinte"), 1u) << notes();
  EXPECT_EQ(compter(notes(), " [INFO] [c] 3\r\n"), 1u) << notes();
  EXPECT_EQ(compter(notes(), " [INFO] [d] 6\r\n"), 1u) << notes();
  // The three lines are one limit note and the diverted records of c and d; the refusal of d falls
  // within the same minute and adds no second note.
  EXPECT_EQ(compter(notes(), "\r\n"), 3u) << notes();
}

}  // namespace
}  // namespace common3
