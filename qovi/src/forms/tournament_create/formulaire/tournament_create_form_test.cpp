// The tournament settings form: its table holds the 367 windows page by page, with the name series, the
// counts, the untranslated place numbers and the keyboard order of each page; built by its name under X,
// every name yields one window and the sampled controls carry their kind, texts, places, ranges and tips.
#include "tournament_create/formulaire/tournament_create_form.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/formulaires/controles.h"
#include "base/formulaires/formulaires.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::TournamentCreate {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;

// A view on the form's own rows, in table order. The tests below depend on that order: it groups
// the controls page by page, and within a page it is the order of the keyboard.
const std::span<const Controle> TABLE = FORMULAIRE.controles;

// The notebook and its pages, in notebook order.
constexpr const char* ONGLETS = "TabTournoi";
constexpr const char* GENERALITES = "TabGeneralites";
constexpr const char* PRIX = "TabPrix";
constexpr const char* PRIX_AGE = "TabPrixAge";
constexpr const char* PRIX_ELO = "TabPrixElo";
constexpr const char* HORAIRES = "TabHoraires";
constexpr const char* CLASSEMENT = "TabClassement";

// What one notebook page must look like: `nom` is the name of its panel, `titre` the text on its
// tab in UTF-8, and `capture` the end of its screenshot's name.
struct Page {
  const char* nom;
  const char* titre;
  const char* capture;
  std::map<Sorte, int> sortes;  // the page's windows, its panel included
};

// The counts add up to the whole table: 37 + 76 + 71 + 100 + 50 + 28 = 362 windows on the pages,
// plus the notebook and the four controls below it, which makes 367. A control added to a page
// changes its entry here and the total in the first test.
const std::vector<Page> PAGES = {
    {GENERALITES,
     "Généralités",
     "generalites",
     {{Sorte::page, 1}, {Sorte::libelle, 18}, {Sorte::texte, 9}, {Sorte::liste, 8}, {Sorte::nombre, 1}}},
    {PRIX,
     "Prix",
     "prix",
     {{Sorte::page, 1}, {Sorte::cadre, 5}, {Sorte::libelle, 34}, {Sorte::texte, 32}, {Sorte::liste, 4}}},
    {PRIX_AGE,
     "Prix par âge",
     "prix_age",
     {{Sorte::page, 1}, {Sorte::cadre, 3}, {Sorte::libelle, 37}, {Sorte::texte, 28}, {Sorte::liste, 2}}},
    {PRIX_ELO,
     "Prix Elo",
     "prix_elo",
     {{Sorte::page, 1}, {Sorte::libelle, 45}, {Sorte::texte, 53}, {Sorte::liste, 1}}},
    {HORAIRES,
     "Horaires",
     "horaires",
     {{Sorte::page, 1}, {Sorte::cadre, 1}, {Sorte::libelle, 24}, {Sorte::texte, 24}}},
    {CLASSEMENT,
     "Classement",
     "classement",
     {{Sorte::page, 1},
      {Sorte::cadre, 3},
      {Sorte::libelle, 12},
      {Sorte::liste, 3},
      {Sorte::nombre, 4},
      {Sorte::texte, 5}}},
};

// Finds a row by name with a scan from the top. An unknown name throws with that name in the
// message, so a typing mistake in a test is reported instead of being read through a null pointer.
// The reference points into the table itself.
const Controle& ligne(std::string_view nom) {
  for (const Controle& c : TABLE)
    if (nom == c.nom) return c;
  throw std::runtime_error(fmt::format("pas de ligne « {} »", nom));
}

// The page a row lies on ("" for the notebook and the row below it).
std::string page_de(const Controle& c) { return c.sorte == Sorte::page ? c.nom : c.parent; }

