// The devices tab's orders and documents, through a running server: what a device reads in its
// configuration, what a refused file leaves behind.
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "serveur/essai_serveur.h"

namespace qw {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A device that has no page open unless a test opens one. Orders given through `serveur` wait in
// `sessions` until the device reads its configuration or its socket is registered.
class Pilotage : public essai::ServeurEssai {
 public:
  // What waits for the device, as its next configuration read delivers it.
  nlohmann::json livraison() {
    // This read consumes the orders: a second call returns an empty object unless something new
    // was given. Call it once per expected delivery.
    const auto c = get("/api/config", client).json();
    nlohmann::json r = nlohmann::json::object();
    for (const char* cle : {"aller", "reglages"})
      if (c.contains(cle)) r[cle] = c[cle];
    return r;
  }
  fs::path fichier(const std::string& nom, const std::string& contenu) {
    const fs::path p = ev.dossier / nom;
    std::ofstream(p, std::ios::binary) << contenu;
    return p;
  }

  // A new id for each test, in the form the server expects of a device.
  const std::string client = nouvel_id();
};

TEST_F(Pilotage, OrdreLivreALaProchaineConfiguration) {
  demarrer();
  serveur.afficher({client}, "/ronde.html?tag=A", "Ronde A");
  EXPECT_EQ(livraison(), (nlohmann::json{{"aller", "/ronde.html?tag=A"}}));
  EXPECT_EQ(livraison(), nlohmann::json::object()) << "delivered once";

  // Two page orders before one read: a device can show one page, so the later order replaces the
  // earlier one instead of queueing behind it.
  serveur.afficher({client}, "/premier.html", "1");
  serveur.afficher({client}, "/second.html", "2");
  EXPECT_EQ(livraison(), (nlohmann::json{{"aller", "/second.html"}}));

  // A null setting must arrive as null, not be dropped on the way. Settings and page wait
  // separately, so the page order given next does not erase them.
  serveur.regler({client}, {{"theme", "sombre"}, {"police", nullptr}});
  serveur.afficher({client}, "/joueurs.html", "Joueurs");
  EXPECT_EQ(livraison(), (nlohmann::json{{"aller", "/joueurs.html"},
                                         {"reglages", {{"theme", "sombre"}, {"police", nullptr}}}}));
}

TEST_F(Pilotage, OrdreDonneServeurArreteAttendLeDemarrage) {
  // No loop exists yet to push the order, but it is already recorded in `sessions`, which outlives
  // the start.
  serveur.afficher({client}, "/ronde.html?tag=A", "Ronde A");
  // An empty device list reaches nobody; the read below would show "/rien.html" if it did.
  serveur.afficher({}, "/rien.html", "rien");
  demarrer();
  EXPECT_EQ(livraison(), (nlohmann::json{{"aller", "/ronde.html?tag=A"}}));
}

TEST_F(Pilotage, OrdresPoussesAUnePageOuverte) {
  demarrer(true);
  serveur.regler({client}, {{"theme", "clair"}});
  serveur.afficher({client}, "/ronde.html?tag=A", "Ronde A");
  essai::PageEssai page(port(), client);
  // What waited is delivered at once, in one message, once the page is registered.
  EXPECT_EQ(page.recevoir(),
            (nlohmann::json{{"reglages", {{"theme", "clair"}}}, {"aller", "/ronde.html?tag=A"}}));

  serveur.afficher({client}, "/joueurs.html", "Joueurs");
  EXPECT_EQ(page.recevoir(), (nlohmann::json{{"aller", "/joueurs.html"}}));
  EXPECT_EQ(livraison(), nlohmann::json::object()) << "already delivered by the socket";

  // The rights are taken away before the page hears of it, so once the message has arrived
  // est_arbitre can be checked without polling.
  sessions.connecter(client);
  serveur.deconnecter_arbitres({client});
  EXPECT_EQ(page.recevoir(), (nlohmann::json{{"maj", ""}, {"quoi", "arbitre"}}));
  EXPECT_FALSE(sessions.est_arbitre(client));
}

TEST_F(Pilotage, DeconnecterArbitres) {
  sessions.connecter(client);
  serveur.deconnecter_arbitres({client});  // stopped: taken away at once
  EXPECT_FALSE(sessions.est_arbitre(client));

  demarrer();
  sessions.connecter(client);
  serveur.deconnecter_arbitres({client});  // running: taken away on the loop
  // With no socket to wait on, the loop's work is polled for at most 100 times 20 ms, two seconds;
  // the check below decides.
  for (int i = 0; i < 100 && sessions.est_arbitre(client); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(sessions.est_arbitre(client));
}

TEST_F(Pilotage, DocumentsRefusesNeSontPasGardes) {
  demarrer();
  const fs::path gros = fichier("gros.txt", "");
  // One byte above the limit of 20,000,000. Resizing gives the file its length without writing
  // that much content.
  fs::resize_file(gros, 20'000'001);
  struct Cas {
    fs::path chemin;
    std::string message;
  };
  const std::vector<Cas> cas{
      {fichier("outil.exe", "MZ"),
       "Type de fichier non pris en charge : page HTML, PDF, image (png, jpg, gif, webp, svg) ou texte "
       "(txt, csv)"},
      {gros, "Fichier trop gros (20 Mo au plus)"},
      {fichier("faux.pdf", "pas un PDF"), "Ce fichier n'est pas un PDF valide"},
  };
  for (const auto& c : cas) {
    try {
      serveur.envoyer_document(c.chemin);
      // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test at the first one
      // accepted.
      ADD_FAILURE() << c.chemin << " accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // A missing file raises the filesystem's own error, not the invalid_argument of a refused one.
  EXPECT_THROW(serveur.envoyer_document(ev.dossier / "absent.txt"), fs::filesystem_error);

  // No number was used by the refusals.
  const auto [adresse, libelle] = serveur.envoyer_document(fichier("ordre.txt", "Ordre du jour"));
  // The first accepted document gets number 1, which shows that the four failures above took none.
  // Scrolling is on by default for files, hence the suffix in both address and label.
  EXPECT_EQ(adresse, "/document.html?id=1&defilement=1");
  EXPECT_EQ(libelle, "Fichier ordre.txt (défilement)");
  const auto doc = get("/doc/1");
  EXPECT_EQ(doc.statut, 200);
  EXPECT_EQ(doc.corps, "Ordre du jour");
  EXPECT_EQ(get("/doc/2").statut, 404);
}

TEST_F(Pilotage, AlbumSansPhotoRefuse) {
  const fs::path dossier = ev.dossier / "photos";
  fs::create_directories(dossier);
  fichier("photos/notes.txt", "pas une photo");
  try {
    serveur.envoyer_album(dossier, dossier / ".cache");
    FAIL() << "an album without photos must be refused";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()),
              "Aucune photo dans ce dossier (.jpg, .jpeg, .png, .gif, .webp, .bmp) :\n" + dossier.string());
  }
  // The refusal comes before the album is made: neither a cache folder nor an album number is left
  // behind.
  EXPECT_FALSE(fs::exists(dossier / ".cache"));
  EXPECT_FALSE(serveur.albums.lire(1));
}

}  // namespace
}  // namespace qw
