/*
 * Exercises the viewer's server over real loopback connections, along with the choice of port and
 * the port file. Records travel from a client connection through the server's threads to its
 * queue, so tests poll with attendre for what must arrive and sleep briefly before checking that
 * nothing more came. Parsing of lines is tested apart, on a socket pair. The fixture unsets
 * BRISLOG_PORT and deletes the log folder, port file included, because either one left by an
 * earlier test would change which viewer is found.
 */
#include "brislog/essai_brislog.h"
#include "brislog/liaison/pair_local.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <set>

namespace common3 {
namespace {

namespace fs = std::filesystem;
using essai::attendre;
using essai::lire;

class ServeurEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(essai::DOSSIER_ESSAI.empty());
    ::unsetenv("BRISLOG_PORT");
    fs::remove_all(dossier_secours());
  }
};

// Feeds raw bytes to one viewer connection and returns what reached the queue.
std::vector<Enregistrement> lire_octets(const std::string& octets, Reception& reception) {
  // The sender needs its own thread: a long input can fill the socket buffer, and send would then
  // wait for a reader that has not started. The queue is drained only after lire_connexion
  // returns, so the records must fit within the bounds of the reception, or the read would wait
  // for ever.
  int paire[2];
  EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, paire), 0);
  std::thread ecrivain([&] {
    std::string_view reste = octets;
    while (!reste.empty()) {
      const ssize_t n = ::send(paire[1], reste.data(), reste.size(), MSG_NOSIGNAL);
      if (n <= 0) break;
      reste.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(paire[1]);
  });
  reception.lire_connexion(paire[0]);
  ecrivain.join();
  ::close(paire[0]);
  std::vector<Enregistrement> liste;
  while (auto m = reception.recus().essayer_prendre()) liste.push_back(std::move(*m));
  return liste;
}

std::vector<Enregistrement> lire_octets(const std::string& octets) {
  Reception reception;
  return lire_octets(octets, reception);
}

// The fixed parts take 26 and 3 bytes, so ligne_de(100) holds 71 x. A size below 29 would wrap
// around in the unsigned subtraction.
std::string ligne_de(std::size_t octets) {
  // {"app": "long", "texte": "xxx…"} then LF, `octets` bytes in all
  const std::string debut = R"({"app": "long", "texte": ")", fin = "\"}\n";
  return debut + std::string(octets - debut.size() - fin.size(), 'x') + fin;
}

