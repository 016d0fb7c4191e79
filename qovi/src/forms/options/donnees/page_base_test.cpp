// The reference-base page's update button on a real window: the Base Locale downloaded from a fake
// federation site replaces the old one, and every refusal leaves the old one in place.
#include "options/donnees/page_base.h"

#include <wx/button.h>

#include "database_update/mettre_a_jour.h"
#include "essai/essai_ui.h"
#include "ffe/ffe.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "inscriptions/base_essai.h"
#include "options/essai_options.h"
#include "player_search/recherche/player_search_panel.h"
#include "player_search/volet/players_pane.h"
#include "tournament_update/essai_maj.h"
#include "tournoi/onglet/essai_onglet.h"
#include "web/reseau/http.h"
#include "web/testdata/faux_site.h"
#include "xni/fichier.h"

namespace qovi::forms::options {
namespace {

namespace fs = std::filesystem;
namespace ins_essai = db::inscriptions::essai;
using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

// The old Base Locale with DUPONT, and the fake federation site that serves the new bases.
class Bases {
 public:
  // The fixture's own SetUp must have run first, since the paths and both settings derive from the
  // folder it provides. `ffe_path` points at the base made here and `ffe_base_url` at the fake
  // site, so an update started by a test replaces only this file.
  void installer(const fs::path& d) {
    dossier = d;
    fs::create_directories(locale().parent_path());
    ins_essai::creer_base_ffe(locale(), {{1, "A11111", "DUPONT", "Jean"}}, {{1, "Échiquier de Metz"}});
    app::config().set("ffe_path", locale().string());
    app::config().set("ffe_base_url", site.url("/depot/Data.zip"));
  }
  // The base has a subfolder to itself, which is what lets `fichiers_du_dossier` expect exactly
  // one name after an update.
  fs::path locale() const { return dossier / "base" / "Data.sqlite"; }
  // A base of the federation's format with one new player.
  std::string base_neuve() const {
    // The file is built under `serveur`, away from the local base's folder, and only its bytes are
    // returned. Building it therefore never shows up in the listing of `base`.
    const fs::path f = dossier / "serveur" / "Data.sqlite";
    fs::create_directories(f.parent_path());
    ins_essai::creer_base_ffe(f, {{2, "B22222", "NOUVEAU", "Paul"}}, {{1, "Échiquier de Metz"}});
    return common3::xni::lire_octets(f.string());
  }
  std::string zip(const std::vector<std::pair<std::string, std::string>>& entrees) const {
    // Each call goes through the same file name; the archive is read back at once, so several
    // results can be held side by side as strings.
    const fs::path z = dossier / "serveur" / "Data.zip";
    fs::create_directories(z.parent_path());
    app::tournament_update::essai::creer_zip(z, entrees);
    return common3::xni::lire_octets(z.string());
  }
  void deposer(const std::string& octets) const {
    // The deposit goes to the very address stored in `ffe_base_url`, so the next download gets
    // these bytes. The refusal test counts on a new deposit taking the place of the former one.
    common3::web::ClientHttp().envoyer({"POST", site.url("/depot/Data.zip"), {}, octets});
  }

