// The engine page inside the real options dialog: adding, importing, browsing, deleting, the refused
// command and the text of qovi.xni after the save.
#include "options/moteur/page_moteur.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "avis/user_notices.h"
#include "essai/ecran.h"
#include "essai/essai_ui.h"
#include "options/essai_options.h"
#include "options/options_dialog.h"
#include "appariement/configuration/choix_moteur.h"
#include "appariement/reglages/reglages_moteurs.h"
#include "reference/reglages_xni.h"

namespace qovi::forms::options {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;

// Adds to the options fixture an existing file as the federation base, so that saving the dialog
// does not stop on the question about a missing base.
class Moteur : public essai::Options {
 protected:
  void SetUp() override {
    essai::Options::SetUp();
    ecrire(dossier / "Data.sqlite", "x");
    app::config().set("ffe_path", (dossier / "Data.sqlite").string());
  }
  // Labels in display order, so that the comparisons check the order of the engines as well as
  // their names.
  static std::vector<std::string> entrees(wxChoice* c) {
    std::vector<std::string> r;
    for (unsigned i = 0; i < c->GetCount(); ++i) r.push_back(utf8(c->GetString(i)));
    return r;
  }
  // Passed straight to the handlers, which do not read it; no real click is needed.
  wxCommandEvent bouton{wxEVT_BUTTON};
  // An answer that types `texte` into the name box and accepts it. The cast to a reference throws
  // if another kind of dialog is open, so a wrong box cannot pass unnoticed.
  static Reponses::Action nom(const std::string& texte) {
    return [texte](wxDialog& d) {
      dynamic_cast<wxTextEntryDialog&>(d).SetValue(wx(texte));
      return wxID_OK;
    };
  }
  // The text of the dialog's banner, where the import and Java reports appear.
  static std::string rapport(OptionsDialog& d) {
    return utf8(common3::ui::bandeau_de(&d)->texte()->GetLabel());
  }
};

// One long run in which each step starts from the state left by the one before. `bbp` uses the key
// `command` and `vieux` uses `engine_cmd`, so both ways of writing a command are read, and the
// save has to move the first to the second.
TEST_F(Moteur, AjoutImportSuppressionEtEnregistrement) {
  const std::string programme =
      "[general]\nengine = bbp\nengine_controle = bbp\n\n[bbp]\nprogram = bbp/bbp\ncommand = x %1\n\n"
      "[vieux]\nengine_cmd = v %1\n";
  ecrire(xni(), programme);
  // An empty file is enough, as the status line only asks whether a regular file exists.
  ecrire(dossier / "programme" / "bbp" / "bbp", "");
  // This file is what makes the reinstall link visible for `bbp`.
  ecrire(dossier / "programme" / "bbp" / "install.xni", "[bbp]\nengine_cmd = livre %1\n");
  ecrire(dossier / "import" / "install.xni", "[ml]\nprogram = ml\nengine_cmd = ml %1\ndelai = 30\n");
  ecrire(dossier / "import" / "ml", "");
  ChoixRemplace choix_fichiers;
  OptionsDialog d(frame);
  d.Show();
  PageMoteur& p = *d.moteur;
  EXPECT_EQ(p.moteur(), "bbp");
  EXPECT_EQ(utf8(p.command->GetValue()), "x %1");
  EXPECT_EQ(utf8(p.etat->GetLabel()),
            "Programme trouvé : " + (dossier / "programme" / "bbp" / "bbp").string());
  EXPECT_TRUE(p.reinstaller->IsShown());
  EXPECT_EQ(utf8(p.etat_controle->GetLabel()), "même moteur : pas de contrôle");
  capturer(&d, "qovi", "options_moteur_externe");

  {
    Reponses r;
    // Three answers for two calls: the first call uses the bad name and the OK of the error box,
    // the second uses the good name. `vues[1]` is therefore the error box.
    r.agir(nom("a=b")).repondre(wxID_OK).agir(nom("  neuf "));
    p._ajouter(bouton);
    ASSERT_EQ(r.vues.size(), 2u);
    EXPECT_EQ(r.vues[1].message, "Nom de moteur invalide : 'a=b'");
    p._ajouter(bouton);
  }
  // The built-in engine comes after the sections of the file, and added engines come after it. The
  // control list has the same order behind "Aucun".
  EXPECT_EQ(entrees(p.choix), (std::vector<std::string>{"bbp", "vieux", "INTERNE", "neuf"}));
  EXPECT_EQ(entrees(p.controle), (std::vector<std::string>{"Aucun", "bbp", "vieux", "INTERNE", "neuf"}));
  // The control list was refilled when `neuf` was added, and must have kept its choice.
  EXPECT_EQ(utf8(p.controle->GetStringSelection()), "bbp");
  // The command a new engine starts with, before anything is typed.
  EXPECT_EQ(utf8(p.command->GetValue()), "\"${program}\" \"%1\" -p \"%1.out\"");
  EXPECT_EQ(utf8(p.etat->GetLabel()), "Pas de programme indiqué (la commande seule est utilisée).");

  choix_fichiers->reponses.push_back({dossier / "import" / "install.xni"});
  p._importer(bouton);
  EXPECT_EQ(entrees(p.choix).back(), "ml");
  // Importing adds `ml` but leaves the selected engine alone.
  EXPECT_EQ(p.moteur(), "neuf");
  EXPECT_NE(rapport(d).find("Moteur importé : ml ("), std::string::npos) << rapport(d);

  // `autre` is not created on disk: the path chosen must be stored all the same, and the status
  // line must report it as not found.
  choix_fichiers->reponses.push_back({dossier / "programme" / "bbp" / "autre"});
  p._parcourir(bouton);
  EXPECT_EQ(p.reglages.reglage("neuf").program, (dossier / "programme" / "bbp" / "autre").string());
  EXPECT_EQ(utf8(p.etat->GetLabel()),
            "Programme introuvable : " + (dossier / "programme" / "bbp" / "autre").string());

  // Selecting from code sends no event, so the page is refreshed by hand before deleting.
  p.choix->SetStringSelection(wx("vieux"));
  p._afficher();
  {
    Reponses r;
    r.repondre(wxID_YES);
    p._supprimer(bouton);
    EXPECT_EQ(
        r.vues.at(0).message,
        "Supprimer le moteur « vieux » ?\n\nSa section [vieux] sera retirée de qovi.xni à l'enregistrement "
        "des options.");
  }
  // `bbp` is the engine named in [general], so the selection returns to it once `vieux` is gone.
  EXPECT_EQ(p.moteur(), "bbp");
  EXPECT_EQ(entrees(p.choix), (std::vector<std::string>{"bbp", "INTERNE", "neuf", "ml"}));

  // The engine shown without a command: refused, nothing written.
  const std::string avant = lire(xni());
  // A single space counts as no command.
  p.command->SetValue(wx(" "));
  {
    Reponses r;
    r.repondre(wxID_OK);
    wxCommandEvent clic(wxEVT_BUTTON, wxID_OK);
    d._enregistrer(clic);
    EXPECT_EQ(r.vues.at(0).message, "[bbp] : la commande est obligatoire");
  }
  EXPECT_EQ(lire(xni()), avant);

  // The text event stores the new command, as typing would. The same dialog can then be saved,
  // since the refusal left it open.
  p.command->SetValue(wx("y %1"));
  p.apres->SetValue(false);
  wxCommandEvent clic(wxEVT_BUTTON, wxID_OK);
  d._enregistrer(clic);
  EXPECT_EQ(d.GetReturnCode(), wxID_OK);
  // What differs from the program's copy goes to the user's file; the keys taken out (the old command key,
  // the deleted engine) are emptied there.
  EXPECT_EQ(lire(xni()), programme);
  // `engine` is absent because it is still `bbp`. The browsed program is kept as an absolute path,
  // whereas the imported one is written relative, as `../import/ml`. The command of `neuf`
  // contains double quotes and is therefore wrapped in single ones.
  EXPECT_EQ(lire(app::xni_utilisateur()),
            "[bbp]\ncommand = \"\"\nengine_cmd = y %1\n\n[vieux]\nengine_cmd = \"\"\n\n[general]\n"
            "controle_appariement = 0\n\n[neuf]\nprogram = " +
                (dossier / "programme" / "bbp" / "autre").string() +
                "\nengine_cmd = '\"${program}\" \"%1\" -p \"%1.out\"'\n\n[ml]\nprogram = ../import/ml\n"
                "engine_cmd = ml %1\ndelai = 30\n");
  // Reading again through the program's file must also take in the user's file: `vieux` no longer
  // counts as an engine once its command is emptied, and `bbp` gives the new command.
  const common3::XniFile lu = db::lire_reglages(xni());
  EXPECT_EQ(appariement::sections_moteur(lu), (std::vector<std::string>{"bbp", "neuf", "ml"}));
  EXPECT_EQ(appariement::commande_moteur(lu, "bbp", true), "y %1");
  d.Hide();
}

// The deletion link is drawn red on screen, whatever colour the theme gives links.
TEST_F(Moteur, LienDeSuppressionEnRouge) {
  ecrire(xni(), "[general]\nengine = vieux\n\n[vieux]\nengine_cmd = v %1\n");
  OptionsDialog d(frame);
  d.Show();
  // The link can only be read from the screen when its tab is the one in front.
  d.montrer_onglet(ONGLET_APPARIEMENTS);
  PageMoteur& p = *d.moteur;
  ASSERT_TRUE(attendre_que([&] { return p.supprimer->IsShownOnScreen(); }));
  // Leaves time for painting, since a window can be shown before its content is drawn.
  pomper(150ms);
  const wxImage image = lire_ecran(p.supprimer->GetScreenRect());
  int rouges = 0, bleus = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      // Wide thresholds, because smoothed text has many shades. The link colour (220, 38, 38)
      // counts as red, since 220 > 150 and 38 < 110; white (255, 255, 255) counts as neither red
      // nor blue.
      if (r > 150 && g < 110 && b < 110) ++rouges;
      if (b > 150 && r < 110) ++bleus;
    }
  EXPECT_GT(rouges, 10);
  // A single blue pixel would mean that a theme link colour still shows through.
  EXPECT_EQ(bleus, 0);
  d.Hide();
}

