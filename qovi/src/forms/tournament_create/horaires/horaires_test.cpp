// The Rondes page of the tournament dialog: rows over the hidden schedule controls, what typing does,
// the check, the proposed dates, the calendar of a round and the start and end date pickers.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "essai/ecran.h"
#include "essai/essai_ui.h"
#include "fichier/formats.h"
#include "fichier/tournoi.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournament_create/horaires/calendrier.h"
#include "tournament_create/horaires/date_essai.h"
#include "tournament_create/horaires/outils.h"

namespace qovi::forms::tournament_create {

namespace {

namespace fs = std::filesystem;
using namespace common3::ui;
using namespace common3::ui::essai;
using Textes = std::vector<std::string>;

// Dates are read day first and a two-digit year lands in the 2000s, so " 5/3/25 " is 5 March 2025.
// An hour after the date is accepted and dropped, but a bad one such as 25:00 makes the whole text
// unreadable. Nothing is thrown for unreadable text: the answer is empty, as for a blank field.
TEST(LireDate, Textes) {
  const struct {
    const char* texte;
    std::optional<Date> date;
  } cas[] = {
      {"12/10/2025", Date{2025, 10, 12}},
      {" 5/3/25 ", Date{2025, 3, 5}},
      {"12/10/2025 14:00", Date{2025, 10, 12}},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"bientôt", std::nullopt},
      {"31/02/2025", std::nullopt},
      {"12/10/2025 25:00", std::nullopt},
      {"1", std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(TournamentCreateDialog::_lire_date(c.texte), c.date) << c.texte;
}

// Typed text is read through GetValue and anything else through its label, so one helper serves
// the hidden controls, the visible fields and the weekday labels.
std::string texte(wxWindow* w) {
  if (auto* t = dynamic_cast<wxTextCtrl*>(w)) return utf8(t->GetValue());
  return utf8(w->GetLabel());
}

// GoogleTest builds a new fixture for each test, so the folder member and the file counter start
// afresh every time.
struct Horaires : ::testing::Test {
  void SetUp() override { demarrer(); }

  // The file is created first and then opened. The dialog is handed a bare pointer to the result,
  // so the tests declare the tournament before the dialog, which is then destroyed first.
  std::unique_ptr<db::Tournoi> tournoi(const Info& info) {
    const fs::path chemin = dossier / ("t" + std::to_string(++fichiers) + ".dade");
    db::creer_tournoi(chemin, info);
    return std::make_unique<db::Tournoi>(chemin);
  }

  static std::string cache(TournamentCreateDialog& d, int r) { return texte(d.ctrl(nom_horaire(r))); }
  // SetValue sends the text event just as a keystroke would, so the dialog's handlers run before
  // it returns. Use remplir for a change that must go unnoticed.
  static void taper(wxTextCtrl* champ, const std::string& s) { champ->SetValue(wx(s)); }
  // IsShown reads the field's own flag and not its parents', so rows can be counted in a dialog
  // that was never put on screen.
  static int vues(TournamentCreateDialog& d) {
    int n = 0;
    for (const auto& [r, l] : d.horaires) n += l.date->IsShown() ? 1 : 0;
    return n;
  }
  // The event goes straight to the button's handler and is processed before the call returns, with
  // no mouse and no visible window. Being a command event, it also climbs to the parents if the
  // button does not handle it.
  static void cliquer(wxWindow* bouton) {
    wxCommandEvent evt(wxEVT_BUTTON, bouton->GetId());
    evt.SetEventObject(bouton);
    bouton->GetEventHandler()->ProcessEvent(evt);
  }
  // Setting a picker's value from code sends no event, so the one a user would cause is sent by
  // hand, after the value so that it carries the new date. No date clears the picker.
  static void choisir(wxDatePickerCtrl* p, std::optional<Date> d) {
    p->SetValue(d ? wx_date(*d) : wxDefaultDateTime);
    wxDateEvent evt(p, p->GetValue(), wxEVT_DATE_CHANGED);
    p->GetEventHandler()->ProcessEvent(evt);
  }
  // Sets both pickers without any event, so the rule that moves the end after the start does not
  // run. That lets a case set up a start later than the end.
  static void bornes(TournamentCreateDialog& d, std::optional<Date> debut, std::optional<Date> fin) {
    d.pickers.at("TextDateDebut")->SetValue(debut ? wx_date(*debut) : wxDefaultDateTime);
    d.pickers.at("TextDateFin")->SetValue(fin ? wx_date(*fin) : wxDefaultDateTime);
  }
  // Focus and screen captures need a real window with the right page in front. The page is found
  // by comparing windows, so the order of the tabs does not matter.
  static void montrer_rondes(TournamentCreateDialog& d) {
    d.Show();
    auto* carnet = d.ctrl<wxNotebook>("TabTournoi");
    for (size_t i = 0; i < carnet->GetPageCount(); ++i)
      if (carnet->GetPage(i) == d.ctrl("TabHoraires")) carnet->SetSelection(i);
    // IsShownOnScreen also asks the parents, so it becomes true only once the dialog is up and
    // this page is the chosen one.
    attendre_que([&] { return d.horaires.at(1).date->IsShownOnScreen(); });
    pomper(50ms);
  }

  AppData dossier;
  // Raised before use, so the first file of a test is t1.dade and two tournaments in one test
  // never share a name.
  int fichiers = 0;
};

// All 24 rows exist from the start and the number of rounds only decides which are visible. A new
// tournament therefore has 24 rows and 24 dustbins in its maps, but 7 rows in view.
TEST_F(Horaires, PageDesRondes) {
  TournamentCreateDialog d(nullptr);
  ASSERT_EQ(d.horaires.size(), 24u);
  ASSERT_EQ(d.poubelles.size(), 24u);
  auto* carnet = d.ctrl<wxNotebook>("TabTournoi");
  wxWindow* page = d.ctrl("TabHoraires");
  bool trouvee = false;
  for (size_t i = 0; i < carnet->GetPageCount(); ++i)
    if (carnet->GetPage(i) == page) trouvee = utf8(carnet->GetPageText(i)) == "Rondes";
  EXPECT_TRUE(trouvee);
  for (int r : {1, 24}) EXPECT_FALSE(d.ctrl(nom_horaire(r))->IsShown()) << r;
  EXPECT_EQ(d.bouton_verifier->GetParent(), page);
  EXPECT_EQ(utf8(d.horaires.at(5).libelle->GetLabel()), "Ronde 5 :");
  EXPECT_EQ(utf8(d.poubelles.at(5)->GetToolTipText()), "Effacer la date et l'heure de la ronde 5");
  const LigneHoraire& l = d.horaires.at(1);
  // Both small buttons are squares two pixels taller than the date field. The side is worked out
  // from the field's real height, so the check holds under any font or theme.
  const int h = l.date->GetSize().GetHeight() + 2;
  EXPECT_EQ(l.calendrier->GetSize(), wxSize(h, h));
  EXPECT_EQ(d.poubelles.at(1)->GetSize(), wxSize(h, h));
  EXPECT_EQ(vues(d), 7);  // a new tournament's rounds
}

TEST_F(Horaires, LesRondesMontreesSuiventLeChamp) {
  TournamentCreateDialog d(nullptr);
  // With 7 rounds by default, rows 8 and 9 are still hidden here; they can be filled all the same.
  taper(d.horaires.at(8).date, "12/10/2025");
  taper(d.horaires.at(9).heure, "14:00");
  const struct {
    const char* rondes;
    // An empty field or 0 hides every row, and 30 stops at the 24 rows that exist.
    int vues;
  } cas[] = {{"9", 9}, {"", 0}, {"0", 0}, {"30", 24}, {"7", 7}, {"9", 9}};
  // The cases share one dialog and run in order: going through 0 and 7 hides rows 8 and 9 before
  // the last 9 brings them back, which is what the checks after the loop rely on.
  for (const auto& c : cas) {
    d.rondes->SetValue(wx(c.rondes));
    EXPECT_EQ(vues(d), c.vues) << c.rondes;
    for (const auto& [r, l] : d.horaires) EXPECT_EQ(d.poubelles.at(r)->IsShown(), l.date->IsShown());
  }
  // Lowered then raised again, nothing is lost.
  EXPECT_EQ(texte(d.horaires.at(8).date), "12/10/2025");
  EXPECT_EQ(texte(d.horaires.at(9).heure), "14:00");
  EXPECT_EQ(cache(d, 8), "12/10/2025");
}

// Opening a file splits each stored date into the date, hour and weekday of its row. Midnight
// counts as no hour, so "07/07/2026 00:00" leaves the hour empty, and an unreadable text stays in
// the date field with "?" as its weekday.
TEST_F(Horaires, LignesRempliesDepuisLeFichier) {
  auto t = tournoi({{"Nom", "Open"},
                    {"NbrRondes", "9"},
                    {"DateRd1", "06/07/2026 14:00"},
                    {"DateRd2", "07/07/2026 00:00"},
                    {"DateRd3", "bientôt"},
                    {"DateRd9", "12/07/2026 09:30"}});
  TournamentCreateDialog d(nullptr, t.get());
  const struct {
    int r;
    const char *date, *heure, *jour;
    bool poubelle;
  } cas[] = {{1, "06/07/2026", "14:00", "lundi", true},
             {2, "07/07/2026", "", "mardi", true},
             {3, "bientôt", "", "?", true},
             {4, "", "", "", false},
             {9, "12/07/2026", "09:30", "dimanche", true}};
  for (const auto& c : cas) {
    const LigneHoraire& l = d.horaires.at(c.r);
    EXPECT_EQ(texte(l.date), c.date) << c.r;
    EXPECT_EQ(texte(l.heure), c.heure) << c.r;
    EXPECT_EQ(texte(l.jour), c.jour) << c.r;
    // Red is tied to "?" in both directions: a readable or empty row must not stay red.
    EXPECT_EQ(l.jour->GetForegroundColour() == *wxRED, std::string(c.jour) == "?") << c.r;
    // The dustbin is enabled as soon as the row holds something, even an unreadable date, so that
    // it can be emptied.
    EXPECT_EQ(d.poubelles.at(c.r)->IsEnabled(), c.poubelle) << c.r;
  }
  EXPECT_EQ(vues(d), 9);
  // Filling the rows wrote no hidden control.
  for (int r : {1, 2, 3, 9})
    EXPECT_EQ(cache(d, r), db::format_date_heure(t->info.at("DateRd" + std::to_string(r))));
  // A round at 00:00 has no hour: a new date takes the round before's.
  taper(d.horaires.at(2).date, "08/07/2026");
  EXPECT_EQ(texte(d.horaires.at(2).heure), "14:00");
  EXPECT_EQ(cache(d, 2), "08/07/2026 14:00");
}

// Each change of a row rewrites its hidden control as date, blank, hour, without the blanks around
// them. Without a date the hidden control is empty, even when the row still shows an hour.
TEST_F(Horaires, SaisieRecopieeDansLeChampCache) {
  // One change of a field: the text replaces the whole content, as taper does, and is not added to
  // it.
  struct Saisie {
    int r;
    char champ;  // 'd' date, 'h' hour
    const char* texte;
  };
  // The state of one row once all the changes are made; the other rows are not checked.
  struct Ligne {
    int r;
    const char *date, *heure, *cache, *jour;
    bool poubelle;
  };
  // A change of date fills an empty hour from the row just above and from no other. With round 2
  // at 14:00, typing "1" in round 3 already gives "1 14:00". Clearing the hour does not bring it
  // back, but the next change of date does, and an hour already typed is kept.
  const struct {
    const char* nom;
    std::vector<Saisie> saisies;
    Ligne attendu;
  } cas[] = {
      {"premier caractère : heure de la ronde d'avant",
       {{2, 'd', "11/10/2025"}, {2, 'h', "14:00"}, {3, 'd', "1"}},
       {3, "1", "14:00", "1 14:00", "?", true}},
      {"date complète",
       {{2, 'd', "11/10/2025"}, {2, 'h', "14:00"}, {3, 'd', "1"}, {3, 'd', "12/10/2025"}},
       {3, "12/10/2025", "14:00", "12/10/2025 14:00", "dimanche", true}},
      {"ronde 1 : rien à recopier",
       {{1, 'd', "12/10/2025"}},
       {1, "12/10/2025", "", "12/10/2025", "dimanche", true}},
      {"seule la ronde d'avant compte",
       {{2, 'd', "11/10/2025"}, {1, 'h', "10:00"}, {3, 'd', "12/10/2025"}},
       {3, "12/10/2025", "", "12/10/2025", "dimanche", true}},
      {"l'heure vidée ne revient pas par l'heure",
       {{2, 'd', "11/10/2025"}, {2, 'h', "14:00"}, {3, 'd', "12/10/2025"}, {3, 'h', ""}},
       {3, "12/10/2025", "", "12/10/2025", "dimanche", true}},
      {"elle revient avec une nouvelle date",
       {{2, 'd', "11/10/2025"},
        {2, 'h', "14:00"},
        {3, 'd', "12/10/2025"},
        {3, 'h', ""},
        {3, 'd', "13/10/2025"}},
       {3, "13/10/2025", "14:00", "13/10/2025 14:00", "lundi", true}},
      {"une nouvelle date garde l'heure",
       {{2, 'd', "11/10/2025"},
        {2, 'h', "14:00"},
        {3, 'd', "12/10/2025"},
        {3, 'h', "09:00"},
        {3, 'd', "13/10/2025"}},
       {3, "13/10/2025", "09:00", "13/10/2025 09:00", "lundi", true}},
      {"heure sans date", {{4, 'h', "09:30"}}, {4, "", "09:30", "", "", true}},
      {"date vidée, heure gardée",
       {{4, 'd', "12/10/2025"}, {4, 'h', "09:30"}, {4, 'd', ""}},
       {4, "", "09:30", "", "", true}},
      {"rien n'est remis en forme",
       {{4, 'd', " 5/3/25 "}, {4, 'h', "9:5"}},
       {4, " 5/3/25 ", "9:5", "5/3/25 9:5", "mercredi", true}},
  };
  for (const auto& c : cas) {
    // A new dialog for each case, since hours copied from row to row would otherwise leak into the
    // next one.
    TournamentCreateDialog d(nullptr);
    for (const Saisie& s : c.saisies)
      taper(s.champ == 'd' ? d.horaires.at(s.r).date : d.horaires.at(s.r).heure, s.texte);
    const Ligne& a = c.attendu;
    const LigneHoraire& l = d.horaires.at(a.r);
    EXPECT_EQ(texte(l.date), a.date) << c.nom;
    EXPECT_EQ(texte(l.heure), a.heure) << c.nom;
    EXPECT_EQ(cache(d, a.r), a.cache) << c.nom;
    EXPECT_EQ(texte(l.jour), a.jour) << c.nom;
    EXPECT_EQ(l.jour->GetForegroundColour() == *wxRED, std::string(a.jour) == "?") << c.nom;
    EXPECT_EQ(d.poubelles.at(a.r)->IsEnabled(), a.poubelle) << c.nom;
  }
}

TEST_F(Horaires, LaPoubelleEffaceSaRonde) {
  TournamentCreateDialog d(nullptr);
  // The dialog must be on screen, as the focus is checked below.
  montrer_rondes(d);
  // Rounds 4 and 6 surround the one erased. Round 4 also holds an hour that an emptied row 5 could
  // pick up, so the empty hour expected below shows that erasing copies nothing.
  for (int r : {4, 5, 6}) {
    taper(d.horaires.at(r).date, "12/10/2025");
    taper(d.horaires.at(r).heure, "09:30");
  }
  taper(d.horaires.at(7).heure, "10:00");
  cliquer(d.poubelles.at(5));
  const LigneHoraire& l = d.horaires.at(5);
  EXPECT_EQ(texte(l.date), "");
  EXPECT_EQ(texte(l.heure), "");
  EXPECT_EQ(texte(l.jour), "");
  EXPECT_EQ(cache(d, 5), "");
  EXPECT_FALSE(d.poubelles.at(5)->IsEnabled());
  // The focus may only settle once pending events are handled, so it is waited for, up to two
  // seconds.
  EXPECT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == l.date; }, 2s));
  for (int r : {4, 6}) EXPECT_EQ(cache(d, r), "12/10/2025 09:30") << r;
  // A row holding only an hour: its dustbin empties it and turns off.
  cliquer(d.poubelles.at(7));
  EXPECT_EQ(texte(d.horaires.at(7).heure), "");
  EXPECT_FALSE(d.poubelles.at(7)->IsEnabled());
  d.Hide();
}

