// Reading the tournament dialog back, its checks, and saving an open tournament: on real tournament
// files made from the blank model, with the real dialog under the virtual display.
#include "tournament_create/tables/valeurs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <thread>

#include "coupe/coupe.h"
#include "essai/essai_ui.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "fichier/tournoi.h"
#include "publication/parametres/parametres_publication.h"
#include "reference/complement.h"
#include "saisie/exempt.h"
#include "texte_ui.h"
#include "web/chiffre/chiffre.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournament_create/tables/tables.h"

namespace qovi::forms::tournament_create {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using namespace std::chrono_literals;
using common3::ui::utf8;
using common3::ui::wx;

// Runs f and returns the text of its refusal, or "(accepté)" when nothing is thrown. Another type
// of exception passes through and fails the test.
std::string message_de(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "(accepté)";
}

TEST(DateRonde, StockeeOuRefusee) {
  EXPECT_EQ(date_ronde_stockee("DateRd1", "12/05/2025 14:30"), "12/05/2025 14:30");
  // A date typed without a time is stored at midnight.
  EXPECT_EQ(date_ronde_stockee("DateRd1", "12/05/2025"), "12/05/2025 00:00");
  EXPECT_EQ(date_ronde_stockee("DateRd1", ""), "");
  // A day that does not exist is refused, not moved into March, and the message names the round
  // taken from the variable.
  EXPECT_EQ(message_de([] { date_ronde_stockee("DateRd3", "31/02/2025"); }),
            "Date de la ronde 3 invalide : 31/02/2025\n(format jj/mm/aaaa hh:mm, l'heure est facultative)");
  // A valid day with an impossible hour is refused as a whole; the date part is not kept alone.
  EXPECT_EQ(
      message_de([] { date_ronde_stockee("DateRd12", "12/05/2025 25:00"); }),
      "Date de la ronde 12 invalide : 12/05/2025 25:00\n(format jj/mm/aaaa hh:mm, l'heure est facultative)");
}

TEST(NombreRondes, UnAVingtQuatre) {
  EXPECT_EQ(nombre_rondes("07"), 7);
  EXPECT_EQ(nombre_rondes("24"), 24);
  EXPECT_EQ(nombre_rondes("1"), 1);
  // The message repeats the text as typed, with "-" standing for an empty field. The last entry
  // has only digits but overflows an int, and must get the same message as 25.
  for (const auto& [texte, montre] : {std::pair<const char*, const char*>{"", "-"},
                                      {"0", "0"},
                                      {"25", "25"},
                                      {"7a", "7a"},
                                      {"99999999999", "99999999999"}})
    EXPECT_EQ(message_de([t = texte] { nombre_rondes(t); }),
              std::string("Nombre de rondes invalide : ") + montre + " (1 à 24)");
}

TEST(TotalPrix, MontantsEntiersGroupesParTrois) {
  // Only "150" and " 200 " count, giving 350. The space inside "1 000", the euro sign and the
  // comma each make an amount unusable, and it is skipped rather than partly read.
  EXPECT_EQ(total_prix({"150", " 200 ", "1 000", "50€", "", "12,5"}), "350");
  EXPECT_EQ(total_prix({"12000", "500"}), "12 500");
  EXPECT_EQ(total_prix({"1234567"}), "1 234 567");
  EXPECT_EQ(total_prix({"950"}), "950");
  EXPECT_EQ(total_prix({}), "0");
  EXPECT_EQ(total_prix({"000", "007"}), "7");
  // The first amount is already beyond 64 bits; adding 1 carries through all twenty digits and
  // makes a twenty-first.
  EXPECT_EQ(total_prix({"99999999999999999999", "1"}), "100 000 000 000 000 000 000");
  EXPECT_TRUE(est_montant("PrixNC1"));
  EXPECT_TRUE(est_montant("PrixElo101"));
  // The bounds of a rating band start with "Prix" too, so the ending decides.
  EXPECT_FALSE(est_montant("PrixElo1Mini"));
  EXPECT_FALSE(est_montant("PrixElo10Maxi"));
  EXPECT_FALSE(est_montant("DateRd1"));
}

// ---------------------------------------------------------------- the dialog

const Info BASE = {{"Nom", "Open d'été"},     {"Lieu", "Paris"},  {"DateDebut", "12/05/2025"},
                   {"DateFin", "14/05/2025"}, {"NbrRondes", "7"}, {"Genre", "Suisse"},
                   {"Pairing", "Standard"}};

// Reads the whole file without any conversion. A file that does not exist gives "", so a side file
// not yet created compares equal to itself before and after a save.
std::string octets(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// SQLite's file change counter: one more per transaction that wrote.
unsigned compteur(const fs::path& f) {
  const std::string o = octets(f);
  unsigned n = 0;
  // Bytes 24 to 27 of the header, most significant first: 00 00 01 02 gives 258. The cast keeps a
  // byte above 127 from being extended as a negative number.
  for (int i = 24; i < 28; ++i) n = (n << 8) | static_cast<unsigned char>(o[static_cast<std::size_t>(i)]);
  return n;
}

// Gives each test its own data folder, a tournament path in it and the opened tournament. A test
// calls creer first, then ouvrir, as the dialog edits the tournament held in t.
class Dialogue : public ::testing::Test {
 protected:
  void SetUp() override { demarrer(); }

  // Lays the given values over BASE, so a test names only what matters to it and the rest already
  // passes the dialog's checks.
  void creer(const Info& info) {
    Info tout = BASE;
    for (const auto& [k, v] : info) tout[k] = v;
    db::creer_tournoi(chemin, tout);
    t = std::make_unique<db::Tournoi>(chemin);
  }
  // The dialog works on edite without owning it here, so the tournament must outlive the returned
  // dialog.
  std::unique_ptr<TournamentCreateDialog> ouvrir(db::Tournoi* edite) {
    auto d = std::make_unique<TournamentCreateDialog>(nullptr, edite);
    d->Show();
    pomper(20ms);
    return d;
  }
  // Sets the text without a change event, so whatever the dialog does in answer to typing does not
  // run. Tests that use it see the reading and saving alone.
  static void texte(TournamentCreateDialog& d, const std::string& nom, const std::string& valeur) {
    d.ctrl<wxTextCtrl>(nom)->ChangeValue(wx(valeur));
  }
  // Position in codes_types equals position in the list. An unknown code fails the test, but the
  // assertion leaves this helper only and the caller goes on with the old selection.
  static void type(TournamentCreateDialog& d, const CodeType& code) {
    const auto it = std::find(d.codes_types.begin(), d.codes_types.end(), code);
    ASSERT_NE(it, d.codes_types.end());
    d.ctrl<wxChoice>("ComboTournoiType")->SetSelection(static_cast<int>(it - d.codes_types.begin()));
  }
  // Saves; the dialog ended with OK when it is hidden with that code.
  static bool enregistrer(TournamentCreateDialog& d) {
    // Clears the code first, so an OK left by an earlier save cannot pass for this one.
    d.SetReturnCode(wxID_NONE);
    wxCommandEvent clic(wxEVT_BUTTON);
    // Calls the handler directly, so the outcome is known as soon as it returns.
    d.on_save(clic);
    return !d.IsShown() && d.GetReturnCode() == wxID_OK;
  }

  AppData appdata;
  // Built from appdata, which must therefore stay declared before it.
  fs::path chemin = appdata / "open.dade";
  // Declared last, so it is destroyed first and the tournament is closed before the folder object
  // goes.
  std::unique_ptr<db::Tournoi> t;
};

// Each fault: its message under the save's title, the dialog left open, the file untouched.
TEST_F(Dialogue, ControlesAvantEnregistrement) {
  creer({});
  struct Cas {
    const char* quoi;
    std::function<void(TournamentCreateDialog&)> changer;
    std::string message;  // "" : accepted
  };
  const Cas cas[] = {
      {"sans nom", [](auto& d) { texte(d, "TextNom", "  "); }, "Le Tournoi doit avoir un Nom"},
      {"sans lieu", [](auto& d) { texte(d, "TextLieu", ""); }, "Le Tournoi doit avoir un Lieu"},
      {"ni nom ni lieu",
       [](auto& d) {
         // With both missing, the message must be the one about the name, which is checked first.
         texte(d, "TextNom", "");
         texte(d, "TextLieu", "");
       },
       "Le Tournoi doit avoir un Nom"},
      {"0 ronde", [](auto& d) { d.rondes->ChangeValue(wx("0")); }, "Nombre de rondes invalide : 0 (1 à 24)"},
      {"25 rondes", [](auto& d) { d.rondes->ChangeValue(wx("25")); },
       "Nombre de rondes invalide : 25 (1 à 24)"},
      {"rondes vides", [](auto& d) { d.rondes->ChangeValue(wxString()); },
       "Nombre de rondes invalide : - (1 à 24)"},
      {"sans type", [](auto& d) { d.template ctrl<wxChoice>("ComboTournoiType")->SetSelection(wxNOT_FOUND); },
       "Le Tournoi doit avoir un Type"},
      {"système de l'arbitre absent, sans nom",
       [](auto& d) {
         // Two faults at once pin the order: lire_type runs before verifier_identite, so the
         // missing system is reported and not the empty name.
         type(d, {"Suisse", "Perso"});
         d.acc_perso.reset();
         texte(d, "TextNom", "");
       },
       "Choisir le système de l'arbitre (bouton Système... à côté du type)"},
      {"sans date de début", [](auto& d) { texte(d, "TextDateDebut", ""); },
       "Le Tournoi doit avoir une date de début (jj/mm/aaaa)"},
      {"date de début illisible", [](auto& d) { texte(d, "TextDateDebut", "31/02/2025"); },
       "Le Tournoi doit avoir une date de début (jj/mm/aaaa)"},
      {"date de fin illisible", [](auto& d) { texte(d, "TextDateFin", "bientôt"); },
       "Le Tournoi doit avoir une date de fin (jj/mm/aaaa)"},
      {"date de ronde cachée illisible", [](auto& d) { texte(d, "TextDateRd20", "20/13/2025"); },
       "Date de la ronde 20 invalide : 20/13/2025\n(format jj/mm/aaaa hh:mm, l'heure est facultative)"},
      {"format des tables", [](auto& d) { d.format_table->ChangeValue(wx("A 9")); },
       "Format des tables invalide : A 9 (exemples : A, A999, 999)"},
      // No check compares the two dates: the date pickers move the end date themselves.
      {"début après la fin", [](auto& d) { texte(d, "TextDateDebut", "20/05/2025"); }, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    // Taken again in each turn, so a refusal is compared with the file as it stood just before it.
    const std::string avant = octets(chemin);
    // A new dialog for each case, so the fault put into one does not carry over to the next.
    auto d = ouvrir(t.get());
    c.changer(*d);
    Reponses reponses;
    // An answer is prepared only where a message box is expected; the accepted case must show
    // none.
    if (!c.message.empty()) reponses.repondre(wxID_OK);
    const bool fini = enregistrer(*d);
    // An accepted save may change the file, so the comparison of bytes below is kept for refusals.
    if (c.message.empty()) {
      EXPECT_TRUE(fini);
      EXPECT_TRUE(reponses.vues.empty());
      continue;
    }
    EXPECT_FALSE(fini);
    EXPECT_TRUE(d->IsShown());
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Enregistrement d'un tournoi");
    EXPECT_EQ(reponses.vues[0].message, c.message);
    // Byte equality also rules out a write that was later undone by a second one, since that would
    // move SQLite's change counter.
    EXPECT_EQ(octets(chemin), avant);
  }
}

TEST_F(Dialogue, NouveauTournoiSansNomPuisCorrige) {
  // Built without a tournament, so this is the creation path: the fields hold the dialog's own
  // defaults, and the fixture's file is not used.
  TournamentCreateDialog d(nullptr);
  d.Show();
  texte(d, "TextLieu", "Lyon");
  {
    // The inner block ends the scripted answers before the second save, which is expected to need
    // none.
    Reponses reponses;
    reponses.repondre(wxID_OK);
    EXPECT_FALSE(enregistrer(d));
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, "Le Tournoi doit avoir un Nom");
  }
  texte(d, "TextNom", "Open de Lyon");
  // The leading zero must be gone from the value read back, because the count is parsed and
  // written again as a number.
  d.rondes->ChangeValue(wx("07"));
  EXPECT_TRUE(enregistrer(d));
  const Valeurs v = d.valeurs();  // still readable after OK
  EXPECT_EQ(v.info.at("NbrRondes"), "7");
  EXPECT_EQ(v.info.at("Genre"), "Suisse");
  EXPECT_EQ(v.info.at("Pairing"), "Standard");
  // The test types neither date. The start must already be readable for the save to pass, and the
  // end must equal it.
  EXPECT_EQ(v.info.at("DateFin"), v.info.at("DateDebut"));
  EXPECT_EQ(v.info.at("Version"), VERSION_DATA);
  EXPECT_EQ(v.info.at("ClassElo"), "Elo");
  EXPECT_EQ(v.points_exempt, 1.0);
  EXPECT_FALSE(v.coupe);
  // Compares the very windows and their order, not just how many there are.
  EXPECT_EQ(d.champs_obligatoires(), (std::vector<wxWindow*>{d.ctrl("TextNom"), d.ctrl("TextLieu"),
                                                             d.ctrl("TextDateDebut"), d.rondes}));
}

TEST_F(Dialogue, TypesEnValeurs) {
  creer({});
  auto d = ouvrir(t.get());
  struct Cas {
    CodeType code;
    const char* genre;
    const char* pairing;
    const char* acceleration;
    std::optional<std::string> coupe;
  };
  // The expected values separate what INFO stores from what is kept apart. For a cup, the method
  // appears both as acceleration and as coupe, while Genre and Pairing stay Suisse and Standard.
  for (const Cas& c : {Cas{{"Suisse", "Baku"}, "Suisse", "Standard", "Baku", std::nullopt},
                       Cas{{"Suisse", "Haley"}, "Suisse", "Haley", "Haley", std::nullopt},
                       Cas{{"ToutesRondes", "Berger"}, "ToutesRondes", "Berger", "Berger", std::nullopt},
                       Cas{{"Coupe", "AR"}, "Suisse", "Standard", "AR", "AR"},
                       Cas{{"Coupe", "Simple"}, "Suisse", "Standard", "Simple", "Simple"}}) {
    SCOPED_TRACE(c.acceleration);
    type(*d, c.code);
    const Valeurs v = d->valeurs();
    EXPECT_EQ(v.info.at("Genre"), c.genre);
    EXPECT_EQ(v.info.at("Pairing"), c.pairing);
    EXPECT_EQ(v.acceleration, c.acceleration);
    // Compares optionals, so outside a cup the value has to be absent; an empty string would fail.
    EXPECT_EQ(v.coupe, c.coupe);
    EXPECT_FALSE(v.acceleration_def);
  }
  type(*d, {"Suisse", "Perso"});
  // Any definition that is not empty is enough for this check; its content is handed over
  // unchanged.
  d->acc_perso = nlohmann::ordered_json{{"nom", "Mon système"}};
  EXPECT_EQ(d->valeurs().acceleration_def, d->acc_perso);
  // An empty object is present but empty, the second half of the test in lire_type.
  d->acc_perso = nlohmann::ordered_json::object();
  EXPECT_THROW(d->valeurs(), std::invalid_argument);
  // Back to a type that needs no definition, or each reading below would throw.
  type(*d, {"Suisse", "Standard"});

  for (const auto& [choix, points] : {std::pair<const char*, double>{"0", 0.0}, {"0.5", 0.5}, {"1", 1.0}}) {
    select_code(d->points_exempt, std::string(choix));
    EXPECT_EQ(d->valeurs().points_exempt, points);
  }
  d->format_table->ChangeValue(wx(" A9 "));
  EXPECT_EQ(d->valeurs().table_format, "A9");
}

// Hidden pages keep their values through a save that changes nothing; only what changed is written, in
// one transaction.
TEST_F(Dialogue, AllerRetourDesValeursCachees) {
  // Mixes values the controls can show with some they cannot: a list entry that does not exist, a
  // club that is absent, and counts the spins cannot hold as stored. DateRd2 lacks its time on
  // purpose.
  const Info stocke = {{"Prix1", "150"},
                       {"PrixNC1", "20"},
                       {"PrixElo1Mini", "1600"},
                       {"PrixElo1Maxi", "1799"},
                       {"PrixElo11", "50"},
                       {"PrixAttribution", "Hort"},
                       {"PrixClubChoisi", "Club absent"},
                       {"ClassElo", "Inconnu"},
                       {"ClassementClubNbrMini", "2.5"},
                       {"ClassementClubPlaceMaxi", "3"},
                       {"ClassementLigueNbrMini", "250"},
                       {"DateRd1", "12/05/2025 14:30"},
                       {"DateRd2", "13/05/2025"}};
  creer(stocke);
  auto d = ouvrir(t.get());
  // 150 + 20 + 50. The bounds 1600 and 1799 are left out although their variables start with
  // "Prix".
  EXPECT_EQ(utf8(d->ctrl<wxTextCtrl>("TextPrixTotal")->GetValue()), "220");
  const Valeurs v = d->valeurs();
  for (const char* k : {"Prix1", "PrixNC1", "PrixElo1Mini", "PrixElo1Maxi", "PrixElo11", "PrixAttribution",
                        "ClassementClubPlaceMaxi", "DateRd1"})
    EXPECT_EQ(v.info.at(k), stocke.at(k)) << k;
  // These must be absent from the values read, not present with some default, or the save would
  // replace what is stored.
  for (const char* k : {"ClassElo", "PrixClubChoisi", "ClassementClubNbrMini", "ClassementLigueNbrMini"})
    EXPECT_FALSE(v.info.count(k)) << k << " : laissé tel quel";
  // Reading adds the midnight hour, yet the save below must not count that as a change made by the
  // arbiter.
  EXPECT_EQ(v.info.at("DateRd2"), "13/05/2025 00:00");
  // Nothing is stored under this variable and the spin shows 0; after the save it must still be
  // missing from the file.
  EXPECT_EQ(v.info.at("ClassementLiguePlaceMaxi"), "0");

  // Nothing the arbiter changed: the file keeps every value as stored, no form of the dialog's own.
  const unsigned avant = compteur(chemin);
  ASSERT_TRUE(enregistrer(*d));
  EXPECT_EQ(compteur(chemin), avant) << "rien d'écrit";
  const Info relu = db::lire_info(chemin);
  for (const auto& [k, valeur] : stocke) EXPECT_EQ(relu.at(k), valeur) << k;
  EXPECT_FALSE(relu.count("ClassementLiguePlaceMaxi"));
  // Two changes: both written in one transaction, then the commit that marks its end.
  auto d1 = ouvrir(t.get());
  texte(*d1, "TextLieu", "Brest");
  // Finds the field through the variable it edits, so the test does not depend on the control's
  // name.
  d1->ctrl<wxTextCtrl>(
        std::find_if(d1->textes.begin(), d1->textes.end(), [](const auto& c) { return c.second == "Prix1"; })
            ->first)
      ->ChangeValue(wx("160"));
  ASSERT_TRUE(enregistrer(*d1));
  EXPECT_EQ(compteur(chemin), avant + 2) << "une seule transaction, plus le commit de sa fin";
  EXPECT_EQ(db::lire_info(chemin).at("Lieu"), "Brest");
  EXPECT_EQ(db::lire_info(chemin).at("Prix1"), "160");
  // DateRd2 keeps its stored form even in a save that does write other fields.
  EXPECT_EQ(db::lire_info(chemin).at("DateRd2"), "13/05/2025");

  // Nothing changed since: nothing written.
  const std::string octets_avant = octets(chemin);
  auto d2 = ouvrir(t.get());
  ASSERT_TRUE(enregistrer(*d2));
  // Stricter than the counter alone: not one byte of the file may differ.
  EXPECT_EQ(octets(chemin), octets_avant);

  // A hidden spin the arbiter changes is saved.
  auto d3 = ouvrir(t.get());
  // 4 differs from the number remembered for the stored "2.5", so lire_spins no longer skips the
  // variable.
  d3->ctrl<wxSpinCtrl>("UpDownClubNbrJoueurs")->SetValue(4);
  EXPECT_EQ(d3->valeurs().info.at("ClassementClubNbrMini"), "4");
}

TEST_F(Dialogue, PointsDeLExempt) {
  creer({});
  db::Fiche alpha{{"Nom", "ALPHA"}, {"Prenom", "Anne"}}, bravo{{"Nom", "BRAVO"}, {"Prenom", "Bob"}};
  const int a = t->ajouter_joueur(alpha), b = t->ajouter_joueur(bravo);
  // Has no bye, so this player must appear neither in the count nor in the question.
  t->ajouter_joueur({{"Nom", "CHARLIE"}});
  // Byes in two different rounds, to show that the question lists each one with its round and
  // player.
  t->apparier(2, a, db::EXEMPT_REF);
  t->apparier(5, b, db::EXEMPT_REF);
  auto d = ouvrir(t.get());
  // An ordinary field changes along with the points, to prove that answering Non holds back the
  // whole save and not just the byes.
  texte(*d, "TextNom", "Nouveau nom");
  select_code(d->points_exempt, std::string("0.5"));
  const std::string fichier = octets(chemin);
  const std::string attendu =
      "2 exempt(s) déjà attribué(s) passe(nt) à ½ point :\nronde 2 : ALPHA Anne, ronde 5 : BRAVO "
      "Bob\n\nContinuer ?";
  for (int essai = 0; essai < 2; ++essai) {  // asked again at each save
    Reponses reponses;
    reponses.repondre(wxID_NO);
    EXPECT_FALSE(enregistrer(*d));
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, attendu);
    EXPECT_EQ(reponses.vues[0].titre, utf8(d->GetTitle()));
    EXPECT_TRUE(d->IsShown());
    EXPECT_EQ(octets(chemin), fichier) << "rien d'écrit, pas même le nom";
    // The setting must stay at one point as well, or it would disagree with the byes already
    // given.
    EXPECT_EQ(db::exempt::points(chemin), 1.0);
  }
  Reponses reponses;
  reponses.repondre(wxID_YES);
  EXPECT_TRUE(enregistrer(*d));
  EXPECT_EQ(db::exempt::points(chemin), 0.5);
  // Read again from disk, so the checks do not depend on what the open tournament has in memory.
  db::Tournoi relu(chemin, true);
  // Result 2 is the half-point bye expected for a setting of 0.5; the stored result follows the
  // setting.
  EXPECT_EQ(relu.joueur(a)->parties[2].res, 2);
  EXPECT_EQ(relu.joueur(b)->parties[5].res, 2);
  EXPECT_EQ(relu.info.at("Nom"), "Nouveau nom");
  // The log beside the tournament must name each player whose bye was changed.
  std::ifstream journal(db::chemin_journal(chemin));
  const std::string lignes(std::istreambuf_iterator<char>(journal), {});
  EXPECT_NE(lignes.find("ALPHA Anne"), std::string::npos) << lignes;
  EXPECT_NE(lignes.find("BRAVO Bob"), std::string::npos) << lignes;

  // Every bye already gives the points: no question.
  auto d2 = ouvrir(t.get());
  // No answer is prepared, and the list of boxes seen must stay empty.
  Reponses aucune;
  EXPECT_TRUE(enregistrer(*d2));
  EXPECT_TRUE(aucune.vues.empty());
}

// Another program writes while the dialog is open, the arbiter having changed Lieu and one setting: a
// phone's result, another INFO variable or a lock held (committed once the desk gave up waiting) never
// refuses the save of what the arbiter changed, which keeps the other program's write; a change of the same
// field is named with both values, Non taking the file's value into the field and writing nothing.
TEST_F(Dialogue, UnAutreProgrammeEcritPendantLeDialogue) {
  // Either the other program has committed before the desk saves, or it still holds the write lock
  // during the first attempt.
  enum class Autre { ecrit, tient_le_verrou };
  const struct {
    const char* nom;
    std::function<void(TournamentCreateDialog&)> changer;
    std::function<void()> verifier_applique;
    bool question;  // the byes given are asked about first
    // Extra statement run in the other program's transaction, on top of the two results; null when
    // the results are enough.
    const char* sql;
    Autre autre;
    std::vector<const char*> refus;  // what each refused save says, in order
    // The answer given when both sides changed the same field; without a value, no such question
    // is expected.
    std::optional<int> reponse_conflit;
    const char* lieu;  // after the last save
  } cas[] = {
      {"points de l'exempt, resultat d'un telephone",
       [](TournamentCreateDialog& d) { select_code(d.points_exempt, std::string("0.5")); },
       [this] { EXPECT_EQ(db::exempt::points(chemin), 0.5); },
       true,
       nullptr,
       Autre::ecrit,
       {},
       {},
       "Brest"},
      {"format des tables, resultat d'un telephone",
       [](TournamentCreateDialog& d) { d.format_table->ChangeValue(wx("A")); },
       [this] { EXPECT_EQ(db::complement::lire(chemin).value("table_format", ""), "A"); },
       false,
       nullptr,
       Autre::ecrit,
       {},
       {},
       "Brest"},
      {"un autre champ",
       [](TournamentCreateDialog&) {},
       [this] { EXPECT_EQ(db::lire_info(chemin).at("Arbitre"), "Mme Autre"); },
       false,
       "UPDATE INFO SET [Value] = 'Mme Autre' WHERE Variable = 'Arbitre'",
       Autre::ecrit,
       {},
       {},
       "Brest"},
      {"le meme champ, Non",
       [](TournamentCreateDialog&) {},
       [] {},
       false,
       "UPDATE INFO SET [Value] = 'Rennes' WHERE Variable = 'Lieu'",
       Autre::ecrit,
       {},
       wxID_NO,
       "Rennes"},
      {"le meme champ, Oui",
       [](TournamentCreateDialog&) {},
       [] {},
       false,
       "UPDATE INFO SET [Value] = 'Rennes' WHERE Variable = 'Lieu'",
       Autre::ecrit,
       {},
       wxID_YES,
       "Brest"},
      {"points de l'exempt, verrou tenu a l'enregistrement",
       [](TournamentCreateDialog& d) { select_code(d.points_exempt, std::string("0.5")); },
       [this] { EXPECT_EQ(db::exempt::points(chemin), 0.5); },
       true,
       nullptr,
       Autre::tient_le_verrou,
       {"verrouillé"},
       {},
       "Brest"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // Each case starts from a new file. The previous tournament was closed at the end of the last
    // turn, before its file is removed here.
    fs::remove(chemin);
    // The side file goes too, or a setting saved by one case, such as the table format, would
    // reach the next.
    fs::remove(db::complement::chemin(chemin));
    creer({{"Arbitre", "M. Arbitre"}});
    const int a = t->ajouter_joueur({{"Nom", "ALPHA"}, {"Prenom", "Anne"}});
    const int b = t->ajouter_joueur({{"Nom", "BRAVO"}, {"Prenom", "Bob"}});
    const int ch = t->ajouter_joueur({{"Nom", "CHARLIE"}, {"Prenom", "Cid"}});
    // Round 1 holds a real game, whose result the other program writes, and a bye, which the
    // points setting may change. The two must not disturb each other.
    t->apparier(1, b, ch);
    t->apparier(1, a, db::EXEMPT_REF);
    // Opened before the other program writes, so the dialog holds the values from before that
    // change.
    auto d = ouvrir(t.get());
    texte(*d, "TextLieu", "Brest");
    c.changer(*d);

    sqlite3* autre = nullptr;
    ASSERT_EQ(sqlite3_open(chemin.c_str(), &autre), SQLITE_OK);
    // Closes the second connection however the turn ends; the thread that uses it is joined
    // earlier, after the first refusal.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> garde(autre, sqlite3_close);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for the first UPDATE. The
    // transaction stays open until one of the COMMITs below.
    std::string sql =
        "BEGIN IMMEDIATE; UPDATE JOUEUR SET Rd01Res = 3 WHERE Ref = ?1; UPDATE JOUEUR SET Rd01Res = 1 "
        "WHERE Ref = ?2;";
    // sqlite3_exec binds no parameters, so the two marks are replaced in the text by the players'
    // references.
    for (const auto& [marque, ref] : {std::pair{"?1", b}, {"?2", ch}})
      sql.replace(sql.find(marque), 2, std::to_string(ref));
    if (c.sql) sql += std::string(c.sql) + ";";
    ASSERT_EQ(sqlite3_exec(autre, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread fin;
    if (c.autre == Autre::ecrit)
      ASSERT_EQ(sqlite3_exec(autre, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    else  // committed once the desk has given up waiting for the lock
      fin = std::thread([autre] {
        std::this_thread::sleep_for(7s);
        sqlite3_exec(autre, "COMMIT", nullptr, nullptr, nullptr);
      });
    // The side file is not covered by SQLite's transaction, so it needs its own comparison after a
    // refused save.
    const std::string fichier_annexe = octets(db::complement::chemin(chemin));

    for (const char* refus : c.refus) {
      Reponses reponses;
      // Answers are used in order: first the question about the byes, then the message of the
      // failed save, which makes two boxes.
      if (c.question) reponses.repondre(wxID_YES);
      reponses.repondre(wxID_OK);
      EXPECT_FALSE(enregistrer(*d));
      ASSERT_EQ(reponses.vues.size(), c.question ? 2u : 1u);
      EXPECT_NE(reponses.vues.back().message.find(refus), std::string::npos) << reponses.vues.back().message;
      // Waits for the other program's commit, so the file can be read and the next save finds the
      // lock free.
      if (fin.joinable()) fin.join();
      EXPECT_EQ(octets(db::complement::chemin(chemin)), fichier_annexe) << "fichier annexe inchangé";
      const db::Tournoi lu(chemin, true);
      EXPECT_EQ(lu.info.at("Lieu"), "Paris");
      // Result 6 is the bye as first given. Agreeing to the question must not change it when the
      // save itself fails.
      EXPECT_EQ(lu.joueur(a)->parties[1].res, 6) << "exempt inchangé";
    }
    if (c.reponse_conflit) {
      Reponses reponses;
      reponses.repondre(*c.reponse_conflit);
      const bool fermee = enregistrer(*d);
      ASSERT_EQ(reponses.vues.size(), 1u);
      // The file's value comes first and the dialog's second, so the arbiter can tell which one a
      // Oui would keep.
      EXPECT_NE(reponses.vues[0].message.find("- Lieu : « Rennes » dans le fichier, « Brest » ici"),
                std::string::npos)
          << reponses.vues[0].message;
      // Oui saves and closes; Non leaves the dialog open for another look.
      EXPECT_EQ(fermee, *c.reponse_conflit == wxID_YES);
      if (!fermee) {
        EXPECT_EQ(utf8(d->ctrl<wxTextCtrl>("TextLieu")->GetValue()), "Rennes");
        EXPECT_EQ(db::lire_info(chemin).at("Lieu"), "Rennes");
        // After Non the field already shows the file's value, so the next save has no difference
        // to write and nothing to ask.
        Reponses aucune;
        EXPECT_TRUE(enregistrer(*d)) << "rien à écrire";
        EXPECT_TRUE(aucune.vues.empty());
      }
    } else {
      Reponses reponses;
      if (c.question) reponses.repondre(wxID_YES);
      EXPECT_TRUE(enregistrer(*d));
      EXPECT_EQ(reponses.vues.size(), c.question ? 1u : 0u);
    }
    const db::Tournoi lu(chemin, true);
    EXPECT_EQ(lu.info.at("Lieu"), c.lieu);
    // Result 3 was written by the other connection. A save that rewrote players from the dialog's
    // older state would lose it.
    EXPECT_EQ(lu.joueur(b)->parties[1].res, 3) << "résultat de l'autre programme gardé";
    c.verifier_applique();
    // Holds in each case: the bye's stored result matches the points setting, whether the case
    // changed that setting or not.
    EXPECT_EQ(lu.joueur(a)->parties[1].res, db::exempt::resultat(chemin));
    // The dialog goes first, since it works on the tournament that is closed next.
    d.reset();
    t.reset();
  }
}

TEST_F(Dialogue, CoupeEtSuisse) {
  creer({});
  auto d = ouvrir(t.get());
  type(*d, {"Coupe", "AR"});
  ASSERT_TRUE(enregistrer(*d));
  EXPECT_TRUE(db::coupe::est_coupe(chemin));
  EXPECT_TRUE(db::coupe::aller_retour(chemin));
  // INFO alone does not show the cup, which is why the two checks above read it through the path.
  EXPECT_EQ(db::lire_info(chemin).at("Genre"), "Suisse");

  auto d2 = ouvrir(t.get());
  // A newly opened dialog finds the cup again, although INFO says Suisse.
  EXPECT_EQ(d2->type_choisi(), CodeType("Coupe", "AR"));
  type(*d2, {"Suisse", "Standard"});
  ASSERT_TRUE(enregistrer(*d2));
  // Going back to an ordinary type must remove the cup mark, or the tournament would keep being
  // read as a cup.
  EXPECT_FALSE(db::coupe::est_coupe(chemin));
}

// Turns the missing-pieces exception into false, so tests can skip or adapt. Another exception
// passes through and fails the test that asked.
bool pieces_presentes() {
  try {
    common3::web::chiffre::pieces_du_build();
    return true;
  } catch (const common3::web::chiffre::ChiffrementIndisponible&) {
    return false;
  }
}

TEST_F(Dialogue, MotDePasse) {
  if (!pieces_presentes()) GTEST_SKIP() << "build sans pièces de chiffrement";
  creer({});
  // Stored before the dialog opens, so that the dialog has a password to load.
  db::publication::enregistrer_mot_de_passe_tournoi(chemin, "secret");
  const fs::path priv = db::complement::chemin(chemin, true);
  ASSERT_TRUE(fs::exists(priv));
  // The file's time shows whether a save rewrote it, even with the same password inside.
  const auto date = fs::last_write_time(priv);

  auto d = ouvrir(t.get());
  EXPECT_EQ(d->mot_de_passe(), "secret");
  ASSERT_TRUE(enregistrer(*d));
  EXPECT_EQ(fs::last_write_time(priv), date) << "inchangé : pas réécrit";

  auto d2 = ouvrir(t.get());
  d2->mdp_ffe->ChangeValue(wx(" "));
  // A single space is kept as it is, unlike the text fields, which are trimmed.
  EXPECT_EQ(d2->mot_de_passe(), " ");
  d2->mdp_ffe->ChangeValue(wxString());
  ASSERT_TRUE(enregistrer(*d2));
  // Saving an emptied field clears the stored password; it is not taken as "unchanged".
  EXPECT_EQ(db::publication::mot_de_passe_tournoi(chemin), "");
}

// A save that fails at its commit, a reader of the file holding it, keeps the password the tournament had
// (without the enciphering pieces, only the failed save is seen).
TEST_F(Dialogue, MotDePasseGardeQuandLEnregistrementEchoue) {
  const bool chiffre = pieces_presentes();
  creer({});
  if (chiffre) db::publication::enregistrer_mot_de_passe_tournoi(chemin, "secret");
  auto d = ouvrir(t.get());
  texte(*d, "TextLieu", "Brest");
  // Changed together with Lieu, so that a password written ahead of the failing commit would be
  // noticed.
  if (chiffre) d->mdp_ffe->ChangeValue(wx("nouveau"));
  sqlite3* lecteur = nullptr;
  ASSERT_EQ(sqlite3_open(chemin.c_str(), &lecteur), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> garde(lecteur, sqlite3_close);
  // BEGIN alone locks nothing; the SELECT takes a shared lock that lasts until COMMIT. A writer
  // can prepare its changes meanwhile but cannot finish its commit.
  ASSERT_EQ(sqlite3_exec(lecteur, "BEGIN; SELECT count(*) FROM JOUEUR;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    Reponses reponses;
    reponses.repondre(wxID_OK);
    EXPECT_FALSE(enregistrer(*d));
    EXPECT_EQ(reponses.vues.size(), 1u);
  }
  // Ends the read and frees the file, so the second save can go through.
  ASSERT_EQ(sqlite3_exec(lecteur, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(db::lire_info(chemin).at("Lieu"), "Paris");
  if (chiffre) {
    EXPECT_EQ(db::publication::mot_de_passe_tournoi(chemin), "secret");
  }
  // The same dialog is saved again without retyping: the refused attempt must have left its fields
  // as they were.
  ASSERT_TRUE(enregistrer(*d));
  EXPECT_EQ(db::lire_info(chemin).at("Lieu"), "Brest");
  if (chiffre) {
    EXPECT_EQ(db::publication::mot_de_passe_tournoi(chemin), "nouveau");
  }
}

// Without the enciphering pieces a typed password cannot be kept: said, never stored in clear.
TEST_F(Dialogue, MotDePasseSansChiffrement) {
  // The opposite condition of MotDePasse, so a given build runs one of the two and skips the
  // other.
  if (pieces_presentes()) GTEST_SKIP() << "build avec pièces de chiffrement";
  creer({});
  auto d = ouvrir(t.get());
  EXPECT_EQ(d->mot_de_passe(), "");
  ASSERT_TRUE(enregistrer(*d)) << "champ laissé vide : rien à chiffrer";
  auto d2 = ouvrir(t.get());
  d2->mdp_ffe->ChangeValue(wx("secret"));
  Reponses reponses;
  reponses.repondre(wxID_OK);
  EXPECT_FALSE(enregistrer(*d2));
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Enregistrement d'un tournoi");
  // The refusal must not leave even an empty file where the password would have been kept.
  EXPECT_FALSE(fs::exists(db::complement::chemin(chemin, true)));
}

}  // namespace
}  // namespace qovi::forms::tournament_create