// Checks the skeleton of the table: the form found by its name, its size, the notebook first, six
// unbroken blocks of rows, and the bottom row last.
TEST(Table, NotebookPagesEtLigneDuBas) {
  // The addresses are compared: looking the form up by name must return this very object, not an
  // equal one.
  EXPECT_EQ(&formulaire("TournamentCreate"), &FORMULAIRE);
  EXPECT_EQ(TABLE.size(), 367u);
  EXPECT_STREQ(FORMULAIRE.titre, "TournamentCreate");
  EXPECT_EQ(FORMULAIRE.taille.largeur, 408);
  EXPECT_EQ(FORMULAIRE.taille.hauteur, 363);

  ASSERT_EQ(TABLE.front().sorte, Sorte::onglets);
  EXPECT_STREQ(TABLE.front().nom, ONGLETS);
  // The form is 363 pixels high and the notebook takes 328 of them, which leaves 35 for the
  // buttons and the total; CmdClose is indeed placed at y = 328.
  EXPECT_EQ(TABLE.front().taille.hauteur, 328);

  std::vector<std::string> pages;
  std::map<std::string, std::map<Sorte, int>> sortes;
  // One pass collects the panels in order and counts the kinds per page. A panel counts towards
  // its own page, since page_de gives its own name, hence the `{Sorte::page, 1}` in each entry of
  // PAGES. Rows with an empty parent belong to no page and are not counted.
  for (const Controle& c : TABLE) {
    if (c.sorte == Sorte::page) pages.push_back(c.nom);
    if (*c.parent) ++sortes[page_de(c)][c.sorte];
  }
  // An assertion that stops the test, because the loop below indexes `pages` with the positions of
  // PAGES.
  ASSERT_EQ(pages.size(), PAGES.size());
  for (std::size_t i = 0; i < PAGES.size(); ++i) {
    SCOPED_TRACE(PAGES[i].nom);
    EXPECT_EQ(pages[i], PAGES[i].nom);
    EXPECT_STREQ(ligne(PAGES[i].nom).texte, PAGES[i].titre);
    // Whole maps are compared, so a kind that the page should not contain fails as surely as a
    // wrong count.
    EXPECT_EQ(sortes[PAGES[i].nom], PAGES[i].sortes);
  }

  // A page's rows follow it without a break; the last four rows stand on the panel.
  std::string page_courante;
  // The span leaves out the notebook at the front and four rows at the end: 367 - 5 = 362 rows,
  // from index 1 to 362. Its first row has to be a panel, otherwise `page_courante` is still empty
  // and the comparison fails.
  for (const Controle& c : TABLE.subspan(1, TABLE.size() - 5)) {
    if (c.sorte == Sorte::page) page_courante = c.nom;
    EXPECT_EQ(page_de(c), page_courante) << c.nom;
  }
  const std::vector<std::string> bas = {"CmdSave", "CmdClose", "Label167", "TextPrixTotal"};
  for (std::size_t i = 0; i < bas.size(); ++i) {
    // With 367 rows, `i` from 0 to 3 reads the rows 363 to 366.
    const Controle& c = TABLE[TABLE.size() - 4 + i];
    EXPECT_EQ(c.nom, bas[i]);
    EXPECT_STREQ(c.parent, PANNEAU);
  }
}

// Names of a numbered series: prefix, each number (on two digits when asked), suffix.
std::vector<std::string> serie(const std::string& avant, int de, int a, bool deux_chiffres = false,
                               const std::string& apres = "") {
  std::vector<std::string> noms;
  // Both bounds are included, and a start above the end gives an empty list. With the prefix
  // "TextPrixElo1", the numbers 1 to 3 on two digits give TextPrixElo101, TextPrixElo102 and
  // TextPrixElo103.
  for (int i = de; i <= a; ++i)
    noms.push_back(avant + (deux_chiffres ? fmt::format("{:02}", i) : std::to_string(i)) + apres);
  return noms;
}

