// The whole import without a window: a Billetweb-like export into an event of two tournaments and
// its waiting-list file, imported, imported again, then without one ticket; the ways the flow ends.
#include "inscriptions/import/flux.h"

#include <fstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "inscriptions/base_essai.h"
#include "inscriptions/champs.h"
#include "inscriptions/import/essai_import.h"
#include "registre/rapprochement/essai_evenement.h"
#include "registre/rapprochement/rapprochement.h"
#include "reference/referentiel.h"

namespace qovi::forms::registration_import {
namespace {

namespace fs = std::filesystem;
namespace modeles_import = db::import_templates;
using essai::FenetreEssai;

// Twelve columns, and each sample line below holds twelve values in the same order, empty ones
// included.
const std::string ENTETE =
    "Billet,Commande,Date de création,Catégorie,Prix,Payé,Valide,Montant remboursé,Nom,Prénom,Email,Code FFE";
// Carries a code present in the test base, so the identification is certain.
const std::string DUPONT = "B1,C1,01/03/2024 10:00,Adulte,20,Oui,Oui,0,DUPONT,Paul,p@x.fr,A22222";
// Has no code and a name the base does not hold: not identified, yet still a registration to keep.
const std::string INCONNU = "B2,C2,01/03/2024 11:00,Adulte,20,Oui,Oui,0,Inconnu,Zed,,";
// Known to the base but marked not valid and refunded, so it is ignored despite a certain
// identification.
const std::string REMBOURSE = "B3,C3,02/03/2024 09:00,Adulte,20,Oui,Non,20,MARTIN,Jean-Pierre,,B33333";

// Stands in for both dialogs: it records what it was shown and answers from `reponse` and
// `confirmer`. Setting `confirmer` to false refuses the mapping, so the verification is not
// reached.
struct DialoguesEssai : Dialogues {
  std::optional<CorrespondanceChoisie> reponse;  // none: the recognised model
  bool confirmer = true;
  std::vector<std::string> initiaux;
  std::vector<std::optional<ins::Correspondance>> dernieres;
  // Per verification, each line as "confidence/action".
  std::vector<std::vector<std::string>> verifiees;

  std::optional<CorrespondanceChoisie> correspondance(const DemandeCorrespondance& d) override {
    initiaux.push_back(d.initial);
    // Copied because the request holds only a reference, which ends with the call.
    dernieres.push_back(d.derniere);
    if (!confirmer) return std::nullopt;
    if (reponse) return reponse;
    // Answers as an arbiter who accepts the recognised model, so an ordinary Billetweb file needs
    // no scripted reply.
    auto r = modeles_import::reconnaitre(modeles_import::PREDEFINIS(), d.table.colonnes);
    return CorrespondanceChoisie{std::move(r.correspondance), r.nom.value_or("")};
  }
  bool verification(const Verification& v) override {
    auto& vues = verifiees.emplace_back();
    // A line that has no action yet is shown with the code of IGNORE.
    for (const auto& l : v.lignes)
      vues.push_back(l.demande.confiance + "/" + std::string(code(l.action.value_or(Action::IGNORE))));
    return confirmer;
  }
};

// The inherited fixture supplies the event, its folder, the tournaments and the waiting-list file;
// this class adds the scripted window, the dialogs and a small federation base.
class Flux : public ::testing::Test, protected db::registre::test::EssaiEvenement {
 protected:
  FenetreEssai f;
  DialoguesEssai dialogues;

