// The support archive through the main window's menu: proposed on the desktop, its members listed in
// the box, and no password or key of the settings in any member; the tournament without private data.
#include "support/support.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/stdpaths.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "brislog/envoi/fichier.h"
#include "evenement.h"
#include "fichier/stockage/acces.h"
#include "evenement/evenements.h"
#include "evenement/page/page_evenement.h"
#include "essai/essai_ui.h"
#include "reference/complement.h"
#include "xni_document.h"
#include "outils/options_enfant.h"
#include "services/reglages/config.h"
#include "session_check/session.h"
#include "support/contenu.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms::support {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;

std::vector<std::string> items(const wxListBox* l) {
  std::vector<std::string> r;
  for (const auto& s : l->GetStrings()) r.push_back(utf8(s));
  return r;
}

std::map<std::string, std::string> lire_zip(const fs::path& p) {
  std::map<std::string, std::string> r;
  int erreur = 0;
  zip_t* z = zip_open(p.c_str(), ZIP_RDONLY, &erreur);
  if (!z) return r;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    std::string contenu(st.size, '\0');
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, contenu.data(), st.size);
    zip_fclose(f);
    r[st.name] = contenu;
  }
  zip_close(z);
  return r;
}

const char* const SECRETS[] = {"s3cret-xni", "k3y-xni", "s3cret-json", "t0k3n-json", "12 rue des Lilas"};

class Support : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    construire();
    ecrire(app::app_xni(),
           "[general]\nengine = INTERNE\n; mot de passe ci-dessous\n[ffe]\npassword = s3cret-xni\n"
           "api_key=k3y-xni\nserveur = https://ffe.example\n");
    ecrire(app::chemin_config(), R"({"langue": "fr", "mot_de_passe_ffe": "s3cret-json",
                                     "web": {"port": 8080, "Token": "t0k3n-json"}})");
    ecrire(common3::fichier_log("qovi"), "12:00:00 [INFO] démarrage\n");
    ecrire(session_check::dossier_session() / "plantage.txt", "SIGSEGV\n");
  }

  ChoixRemplace choix;
};

TEST_F(Support, ZipSansSecretsAvecLeTournoi) {
  const std::string chemin = tournoi("Open");
  {
    db::Tournoi t(chemin);
    t.ajouter_joueur({{"Nom", std::string("LILAS")}, {"Adresse", std::string("12 rue des Lilas")}});
  }
  onglet(chemin);
  const fs::path zip = dossier / "envoi.zip";
  choix->reponses.push_back({zip});
  std::vector<std::string> montres;
  Reponses r;
  r.agir([&](wxDialog& d) {
    auto& c = dynamic_cast<ContenuZip&>(d);
    montres = items(c.membres);
    EXPECT_FALSE(c.remarques->IsShown());
    capturer(&c, "qovi", "zip_support");
    return wxID_OK;
  });
  frame->on_menu("MenuAideSupport");

  ASSERT_EQ(choix->demandes.size(), 1u);
  EXPECT_EQ(choix->demandes[0].dossier,
            fs::path(utf8(wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Desktop))));
  EXPECT_TRUE(choix->demandes[0].nom.starts_with("qovi_support_")) << choix->demandes[0].nom;

  const auto membres = lire_zip(zip);
  std::set<std::string> noms;
  for (const auto& [nom, contenu] : membres) noms.insert(nom);
  EXPECT_EQ(noms, (std::set<std::string>{"version.txt", "journaux/qovi.log", "plantage.txt",
                                         "reglages/qovi.xni", "reglages/config.json", "tournoi/Open.dade"}));
  for (const auto& [nom, contenu] : membres)
    for (const char* secret : SECRETS)
      EXPECT_EQ(contenu.find(secret), std::string::npos) << nom << ": " << secret;
  const std::string& xni = membres.at("reglages/qovi.xni");
  EXPECT_NE(xni.find("engine = INTERNE\n"), std::string::npos);
  EXPECT_NE(xni.find("\npassword = \"\"\n"), std::string::npos) << xni;
  EXPECT_NE(xni.find("serveur = https://ffe.example"), std::string::npos);
  EXPECT_NE(membres.at("reglages/config.json").find("\"port\": 8080"), std::string::npos);
  EXPECT_NE(membres.at("tournoi/Open.dade").find("LILAS"), std::string::npos);
  EXPECT_TRUE(membres.at("version.txt").starts_with("Qovi "));

  // Each member says what was masked in it, by name, never by value.
  EXPECT_EQ(std::set<std::string>(montres.begin(), montres.end()),
            (std::set<std::string>{"version.txt", "journaux/qovi.log", "plantage.txt",
                                   "reglages/qovi.xni (masqué : api_key, password)",
                                   "reglages/config.json (masqué : Token, mot_de_passe_ffe)",
                                   "tournoi/Open.dade"}));
}

