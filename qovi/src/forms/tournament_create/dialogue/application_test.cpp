// Values brought into the tournament dialog: applying a map, the federation import against the fake
// federation site, and the copy of another tournament file.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "acceleration/acceleration.h"
#include "departages/departages.h"
#include "essai/essai_ui.h"
#include "fichier/tournoi.h"
#include "reference/complement.h"
#include "saisie/exempt.h"
#include "saisie/numerotation.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "web/reseau/sites.h"
#include "web/testdata/faux_site.h"

namespace qovi::forms::tournament_create {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui;
using namespace common3::ui::essai;
using Etat = std::map<std::string, std::string>;

// What a case may change, read the same way for every control.
Etat etat(TournamentCreateDialog& d) {
  // The snapshot is a map of plain strings, so a test can copy it, overwrite the entries it
  // expects to move and compare the two maps whole. A control that changed without being listed
  // then fails the comparison.
  Etat e;
  for (const char* nom : {"TextNom", "TextLieu", "TextArbitre", "TextCadence", "TextHomologation",
                          "TextVersion", "TextDateDebut", "TextDateFin", "TextDateRd03", "TextPrixTotal"})
    e[nom] = utf8(d.ctrl<wxTextCtrl>(nom)->GetValue());
  // A list with no selection reads as "-", which keeps it apart from a selected entry whose code
  // is the empty string.
  for (const char* nom : {"ComboEloType", "ComboPrixPartage"})
    e[nom] = selected_code(d.ctrl<wxChoice>(nom)).value_or("-");
  for (const char* nom : {"UpDownClubNbrJoueurs", "UpDownClubPlaceMaxi"})
    e[nom] = std::to_string(d.ctrl<wxSpinCtrl>(nom)->GetValue());
  e["rondes"] = utf8(d.rondes->GetValue());
  // The type joins its two codes with a slash, as in "Suisse/Baku", and reads "-" when nothing is
  // chosen.
  const auto type = d.type_choisi();
  e["type"] = type ? type->first + "/" + type->second : "-";
  // IsShown reports the window's own flag, not whether its parents are on screen, so this works on
  // a dialog that was never shown.
  e["systeme"] = d.bouton_systeme->IsShown() ? "montré" : "caché";
  e["exempt"] = selected_code(d.points_exempt).value_or("-");
  // The space stays even when the format is empty: no format and a first table of 1 read as " 1".
  e["tables"] = utf8(d.format_table->GetValue()) + " " + std::to_string(d.depart_table->GetValue());
  e["departages"] = "";
  // Each entry is followed by a bar, empty ones included. Five entries with just the first filled
  // give "Solkoff|||||", so both the order and the number of slots are compared.
  for (const auto& dep : d.departages()) e["departages"] += dep + "|";
  // The rows are keyed by round number and `at` throws if round 3 has no row. Date and time are
  // joined by a space, so a cleared row reads " ", not "".
  e["ronde3"] = utf8(d.horaires.at(3).date->GetValue()) + " " + utf8(d.horaires.at(3).heure->GetValue());
  int vues = 0;
  for (const auto& [r, l] : d.horaires) vues += l.date->IsShown() ? 1 : 0;
  // Rows hidden by a smaller round count remain in the map, which is why the shown ones have to be
  // counted instead of taking its size.
  e["rondes_vues"] = std::to_string(vues);
  return e;
}

// Finds the tournament variable behind a text field by searching the name and variable pairs the
// dialog collected when it was built. The tests need it for the prize fields, whose variable names
// they do not spell out.
std::string variable_de(const TournamentCreateDialog& d, const std::string& champ) {
  for (const auto& [nom, variable] : d.textes)
    if (nom == champ) return variable;
  // Throwing stops the test at once; returning an empty name would let it go on and write a value
  // under no variable.
  throw std::runtime_error("pas de variable pour " + champ);
}

class Application : public ::testing::Test {
 protected:
  // The fixture's members are built before SetUp runs, so the configuration is reloaded with this
  // test's folder already in place.
  void SetUp() override {
    demarrer();
    app::recharger_config();
  }
  // TearDown runs before the members are destroyed, so this second reload still happens while the
  // folder object exists.
  void TearDown() override { app::recharger_config(); }

