/*
 * Drives Journal from the building of a record to its arrival, either at a viewer or in the
 * program's log file. Most tests play the viewer with a Serveur on a free port, log through a
 * Journal, then compare what the server queued with what the file holds. Sending goes on apart
 * from the caller, so a test waits with recus() or vider() before it looks. The last tests run a
 * child process that exits or crashes, and the parent reads what it left.
 */
#include "brislog/essai_brislog.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <csignal>

namespace common3 {
namespace {

namespace fs = std::filesystem;
using essai::attendre;
using essai::lire;

// Short waits so the sender's states are seen without waiting their real lengths.
constexpr Delais RAPIDES{
    .connexion = 0.5, .envoi = 1.0, .lancement = 0.3, .pas_lancement = 0.05, .reconnexion = 0.4};

// A log never created reads as empty, so a test can look for a line without checking first that
// the file exists.
std::string contenu_log(const std::string& app) {
  const fs::path chemin = fichier_log(app);
  return fs::exists(chemin) ? lire(chemin) : std::string();
}

// The search resumes one character further on, so overlapping matches count: "aa" is found twice
// in "aaa".
std::size_t occurrences(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (auto i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1)) ++n;
  return n;
}

// Empties the server's queue at each poll until `attendus` records have come or the time is up. It
// returns what it has in both cases, possibly fewer or more than asked, which is why callers check
// the size before indexing.
std::vector<Enregistrement> recus(Serveur& serveur, std::size_t attendus, double secondes = 5.0) {
  std::vector<Enregistrement> liste;
  attendre(
      [&] {
        while (auto m = serveur.recus().essayer_prendre()) liste.push_back(std::move(*m));
        return liste.size() >= attendus;
      },
      secondes);
  return liste;
}

class JournalEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(essai::DOSSIER_ESSAI.empty());
    ::unsetenv("BRISLOG_PORT");
    // Without the variable and the port file, a Journal given no port cannot find a viewer
    // announced by an earlier test or by the user's session.
    fs::remove(fichier_port());
  }
  // A log object that starts no viewer and talks only to `port` when given.
  static Journal journal(const std::string& app, std::optional<int> port = std::nullopt,
                         std::string niveau = "AVERTISSEMENT") {
    return Journal(app, {.port = port, .lancer = false, .niveau = std::move(niveau), .delais = RAPIDES});
  }
};

TEST_F(JournalEssai, EnregistrementsEtNiveaux) {
  Journal j = journal("qovi");
  EXPECT_EQ(j.niveau(), "AVERTISSEMENT");
  const Enregistrement e = j.construire("erreur", "boum", "FFE");
  std::vector<std::string> cles;
  for (const auto& [cle, v] : e.items()) cles.push_back(cle);
  // The order of the keys is part of the contract: FormeSurLeFil compares the sent line byte for
  // byte.
  EXPECT_EQ(cles, (std::vector<std::string>{"app", "onglet", "niveau", "texte", "heure", "pid"}));
  EXPECT_EQ(e["onglet"], "FFE");
  EXPECT_EQ(e["niveau"], "ERREUR");
  EXPECT_EQ(e["pid"], ::getpid());
  EXPECT_EQ(e["heure"].get<std::string>().size(), 23u);

  // Case and surrounding blanks do not count in a level's name; an unknown or empty one becomes
  // INFO.
  EXPECT_EQ(j.construire(" \tInFo ", "x")["niveau"], "INFO");
  for (std::string_view faux : {"warning", ""}) EXPECT_EQ(j.construire(faux, "x")["niveau"], "INFO");
  // "_fichier" marks a record below the journal's threshold, meant for the file alone. DEBUG is
  // below AVERTISSEMENT here, and loses the mark once the threshold is lowered to DEBUG.
  EXPECT_EQ(j.construire("DEBUG", "x")["_fichier"], true);
  EXPECT_EQ(j.construire("INFO", "x", "")["onglet"], "qovi");
  EXPECT_FALSE(j.construire("AVERTISSEMENT", "x").contains("_fichier"));
  EXPECT_EQ(j.construire("INFO", 42)["texte"], "42");
  EXPECT_EQ(j.construire("INFO", "a\nb\nc")["texte"], "a\nb\nc");

  j.definir_niveau(" debug ");
  EXPECT_FALSE(j.construire("DEBUG", "x").contains("_fichier"));
  // An unknown threshold brings back AVERTISSEMENT rather than keeping the DEBUG set just before.
  j.definir_niveau("nimporte");
  EXPECT_EQ(j.niveau(), "AVERTISSEMENT");
  EXPECT_EQ(journal("a", std::nullopt, "faux").niveau(), "AVERTISSEMENT");
  Journal severe = journal("a", std::nullopt, "erreur");
  EXPECT_EQ(severe.construire("AVERTISSEMENT", "x")["_fichier"], true);
}