  void SetUp() override {
    // Sends players rated above 1000 to A. Tests that choose the tournament through a column of
    // the file clear this rule first.
    ev.regles_affectation = {"A; elo > 1000"};
    ins::essai::creer_base_ffe(dossier / "Data.sqlite",
                               {{2, "A22222", "DUPONT", "Paul"}, {3, "B33333", "MARTIN", "Jean-Pierre"}}, {});
    f.base = std::make_shared<db::BaseFFE>(dossier / "Data.sqlite");
  }
  fs::path fichier(const std::string& nom, const std::vector<std::string>& lignes,
                   const std::string& entete = ENTETE) {
    const fs::path chemin = dossier / nom;
    std::ofstream o(chemin, std::ios::binary);
    o << entete << "\n";
    for (const auto& l : lignes) o << l << "\n";
    return chemin;
  }
  // `importer` receives a copy of `ev`, so each run in a test starts from the event as the test
  // left it.
  void importer_(const fs::path& chemin) { importer(f, dialogues, ev, chemin); }
  std::vector<reg::Inscription> inscriptions() {
    // When the waiting list is open in a tab, the registrations are read through that tab's
    // tournament, otherwise from the file alone. The tabs are keyed by normalised path, hence the
    // conversion before the search.
    const auto it = f.onglets.find(db::registre::chemin_normalise(attente));
    return reg::Registre(attente, it == f.onglets.end() ? nullptr : &it->second->tournoi).inscriptions();
  }
  std::optional<std::string> reglage(std::string_view cle) { return reg::Registre(attente).reglage(cle); }
  std::vector<std::string> noms(const fs::path& chemin) {
    std::vector<std::string> r;
    for (const auto* j : std::as_const(f.onglet(chemin).tournoi).liste_joueurs())
      r.push_back(j->nom_complet());
    return r;
  }
};

TEST_F(Flux, ImportReimportEtBilletsManquants) {
  const auto v1 = fichier("v1.csv", {DUPONT, INCONNU, REMBOURSE});
  importer_(v1);
  EXPECT_EQ(dialogues.initiaux, std::vector<std::string>{"Billetweb"});
  // An unidentified player is still added: B2 goes to the waiting list because no tournament takes
  // him. B3 is identified but ignored.
  EXPECT_EQ(dialogues.verifiees.at(0), (std::vector<std::string>{"sur/ajout", "aucun/ajout", "sur/ignore"}));
  EXPECT_EQ(f.rapports.at(0), "inscrits dans A : 1\nmis en attente : 1\nignorées : 1");
  EXPECT_EQ(noms(a), std::vector<std::string>{"DUPONT Paul"});
  EXPECT_EQ(noms(attente), std::vector<std::string>{"INCONNU Zed"});
  auto l = inscriptions();
  // Three lines give two registrations, since an ignored line leaves none.
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].NrFFE, "A22222");
  EXPECT_EQ(l[0].Confiance, "sur");
  EXPECT_EQ(l[1].Billet, "B2");
  EXPECT_EQ(reglage(REGLAGE_MODELE), "Billetweb");
  // Searches the stored text for one pair, so the test does not depend on the other fields or on
  // their order.
  EXPECT_NE(reglage(REGLAGE_CORRESPONDANCE).value_or("").find(R"("prenom":"Prénom")"), std::string::npos);

  // Again: the known tickets are not looked up and update their registrations.
  importer_(v1);
  EXPECT_EQ(dialogues.initiaux.at(1), "Billetweb");
  EXPECT_TRUE(dialogues.dernieres.at(1));
  // Nothing before the slash means that the search was skipped. B3 is looked up again because,
  // ignored the first time, it left no registration and its ticket is still unknown.
  EXPECT_EQ(dialogues.verifiees.at(1), (std::vector<std::string>{"/maj", "/maj", "sur/ignore"}));
  EXPECT_EQ(f.rapports.at(1), "mis à jour : 2\nignorées : 1");
  EXPECT_EQ(noms(a).size(), 1u);
  EXPECT_EQ(inscriptions().size(), 2u);

  // A later export without B2: its registration is marked, nothing removed.
  importer_(fichier("v2.csv", {DUPONT, REMBOURSE}));
  EXPECT_EQ(
      f.rapports.at(2),
      "mis à jour : 1\nignorées : 1\n\n1 billet(s) des imports précédents absent(s) de ce fichier (signalés "
      "dans Joueurs de l'événement, case « Manquants du dernier import » ; rien n'est supprimé) :\n"
      "INCONNU Zed (à affecter)");
  // The mark holds the name of the file in which the ticket was missing. B2 is at index 1 because
  // registrations keep the order of the first import.
  EXPECT_EQ(inscriptions()[1].Extra.value("manquant", ""), "v2.csv");
  EXPECT_EQ(noms(attente).size(), 1u);