  // Creates a real tournament file in the test's folder and returns its path, which the caller can
  // open, edit or hand to the copy.
  fs::path tournoi(const std::string& nom, const Info& info) {
    const fs::path chemin = dossier / nom;
    db::creer_tournoi(chemin, info);
    return chemin;
  }

  // As a base class member it is built before, and destroyed after, what the derived fixtures add,
  // such as the fake site.
  AppData dossier;
};

// The model a duplicate starts from: every watched control holds a known value.
const Info MODELE = {{"Nom", "Open"},
                     {"Lieu", "Paris"},
                     {"Arbitre", "Durand"},
                     {"Cadence", "90'"},
                     {"ClassElo", "Rapide"},
                     {"PrixAttribution", "Hort"},
                     {"ClassementClubNbrMini", "4"},
                     {"ClassementClubPlaceMaxi", "10"},
                     {"NbrRondes", "9"},
                     {"DateDebut", "04/07/2026"},
                     {"DateFin", "12/07/2026"},
                     {"DateRd3", "06/07/2026 14:00"},
                     {"Genre", "Suisse"},
                     {"Pairing", "Haley"},
                     {"Dep1", "Brésilien"},
                     {"Dep2", "Solkoff"},
                     {"Dep3", "Performance"}};

// The cases are rows of a table. Each one states what is applied and which entries of the snapshot
// may differ afterwards; the rest must match the state before the call.
TEST_F(Application, ChaqueCleNeChangeQueSesChamps) {
  // Declared outside the loop because the dialogs receive its address: it has to outlive each of
  // them.
  db::Tournoi modele(tournoi("modele.dade", MODELE));
  const struct {
    const char* cas;
    // Filled by position: the variables, then the points for a bye, the table format with its
    // first number, and the list of tie-breaks. Parts left out, or given as nullopt, must leave
    // their controls alone.
    InfoAppliquee a;
    // An empty map means nothing may move, as for the numbers "3.5" and "abc". With the model's
    // end on 12/07/2026, a start on 20/07/2026 must list the end too, while a start on 01/07/2026
    // lists itself alone.
    Etat change;
  } cas[] = {
      {"nom seul", {{{"Nom", "Blitz"}}}, {{"TextNom", "Blitz"}}},
      {"valeurs vides",
       {{{"Lieu", ""}, {"ClassElo", ""}, {"ClassementClubNbrMini", ""}}},
       {{"TextLieu", ""}, {"UpDownClubNbrJoueurs", "0"}}},
      {"nombres illisibles", {{{"ClassementClubNbrMini", "3.5"}, {"ClassementClubPlaceMaxi", "abc"}}}, {}},
      {"un nombre illisible, l'autre écrit",
       {{{"ClassementClubNbrMini", "trois"}, {"ClassementClubPlaceMaxi", "6"}}},
       {{"UpDownClubPlaceMaxi", "6"}}},
      {"liste et code",
       {{{"ClassElo", "Blitz"}, {"PrixAttribution", "Partagé"}}},
       {{"ComboEloType", "Blitz"}, {"ComboPrixPartage", "Partagé"}}},
      {"ronde 3 vidée", {{{"DateRd3", ""}}}, {{"TextDateRd03", ""}, {"ronde3", " "}}},
      {"ronde 3 changée",
       {{{"DateRd3", "07/07/2026 09:30"}}},
       {{"TextDateRd03", "07/07/2026 09:30"}, {"ronde3", "07/07/2026 09:30"}}},
      {"départages Dade vides", {{{"Dep1", ""}, {"Dep2", ""}, {"Dep3", ""}}}, {}},
      {"départage Dade seul", {{{"Dep1", "Solkoff"}}}, {{"departages", "Solkoff|||||"}}},
      {"la liste l'emporte sur Dep1",
       {{{"Dep1", "Performance"}},
        std::nullopt,
        std::nullopt,
        std::vector<std::string>{"Solkoff", "Brésilien", "", "", ""}},
       {{"departages", "Solkoff|Brésilien||||"}}},
      {"type absent", {{{"Genre", ""}, {"Pairing", ""}, {"Nom", "X"}}}, {{"TextNom", "X"}}},
      {"système de l'arbitre",
       {{{"Genre", "Suisse"}, {"Pairing", "Perso"}}},
       {{"type", "Suisse/Perso"}, {"systeme", "montré"}}},
      {"toutes rondes",
       {{{"Genre", "ToutesRondes"}, {"Pairing", "Berger"}}},
       {{"type", "ToutesRondes/Berger"}}},
      {"exempt et tables",
       {{}, 0.5, std::pair<std::string, int>{"A999", 101}},
       {{"exempt", "0.5"}, {"tables", "A999 101"}}},
      {"rondes", {{{"NbrRondes", "5"}}}, {{"rondes", "5"}, {"rondes_vues", "5"}}},
      {"rondes vides", {{{"NbrRondes", ""}}}, {{"rondes", ""}, {"rondes_vues", "0"}}},
      {"début seul, après la fin",
       {{{"DateDebut", "20/07/2026"}}},
       {{"TextDateDebut", "20/07/2026"}, {"TextDateFin", "20/07/2026"}}},
      {"début seul, avant la fin", {{{"DateDebut", "01/07/2026"}}}, {{"TextDateDebut", "01/07/2026"}}},
      {"début illisible", {{{"DateDebut", "bientôt"}}}, {{"TextDateDebut", ""}}},
      {"fin vide", {{{"DateFin", ""}}}, {{"TextDateFin", "04/07/2026"}}},  // the rule gives it the start date
      {"homologation", {{{"Homologation", "60000"}}}, {{"TextHomologation", "60000"}}},
  };
  for (const auto& c : cas) {
    // A fresh dialog for each row, so that no row starts from what the previous one applied.
    TournamentCreateDialog d(nullptr, nullptr, &modele);
    // The snapshot does not hold this setting, so it is kept and compared apart. It must stay the
    // same even in the row that selects the "Perso" pairing.
    const auto acc_perso = d.acc_perso;
    // Taken before the call under test: the expected state is the starting state with the row's
    // changes laid over it.
    Etat attendu = etat(d);
    // Assignment through the index also adds unknown keys, so a misspelt name in the table makes
    // the comparison fail instead of passing unnoticed.
    for (const auto& [cle, v] : c.change) attendu[cle] = v;
    d._appliquer(c.a);
    EXPECT_EQ(etat(d), attendu) << c.cas;
    EXPECT_EQ(d.acc_perso, acc_perso) << c.cas;
  }
}

// Whatever the map holds, the end date follows the start and the prize total is counted again.
TEST_F(Application, RegleDesDatesEtTotalToujoursAppliques) {
  db::Tournoi modele(tournoi("modele.dade", MODELE));
  TournamentCreateDialog d(nullptr, nullptr, &modele);
  // Puts the end three days before the model's start of 04/07/2026. The map applied below holds no
  // date, so the correction has to come from the call itself.
  d.pickers.at("TextDateFin")->SetValue(wxDateTime(1, wxDateTime::Jul, 2026));
  const std::string prix = variable_de(d, "TextPrixGeneral01");
  // The dialog recounts its total on text events, so after this silent change the displayed total
  // is out of date until something else recounts it.
  d.ctrl<wxTextCtrl>("TextPrixGeneral02")->ChangeValue(wx("1250"));  // raises no change event
  d._appliquer({{{prix, "100"}}});
  EXPECT_EQ(utf8(d.ctrl<wxTextCtrl>("TextDateFin")->GetValue()), "04/07/2026");
  EXPECT_EQ(utf8(d.ctrl<wxTextCtrl>("TextPrixGeneral01")->GetValue()), "100");
  // 100 from the applied map plus the 1250 written silently make 1350, shown with its thousands
  // set apart.
  EXPECT_EQ(utf8(d.ctrl<wxTextCtrl>("TextPrixTotal")->GetValue()), "1 350");
}

// ---------------------------------------------------------------- federation import

class ImportFFE : public Application {
 protected:
  // Reads the current addresses, replaces the federation's and writes the whole set back, so the
  // other sites keep theirs.
  void adresse(const std::string& federation_public) {
    auto a = common3::web::adresses_sites();
    a.federation_public = federation_public;
    common3::web::definir_adresses_sites(a);
  }
  // Counts the tournament card requests in the fake site's journal, recognised by their path.
  // Other requests do not affect the result.
  int demandes_de_fiche() {
    int n = 0;
    for (const auto& requete : site.journal())
      n += requete["chemin"].get<std::string>().find("FicheTournoi") != std::string::npos ? 1 : 0;
    return n;
  }
  // Imports `ref` into a new tournament's dialog; the boxes seen and whether the name changed.
  std::vector<Boite> importer(TournamentCreateDialog& d, const std::string& ref) {
    // The recorder has to exist while the import runs, since the import opens its box during the
    // call. Being local, it starts empty, so the count returned covers this one import.
    Reponses r;
    // The reference goes in exactly as given, spaces included, and ChangeValue sends no text
    // event.
    d.ctrl<wxTextCtrl>("TextHomologation")->ChangeValue(wx(ref));
    d._importer_ffe();
    return r.vues;
  }

