// The template bar on a real window with the import models' store: listing, saving under a name,
// replacing, deleting, exporting and importing, and the refusals.
#include "template_bar/barre_modeles.h"

#include <wx/textdlg.h>

#include "essai/essai_ui.h"
#include "inscriptions/dialogues/correspondance_dialog.h"
#include "inscriptions/dialogues/essai_dialogues.h"
#include "reference/qovidata.h"

namespace qovi::forms::template_bar {
namespace {

using namespace registration_import::essai;
namespace modeles_import = db::import_templates;
using Modele = db::import_templates::Modele;

// The name prompt answered with `nom`.
Reponses::Action nommer(std::string nom) {
  // The lambda copies the name, so the action can be queued and run after this call has returned.
  return [nom](wxDialog& d) {
    // A dialog of another class goes through the cast as null: it is left as it is and still
    // answered OK.
    if (auto* saisie = dynamic_cast<wxTextEntryDialog*>(&d)) saisie->SetValue(wx(nom));
    return wxID_OK;
  };
}

// Fixture that builds the bar on the frame of the base fixture, with one fixed entry ahead of the
// models of the store. Tests change `ecran` to alter what the bar saves next, and read `montres`
// to see which entries it has shown.
class Barre : public Fenetre {
 protected:
  void SetUp() override {
    Fenetre::SetUp();
    Speciaux<Modele> speciaux;
    // The map key "devinees" is what `nom_choisi()` returns, while the text beside it is what the
    // list displays. The two must not be mixed up in the expectations.
    speciaux["devinees"] = {"(colonnes devinées)", modeles_import::_modele("", {{"nom", "Nom"}})};
    // Built after the base `SetUp`, because `cadre` must exist by then. The lambdas capture `this`
    // and read `ecran` when they are called, not now.
    barre.emplace(
        cadre, cadre, registration_import::magasin_imports(), "Import", "aide", "Modèle d'import",
        std::string(modeles_import::EXTENSION), [](std::string_view n) { return modeles_import::slug(n); },
        [this](const std::string& nom) { return modeles_import::_modele(nom, ecran); },
        [this](const std::string& nom, const Modele&) { montres.push_back(nom); }, speciaux);
    barre->remplir();
  }

  // Follows the order of the bar's own list, so index 0 is the fixed entry and index 1 the first
  // predefined model.
  std::vector<std::string> noms() const {
    std::vector<std::string> r;
    for (const auto& [n, m] : barre->modeles) r.push_back(n);
    return r;
  }
  std::filesystem::path fichier() const { return modeles_import::chemin_fichier(appariement::app_xni()); }