TEST_F(Support, SansTournoiNiConfigurationLisible) {
  ecrire(app::chemin_config(), "{pas du json");
  const fs::path zip = dossier / "envoi.zip";
  choix->reponses.push_back({zip});
  std::vector<std::string> remarques;
  Reponses r;
  r.agir([&](wxDialog& d) {
    remarques = items(dynamic_cast<ContenuZip&>(d).remarques);
    return wxID_OK;
  });
  frame->on_menu("MenuAideSupport");
  const auto membres = lire_zip(zip);
  EXPECT_FALSE(membres.contains("reglages/config.json"));
  EXPECT_TRUE(membres.contains("reglages/qovi.xni"));
  EXPECT_FALSE(membres.contains("tournoi/Open.dade"));
  EXPECT_EQ(remarques,
            (std::vector<std::string>{"config.json illisible : non joint",
                                      "Aucun tournoi joint : affichez l'onglet du tournoi ou la page "
                                      "de l'événement concerné."}));
}

// What support sees is what is in use: the user's settings (whose keys win) beside the program's copy, the
// last crash's trace as it was kept, and of the tournament only its own tables.
TEST_F(Support, ReglagesDeLUtilisateurTraceEtTablesDuTournoi) {
  ecrire(app::xni_utilisateur(), "[general]\nengine = EXTERNE\nmdp = SECRET-UTILISATEUR\n");
  ecrire(session_check::trace_precedente(), "Plantage : SIGSEGV (violation d'accès)\n#0 0x1234 qovi\n");
  const std::string chemin = tournoi("Open");
  {
    db::Connexion c = db::connect_access(chemin, false);
    c.cursor().execute("CREATE TABLE PARAMS (Nom TEXT, Valeur TEXT)");
    c.cursor().execute("INSERT INTO PARAMS VALUES ('password', 'SECRET-TABLE')");
  }
  onglet(chemin);
  const fs::path zip = dossier / "envoi.zip";
  choix->reponses.push_back({zip});
  std::vector<std::string> montres;
  Reponses r;
  r.agir([&](wxDialog& d) {
    montres = items(dynamic_cast<ContenuZip&>(d).membres);
    return wxID_OK;
  });
  frame->on_menu("MenuAideSupport");

  const auto membres = lire_zip(zip);
  for (const auto& [nom, contenu] : membres) EXPECT_EQ(contenu.find("SECRET"), std::string::npos) << nom;
  ASSERT_TRUE(membres.contains("reglages/qovi.xni"));
  EXPECT_NE(membres.at("reglages/qovi.xni").find("engine = EXTERNE"), std::string::npos);
  ASSERT_TRUE(membres.contains("reglages/programme/qovi.xni"));
  EXPECT_NE(membres.at("reglages/programme/qovi.xni").find("engine = INTERNE"), std::string::npos);
  EXPECT_EQ(membres.at("plantage.txt"), "Plantage : SIGSEGV (violation d'accès)\n#0 0x1234 qovi\n");
  EXPECT_NE(std::find(montres.begin(), montres.end(), "tournoi/Open.dade (masqué : table « PARAMS »)"),
            montres.end());
}