TEST_F(JournalEssai, ExceptionsEtTraces) {
  auto serveur = Serveur::creer(0);
  serveur->demarrer();
  Journal j = journal("exc", serveur->port());
  // An exception passed as a pointer is logged without being thrown here.
  j.exception("Import", "", std::make_exception_ptr(std::runtime_error("boum")));
  try {
    throw std::out_of_range("hors limites");
  } catch (...) {
    // Called without arguments, it takes the exception being handled, so it has to be called
    // inside the catch block.
    j.exception();
  }
  Onglet ffe = j.onglet("FFE");
  // Thrown outside any handler, this exception has nothing nested in it. It is swallowed without
  // being logged, hence three records below and not four.
  try {
    std::throw_with_nested(std::logic_error("dehors"));
  } catch (...) {
  }
  try {
    try {
      throw std::runtime_error("dedans");
    } catch (...) {
      // Thrown while "dedans" is being handled, "dehors" carries it along, and the trace then
      // gives it as the cause.
      std::throw_with_nested(std::logic_error("dehors"));
    }
  } catch (...) {
    ffe.exception("Lecture");
  }
  const auto liste = recus(*serveur, 3);
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(liste[0]["texte"], "Import\nstd::runtime_error: boum");
  EXPECT_EQ(liste[0]["niveau"], "ERREUR");
  EXPECT_EQ(liste[1]["texte"], "std::out_of_range: hors limites");
  EXPECT_EQ(liste[2]["onglet"], "FFE");
  const std::string texte = liste[2]["texte"];
  // The type name throw_with_nested gives the outer exception depends on the standard library, so
  // the text is checked around it.
  EXPECT_EQ(texte.rfind("Lecture\n", 0), 0u) << texte;
  EXPECT_NE(texte.find("dehors\nCause : std::runtime_error: dedans"), std::string::npos) << texte;
}

TEST_F(JournalEssai, OngletsEtCommandes) {
  auto serveur = Serveur::creer(0);
  serveur->demarrer();
  Journal j = journal("ong", serveur->port());
  j.onglet("FFE").erreur("e");
  j.onglet("").avertissement("w");
  j.commande("C", {{"a", 1}, {"b", "deux"}});
  j.commande("effacer");
  const auto liste = recus(*serveur, 4);
  ASSERT_EQ(liste.size(), 4u);
  EXPECT_EQ(liste[0]["onglet"], "FFE");
  EXPECT_EQ(liste[0]["niveau"], "ERREUR");
  EXPECT_EQ(liste[1]["onglet"], "ong");
  // A command travels as its arguments followed by "cmd", without level, time or pid.
  EXPECT_EQ(ligne_json(liste[2]), R"({"a": 1, "b": "deux", "cmd": "C"})");
  EXPECT_EQ(ligne_json(liste[3]), R"({"cmd": "effacer"})");
  // Two lines for four sends: the commands leave none in the file.
  EXPECT_EQ(occurrences(contenu_log("ong"), "\r\n"), 2u);  // written once, by the receiving side
}