  // The options fixtures have a `dossier` as well, so a test class that inherits from both must
  // qualify the name, as `Bases::dossier` or `essai::Options::dossier`.
  fs::path dossier;
  common3::web::essai::FauxSite site;
};

class MiseAJourBase : public essai::Options, public Bases {
 protected:
  void SetUp() override {
    essai::Options::SetUp();
    installer(essai::Options::dossier);
  }
  // The base is closed first, while the frame and the private settings it was opened under still
  // exist.
  void TearDown() override {
    app::ffe::fermer();
    essai::Options::TearDown();
  }
  // The service is asked for its base at each call, so a base switched in between is the one
  // searched. Zero also means that no base is open, hence the tests pair a zero for one name with
  // a one for another.
  static std::size_t trouves(const std::string& nom) {
    const auto base = app::ffe::base_ffe();
    return base ? base->chercher_joueurs(nom).size() : 0;
  }
  // Only the base is left in its folder: no download or unzipped file beside it.
  std::vector<std::string> fichiers_du_dossier() const {
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(locale().parent_path())) noms.push_back(e.path().filename());
    return noms;
  }
};

TEST_F(MiseAJourBase, LeBoutonRemplaceLaBaseLocale) {
  // The old base is searched before the update, so the later counts prove that the running service
  // has moved to the new file, not merely that the file on disk changed.
  ASSERT_EQ(trouves("Dupont"), 1u);
  // The base is the second entry on purpose: taking the first one in the archive would give the
  // text file.
  deposer(zip({{"lisezmoi.txt", "bonjour"}, {"Data.sqlite", base_neuve()}}));
  auto* page = cree<PageBase>(frame);
  frame->Layout();
  capturer(frame, "qovi", "options_base_locale");
  Reponses r;
  r.repondre(wxID_YES);
  // The event goes through the button's own handler, so the test also covers the link between the
  // button and the page, which a direct call to `_mettre_a_jour` would skip.
  wxCommandEvent clic(wxEVT_BUTTON, page->maj->GetId());
  page->maj->GetEventHandler()->ProcessEvent(clic);
  // A successful update shows the question and nothing after it.
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_TRUE(r.vues[0].message.starts_with("Télécharger la base des joueurs de la FFE"))
      << r.vues[0].message;
  EXPECT_TRUE(page->maj_faite);
  EXPECT_EQ(page->path(), locale().string());
  EXPECT_EQ(trouves("Nouveau"), 1u);
  EXPECT_EQ(trouves("Dupont"), 0u);
  EXPECT_EQ(fichiers_du_dossier(), std::vector<std::string>{"Data.sqlite"});
}

TEST_F(MiseAJourBase, BaseNonCompresseeAcceptee) {
  // Raw SQLite bytes are served under an address ending in `.zip`: the content decides how the
  // download is read, not the extension.
  deposer(base_neuve());
  Reponses r;
  r.repondre(wxID_YES);
  EXPECT_EQ(app::database_update::mettre_a_jour(frame), std::optional(locale()));
  EXPECT_EQ(trouves("Nouveau"), 1u);
}

TEST_F(MiseAJourBase, RefusLaissentLAncienneBase) {
  const fs::path sans_club = Bases::dossier / "serveur" / "sans_club.sqlite";
  fs::create_directories(sans_club.parent_path());
  // This is a well-formed SQLite base with a player table but no CLUB table, so the refusal must
  // come from checking the tables rather than the file format.
  db::creer_base(sans_club, {"CREATE TABLE JOUEUR (Ref INTEGER PRIMARY KEY, Nom TEXT)"});
  struct Cas {
    std::string nom;
    std::optional<std::string> depot;  // none: the site has nothing (404)
    std::string erreur;
  };
  // The case without a deposit must stay first, because nothing removes a file from the site once
  // a later case has put one there.
  const std::vector<Cas> cas = {
      {"absente", std::nullopt, "404"},
      {"pas une base", "<html>Maintenance</html>", "ni une base Access ni SQLite"},
      {"zip sans la base", zip({{"lisezmoi.txt", "x"}, {"autre.txt", "y"}}),
       "l'archive ne contient pas Data.sqlite"},
      {"sans CLUB", common3::xni::lire_octets(sans_club.string()), "CLUB"},
      {"deux bases dans le zip", zip({{"a.mdb", "x"}, {"b.sqlite", "y"}}), "l'archive ne contient pas"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    if (c.depot) deposer(*c.depot);
    Reponses r;
    // Yes accepts the download and OK closes the error box, which is why two boxes are expected in
    // each case.
    r.repondre(wxID_YES).repondre(wxID_OK);
    EXPECT_EQ(app::database_update::mettre_a_jour(frame), std::nullopt);
    ASSERT_EQ(r.vues.size(), 2u);
    EXPECT_TRUE(r.vues[1].message.starts_with("La Base Locale n'a pas pu être mise à jour :\n"))
        << r.vues[1].message;
    EXPECT_NE(r.vues[1].message.find(c.erreur), std::string::npos) << r.vues[1].message;
    // The old base is checked inside the loop, so a case that damaged it is reported under its own
    // name.
    EXPECT_EQ(trouves("Dupont"), 1u);
    EXPECT_EQ(fichiers_du_dossier(), std::vector<std::string>{"Data.sqlite"});
  }
}

TEST_F(MiseAJourBase, NonNeTelechargeRien) {
  deposer(base_neuve());
  auto* page = cree<PageBase>(frame);
  Reponses r;
  r.repondre(wxID_NO);
  page->_mettre_a_jour();
  EXPECT_TRUE(page->maj_faite);
  // The journal already holds the POST of the deposit, so the test looks for the absence of a GET
  // rather than for an empty journal.
  for (const auto& requete : site.journal()) EXPECT_NE(requete["methode"], "GET") << requete["chemin"];
  EXPECT_EQ(trouves("Dupont"), 1u);
}

// The main window's menu entry, then the players pane's search on the new base.
class MenuBase : public forms::essai::Onglet, public Bases {
 protected:
  // The base and its settings are in place before `construire`, so the main window starts on the
  // old base.
  void SetUp() override {
    forms::essai::Onglet::SetUp();
    installer(forms::essai::Onglet::dossier);
    construire();
  }
  std::size_t cherche(const std::string& nom) {
    auto* recherche = dynamic_cast<PlayersPane&>(*frame->left).recherche;
    // `ChangeValue` sends no text event, so the only search run is the explicit one on the next
    // line.
    recherche->ctrl<wxTextCtrl>("FiltreNom")->ChangeValue(wx(nom));
    recherche->chercher();
    return recherche->resultats.size();
  }
};

TEST_F(MenuBase, LaRechercheTrouveLeNouveauJoueur) {
  ASSERT_EQ(cherche("DUPONT"), 1u);
  EXPECT_EQ(cherche("NOUVEAU"), 0u);
  deposer(base_neuve());
  Reponses r;
  r.repondre(wxID_YES);
  frame->on_menu("MenuTournoiDatabaseUpdate");
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(cherche("NOUVEAU"), 1u);
  EXPECT_EQ(cherche("DUPONT"), 0u);
}

}  // namespace
}  // namespace qovi::forms::options