// What to put in one row; an empty text leaves that field blank.
struct Ronde {
  int r;
  const char *date, *heure;
};
// ChangeValue sends no event, so no hour is copied from the row above and the hidden controls are
// not updated. Rows that are not named keep their content.
void remplir(TournamentCreateDialog& d, const std::vector<Ronde>& rondes) {
  for (const Ronde& x : rondes) {
    d.horaires.at(x.r).date->ChangeValue(wx(x.date));
    d.horaires.at(x.r).heure->ChangeValue(wx(x.heure));
  }
}

// The expected remarks are compared whole, order included: first those about a single round, by
// round number, then the list of rounds without a schedule. An unreadable date takes its round out
// of both the order check and that list, while an unreadable hour keeps the round at 00:00. Rounds
// after the last dated one are not reported.
TEST_F(Horaires, VerificationDesHoraires) {
  const Date debut{2026, 7, 4}, fin{2026, 7, 12};
  const struct {
    const char* nom;
    const char* rondes;
    std::optional<Date> debut, fin;
    std::vector<Ronde> lignes;
    Textes remarques;
  } cas[] = {
      {"aucune ronde", "", debut, fin, {{1, "01/01/2000", ""}}, {}},
      {"un trou", "3", {}, {}, {{1, "04/07/2026", ""}, {3, "06/07/2026", ""}}, {"Rondes sans horaire : 2"}},
      {"même date et heure",
       "2",
       {},
       {},
       {{1, "04/07/2026", "14:00"}, {2, "04/07/2026", "14:00"}},
       {"Ronde 2 : pas après la ronde 1 (04/07/2026 14:00)"}},
      {"comparée à la ronde datée d'avant",
       "3",
       {},
       {},
       {{1, "06/07/2026", ""}, {3, "05/07/2026", ""}},
       {"Ronde 3 : pas après la ronde 1 (06/07/2026 00:00)", "Rondes sans horaire : 2"}},
      {"rondes après la dernière datée",
       "9",
       {},
       {},
       {{1, "04/07/2026", ""},
        {2, "05/07/2026", ""},
        {3, "06/07/2026", ""},
        {4, "07/07/2026", ""},
        {5, "08/07/2026", ""}},
       {}},
      {"date illisible",
       "3",
       {},
       {},
       {{1, "04/07/2026", ""}, {2, "32/07/2026", "10:00"}, {3, "06/07/2026", ""}},
       {"Ronde 2 : date illisible (32/07/2026)"}},
      {"plusieurs remarques, ronde par ronde",
       "2",
       debut,
       fin,
       {{1, "13/07/2026", "14:00"}, {2, "03/07/2026", "25:00"}},
       {"Ronde 1 : le 13/07/2026, hors des dates du tournoi", "Ronde 2 : heure illisible (25:00)",
        "Ronde 2 : le 03/07/2026, hors des dates du tournoi",
        "Ronde 2 : pas après la ronde 1 (13/07/2026 14:00)"}},
      {"bornes comprises", "2", debut, fin, {{1, "04/07/2026", ""}, {2, "12/07/2026", ""}}, {}},
      {"sans début ni fin", "1", {}, {}, {{1, "01/01/2000", ""}}, {}},
      {"début seul", "1", debut, {}, {{1, "01/01/2030", ""}}, {}},
      {"heure sans date", "1", {}, {}, {{1, "", "10:00"}}, {}},
      {"plus de rondes que de lignes", "30", {}, {}, {{1, "04/07/2026", ""}}, {}},
  };
  for (const auto& c : cas) {
    TournamentCreateDialog d(nullptr);
    // Set without an event, so the rows in view do not change; the check reads the number from
    // this field and not from what is visible.
    d.rondes->ChangeValue(wx(c.rondes));
    bornes(d, c.debut, c.fin);
    remplir(d, c.lignes);
    EXPECT_EQ(d.verifier_horaires(), c.remarques) << c.nom;
  }
}