TEST_F(JournalEssai, FormeSurLeFil) {
  // The server serves only to obtain a free port. Its number is read before the reset, which
  // releases the port for the listener below.
  auto serveur = Serveur::creer(0);
  const int port = serveur->port();
  serveur.reset();
  // A bare listener shows the exact bytes of the line.
  const int ecoute = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(static_cast<uint16_t>(port));
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
  ::listen(ecoute, 1);
  // The system completes connections for a listening socket by itself, so the sender can connect
  // before accept is called.
  Journal j = journal("fil", port);
  j.erreur("é \"q\" \\ \t\x01", "Appariements");
  const int fd = ::accept(ecoute, nullptr, nullptr);
  std::string ligne;
  char c;
  while (::recv(fd, &c, 1, 0) == 1 && c != '\n') ligne += c;
  ::close(fd);
  ::close(ecoute);
  const std::string debut =
      R"({"app": "fil", "onglet": "Appariements", "niveau": "ERREUR", "texte": "é \"q\" \\ \t\u0001", "heure": ")";
  EXPECT_EQ(ligne.substr(0, debut.size()), debut);
  // The 23 characters of the time vary and are skipped; what follows them is compared to the end
  // of the line.
  EXPECT_EQ(ligne.substr(debut.size() + 23), fmt::format("\", \"pid\": {}}}", ::getpid()));
}

TEST_F(JournalEssai, SansVisionneuseLesEnregistrementsVontAuFichierSansAttente) {
  Journal j = journal("seul");
  j.debug("d");
  j.info("i");
  j.avertissement("a");
  j.commande("montrer");
  j.erreur("e");
  j.vider(5.0);
  const std::string contenu = contenu_log("seul");
  for (const char* morceau : {"[DEBUG] [seul] d\r\n", "[INFO] [seul] i\r\n", "[AVERTISSEMENT] [seul] a\r\n",
                              "[ERREUR] [seul] e\r\n"}) {
    EXPECT_EQ(occurrences(contenu, morceau), 1u) << morceau;
  }
  // A command has no meaning in a log file, so without a viewer it is dropped.
  EXPECT_EQ(contenu.find("montrer"), std::string::npos);
}

TEST_F(JournalEssai, SousLeNiveauRienNeVaALaVisionneuse) {
  auto serveur = Serveur::creer(0);
  serveur->demarrer();
  Journal j = journal("niv", serveur->port());
  j.info("fichier seulement");
  j.erreur("visionneuse");
  const auto liste = recus(*serveur, 1);
  // The INFO record never reaches the server, so receiving the other one does not prove it is
  // written; vider waits for it before the file is read.
  j.vider();
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0]["texte"], "visionneuse");
  EXPECT_FALSE(liste[0].contains("_fichier"));
  const std::string contenu = contenu_log("niv");
  EXPECT_EQ(occurrences(contenu, "[INFO] [niv] fichier seulement"), 1u);
  // Exactly one: the program and the receiving side must not both write the record.
  EXPECT_EQ(occurrences(contenu, "[ERREUR] [niv] visionneuse"), 1u);
}

TEST_F(JournalEssai, PauseApresUnEchecPuisNouvelEssai) {
  const int port = essai::port_libre();
  Journal j = journal("pause", port);
  j.erreur("un");  // refused: written by the program, pause begins
  // Waiting here makes sure that the refusal has happened, and the pause begun, before a server
  // listens on the port.
  j.vider();
  auto serveur = Serveur::creer(port);
  serveur->demarrer();
  j.erreur("deux");  // within the pause: no attempt although a viewer now listens
  j.vider();
  EXPECT_EQ(serveur->recus().taille(), 0u);
  // The pause lasts 0.4 s from the refusal of "un", so sleeping that long after "deux" surely
  // outlasts it.
  std::this_thread::sleep_for(std::chrono::duration<double>(RAPIDES.reconnexion));
  j.erreur("trois");
  const auto liste = recus(*serveur, 1);
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0]["texte"], "trois");
  const std::string contenu = contenu_log("pause");
  EXPECT_EQ(occurrences(contenu, "] un\r\n"), 1u);
  EXPECT_EQ(occurrences(contenu, "] deux\r\n"), 1u);
}