  // GoogleTest builds a new fixture for each test, so the journal holds the requests of a single
  // test.
  common3::web::essai::FauxSite site;
};

TEST_F(ImportFFE, NumeroTrouve) {
  TournamentCreateDialog d(nullptr);
  d.Show();
  // The number is padded on purpose: the lookup and the message use it trimmed, as 60000, while
  // the field must keep the text as typed.
  const auto vues = importer(d, " 60000 ");
  ASSERT_EQ(vues.size(), 1u);
  EXPECT_EQ(vues[0].titre, "Qovi - Information");
  EXPECT_NE(vues[0].message.find("Tournoi n° 60000 : informations reprises du site fédéral."),
            std::string::npos);
  Etat e = etat(d);
  EXPECT_EQ(e["TextHomologation"], " 60000 ");
  EXPECT_EQ(e["TextNom"], "Open d'été");
  EXPECT_EQ(e["TextLieu"], "Paris");
  EXPECT_EQ(e["TextDateDebut"], "04/07/2026");
  EXPECT_EQ(e["TextDateFin"], "12/07/2026");
  EXPECT_EQ(e["rondes"], "9");
  EXPECT_EQ(e["type"], "Suisse/Standard");
  EXPECT_EQ(e["ComboEloType"], "Elo");
  // One import must fetch the card once, with no repeated request.
  EXPECT_EQ(demandes_de_fiche(), 1);
  EXPECT_TRUE(d.IsShown());
  capturer(&d, "qovi", "tournoi_import_ffe");
}

// A reference that is not made of digits must be refused before the site is contacted, and must
// stay in the field to be corrected.
TEST_F(ImportFFE, NumeroInvalideSansRequete) {
  TournamentCreateDialog d(nullptr);
  d.Show();
  // Empty, blank, with a dash, with a letter, and with a space inside. Spaces around the digits
  // are accepted, as the previous test shows, but not between them.
  for (const char* ref : {"", "   ", "600-00", "60a00", "60 000"}) {
    const auto vues = importer(d, ref);
    ASSERT_EQ(vues.size(), 1u) << ref;
    EXPECT_EQ(vues[0].titre, "Qovi - Import FFE");
    EXPECT_EQ(vues[0].message, "Saisir d'abord le numéro d'homologation du tournoi (chiffres seulement).");
    EXPECT_EQ(utf8(d.ctrl<wxTextCtrl>("TextHomologation")->GetValue()), ref);
  }
  // The focus may arrive a little after the box is closed, so the test waits for it instead of
  // reading it once.
  EXPECT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == d.ctrl("TextHomologation"); }));
  // Checked after the loop, so it covers the five refused references together.
  EXPECT_EQ(demandes_de_fiche(), 0);
}