// Every form a secret takes in the settings and the logs, planted at once: none reaches the zip, and
// the settings file in it is still one the program can read.
TEST_F(Support, AucunSecretPlanteDansLeZip) {
  ecrire(app::app_xni(),
         "[general]\n"
         "engine = INTERNE\n"
         "password = SECRET-SIMPLE\n"
         "passwd = SECRET-PASSWD\n"
         "motdepasse_secours = \"premiere ligne\n"
         "SECRET-MULTILIGNE-XNI\"\n"
         "pwd = SECRET-PWD-XNI\n"
         "mot_de_passe = [\n"
         "    - SECRET-LISTE-SOUS-MDP\n"
         "]\n"
         "connexion = DRIVER={SQL Server};SERVER=ffe.example;UID=arbitre;PWD=SECRET-ODBC\n"
         "miroirs = [\n"
         "    - https://arbitre:SECRET-LISTE-XNI@miroir.example/api\n"
         "]\n"
         "[ffe]\n"
         "password = 'ligne un\n"
         "SECRET-QUOTE-SIMPLE'\n"
         "acces = {\n"
         "    - identifiant = arbitre\n"
         "    - jeton = SECRET-DICT\n"
         "}\n");
  ecrire(app::chemin_config(), R"({"ffe_password": "SECRET-JSON-FFE", "mdp": "SECRET-JSON-MDP",
                                   "pwd": "SECRET-JSON-PWD", "code_groupe": "SECRET-CODE-GROUPE",
                                   "entete_http": "Authorization: Bearer SECRET-BEARER",
                                   "ffe_base_url": "https://arbitre:SECRET-URL@ffe.example/api",
                                   "langue": "fr"})");
  ecrire(common3::fichier_log("qovi"),
         "12:00:01 [INFO] connexion DRIVER={SQL Server};SERVER=s;UID=u;PWD=SECRET-LOG-ODBC\n"
         "12:00:02 [INFO] envoi vers https://arbitre:SECRET-LOG-URL@ffe.example/x\n"
         "12:00:03 [DEBUG] {\"password\": \"SECRET-LOG-JSON\", \"port\": 8080}\n"
         "12:00:04 [INFO] mot_de_passe=SECRET-LOG-MDP ronde 3 appariée\n"
         "12:00:05 [DEBUG] Authorization: Basic SECRET-BASIC\n"
         "12:00:06 [DEBUG] mot_de_passe = [\n    - SECRET-LISTE-LOG\n]\n"
         "12:00:07 [INFO] qoviweb --mot-de-passe SECRET-OPTION --port 8080\n"
         "12:00:08 [DEBUG] {\"referee_code\": \"SECRET-CODE\"}\n"
         "12:00:09 [INFO] connexion SERVER=s;Pwd={SECRET-A}}SECRET-B};UID=u\n");
  const fs::path zip = dossier / "envoi.zip";
  choix->reponses.push_back({zip});
  Reponses r;
  r.repondre(wxID_OK);
  frame->on_menu("MenuAideSupport");

  const auto membres = lire_zip(zip);
  ASSERT_TRUE(membres.contains("reglages/qovi.xni"));
  for (const auto& [nom, contenu] : membres)
    EXPECT_EQ(contenu.find("SECRET"), std::string::npos) << nom << ":\n" << contenu;
  // What support needs stays.
  const std::string& xni = membres.at("reglages/qovi.xni");
  for (const char* garde :
       {"engine = INTERNE", "UID=arbitre;PWD=***", "https://arbitre:***@miroir.example/api", "identifiant ="})
    EXPECT_NE(xni.find(garde), std::string::npos) << garde << " dans\n" << xni;
  common3::XniFile relu;
  EXPECT_NO_THROW(relu.read_string(xni)) << xni;
  EXPECT_NE(membres.at("reglages/config.json").find("https://arbitre:***@ffe.example/api"),
            std::string::npos);
  const std::string& log = membres.at("journaux/qovi.log");
  for (const char* garde :
       {"UID=u;PWD=***", "https://arbitre:***@ffe.example/x", "\"port\": 8080", "mot_de_passe=***\n",
        "Authorization: Basic ***", "qoviweb --mot-de-passe ***\n", "Pwd={***};UID=u"})
    EXPECT_NE(log.find(garde), std::string::npos) << garde << " dans\n" << log;
}

