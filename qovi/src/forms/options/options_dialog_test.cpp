// The options dialog on real windows: its tabs, the file line, the save order with its checks first, the
// data folder recorded as soon as it moved, and an unreadable qovi.xni.
#include "options/options_dialog.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>

#include "avis/onglets_gtk.h"
#include "essai/essai_ui.h"
#include "options/donnees/page_base.h"
#include "options/donnees/page_donnees.h"
#include "options/essai_options.h"
#include "options/moteur/page_moteur.h"
#include "options/preferences/page_classement.h"
#include "options/preferences/page_raccourcis.h"
#include "services/langues/essai_langues.h"
#include "services/langues/langues.h"

namespace qovi::forms::options {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;

// Steps shared by the tests below, which judge the dialog by its return code, the boxes recorded
// by Reponses and the files left on disk.
class Dialogue : public essai::Options {
 protected:
  std::vector<std::string> onglets(OptionsDialog& d) {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < d.nb->GetPageCount(); ++i) r.push_back(utf8(d.nb->GetPageText(i)));
    return r;
  }
  // Hands the save handler a made-up wxID_OK click, so no ShowModal() is needed; the tests then
  // read GetReturnCode() to tell a finished save from a refused one.
  static void enregistrer(OptionsDialog& d) {
    wxCommandEvent clic(wxEVT_BUTTON, wxID_OK);
    d._enregistrer(clic);
  }
  static std::string ligne(OptionsDialog& d) { return utf8(d.chemin->GetLabel()); }
  // A base page that needs no alert.
  void base_presente() {
    // One character is enough: these tests need the file to exist, not to be a database. The path
    // is set in memory; a test that needs config.json on disk saves it itself.
    ecrire(dossier / "Data.sqlite", "x");
    app::config().set("ffe_path", (dossier / "Data.sqlite").string());
  }
};

// Every tab is on screen at once, the last one included: none hidden behind scroll arrows.
TEST_F(Dialogue, TousLesOngletsVisibles) {
  base_presente();
  OptionsDialog d(frame);
  d.Show();
  pomper(100ms);
  for (int i = 0; i < static_cast<int>(d.nb->GetPageCount()); ++i) {
    // A tab without a rectangle stops the test here, before the dereference below.
    const auto rect = common3::ui::rect_onglet_gtk(d.nb, i);
    ASSERT_TRUE(rect) << utf8(d.nb->GetPageText(i));
    EXPECT_LE(rect->GetRight(), d.nb->GetSize().x) << utf8(d.nb->GetPageText(i));
  }
  d.Hide();
}

TEST_F(Dialogue, OngletsEtLigneDuFichier) {
  // The Langue tab needs a second language, which this English catalogue supplies; once the
  // catalogue folder is reset further down, the tab is gone.
  const fs::path locale = dossier / "locale";
  app::i18n::essai::compiler_catalogue(locale, "en", {{"Langue", "Language"}});
  app::i18n::definir_dossier_catalogues(locale);
  ecrire(xni(), "[general]\n[extra]\nmenu = supra\n");
  base_presente();
  {
    OptionsDialog d(frame);
    EXPECT_EQ(utf8(d.GetTitle()), "Options de Qovi");
    EXPECT_EQ(onglets(d),
              (std::vector<std::string>{"Appariements", "Base de référence", "Raccourcis", "Langue",
                                        "Départages", "Editions", "Affichage", "Données", "Mises à jour"}));
    EXPECT_EQ(ligne(d), "Fichier : " + app::xni_utilisateur().string());
    d.Show();
    const std::vector<std::pair<int, std::string>> pages = {
        {ONGLET_APPARIEMENTS, "appariements"}, {ONGLET_BASE, "base"},
        {ONGLET_RACCOURCIS, "raccourcis"},     {ONGLET_LANGUE, "langue"},
        {ONGLET_CLASSEMENT, "departages"},     {ONGLET_RAPPORTS, "editions"},
        {ONGLET_AFFICHAGE, "affichage"},       {ONGLET_DONNEES, "donnees"},
        {ONGLET_MAJ, "mises_a_jour"}};
    for (const auto& [onglet, nom] : pages) {
      d.montrer_onglet(onglet);
      pomper(30ms);
      // The line follows the file that the page on screen saves to: the engine and data pages name
      // the user's qovi.xni, the other seven config.json.
      EXPECT_EQ(ligne(d), "Fichier : " + (onglet == ONGLET_APPARIEMENTS || onglet == ONGLET_DONNEES
                                              ? app::xni_utilisateur().string()
                                              : app::chemin_config().string()))
          << nom;
      capturer(&d, "qovi", "options_" + nom);
    }
    d.Hide();
  }
  app::i18n::definir_dossier_catalogues({});
  ecrire(xni(), "[general]\n");
  // Asked to open on a tab it does not have, the dialog starts on its first page.
  OptionsDialog d(frame, ONGLET_LANGUE);
  EXPECT_EQ(d.langue, nullptr);
  EXPECT_EQ(d.nb->GetSelection(), 0);
  d.montrer_onglet(ONGLET_AFFICHAGE);
  // Tab constants are not page positions: without Langue, Affichage moves from position 6 to 5, so
  // montrer_onglet has to look the page up.
  EXPECT_EQ(d.nb->GetSelection(), 5);
  d.montrer_onglet(42);
  // An unknown number goes back to the first page; page 5 was showing, so merely ignoring the call
  // would fail here.
  EXPECT_EQ(d.nb->GetSelection(), 0);
  EXPECT_FALSE(d.langue_modifiee());
}

