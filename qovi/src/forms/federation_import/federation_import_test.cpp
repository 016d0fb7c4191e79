// The federation import through the main window, against the fake federation site: the dialog, the import
// into a new file, the re-import over an open tournament, and their refusals.
#include "federation_import/federation_import.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "export/chemins.h"
#include "federation/federation_import.h"
#include "federation_import/import_dialog.h"
#include "federation_import/numero.h"
#include "fichier/stockage/acces.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "reference/complement.h"
#include "restauration/copies.h"
#include "services/reglages/config.h"
#include "status_strip/main_status_strip.h"
#include "tournoi/onglet/essai_onglet.h"
#include "web/reseau/http.h"
#include "web/testdata/faux_site.h"
#include "xni/fichier.h"

namespace qovi::forms::federation_import {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;

TEST(Numero, ChiffresDeToutesLesEcrituresEnAscii) {
  const std::pair<const char*, std::optional<std::string>> cas[] = {
      {"60000", "60000"},       {"\u0666\u0660\u0660\u0660\u0660", "60000"},  // Arabic-Indic
      {"\uff16\uff10", "60"},                                                 // full-width
      {"\u096C\u0966", "60"},                                                 // Devanagari
      {"", std::nullopt},       {"60 000", std::nullopt},
      {"60000a", std::nullopt}, {"\u00B2", std::nullopt},  // a superscript is no decimal digit
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(numero_ascii(texte), attendu) << texte;
}

class Import : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    construire();
  }
  // The Access base that the site publishes under `trn`.
  void publier(const std::string& trn, const fs::path& fichier) {
    common3::web::ClientHttp().envoyer(
        {"POST", site.url("/pub/depot?trn=" + trn), {}, common3::xni::lire_octets(fichier.string())});
  }
  std::string statut() { return utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO)); }
  static std::vector<fs::path> copies(const db::Tournoi& t) {
    std::vector<fs::path> c;
    for (const auto& copie : restauration::sauvegardes(t)) c.push_back(copie.chemin);
    return c;
  }

  common3::web::essai::FauxSite site;
  const fs::path access = fs::path(REPO_ROOT) / "qovi/testdata/access/DateTestDatabase.mdb";
};

// Types into the dialog's fields as the arbiter does.
void saisir(ImportDialog& d, const std::string& numero, const std::string& nom) {
  d.trn->SetValue(wx(numero));
  d.nom->SetValue(wx(nom));
}