// Every failure is shown under the import's title, and the form keeps its values.
TEST_F(ImportFFE, EchecsMontresFormulaireIntact) {
  const struct {
    const char* cas;
    // The address to import from. Where it ends in "x=", the path added after it becomes a mere
    // query value, and the fake site's answer depends on the code or charset given before it.
    std::string site;
    const char* ref;
    // Compared as a beginning only, because what follows can carry details of the error that the
    // test does not fix.
    std::string debut_message;
  } cas[] = {
      {"numéro inconnu", site.base() + "/pub", "123", "Aucun tournoi n° 123 sur le site fédéral."},
      {"site injoignable", "http://127.0.0.1:1", "60000", "Site fédéral injoignable :\n"},
      {"page introuvable", site.base() + "/statut?code=404&x=", "60000",
       "Site fédéral injoignable :\nErreur HTTP 404"},
      // Not a network failure: shown all the same, the dialog stays open.
      {"encodage inconnu", site.base() + "/page?charset=klingon&x=", "60000", "Encodage inconnu : "},
  };
  for (const auto& c : cas) {
    adresse(c.site);
    TournamentCreateDialog d(nullptr);
    d.Show();
    // Read before the number is typed, so the number has to be added to the expected state below.
    // It is the one difference a failed import may leave.
    Etat avant = etat(d);
    const auto vues = importer(d, c.ref);
    avant["TextHomologation"] = c.ref;
    ASSERT_EQ(vues.size(), 1u) << c.cas;
    EXPECT_EQ(vues[0].titre, "Qovi - Import FFE") << c.cas;
    EXPECT_TRUE(vues[0].message.starts_with(c.debut_message)) << c.cas << " : " << vues[0].message;
    EXPECT_EQ(etat(d), avant) << c.cas;
    EXPECT_TRUE(d.IsShown()) << c.cas;
  }
}