TEST_F(JournalEssai, AttendLaVisionneuseQuIlALancee) {
  const int port = essai::port_libre();
  // Declared before the journal, these outlive it, as its launcher refers to them. The counter is
  // atomic because the launcher may run on the sender's thread.
  std::atomic<int> lancements{0};
  std::shared_ptr<Serveur> serveur;
  std::thread demarrage;
  Journal j("lance", {.port = port,
                      .lancer = true,
                      .delais = {.connexion = 0.5,
                                 .envoi = 1.0,
                                 .lancement = 3.0,
                                 .pas_lancement = 0.05,
                                 .reconnexion = 0.4},
                      .lanceur = [&] {
                        ++lancements;
                        demarrage = std::thread([&] {
                          // The viewer opens its port after 150 ms, well within the 3 s allowed,
                          // so with a try each 50 ms the first ones fail and a later one succeeds.
                          std::this_thread::sleep_for(std::chrono::milliseconds(150));
                          serveur = Serveur::creer(port);
                          serveur->demarrer();
                        });
                        return true;
                      }});
  j.erreur("attendu");
  j.vider(5.0);
  // The launcher has run once vider returns, so there is a thread to join; joining it also makes
  // `serveur` readable from here.
  demarrage.join();
  ASSERT_TRUE(serveur);
  const auto liste = recus(*serveur, 1);
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0]["texte"], "attendu");
  EXPECT_EQ(lancements, 1);
}

TEST_F(JournalEssai, LancementSansReponsePuisPause) {
  std::atomic<int> lancements{0};
  Journal j("muet", {.port = essai::port_libre(), .delais = RAPIDES, .lanceur = [&] {
                       ++lancements;
                       // The launcher claims success but nothing ever listens: the wait ends after
                       // 0.3 s and both records go to the file, with a single launch.
                       return true;
                     }});
  j.erreur("un");
  j.erreur("deux");
  j.vider(5.0);
  EXPECT_EQ(lancements, 1);
  const std::string contenu = contenu_log("muet");
  EXPECT_EQ(occurrences(contenu, "[ERREUR] [muet] "), 2u);

  Journal interdit("interdit",
                   {.port = essai::port_libre(), .lancer = false, .delais = RAPIDES, .lanceur = [&] {
                      ++lancements;
                      return true;
                    }});
  interdit.erreur("x");
  interdit.vider(5.0);
  // With `lancer` false the launcher is not called even though one is given, so the count stays at
  // 1.
  EXPECT_EQ(lancements, 1);
  EXPECT_EQ(occurrences(contenu_log("interdit"), "] x\r\n"), 1u);
}

TEST_F(JournalEssai, RetrouveUneVisionneuseRedemarreeAilleurs) {
  // The first viewer is a bare listener, so that it can go away with its connection.
  const int port = essai::port_libre();
  const int ecoute = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(static_cast<uint16_t>(port));
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
  ::listen(ecoute, 1);
  // The journal gets no port of its own and finds the viewer through this file, which lets it
  // follow the viewer to another port.
  enregistrer_port(port);
  Journal j = journal("suite");
  j.erreur("avant");
  const int fd = ::accept(ecoute, nullptr, nullptr);
  char c = 0;
  // Reading up to the newline shows that the record arrived whole before the connection is closed.
  while (::recv(fd, &c, 1, 0) == 1 && c != '\n') {
  }
  EXPECT_EQ(c, '\n');
  ::close(fd);
  ::close(ecoute);

  auto second = Serveur::creer(0);
  second->demarrer();
  enregistrer_port(second->port());
  // The first send on the dead connection may still be accepted by the system: that record is lost.
  j.erreur("un");
  j.vider();
  // Leaves time for the closed side's answer to come back, so that the next send fails and the
  // journal looks for the viewer again.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  j.erreur("deux");
  std::vector<Enregistrement> liste;
  EXPECT_TRUE(attendre([&] {
    while (auto m = second->recus().essayer_prendre()) liste.push_back(std::move(*m));
    // "un" may or may not have arrived first, so only the last record is checked.
    return !liste.empty() && liste.back()["texte"] == "deux";
  }));
}