  // DUPONT taken out of A since: the first file puts him back and B2 is no longer missing.
  auto& onglet_a = f.onglet(a).tournoi;
  // DUPONT is the only player of A at this point, so the first entry is his.
  onglet_a.supprimer_joueur(onglet_a.joueurs().begin()->first);
  {
    reg::Registre r(attente, &f.onglet(attente).tournoi);
    // The index of removed players is built from the registrations, so the register is reconciled
    // with the tournaments before the import. The inner scope ends the register before `importer`
    // opens its own.
    reg::rapprocher(r, ev, f.tournois_par_chemin());
  }
  importer_(v1);
  // DUPONT is to be put back instead of updated, while B2 is an ordinary update because his
  // registration was marked missing, not removed.
  EXPECT_EQ(dialogues.verifiees.at(3), (std::vector<std::string>{"/remettre", "/maj", "sur/ignore"}));
  EXPECT_EQ(f.rapports.at(3), "mis à jour : 1\nremis dans A (supprimés) : 1\nignorées : 1");
  EXPECT_EQ(noms(a), std::vector<std::string>{"DUPONT Paul"});
  l = inscriptions();
  EXPECT_EQ(l[0].Etat, reg::AFFECTE);
  // The return of the ticket must also take away the mark left by the previous import.
  EXPECT_FALSE(l[1].Extra.contains("manquant"));
}

// A file with a column for every field the mapping offers: what the player's card can hold reaches it,
// the category from the birth date as the card computes it, the ratings with their types.
TEST_F(Flux, ChaqueColonneCorrespondanteAtteintLaFiche) {
  // Without rules, the tournament column alone decides, and it names B.
  ev.regles_affectation.clear();
  std::string entete;
  std::vector<std::string> valeurs;
  ins::Correspondance correspondance;
  // One value for each field of `ins::CHAMPS`. They are joined below without quoting, so none may
  // contain a comma. The full name stays empty because surname and first name are given
  // separately.
  const std::map<std::string_view, std::string> saisi{
      {"billet", "B9"},
      {"code_barres", "CB9"},
      {"commande", "C9"},
      {"date", "01/03/2024"},
      {"type_billet", "Adulte"},
      {"prix", "20"},
      {"paye", "Oui"},
      {"valide", "Oui"},
      {"rembourse", "0"},
      {"nom_prenom", ""},
      {"nom", "Nouvel"},
      {"prenom", "Ana"},
      {"code", ""},
      {"club", "Echiquier de Lyon"},
      {"nele", "15/03/2014"},
      {"sexe", "F"},
      {"elo", "1850"},
      {"type_elo", "f"},
      {"rapide", "1790"},
      {"type_rapide", "N"},
      {"blitz", "1700"},
      {"type_blitz", "E"},
      {"email", "ana@x.fr"},
      {"tel", "0600000000"},
      {"tournoi", "B"},
      {"absences", ""},
      {"commentaire", "végétarienne"},
  };
  // Header, value and mapping are built in the same pass, so the columns line up whatever the
  // order of the fields. A field added to `CHAMPS` without a value here stops the test and is
  // named.
  for (const ins::Champ& c : ins::CHAMPS) {
    ASSERT_TRUE(saisi.contains(c.cle)) << c.cle << " : a field this test does not fill";
    const std::string colonne = "Colonne " + std::string(c.cle);
    entete += (entete.empty() ? "" : ",") + colonne;
    valeurs.push_back(saisi.at(c.cle));
    correspondance[std::string(c.cle)] = colonne;
  }
  dialogues.reponse = CorrespondanceChoisie{correspondance, ""};
  std::string ligne;
  for (const auto& v : valeurs) ligne += (ligne.empty() ? "" : ",") + v;
  importer_(fichier("toutes.csv", {ligne}, entete));
  ASSERT_EQ(noms(b), std::vector<std::string>{"NOUVEL Ana"}) << testing::PrintToString(f.rapports);
  const db::Fiche fiche = std::as_const(f.onglet(b).tournoi).liste_joueurs().at(0)->fiche;
  // Some values differ from what was typed: the surname is put in capitals and the rating type "f"
  // becomes "F". The category is computed from the birth date, as no column gives it.
  const std::vector<std::pair<std::string, db::Valeur>> attendu{
      {"Nom", std::string("NOUVEL")},
      {"Prenom", std::string("Ana")},
      {"Sexe", std::string("F")},
      {"Cat", db::categorie(db::Date{2014, 3, 15})},
      {"Club", std::string("Echiquier de Lyon")},
      {"Elo", std::int64_t{1850}},
      {"Fide", std::string("F")},
      {"Rapide", std::int64_t{1790}},
      {"RapideFide", std::string("N")},
      {"Blitz", std::int64_t{1700}},
      {"BlitzFide", std::string("E")},
      {"EMail", std::string("ana@x.fr")},
      {"Tel", std::string("0600000000")},
  };
  // Both sides are turned into text because cards hold integers as well as strings.
  for (const auto& [colonne, valeur] : attendu)
    EXPECT_EQ(db::texte(db::champ(fiche, colonne)), db::texte(valeur)) << colonne;
  // Compares the first ten characters, the date itself, and leaves out whatever the text holds
  // after it.
  EXPECT_EQ(db::texte(db::champ(fiche, "NeLe")).substr(0, 10), "2014-03-15");
  const auto l = inscriptions();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Billet, "B9");
  EXPECT_EQ(l[0].Tournoi, "B");
}

