// The event of an import and its waiting-list file, through a scripted main window, on real
// tournament files made from the blank model.
#include "inscriptions/import/evenement_attente.h"

#include <deque>
#include <fstream>

#include <gtest/gtest.h>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "xni_document.h"

namespace qovi::forms::registration_import {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that a before-and-after comparison is byte for byte, with no newline
// translation. A file that cannot be opened gives an empty string.
std::string lire_texte(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Plays the main window from a script: a test sets the answers in the first group of fields, and
// the second group records what the code under test asked or reported.
struct FenetreAttente : Fenetre {
  std::optional<fs::path> actif;
  // Not owned. It points at an event local to the test, which has to outlive the calls made
  // through the window.
  common3::Evenement* page = nullptr;
  std::optional<std::string> fichier_choisi;
  // Answers to the name prompt, taken from the front, one per prompt. An empty optional is a
  // cancelled prompt.
  std::deque<std::optional<std::string>> saisies;
  std::string preference;
  std::optional<std::string> ressource;

  std::vector<DialogueFichier> dialogues;
  std::vector<std::string> valeurs_proposees, avertissements, erreurs, infos;
  int rafraichissements = 0;

  std::optional<fs::path> tournoi_actif() override { return actif; }
  common3::Evenement* evenement_ouvert() override { return page; }
  std::optional<std::string> choisir_fichier(const DialogueFichier& d) override {
    dialogues.push_back(d);
    return fichier_choisi;
  }
  std::optional<std::string> saisir_texte(const std::string&, const std::string&,
                                          const std::string& valeur) override {
    valeurs_proposees.push_back(valeur);
    // An exhausted script counts as a cancellation, so a loop that asks again after each refused
    // name still ends.
    if (saisies.empty()) return std::nullopt;
    auto s = saisies.front();
    saisies.pop_front();
    return s;
  }
  void avertir(const std::string& message, const std::string& titre) override {
    // The title is checked on each warning here, so the tests compare just the messages.
    EXPECT_EQ(titre, "Qovi");
    avertissements.push_back(message);
  }
  void erreur(const std::string& message) override { erreurs.push_back(message); }
  reg::Ouverts tournois_par_chemin() override { return {}; }
  void set_info(const std::string& texte) override { infos.push_back(texte); }
  void rafraichir_vue_plus_tard() override { ++rafraichissements; }
  std::string modele_path() override { return preference; }
  std::optional<std::string> ressource_modele() override { return ressource; }
};

class EvenementAttente : public ::testing::Test {
 protected:
  db::test::DossierTemporaire dossier;
  // These paths are built from `dossier` when the fixture is constructed. Members initialise in
  // declaration order, so the folder must stay declared above them.
  fs::path xni = dossier / "event.xni", a = dossier / "a.dade", b = dossier / "b.dade";
  common3::Evenement ev;
  FenetreAttente f;

  void SetUp() override {
    ev = common3::nouveau();
    ev.nom = "Open";
    ev.tournois = {{"A", "a.dade"}, {"B", "b.dade"}};
    ev.enregistrer(xni.string());
    ev.fichier_attente.clear();  // as a new event: no waiting-list file named yet
    db::creer_tournoi(a, {{"Nom", "A"}, {"NbrRondes", "7"}});
    db::creer_tournoi(b, {{"Nom", "B"}, {"NbrRondes", "7"}});
    f.preference = db::modele_vierge().string();
  }
};

// Both candidates are real saved events: the page shows "Autre" while the active tournament
// belongs to "Open". Getting "Open" shows that the active tournament comes before the page.
TEST_F(EvenementAttente, EvenementDuTournoiActifSansDialogue) {
  common3::Evenement autre = common3::nouveau();
  autre.nom = "Autre";
  fs::create_directories(dossier / "autre");
  autre.enregistrer((dossier / "autre" / "event.xni").string());
  f.page = &autre;
  f.actif = a;
  const auto trouve = choisir_evenement(f);
  ASSERT_TRUE(trouve);
  EXPECT_EQ(trouve->nom, "Open");
  EXPECT_TRUE(f.dialogues.empty());
}

TEST_F(EvenementAttente, EvenementDeLaPageTelQuEnregistre) {
  f.actif = dossier / "hors" / "seul.dade";  // a tournament of no event
  common3::Evenement page = common3::lire(xni.string());
  // Changed in memory only. The test expects "Open", so the event has to be reread from its file
  // instead of taken from the page object.
  page.nom = "Modifié, pas enregistré";
  f.page = &page;
  const auto trouve = choisir_evenement(f);
  ASSERT_TRUE(trouve);
  EXPECT_EQ(trouve->nom, "Open");
  EXPECT_TRUE(f.dialogues.empty());
}

TEST_F(EvenementAttente, DialogueQuandRienNeDesigneLEvenement) {
  common3::Evenement jamais = common3::nouveau();
  f.page = &jamais;
  EXPECT_FALSE(choisir_evenement(f));  // cancelled
  ASSERT_EQ(f.dialogues.size(), 1u);
  EXPECT_EQ(f.dialogues[0].titre, "Choisir l'événement");
  EXPECT_EQ(f.dialogues[0].dossier, "");
  EXPECT_EQ(f.dialogues[0].nom, "event.xni");

  common3::Evenement supprime = common3::lire(xni.string());
  // The page now names a file that does not exist. That is not reported as an error: the search
  // goes on to the dialog, which starts in the active tournament's folder even though that folder
  // was not created either.
  supprime.chemin = (dossier / "efface.xni").string();
  f.page = &supprime;
  f.actif = dossier / "ailleurs" / "x.dade";
  f.fichier_choisi = xni.string();
  const auto choisi = choisir_evenement(f);
  ASSERT_TRUE(choisi);
  EXPECT_EQ(choisi->chemin, xni.string());
  // Index 1, because the cancelled call above already recorded its dialog at index 0.
  EXPECT_EQ(f.dialogues.at(1).dossier, (dossier / "ailleurs").string());
  EXPECT_TRUE(f.erreurs.empty());
}

TEST_F(EvenementAttente, EvenementIllisible) {
  // The second content holds a zero byte, so its length is given. Without the 4, the string would
  // stop at that byte and hold two bytes.
  for (const std::string& contenu : {std::string("[event\nnom = x\n"), std::string("\xff\xfe\x00\x01", 4)}) {
    const fs::path mauvais = dossier / "mauvais.xni";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(mauvais, std::ios::binary) << contenu;
    f.fichier_choisi = mauvais.string();
    // Each pass must produce exactly one error, so the previous pass's message is removed first.
    f.erreurs.clear();
    EXPECT_FALSE(choisir_evenement(f));
    ASSERT_EQ(f.erreurs.size(), 1u);
    EXPECT_TRUE(f.erreurs[0].starts_with("Événement illisible :\n" + mauvais.string() + "\n\n"))
        << f.erreurs[0];
  }
}

TEST_F(EvenementAttente, ModeleVierge) {
  const std::string absent = (dossier / "absent.dade").string();
  // An existing preferred file wins over the packed contents. The contents serve when that file is
  // missing, and when they are empty or absent too, the missing path is returned as it is, leaving
  // the failure to the creation step.
  EXPECT_EQ(modele_vierge(f.preference, "contenu"), reg::Modele(fs::path(f.preference)));
  EXPECT_EQ(modele_vierge(absent, "contenu"), reg::Modele(std::string("contenu")));
  EXPECT_EQ(modele_vierge(absent, ""), reg::Modele(fs::path(absent)));
  EXPECT_EQ(modele_vierge(absent, std::nullopt), reg::Modele(fs::path(absent)));
}

TEST_F(EvenementAttente, RegistreExistantRenduSansRien) {
  // The event names a list that exists on disk, so its path comes back with no prompt and no
  // message.
  ev.fichier_attente = "liste.dade";
  db::creer_tournoi(dossier / "liste.dade", {{"Nom", "L"}});
  EXPECT_EQ(assurer_registre(f, ev), dossier / "liste.dade");
  EXPECT_TRUE(f.valeurs_proposees.empty());
  EXPECT_TRUE(f.infos.empty());
}

TEST_F(EvenementAttente, CreationReprendLesJoueursInscrits) {
  // The tournament object is a temporary, gone before the waiting-list file is created from the
  // event's tournaments.
  db::Tournoi(a).ajouter_joueur({{"Nom", "DUPONT"}, {"Prenom", "Jean"}, {"NrFFE", "A12345"}});
  common3::Evenement page = common3::lire(xni.string());
  page.nom = "Pas enregistré";
  f.page = &page;
  f.saisies = {std::string("event_attente.dade")};
  // The packed blank stands in for a preference that names a missing file.
  f.ressource = lire_texte(f.preference);
  // Must follow the reading of the blank through the old path. In the reverse order `ressource`
  // would be an empty string, which `modele_vierge` does not use, and the creation would fail.
  f.preference = (dossier / "absent.dade").string();

  const auto chemin = assurer_registre(f, ev);
  ASSERT_TRUE(chemin) << (f.erreurs.empty() ? "" : f.erreurs[0]);
  EXPECT_EQ(*chemin, dossier / "event_attente.dade");
  EXPECT_EQ(f.valeurs_proposees, (std::vector<std::string>{"event_attente.dade"}));
  EXPECT_EQ(f.infos, (std::vector<std::string>{"Fichier d'attente créé : event_attente.dade"}));
  EXPECT_EQ(f.rafraichissements, 1);
  EXPECT_EQ(ev.fichier_attente, "event_attente.dade");
  // The event passed in and the page's own object both receive the name. A page left without it
  // could write the event back with no waiting list.
  EXPECT_EQ(page.fichier_attente, "event_attente.dade");

  const auto relu = common3::lire(xni.string());
  EXPECT_EQ(relu.fichier_attente, "event_attente.dade");
  EXPECT_EQ(relu.nom, "Open");  // the page's unsaved change is not written
  // The single player already in A gives one registration, assigned to A from the start.
  const auto inscriptions = reg::Registre(*chemin).inscriptions();
  ASSERT_EQ(inscriptions.size(), 1u);
  EXPECT_EQ(inscriptions[0].Source, "tournoi existant");
  EXPECT_EQ(inscriptions[0].Etat, reg::AFFECTE);
  EXPECT_EQ(inscriptions[0].Tournoi, "A");

  EXPECT_EQ(assurer_registre(f, ev), chemin);  // once made, returned at once
  EXPECT_EQ(f.valeurs_proposees.size(), 1u);
}

TEST_F(EvenementAttente, NomsRefusesPuisAccepte) {
  std::ofstream(dossier / "pris.dade") << "x";
  // Traced in order: blanks trim to nothing, "a.dade" is a tournament of the event, "pris" gains
  // its extension and meets an existing file, and " liste " is trimmed and completed to
  // "liste.dade".
  f.saisies = {std::string("   "), std::string("a.dade"), std::string("pris"), std::string(" liste ")};
  EXPECT_EQ(demander_fichier_attente(f, ev), "liste.dade");
  EXPECT_EQ(f.avertissements, (std::vector<std::string>{"Indiquez un nom de fichier.",
                                                        "« a.dade » est déjà un tournoi de l'événement.",
                                                        "Le fichier « pris.dade » existe déjà."}));
  // Each new prompt proposes the refused name in its cleaned form, so "pris" comes back as
  // "pris.dade" and the blank entry as an empty text.
  EXPECT_EQ(f.valeurs_proposees, (std::vector<std::string>{"event_attente.dade", "", "a.dade", "pris.dade"}));
}

TEST_F(EvenementAttente, AnnulationNeChangeRien) {
  const std::string avant = lire_texte(xni);
  // No answer is scripted, so the first prompt is cancelled. The event file must then keep the
  // same bytes.
  EXPECT_FALSE(assurer_registre(f, ev));
  EXPECT_EQ(ev.fichier_attente, "");
  EXPECT_EQ(lire_texte(xni), avant);
  EXPECT_TRUE(f.erreurs.empty());
}

TEST_F(EvenementAttente, CreationImpossible) {
  // With this path missing and `ressource` unset, there is no blank to copy: the name is accepted
  // but the creation fails.
  f.preference = (dossier / "absent.dade").string();
  f.saisies = {std::string("liste")};
  const std::string avant = lire_texte(xni);
  EXPECT_FALSE(assurer_registre(f, ev));
  // The name must not stay in the event, in memory or on disk, when its file could not be made.
  EXPECT_EQ(ev.fichier_attente, "");
  EXPECT_EQ(lire_texte(xni), avant);
  ASSERT_EQ(f.erreurs.size(), 1u);
  EXPECT_TRUE(f.erreurs[0].starts_with("Création du fichier d'attente impossible :\n" +
                                       (dossier / "liste.dade").string() + "\n\n"))
      << f.erreurs[0];
  EXPECT_TRUE(f.infos.empty());
  EXPECT_EQ(f.rafraichissements, 0);
}

}  // namespace
}  // namespace qovi::forms::registration_import