// Checks that names are unique, that the numbered series have no gap, and that they stand on the
// page expected. Code that reaches a control by a composed name relies on this.
TEST(Table, SeriesDeNomsSurLeursPages) {
  std::map<std::string, std::string> page;  // name -> page
  for (const Controle& c : TABLE) page[c.nom] = page_de(c);
  // A name used twice would overwrite its first entry and leave the map smaller than the table, so
  // equal sizes prove that each name is unique. This is also what makes the search by name in
  // `ligne` unambiguous.
  ASSERT_EQ(page.size(), TABLE.size()) << "noms en double";

  // Checks a list of names against one page; an empty `attendue` asks only that the names exist.
  // The presence test comes first because `page[n]` would insert a missing name. A failed
  // assertion leaves the lambda alone, so the remaining series are still checked.
  auto sur = [&](const std::vector<std::string>& noms, const std::string& attendue) {
    for (const auto& n : noms) {
      ASSERT_TRUE(page.contains(n)) << n;
      if (!attendue.empty()) {
        EXPECT_EQ(page[n], attendue) << n;
      }
    }
  };
  // The labels and group boxes are numbered across several pages, so only their existence is
  // checked here; the label ranges that belong to a single page follow at the end of the test.
  sur(serie("Label", 1, 168), "");
  sur(serie("GroupBox", 1, 12), "");
  sur(serie("TextPrixGeneral", 1, 20, true), PRIX);
  for (const char* s : {"Feminin", "Francais", "Ligue", "Club"})
    sur(serie(std::string("TextPrix") + s, 1, 3, true), PRIX);
  for (const char* s : {"Veteran", "Junior", "Cadet", "Minime", "Benjamin", "Pupille", "Poussin"})
    sur(serie(std::string("TextPrix") + s, 1, 3, true), PRIX_AGE);
  for (const char* s : {"Defaut", "Jeune", "Titre"}) {
    sur({std::string("TextInscription") + s, std::string("TextInscriptionMajoree") + s}, PRIX_AGE);
  }
  // The tranche number is followed directly by a two-digit number: TextPrixElo101 belongs to
  // tranche 1 and TextPrixElo1001 to tranche 10. The bounds of a tranche use the same prefix, as
  // in TextPrixElo10Mini.
  for (int tranche = 1; tranche <= 10; ++tranche) {
    const std::string t = "TextPrixElo" + std::to_string(tranche);
    sur(serie(t, 1, 3, true), PRIX_ELO);
    sur({t + "Mini", t + "Maxi"}, PRIX_ELO);
  }
  sur(serie("TextPrixEloNC", 1, 3, true), PRIX_ELO);
  sur(serie("TextDateRd", 1, 24, true), HORAIRES);
  sur({"FTPURL", "FTPLogin", "FTPPassword", "FTPDirectory", "FTPFileName"}, CLASSEMENT);
  // These ranges account for all the labels of their pages in PAGES: 74 to 118 is 45 labels, 119
  // to 155 is 37, and 156 to 166 is 11, to which Label168 adds the twelfth.
  sur(serie("Label", 74, 118), PRIX_ELO);
  sur(serie("Label", 119, 155), PRIX_AGE);
  sur(serie("Label", 156, 166), CLASSEMENT);
  sur({"Label168"}, CLASSEMENT);
  sur({"Label167", "TextPrixTotal", "CmdSave", "CmdClose"}, PANNEAU);
}

// The comparison works both ways: a place number without TEXTE_BRUT fails, and so does any other
// text that carries it.
TEST(Table, SeulsLesNumerosDePlaceRestentNonTraduits) {
  const std::regex numero(R"(\d+\.)");
  std::map<std::string, int> par_page;
  for (const Controle& c : TABLE) {
    // The whole text has to match: "11." is a place number, "Ronde 12 :" is not.
    const bool est_numero = c.sorte == Sorte::libelle && std::regex_match(c.texte, numero);
    EXPECT_EQ(est_numero, (c.options & TEXTE_BRUT) != 0) << c.nom;
    par_page[page_de(c)] += est_numero;
  }
  // One number for each prize field: 20 general prizes and 4 series of 3 make 32, 7 age categories
  // of 3 make 21, and 10 tranches plus the NC series, 3 each, make 33.
  EXPECT_EQ(par_page[PRIX], 32);
  EXPECT_EQ(par_page[PRIX_AGE], 21);
  EXPECT_EQ(par_page[PRIX_ELO], 33);
}