// Rounds 1 to 4 are paired, and 1 and 3 are dated. With 5 rounds, 2 and 4 are missing and round 5,
// neither paired nor dated, is left out. With 3 rounds the paired ones are cut at 3, so only 2
// remains.
TEST_F(Horaires, VerificationDUnTournoiApparie) {
  auto t = tournoi({{"Nom", "Open"}, {"NbrRondes", "5"}, {"Genre", "Suisse"}});
  const int a = t->ajouter_joueur({{"Nom", std::string("A")}});
  const int b = t->ajouter_joueur({{"Nom", std::string("B")}});
  for (int r = 1; r <= 4; ++r) t->apparier(r, a, b);
  const struct {
    const char* rondes;
    Textes remarques;
  } cas[] = {
      {"3", {"Rondes appariées sans horaire : 2"}},
      {"5", {"Rondes appariées sans horaire : 2, 4"}},
      {"", {}},
  };
  for (const auto& c : cas) {
    TournamentCreateDialog d(nullptr, t.get());
    d.rondes->ChangeValue(wx(c.rondes));
    bornes(d, {}, {});
    remplir(d, {{1, "04/07/2026", ""}, {3, "06/07/2026", ""}});
    EXPECT_EQ(d.verifier_horaires(), c.remarques) << c.rondes;
  }
}