  // Stands for the mapping on screen at the moment of saving or exporting.
  modeles_import::Correspondance ecran{{"nom", "Nom"}, {"prenom", "Prénom"}};
  std::vector<std::string> montres;
  // Optional because the bar can only be built once `SetUp` has a frame to put it on.
  std::optional<BarreModeles<Modele>> barre;
};

TEST_F(Barre, ListeEtEntreesFixes) {
  // Fatal on purpose: `noms()[1]` below needs a second model.
  ASSERT_GE(barre->modeles.size(), 2u);
  EXPECT_EQ(noms().front(), "devinees");
  EXPECT_EQ(utf8(barre->choix->GetString(0)), "(colonnes devinées)");
  EXPECT_EQ(utf8(barre->choix->GetString(1)), noms()[1] + " (prédéfini)");
  EXPECT_EQ(montres, std::vector<std::string>{"devinees"});
  EXPECT_FALSE(barre->b_enr->IsEnabled());
  EXPECT_FALSE(barre->b_suppr->IsEnabled());
  // A name missing from the list falls back to the first entry, and so does an empty selection
  // just after.
  barre->remplir("absent");
  EXPECT_EQ(barre->nom_choisi(), "devinees");
  barre->choix->SetSelection(wxNOT_FOUND);
  EXPECT_EQ(barre->nom_choisi(), "devinees");

  Reponses r;
  barre->supprimer();  // a fixed entry: no question
  EXPECT_TRUE(r.vues.empty());
}

// Walks one model through its whole life. The file is read back after each answer, so the checks
// bear on what was written and not just on the list.
TEST_F(Barre, EnregistrerSousRemplacerSupprimer) {
  Reponses r;
  // The blanks around the name are trimmed: "  Club  " is stored and selected as "Club".
  r.agir(nommer("  Club  ")).repondre(wxID_YES);  // the name, then the data folder's creation
  barre->enregistrer_sous();
  EXPECT_EQ(barre->nom_choisi(), "Club");
  EXPECT_TRUE(barre->b_suppr->IsEnabled());
  ASSERT_TRUE(std::filesystem::exists(fichier()));
  EXPECT_EQ(modeles_import::lire(appariement::app_xni()).count("Club"), 1u);
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_EQ(r.vues[0].titre, "Import");  // the name prompt

  // The same name again asks to replace; No writes nothing.
  ecran["club"] = "Club";
  r.agir(nommer("Club")).repondre(wxID_NO);
  barre->enregistrer_sous();
  EXPECT_EQ(r.vues.back().message, "Remplacer le modèle « Club » ?");
  // `ecran` gained a "club" column before this attempt, so its absence from the file shows that
  // the old model is intact.
  EXPECT_EQ(modeles_import::lire(appariement::app_xni()).at("Club").colonnes.count("club"), 0u);
  r.agir(nommer("Club")).repondre(wxID_YES);
  barre->enregistrer_sous();
  EXPECT_EQ(modeles_import::lire(appariement::app_xni()).at("Club").colonnes.count("club"), 1u);

  r.repondre(wxID_YES);
  barre->supprimer();
  EXPECT_EQ(r.vues.back().message, "Supprimer le modèle « Club » ?");
  EXPECT_EQ(modeles_import::lire(appariement::app_xni()).count("Club"), 0u);
  // With its model gone, the selection returns to the fixed entry.
  EXPECT_EQ(barre->nom_choisi(), "devinees");
}

// Three refused names: an empty one, that of a predefined model, and one with square brackets.
// From the fixed entry the prompt proposes nothing; from a predefined model it proposes the name
// followed by " (copie)".
TEST_F(Barre, NomsRefuses) {
  const std::string predefini = noms()[1];
  struct Cas {
    int entree;  // selected entry
    std::string saisi, propose;
  };
  for (const Cas& c :
       {Cas{0, "", ""}, Cas{1, predefini, predefini + " (copie)"}, Cas{1, "a[b]", predefini + " (copie)"}}) {
    barre->choix->SetSelection(c.entree);
    Reponses r;
    std::string propose;
    r.agir([&](wxDialog& d) {
       // The proposed name has to be read first, since `nommer` overwrites the field on the next
       // line.
       propose = utf8(dynamic_cast<wxTextEntryDialog&>(d).GetValue());
       return nommer(c.saisi)(d);
     }).repondre(wxID_OK);
    barre->enregistrer_sous();
    EXPECT_EQ(propose, c.propose);
    // One box for the prompt and one for the refusal. The typed name is printed on failure to tell
    // the cases apart.
    ASSERT_EQ(r.vues.size(), 2u) << c.saisi;
    EXPECT_EQ(r.vues[1].message, NOM_INVALIDE);
  }
  // Holds after all three cases: a refusal leaves no models file behind.
  EXPECT_FALSE(std::filesystem::exists(fichier()));
}

TEST_F(Barre, ExporterPuisImporter) {
  ChoixRemplace choix;
  const auto exporte = dossier / "Modele.import.xni";
  choix->reponses.push_back({exporte});
  barre->exporter();  // a special entry leaves as "Modèle"
  ASSERT_EQ(choix->demandes.size(), 1u);
  EXPECT_EQ(choix->demandes[0].nom, modeles_import::slug("Modèle") + ".import.xni");
  EXPECT_EQ(modeles_import::lire_fichier(exporte).count("Modèle"), 1u);

  // Two models in a file, one already listed: No keeps it out.
  Reponses r;
  // Puts "Modèle" in the store so that the import below meets a name already taken.
  r.agir(nommer("Modèle")).repondre(wxID_YES);
  barre->enregistrer_sous();
  const auto paire = dossier / "deux.import.xni";
  {
    // The document starts from the exported file, which holds "Modèle"; adding "Autre" and saving
    // under another path gives a file with both.
    common3::XniFile doc(exporte.string());
    modeles_import::_ecrire_modele(doc, modeles_import::_modele("Autre", ecran));
    doc.save(paire.string());
  }
  choix->reponses.push_back({paire});
  r.repondre(wxID_NO);
  barre->importer();
  EXPECT_EQ(r.vues.back().message, "Remplacer ces modèles existants ?\n\nModèle");
  const auto lus = modeles_import::lire(appariement::app_xni());
  EXPECT_EQ(lus.count("Autre"), 1u);
  // The imported model becomes the selected one, even though the other was declined.
  EXPECT_EQ(barre->nom_choisi(), "Autre");

  // A file with no usable name.
  const auto vide = dossier / "vide.import.xni";
  // The only model in this file bears a predefined name, which an import does not accept, so
  // nothing is left to import.
  modeles_import::exporter(modeles_import::_modele(noms()[1], ecran), vide);
  choix->reponses.push_back({vide});
  barre->importer();
  EXPECT_EQ(r.vues.back().message, "Aucun modèle dans ce fichier :\n" + vide.string());
}

}  // namespace
}  // namespace qovi::forms::template_bar