// The focusable control created next on the same page (disabled fields take no focus).
std::string suivant(std::string_view nom) {
  // Set once the starting control has been passed; from then on the first enabled input of its
  // page is the answer. The result is empty when the name is unknown or when nothing follows it.
  bool vu = false;
  std::string page;
  for (const Controle& c : TABLE) {
    // Text fields, lists and number fields count as inputs. Buttons, labels and frames are passed
    // over.
    const bool saisie = (c.sorte == Sorte::texte || c.sorte == Sorte::liste || c.sorte == Sorte::nombre) &&
                        !(c.options & DESACTIVE);
    // Tested before the name is compared, so that a control is never given as its own successor.
    if (vu && saisie && page_de(c) == page) return c.nom;
    if (nom == c.nom) {
      vu = true;
      page = page_de(c);
    }
  }
  return "";
}

// Each pair gives a control and the one that must follow it; an empty second name means that no
// enabled input follows on that page. The order is that of the table, not of the numbers:
// TextDateRd01 leads to TextDateRd13, TextDateRd21 to TextDateRd10 and TextDateRd12 to
// TextDateRd22. Moving a row in the table can therefore break a pair without changing anything on
// screen.
TEST(Table, OrdreDuClavierParPage) {
  const std::vector<std::pair<const char*, const char*>> pas = {
      {"ComboPairingType", "TextLieu"},
      {"TextDateDebut", "TextDateFin"},
      {"ComboProtection", "UpDownNbrRondes"},
      {"UpDownNbrRondes", "TextHomologation"},
      {"TextHomologation", "TextCadence"},
      {"TextCadence", ""},
      {"TextPrixClub03", "ComboPrixClub"},
      {"TextPrixFeminin03", "TextPrixGeneral01"},
      {"TextPrixGeneral01", "ComboPrixPartage"},
      {"ComboPrixPartage", "TextPrixGeneral11"},
      {"TextPrixGeneral11", "TextPrixGeneral02"},
      {"TextPrixGeneral12", "TextPrixGeneral03"},
      {"TextPrixGeneral10", "TextPrixGeneral13"},
      {"TextPrixGeneral20", "ComboPrixCumul"},
      {"TextInscriptionMajoreeTitre", "TextInscriptionDateMajoration"},
      {"TextInscriptionTitre", "TextPrixVeteran01"},
      {"TextPrixVeteran01", "TextPrixVeteran02"},
      {"TextPrixJunior02", "TextPrixCadet01"},
      {"TextPrixPoussin01", "TextPrixCadet02"},
      {"TextPrixPoussin02", "TextPrixVeteran03"},
      {"TextPrixPoussin03", "ComboPrixCatCumul"},
      {"TextPrixElo101", "TextPrixElo102"},
      {"TextPrixElo102", "TextPrixElo201"},
      {"TextPrixElo202", "TextPrixElo301"},
      {"TextPrixElo1001", "TextPrixElo302"},
      {"TextPrixElo1003", "TextPrixElo1Mini"},
      {"TextPrixElo2Maxi", "TextPrixElo3Mini"},
      {"TextPrixElo10Mini", "TextPrixElo3Maxi"},
      {"TextPrixElo10Maxi", "TextPrixEloNC01"},
      {"TextPrixEloNC03", "ComboPrixEloCumul"},
      {"TextDateRd01", "TextDateRd13"},
      {"TextDateRd09", "TextDateRd21"},
      {"TextDateRd21", "TextDateRd10"},
      {"TextDateRd12", "TextDateRd22"},
      {"UpDownLiguePlaceMaxi", "FTPURL"},
      {"FTPFileName", "ComboClubMethode"},
      {"UpDownClubPlaceMaxi", "ComboDecomptePoints"},
  };
  for (const auto& [de, vers] : pas) EXPECT_EQ(suivant(de), vers) << "après " << de;
}

// Counts the windows of that name at any depth below `racine`, which is itself not counted. A
// plain search would stop at the first match and hide a duplicate.
int compter(wxWindow* racine, const wxString& nom) {
  int n = 0;
  for (wxWindow* enfant : racine->GetChildren()) n += (enfant->GetName() == nom) + compter(enfant, nom);
  return n;
}