TEST_F(Horaires, LeBoutonVerifierMontreLeResultat) {
  // Declared before the clicks because it collects the messages they bring up, in order.
  Reponses reponses;
  TournamentCreateDialog d(nullptr);
  bornes(d, {}, {});
  d.rondes->ChangeValue(wx("3"));
  remplir(d, {{1, "04/07/2026", ""}, {3, "06/07/2026", ""}});
  cliquer(d.bouton_verifier);
  // Only row 2 is touched; rounds 1 and 3 keep their dates, so the schedule is now complete.
  remplir(d, {{2, "05/07/2026", ""}});
  cliquer(d.bouton_verifier);
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(reponses.vues[0].message, "Horaires des rondes :\nRondes sans horaire : 2");
  EXPECT_EQ(reponses.vues[1].message, "Horaires des rondes : rien à signaler.");
}

// The proposal is the nearest earlier round with a readable date, else the start, else today, and
// it is then brought within the tournament. The end has the last word: a start on the 10th with an
// end on the 8th gives the 8th.
TEST_F(Horaires, DatesProposees) {
  const Date debut{2026, 7, 4}, fin{2026, 7, 12};
  const Date aujourdhui = date_de(wxDateTime::Today());
  const struct {
    const char* nom;
    int r;
    std::optional<Date> debut, fin;
    std::vector<Ronde> lignes;
    Date propose;
  } cas[] = {
      {"ronde 1 : le début", 1, debut, fin, {}, debut},
      {"ronde 1 sans début : aujourd'hui", 1, {}, {}, {}, aujourdhui},
      {"aujourd'hui ramené à la fin", 1, {}, Date{2020, 1, 1}, {}, Date{2020, 1, 1}},
      {"la ronde datée la plus proche", 4, debut, fin, {{2, "06/07/2026", ""}}, Date{2026, 7, 6}},
      {"une ronde avant le début", 3, debut, fin, {{2, "01/07/2026", ""}}, debut},
      {"une ronde après la fin", 3, debut, fin, {{2, "20/07/2026", ""}}, fin},
      {"une date illisible est sautée",
       3,
       debut,
       fin,
       {{2, "bientôt", ""}, {1, "05/07/2026", ""}},
       Date{2026, 7, 5}},
      {"début après la fin : la fin", 1, Date{2026, 7, 10}, Date{2026, 7, 8}, {}, Date{2026, 7, 8}},
  };
  for (const auto& c : cas) {
    TournamentCreateDialog d(nullptr);
    bornes(d, c.debut, c.fin);
    remplir(d, c.lignes);
    EXPECT_EQ(d._date_proposee(c.r), c.propose) << c.nom;
    // The interval is returned as set, with a missing side left empty and a start after the end
    // not put right.
    EXPECT_EQ(d._intervalle(), std::pair(c.debut, c.fin)) << c.nom;
  }
}