TEST_F(JournalEssai, ViderRendLaMainApresSonDelai) {
  Journal j("lent", {.port = essai::port_libre(),
                     .delais = {.lancement = 30.0, .pas_lancement = 0.05},
                     .lanceur = [] { return true; }});
  j.erreur("bloqué");
  const auto debut = std::chrono::steady_clock::now();
  j.vider(0.2);
  // The viewer would be awaited for 30 s. The 5 s bound is far above the 0.2 s asked, for slow
  // machines, yet proves that vider gave up.
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5));
}

TEST_F(JournalEssai, LaFinNormaleDuProgrammeVideLaFile) {
  auto serveur = Serveur::creer(0);
  serveur->demarrer();
  const int port = serveur->port();
  EXPECT_EXIT(
      {
        Journal j = journal("sortie", port);
        for (int i = 0; i < 50; ++i) j.erreur("juste avant la fin " + std::to_string(i));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // std::exit runs no destructor of local objects, so the child's `j` is not destroyed: the 50
  // records arrive because the queue is emptied during the exit itself. The last one, number 49,
  // shows that the order is kept.
  const auto liste = recus(*serveur, 50);
  ASSERT_EQ(liste.size(), 50u);
  EXPECT_EQ(liste.back()["texte"], "juste avant la fin 49");
}

// The hooks: the child process dies as it would, after its record reached the file.

void lancer_boum() { throw std::runtime_error("boum"); }

// Stands for a handler the program had installed earlier. It adds one "x" per call, so the file
// tells how often it ran, and it aborts because a terminate handler may not return.
void crochet_precedent() {
  std::ofstream(essai::DOSSIER_ESSAI / "precedent", std::ios::app) << "x";
  std::abort();
}

TEST_F(JournalEssai, ExceptionNonInterceptee) {
  // The log is appended to, so a file left by an earlier run would satisfy the checks below.
  fs::remove(fichier_log("crash"));
  EXPECT_EXIT(
      {
        Journal j = journal("crash");
        j.capturer_exceptions();
        []() noexcept { lancer_boum(); }();  // out of gtest's reach, as in a program's main
      },
      ::testing::KilledBySignal(SIGABRT), "");
  const std::string contenu = contenu_log("crash");
  EXPECT_NE(contenu.find("[ERREUR] [crash] Exception non interceptée\r\n"), std::string::npos) << contenu;
  EXPECT_NE(contenu.find("std::runtime_error: boum"), std::string::npos) << contenu;
}

TEST_F(JournalEssai, ExceptionQuiTermineUnFil) {
  fs::remove(fichier_log("fil_crash"));
  fs::remove(essai::DOSSIER_ESSAI / "precedent");
  EXPECT_EXIT(
      {
        std::set_terminate(crochet_precedent);
        Journal j = journal("fil_crash");
        j.capturer_exceptions("Fils");
        j.capturer_exceptions("Fils");
        std::thread t([] {
          pthread_setname_np(pthread_self(), "T");
          throw std::logic_error("dans le fil");
        });
        t.join();
      },
      ::testing::KilledBySignal(SIGABRT), "");
  const std::string contenu = contenu_log("fil_crash");
  // capturer_exceptions was called twice, so two handlers are chained and each writes its record.
  // The handler set before them is reached once, at the end of the chain, hence the single "x".
  // The thread's name in the text is the one it gave itself.
  EXPECT_EQ(occurrences(contenu, "[ERREUR] [Fils] Exception non interceptée (thread T)\r\n"), 2u) << contenu;
  EXPECT_EQ(occurrences(contenu, "std::logic_error: dans le fil"), 2u);
  EXPECT_EQ(lire(essai::DOSSIER_ESSAI / "precedent"), "x");
}

}  // namespace
}  // namespace common3
