// The data-folder page on a real window: the state line, browsing, the default place, and the copy that
// keeps what the new folder already holds.
#include "options/donnees/page_donnees.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "essai/essai_ui.h"
#include "options/essai_options.h"
#include "reference/qovidata.h"

namespace qovi::forms::options {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

class Donnees : public essai::Options {
 protected:
  // The page is a child of the frame, which deletes it at teardown; the tests never do so
  // themselves.
  PageDonnees* page() { return cree<PageDonnees>(frame); }
  static std::string etat(PageDonnees& p) { return utf8(p.etat->GetLabel()); }
};

TEST_F(Donnees, LigneDEtat) {
  ecrire(dossier / "Un" / "a", "");
  ecrire(dossier / "Deux" / "a", "");
  ecrire(dossier / "Deux" / "b", "");
  fs::create_directories(dossier / "Vide");
  auto* p = page();
  EXPECT_EQ(p->initial, dossier / "QoviData");
  const std::string absent = "Le dossier n'existe pas encore : il sera créé à l'enregistrement.";
  // The cases cover zero, one and two elements for the plural, a path relative to the folder of
  // qovi.xni, an environment variable, and a regular file, which must read as no folder.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"  ", absent},
      {(dossier / "Vide").string(), "Le dossier existe (0 élément)."},
      {"../Un", "Le dossier existe (1 élément)."},
      {(dossier / "Deux").string(), "Le dossier existe (2 éléments)."},
      {(dossier / "Un" / "a").string(), absent},
      {"${HOME_QOVI_ESSAI}/Deux", "Le dossier existe (2 éléments)."},
  };
  ::setenv("HOME_QOVI_ESSAI", dossier.c_str(), 1);
  // Each `SetValue` triggers the update through the text event, so the variable has to be set for
  // the whole loop, not just when the table is built.
  for (const auto& [texte, attendu] : cas) {
    p->chemin->SetValue(wx(texte));
    EXPECT_EQ(etat(*p), attendu) << texte;
    EXPECT_EQ(p->ouvrir->IsEnabled(), attendu != absent) << texte;
  }
  ::unsetenv("HOME_QOVI_ESSAI");
  p->chemin->SetValue(wx("  "));
  EXPECT_FALSE(p->modifiee());
  // This spelling differs from `initial` but resolves to the same folder: the comparison bears on
  // the resolved path, not on the text typed.
  p->chemin->SetValue(wx((dossier / "programme" / ".." / "QoviData").string()));
  EXPECT_FALSE(p->modifiee());
  capturer(frame, "qovi", "options_donnees_etat");
}

TEST_F(Donnees, ParcourirEtParDefaut) {
  ChoixRemplace choix;
  auto* p = page();
  // Two folders are picked but only one answer is prepared: `qovidata` raises no question despite
  // its lower case, while `Cle` raises one and the No adds the subfolder.
  choix->reponses.push_back({dossier / "Cle" / "qovidata"});
  choix->reponses.push_back({dossier / "Cle"});
  Reponses r;
  r.repondre(wxID_NO);
  wxCommandEvent clic(wxEVT_BUTTON);
  p->_parcourir(clic);
  EXPECT_EQ(p->dossier(), dossier / "Cle" / "qovidata");
  p->_parcourir(clic);
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_TRUE(r.vues[0].message.starts_with("Utiliser ce dossier tel quel ?\n")) << r.vues[0].message;
  EXPECT_EQ(p->dossier(), dossier / "Cle" / "QoviData");

  ecrire(xni(), "[general]\nqovidata = ../Ailleurs\n");
  common3::XniFile doc(xni().string());
  // The page read its initial folder before this file was written, so the field is aligned by hand
  // with the setting that the document holds.
  p->initial = dossier / "Ailleurs";
  p->chemin->SetValue(wx((dossier / "QoviData").string()));
  // `Ailleurs` was never created and has no content to transfer, so this save shows no box and
  // needs no prepared answer.
  EXPECT_TRUE(p->enregistrer(doc));
  // Back to the default: the program's place is taken out by the user's file, the program's left as it was.
  EXPECT_EQ(lire(xni()), "[general]\nqovidata = ../Ailleurs\n");
  EXPECT_EQ(db::qovidata::dossier(xni()), dossier / "QoviData");
}

TEST_F(Donnees, CopieGardeCeQuiExiste) {
  // One name exists on both sides and the other only in the old folder, so a single copy shows
  // both outcomes: `listes.xni` kept, `regles.xni` copied.
  ecrire(dossier / "QoviData" / "listes.xni", "ancien");
  ecrire(dossier / "QoviData" / "regles.xni", "ancien");
  ecrire(dossier / "Neuf" / "listes.xni", "neuf");
  ecrire(xni(), "[general]\n");
  common3::XniFile doc(xni().string());
  auto* p = page();
  p->chemin->SetValue(wx((dossier / "Neuf").string()));
  Reponses r;
  r.repondre(wxID_NO).repondre(wxID_OK);  // "&Copier", then the information box
  EXPECT_TRUE(p->enregistrer(doc));
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_NE(r.vues[0].message.find("L'ancien dossier contient : listes.xni, regles.xni."), std::string::npos);
  EXPECT_EQ(
      r.vues[1].message,
      "Déjà présents dans le nouveau dossier, gardés tels quels (l'ancien dossier conserve les siens) :\n"
      "listes.xni\n\nCopiés : regles.xni");
  EXPECT_EQ(lire(dossier / "Neuf" / "listes.xni"), "neuf");
  EXPECT_EQ(lire(dossier / "Neuf" / "regles.xni"), "ancien");
  // The source is still there, which tells a copy from a move.
  EXPECT_TRUE(fs::exists(dossier / "QoviData" / "regles.xni"));
  // The new place goes into the user's file, while the program's qovi.xni keeps its text.
  EXPECT_EQ(lire(app::xni_utilisateur()), "[general]\nqovidata = " + (dossier / "Neuf").string() + "\n");
  EXPECT_EQ(lire(xni()), "[general]\n");
}

}  // namespace
}  // namespace qovi::forms::options