TEST_F(Import, DialogueApercuEtBouton) {
  using nlohmann::ordered_json;
  app::config().set("federation_import", ordered_json::array({ordered_json::array({"60000", "Open - Eté"}),
                                                              ordered_json::array({"61234", "Rapide"})}));
  ImportDialog d(frame);
  EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Importer un tournoi du site fédéral");
  ASSERT_EQ(d.trn->GetCount(), 2u);
  EXPECT_EQ(utf8(d.trn->GetString(0)), "60000 - Open - Eté");
  EXPECT_FALSE(d.ok->IsEnabled());
  EXPECT_EQ(utf8(d.ok->GetLabel()), "Télécharger");
  EXPECT_EQ(utf8(d.apercu->GetLabel()), "Numéro (chiffres) et nom court obligatoires.\n");
  EXPECT_EQ(d.champs_obligatoires(), (std::vector<wxWindow*>{d.trn, d.nom}));

  struct Cas {
    const char* numero;
    const char* nom;
    bool valables;
    const char* trn;
  };
  const Cas cas[] = {
      {"60000", "OpenEte", true, "60000"},
      {" 60000 - une ligne ", "OpenEte", true, "60000"},
      {"\u0666\u0660\u0660\u0660\u0660", "OpenEte", true, "60000"},
      {"60 000", "OpenEte", false, "60 000"},
      {"6000a", "OpenEte", false, "6000a"},
      {"", "OpenEte", false, ""},
      {"60000", "   ", false, "60000"},
  };
  for (const auto& c : cas) {
    saisir(d, c.numero, c.nom);
    EXPECT_EQ(d.ok->IsEnabled(), c.valables) << c.numero;
    EXPECT_EQ(d.valeurs().first, c.trn) << c.numero;
  }
  saisir(d, "\u0666\u0660\u0660\u0660\u0660", "OpenEte");
  EXPECT_EQ(utf8(d.apercu->GetLabel()),
            site.url("/pub/tournois/Id/60000/60000.dade") + "\nFichier proposé : 60000_OpenEte.dade");

  // A long name widens the dialog, which keeps its width when the name shrinks again.
  const int largeur = d.GetSize().x;
  saisir(d, "60000", std::string(120, 'x'));
  const int large = d.GetSize().x;
  EXPECT_GT(large, largeur);
  saisir(d, "60000", "x");
  EXPECT_EQ(d.GetSize().x, large);

  // A list entry puts its bare number in the field once the combo box is done with the event.
  d.trn->SetSelection(0);
  wxCommandEvent choix(wxEVT_COMBOBOX, d.trn->GetId());
  choix.SetInt(0);
  d.trn->ProcessWindowEvent(choix);
  pomper(50ms);
  EXPECT_EQ(utf8(d.trn->GetValue()), "60000");
  EXPECT_EQ(utf8(d.nom->GetValue()), "Open - Eté");
  EXPECT_TRUE(d.ok->IsEnabled());
  EXPECT_EQ(d.valeurs(), std::make_pair(std::string("60000"), std::string("Open - Eté")));
}

TEST_F(Import, CaptureDuDialogue) {
  ImportDialog d(frame);
  saisir(d, "60000", "OpenEte");
  d.Show();
  capturer(&d, "qovi", "federation_import");
}

TEST_F(Import, NouveauFichierPuisHistorique) {
  publier("60002", access);
  ChoixRemplace choix;
  // A closed tournament already there: backed up, and its side files do not stay with the new file.
  const fs::path cible = tournoi("60002_Open", 4, 5, "import");
  db::complement::ecrire(cible, {{"reglage", "ancien"}});
  choix->reponses.push_back({cible});
  Reponses r;
  r.agir([](wxDialog& d) {
    saisir(dynamic_cast<ImportDialog&>(d), "\u0666\u0660\u0660\u0660\u0662", " Open ");
    return wxID_OK;
  });
  frame->on_menu("MenuAvanceImporterFFE");
  ASSERT_EQ(choix->demandes.size(), 1u);
  EXPECT_EQ(choix->demandes[0].titre, "Enregistrer le tournoi");
  EXPECT_EQ(choix->demandes[0].dossier, fs::path());  // no tab, no recent folder
  EXPECT_EQ(choix->demandes[0].nom, "60002_Open.dade");
  EXPECT_EQ(choix->demandes[0].motifs, "Base de tournoi (*.dade)|*.dade");
  // The Access base arrived converted into our format, never as its own bytes.
  EXPECT_EQ(db::format_fichier(cible), db::FormatFichier::Sqlite);
  EXPECT_THROW(db::lire_info(cible), std::exception);  // the test base, not the old tournament
  EXPECT_FALSE(fs::exists(db::complement::chemin(cible)));
  std::size_t copies = 0;
  for (const auto& e : fs::directory_iterator(cible.parent_path() / "auto_save"))
    copies += e.path().extension() == ".dade" && db::lire_info(e.path()).at("Nom") == "60002_Open";
  EXPECT_EQ(copies, 1u);
  EXPECT_EQ(db::federation::historique(app::config().preferences()).front(),
            std::make_pair(std::string("60002"), std::string("Open")));
  for (const auto& e : fs::directory_iterator(cible.parent_path()))
    EXPECT_FALSE(e.path().extension() == ".federation" || e.path().extension() == ".import") << e.path();
  // The test base is no tournament: opening it is refused by the opening's own box.
  EXPECT_EQ(r.vues.size(), 2u);
  EXPECT_EQ(frame->page_de_fichier(cible.string()), nullptr);
}