TEST_F(Horaires, LeCalendrierDUneRonde) {
  auto t = tournoi({{"Nom", "Open d'été"},
                    {"Lieu", "Nice"},
                    {"NbrRondes", "7"},
                    {"DateDebut", "04/07/2026"},
                    {"DateFin", "12/07/2026"},
                    {"DateRd1", "04/07/2026 14:00"},
                    {"DateRd2", "05/07/2026 09:30"},
                    {"DateRd3", "20/08/2026"}});
  TournamentCreateDialog d(nullptr, t.get());
  montrer_rondes(d);
  // Raising the dialog would close the popup: the capture's file is made first, the picture taken later.
  const fs::path image = capturer(&d, "qovi", "tournoi_calendrier");
  // Its own date, even outside the tournament; else the proposal.
  cliquer(d.horaires.at(3).calendrier);
  ASSERT_NE(d._calendrier, nullptr);
  EXPECT_EQ(d._calendrier->_date(), (Date{2026, 8, 20}));
  // The first popup is closed before the row changes, so that the next click opens one on the new
  // text.
  d._calendrier->Dismiss();
  taper(d.horaires.at(3).date, "bientôt");
  cliquer(d.horaires.at(3).calendrier);
  Calendrier* popup = d._calendrier;
  // Round 3 is no longer readable, so the proposal comes from round 2, on 5 July.
  EXPECT_EQ(popup->_date(), (Date{2026, 7, 5}));
  ASSERT_TRUE(attendre_que([&] { return popup->IsShownOnScreen(); }));
  const wxRect bouton = d.horaires.at(3).calendrier->GetScreenRect();
  // The popup opens right under the button, aligned on its left edge. GetBottom is the last pixel
  // row inside the button, hence the extra one.
  EXPECT_EQ(popup->GetScreenPosition(), wxPoint(bouton.x, bouton.GetBottom() + 1));
  // Leaves the popup time to be drawn before its pixels are read from the screen.
  pomper(100ms);
  ASSERT_TRUE(lire_ecran(d.GetScreenRect()).SaveFile(wx_chemin(image), wxBITMAP_TYPE_PNG));

  // A real click on the 9th writes the date as typed, with the round before's hour.
  wxPoint cible;
  const wxSize taille = popup->cal->GetClientSize();
  // The place of a day depends on the font and the theme, so the calendar is probed every 4 pixels
  // until it answers with the 9th. An untouched point means not found: the break leaves the inner
  // loop and this condition stops the outer one.
  for (int y = 1; y < taille.y && cible == wxPoint(); y += 4)
    for (int x = 1; x < taille.x; x += 4) {
      wxDateTime jour;
      if (popup->cal->HitTest(wxPoint(x, y), &jour) == wxCAL_HITTEST_DAY && jour.GetDay() == 9) {
        // Two pixels further in, away from the edge of the cell, and in screen coordinates, which
        // the simulator expects.
        cible = popup->cal->ClientToScreen(wxPoint(x + 2, y + 2));
        break;
      }
    }
  wxUIActionSimulator sim;
  sim.MouseMove(cible);
  // Lets the move be handled before the button goes down.
  pomper(30ms);
  sim.MouseClick();
  ASSERT_TRUE(attendre_que([&] { return !popup->IsShown(); }, 2s));
  const LigneHoraire& l = d.horaires.at(3);
  EXPECT_EQ(texte(l.date), "09/07/2026");
  EXPECT_EQ(cache(d, 3), "09/07/2026 09:30");
  EXPECT_EQ(texte(l.jour), "jeudi");
  EXPECT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == l.date; }, 2s));
  d.Hide();
}