// ---------------------------------------------------------------- copy

class Copie : public Application {
 protected:
  // A Baku tournament with every side setting the copy takes.
  fs::path bakou() {
    // The stored pairing is "Standard" although the tournament is a Baku one: the acceleration is
    // saved separately below. A copy that read just these variables would show the wrong type.
    const fs::path p = tournoi("bakou.dade", {{"Nom", "Open de Bakou"},
                                              {"Lieu", "Lyon"},
                                              {"Arbitre", "Martin"},
                                              {"Cadence", "15'"},
                                              {"NbrRondes", "7"},
                                              {"DateDebut", "01/08/2026"},
                                              {"DateFin", "03/08/2026"},
                                              {"DateRd1", "01/08/2026 10:00"},
                                              {"Genre", "Suisse"},
                                              {"Pairing", "Standard"},
                                              {"Dep1", "Solkoff"},
                                              {"Dep2", "Brésilien"},
                                              {"Dep3", "Performance"},
                                              {"Homologation", "99999"},
                                              {"UserRef", "autre"}});
    db::acceleration::enregistrer_systeme(p, "Baku");
    db::exempt::definir(p, 0.5);
    db::numerotation::definir(p, "T99", db::Valeur(11));
    // The fourth tie-break has no counterpart among Dep1 to Dep3, so finding it in the dialog
    // proves that the list was read and not the three variables.
    db::departages::ecrire(p,
                           std::vector<std::string>{"Solkoff", "Brésilien", "Performance", "AgeJeune", ""});
    return p;
  }
  void copier(TournamentCreateDialog& d, const fs::path& p) {
    // Stands in for the file chooser while it is in scope: it hands out the queued answer and
    // records what was asked.
    ChoixRemplace choix;
    choix->reponses.push_back({p});
    d._copier();
    // ASSERT leaves this helper but not the test that called it, and it requires a function
    // returning void. The request is therefore passed on through a member.
    ASSERT_EQ(choix->demandes.size(), 1u);
    demande = choix->demandes[0];
  }

  DemandeFichier demande;
};