// A rating without a type takes the type chosen in the mapping; one with its type keeps it.
TEST_F(Flux, CoteSansTypePrendLeTypeChoisi) {
  ev.regles_affectation.clear();
  // The last value, "N", is the type given to ratings that come without one.
  dialogues.reponse = CorrespondanceChoisie{
      {{"nom", "Nom"}, {"prenom", "Prénom"}, {"elo", "Elo"}, {"type_elo", "Type"}, {"tournoi", "Tournoi"}},
      "",
      "N"};
  // The first line leaves its type empty and must take "N"; the second says "F" and must keep it.
  importer_(
      fichier("cotes.csv", {"Sanstype,Ana,1782,,B", "Typee,Bob,1650,F,B"}, "Nom,Prénom,Elo,Type,Tournoi"));
  // Keyed by full name, so the order of the players in the tournament does not matter.
  std::map<std::string, std::string> types;
  for (const db::Joueur* j : std::as_const(f.onglet(b).tournoi).liste_joueurs())
    types[j->nom_complet()] = db::texte(db::champ(j->fiche, "Fide"));
  EXPECT_EQ(types, (std::map<std::string, std::string>{{"SANSTYPE Ana", "N"}, {"TYPEE Bob", "F"}}))
      << testing::PrintToString(f.rapports);
}

// A column the mapping leaves out is named at the end of the report: the arbiter completes those cards.
TEST_F(Flux, ColonnesNonImporteesDansLeRapport) {
  ev.regles_affectation.clear();
  // Three of the four columns are mapped, which leaves Fédération as the one to be named in the
  // report.
  dialogues.reponse =
      CorrespondanceChoisie{{{"nom", "Nom"}, {"prenom", "Prénom"}, {"tournoi", "Tournoi"}}, "", ""};
  importer_(fichier("pol.csv", {"Kowalski,Jan,POL,B"}, "Nom,Prénom,Fédération,Tournoi"));
  ASSERT_EQ(f.rapports.size(), 1u);
  // Only the end is compared; the counts before it are covered by other tests.
  EXPECT_TRUE(f.rapports[0].ends_with(
      "\n\nColonnes du fichier non importées : Fédération (à compléter sur les fiches)"))
      << f.rapports[0];
}

TEST_F(Flux, EvenementNonEnregistreAvantToutControle) {
  common3::Evenement neuf = ev;
  neuf.chemin.clear();
  // The event now has two faults, no path and a rule for the unknown tournament Z. A single error
  // about saving shows that the path is checked first.
  neuf.regles_affectation = {"Z; elo > 1"};
  importer(f, dialogues, neuf, dossier / "v1.csv");
  EXPECT_EQ(f.erreurs, std::vector<std::string>{"Enregistrez d'abord l'événement."});
}

TEST_F(Flux, RegleFausseAvantLeFichierDAttente) {
  // The named list does not exist, so reaching that step would ask for a name. Together with the
  // false rule, this shows which of the two is checked first.
  ev.fichier_attente = "autre_attente.dade";
  ev.regles_affectation = {"Z; elo > 1"};
  importer(f, dialogues, ev);
  ASSERT_EQ(f.erreurs.size(), 1u);
  EXPECT_TRUE(f.erreurs[0].starts_with(
      "Règles d'affectation de l'événement (page Événement, onglet Affectation) :\n\nRègle 1 : "))
      << f.erreurs[0];
  EXPECT_TRUE(f.textes_saisis.empty());
  // No file was passed either, so an empty list shows that the run ended before asking for one.
  EXPECT_TRUE(f.dialogues.empty());
}

TEST_F(Flux, FichierDemandeEtIllisible) {
  // The chosen file does not exist, so the run gets through the dialog and fails on reading.
  f.fichier_choisi = (dossier / "absent.csv").string();
  importer(f, dialogues, ev);
  ASSERT_EQ(f.dialogues.size(), 1u);
  EXPECT_EQ(f.dialogues[0].titre, "Importer des inscriptions");
  EXPECT_EQ(f.dialogues[0].dossier, ev.dossier());
  EXPECT_EQ(f.dialogues[0].filtre, FILTRE);
  ASSERT_EQ(f.erreurs.size(), 1u);
  EXPECT_TRUE(f.erreurs[0].starts_with("Fichier illisible :\n" + (dossier / "absent.csv").string() + "\n\n"));
  // The mapping dialog is not opened for a file that could not be read.
  EXPECT_TRUE(dialogues.initiaux.empty());
}