// Takes a picture with the different kinds of row side by side: date and hour, date alone (5),
// unreadable date (6) and empty rows (7 to 9).
TEST_F(Horaires, CaptureDeLaPageDesRondes) {
  auto t = tournoi({{"Nom", "Open d'été"},
                    {"Lieu", "Nice"},
                    {"NbrRondes", "9"},
                    {"DateDebut", "04/07/2026"},
                    {"DateFin", "12/07/2026"},
                    {"DateRd1", "04/07/2026 14:00"},
                    {"DateRd2", "05/07/2026 09:30"},
                    {"DateRd3", "05/07/2026 15:00"},
                    {"DateRd4", "06/07/2026 14:00"},
                    {"DateRd5", "07/07/2026"},
                    {"DateRd6", "32/07/2026"}});
  TournamentCreateDialog d(nullptr, t.get());
  montrer_rondes(d);
  capturer(&d, "qovi", "tournoi_rondes");
  d.Hide();
}

// At opening, "4/7/26" is rewritten as "04/07/2026", an unreadable start becomes empty, and an
// empty end takes the start's date. An empty start is not filled from the end.
TEST_F(Horaires, SelecteursDesDatesALOuverture) {
  const struct {
    const char *debut, *fin;
    const char *texte_debut, *texte_fin;
  } cas[] = {
      {"04/07/2026", "", "04/07/2026", "04/07/2026"},
      {"4/7/26", "12/07/2026", "04/07/2026", "12/07/2026"},
      {"bientôt", "12/07/2026", "", "12/07/2026"},
      {"", "", "", ""},
  };
  for (const auto& c : cas) {
    auto t = tournoi({{"Nom", "Open"}, {"DateDebut", c.debut}, {"DateFin", c.fin}});
    TournamentCreateDialog d(nullptr, t.get());
    EXPECT_EQ(texte(d.ctrl("TextDateDebut")), c.texte_debut) << c.debut;
    EXPECT_EQ(texte(d.ctrl("TextDateFin")), c.texte_fin) << c.debut;
    // The old text controls stay hidden behind the pickers and still hold the value. The pickers
    // must allow no date, since either end of the tournament may be left empty.
    for (const auto& [nom, p] : d.pickers) {
      EXPECT_FALSE(d.ctrl(nom)->IsShown()) << nom;
      EXPECT_TRUE(p->HasFlag(wxDP_ALLOWNONE)) << nom;
      EXPECT_EQ(p->GetToolTipText(), d.ctrl(nom)->GetToolTipText()) << nom;
    }
  }
}