TEST_F(Copie, TournoiBakouSaufCeQuiIdentifieLeFichier) {
  const fs::path p = bakou();
  // Runs at once. The dialog serves only to look up the variable's name and is destroyed before
  // the copy under test starts.
  const std::string prix = [&] {
    TournamentCreateDialog d(nullptr);
    return variable_de(d, "TextPrixGeneral01");
  }();
  // The temporary tournament is destroyed at the end of the statement, so this write is over
  // before the file's date is read below.
  db::Tournoi(p).set_info(prix, "500");
  // The chooser must open in the folder of the last file used. That folder is not created here;
  // just its path matters.
  app::config().add_last_file(dossier / "ailleurs" / "x.dade");
  // The date and the side settings are read after the last write of the preparation, so any later
  // difference would come from the copy.
  const auto date_fichier = fs::last_write_time(p);
  const auto annexe = db::complement::lire(p);

  TournamentCreateDialog d(nullptr);
  d.Show();
  // A number already typed must survive the copy of a file that has its own, 99999.
  d.ctrl<wxTextCtrl>("TextHomologation")->ChangeValue(wx("12345"));
  Etat avant = etat(d);
  copier(d, p);

  EXPECT_EQ(demande.titre, "Tournoi à copier");
  EXPECT_EQ(demande.motifs, "Base de tournoi (*.dade)|*.dade");
  EXPECT_EQ(demande.dossier, dossier / "ailleurs");
  Etat e = etat(d);
  EXPECT_EQ(e["TextHomologation"], "12345");
  EXPECT_EQ(e["TextVersion"], avant["TextVersion"]);
  EXPECT_EQ(utf8(d.ctrl<wxTextCtrl>("TextUser")->GetValue()), "");
  EXPECT_EQ(e["TextNom"], "Open de Bakou");
  EXPECT_EQ(e["TextLieu"], "Lyon");
  EXPECT_EQ(e["TextArbitre"], "Martin");
  EXPECT_EQ(e["TextCadence"], "15'");
  EXPECT_EQ(e["TextDateDebut"], "01/08/2026");
  EXPECT_EQ(e["TextDateFin"], "03/08/2026");
  EXPECT_EQ(e["rondes"], "7");
  EXPECT_EQ(e["rondes_vues"], "7");
  // The stored "01/08/2026 10:00" is split between the row's date and time fields.
  EXPECT_EQ(utf8(d.horaires.at(1).date->GetValue()), "01/08/2026");
  EXPECT_EQ(utf8(d.horaires.at(1).heure->GetValue()), "10:00");
  EXPECT_EQ(utf8(d.ctrl<wxTextCtrl>("TextPrixGeneral01")->GetValue()), "500");
  EXPECT_EQ(e["TextPrixTotal"], "500");
  // Combines the stored genre with the separately saved acceleration, in place of the stored
  // "Standard".
  EXPECT_EQ(e["type"], "Suisse/Baku");
  EXPECT_EQ(e["exempt"], "0.5");
  EXPECT_EQ(e["tables"], "T99 11");
  EXPECT_EQ(e["departages"], "Solkoff|Brésilien|Performance|AgeJeune||");
  capturer(&d, "qovi", "tournoi_copie");
  // Only read.
  EXPECT_EQ(fs::last_write_time(p), date_fichier);
  EXPECT_EQ(db::complement::lire(p), annexe);
  EXPECT_EQ(db::Tournoi(p, true).info.at("Homologation"), "99999");

  // A file without side file: the defaults, and the tie-breaks of its Dep1 to Dep3.
  copier(d, tournoi("simple.dade",
                    {{"Nom", "Simple"}, {"Dep1", "Solkoff"}, {"Dep2", "Aucun"}, {"Dep3", "Aucun"}}));
  // The same dialog receives a second copy, so nothing may linger from the first: the bye goes
  // from 0.5 back to 1, the tables from "T99 11" to no format and 1, and the type loses Baku.
  // "Aucun" becomes an empty slot.
  e = etat(d);
  EXPECT_EQ(e["TextNom"], "Simple");
  EXPECT_EQ(e["exempt"], "1");
  EXPECT_EQ(e["tables"], " 1");
  EXPECT_EQ(e["departages"], "Solkoff|||||");
  EXPECT_EQ(e["type"], "Suisse/Standard");
  EXPECT_EQ(e["TextHomologation"], "12345");
}

TEST_F(Copie, AnnuleeOuIllisibleRienNeChange) {
  TournamentCreateDialog d(nullptr);
  d.Show();
  const Etat avant = etat(d);
  {
    ChoixRemplace choix;  // no answer: the arbiter cancels
    d._copier();
    ASSERT_EQ(choix->demandes.size(), 1u);
    // No last file was recorded in this test, so the chooser is given an empty folder.
    EXPECT_EQ(choix->demandes[0].dossier, fs::path());
  }
  EXPECT_EQ(etat(d), avant);

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // copy tries to open it.
  std::ofstream(dossier / "texte.dade") << "bonjour";
  // One recorder covers both failed copies, hence a count of one and then two.
  Reponses r;
  copier(d, dossier / "texte.dade");
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].titre, "Qovi - Copie d'un tournoi");
  EXPECT_EQ(r.vues[0].message, "Ce fichier n'est pas un tournoi : " + (dossier / "texte.dade").string());
  copier(d, dossier / "absent.dade");
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_EQ(r.vues[1].titre, "Qovi - Copie d'un tournoi");
  // Neither the unreadable file nor the absent one may leave a value behind, so the state is still
  // the one read before the cancelled attempt.
  EXPECT_EQ(etat(d), avant);
  EXPECT_TRUE(d.IsShown());
}

}  // namespace
}  // namespace qovi::forms::tournament_create
