// A card record in and out of the card: the blank card, a full record and back, ratings, capitals, long
// stored values, and the lengths that bound only typing and pasting.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <stdexcept>

#include "essai/essai_ui.h"
#include "player_form/fiche/essai_fiche.h"

namespace qovi::forms {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;
using forms::essai::Carte;
using forms::essai::joueur_complet;

// Follows a record through the card both ways: load or clear fills the controls, typing changes
// them, and read gives back a record or throws std::invalid_argument with a message for the
// arbiter. The tests compare the columns, the type of the values and the exact messages. The names
// below are the columns that read must return, for a blank card as for a full one. The last test
// uses simulated keys and the clipboard, so it depends on the keyboard focus.
const std::vector<std::string> COLONNES_LUES = {"AffType",
                                                "Adresse",
                                                "Blitz",
                                                "BlitzFide",
                                                "CP",
                                                "Cat",
                                                "Club",
                                                "ClubRef",
                                                "Commentaire",
                                                "EMail",
                                                "Elo",
                                                "Federation",
                                                "Fide",
                                                "FideCode",
                                                "FideTitre",
                                                "Fixe",
                                                "InscriptionDu",
                                                "InscriptionRegle",
                                                "Ligue",
                                                "NeLe",
                                                "Nom",
                                                "NrFFE",
                                                "Pointe",
                                                "Prenom",
                                                "Rapide",
                                                "RapideFide",
                                                "Sexe",
                                                "Tel"};

// The names keep the order in which the record gives them. The tests compare them with a sorted
// list, so order counts as well as content.
std::vector<std::string> colonnes(const db::Fiche& f) {
  std::vector<std::string> c;
  for (const auto& [k, v] : f) c.push_back(k);
  return c;
}

// Works on a copy, so the constant list is untouched. The sort is needed: that list has AffType
// before Adresse.
std::vector<std::string> triees(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The message of the invalid-value error of `read`, empty when it reads.
std::string refus(const FicheJoueur& f) {
  // Only std::invalid_argument becomes a message; another exception goes through and fails the
  // test. The record read is dropped, so callers read again when they want the values.
  try {
    f.read();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return {};
}

using Lecture = Carte;

TEST_F(Lecture, FicheVide) {
  construire();
  // Set before clear, so that the null ClubRef further down shows that clear forgets the club.
  fiche->club_ref = std::int64_t{8};
  fiche->clear();
  for (const char* nom : {"TextRef", "TextRefFFE", "TextNom", "TextNeLe", "TextInscriptionDu", "TextClub"})
    EXPECT_EQ(texte(nom), "") << nom;
  // A blank card is not an empty one: clear puts in a rating of 1399, the federation FRA and the
  // rating type E, and read returns them as if typed.
  EXPECT_EQ(texte("TextElo"), "1399");
  EXPECT_EQ(utf8(fiche->federation->GetValue()), "FRA - France");
  EXPECT_EQ(fiche->pastilles[2]->code(), "E");
  for (const char* nom : {"ComboSexe", "ComboCat", "ComboFideTitre", "ComboLigue"})
    EXPECT_EQ(c<wxChoice>(nom)->GetSelection(), wxNOT_FOUND) << nom;
  EXPECT_FALSE(c<wxCheckBox>("CheckPointe")->GetValue());
  EXPECT_EQ(refus(*fiche), "Le nom du joueur est obligatoire");

  // The name was all that kept the blank card from being read, so one field is enough here.
  taper("TextNom", "Dupont");
  const db::Fiche r = fiche->read();
  EXPECT_EQ(colonnes(r), triees(COLONNES_LUES));
  for (const char* col : {"Elo", "Rapide", "Blitz"})
    EXPECT_EQ(r.at(col), db::Valeur{std::int64_t{1399}}) << col;
  for (const char* col : {"Fide", "RapideFide", "BlitzFide"}) EXPECT_EQ(r.at(col), db::Valeur{"E"}) << col;
  EXPECT_EQ(r.at("Federation"), db::Valeur{"FRA"});
  EXPECT_EQ(r.at("AffType"), db::Valeur{"N"});
  EXPECT_EQ(r.at("Pointe"), db::Valeur{std::int64_t{0}});
  for (const char* col : {"ClubRef", "Sexe", "Cat", "FideTitre", "Ligue"})
    EXPECT_TRUE(db::est_nul(r.at(col))) << col;
  EXPECT_EQ(r.at("Nom"), db::Valeur{"DUPONT"});
  // An empty date comes back as an empty text, whereas a choice with nothing selected and a
  // missing club come back as null.
  EXPECT_EQ(r.at("NeLe"), db::Valeur{""});
}

TEST_F(Lecture, FicheCompleteChargeeEtRelue) {
  construire();
  // The number shown in TextRef comes from the second argument, not from the record's own Ref:
  // PointageEtClubAbsents loads the same record without it and finds the field empty.
  fiche->load(joueur_complet(), 57);
  EXPECT_EQ(texte("TextRef"), "57");
  EXPECT_EQ(texte("TextRefFFE"), "123456");
  // The stored date (2001, 4, 9) is shown day first, and the double 1950.0 is shown without
  // decimals.
  EXPECT_EQ(texte("TextNeLe"), "09/04/2001");
  EXPECT_EQ(texte("TextRapide"), "1950");
  EXPECT_EQ(texte("TextInscriptionDu"), "20");
  EXPECT_EQ(code("ComboFideTitre"), "mf");
  EXPECT_TRUE(c<wxCheckBox>("CheckPointe")->GetValue());
  EXPECT_EQ(fiche->club_ref, db::Valeur{std::int64_t{1}});

  const db::Fiche r = fiche->read();
  EXPECT_EQ(colonnes(r), triees(COLONNES_LUES)) << "ni Ref, ni RefFFE, ni les rondes";
  // Only the three ratings, Pointe and ClubRef come back as integers. The rest is text, whatever
  // was stored: Fixe goes in as the integer 0 and comes out as "0", InscriptionRegle goes from
  // 15.0 to "15".
  const db::Fiche attendu = {{"NrFFE", "Z62107"},
                             {"Nom", "LEFÈVRE"},
                             {"Prenom", "Élodie"},
                             {"NeLe", "09/04/2001"},
                             {"FideCode", "20612345"},
                             {"Fixe", "0"},
                             {"Club", "Échiquier de Vincennes"},
                             {"InscriptionRegle", "15"},
                             {"InscriptionDu", "20"},
                             {"Adresse", "3 rue des Pions\n94300 Vincennes"},
                             {"CP", "94300"},
                             {"Tel", "01 43 00 00 00"},
                             {"EMail", "elodie.lefevre@example.org"},
                             {"Commentaire", "Arrivée ronde 2"},
                             {"Federation", "FRA"},
                             {"Sexe", "F"},
                             {"Cat", "Sen"},
                             {"Fide", "F"},
                             {"RapideFide", "N"},
                             {"BlitzFide", "E"},
                             {"FideTitre", "mf"},
                             {"AffType", "A"},
                             {"Ligue", "IDF"},
                             {"Elo", std::int64_t{2012}},
                             {"Rapide", std::int64_t{1950}},
                             {"Blitz", std::int64_t{1399}},
                             {"Pointe", std::int64_t{1}},
                             {"ClubRef", std::int64_t{1}}};
  for (const auto& [col, v] : attendu) EXPECT_EQ(r.at(col), v) << col;
}

TEST_F(Lecture, ClassementsLusOuRefuses) {
  construire();
  fiche->clear();
  taper("TextNom", "Durand");
  struct Cas {
    const char* tape;
    std::optional<std::int64_t> lu;  // none: read as none, or refused when `message` is set
    const char* message = "";
  };
  // Spaces are dropped at the ends only: "  1500 " reads as 1500, but " 15 00 " is refused and
  // quoted as "15 00". The bounds 0 and 3000 are both accepted, with 0 read as no rating. Leading
  // zeros do not count, however many, so the last case is judged on its value 1500 and not on its
  // length.
  const Cas cas[] = {
      {"", std::nullopt},
      {"0", std::nullopt},
      {"0150", 150},
      {"  1500 ", 1500},
      {"3000", 3000},
      {"3001", std::nullopt, "Classement Elo invalide : 3001 (0 à 3000)"},
      {"-150", std::nullopt, "Classement Elo invalide : -150 (0 à 3000)"},
      {" 15 00 ", std::nullopt, "Classement Elo invalide : 15 00 (0 à 3000)"},
      {"15a0", std::nullopt, "Classement Elo invalide : 15a0 (0 à 3000)"},
      {"1500.5", std::nullopt, "Classement Elo invalide : 1500.5 (0 à 3000)"},
      {"00000000000000000000001500", 1500},
  };
  for (const Cas& k : cas) {
    taper("TextElo", k.tape);
    EXPECT_EQ(refus(*fiche), k.message) << k.tape;
    // After an expected refusal, the read below would throw out of the test.
    if (*k.message) continue;
    const db::Valeur lu = fiche->read().at("Elo");
    // With no message, an absent `lu` stands for a null in the record.
    EXPECT_EQ(lu, k.lu ? db::Valeur{*k.lu} : db::nul()) << k.tape;
  }
  // Ratings before the name; of several, the first in the order Elo, Rapide, Blitz.
  taper("TextElo", "1500");
  taper("TextNom", "");
  taper("TextRapide", "4000");
  taper("TextBlitz", "x");
  // Three faults are present at once: an empty name, 4000 above the limit and a Blitz that is not
  // a number. Only the first one met is reported.
  EXPECT_EQ(refus(*fiche), "Classement Rapide invalide : 4000 (0 à 3000)");
}

TEST_F(Lecture, ClassementsStockesAffiches) {
  construire();
  // A stored double is cut, not rounded: 1500.7 shows 1500. Null and empty text both show an empty
  // field.
  const std::pair<db::Valeur, const char*> cas[] = {
      {std::int64_t{0}, "0"},        {1500.0, "1500"},      {1500.7, "1500"},
      {std::string("1620"), "1620"}, {std::string(""), ""}, {db::nul(), ""},
  };
  for (const auto& [stocke, montre] : cas) {
    // The same card is loaded again for each case, so the empty cases after "1620" also show that
    // the previous rating does not stay.
    fiche->load({{"Nom", std::string("X")}, {"Elo", stocke}});
    EXPECT_EQ(texte("TextElo"), montre);
  }
  // A stored 0 is shown as "0" yet read back as null, so loading and reading such a card changes
  // the value.
  fiche->load({{"Nom", std::string("X")}, {"Elo", std::int64_t{0}}});
  EXPECT_TRUE(db::est_nul(fiche->read().at("Elo"))) << "0 relu comme aucun";
}

TEST_F(Lecture, MajusculesDateTapeeEtCodeInconnu) {
  construire();
  fiche->clear();
  // Nothing here moves the focus, so the capitals and the trimming seen below are the work of
  // read, not of leaving the field. The accented letter must change too: è becomes È.
  taper("TextNom", " lefèvre ");
  taper("TextPrenom", "élodie");
  taper("TextNrFFE", "z62107");
  taper("TextNeLe", " 31/12/2001 ");
  db::Fiche r = fiche->read();
  EXPECT_EQ(r.at("Nom"), db::Valeur{"LEFÈVRE"});
  // Capitals are for the family name and NrFFE only; the first name stays as typed.
  EXPECT_EQ(r.at("Prenom"), db::Valeur{"élodie"});
  EXPECT_EQ(r.at("NrFFE"), db::Valeur{"Z62107"});
  EXPECT_EQ(r.at("NeLe"), db::Valeur{"31/12/2001"}) << "le texte tapé, pas une date";

  // A category that the list does not hold is kept as stored.
  fiche->load({{"Nom", std::string("X")}, {"Cat", std::string("SenM")}});
  EXPECT_EQ(fiche->read().at("Cat"), db::Valeur{"SenM"});
}

// The model would take 2000-03-15 or 15/3/30 (read as 2030); the card writes only what it checked.
TEST_F(Lecture, DateDeNaissanceStricte) {
  construire();
  fiche->clear();
  taper("TextNom", "Martin");
  // In turn: year first, a two-digit year twice, a day that February does not have, and no date at
  // all. The message quotes the text as typed.
  for (const char* date : {"2000-03-15", "15/3/00", "15/03/30", "31/02/2000", "abc"}) {
    taper("TextNeLe", date);
    EXPECT_EQ(refus(*fiche), "Date de naissance invalide : " + std::string(date) + " (jj/mm/aaaa)");
  }
  taper("TextNeLe", "");
  EXPECT_EQ(fiche->read().at("NeLe"), db::Valeur{""});
  taper("TextNom", "");
  taper("TextNeLe", "abc");
  // With both faults present the name is reported, so it is checked before the date.
  // ClassementsLusOuRefuses shows that the ratings come before both.
  EXPECT_EQ(refus(*fiche), "Le nom du joueur est obligatoire");
}

TEST_F(Lecture, PointageEtClubAbsents) {
  construire();
  fiche->load(joueur_complet());
  EXPECT_EQ(texte("TextRef"), "") << "sans ref_joueur";
  // Chosen between two loads, so that the null reference below can only come from the second load.
  fiche->set_club(
      {{"Nom", std::string("Metz Echecs")}, {"Ligue", std::string("EST")}, {"Ref", std::int64_t{3}}});
  fiche->load({{"Nom", std::string("X")}});
  EXPECT_FALSE(c<wxCheckBox>("CheckPointe")->GetValue());
  EXPECT_TRUE(db::est_nul(fiche->club_ref)) << "le club choisi avant est oublié";
  // Any of the non-zero integers here ticks the box, -1 as well as 1. The text "false" does not,
  // though it is not empty.
  const std::pair<db::Valeur, bool> pointages[] = {{std::int64_t{0}, false},
                                                   {std::string("false"), false},
                                                   {db::nul(), false},
                                                   {std::int64_t{1}, true},
                                                   {std::int64_t{-1}, true}};
  for (const auto& [pointe, coche] : pointages) {
    fiche->load({{"Nom", std::string("X")}, {"Pointe", pointe}});
    EXPECT_EQ(c<wxCheckBox>("CheckPointe")->GetValue(), coche) << db::texte(pointe);
  }
}

// Dade's lengths bound typing and pasting only: stored values longer than them stay whole.
TEST_F(Lecture, ValeursLonguesGardees) {
  construire();
  const std::string nom(45, 'N');
  const std::string club =
      "Cercle d'Échecs de la Vallée de la Marne et des Communes Associées, section jeunes et adultes";
  // Everything is text, so each value must come back unchanged: "120.50" keeps its last zero,
  // where the number 15.0 became "15" above. The names are already in capitals and the date is in
  // the accepted form, so read has nothing to alter.
  const db::Fiche longue = {
      {"Nom", nom},
      {"Prenom", std::string("Marie-Christine-Élisabeth-Anne")},
      {"NrFFE", std::string("Z621070")},
      {"Club", club},
      {"EMail", std::string("marie-christine.de-la-tour-du-pin@echiquier-de-la-vallee.org")},
      {"CP", std::string("94300 Vincennes Cedex, boîte postale 1234 bis")},
      {"Tel", std::string("+33 (0)1 43 00 00 00 poste 12")},
      {"InscriptionRegle", std::string("120.50")},
      {"InscriptionDu", std::string("1200.50")},
      {"NeLe", std::string("01/01/2000")}};
  fiche->load(longue);
  const db::Fiche r = fiche->read();
  for (const auto& [col, v] : longue) EXPECT_EQ(r.at(col), v) << col;
  EXPECT_EQ(texte("TextNom"), nom) << "montré en entier";
}

TEST_F(Lecture, LongueursALaFrappeEtAuCollage) {
  construire();
  fiche->clear();
  // A field on a hidden page cannot take the focus, so its page is brought forward first.
  onglets()->SetSelection(0);
  auto* nom = c<wxTextCtrl>("TextNom");
  // Simulated keys go to whichever window has the focus; without it the letters would land
  // elsewhere.
  ASSERT_TRUE(donner_focus(nom));
  wxUIActionSimulator clavier;
  // 25 letters are sent; the field keeps the first 20, up to T.
  clavier.Text("ABCDEFGHIJKLMNOPQRSTUVWXY");
  // The simulated keys arrive as queued events, which need time to be handled before the field is
  // read.
  pomper(100ms);
  EXPECT_EQ(texte("TextNom"), "ABCDEFGHIJKLMNOPQRST") << "20 caractères tapés au plus";

  // A longer stored name may be corrected but not lengthened.
  fiche->load({{"Nom", std::string(30, 'N')}});
  ASSERT_TRUE(donner_focus(nom));
  // At the end, X would make a 31st character, well over the 20 allowed, so it is dropped and the
  // 30 stored ones stay.
  nom->SetInsertionPointEnd();
  clavier.Text("X");
  pomper(100ms);
  EXPECT_EQ(texte("TextNom"), std::string(30, 'N'));
  // Selects the last character alone. Y replaces it, the length stays at 30, and the key is
  // accepted.
  nom->SetSelection(29, 30);
  clavier.Text("Y");
  pomper(100ms);
  EXPECT_EQ(texte("TextNom"), std::string(29, 'N') + "Y");

  // A paste is cut to the room left.
  auto* prenom = c<wxTextCtrl>("TextPrenom");
  // "Jean-" takes 5 of the 20 characters, which leaves 15 for the paste: "Christophe-Mari".
  prenom->ChangeValue(wx("Jean-"));
  prenom->SetInsertionPointEnd();
  {
    // Holds the clipboard open until the end of the block. It must be closed again before the
    // paste, which has to open it to read the text.
    wxClipboardLocker verrou;
    // The locker can only be tested through its `!` operator, hence the double negation.
    ASSERT_FALSE(!verrou);
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(cree<wxTextDataObject>(wx("Christophe-Marie-Louis")));
    wxTheClipboard->Flush();
  }
  wxClipboardTextEvent coller(wxEVT_TEXT_PASTE, prenom->GetId());
  coller.SetEventObject(prenom);
  // The event is processed within this call, so the text can be checked straight away without
  // pumping.
  prenom->GetEventHandler()->ProcessEvent(coller);
  EXPECT_EQ(texte("TextPrenom"), "Jean-Christophe-Mari");
}

}  // namespace
}  // namespace qovi::forms
