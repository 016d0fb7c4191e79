/*
 * Drives the settings store and the download against a fake site and a temporary event file, and
 * pins the exact messages the user sees. The fixture writes the event file, points the program's
 * service settings at the fake site with a one-second delay, and puts the defaults back
 * afterwards. The text passed as event number selects the fake site's answer, so a case is chosen
 * by that argument. Refusals go through one helper that also searches the message for the key and
 * the output folder for leftovers, while the site's journal shows which requests were really sent.
 */
#include "billetweb/billetweb.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "fichier/test_outils.h"
#include "reference/complement.h"
#include "web/chiffre/chiffre.h"
#include "web/reseau/erreurs.h"
#include "web/testdata/faux_site.h"
#include "xni/unicode.h"

namespace qovi::db::billetweb {
namespace {

namespace fs = std::filesystem;
namespace chiffre = common3::web::chiffre;
using common3::web::ErreurEntreeSortie;

// The plus, the space and the accent each need encoding in a query, so a key pasted raw into the
// address would not match the journal. K3y is the part that the leak checks search for.
constexpr std::string_view CLE_API = "K3y+s é";

std::string lire_fichier(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// An absent folder gives an empty list, so a refusal passes whether `out` was never created or is
// merely empty.
std::vector<fs::path> contenu(const fs::path& dossier) {
  std::vector<fs::path> r;
  if (fs::exists(dossier))
    for (const auto& e : fs::directory_iterator(dossier)) r.push_back(e.path());
  return r;
}

class BilletwebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The place of this file decides the others: event.priv and the `out` folder are expected
    // beside it.
    ev_.chemin = (dossier_ / "event.xni").string();
    std::ofstream(ev_.chemin) << "[evenement]\nnom = Open\n";
    definir_service({site_.url("/api/event"), 1});
  }
  // The service settings outlive the fixture: without this, a later test outside it would inherit
  // the address of a site that is gone.
  void TearDown() override { definir_service({}); }

  // The message of the download's refusal, checked for the key and for a file left behind.
  std::string refus(const std::string& event, std::string_view user = "moi", std::string_view cle = CLE_API) {
    // Only ErreurEntreeSortie counts as a refusal; another exception leaves the helper and fails
    // the test. A download that succeeds records a failure and yields an empty text.
    try {
      telecharger(ev_, event, user, cle);
    } catch (const ErreurEntreeSortie& e) {
      std::string m = e.what();
      EXPECT_EQ(m.find("K3y"), std::string::npos) << m;
      EXPECT_EQ(m.find("K3y%2Bs"), std::string::npos) << m;
      EXPECT_TRUE(contenu(dossier_ / "out").empty()) << event;
      return m;
    }
    ADD_FAILURE() << "pas de refus pour " << event;
    return "";
  }

  std::string event_xni() { return lire_fichier(ev_.chemin); }

