// The column-mapping dialog on real windows: a recognised ticketing file, the arbiter's changes, free
// fields, the special entries and the faults that keep the dialog open.
#include "inscriptions/dialogues/correspondance_dialog.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "essai/essai_ui.h"
#include "inscriptions/correspondance.h"
#include "inscriptions/dialogues/essai_dialogues.h"

namespace qovi::forms::registration_import {
namespace {

using namespace essai;
namespace modeles_import = db::import_templates;

// "Jour de jeu" is the column that the free-field step below takes up; the Billetweb model counts
// as used without it.
const std::vector<std::string> BILLETWEB = {
    "Billet", "Commande", "Date de création", "Catégorie", "Prix",       "Payé", "Nom",
    "Prénom", "Email",    "Code FFE",         "Club",      "Jour de jeu"};

// Opens the dialog with the same frame as parent and main window. The helpers go through the real
// controls, so the event handlers run as they do for a user.
class Correspondances : public Fenetre {
 protected:
  std::unique_ptr<CorrespondanceDialog> dialogue(
      const std::vector<std::string>& colonnes, const std::vector<ins::Ligne>& lignes,
      std::string_view initial, const std::optional<Correspondance>& derniere = std::nullopt) {
    // The guesses are made from the same headers that the dialog receives, so the guessed entry
    // always fits the file under test.
    return std::make_unique<CorrespondanceDialog>(cadre, cadre, colonnes, lignes, initial,
                                                  ins::deviner_correspondance(colonnes), derniere);
  }
  static std::string colonne(CorrespondanceDialog& d, const std::string& cle) {
    // `at` throws for an unknown key, so a misspelt field fails the test instead of adding a null
    // control to the map.
    return utf8(d.choix.at(cle)->GetStringSelection());
  }
  static std::string apercu(CorrespondanceDialog& d, const std::string& cle) {
    return utf8(d.apercus.at(cle)->GetLabel());
  }
  // A position in `choix_colonnes` is also the entry number in each column choice: "(aucune)"
  // gives 0 and the first header 1. A header that is not in the list gives a number past the last
  // entry, so callers must pass one that exists.
  static int entree(const CorrespondanceDialog& d, const std::string& colonne) {
    const auto it = std::find(d.choix_colonnes.begin(), d.choix_colonnes.end(), colonne);
    return static_cast<int>(it - d.choix_colonnes.begin());
  }
  // A free row as the arbiter fills it.
  static void libre(CorrespondanceDialog& d, const std::string& nom, const std::string& colonne) {
    // The button's handler adds the row at the end of `libres`, which is why `back()` is the new
    // one.
    presser(bouton(&d, "+ Champ libre"));
    // SetValue sends the text event, as typing does, so the handler that updates the unused
    // columns is exercised too.
    d.libres.back().nom->SetValue(wx(nom));
    choisir(d.libres.back().choix, entree(d, colonne));
  }
};

// A file that gives ratings without their type: the type is proposed from its federation column (a
// foreign player's rating is a FIDE one), chosen by the arbiter; none when every rating has its type.
TEST_F(Correspondances, TypeDesCotesSansType) {
  // `propose` is the code expected right after opening, before anyone touches the choice.
  struct Cas {
    std::vector<std::string> colonnes;
    std::vector<ins::Ligne> lignes;
    std::string propose;
  };
  // Without a federation column, the rating 1782 gives "N". In the second case a single GER line
  // beside a FRA one is enough for "F". In the fifth, the line without a type has no rating
  // either, so nothing needs a type and the proposal is "".
  const Cas cas[] = {
      {{"Nom", "Elo"}, {{{"Nom", "Dupont"}, {"Elo", "1782"}}}, "N"},
      {{"Nom", "Elo", "Fédération"},
       {{{"Nom", "Dupont"}, {"Elo", "1782"}, {"Fédération", "FRA"}},
        {{"Nom", "Muller"}, {"Elo", "2010"}, {"Fédération", "GER"}}},
       "F"},
      {{"Nom", "Elo", "Type Elo"}, {{{"Nom", "Dupont"}, {"Elo", "1782"}, {"Type Elo", "N"}}}, ""},
      // A type column with an empty cell beside a rating: that rating needs the type as much.
      {{"Nom", "Elo", "Type Elo"},
       {{{"Nom", "Dupont"}, {"Elo", "1782"}, {"Type Elo", "N"}},
        {{"Nom", "Martin"}, {"Elo", "1785"}, {"Type Elo", " "}}},
       "N"},
      {{"Nom", "Elo", "Type Elo"},
       {{{"Nom", "Dupont"}, {"Elo", "1782"}, {"Type Elo", "N"}},
        {{"Nom", "Martin"}, {"Elo", ""}, {"Type Elo", ""}}},
       ""},
      {{"Nom", "Club"}, {{{"Nom", "Dupont"}, {"Club", "Brest"}}}, ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::PrintToString(c.colonnes));
    auto d = dialogue(c.colonnes, c.lignes, DEVINEES);
    EXPECT_EQ(d->type_cotes(), c.propose);
  }
  auto d = dialogue(cas[0].colonnes, cas[0].lignes, DEVINEES);
  // This file proposes "N", so reading "F" afterwards can only come from the choice made here.
  choisir(d->choix_type_cotes, 1);
  EXPECT_EQ(d->type_cotes(), "F");
  d->Show();
  // The area scrolls in steps of 20 pixels, so the position is divided by 20, and 6 steps are left
  // above the row. At y = 400 that is 20 - 6 = 14; near the top the result would be negative,
  // hence the floor at 0.
  d->fenetre->Scroll(0, std::max(0, d->choix_type_cotes->GetPosition().y / 20 - 6));  // in the picture
  capturer(d.get(), "qovi", "import_type_cotes");
}

// The file's columns no field takes are named under the mapping, and the line follows the choices.
TEST_F(Correspondances, ColonnesNonImporteesNommees) {
  // The first two headers are taken by fields through the guesses; the third is left over and has
  // to be named.
  const std::vector<std::string> colonnes = {"Nom", "Prénom", "Fédération"};
  auto d = dialogue(colonnes, {{{"Nom", "Kowalski"}, {"Fédération", "POL"}}}, DEVINEES);
  d->Show();
  EXPECT_TRUE(d->non_importees->IsShown());
  EXPECT_EQ(utf8(d->non_importees->GetLabel()), "Colonnes du fichier non importées : Fédération");
  capturer(d.get(), "qovi", "import_colonnes_non_importees");
  // The free row takes the last unused column, so the line has nothing left to name and is hidden.
  libre(*d, "federation", "Fédération");
  EXPECT_FALSE(d->non_importees->IsShown()) << utf8(d->non_importees->GetLabel());
  d->libres.back().nom->SetValue(wxString());  // a free row without a name imports nothing
  EXPECT_EQ(utf8(d->non_importees->GetLabel()), "Colonnes du fichier non importées : Fédération");
}

// Follows one file from recognition to OK: the model counts as used, stops counting after a
// change, counts again once the change is undone, and stops for good when a free field is added.
TEST_F(Correspondances, ModeleReconnuPuisModifie) {
  const std::vector<ins::Ligne> lignes = {{},
                                          {{"Billet", "B-1001"},
                                           {"Nom", "Dupont"},
                                           {"Prénom", "Jean"},
                                           {"Email", "jean.dupont@exemple.fr"},
                                           {"Code FFE", "A11111"},
                                           {"Club", "Échiquier Messin"},
                                           {"Catégorie", "Open A"},
                                           {"Jour de jeu", "samedi"}},
                                          {{"Billet", "B-1002"}, {"Nom", "Martin"}}};
  // Recognition happens outside the dialog, which is only given the resulting name. ASSERT is
  // needed because the name is dereferenced just after.
  const auto reconnu = modeles_import::reconnaitre(modeles_import::PREDEFINIS(), BILLETWEB);
  ASSERT_EQ(reconnu.nom, "Billetweb");
  auto d = dialogue(BILLETWEB, lignes, *reconnu.nom);

  EXPECT_EQ(utf8(d->barre->choix->GetStringSelection()), "Billetweb (prédéfini)");
  EXPECT_TRUE(utf8(d->barre->choix->GetToolTipText()).ends_with("enregistrés dans QoviData/imports.xni"));
  EXPECT_EQ(d->modele_utilise(), "Billetweb");
  EXPECT_EQ(colonne(*d, "nom"), "Nom");
  EXPECT_EQ(colonne(*d, "type_billet"), "Catégorie");
  EXPECT_EQ(colonne(*d, "nom_prenom"), "(aucune)");
  // The first line is empty: the previews show the second.
  EXPECT_EQ(apercu(*d, "nom"), "Dupont");
  EXPECT_EQ(apercu(*d, "club"), "Échiquier Messin");
  EXPECT_EQ(apercu(*d, "nom_prenom"), "");

  // Entry 0 is "(aucune)". One emptied field is enough for the rows to differ from the model;
  // choosing "Club" again makes them equal, and the name comes back.
  choisir(d->choix.at("club"), 0);
  EXPECT_EQ(apercu(*d, "club"), "");
  EXPECT_EQ(d->correspondance().count("club"), 0u);
  EXPECT_EQ(d->modele_utilise(), "");
  choisir(d->choix.at("club"), entree(*d, "Club"));
  EXPECT_EQ(d->modele_utilise(), "Billetweb");

  Reponses r;
  // The steps are registered before ShowModal, which does not return until the dialog has closed.
  r.agir([&](wxDialog&) {
    libre(*d, "Jour", "Jour de jeu");
    EXPECT_EQ(utf8(d->libres.back().apercu->GetLabel()), "samedi");
    pomper(300ms);  // the area has scrolled to the new row: let it repaint
    capturer(d.get(), "qovi", "import_correspondance");
    return presser_ok(*d);
  });
  ASSERT_EQ(d->ShowModal(), wxID_OK);
  const Correspondance c = d->correspondance();
  EXPECT_EQ(c.at("nom"), "Nom");
  EXPECT_EQ(c.at("billet"), "Billet");
  // The name was entered as "Jour" and is stored in its normalised form behind the prefix.
  EXPECT_EQ(c.at("@jour"), "Jour de jeu");
  // The free field is the arbiter's change: the model no longer counts as used.
  EXPECT_EQ(d->modele_utilise(), "");
}

// Calls `_faute` directly for each case, without a modal loop, then goes once through OK to check
// that a fault really keeps the dialog open.
TEST_F(Correspondances, FautesQuiGardentLeDialogueOuvert) {
  const std::vector<std::string> colonnes = {"Nom", "Prénom", "Jour", "Formule"};
  struct Cas {
    std::string nom;
    std::function<void(CorrespondanceDialog&)> remplir;
    // Empty when the rows are acceptable as they are.
    std::string faute;
  } cas[] = {
      {"sans nom", [](CorrespondanceDialog& d) { choisir(d.choix.at("nom"), 0); },
       "Colonne obligatoire : Nom ou Nom et prénom"},
      {"nom et prénom suffit",
       [](CorrespondanceDialog& d) {
         // Entry 1 is "Nom". The full-name field can stand in for the name field, so emptying the
         // latter is no fault here.
         choisir(d.choix.at("nom"), 0);
         choisir(d.choix.at("nom_prenom"), 1);
       },
       ""},
      {"libre sans nom", [](CorrespondanceDialog& d) { libre(d, "???", "Jour"); },
       "Champ libre sans nom : donnez-lui un nom (lettres, chiffres), ou choisissez « (aucune) »."},
      {"libre en double",
       [](CorrespondanceDialog& d) {
         // Different as typed, but both names normalise to "jour", the form the message shows.
         libre(d, "Jour", "Jour");
         libre(d, "jour ", "Formule");
       },
       "Champ libre « jour » en double."},
      {"double sans colonne",
       [](CorrespondanceDialog& d) {
         // Same names as in the case before, but the second row has no column and is therefore
         // ignored.
         libre(d, "Jour", "Jour");
         libre(d, "jour ", "(aucune)");
       },
       ""},
      {"libre sans colonne, nom quelconque", [](CorrespondanceDialog& d) { libre(d, "???", "(aucune)"); },
       ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // A new dialog for each case, so the rows changed by one case do not carry over to the next.
    auto d = dialogue(colonnes, {{{"Nom", "Dupont"}, {"Jour", "samedi"}}}, DEVINEES);
    c.remplir(*d);
    EXPECT_EQ(d->_faute(), c.faute);
  }
  auto d = dialogue(colonnes, {{{"Nom", "Dupont"}, {"Jour", "samedi"}}}, DEVINEES);
  libre(*d, "Jour", "Jour");
  libre(*d, "jour ", "(aucune)");
  // The order of this list matters, because the ordered map compares in sequence: fixed fields in
  // display order, then the free ones. "Formule" gets its field from the guesses, and the second
  // free row, without a column, adds nothing.
  EXPECT_EQ(
      d->correspondance(),
      (Correspondance{{"nom", "Nom"}, {"prenom", "Prénom"}, {"type_billet", "Formule"}, {"@jour", "Jour"}}));

  // The fault is shown over the dialog, which stays open with its rows.
  choisir(d->choix.at("nom"), 0);
  // Two windows are expected, the dialog and then the message box over it, which is answered with
  // wxID_OK. That is why the message is looked up at index 1.
  Reponses r;
  r.agir([&](wxDialog&) {
     const int id = presser_ok(*d);
     EXPECT_TRUE(d->IsShown());
     return id;
   }).repondre(wxID_OK);
  EXPECT_EQ(d->ShowModal(), wxID_CANCEL);
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_EQ(r.vues[1].message, "Colonne obligatoire : Nom ou Nom et prénom");
  EXPECT_EQ(colonne(*d, "prenom"), "Prénom");
  // Both free rows are still there, including the one without a column.
  EXPECT_EQ(d->libres.size(), 2u);
}

// Covers the fallback to the guessed columns, the reuse of free rows between models, and a last
// import whose headers no longer exist.
TEST_F(Correspondances, EntreesSpecialesEtLignesLibres) {
  const std::vector<std::string> colonnes = {"Nom", "Prénom", "Jour", "Formule"};
  // No last import: one special entry; asking for it shows the guessed columns.
  auto d = dialogue(colonnes, {}, DERNIER_IMPORT, Correspondance{});
  // The empty last mapping adds no entry, so the built-in models come straight after the guessed
  // columns.
  EXPECT_EQ(d->barre->modeles.begin()->first, std::string(DEVINEES));
  EXPECT_EQ(std::next(d->barre->modeles.begin())->first, "Billetweb");
  EXPECT_EQ(d->barre->nom_choisi(), std::string(DEVINEES));
  EXPECT_EQ(colonne(*d, "nom"), "Nom");
  // A special entry is never reported as the model used, even though the rows hold exactly what it
  // gives.
  EXPECT_EQ(d->modele_utilise(), "");
  // No line at all: no preview.
  EXPECT_EQ(apercu(*d, "nom"), "");

  // An unknown name falls back to the first entry. The last mapping is not empty this time, so it
  // is listed although none of its headers is in this file.
  d = dialogue(colonnes, {{{"Nom", "Dupont"}}}, "Inconnu",
               Correspondance{{"nom", "Surname"}, {"@salle", "Room"}});
  EXPECT_EQ(d->barre->nom_choisi(), std::string(DEVINEES));
  // Applied directly, without being in the bar's list. Its three free fields find no free row to
  // reuse, so three are created.
  d->_appliquer("Trois", {"Trois", {{"nom", "Nom"}, {"@a", "Jour"}, {"@b", "Formule"}, {"@c", "Prénom"}}});
  ASSERT_EQ(d->libres.size(), 3u);
  // Only the first row is needed now; the other two stay on screen, without name or column.
  d->_appliquer("Un", {"Un", {{"nom", "Nom"}, {"@a", "Jour"}}});
  ASSERT_EQ(d->libres.size(), 3u);
  EXPECT_EQ(utf8(d->libres[0].nom->GetValue()), "a");
  EXPECT_EQ(utf8(d->libres[2].nom->GetValue()), "");
  EXPECT_EQ(d->libres[2].choix->GetSelection(), 0);

  // The last import's columns are all gone from this file: every row is emptied.
  d->barre->remplir(DERNIER_IMPORT);
  EXPECT_EQ(d->barre->nom_choisi(), std::string(DERNIER_IMPORT));
  // Neither "Surname" nor "Room" is a header here, and guesses are not added for special entries;
  // otherwise "Nom" would be back in its field.
  EXPECT_TRUE(d->correspondance().empty());
  EXPECT_EQ(utf8(d->libres[0].nom->GetValue()), "");
  EXPECT_EQ(d->modele_utilise(), "");
}

TEST_F(Correspondances, ModeleDeLArbitre) {
  std::filesystem::create_directories(modeles_import::chemin_fichier(appariement::app_xni()).parent_path());
  // Saved before the dialog is opened, so that the model is in the list when its name is asked
  // for.
  modeles_import::enregistrer(appariement::app_xni(),
                              {"Tournoi du club", {{"nom", "NOM"}, {"prenom", "Prénom"}, {"@jour", "Jour"}}});
  const std::vector<std::string> colonnes = {"Nom", "Prénom", "Jour"};
  auto d = dialogue(colonnes, {{{"Nom", "Dupont"}, {"Jour", "samedi"}}}, "Tournoi du club");
  EXPECT_EQ(utf8(d->barre->choix->GetStringSelection()), "Tournoi du club");
  // "NOM" finds the column "Nom" by its simplified header.
  EXPECT_EQ(colonne(*d, "nom"), "Nom");
  // The row comes from the model's "@jour" alone, without any press on the button.
  ASSERT_EQ(d->libres.size(), 1u);
  EXPECT_EQ(utf8(d->libres[0].nom->GetValue()), "jour");
  EXPECT_EQ(utf8(d->libres[0].apercu->GetLabel()), "samedi");
  // The comparison uses the headers found in the file, so "NOM" standing for "Nom" does not count
  // as a change.
  EXPECT_EQ(d->modele_utilise(), "Tournoi du club");
  // Reading the rows under a new name gives the file's header "Nom", not the "NOM" that was saved.
  EXPECT_EQ(d->lire_ecran("Copie").colonnes,
            (Correspondance{{"nom", "Nom"}, {"prenom", "Prénom"}, {"@jour", "Jour"}}));
}

}  // namespace
}  // namespace qovi::forms::registration_import