TEST_F(ServeurEssai, LignesAccepteesEtRejetees) {
  // Four records must survive: the line of exactly LIGNE_MAX bytes, the one with invalid UTF-8,
  // the one with a null cmd and the last, which has no LF. The line one byte too long, the array,
  // the number, the empty line and the plain text are dropped without ending the connection.
  const std::string octets = ligne_de(LIGNE_MAX) + ligne_de(LIGNE_MAX + 1) + "[1, 2]\n42\n\n" +
                             "{\"app\": \"u\", \"texte\": \"a\xff\xfe"
                             "b\"}\r\n" +
                             R"({"cmd": null, "app": "c"})"
                             "\n" +
                             "pas du json\n" + R"({"app": "dernier", "texte": "sans fin de ligne"})";
  const auto liste = lire_octets(octets);
  ASSERT_EQ(liste.size(), 4u);
  EXPECT_EQ(liste[0]["texte"].get<std::string>().size(), LIGNE_MAX - 29);
  // The bytes FF and FE each become one replacement character, EF BF BD.
  EXPECT_EQ(liste[1]["texte"],
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
  // The presence of the cmd key makes a command record, even with a null value, which is why no
  // file for c exists below.
  EXPECT_TRUE(liste[2]["cmd"].is_null());
  EXPECT_EQ(liste[3]["texte"], "sans fin de ligne");
  // Log records reach their program's file; command records never do.
  EXPECT_TRUE(fs::exists(fichier_log("long")));
  EXPECT_TRUE(fs::exists(fichier_log("dernier")));
  EXPECT_FALSE(fs::exists(fichier_log("c")));
  // Skips the 23 bytes before the level, which change from run to run.
  EXPECT_EQ(lire(fichier_log("u")).substr(23),
            " [INFO] [u] a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b\r\n");
}

TEST_F(ServeurEssai, MessageAucunPort) {
  EXPECT_EQ(message_aucun_port(),
            "Aucun port libre pour la visionneuse (127.0.0.1:47800 à 47819).\n"
            "Choisir un autre port avec la variable d'environnement BRISLOG_PORT.");
  ::setenv("BRISLOG_PORT", "5000", 1);
  // The first 50 bytes end just after the "50" of 5000, and the next check finds the closing
  // bracket right after the port: an imposed port is shown alone, not as a range.
  EXPECT_EQ(message_aucun_port().substr(0, 50), "Aucun port libre pour la visionneuse (127.0.0.1:50");
  EXPECT_NE(message_aucun_port().find("(127.0.0.1:5000)."), std::string::npos);
}

TEST_F(ServeurEssai, ProcessusActif) {
  EXPECT_TRUE(processus_actif(::getpid()));
  // Zero and negative ids do not name a single process; kill, for one, takes them as process
  // groups.
  EXPECT_FALSE(processus_actif(0));
  EXPECT_FALSE(processus_actif(-4));
  // The child must be reaped before the check, since a zombie still holds its process id. It
  // leaves through _exit so that it runs neither the remaining tests nor the exit handlers of the
  // parent.
  const pid_t enfant = ::fork();
  if (enfant == 0) ::_exit(0);
  ::waitpid(enfant, nullptr, 0);
  EXPECT_FALSE(processus_actif(enfant));
}

TEST_F(ServeurEssai, OuvertureSurLePremierPortLibreEtFichierDePort) {
  // Two neighbouring ports are needed: the first is held below and the second must be the one
  // chosen.
  const int libre = essai::deux_ports_libres();
  auto occupe = Serveur::creer(libre);  // held by another program: the next port is taken
  auto ouverture = ouvrir_serveur(false, libre, 2);
  ASSERT_TRUE(ouverture.serveur) << ouverture.motif;
  EXPECT_EQ(ouverture.serveur->port(), libre + 1);
  EXPECT_EQ(lire(fichier_port()), fmt::format("{{\"port\": {}, \"pid\": {}}}", libre + 1, ::getpid()));
  // The server is already serving when ouvrir_serveur returns it, with no call to demarrer here.
  EXPECT_TRUE(montrer(libre + 1));
  ASSERT_TRUE(attendre([&] { return ouverture.serveur->recus().taille() == 1; }));
  EXPECT_EQ(ligne_json(*ouverture.serveur->recus().essayer_prendre()), R"({"cmd": "montrer"})");
  ouverture.serveur->server_close();
  // Once closed, the same port no longer answers, so montrer reports failure.
  EXPECT_FALSE(montrer(libre + 1));
}

TEST_F(ServeurEssai, AucunPortLibre) {
  const int libre = essai::port_libre();
  auto occupe = Serveur::creer(libre);
  // The range is a single port whose holder does not answer as a viewer. A visible start reports
  // AUCUN_PORT and a hidden one AUTRE; neither may leave a port file behind.
  EXPECT_EQ(ouvrir_serveur(false, libre, 1).motif, AUCUN_PORT);
  EXPECT_EQ(ouvrir_serveur(true, libre, 1).motif, AUTRE);
  EXPECT_FALSE(fs::exists(fichier_port()));
}

TEST_F(ServeurEssai, PortImposeTenuParUneVisionneuse) {
  // Port 0 lets the system pick a free port, which port() then gives.
  auto premiere = Serveur::creer(0);
  premiere->demarrer();
  ::setenv("BRISLOG_PORT", std::to_string(premiere->port()).c_str(), 1);
  enregistrer_port(1);  // not consulted when a port is imposed
  // A visible start that finds a viewer sends it one record, awaited below, before giving up.
  EXPECT_EQ(ouvrir_serveur(false).motif, AUTRE);
  ASSERT_TRUE(attendre([&] { return premiere->recus().taille() == 1; }));
  EXPECT_EQ(ouvrir_serveur(true).motif, AUTRE);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(premiere->recus().taille(), 1u);  // hidden start: nothing sent
}

TEST_F(ServeurEssai, VisionneuseVivanteDuFichierDePort) {
  auto premiere = Serveur::creer(0);
  premiere->demarrer();
  enregistrer_port(premiere->port());  // names this live process
  // The port offered is free, so AUTRE can only come from the port file: a live viewer named there
  // is preferred to opening a second one.
  EXPECT_EQ(ouvrir_serveur(true, essai::port_libre(), 1).motif, AUTRE);
  EXPECT_EQ(premiere->recus().taille(), 0u);
  EXPECT_EQ(ouvrir_serveur(false, essai::port_libre(), 1).motif, AUTRE);
  ASSERT_TRUE(attendre([&] { return premiere->recus().taille() == 1; }));
}

TEST_F(ServeurEssai, FichierDePortPerime) {
  const pid_t enfant = ::fork();
  if (enfant == 0) ::_exit(0);
  ::waitpid(enfant, nullptr, 0);
  creer_dossier_prive(dossier_secours());
  // Written by hand so that it names a process that has ended; the start must ignore this entry
  // and replace it with its own port and process id.
  std::ofstream(fichier_port()) << fmt::format("{{\"port\": 1, \"pid\": {}}}", enfant);
  const int libre = essai::port_libre();
  auto ouverture = ouvrir_serveur(false, libre, 1);
  ASSERT_TRUE(ouverture.serveur);
  EXPECT_EQ((*lire_port())["pid"], ::getpid());
  EXPECT_EQ((*lire_port())["port"], libre);
}

TEST_F(ServeurEssai, ArretDuServiceDepuisUnAutreFil) {
  auto serveur = Serveur::creer(0);
  serveur->demarrer();
  // The thread has its own copy of the handle. Service is stopped first and the socket closed
  // after the join.
  std::thread arret([serveur] { serveur->shutdown(); });
  arret.join();
  serveur->server_close();
  EXPECT_FALSE(montrer(serveur->port()));
}

TEST_F(ServeurEssai, ConnexionDUnAutreUtilisateurIgnoree) {
  // Only root can take another user's id, so the test is skipped for anyone else.
  if (::getuid() != 0) GTEST_SKIP() << "changing user needs root";
  auto serveur = Serveur::creer(0);
  serveur->demarrer();
  const int port = serveur->port();
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    // Exit codes tell the failures apart: 2 when the user could not be changed, 3 when connecting
    // or sending failed. The child then stays connected for a second so that its owner can still
    // be looked up.
    if (::setuid(65534) != 0) ::_exit(2);
    try {
      Connexion c = connecter_local(port, 1, 1);
      envoyer_tout(c, "{\"app\": \"intrus\", \"texte\": \"x\"}\n");
      ::sleep(1);
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  int statut = 0;
  ::waitpid(enfant, &statut, 0);
  // Proves that the other user's record was really sent; otherwise its absence from the queue
  // would show nothing.
  ASSERT_EQ(WEXITSTATUS(statut), 0);
  Connexion c = connecter_local(port, 1, 1);
  envoyer_tout(c, "{\"app\": \"moi\", \"texte\": \"y\"}\n");
  ASSERT_TRUE(attendre([&] { return serveur->recus().taille() >= 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Exactly one record, ours, even after the extra wait for a late one.
  ASSERT_EQ(serveur->recus().taille(), 1u);
  EXPECT_EQ((*serveur->recus().essayer_prendre())["app"], "moi");
  EXPECT_FALSE(fs::exists(fichier_log("intrus")));
}

// A sender that connects, writes one record and closes at once, as a short script does.
void envoyer_et_fermer(int port, const std::string& app, const std::string& texte) {
  Connexion c = connecter_local(port, 1, 1);
  envoyer_tout(c, fmt::format(R"({{"app": "{}", "texte": "{}"}})", app, texte) + "\n");
}

TEST_F(ServeurEssai, ExpediteursBrefsUnEnregistrementChacun) {
  auto serveur = Serveur::creer(0);
  serveur->demarrer();
  // Each closes once its record is in: one that closes before the viewer has looked at its owner cannot be
  // told from another user's on a busy machine, the kernel keeping no owner for a closed loopback socket.
  for (std::size_t i = 0; i < 20; ++i) {
    Connexion c = connecter_local(serveur->port(), 1, 1);
    envoyer_tout(c, fmt::format(R"({{"app": "bref", "texte": "{}"}})", i) + "\n");
    ASSERT_TRUE(attendre([&] { return serveur->recus().taille() == i + 1; })) << "record " << i << " lost";
  }
  // Twenty distinct texts among twenty records means that none was lost or doubled.
  std::set<std::string> vus;
  while (auto m = serveur->recus().essayer_prendre()) vus.insert((*m)["texte"].get<std::string>());
  EXPECT_EQ(vus.size(), 20u);
  const std::string fichier = lire(fichier_log("bref"));
  EXPECT_EQ(std::count(fichier.begin(), fichier.end(), '\n'), 20);
}

TEST_F(ServeurEssai, ExpediteurDUnAutreUtilisateurQuiFermeAussitotIgnore) {
  if (::getuid() != 0) GTEST_SKIP() << "changing user needs root";
  auto serveur = Serveur::creer(0);
  serveur->demarrer();
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    if (::setuid(65534) != 0) ::_exit(2);
    try {
      // Unlike the previous case of another user, each connection is closed at once, so its owner
      // may no longer be known when it is accepted; it must be refused all the same.
      for (int i = 0; i < 5; ++i) envoyer_et_fermer(serveur->port(), "intrus", "x");
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  int statut = 0;
  ::waitpid(enfant, &statut, 0);
  ASSERT_EQ(WEXITSTATUS(statut), 0);
  // Our own sender stays connected until its record is in: on a loaded machine a sender that closes at
  // once may be gone before the accept reads its owner.
  Connexion moi = connecter_local(serveur->port(), 1, 1);
  envoyer_tout(moi, R"({"app": "moi", "texte": "y"})"
                    "\n");
  ASSERT_TRUE(attendre([&] { return serveur->recus().taille() >= 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(serveur->recus().taille(), 1u);
  EXPECT_EQ((*serveur->recus().essayer_prendre())["app"], "moi");
  EXPECT_FALSE(fs::exists(fichier_log("intrus")));
}

TEST_F(ServeurEssai, ConnexionsSimultaneesBornees) {
  auto serveur = Serveur::creer(0, {.connexions = 3});
  serveur->demarrer();
  // Keeps the connections open, since a Connexion closes when it is destroyed and would free its
  // place.
  std::vector<Connexion> tenues;
  for (int i = 0; i < 3; ++i) {
    tenues.push_back(connecter_local(serveur->port(), 1, 1));
    envoyer_tout(tenues.back(), fmt::format(R"({{"app": "tenue", "texte": "{}"}})", i) + "\n");
  }
  ASSERT_TRUE(attendre([&] { return serveur->recus().taille() == 3; }));
  // The fourth waits in the listening backlog, unread, until one of the three closes.
  Connexion quatrieme = connecter_local(serveur->port(), 1, 1);
  envoyer_tout(quatrieme, R"({"app": "quatrieme", "texte": "4"})"
                          "\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The fourth client has connected and sent without error, yet its record is not read while three
  // are served.
  EXPECT_EQ(serveur->recus().taille(), 3u);
  tenues.front().fermer();
  ASSERT_TRUE(attendre([&] { return serveur->recus().taille() == 4; }));
  EXPECT_NE(lire(fichier_log(NOM_VISIONNEUSE)).find("Limite de 3 connexions atteinte"), std::string::npos);
}

}  // namespace
}  // namespace common3