TEST_F(Dialogue, QoviXniAbsentEstCreePuisLu) {
  base_presente();
  Reponses r;  // no box
  OptionsDialog d(frame);
  ASSERT_TRUE(d.doc.has_value());
  EXPECT_TRUE(fs::is_regular_file(app::xni_utilisateur()));
  // Only the user's file is created; nothing appears at the program's own path.
  EXPECT_FALSE(fs::exists(xni()));
  EXPECT_TRUE(r.vues.empty());
}

// The program's copy or the user's file: the box names the one that does not read.
TEST_F(Dialogue, QoviXniIllisibleOuvreSansRienEcrire) {
  base_presente();
  // Four rounds, two files by two bad texts: a lone \xe9 byte is not valid UTF-8, and "[general"
  // lacks its closing bracket.
  for (const fs::path& fichier : {xni(), app::xni_utilisateur()})
    for (const std::string& texte :
         {std::string("[general]\nengine = caf\xe9\n"), std::string("[general\n")}) {
      // Puts a readable program file back each round. When fichier is the user's file, that one
      // alone is bad and the box must name it; otherwise the next line overwrites this text.
      ecrire(xni(), "[general]\n");
      ecrire(fichier, texte);
      Reponses r;
      r.repondre(wxID_OK);
      OptionsDialog d(frame);
      ASSERT_EQ(r.vues.size(), 1u);
      EXPECT_EQ(r.vues[0].titre, "Qovi - Options");
      EXPECT_TRUE(r.vues[0].message.starts_with(fichier.string() + " :\n")) << r.vues[0].message;
      EXPECT_FALSE(d.doc.has_value());
      EXPECT_EQ(d.moteur->reglages.noms(), std::vector<std::string>{"INTERNE"});
      // A new data folder could not be recorded while qovi.xni is unreadable, so the save must not
      // create it.
      d.donnees->chemin->SetValue(wx((dossier / "Ailleurs").string()));
      enregistrer(d);
      EXPECT_EQ(d.GetReturnCode(), wxID_OK);
      EXPECT_EQ(lire(fichier), texte);
      EXPECT_FALSE(fs::exists(dossier / "Ailleurs"));
      EXPECT_TRUE(fs::is_regular_file(config_json()));  // the other pages saved
      fs::remove(fichier);
    }
}