// Gives each test an empty panel of the form's size in a frame that is not shown; the test builds
// the form into it.
struct Fenetre : ::testing::Test {
  wxFrame* cadre = nullptr;
  wxPanel* panneau = nullptr;
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi - TournamentCreate"));
    cadre->SetClientSize(wxSize(TAILLE));
    panneau = cree<wxPanel>(cadre, wxID_ANY, wxDefaultPosition, wxSize(TAILLE));
    // The same name serves below as the key for the rows whose parent is empty.
    panneau->SetName(wx("MainPanel"));
  }
  // Destroying the frame also destroys the panel and every control built into it, so the tests
  // delete nothing themselves.
  void TearDown() override { cadre->Destroy(); }
  template <class T = wxWindow>
  T* trouver(const char* nom) {
    // The cast gives null both for a missing name and for a control of another class. The failure
    // is recorded but the test goes on, so the caller receives that null.
    auto* w = dynamic_cast<T*>(chercher_controle(panneau, nom));
    EXPECT_NE(w, nullptr) << nom;
    return w;
  }
};

// Compares the built window tree with the table: each name once, pages in order with their titles,
// and siblings in the order of their rows.
TEST_F(Fenetre, ChaqueNomUneFoisDansLOrdreDeCreation) {
  EXPECT_EQ(construire(panneau), panneau);
  for (const Controle& c : TABLE) EXPECT_EQ(compter(panneau, wx(c.nom)), 1) << c.nom;

  auto* onglets = trouver<wxNotebook>(ONGLETS);
  ASSERT_NE(onglets, nullptr);
  ASSERT_EQ(onglets->GetPageCount(), PAGES.size());
  EXPECT_EQ(onglets->GetSelection(), 0);
  for (std::size_t i = 0; i < PAGES.size(); ++i) {
    EXPECT_EQ(utf8(onglets->GetPageText(i)), PAGES[i].titre);
    EXPECT_EQ(utf8(onglets->GetPage(i)->GetName()), PAGES[i].nom);
  }

  // Siblings stand in creation order: the keyboard order.
  std::map<std::string, std::vector<std::string>> attendus;
  // Groups the names by parent while keeping table order. The notebook is a parent too, so its
  // panels are compared in the same way as the controls on a page.
  for (const Controle& c : TABLE) attendus[*c.parent ? c.parent : "MainPanel"].push_back(c.nom);
  for (const auto& [parent, noms] : attendus) {
    wxWindow* p = parent == "MainPanel" ? panneau : chercher_controle(panneau, parent);
    std::vector<std::string> enfants;
    // All the children are listed, so a window that the table does not know fails the comparison
    // as well as one that is missing or out of place.
    for (wxWindow* w : p->GetChildren()) enfants.push_back(utf8(w->GetName()));
    EXPECT_EQ(enfants, noms) << parent;
  }
}

// One control as it must appear after building. `pos` is checked on the built window, but `taille`
// on the table row, so the size that the toolkit finally gives the control plays no part here.
struct Echantillon {
  const char* nom;
  const char* texte;  // label, title or initial value
  Pos pos;
  Dim taille;
  const char* aide;
};

