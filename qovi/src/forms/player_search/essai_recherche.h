// For the search tests: private settings, the shipped resources (flags), and a small federation base in
// the local format named by the preference "ffe_path".
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "ffe/ffe.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "services/reglages/essai_reglages.h"
#include "texte_ui.h"

namespace qovi::forms::essai {

// The rows below fill these fields by position; an empty text or a 0 marked "none" reaches the
// base as NULL through ou_nul.
struct JoueurEssai {
  int ref;
  std::string code;
  std::string nom;
  std::string prenom;
  std::string federation;  // "" for none
  std::string aff;         // licence type, "" for none
  int elo;                 // 0 for none
  int rapide;
  int blitz;
  std::string fide;  // "" for none
  int club;          // 0 for none
};

struct ClubEssai {
  int ref;
  std::string code;
  std::string nom;
  std::string ligue;
  std::string commune;  // "" for none
};

// The tests count on these rows: a search for "d" must give A12345, B23456, E56789, C34567, which
// is the order of the names and not of this table, and must leave out MULLER. Refs 12 and 345
// dragged together make the text "12 345".
inline const std::vector<JoueurEssai> JOUEURS = {
    {12, "A12345", "DUPONT", "Jean", "FRA", "A", 1850, 1800, 0, "20600000", 1},
    {345, "B23456", "DUPONT", "Marie", "FRA", "B", 1520, 0, 1490, "", 2},
    {40, "C34567", "DURAND", "Paul", "", "N", 0, 1400, 1450, "", 0},
    {41, "D45678", "MULLER", "Hans", "GER", "", 2105, 2050, 2000, "4600123", 0},
    {42, "E56789", "DUPUIS", "Léa", "BEL", "A", 1700, 0, 0, "35012345", 1},
};

// Club 1 has two of the players and club 2 has one; clubs 3 and 4 have none, and club 4 has no
// commune.
inline const std::vector<ClubEssai> CLUBS = {
    {1, "M94001", "Echiquier de Vincennes", "IDF", "VINCENNES"},
    {2, "M94002", "Cercle de Créteil", "IDF", "CRETEIL"},
    {3, "G57003", "Metz Echecs", "GES", "METZ"},
    {4, "M94003", "Club sans commune", "IDF", ""},
};

inline std::string ou_nul(const std::string& s) { return s.empty() ? "NULL" : "'" + s + "'"; }
// Marie DUPONT's rapide of 0 becomes NULL, while her elo of 1520 is written as a plain number.
inline std::string ou_nul(int n) { return n ? std::to_string(n) : "NULL"; }

inline void creer_base_recherche(const std::filesystem::path& chemin) {
  std::vector<std::string> sql = {
      "CREATE TABLE JOUEUR (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(50), Prenom TEXT(50), "
      "Sexe TEXT(1), NeLe DATETIME, Cat TEXT(4), Federation TEXT(3), ClubRef INTEGER, Elo INTEGER, "
      "Rapide INTEGER, Blitz INTEGER, Fide TEXT(1), RapideFide TEXT(1), BlitzFide TEXT(1), "
      "FideCode TEXT(12), FideTitre TEXT(2), AffType TEXT(1), Actif BIT)",
      "CREATE TABLE CLUB (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(80), Ligue TEXT(3), "
      "Commune TEXT(50))"};
  // The INSERT names no columns, so its 19 values must follow the order of the CREATE TABLE above;
  // a column added there needs a value here.
  for (const auto& j : JOUEURS)
    sql.push_back(
        fmt::format("INSERT INTO JOUEUR VALUES ({}, '{}', '{}', '{}', 'M', NULL, 'SenM', {}, {}, {}, {}, {}, "
                    "'F', 'F', 'F', "
                    "{}, NULL, {}, 1)",
                    j.ref, j.code, j.nom, j.prenom, ou_nul(j.federation), ou_nul(j.club), ou_nul(j.elo),
                    ou_nul(j.rapide), ou_nul(j.blitz), ou_nul(j.fide), ou_nul(j.aff)));
  for (const auto& c : CLUBS)
    sql.push_back(fmt::format("INSERT INTO CLUB VALUES ({}, '{}', '{}', '{}', {})", c.ref, c.code, c.nom,
                              c.ligue, ou_nul(c.commune)));
  db::creer_base(chemin, sql);
}

class Recherche : public app::essai::Reglages {
 protected:
  // The order matters: Reglages::SetUp runs first because the later steps use its folder and
  // settings, the base is written before the preference names it, and changer_base comes after the
  // preference is set.
  void SetUp() override {
    Reglages::SetUp();
    common3::ui::essai::demarrer();
    // The call hands back the resources in use until now; they are kept so that TearDown can put
    // them back.
    ressources_avant_ = app::resources::remplacer_ressources(std::make_unique<app::resources::Ressources>(
        std::filesystem::path(REPO_ROOT) / "qovi" / "share" / "resources", "absent.zip"));
    creer_base_recherche(dossier / "Data.sqlite");
    app::config().set("ffe_path", (dossier / "Data.sqlite").string());
    app::ffe::changer_base();
    fenetre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, common3::ui::wx("Essai"), wxDefaultPosition,
                                         wxSize(420, 560));
  }
  void TearDown() override {
    fenetre->Destroy();
    // Destroy only queues a frame for deletion; pumping the events lets it go while the base and
    // the test's resources are still in place.
    common3::ui::essai::pomper();
    app::ffe::fermer();
    app::resources::remplacer_ressources(std::move(ressources_avant_));
    Reglages::TearDown();
  }

  // The base names no file: every search fails to open it.
  void sans_base() {
    // Same two steps as in SetUp: the preference first, then changer_base.
    app::config().set("ffe_path", (dossier / "absente.sqlite").string());
    app::ffe::changer_base();
  }

  static std::string cellule(wxListCtrl* liste, long ligne, int colonne) {
    return common3::ui::utf8(liste->GetItemText(ligne, colonne));
  }
  static std::vector<std::string> colonne(wxListCtrl* liste, int c) {
    std::vector<std::string> valeurs;
    for (long i = 0; i < liste->GetItemCount(); ++i) valeurs.push_back(cellule(liste, i, c));
    return valeurs;
  }

  // Deleted through Destroy in TearDown, so the fixture holds a plain pointer.
  wxFrame* fenetre = nullptr;

 private:
  std::unique_ptr<app::resources::Ressources> ressources_avant_;
};

}  // namespace qovi::forms::essai