TEST_F(Dialogue, BaseAbsenteArreteOuContinue) {
  app::config().set("ffe_path", "");
  {
    Reponses r;
    // Yes means stop and go back to the base page; No, used further down, means save anyway.
    r.repondre(wxID_YES);
    OptionsDialog d(frame);
    d.base->fichier->SetValue(wxString());
    enregistrer(d);
    ASSERT_EQ(r.vues.size(), 1u);
    EXPECT_NE(r.vues[0].message.find("(aucun fichier choisi)"), std::string::npos) << r.vues[0].message;
    EXPECT_EQ(d.nb->GetCurrentPage(), static_cast<wxWindow*>(d.base));
    EXPECT_NE(d.GetReturnCode(), wxID_OK);
    // The question comes before any page is saved, so stopping leaves no config.json behind.
    EXPECT_FALSE(fs::exists(config_json()));
    // The dialog left open on the base tab once the arbiter chose to stop.
    capturer(&d, "qovi", "options_base_absente");
    d.Hide();
  }
  // One recorder spans the rest of the test, so its count of boxes adds up over the four dialogs
  // that follow.
  Reponses r;
  r.repondre(wxID_NO);
  {
    OptionsDialog d(frame);
    d.base->fichier->SetValue(wx((dossier / "absente.mdb").string()));
    enregistrer(d);
    EXPECT_EQ(d.GetReturnCode(), wxID_OK);
    EXPECT_TRUE(d.base_modifiee());
  }
  // Ignored once: the next saves with that base do not ask again; another missing base does.
  struct Cas {
    std::string fichier;
    std::size_t questions;
  };
  for (const Cas& c : {Cas{"absente.mdb", 1}, Cas{"absente.mdb", 1}, Cas{"autre.mdb", 2}}) {
    // Queues an answer only when one more question is due: the expected totals run 1, 1, 2, so
    // only autre.mdb gets one.
    if (c.questions > r.vues.size()) r.repondre(wxID_NO);
    OptionsDialog d(frame);
    d.base->fichier->SetValue(wx((dossier / c.fichier).string()));
    enregistrer(d);
    EXPECT_EQ(d.GetReturnCode(), wxID_OK) << c.fichier;
    EXPECT_EQ(r.vues.size(), c.questions) << c.fichier;
  }
}

// Every refusal comes before the first write: a data folder to move and an engine without a command
// leave the folder, qovi.xni and config.json as they were, whatever the arbiter does next.
TEST_F(Dialogue, RefusAvantToutEffet) {
  base_presente();
  // Puts config.json on disk so that its text can be compared after each refusal.
  app::config().save();
  const std::string avant_config = lire(config_json());
  const std::string texte = "[general]\nengine = bbp\n[bbp]\nengine_cmd = bbp %1\n";
  ecrire(xni(), texte);
  ecrire(dossier / "QoviData" / "listes.xni", "[general]\nformat = 1\n");
  struct Cas {
    std::string quoi;
    std::function<void(OptionsDialog&)> refus;
    std::string message;
  };
  // Each case spoils one page: a command of two spaces counts as empty, and 3001 is one above the
  // highest rating accepted.
  const std::vector<Cas> cas = {
      {"moteur", [](OptionsDialog& d) { d.moteur->command->SetValue(wx("  ")); },
       "[bbp] : la commande est obligatoire"},
      {"Elo fixe",
       [](OptionsDialog& d) {
         d.classement->choix->SetSelection(2);
         d.classement->nc->SetValue(wx("3001"));
       },
       "Elo fixe des NC invalide : 3001"},
  };
  for (const auto& c : cas) {
    Reponses r;
    // A single answer is queued because the refusal must be the only box: no question about moving
    // the folder may come before it.
    r.repondre(wxID_OK);
    OptionsDialog d(frame);
    d.donnees->chemin->SetValue(wx((dossier / "Neuf" / "QoviData").string()));
    // A valid change on another page, which must not be saved either.
    d.raccourcis->touches["gain"] = "G";
    c.refus(d);
    enregistrer(d);
    ASSERT_EQ(r.vues.size(), 1u) << c.quoi;
    EXPECT_EQ(r.vues[0].message, c.message);
    EXPECT_NE(d.GetReturnCode(), wxID_OK);
    EXPECT_FALSE(fs::exists(dossier / "Neuf")) << c.quoi;
    EXPECT_TRUE(fs::is_regular_file(dossier / "QoviData" / "listes.xni"));
    EXPECT_EQ(lire(xni()), texte);
    EXPECT_EQ(lire(config_json()), avant_config) << c.quoi;
  }
}