TEST_F(Fenetre, EchantillonsDeChaquePage) {
  construire_formulaire(panneau, "TournamentCreate");
  const Echantillon echantillons[] = {
      {"LbNom", "Nom :", {8, 11}, {104, 19}, ""},
      {"Label1", "Date de début :", {8, 131}, {104, 19}, ""},
      {"TextDateDebut",
       "1/1/2011",
       {112, 130},
       {72, 20},
       "Date de début du Tournoi (jj/mm/aaaa) indispensable"},
      {"TextDateFin", "2/1/2011", {268, 131}, {72, 20}, "Date de fin du Tournoi (jj/mm/aaaa) indispensable"},
      {"ComboEloType", "", {112, 250}, {128, 21}, "Classemenent Elo ou Rapide"},
      {"TextCadence", "", {277, 58}, {115, 20}, ""},
      {"TextUser", "", {344, 274}, {48, 20}, "Licence de l'utilisateur"},
      {"GroupBox5", "Prix par Club", {188, 192}, {208, 72}, ""},
      {"Label56", "11.", {99, 27}, {24, 19}, ""},
      {"TextPrixGeneral11", "", {128, 26}, {46, 20}, ""},
      {"TextPrixFeminin01", "", {209, 25}, {46, 20}, ""},
      {"ComboPrixLigue", "", {196, 130}, {64, 21}, ""},
      {"ComboPrixPartage", "", {88, 268}, {88, 21}, "S'applique aux prix généraux seulement"},
      {"GroupBox8",
       "Droits majorés",
       {272, 144},
       {120, 152},
       "Permet de renseigner le montant du à l'inscription des joueurs"},
      {"Label155", "Aprés le :", {280, 175}, {56, 19}, ""},
      {"TextPrixVeteran03", "", {216, 34}, {40, 20}, ""},
      {"Label148", "Inclure cat. inférieures :", {16, 263}, {128, 19}, ""},
      {"Label113", "<= Tranche 10 <=", {45, 250}, {94, 19}, ""},
      {"TextPrixElo1003", "", {347, 251}, {46, 20}, ""},
      {"TextPrixEloNC01", "", {199, 275}, {46, 20}, ""},
      {"ComboPrixEloCumul", "", {144, 8}, {104, 21}, "S'applique aux prix elo uniquement"},
      {"Label70", "Ronde 12 :", {24, 271}, {64, 19}, ""},
      {"TextDateRd10", "", {92, 226}, {104, 20}, ""},
      {"TextDateRd24", "", {272, 270}, {104, 20}, ""},
      {"GroupBox9",
       "Classement par Club",
       {8, 8},
       {188, 112},
       "Méthode pour réaliser le classement par club"},
      {"Label161", "Password :", {16, 223}, {80, 19}, ""},
      {"FTPPassword", "", {104, 222}, {280, 20}, "Mot de passe FTP"},
      {"ComboLigueMethode", "", {268, 33}, {112, 21}, ""},
      {"CmdClose", "Fermer", {48, 328}, {}, ""},
      {"TextPrixTotal", "", {320, 334}, {80, 20}, "Montant total des prix distribués"},
  };
  for (const Echantillon& e : echantillons) {
    SCOPED_TRACE(e.nom);
    wxWindow* w = trouver(e.nom);
    ASSERT_NE(w, nullptr);
    auto* champ = dynamic_cast<wxTextCtrl*>(w);
    // The content of a text field is its value, not its label; for other controls the label is
    // read.
    EXPECT_EQ(utf8(champ ? champ->GetValue() : w->GetLabel()), e.texte);
    // Positions are relative to the parent: a page's control counts from its page, the buttons and
    // the total from the panel.
    EXPECT_EQ(w->GetPosition(), wxPoint(e.pos));
    EXPECT_EQ(ligne(e.nom).taille.largeur, e.taille.largeur);
    EXPECT_EQ(ligne(e.nom).taille.hauteur, e.taille.hauteur);
    EXPECT_EQ(utf8(w->GetToolTipText()), e.aide);
  }
  // Both buttons keep the toolkit's size for their text, and overlap: the dialog base lines them up.
  for (const char* b : {"CmdSave", "CmdClose"})
    EXPECT_EQ(trouver(b)->GetSize(), trouver(b)->GetBestSize()) << b;
  EXPECT_TRUE(trouver<wxStaticBox>("GroupBox12"));
  EXPECT_TRUE(trouver<wxStaticText>("Label167"));

  // Styles: right-aligned input, masked password, right or centred labels in fixed boxes.
  EXPECT_TRUE(trouver("TextVersion")->HasFlag(wxTE_RIGHT));
  EXPECT_FALSE(trouver("TextUser")->HasFlag(wxTE_RIGHT));
  EXPECT_TRUE(trouver("FTPPassword")->HasFlag(wxTE_PASSWORD));
  EXPECT_FALSE(trouver("FTPLogin")->HasFlag(wxTE_PASSWORD));
  EXPECT_TRUE(trouver("Label104")->HasFlag(wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE));
  EXPECT_TRUE(trouver("Label167")->HasFlag(wxALIGN_RIGHT | wxST_NO_AUTORESIZE));

  // Only the two information fields are disabled.
  for (const Controle& c : TABLE) {
    // The names are C strings, so one side is made a std::string to compare the characters and not
    // the pointers.
    const bool info = c.nom == std::string("TextVersion") || c.nom == std::string("TextUser");
    // IsThisEnabled reads the control's own state and ignores its parents, so the result does not
    // depend on the notebook or the page.
    EXPECT_EQ(trouver(c.nom)->IsThisEnabled(), !info) << c.nom;
  }
}