// The tournaments joined: the tab's with its side file (its secrets out, the private file never), or
// every tournament of the event page shown.
TEST_F(Support, TournoisEtFichiersAnnexes) {
  const std::string a = tournoi("Open A");
  const std::string b = tournoi("Open B");
  using db::complement::Objet;
  db::complement::ecrire(
      a, {{"prix", Objet::object({{"montant", 100}})}, {"ftp_password", Objet("SECRET-ANNEXE")}});
  db::complement::ecrire(a, {{"mot_de_passe", Objet("SECRET-PRIVE")}}, true);
  db::Tournoi(a).set_infos({{"MotDePasseArbitre", "SECRET-INFO"}, {"Lieu", "salle, code=SECRET-INFO-CODE"}});
  common3::Evenement ev = common3::nouveau((dossier / "tournois" / "event.xni").string());
  ev.nom = "Festival";
  ev.tournois = {common3::TournoiEvenement("A", "Open A.dade"),
                 common3::TournoiEvenement("B", "Open B.dade")};
  ev.enregistrer();

  struct Cas {
    const char* nom;
    std::function<wxWindow*()> page;
    std::set<std::string> tournois;
  };
  const Cas cas[] = {
      {"onglet", [&]() -> wxWindow* { return &onglet(a); }, {"tournoi/Open A.dade", "tournoi/Open A.qovi"}},
      {"événement",
       [&]() -> wxWindow* {
         frame->ouvrir_evenement(ev.chemin);
         return dynamic_cast<EvenementsQovi&>(*app::mainframe::modules().evenements).page(*frame);
       },
       {"tournois/1/Open A.dade", "tournois/1/Open A.qovi", "tournois/2/Open B.dade"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    wxWindow* page = c.page();
    ASSERT_NE(page, nullptr);
    const fs::path zip = dossier / (std::string(c.nom) + ".zip");
    choix->reponses.push_back({zip});
    std::vector<std::string> remarques;
    Reponses r;
    r.agir([&](wxDialog& d) {
      remarques = items(dynamic_cast<ContenuZip&>(d).remarques);
      return wxID_OK;
    });
    zip_support(*frame, page);
    std::set<std::string> tournois;
    for (const auto& [nom, contenu] : lire_zip(zip)) {
      if (nom.starts_with("tournoi")) tournois.insert(nom);
      EXPECT_EQ(contenu.find("SECRET"), std::string::npos) << nom;
    }
    EXPECT_EQ(tournois, c.tournois);
    EXPECT_TRUE(remarques.empty()) << remarques.front();
  }
}

TEST_F(Support, AnnulerNEcritRien) {
  Reponses r;
  frame->on_menu("MenuAideSupport");
  EXPECT_EQ(choix->demandes.size(), 1u);
  EXPECT_TRUE(r.vues.empty());
  for (const auto& f : fs::recursive_directory_iterator(dossier)) EXPECT_NE(f.path().extension(), ".zip");
}

TEST(SecretsXni, ValeursVidees) {
  struct Cas {
    const char* avant;
    const char* apres;
  };
  const Cas cas[] = {
      {"password = x\n", "password = \"\"\n"},
      {"Mot_De_Passe=x\r\n", "Mot_De_Passe=\"\"\r\n"},
      {"cle_api = deux mots\n", "cle_api = \"\"\n"},
      {"pwd = x\n", "pwd = \"\"\n"},
      {"password = \"a\nb\"\nengine = INTERNE\n", "password = \"\"\nengine = INTERNE\n"},
      {"; password = x\n", "; password = ***\n"},
      {"[password]\n", "[password]\n"},
      {"engine = INTERNE\n", "engine = INTERNE\n"},
      {"cercle = Brest\n", "cercle = Brest\n"},
      // An engine's command line, its arguments quoted as the shipped settings write them.
      {"engine_cmd = '\"${program}\" --licence-key \"K\" --dutch \"%1\"'\n",
       "engine_cmd = '\"${program}\" --licence-key \"***\" --dutch \"%1\"'\n"},
      {"cmd2 = qoviweb --mot-de-passe 'M' --port 80\n", "cmd2 = qoviweb --mot-de-passe '***' --port 80\n"},
  };
  for (const auto& c : cas) EXPECT_EQ(xni_sans_secrets(c.avant), c.apres) << c.avant;
  EXPECT_EQ(xni_sans_secrets("password = \"jamais fermée\n"), std::nullopt);
  // Read, but refused on a write: not stripped, so not joined.
  EXPECT_EQ(xni_sans_secrets("x = 1\n\xEF\xBB\xBFt \xC7 auth\tcles = x\n"), std::nullopt);
}

TEST(SecretsTexte, FormesDeValeurs) {
  struct Cas {
    const char* avant;
    const char* apres;
  };
  const Cas cas[] = {
      {"https://u:p4ss@h.example/x", "https://u:***@h.example/x"},
      {"ftp://jeton@h.example", "ftp://***@h.example"},
      {"voir https://h.example/a@b", "voir https://h.example/a@b"},
      {"DRIVER={SQL Server};SERVER=s;UID=u;PWD=x;DATABASE=d", "DRIVER={SQL Server};SERVER=s;UID=u;PWD=***"},
      {"Pwd={a;b};X=1", "Pwd={***};X=1"},
      {"mot_de_passe = [\n    - x\n]", "mot_de_passe = [***]"},
      {"mot_de_passe = [\n    - a[b\n    - s3cret\n]\nfin", "mot_de_passe = [***]\nfin"},
      {"mot_de_passe = [\n    - a]b\n    - s3cret\n]\nfin", "mot_de_passe = [***]\nfin"},
      {"mot_de_passe = [\n    - a[b\n    - s3cret", "mot_de_passe = [***"},
      {"password: [[\"a\"], \"b\"] fin", "password: [***] fin"},
      {"Pwd={a}}b};X=1", "Pwd={***};X=1"},
      {"password = \"a\nb\"\nengine", "password = \"***\"\nengine"},
      {"{\"token\": \"a\\\"b\", \"n\": 1}", "{\"token\": \"***\", \"n\": 1}"},
      {"token: \"jamais fermée\nronde 3", "token: \"***\nronde 3"},
      {"Authorization: Bearer abc.def", "Authorization: Bearer ***"},
      {"authorization=Basic dXNlcjpw== x", "authorization=Basic ***"},
      {"qoviweb --mot-de-passe s3 --port 8080", "qoviweb --mot-de-passe ***"},
      {"--token=s3 --password --verbose", "--token=***"},
      {"{\"code_groupe\": \"G7\"}", "{\"code_groupe\": \"***\"}"},
      {"code retour 3", "code retour 3"},
      {"{\"token\": \"abc\", \"n\": 1}", "{\"token\": \"***\", \"n\": 1}"},
      {"mot de passe : erroné", "mot de passe : ***"},
      {"api_key=abc&x=1", "api_key=***"},
      {"password=", "password="},
      {"https://h.example", "https://h.example"},
      {"https://u:Ab'SECRET@h.example/", "https://u:***@h.example/"},
      {"'https://h.example/x' a@b", "'https://h.example/x' a@b"},
      {"Pwd={Ab}SECRET};X=1", "Pwd={***"},
      {"mdp: 'Ab'SECRET' fin", "mdp: '***"},
      {"ronde 3 : 12 tables", "ronde 3 : 12 tables"},
      {"qovi --mot-de-passe \"S a b\" --port 80", "qovi --mot-de-passe \"***\" --port 80"},
      {"qovi --mot-de-passe 'S' --port 80", "qovi --mot-de-passe '***' --port 80"},
      {"--password \"S\"", "--password \"***\""},
      {"'\"${program}\" --licence-key \"S\" --dutch \"%1\"'",
       "'\"${program}\" --licence-key \"***\" --dutch \"%1\"'"},
      {"--token \"S\"x --port 80", "--token \"***"},
      {"<password>S</password> ok", "<password>***</password> ok"},
      {"<mot_de_passe>S a\nb</mot_de_passe>", "<mot_de_passe>***</mot_de_passe>"},
      {"password\tS a b\nronde 3", "password\t***\nronde 3"},
      {"<password></password>", "<password></password>"},
      {"password \"S\"", "password \"S\""},
      {"--port \"80\" --password", "--port \"80\" --password"},
      {"url https://arb:\"S\"@h.example/x", "url https://arb:***@h.example/x"},
      {"url https://arb:\"S x\"@h.example", "url https://arb:***@h.example"},
      {"\"https://h.example/x\" a@b", "\"https://h.example/x\" a@b"},
      {"reglage cle=\"\n--password 0=\" 0S26x\nfin", "reglage cle=\"***\nfin"},
      {"cle=\"\n--password S", "cle=\"\n--password ***"},
      {"password = \"abc\nQZJ2x def\" fin", "password = \"***"},
      {"--password \"x\"QZJ3x suite", "--password \"***"},
      {"token: 'ab'QZJ4x", "token: '***"},
      {"token: \"a\\\"QZJ5x\" fin", "token: \"***\" fin"},
      {"password = \"ab\\\" S53x\"", "password = \"***\""},
      {"{\"password\": \"a\\\" S55x\", \"n\": 1}", "{\"password\": \"***\", \"n\": 1}"},
      // A value left open takes in the next secret's name; that one's value, run over a line, goes too.
      {"INFO cle=\"\n--password \"u\nS39x\" fin\nsuite", "INFO cle=\"***\nsuite"},
      {"code_groupe=\"G7\nenvoi password = \"u\nS38x\"", "code_groupe=\"***\""},
      {"pwd=\"\nnom=x\npassword=\"a\nb\nS45x\"", "pwd=\"***\""},
      {"mot de passe : password = \"abc\nS06x def\" fin\nsuite", "mot de passe : ***\nsuite"},
      // A URL password in escaped quotes, as a JSON text in a log writes it.
      {"base \"https://u:\\\"S03x\\\"@h.example/\" fin", "base \"https://u:***@h.example/\" fin"},
      {"{\"url\": \"https://arb:\\\"S35x\\\"@h.example/x\"}", "{\"url\": \"https://arb:***@h.example/x\"}"},
      {"'https://u:\\'S49x\\'@h/'", "'https://u:***@h/'"},
      // A raw "/", "#" or "?" in a URL password.
      {"INFO essai https://u:S1/0x@h.example/x", "INFO essai https://u:***@h.example/x"},
      {"INFO essai https://u:S1#1x@h.example/x", "INFO essai https://u:***@h.example/x"},
      {"INFO essai https://u:S1?2x@h.example/", "INFO essai https://u:***@h.example/"},
      {"INFO https://h.example:8080/page?x=1 fin", "INFO https://h.example:8080/page?x=1 fin"},
  };
  for (const auto& c : cas) EXPECT_EQ(masquer_valeurs(c.avant), c.apres) << c.avant;
}

// An unquoted secret keeps no part of itself, whatever sign it holds: it runs to the line's end.
TEST(SecretsTexte, ValeurSansGuillemetsJusquALaFinDeLigne) {
  for (const std::string forme :
       {"mot_de_passe=", "token: ", "--mot-de-passe ", "Authorization: Bearer ", "password\t", "<pwd>"})
    for (const char signe : std::string(")]},;'\"& \t")) {
      const std::string avant = forme + "Ab" + signe + "SECRET\nronde 3";
      const std::string apres = masquer_valeurs(avant);
      EXPECT_EQ(apres.find("SECRET"), std::string::npos) << avant << " -> " << apres;
      EXPECT_TRUE(apres.ends_with("***\nronde 3")) << avant << " -> " << apres;
    }
}

TEST(SecretsTexte, NomsDeSecrets) {
  for (const char* nom : {"password",
                          "ffe_password",
                          "motdepasse_secours",
                          "mot_de_passe",
                          "mdp",
                          "pwd",
                          "PWD",
                          "passwd",
                          "api_key",
                          "apikey",
                          "cle_api",
                          "clé",
                          "Token",
                          "jeton_web",
                          "auth",
                          "Authorization",
                          "cookie",
                          "client_secret",
                          "dorvik_codeweb",
                          "identifiants",
                          "code",
                          "code_groupe",
                          "referee_code"})
    EXPECT_TRUE(nom_secret(nom)) << nom;
  for (const char* nom :
       {"engine", "cercle", "boucle", "port", "serveur", "monkey_island", "nom", "uid", "codec", "barcode"})
    EXPECT_FALSE(nom_secret(nom)) << nom;
}

}  // namespace
}  // namespace qovi::forms::support

// This program stands for the desktop manager when the stripped copy starts a child of it.
int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