TEST_F(Dialogue, DossierDeplaceEtEnregistreAussitot) {
  base_presente();
  ecrire(xni(), "[general]\nengine = bbp\n[bbp]\nengine_cmd = bbp %1\n");
  ecrire(dossier / "QoviData" / "listes.xni", "[general]\nformat = 1\n");
  Reponses r;
  r.repondre(wxID_YES);  // "&Déplacer"
  r.repondre(wxID_OK);   // the engine's refusal
  OptionsDialog d(frame);
  d.donnees->chemin->SetValue(wx((dossier / "Neuf" / "QoviData").string()));
  // A file-system failure after the move (config.json cannot be replaced): the dialog stays open, and the
  // folder and qovi.xni still agree.
  fs::create_directories(config_json());
  // The file inside keeps the folder from being removed as an empty one.
  ecrire(config_json() / "x", "");
  enregistrer(d);
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_NE(d.GetReturnCode(), wxID_OK);
  EXPECT_TRUE(fs::is_regular_file(dossier / "Neuf" / "QoviData" / "listes.xni"));
  EXPECT_FALSE(fs::exists(dossier / "QoviData" / "listes.xni"));
  // Only the folder key is there. A full save also adds engine_controle, as EnregistrementComplet
  // shows, so the folder was recorded before the engine settings reached the file.
  EXPECT_EQ(lire(app::xni_utilisateur()),
            "[general]\nqovidata = " + (dossier / "Neuf" / "QoviData").string() + "\n");
  EXPECT_EQ(lire(xni()), "[general]\nengine = bbp\n[bbp]\nengine_cmd = bbp %1\n");
}

TEST_F(Dialogue, EcritureRateeRemetLeDossier) {
  base_presente();
  const std::string texte = "[general]\n";
  ecrire(xni(), texte);
  ecrire(dossier / "QoviData" / "listes.xni", "[general]\nformat = 1\n");
  Reponses r;
  r.repondre(wxID_YES);  // "&Déplacer"
  r.repondre(wxID_OK);   // the write's failure
  // Built before its file is blocked, so the read succeeds and doc holds a value, which the last
  // check dereferences.
  OptionsDialog d(frame);
  d.donnees->chemin->SetValue(wx((dossier / "Neuf").string()));
  // The user's qovi.xni cannot be written: a folder stands in its place.
  ecrire(app::xni_utilisateur() / "bloque", "");
  enregistrer(d);
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_NE(d.GetReturnCode(), wxID_OK);
  // The move was accepted, so finding the file here shows that the folder was put back after the
  // failed write.
  EXPECT_TRUE(fs::is_regular_file(dossier / "QoviData" / "listes.xni"));
  EXPECT_FALSE(fs::exists(dossier / "Neuf" / "listes.xni"));
  // The key must leave the document in memory too, or a later save would record a folder that is
  // not in use.
  EXPECT_FALSE(d.doc->has_option("general", "qovidata"));
}

TEST_F(Dialogue, EnregistrementComplet) {
  base_presente();
  ecrire(xni(), "[general]\nengine = bbp\n[bbp]\ncommand = bbp %1\n");
  OptionsDialog d(frame);
  enregistrer(d);
  EXPECT_EQ(d.GetReturnCode(), wxID_OK);
  // The program's file is only read; changes go to the user's file.
  EXPECT_EQ(lire(xni()), "[general]\nengine = bbp\n[bbp]\ncommand = bbp %1\n");
  // The user's file holds what differs from the program's: engine = bbp is not repeated. The
  // command line moves from command to engine_cmd, and the empty value overrides the program's
  // command entry.
  EXPECT_EQ(lire(app::xni_utilisateur()),
            "[bbp]\ncommand = \"\"\nengine_cmd = bbp %1\n\n[general]\nengine_controle = aucun\n");
  const auto prefs = nlohmann::json::parse(lire(config_json()));
  // Shortcuts left untouched are stored as an empty object.
  EXPECT_EQ(prefs["raccourcis"], nlohmann::json::object());
  EXPECT_EQ(prefs["rapport_lignes"], 45);
  EXPECT_EQ(prefs["departages_methode"], "fide");
  EXPECT_EQ(prefs["canal"], "standard");
  EXPECT_FALSE(prefs.contains("taille_icones"));  // the display page did not change
}

}  // namespace
}  // namespace qovi::forms::options