TEST_F(Moteur, MoteurIntegreEtTablesFixes) {
  // No engine is named, so the built-in one must be selected. `Off` and `DOUBLE` check that the
  // values are understood in these spellings.
  ecrire(xni(), "[general]\ngarder_table_trou = Off\naffichage_fixe = DOUBLE\n");
  OptionsDialog d(frame);
  PageMoteur& p = *d.moteur;
  EXPECT_EQ(p.moteur(), "INTERNE");
  for (wxWindow* w : p.zone_reglages) EXPECT_FALSE(w->IsEnabled());
  EXPECT_FALSE(p.supprimer->IsShown());
  EXPECT_FALSE(p.reinstaller->IsShown());
  EXPECT_EQ(utf8(p.etat->GetLabel()), "Moteur intégré à qovi : aucun réglage nécessaire.");
  // The round file's path as this system writes it.
  std::string aide;
  // The help text has no member pointing to it, so it is found among the page's children by how it
  // begins.
  for (wxWindow* w : p.GetChildren())
    if (auto* t = dynamic_cast<wxStaticText*>(w); t && utf8(t->GetLabel()).starts_with("%1 : "))
      aide = utf8(t->GetLabel());
  EXPECT_NE(aide.find("(out/<tournoi>_R<n>_<moteur>.trf)"), std::string::npos) << aide;
  // No control engine is set, so "Aucun" is selected and there is nothing to run after a pairing.
  EXPECT_FALSE(p.apres->IsEnabled());
  EXPECT_TRUE(p.fixes.at("double")->GetValue());
  // Chosen but greyed: the value survives while the numbering leaves no hole.
  EXPECT_FALSE(p.fixes.at("double")->IsEnabled());
  // `SetValue` on a check box sends no event, hence the direct call to `_maj_fixe`.
  p.trou->SetValue(true);
  p._maj_fixe();
  EXPECT_TRUE(p.etiquette_fixe->IsEnabled());
  p.controle->SetStringSelection(wx("INTERNE"));
  p._maj_controle();
  EXPECT_TRUE(p.apres->IsEnabled());
  // The built-in engine is both main and control engine here, and that pair must not show the
  // notice.
  EXPECT_EQ(utf8(p.etat_controle->GetLabel()), "");
  // Saving into a separate document shows exactly which keys the page writes: those present are
  // rewritten in place in their normal form, and the missing ones are added after them.
  common3::XniFile cible = common3::loads("[general]\ngarder_table_trou = Off\naffichage_fixe = DOUBLE\n");
  p.enregistrer(cible);
  EXPECT_EQ(cible.dumps(),
            "[general]\ngarder_table_trou = 1\naffichage_fixe = double\nengine = INTERNE\nengine_controle = "
            "INTERNE\n");
}

