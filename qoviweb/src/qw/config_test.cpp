// The companion's settings: the state file, the [serveur] section, the desktop manager's standings
// methods.
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "config.h"
#include "departages/dade_tiebreaks.h"
#include "departages/performance.h"
#include "xni_document.h"
#include "fichier/test_outils.h"

namespace qw::config {
namespace {

namespace fs = std::filesystem;

// Sends the per-user files into a temporary folder through APPDATA. The chosen settings file lives
// in globals that the fixture does not reset, so tests expecting the default stand before those
// that choose another.
class Config : public ::testing::Test {
 public:
  Config() { ::setenv("APPDATA", (dossier / "appdata").c_str(), 1); }
  static unsigned mode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    // Keeps the permission bits and drops the file type.
    return st.st_mode & 0777;
  }
  qovi::db::test::DossierTemporaire dossier;
};

TEST_F(Config, EtatIllisibleDonneUnObjetVide) {
  EXPECT_EQ(lire_etat(), nlohmann::ordered_json::object());
  fs::create_directories(dossier_appdata());
  // One text that does not parse, then two that are valid JSON but not objects.
  for (const char* texte : {"pas du json", "[1, 2]", "\"texte\""}) {
    std::ofstream(chemin_etat()) << texte;
    EXPECT_EQ(lire_etat(), nlohmann::ordered_json::object()) << texte;
  }
}

TEST_F(Config, EcrireEtatGardeLesAutresMembresEnPrive) {
  ecrire_etat({{"arbitres", {"qw-1"}}, {"recents", {"é"}}});
  // Replaces one member and must leave "recents" alone.
  ecrire_etat({{"arbitres", {"qw-2"}}});
  EXPECT_EQ(lire_etat(), (nlohmann::ordered_json{{"arbitres", {"qw-2"}}, {"recents", {"é"}}}));
  EXPECT_EQ(mode(chemin_etat()), 0600u);
  EXPECT_EQ(mode(dossier_appdata()), 0700u);
  std::ifstream f(chemin_etat());
  std::string texte((std::istreambuf_iterator<char>(f)), {});
  // The accent is stored as plain UTF-8, not as an escape.
  EXPECT_NE(texte.find("é"), std::string::npos);
}

TEST_F(Config, EcrituresSimultaneesRienNeSePerd) {
  std::vector<std::thread> fils;
  for (int i = 0; i < 8; ++i)
    fils.emplace_back([i] {
      // Eight threads write ten distinct members each, so the file must end with 80; an update
      // lost between a read and a rename would lower the count.
      for (int k = 0; k < 10; ++k) ecrire_etat({{"m" + std::to_string(i) + "_" + std::to_string(k), k}});
    });
  for (auto& f : fils) f.join();
  EXPECT_EQ(lire_etat().size(), 80u);
}

TEST_F(Config, SectionServeur) {
  const fs::path xni = dossier / "qoviweb.xni";
  EXPECT_EQ(lire(xni), std::make_pair(Reglages{}, std::string()));
  // The bad value stands before websocket, which shows that reading goes on after it. Keys left
  // out, such as boost_pointage, take their default without a message.
  std::ofstream(xni) << "[serveur]\n    port  = 8080\n    boost_delai = dix\n    websocket = 0\n";
  const auto [r, message] = lire(xni);
  EXPECT_EQ(r.port, 8080);
  EXPECT_EQ(r.websocket, 0);
  EXPECT_EQ(r.boost_delai, 10);
  EXPECT_EQ(r.boost_pointage, 1);
  EXPECT_EQ(message, "[serveur] boost_delai n'est pas un nombre, valeur par défaut : 10");
}

std::string texte_de(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

std::size_t caracteres(const std::string& utf8) {
  std::size_t n = 0;
  // Counts the bytes that do not continue a UTF-8 character: "é" takes two bytes and counts once.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

TEST_F(Config, FichierAbsentCreeDepuisLeModele) {
  const fs::path xni = dossier / "nouveau" / "qoviweb.xni";
  EXPECT_EQ(lire(xni), std::make_pair(Reglages{}, std::string()));
  const std::string texte = texte_de(xni);
  EXPECT_EQ(texte, MODELE);
  std::istringstream lignes(texte);
  int n = 0;
  for (std::string ligne; std::getline(lignes, ligne); ++n) EXPECT_LE(caracteres(ligne), 99u) << ligne;
  EXPECT_EQ(n, 23);
  EXPECT_NE(texte.find("\n    port  = 80\n"), std::string::npos);

  // Under a plain file no folder can be made: the defaults, and no attempt to read.
  std::ofstream(dossier / "fichier") << "x";
  const fs::path impossible = dossier / "fichier" / "qoviweb.xni";
  const auto [r, message] = lire(impossible);
  EXPECT_EQ(r, Reglages{});
  // Only the start is compared, since the rest is the system's own error text.
  EXPECT_EQ(message.rfind("Création de " + impossible.string() + " impossible : ", 0), 0u) << message;
}

TEST_F(Config, EcrireNeChangeQueLesClesDonnees) {
  const fs::path xni = dossier / "qoviweb.xni";
  // The port under [autre] and the remark after the second port must both survive the write.
  const std::string avant =
      "# à moi\n[autre]\n    port = 1\n\n[serveur]\n    port = 80  # le port\n    websocket = 1\n";
  std::ofstream(xni, std::ios::binary) << avant;
  // "inconnue" is not a known setting and must leave no trace in the file.
  ecrire({{"port", 8080}, {"inconnue", 5}}, xni);
  std::string attendu = avant;
  // The search includes the space after 80, but only nine characters are replaced, so the space
  // before the remark stays.
  attendu.replace(attendu.find("port = 80 "), 9, "port = 8080");
  EXPECT_EQ(texte_de(xni), attendu);

  // This key is not in the file yet and has to be added to the section.
  ecrire({{"boost_rondes", 1}}, xni);
  EXPECT_EQ(lire(xni).first.boost_rondes, 1);
  EXPECT_EQ(lire(xni).first.port, 8080);

  // Here the whole section is missing: it must be added without touching [ailleurs].
  std::ofstream(xni, std::ios::binary) << "[ailleurs]\n    x = 1\n";
  ecrire({{"websocket", 0}}, xni);
  EXPECT_EQ(lire(xni).first.websocket, 0);
  EXPECT_NE(texte_de(xni).find("[ailleurs]"), std::string::npos);

  const fs::path absent = dossier / "absent" / "qoviweb.xni";
  // A missing file is made from the template first, so its explanations are there beside the new
  // value.
  ecrire({{"port", 81}}, absent);
  EXPECT_EQ(lire(absent).first.port, 81);
  EXPECT_NE(texte_de(absent).find("    # secondes : une réponse gardée"), std::string::npos);

  const std::string casse = "[serveur\n    port = 80\n";
  std::ofstream(xni, std::ios::binary) << casse;
  // The section header is not closed, so reading throws before anything is saved.
  EXPECT_THROW(ecrire({{"port", 1}}, xni), common3::XniError);
  EXPECT_EQ(texte_de(xni), casse);
}

TEST_F(Config, ChoisirLeFichierParDefautNeChangeRien) {
  // The trailing separator and the dot make it a folder path, which becomes the default file once
  // completed and normalised.
  choisir_xni(dossier / "appdata" / "brisquel" / "qoviweb" / "." / "");
  EXPECT_FALSE(autre_xni());
  EXPECT_EQ(NOM_INSTANCE, "qoviweb");
  EXPECT_EQ(chemin_etat(), dossier / "appdata" / "brisquel" / "qoviweb" / "etat.json");
}

// The program's folder may be shared by every user, or read-only: each user's settings are his own.
TEST_F(Config, LeFichierParDefautEstCeluiDeLUtilisateur) {
  const fs::path propre = dossier / "appdata" / "brisquel" / "qoviweb" / "qoviweb.xni";
  EXPECT_EQ(xni(), propre);
  EXPECT_EQ(lire().second, "");
  EXPECT_EQ(texte_de(propre), MODELE);
  ::setenv("APPDATA", (dossier / "autre").c_str(), 1);
  // The path follows APPDATA at each call and is not remembered.
  EXPECT_EQ(xni(), dossier / "autre" / "brisquel" / "qoviweb" / "qoviweb.xni");
}

TEST_F(Config, ChoisirUnAutreFichierDonneSonInstance) {
  // Lets the relative path below resolve inside the temporary folder.
  fs::current_path(dossier.chemin());
  choisir_xni("salle/B.XNI");
  EXPECT_EQ(XNI, dossier / "salle" / "B.XNI");
  EXPECT_TRUE(autre_xni());
  // Eight characters of "qoviweb-" and ten of key.
  ASSERT_EQ(NOM_INSTANCE.size(), 18u);
  EXPECT_EQ(NOM_INSTANCE.rfind("qoviweb-", 0), 0u);
  const std::string cle = NOM_INSTANCE.substr(8);
  EXPECT_EQ(cle.find_first_not_of("0123456789abcdef"), std::string::npos) << cle;
  EXPECT_EQ(chemin_etat(), dossier / "appdata" / "brisquel" / "qoviweb" / "instances" / cle / "etat.json");
  choisir_xni(dossier / "salle" / "." / "B.XNI");  // the same file written otherwise
  EXPECT_EQ(NOM_INSTANCE, "qoviweb-" + cle);
}

TEST_F(Config, ChoisirUnDossierOuUnFichierQuiNEstPasUnXni) {
  std::ofstream(dossier / "notes.txt") << "x";
  choisir_xni(dossier / "notes.txt");
  EXPECT_EQ(XNI, dossier / "notes.txt" / "qoviweb.xni");
  // notes.txt is a plain file, so no folder can be made there and the failure comes back as a
  // message.
  EXPECT_EQ(lire().second.rfind("Création de ", 0), 0u);
}

TEST_F(Config, ChoisirUnDossier) {
  // The folder itself ends in .xni, so the extension alone would mistake it for the settings file.
  fs::create_directories(dossier / "salle.xni");
  choisir_xni(dossier / "salle.xni");
  EXPECT_EQ(XNI, dossier / "salle.xni" / "qoviweb.xni");
}

// A file saved in another encoding is reported, never thrown at the window that asked for the settings.
TEST_F(Config, SectionServeurPasEnUtf8) {
  const fs::path xni = dossier / "qoviweb.xni";
  // A lone E9 byte is "é" in Latin-1 but invalid in UTF-8. The file is refused as a whole, so the
  // valid port before it is not used either.
  std::ofstream(xni) << "[serveur]\n    port = 8080\n; r\xe9glages\n    websocket = 0\n";
  const auto [r, message] = lire(xni);
  EXPECT_EQ(r, Reglages{});
  EXPECT_EQ(message.rfind(xni.string() + " illisible, valeurs par défaut : ", 0), 0u) << message;
}

TEST_F(Config, RecentsLectureAjoutEtRetrait) {
  // Hides the settings writer of the same name and puts raw text in the state file.
  const auto ecrire = [](const std::string& texte) {
    fs::create_directories(dossier_appdata());
    std::ofstream(chemin_etat()) << texte;
  };
  EXPECT_TRUE(recents().empty());
  ecrire(R"({"evenement": "/a/Open 2025/event.xni"})");
  EXPECT_EQ(recents(), std::vector<std::string>{"/a/Open 2025/event.xni"});
  // "recents" has the wrong type, so the last event is used; the empty array in the next case is
  // respected instead.
  ecrire(R"({"recents": 3, "evenement": "/a/e.xni"})");
  EXPECT_EQ(recents(), std::vector<std::string>{"/a/e.xni"});
  ecrire(R"({"recents": [], "evenement": "/a/e.xni"})");
  EXPECT_TRUE(recents().empty());
  // The number is skipped, and the two paths differing only in case stay separate entries.
  ecrire(R"({"recents": ["/b/E.xni", 4, "/b/e.xni"], "annonce": false})");
  EXPECT_EQ(recents(), (std::vector<std::string>{"/b/E.xni", "/b/e.xni"}));

  // The same file written otherwise moves to the front, in its new absolute form.
  ajouter_recent("/b/./x/../e.xni");
  EXPECT_EQ(recents(), (std::vector<std::string>{"/b/e.xni", "/b/E.xni"}));
  EXPECT_EQ(lire_etat()["annonce"], false);
  EXPECT_EQ(lire_etat()["evenement"], "/b/e.xni");
  // Twelve additions to a list of two: entries 11 down to 2 remain, and the older ones are pushed
  // out.
  for (int i = 0; i < 12; ++i) ajouter_recent("/c/" + std::to_string(i) + "/event.xni");
  ASSERT_EQ(recents().size(), MAX_RECENTS);
  EXPECT_EQ(recents().front(), "/c/11/event.xni");
  retirer_recent("/c/11/event.xni");
  EXPECT_EQ(recents().front(), "/c/10/event.xni");
  retirer_recent("/pas/dans/la/liste.xni");
  EXPECT_EQ(recents().size(), MAX_RECENTS - 1);
  EXPECT_EQ(lire_etat()["evenement"], "/c/11/event.xni");  // removing leaves the last event
}

TEST_F(Config, ClassementDuGestionnaire) {
  fs::create_directories(config_qovi().parent_path());
  // The "performance_nc" value is text here and must come out as the number 1500.
  std::ofstream(config_qovi())
      << R"({"performance": "fide", "performance_nc": "1500", "departages_methode": "dade"})";
  appliquer_classement_qovi();
  EXPECT_EQ(qovi::db::performance::reglages(), (qovi::db::performance::Reglage{"fide", 1500}));
  EXPECT_EQ(qovi::db::dade_tiebreaks::methode(), "dade");
  fs::remove(config_qovi());
  // The missing file counts as a change, so the defaults replace what the first call applied.
  appliquer_classement_qovi();
  EXPECT_EQ(qovi::db::performance::reglages(), qovi::db::performance::DEFAUT);
  EXPECT_EQ(qovi::db::dade_tiebreaks::methode(), "fide");
}

}  // namespace
}  // namespace qw::config