TEST_F(Flux, SansNomLaCorrespondanceEstGardee) {
  // Surname and first name, the ninth and tenth values, are empty. The line has a ticket and an
  // address but yields no registration request.
  importer_(fichier("vide.csv", {"B1,C1,,,,,,,,,x@y.fr,"}));
  EXPECT_EQ(f.erreurs, std::vector<std::string>{"Aucune ligne avec un nom dans ce fichier."});
  // The mapping is stored before the lines are counted, so it survives this failed run.
  EXPECT_EQ(reglage(REGLAGE_MODELE), "Billetweb");
  EXPECT_TRUE(dialogues.verifiees.empty());
}

TEST_F(Flux, AnnulationSurUnChampSansColonne) {
  ev.regles_affectation = {"ANNULE; @jour ~ x", "ANNULE; @repas = oui"};
  // Links @repas and leaves @jour without a column, so the question must name @jour alone.
  dialogues.reponse = CorrespondanceChoisie{{{"nom", "Nom"}, {"@repas", "Repas"}}, ""};
  importer_(fichier("libres.csv", {"Dupont,oui"}, "Nom,Repas"));
  EXPECT_EQ(f.questions,
            std::vector<std::string>{"Règle d'annulation : champ non relié à une colonne du fichier : "
                                     "@jour\n\nCette règle ne pourra annuler aucun billet. Continuer "
                                     "l'import ?"});
  EXPECT_TRUE(dialogues.verifiees.empty());
  // No progress at all: the run stops at the question, before the identification starts.
  EXPECT_TRUE(f.progres.empty());
}

TEST_F(Flux, BaseIndisponibleEtProgression) {
  f.base.reset();
  // One yes for each of the two runs, as the missing base is announced each time.
  f.reponses = {true, true};
  importer_(fichier("v1.csv", {DUPONT, INCONNU, REMBOURSE}));
  std::vector<std::string> sept{DUPONT, INCONNU, REMBOURSE};
  // Four new tickets after the three of the first file, seven lines in all.
  for (int i = 4; i <= 7; ++i) sept.push_back(fmt::format("B{},C,,Adulte,20,Oui,Oui,0,NOM{},P,,", i, i));
  importer_(fichier("v2.csv", sept));
  EXPECT_EQ(f.questions.at(0),
            "Base FFE indisponible (base absente).\n\nContinuer sans identification (joueurs créés avec le "
            "nom saisi, dans leur tournoi s'il est donné, sinon en attente) ?");
  // The 3 comes from the first run, whose last line is also its only update. The second run
  // reports at 5 and then at its last line, 7.
  EXPECT_EQ(f.progres, (std::vector<int>{3, 5, 7}));
  // Already imported tickets included, nobody is identified; typed players wait.
  for (const auto& vue : dialogues.verifiees.at(1)) EXPECT_TRUE(vue.starts_with("aucun/")) << vue;
  // DUPONT goes to A when the base is there. Here he waits like the unknown player, because
  // nothing identifies him.
  EXPECT_EQ(f.rapports.at(0), "mis en attente : 2\nignorées : 1");
  EXPECT_TRUE(noms(a).empty());
}

TEST_F(Flux, AbandonDeLIdentification) {
  f.arret = 5;
  std::vector<std::string> sept;
  for (int i = 1; i <= 7; ++i) sept.push_back(fmt::format("B{},C,,Adulte,20,Oui,Oui,0,NOM{},P,,", i, i));
  importer_(fichier("v1.csv", sept));
  EXPECT_EQ(f.progres, std::vector<int>{5});
  EXPECT_TRUE(dialogues.verifiees.empty());
  // The confirmed mapping remains although the aborted run imported nobody.
  EXPECT_EQ(reglage(REGLAGE_MODELE), "Billetweb");
  EXPECT_TRUE(inscriptions().empty());
  EXPECT_TRUE(f.rapports.empty());
}