  test::DossierTemporaire dossier_;
  common3::web::essai::FauxSite site_;
  common3::Evenement ev_;
};

// An empty key is stored as an empty text, with nothing to encipher, so this test also holds in a
// build without the secret's pieces.
TEST_F(BilletwebTest, ReglagesSansCle) {
  EXPECT_EQ(lire_reglages(ev_), Reglages{});
  ecrire_reglages(ev_, " 12 ", "moi", "");
  const fs::path prive = dossier_ / "event.priv";
  // Masking with perms::all leaves the nine read, write and execute bits; they must come to 0600,
  // the owner alone.
  EXPECT_EQ(fs::status(prive).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(complement::lire(ev_.chemin, true)["billetweb"].dump(),
            R"({"event":" 12 ","user":"moi","key":""})");
  EXPECT_EQ(lire_reglages(ev_), (Reglages{" 12 ", "moi", ""}));
  EXPECT_EQ(event_xni(), "[evenement]\nnom = Open\n");

  // A number stored by hand, an altered key, and another member that forgetting keeps.
  complement::ecrire(
      ev_.chemin, {{"billetweb", {{"event", 12}, {"user", "moi"}, {"key", "v2:abîmé"}}}, {"autre", 1}}, true);
  // The number 12 is read as the text "12", and a key that cannot be deciphered costs the key
  // alone: event and user still come back.
  EXPECT_EQ(lire_reglages(ev_), (Reglages{"12", "moi", ""}));
  oublier_reglages(ev_);
  const auto reste = complement::lire(ev_.chemin, true);
  EXPECT_FALSE(reste.contains("billetweb"));
  EXPECT_EQ(reste["autre"], 1);
  EXPECT_EQ(lire_reglages(ev_), Reglages{});

  common3::Evenement neuf;
  EXPECT_THROW(lire_reglages(neuf), std::invalid_argument);
}

// The build decides which half runs. Without the pieces, saving a key must throw; with them, the
// key must survive a round trip and stay unreadable in the side file.
TEST_F(BilletwebTest, CleChiffree) {
  if (!chiffre::pieces_presentes()) {
    try {
      ecrire_reglages(ev_, "12", "moi", CLE_API);
      ADD_FAILURE() << "clé écrite sans chiffrement";
    } catch (const chiffre::ChiffrementIndisponible& e) {
      EXPECT_EQ(
          std::string(e.what()),
          "Chiffrement des mots de passe indisponible : ce programme a été construit sans les pièces du "
          "secret (réglage QOVI_PIECES_CHIFFRE).");
    }
    // The refusal has to come before the write: not even the event and user may reach the disk.
    EXPECT_FALSE(fs::exists(dossier_ / "event.priv"));
    return;
  }
  ecrire_reglages(ev_, "12", "moi", CLE_API);
  const std::string stocke = complement::lire(ev_.chemin, true)["billetweb"]["key"];
  EXPECT_TRUE(stocke.starts_with("v2:"));
  EXPECT_EQ(lire_fichier(dossier_ / "event.priv").find("K3y"), std::string::npos);
  EXPECT_EQ(fs::status(dossier_ / "event.priv").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(lire_reglages(ev_), (Reglages{"12", "moi", std::string(CLE_API)}));
  EXPECT_EQ(event_xni(), "[evenement]\nnom = Open\n");
}

TEST_F(BilletwebTest, Telechargement) {
  // The outer spaces of event and user are trimmed before use, while the inner ones around & stay
  // and get encoded.
  const auto [chemin, nombre] = telecharger(ev_, " 12 ", " moi & toi ", CLE_API);
  EXPECT_EQ(nombre, 2u);
  EXPECT_EQ(chemin.parent_path(), fs::absolute(dossier_ / "out"));
  const std::string nom = chemin.filename().string();
  EXPECT_TRUE(nom.starts_with("billetweb_12_")) << nom;
  // The name carries the current minute, so its length is compared instead of its text: 13
  // characters of prefix, 13 of date and time, 5 of extension.
  EXPECT_EQ(nom.size(), std::string("billetweb_12_20261218_0948.json").size()) << nom;
  EXPECT_EQ(contenu(dossier_ / "out").size(), 1u);
  EXPECT_EQ(lire_fichier(chemin),
            "[\n {\n  \"id\": \"1\",\n  \"firstname\": \"Zoé\",\n  \"name\": \"DUPONT\",\n  \"custom\": {\n"
            "   \"Code FFE\": \"A12345\"\n  }\n },\n {\n  \"id\": \"2\",\n  \"firstname\": \"Jean\",\n"
            "  \"name\": \"MARTIN\",\n  \"custom\": {}\n }\n]");
  const auto journal = site_.journal();
  ASSERT_EQ(journal.size(), 1u);
  // In the query a space becomes +, & becomes %26, + becomes %2B and é its two UTF-8 bytes %C3%A9.
  EXPECT_EQ(journal[0]["chemin"], "/api/event/12/attendees?user=moi+%26+toi&key=K3y%2Bs+%C3%A9&version=1");
  EXPECT_EQ(journal[0]["entetes"]["user-agent"], "brisquel_qovi");
  EXPECT_EQ(event_xni(), "[evenement]\nnom = Open\n");
}

// The list replaces a file of the same name without writing into it: a second name of the old file (a
// hard link, as another program may hold) keeps the old content.
TEST_F(BilletwebTest, EcritureParRenommage) {
  fs::create_directories(dossier_ / "out");
  std::vector<fs::path> liens;
  const std::time_t maintenant = std::time(nullptr);
  // The file name has minute precision and the clock may pass to the next minute before the
  // download, so an old file is laid under both possible names.
  for (std::time_t t : {maintenant, maintenant + 60}) {
    std::tm local{};
    localtime_r(&t, &local);
    char tampon[32];
    std::strftime(tampon, sizeof tampon, "%Y%m%d_%H%M", &local);
    const fs::path ancien = dossier_ / "out" / ("billetweb_12_" + std::string(tampon) + ".json");
    std::ofstream(ancien) << "ancien";
    liens.push_back(dossier_ / ("lien_" + std::string(tampon)));
    // Both names share one file on disk. Writing in place would change what the link shows;
    // renaming a new file over the old name leaves the link on the old content.
    fs::create_hard_link(ancien, liens.back());
  }
  const auto [chemin, nombre] = telecharger(ev_, "12", "moi", CLE_API);
  EXPECT_EQ(nombre, 2u);
  EXPECT_NE(lire_fichier(chemin), "ancien");
  for (const auto& lien : liens) EXPECT_EQ(lire_fichier(lien), "ancien") << lien;
}

TEST_F(BilletwebTest, NumerosEtDossiers) {
  const fs::path ailleurs = dossier_ / "a" / "b";
  // The folder a/b does not exist yet, so the download has to create both levels. In the file name
  // the slash and the space are dropped and é is kept: "12/3 é" gives 123é.
  const fs::path chemin = telecharger(ev_, "12/3 é", "moi", CLE_API, ailleurs).path;
  EXPECT_EQ(chemin.parent_path(), ailleurs);
  EXPECT_TRUE(chemin.filename().string().starts_with("billetweb_123é_"));
  // The slash must arrive as %2F, or it would split the path into another segment; a space is %20
  // here, not the + of the query. The 34 characters stop before the rest of the address.
  EXPECT_EQ(site_.journal()[0]["chemin"].get<std::string>().substr(0, 34),
            "/api/event/12%2F3%20%C3%A9/attende");

  // An event without attendees is a success: a file holding [] is written and the count is 0.
  const Telechargement vide = telecharger(ev_, "vide", "moi", CLE_API);
  EXPECT_EQ(vide.nombre, 0u);
  EXPECT_EQ(lire_fichier(vide.path), "[]");
  EXPECT_EQ(telecharger(ev_, "bom", "moi", CLE_API).nombre, 2u);
  EXPECT_EQ(telecharger(ev_, "redirige", "moi", CLE_API).nombre, 2u);
  // No character of "+/+" is kept for the file name, so the word evenement stands in its place.
  EXPECT_TRUE(
      telecharger(ev_, "+/+", "moi", CLE_API).path.filename().string().starts_with("billetweb_evenement_"));
}

TEST_F(BilletwebTest, Refus) {
  const std::string illisible = "Réponse de Billetweb illisible (pas du JSON).";
  const std::string pas_liste = "Réponse de Billetweb inattendue (liste des participants attendue).";
  const std::string non_sure =
      "Billetweb injoignable (adresse non sécurisée (https exigé) : clé d'API non envoyée).";
  // Pairs of fake-site mode and full expected message. The "(1 s)" in the slow case comes from the
  // delay set in SetUp, so the two change together.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"403",
       "Billetweb a refusé la demande (erreur 403) : vérifier le n° de l'événement, l'identifiant et la clé "
       "d'API."},
      {"500",
       "Billetweb a refusé la demande (erreur 500) : vérifier le n° de l'événement, l'identifiant et la clé "
       "d'API."},
      {"objet", "Billetweb : réponse inattendue"},
      {"message", "Billetweb : Événement inconnu"},
      {"description", "Billetweb : 42"},
      {"pasjson", illisible},
      {"latin1", illisible},
      {"profond", "Réponse de Billetweb illisible (plus de 64 niveaux d'imbrication)."},
      {"texte", pas_liste},
      {"nombre", pas_liste},
      {"nul", pas_liste},
      {"lent", "Billetweb injoignable (Délai dépassé (1 s))."},
      {"redirige_http", non_sure},
  };
  for (const auto& [mode, message] : cas) EXPECT_EQ(refus(mode), message) << mode;
  // 50 Mio take their time on a busy machine: the cap, not the delay, must refuse them.
  definir_service({site_.url("/api/event"), 30});
  EXPECT_EQ(refus("gros"), "Billetweb : réponse trop volumineuse (plus de 50 Mio).");
  definir_service({site_.url("/api/event"), 1});

  // The server's own message: one line, cut, and the key it quoted hidden.
  const std::string bavard = refus("bavard");
  EXPECT_TRUE(bavard.starts_with("Billetweb : Clé invalide : *** xxx")) << bavard;
  EXPECT_TRUE(bavard.ends_with("x…")) << bavard;
  // 12 characters of "Billetweb : ", 200 kept from the server's message and 1 for the ellipsis,
  // counted as characters because é and … take several bytes each.
  EXPECT_EQ(common3::xni::longueur(bavard), 12u + 200u + 1u);

  // Blank fields must be refused before a request leaves, so the journal may not grow over the
  // next three calls.
  const std::size_t envoyees = site_.journal().size();
  const std::string incomplet =
      "N° de l'événement, identifiant et clé d'API Billetweb : les trois sont nécessaires.";
  EXPECT_EQ(refus("12", " \t"), incomplet);
  EXPECT_EQ(refus("12", "moi", " "), incomplet);
  EXPECT_EQ(refus(" ", "moi"), incomplet);
  EXPECT_EQ(site_.journal().size(), envoyees);
}

TEST_F(BilletwebTest, AdressesDuService) {
  // Plain http to a remote host is refused for its scheme, before the key is sent.
  definir_service({"http://exemple.invalid/api/event", 1});
  EXPECT_EQ(refus("12"),
            "Billetweb injoignable (adresse non sécurisée (https exigé) : clé d'API non envoyée).");
  // Plain http to the loopback address passes the scheme check, so the failure is now the
  // connection itself, with a different message.
  definir_service({"http://127.0.0.1:1/api/event", 1});
  EXPECT_EQ(refus("12"), "Billetweb injoignable (Site injoignable).");
  // Nothing reached the fake site: neither address is its own.
  EXPECT_TRUE(site_.journal().empty());
  EXPECT_TRUE(Service{}.url_api.starts_with("https://"));
}

}  // namespace
}  // namespace qovi::db::billetweb