TEST_F(Import, AnnuleRienNEstEcrit) {
  publier("60002", access);
  ChoixRemplace choix;  // no answer: the save dialog is cancelled
  {
    Reponses r;  // the import dialog is cancelled
    frame->on_menu("MenuAvanceImporterFFE");
    EXPECT_EQ(r.vues.size(), 1u);
    EXPECT_TRUE(choix->demandes.empty());
  }
  auto& o = onglet(tournoi("Open"));
  Reponses r;
  r.agir([](wxDialog& d) {
    saisir(dynamic_cast<ImportDialog&>(d), "60002", "Open");
    return wxID_OK;
  });
  frame->on_menu("MenuAvanceImporterFFE");
  ASSERT_EQ(choix->demandes.size(), 1u);
  EXPECT_EQ(choix->demandes[0].dossier, o.t->path().parent_path());  // the current tournament's folder
  EXPECT_TRUE(db::federation::historique(app::config().preferences()).empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(o.t->path().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(Import, RefusSansRienEcrire) {
  auto& o = onglet(tournoi("Open"));
  const std::string ouvert = o.t->path().string();
  const auto avant = db::signature_fichier(ouvert);
  const std::pair<std::string, std::string> cas[] = {
      {"60404",
       "Tournoi n° 60404 introuvable sur le site fédéral.\n" + site.url("/pub/tournois/Id/60404/60404.dade")},
      {"60500", ""},
      {"60002", "Ce tournoi est ouvert : fermez-le avant de l'écraser."},
  };
  publier("60002", access);
  for (const auto& [trn, message] : cas) {
    ChoixRemplace choix;
    choix->reponses.push_back({ouvert});
    Reponses r;
    r.agir([trn = trn](wxDialog& d) {
      saisir(dynamic_cast<ImportDialog&>(d), trn, "Open");
      return wxID_OK;
    });
    frame->on_menu("MenuAvanceImporterFFE");
    ASSERT_EQ(r.vues.size(), 2u) << trn;
    EXPECT_EQ(r.vues[1].titre, "Qovi - Importer un tournoi du site fédéral");
    if (!message.empty()) {
      EXPECT_EQ(r.vues[1].message, message);
    }
    // The save dialog comes only after a download.
    EXPECT_EQ(choix->demandes.size(), trn == "60002" ? 1u : 0u) << trn;
  }
  EXPECT_EQ(db::signature_fichier(ouvert), avant);
  EXPECT_TRUE(db::federation::historique(app::config().preferences()).empty());
}

TEST_F(Import, ReimportRefuseOuEchoueLeTournoiIntact) {
  auto& o = onglet(tournoi("Open"));
  const std::string chemin = o.t->path().string();
  publier("60002", access);
  struct Cas {
    const char* homologation;
    const char* trn;    // the number asked about
    int reponse;        // to the confirmation, when one is asked
    const char* debut;  // of the error box's message; none: no box
  };
  const Cas cas[] = {
      {"", "", 0, "Ce tournoi n'a pas de numéro d'homologation : le saisir d'abord (Tournoi > Editer)."},
      {"60000a", "", 0, "Ce tournoi n'a pas de numéro d'homologation"},
      {" 60500 ", "60500", wxID_NO, nullptr},
      {" 60500 ", "60500", wxID_YES, ""},
      {"60404", "60404", wxID_YES, "Tournoi n° 60404 introuvable sur le site fédéral."},
      // Downloaded and converted, but no tournament: the tab's file is never touched.
      {"\u0666\u0660\u0660\u0660\u0662", "60002", wxID_YES,
       "Import impossible : le fichier reçu n'est pas un tournoi lisible."},
  };
  for (const auto& c : cas) {
    o.t->set_info("Homologation", c.homologation);
    const auto avant = db::signature_fichier(chemin);
    Reponses r;
    if (c.reponse) r.repondre(c.reponse);
    frame->on_menu("MenuAvanceReimporter");
    ASSERT_EQ(r.vues.size(), (c.reponse ? 1u : 0u) + (c.debut ? 1u : 0u)) << c.homologation;
    if (c.reponse) {
      const std::string trn = c.trn;
      EXPECT_EQ(r.vues[0].titre, "Qovi - Importer de nouveau");
      EXPECT_NE(r.vues[0].message.find("par le tournoi n° " + trn + " du site fédéral ?\n" +
                                       site.url("/pub/tournois/Id/" + trn + "/" + trn + ".dade")),
                std::string::npos)
          << r.vues[0].message;
    }
    if (c.debut) {
      EXPECT_TRUE(r.vues.back().message.starts_with(c.debut)) << r.vues.back().message;
    }
    EXPECT_EQ(db::signature_fichier(chemin), avant) << c.homologation;
    EXPECT_TRUE(copies(*o.t).empty()) << c.homologation;
    EXPECT_EQ(statut(), "") << c.homologation;
  }
}

TEST_F(Import, ReimportSauvegardeDAbordPuisRemplaceEnPlace) {
  auto& o = onglet(tournoi("Open", 4));
  o.t->set_info("Homologation", "60002");
  const fs::path chemin = o.t->path();
  db::complement::ecrire(chemin, {{"reglage", "gardé"}});
  const std::string qovi_avant = common3::xni::lire_octets(db::complement::chemin(chemin).string());
  // What the conversion of the published base gives: a tournament of our format.
  const fs::path publie = tournoi("Publie", 6);
  // The web companion's connection, open across the replacement.
  db::Tournoi compagnon(chemin);

  const auto copie = remplacer_par_import(frame, o, publie);
  ASSERT_TRUE(copie);
  EXPECT_EQ(copies(*o.t), std::vector<fs::path>{*copie});
  EXPECT_TRUE(copie->filename().string().ends_with("_avant_reimport.dade")) << *copie;
  EXPECT_EQ(db::Tournoi(*copie).nom(), "Open");
  EXPECT_EQ(o.t->nom(), "Publie");
  EXPECT_EQ(o.t->joueurs().size(), 6u);
  EXPECT_EQ(common3::xni::lire_octets(db::complement::chemin(chemin).string()), qovi_avant);
  EXPECT_EQ(db::Tournoi(publie).nom(), "Publie");
  // Replaced in place: what the companion writes afterwards (the file read again under its write lock, as it
  // writes) lands in the tournament's file.
  {
    db::EcritureTournoi tx(compagnon, db::EcritureTournoi::SiModifie::recharger);
    compagnon.set_info("Lieu", "Ecrit par le compagnon");
    tx.valider();
  }
  EXPECT_EQ(db::Tournoi(chemin).info_de("Lieu"), "Ecrit par le compagnon");
}

// The menu's re-import with the download and conversion stood in by a tournament of our format: the
// status line names the copy.
class ReimportParLeMenu : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    auto m = modules_fenetre();
    m.reimporter = [this](app::mainframe::MainFrame& f, wxWindow& page) -> std::optional<std::string> {
      const auto copie = remplacer_par_import(&f, dynamic_cast<TournoiPanel&>(page), publie);
      return copie ? std::optional(copie->string()) : std::nullopt;
    };
    app::mainframe::definir_modules(std::move(m));
    construire();
  }
  fs::path publie;
};

TEST_F(ReimportParLeMenu, LigneDEtat) {
  auto& o = onglet(tournoi("Open", 4));
  publie = tournoi("Publie", 6);
  frame->on_menu("MenuAvanceReimporter");
  const auto copies = restauration::sauvegardes(*o.t);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO)),
            "Open importé de nouveau (copie : " + copies[0].chemin.filename().string() + ")");
  EXPECT_EQ(o.t->nom(), "Publie");
}

}  // namespace
}  // namespace qovi::forms::federation_import