TEST_F(Flux, VerificationAnnuleeRienNEstEcrit) {
  dialogues.confirmer = false;
  importer_(fichier("v1.csv", {DUPONT}));
  EXPECT_TRUE(dialogues.verifiees.empty());  // the mapping was already refused
  dialogues.confirmer = true;
  // Accepts the mapping and refuses only the verification. The `confirmer` flag cannot do this,
  // since it already stops the run at the mapping.
  struct Refus : DialoguesEssai {
    bool verification(const Verification& v) override {
      DialoguesEssai::verification(v);
      return false;
    }
  } refus;
  // Reuses the file written for the first run.
  importer(f, refus, ev, dossier / "v1.csv");
  EXPECT_EQ(refus.verifiees.size(), 1u);
  // A refused verification leaves no registration and gives no report.
  EXPECT_TRUE(inscriptions().empty());
  EXPECT_TRUE(f.rapports.empty());
}

TEST(DerniereCorrespondance, RestreinteAuxColonnesDuFichier) {
  const std::vector<std::string> colonnes{"Nom", "Prénom", "Billet"};
  // Each case gives the kept text and the fields expected to remain, in order; no list means that
  // the whole mapping is dropped. A column that is not text is left out like an unknown one, so a
  // number for "nom" loses the mandatory field.
  struct Cas {
    std::string gardee;
    std::optional<std::vector<std::string>> champs;
  } cas[] = {
      {R"({"nom":"Nom","prenom":"Prénom","tel":"Téléphone"})", std::vector<std::string>{"nom", "prenom"}},
      {R"({"billet":"Billet","nom":"Nom"})", std::vector<std::string>{"billet", "nom"}},  // kept order
      {R"({"nom":"NOM","prenom":"Prénom"})", std::nullopt},  // the mandatory field lost its column
      {"", std::nullopt},
      {"pas du json", std::nullopt},
      {R"(["Nom"])", std::nullopt},
      {R"({"nom":3})", std::nullopt},
  };
  for (const auto& c : cas) {
    const auto d = derniere_correspondance(c.gardee, colonnes);
    // Has to stop the test on a mismatch, since the expected list is dereferenced further down.
    ASSERT_EQ(d.has_value(), c.champs.has_value()) << c.gardee;
    if (!d) continue;
    std::vector<std::string> champs;
    for (const auto& [champ, colonne] : *d) champs.push_back(champ);
    EXPECT_EQ(champs, *c.champs) << c.gardee;
  }
}

TEST(ChoixInitial, PremiereRegleQuiSApplique) {
  const auto& modeles = modeles_import::PREDEFINIS();
  const std::vector<std::string> billetweb{"Billet", "Nom", "Prénom", "Payé"};
  const std::vector<std::string> autre{"Nom", "Prénom"};
  const ins::Correspondance derniere{{"nom", "Nom"}};
  // The kept model still fits these columns, so it wins over the recognised one, even though the
  // two differ.
  EXPECT_EQ(choix_initial(modeles, "Billetweb", "Monitico", derniere, billetweb), "Billetweb");
  // The kept model exists but does not fit this column, and nothing is recognised: the last
  // mapping is next in line.
  EXPECT_EQ(choix_initial(modeles, "Billetweb", std::nullopt, derniere, {"Nom de l'enfant"}), DERNIER_IMPORT);
  // A kept name that is in no model is passed over, and the recognised model comes before the last
  // mapping.
  EXPECT_EQ(choix_initial(modeles, "inconnu", "Monitico", derniere, autre), "Monitico");
  EXPECT_EQ(choix_initial(modeles, "", std::nullopt, std::nullopt, autre), DEVINEES);
  // A mapping that is present but empty must give the same result as none.
  EXPECT_EQ(choix_initial(modeles, "", std::nullopt, ins::Correspondance{}, autre), DEVINEES);
}

TEST(AnnulationSansColonne, SeulesLesReglesDAnnulation) {
  const auto regles =
      aff::lire_regles({"A; @hotel = oui", "ANNULE; @zeta ~ x", "ANNULE; @jour ~ x; @repas = oui"});
  // hotel belongs to an assignment rule and is not reported. jour has an empty column, so it
  // counts as unlinked, and it comes before zeta although its rule comes later.
  EXPECT_EQ(annulation_sans_colonne(regles, {{"@repas", "Repas"}, {"@jour", ""}}),
            (std::vector<std::string>{"jour", "zeta"}));
  EXPECT_TRUE(annulation_sans_colonne(regles, {{"@repas", "R"}, {"@jour", "J"}, {"@zeta", "Z"}}).empty());
}

}  // namespace
}  // namespace qovi::forms::registration_import