// The steps share one dialog, each starting from the state left by the one before. Only a change
// of start moves the end, when the end is empty or earlier: 20 July pushes the end from the 12th
// to the 20th, whereas an end then set to the 10th stays there.
TEST_F(Horaires, SelecteursDesDatesDebutEtFin) {
  auto t = tournoi({{"Nom", "Open"}, {"DateDebut", "04/07/2026"}, {"DateFin", "12/07/2026"}});
  TournamentCreateDialog d(nullptr, t.get());
  wxDatePickerCtrl* debut = d.pickers.at("TextDateDebut");
  wxDatePickerCtrl* fin = d.pickers.at("TextDateFin");
  const struct {
    const char* nom;
    wxDatePickerCtrl* picker;
    std::optional<Date> date;
    const char *texte_debut, *texte_fin;
  } etapes[] = {
      {"début après la fin : la fin suit", debut, Date{2026, 7, 20}, "20/07/2026", "20/07/2026"},
      {"fin avant le début : gardée", fin, Date{2026, 7, 10}, "20/07/2026", "10/07/2026"},
      {"début vidé", debut, std::nullopt, "", "10/07/2026"},
      {"fin vidée", fin, std::nullopt, "", ""},
      {"un début remplit la fin vide", debut, Date{2026, 7, 5}, "05/07/2026", "05/07/2026"},
  };
  for (const auto& e : etapes) {
    choisir(e.picker, e.date);
    EXPECT_EQ(texte(d.ctrl("TextDateDebut")), e.texte_debut) << e.nom;
    EXPECT_EQ(texte(d.ctrl("TextDateFin")), e.texte_fin) << e.nom;
  }
}

}  // namespace
}  // namespace qovi::forms::tournament_create