// Checks what lists and number fields hold just after building, before any code fills them.
TEST_F(Fenetre, ListesEtCompteurs) {
  construire_formulaire(panneau, "TournamentCreate");
  // The lists with fixed entries. A list not named here must be empty, which the lookup below
  // turns into an empty expected vector.
  const std::map<std::string, std::vector<std::string>> choix = {
      {"ComboPairingType", {"Standard", "Haley", "Accéléré Dégressif", "Accéléré Niçois", "Berger"}},
      {"ComboPrixCatInferieur", {"NON", "OUI"}},
      {"ComboDecomptePoints", {"NON", "OUI"}},
  };
  for (const Controle& c : TABLE) {
    if (c.sorte != Sorte::liste) continue;
    auto* liste = trouver<wxChoice>(c.nom);
    ASSERT_NE(liste, nullptr);
    std::vector<std::string> vus;
    for (unsigned i = 0; i < liste->GetCount(); ++i) vus.push_back(utf8(liste->GetString(i)));
    const auto attendus = choix.find(c.nom);
    EXPECT_EQ(vus, attendus == choix.end() ? std::vector<std::string>{} : attendus->second) << c.nom;
    // No entry is preselected, not even in the lists that have fixed ones.
    EXPECT_EQ(liste->GetSelection(), wxNOT_FOUND) << c.nom;
  }
  struct Compteur {
    const char* nom;
    int min, max, valeur;
  };
  // The five number fields of the form: one on the general page, which starts at 7 within 1 to 36,
  // and the four of the standings page, which start at 0 within 0 to 100.
  for (const Compteur& n :
       {Compteur{"UpDownNbrRondes", 1, 36, 7}, Compteur{"UpDownLigueNbrJoueurs", 0, 100, 0},
        Compteur{"UpDownLiguePlaceMaxi", 0, 100, 0}, Compteur{"UpDownClubNbrJoueurs", 0, 100, 0},
        Compteur{"UpDownClubPlaceMaxi", 0, 100, 0}}) {
    auto* spin = trouver<wxSpinCtrl>(n.nom);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetMin(), n.min) << n.nom;
    EXPECT_EQ(spin->GetMax(), n.max) << n.nom;
    EXPECT_EQ(spin->GetValue(), n.valeur) << n.nom;
  }
}

// Takes a picture of each page in turn. Only the existence of the file is checked, not what the
// picture shows.
TEST_F(Fenetre, CaptureDeChaquePage) {
  construire(panneau);
  cadre->Show();
  auto* onglets = trouver<wxNotebook>(ONGLETS);
  ASSERT_NE(onglets, nullptr);
  for (std::size_t i = 0; i < PAGES.size(); ++i) {
    // ChangeSelection switches the page without sending page-change events. The pause that follows
    // lets the new page be drawn before the capture.
    onglets->ChangeSelection(i);
    pomper(50ms);
    const auto fichier =
        capturer(cadre, "qovi", std::string("formulaire_tournament_create_") + PAGES[i].capture);
    EXPECT_TRUE(std::filesystem::exists(fichier)) << fichier;
  }
}

}  // namespace
}  // namespace qovi::forms::TournamentCreate