TEST_F(Moteur, JavaIntrouvableSurLaLigneDuRapport) {
  ecrire(xni(), "[general]\n[javafo]\nprogram = javafo.jar\nengine_cmd = java -jar \"${program}\" %1\n");
  // The values are copied into strings, because a later `setenv` may invalidate what `getenv`
  // returned. `java_home` itself is used afterwards only to know whether the variable was set.
  const std::string chemin = std::getenv("PATH") ? std::getenv("PATH") : "";
  const char* java_home = std::getenv("JAVA_HOME");
  const std::string ancien_java_home = java_home ? java_home : "";
  ::setenv("PATH", (dossier / "vide").c_str(), 1);
  ::unsetenv("JAVA_HOME");
  // The dialog is not shown, as the handler is called directly. The environment is put back before
  // the check below, so a failure there cannot affect other tests.
  OptionsDialog d(frame);
  d.moteur->_verifier_java(bouton);
  ::setenv("PATH", chemin.c_str(), 1);
  if (java_home) ::setenv("JAVA_HOME", ancien_java_home.c_str(), 1);
  EXPECT_NE(rapport(d).find("Java introuvable : le moteur javafo ne peut pas fonctionner"), std::string::npos)
      << rapport(d);
}

}  // namespace
}  // namespace qovi::forms::options
