// The draw page on a real tab of real tournament files: round robins and cups, draws, typing, undo,
// freezing after pairing, the cup options, and the store that must succeed before the page moves on.
#include "berger/panneau_tirage.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "berger/berger.h"
#include "coupe/coupe.h"
#include "coupe/tableau.h"
#include "cup_tiebreak/regle_dialog.h"
#include "essai/essai_ui.h"
#include "fichier/tournoi.h"
#include "reference/complement.h"
#include "texte_ui.h"
#include "tournoi/actions/appariement/toutes_rondes.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms::berger {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;

void cliquer(wxWindow* w, wxEventType type = wxEVT_BUTTON) {
  wxCommandEvent e(type, w->GetId());
  e.SetEventObject(w);
  if (auto* c = dynamic_cast<wxCheckBox*>(w)) e.SetInt(c->GetValue());
  if (auto* r = dynamic_cast<wxRadioBox*>(w)) e.SetInt(r->GetSelection());
  w->GetEventHandler()->ProcessEvent(e);
}

void touche(wxWindow* w, int code, bool ctrl = false) {
  wxKeyEvent e(wxEVT_KEY_DOWN);
  e.m_keyCode = code;
  e.SetControlDown(ctrl);
  e.SetEventObject(w);
  w->GetEventHandler()->ProcessEvent(e);
}

wxButton* bouton(PanneauTirage& p, const std::string& libelle) {
  for (wxWindow* w : p.GetChildren())
    if (auto* b = dynamic_cast<wxButton*>(w); b && utf8(b->GetLabel()) == libelle) return b;
  ADD_FAILURE() << libelle;
  return nullptr;
}

std::string texte(const wxStaticText* s) { return utf8(s->GetLabelText()); }
// The text without the line breaks that wrapping adds.
std::string a_plat(const wxStaticText* s) {
  std::string t = texte(s);
  std::replace(t.begin(), t.end(), '\n', ' ');
  return t;
}

// A static text of the page holds `fragment` once wrapping is undone.
bool montre(const PanneauTirage& p, const std::string& fragment) {
  for (const wxWindow* w : p.GetChildren())
    if (const auto* s = dynamic_cast<const wxStaticText*>(w);
        s && a_plat(s).find(fragment) != std::string::npos)
      return true;
  return false;
}

std::vector<std::string> cellules(const PanneauTirage& p, int col) {
  std::vector<std::string> c;
  for (int i = 0; i < p.n; ++i) c.push_back(utf8(p.grille->GetCellValue(i, col)));
  return c;
}

// Ref -> number as the grid shows it.
std::map<int, int> grille_numeros(const PanneauTirage& p) {
  std::map<int, int> m;
  const Valeurs v = p._valeurs();
  for (int i = 0; i < p.n; ++i)
    if (v[static_cast<std::size_t>(i)])
      m[p.refs[static_cast<std::size_t>(i)]] = *v[static_cast<std::size_t>(i)];
  return m;
}

bool permutation(const Valeurs& v) {
  std::set<int> vus;
  for (const auto& x : v)
    if (!x || *x < 1 || *x > static_cast<int>(v.size()) || !vus.insert(*x).second) return false;
  return true;
}

class Tirage : public forms::essai::Onglet {
 protected:
  std::string berger(const std::string& nom, int joueurs, int rondes) {
    const std::string chemin = tournoi(nom, joueurs, rondes);
    db::Tournoi(chemin).set_info("Genre", "ToutesRondes");
    return chemin;
  }
  std::string coupe(const std::string& nom, int joueurs) {
    const std::string chemin = tournoi(nom, joueurs, db::coupe::nb_tours(joueurs));
    db::coupe::definir(fs::path(chemin), true);
    return chemin;
  }
  PanneauTirage& page(TournoiPanel& o) {
    o.pages->SetSelection(static_cast<size_t>(o._index_page(PAGE_TIRAGE)));
    pomper(50ms);
    EXPECT_EQ(o.page(), PAGE_TIRAGE);
    return *o.tirage;
  }
  static std::map<int, int> stockes(const std::string& chemin, bool est_coupe) {
    const db::Tournoi t(chemin, true);
    return est_coupe ? db::coupe::lire_numeros(t) : db::berger::lire_numeros(t);
  }
};

TEST_F(Tirage, ToutesRondesDeDixTirageDoublonAnnulerPuisFige) {
  construire();
  const std::string chemin = berger("Berger10", 10, 9);
  TournoiPanel& o = onglet(chemin);
  PanneauTirage& p = page(o);
  ASSERT_EQ(p.n, 10);
  EXPECT_EQ(p.couleurs, nullptr);
  EXPECT_EQ(p.petite, nullptr);
  EXPECT_EQ(cellules(p, C_NOM).front(), "MARTIN Paul");  // the best rated first
  EXPECT_EQ(cellules(p, C_COTE).front(), "2200");
  EXPECT_EQ(utf8(p.grille->GetColLabelValue(C_COTE)), "Elo");
  EXPECT_EQ(texte(p.etat), "10 numéros manquants (« Au hasard » pour compléter).");
  EXPECT_EQ(p.etat->GetForegroundColour(), ROUGE);
  EXPECT_EQ(p.grille->GetCellBackgroundColour(0, C_NUM), FOND_VIDE);
  EXPECT_FALSE(p.annuler->IsEnabled());
  EXPECT_EQ(texte(p.portee), ASTUCE_SELECTION);
  {  // the help zone shows the help of the control under the mouse
    wxButton* hasard = bouton(p, "Au hasard");
    wxMouseEvent entree(wxEVT_ENTER_WINDOW);
    entree.SetEventObject(hasard);
    hasard->GetEventHandler()->ProcessEvent(entree);
    EXPECT_EQ(a_plat(dynamic_cast<wxStaticText*>(p.aide)), utf8(hasard->GetToolTipText()));
  }

  {
    Reponses r;  // nothing held a number: no question
    cliquer(bouton(p, "Au hasard"));
    EXPECT_TRUE(r.vues.empty());
  }
  EXPECT_TRUE(permutation(p._valeurs()));
  EXPECT_EQ(stockes(chemin, false), grille_numeros(p));
  EXPECT_EQ(texte(p.etat), "Chaque joueur a un numéro.");
  EXPECT_EQ(texte(p.libres), "Numéros disponibles : aucun");
  EXPECT_TRUE(p.annuler->IsEnabled());
  const auto tires = grille_numeros(p);
  o.rafraichir();  // its own write does not rebuild the page
  EXPECT_EQ(p._historique.size(), 1u);
  wxGrid* g = p.grille;
  capturer(frame, "qovi", "tirage_berger");

  // Row 1 typed with row 0's number: both flagged, stored as they are.
  const wxString premier = g->GetCellValue(0, C_NUM);
  const int libere = *p._valeurs()[1];
  g->SetCellValue(1, C_NUM, premier);
  wxGridEvent change(g->GetId(), wxEVT_GRID_CELL_CHANGED, g, 1, C_NUM);
  g->GetEventHandler()->ProcessEvent(change);
  EXPECT_EQ(g->GetCellBackgroundColour(0, C_NUM), FOND_ERREUR);
  EXPECT_EQ(g->GetCellBackgroundColour(1, C_NUM), FOND_ERREUR);
  EXPECT_EQ(texte(p.etat), "2 numéros en double ou hors de 1 à 10.");
  EXPECT_EQ(texte(p.libres), "Numéros disponibles : " + std::to_string(libere));
  EXPECT_EQ(stockes(chemin, false).at(p.refs[1]), std::stoi(utf8(premier)));

  touche(g, 'Z', true);  // Ctrl+Z
  EXPECT_EQ(grille_numeros(p), tires);
  EXPECT_EQ(stockes(chemin, false), tires);
  cliquer(p.annuler);
  EXPECT_TRUE(stockes(chemin, false).empty());
  EXPECT_FALSE(p.annuler->IsEnabled());

  // "Ordre du classement": no. 1 to the best rated; asked once numbers are there, No keeps them.
  cliquer(bouton(p, "Ordre du classement"));
  EXPECT_EQ(cellules(p, C_NUM),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  {
    Reponses r;
    r.repondre(wxID_NO);
    cliquer(bouton(p, "Effacer"));
    ASSERT_EQ(r.vues.size(), 1u);
    EXPECT_EQ(r.vues[0].titre, "Qovi - Tirage");
    EXPECT_EQ(r.vues[0].message.substr(0, r.vues[0].message.find('\n')),
              "10 numéros déjà attribués seront remplacés ou effacés.");
  }
  EXPECT_EQ(cellules(p, C_NUM).back(), "10");

  // The first pairing freezes the numbers: rows in number order, nothing editable.
  g->SetCellValue(0, C_NUM, wx("2"));
  g->SetCellValue(1, C_NUM, wx("1"));
  p._modifie();
  o.t->apparier(1, p.refs[0], p.refs[9]);
  o.rafraichir();
  EXPECT_TRUE(p.fige);
  EXPECT_TRUE(p._historique.empty());
  EXPECT_EQ(cellules(p, C_NUM),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(cellules(p, C_NOM)[0], "BERNARD Claire");
  EXPECT_FALSE(p.grille->IsEditable());
  EXPECT_FALSE(bouton(p, "Au hasard")->IsEnabled());
  EXPECT_FALSE(p.annuler->IsEnabled());
  EXPECT_TRUE(montre(p, "Rondes appariées : numéros figés (Apparier réapparie toutes les rondes avec eux)."));
  capturer(frame, "qovi", "tirage_berger_fige");
}

TEST_F(Tirage, CoupeDeTreizeAvecPetiteFinale) {
  construire();
  const std::string chemin = coupe("Coupe13", 13);
  TournoiPanel& o = onglet(chemin);
  PanneauTirage& p = page(o);
  ASSERT_EQ(p.n, 13);
  EXPECT_TRUE(
      montre(p,
             "13 joueurs : tableau de 16 places, 4 tours ; qualifiés d'office au 1er tour : n°1 à 3 ; "
             "4 rondes."));
  EXPECT_TRUE(montre(p, "Numéros complets : le bouton Apparier apparie la ronde 1."));
  ASSERT_NE(p.petite, nullptr);
  EXPECT_TRUE(p.petite->IsEnabled());
  EXPECT_FALSE(p.petite->GetValue());
  ASSERT_NE(p.couleurs, nullptr);
  EXPECT_EQ(p.couleurs->GetSelection(), 1);  // "equilibrer" when nothing is stored

  cliquer(bouton(p, "Au hasard"));
  EXPECT_TRUE(permutation(p._valeurs()));
  p.petite->SetValue(true);
  cliquer(p.petite, wxEVT_CHECKBOX);
  p.couleurs->SetSelection(0);
  cliquer(p.couleurs, wxEVT_RADIOBOX);
  pomper(50ms);  // the deferred refresh of the tab
  EXPECT_EQ(p._historique.size(), 1u);

  const db::complement::Objet record = db::complement::lire(chemin).at("coupe");
  EXPECT_EQ(record.at("petite_finale"), true);
  EXPECT_EQ(record.at("couleurs"), "alterner");
  EXPECT_EQ(record.at("numeros").size(), 13u);
  EXPECT_EQ(stockes(chemin, true), grille_numeros(p));

  // The rule dialog: cancelled, the text stays; a new final designation, the text follows.
  const std::string avant = texte(p.texte_departage);
  {
    Reponses r;
    r.repondre(wxID_CANCEL);
    cliquer(bouton(p, "Règle de départage..."));
    EXPECT_EQ(r.vues.size(), 1u);
  }
  EXPECT_EQ(texte(p.texte_departage), avant);
  {
    Reponses r;
    r.agir([](wxDialog& d) {
      auto& regle = dynamic_cast<RegleDialog&>(d);
      regle.final->SetSelection(1 - regle.final->GetSelection());
      regle._lire();
      return wxID_OK;
    });
    cliquer(bouton(p, "Règle de départage..."));
  }
  EXPECT_NE(texte(p.texte_departage), avant);
  EXPECT_TRUE(db::complement::lire(chemin).at("coupe").contains("departage"));
  const std::string regle = texte(p.texte_departage);
  EXPECT_EQ(wx(regle).Left(1), wx(regle).Left(1).Upper());
  capturer(frame, "qovi", "tirage_coupe");
}

// The third-place box is checked again on the click: the final was paired after the page was built.
TEST_F(Tirage, PetiteFinaleRefuseeQuandLaFinaleEstAppariee) {
  construire();
  const std::string chemin = coupe("Coupe4", 4);
  std::vector<int> refs;
  {
    db::Tournoi t(chemin);
    std::map<int, int> numeros;
    for (const db::Joueur* j : t.liste_joueurs()) {
      refs.push_back(j->ref);
      numeros[j->ref] = static_cast<int>(refs.size());
    }
    db::coupe::ecrire_numeros(t, numeros);
    t.apparier(1, refs[0], refs[3]);
    t.apparier(1, refs[1], refs[2]);
  }
  TournoiPanel& o = onglet(chemin);
  PanneauTirage& p = page(o);
  ASSERT_TRUE(p.fige);
  ASSERT_TRUE(p.petite->IsEnabled());
  o.t->apparier(2, refs[0], refs[1]);  // the final, behind the page's back

  Reponses r;
  p.petite->SetValue(true);
  cliquer(p.petite, wxEVT_CHECKBOX);
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].message, "La finale est déjà appariée : la petite finale ne peut plus être modifiée.");
  EXPECT_FALSE(p.petite->GetValue());
  EXPECT_FALSE(p.petite->IsEnabled());
  EXPECT_FALSE(db::complement::lire(chemin).at("coupe").contains("petite_finale"));
}

// A store that fails leaves the grid, the undo history and the file as they were.
TEST_F(Tirage, EchecDEcritureRienNeBouge) {
  construire();
  const std::string chemin = berger("Berger4", 4, 3);
  TournoiPanel& o = onglet(chemin);
  PanneauTirage& p = page(o);
  ASSERT_EQ(p.n, 4);
  p.grille->SetCellValue(0, C_NUM, wx("1"));
  p._modifie();
  ASSERT_EQ(p._historique.size(), 1u);
  // The side file becomes a folder: reading sees nothing, writing fails.
  const fs::path annexe = db::complement::chemin(chemin);
  fs::remove(annexe);
  fs::create_directory(annexe);
  for (auto action : {+[](PanneauTirage& q) {
                        q.grille->SetCellValue(1, C_NUM, wx("2"));
                        q._modifie();
                      },
                      +[](PanneauTirage& q) { q._annuler(); }}) {
    EXPECT_THROW(action(p), std::exception);
    EXPECT_EQ(cellules(p, C_NUM), (std::vector<std::string>{"1", "", "", ""}));
    EXPECT_EQ(p._dernier, (Valeurs{1, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(p._historique.size(), 1u);
    EXPECT_TRUE(p.annuler->IsEnabled());
  }
  fs::remove(annexe);
  p._annuler();
  EXPECT_EQ(cellules(p, C_NUM), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_TRUE(stockes(chemin, false).empty());
  EXPECT_TRUE(db::complement::lire(chemin).contains("berger"));
}

// Typing: what a cell reads as, which characters reach it, Delete with and without a selection.
TEST_F(Tirage, SaisieEtSelection) {
  construire();
  const std::string chemin = berger("Berger6", 6, 5);
  TournoiPanel& o = onglet(chemin);
  PanneauTirage& p = page(o);
  ASSERT_EQ(p.n, 6);
  const char* cellules[] = {" 12 ", "007", "x", "é", "", "  "};
  for (int i = 0; i < 6; ++i) p.grille->SetCellValue(i, C_NUM, wx(cellules[i]));
  EXPECT_EQ(p._valeurs(), (Valeurs{12, 7, 0, 0, std::nullopt, std::nullopt}));

  for (const auto& [code, passe] : {std::pair{int('5'), true},
                                    {int('a'), false},
                                    {int(' '), false},
                                    {int('-'), false},
                                    {WXK_TAB, true},
                                    {WXK_BACK, true},
                                    {233, true}}) {
    wxKeyEvent e(wxEVT_CHAR);
    e.m_keyCode = code;
    e.Skip(false);
    PanneauTirage::_touche_numero(e);
    EXPECT_EQ(e.GetSkipped(), passe) << code;
  }

  // Six players holding 3, -, 3, 9, x, -.
  p._ecrire({3, std::nullopt, 3, 9, 0, std::nullopt}, false);
  EXPECT_EQ(texte(p.etat),
            "2 numéros manquants (« Au hasard » pour compléter) ; 4 numéros en double ou hors de 1 à 6.");
  EXPECT_EQ(texte(p.libres), "Numéros disponibles : 1, 2, 4, 5, 6");
  for (int i : {0, 2, 3, 4}) EXPECT_EQ(p.grille->GetCellBackgroundColour(i, C_NUM), FOND_ERREUR) << i;
  EXPECT_EQ(stockes(chemin, false), (std::map<int, int>{{p.refs[0], 3}, {p.refs[2], 3}, {p.refs[3], 9}}));
  {
    Reponses r;  // only empty rows drawn: nothing replaced, nothing asked
    cliquer(bouton(p, "Au hasard"));
    EXPECT_TRUE(r.vues.empty());
  }
  const Valeurs v = p._valeurs();
  EXPECT_EQ((Valeurs{v[0], v[2], v[3], v[4]}), (Valeurs{3, 3, 9, 0}));
  EXPECT_NE(v[1], v[5]);
  for (std::size_t i : {1u, 5u}) EXPECT_TRUE(*v[i] >= 1 && *v[i] <= 6 && *v[i] != 3) << i;

  // Delete: the cursor cell alone, then the selected rows, never asking.
  p.grille->SetGridCursor(1, C_NUM);
  touche(p.grille, WXK_DELETE);
  EXPECT_EQ(p._valeurs()[1], std::nullopt);
  p.grille->SetGridCursor(1, C_NOM);
  const Valeurs avant = p._valeurs();
  touche(p.grille, WXK_DELETE);  // a column without numbers: nothing
  EXPECT_EQ(p._valeurs(), avant);
  p.grille->SelectRow(2);
  p.grille->SelectRow(3, true);
  pomper(20ms);
  p._maj_portee();
  EXPECT_EQ(texte(p.portee), "Sélection : 2");
  {
    Reponses r;
    touche(p.grille, WXK_BACK);
    EXPECT_TRUE(r.vues.empty());
  }
  EXPECT_EQ(p._valeurs()[2], std::nullopt);
  EXPECT_EQ(p._valeurs()[3], std::nullopt);
  EXPECT_EQ(p._valeurs()[0], 3);
}

// Only the 50 most recent earlier states come back.
TEST_F(Tirage, CinquanteNiveauxDAnnulation) {
  construire();
  TournoiPanel& o = onglet(berger("Berger2", 2, 1));
  PanneauTirage& p = page(o);
  for (int k = 1; k <= 51; ++k) p._ecrire({k, std::nullopt}, false);
  EXPECT_EQ(p._historique.size(), 50u);
  for (int k = 0; k < 60; ++k) p._annuler();
  EXPECT_EQ(p._valeurs(), (Valeurs{1, std::nullopt}));
  EXPECT_FALSE(p.annuler->IsEnabled());
}

// Pairing without numbers brings the draw page up, built.
TEST_F(Tirage, ApparierSansNumerosMontreLaPage) {
  construire();
  TournoiPanel& o = onglet(berger("Berger10a", 10, 9));
  ASSERT_NE(o.page(), PAGE_TIRAGE);
  Reponses r;
  apparier_berger(o.actions());
  EXPECT_EQ(o.page(), PAGE_TIRAGE);
  EXPECT_EQ(o.tirage->n, 10);
  EXPECT_TRUE(o.t->appariements(1).empty());
}

// The page follows its tournament: rebuilt for a change of what it shows, kept otherwise.
TEST_F(Tirage, ReconstruitSeulementQuandLaSignatureChange) {
  construire();
  const std::string suisse = tournoi("Suisse8", 8, 5);
  TournoiPanel& s = onglet(suisse);
  s.tirage->actualiser();
  EXPECT_FALSE(s.tirage->_sig);
  EXPECT_TRUE(s.tirage->GetChildren().empty());

  const std::string chemin = berger("Berger8", 8, 7);
  TournoiPanel& o = onglet(chemin);
  PanneauTirage& p = page(o);
  p._ecrire({1, 2, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
            false);
  p.grille->SelectRow(4);
  o.rafraichir();
  EXPECT_EQ(p._historique.size(), 1u);
  EXPECT_EQ(p._selection(), std::vector<int>{4});

  // Numbers written by another hand (a restored backup): rebuilt, the history gone.
  db::berger::ecrire_numeros(*o.t, {{p.refs[7], 1}});
  o.rafraichir();
  EXPECT_TRUE(p._historique.empty());
  EXPECT_EQ(cellules(p, C_NUM)[7], "1");
  EXPECT_TRUE(p._selection().empty());
  p._ecrire({std::nullopt, 3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1},
            false);
  o.t->set_info("NbrRondes", "14");
  o.rafraichir();
  EXPECT_TRUE(p._historique.empty());
  EXPECT_TRUE(montre(p, "le tournoi compte 14 rondes."));

  // No longer a round robin: the tab removes the page; the panel alone empties itself.
  o.t->set_info("Genre", "Suisse");
  o.rafraichir();
  EXPECT_EQ(o._index_page(PAGE_TIRAGE), -1);
  p.actualiser();
  EXPECT_TRUE(p.GetChildren().empty());
}

// Selected rows take the draw: the smallest numbers the others leave free, in order or drawn.
TEST_F(Tirage, TiragesSurLesLignesSelectionnees) {
  construire();
  TournoiPanel& o = onglet(berger("Berger8s", 8, 7));
  PanneauTirage& p = page(o);
  const Valeurs depart{5, 6, 7, 8, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  for (const std::string action : {"Ordre du classement", "Au hasard, premiers n°", "Au hasard"}) {
    p._ecrire(depart, false);
    p.grille->ClearSelection();
    p.grille->SelectBlock(0, C_NOM, 3, C_COTE);
    Reponses r;
    r.repondre(wxID_YES);
    cliquer(bouton(p, action));
    // A new draw gives each line its own number again once in 1,680 draws: nothing is replaced, nothing
    // asked, and the prepared answer waits for the next draw.
    for (int k = 0; action == std::string("Au hasard") && r.vues.empty() && k < 10; ++k) {
      EXPECT_EQ((Valeurs{p._valeurs()[0], p._valeurs()[1], p._valeurs()[2], p._valeurs()[3]}),
                (Valeurs{5, 6, 7, 8}));
      cliquer(bouton(p, action));
    }
    if (action != "Au hasard") {
      ASSERT_EQ(r.vues.size(), 1u) << action;
      EXPECT_EQ(r.vues[0].message.substr(0, r.vues[0].message.find('\n')),
                "4 numéros déjà attribués seront remplacés ou effacés.");
    }
    const Valeurs v = p._valeurs();
    const std::set<int> haut{*v[0], *v[1], *v[2], *v[3]};
    EXPECT_EQ(haut.size(), 4u) << action;
    if (action == "Au hasard") {
      EXPECT_TRUE(*haut.begin() >= 1 && *haut.rbegin() <= 8);
    } else {
      EXPECT_EQ(haut, (std::set<int>{1, 2, 3, 4})) << action;
    }
    if (action == "Ordre du classement") {
      EXPECT_EQ((Valeurs{v[0], v[1], v[2], v[3]}), (Valeurs{1, 2, 3, 4}));
    }
    EXPECT_EQ((Valeurs{v[4], v[5], v[6], v[7]}), (Valeurs(4, std::nullopt))) << action;
  }
}

// The third place needs a semi-final stage; a cup without players says so in red.
TEST_F(Tirage, PetiteFinaleSelonLeTableau) {
  construire();
  for (const auto& [joueurs, permise] : {std::pair{0, false}, {2, false}, {3, true}}) {
    TournoiPanel& o = onglet(coupe("Coupe" + std::to_string(joueurs), joueurs));
    PanneauTirage& p = page(o);
    ASSERT_NE(p.petite, nullptr);
    EXPECT_EQ(p.petite->IsEnabled(), permise) << joueurs;
    EXPECT_EQ(montre(p, "Il faut au moins 2 joueurs"), joueurs == 0) << joueurs;
  }
}

// Up and Down in an open editor keep the typed number and move on; on the last row the cursor stays.
TEST_F(Tirage, FlechesDansLEditeur) {
  construire();
  TournoiPanel& o = onglet(berger("Berger3", 3, 3));
  PanneauTirage& p = page(o);
  for (const auto& [ligne, fleche, chiffre, apres] :
       {std::tuple{0, WXK_DOWN, "2", 1}, {2, WXK_DOWN, "3", 2}, {1, WXK_UP, "1", 0}}) {
    p.grille->SetGridCursor(ligne, C_NUM);
    p.grille->EnableCellEditControl();
    ASSERT_TRUE(p.grille->IsCellEditControlShown());
    wxGridCellEditor* editeur = p.grille->GetCellEditor(ligne, C_NUM);
    auto* champ = dynamic_cast<wxTextCtrl*>(editeur->GetControl());
    editeur->DecRef();
    ASSERT_NE(champ, nullptr);
    champ->ChangeValue(wx(chiffre));
    touche(champ, fleche);
    EXPECT_FALSE(p.grille->IsCellEditControlEnabled());
    EXPECT_EQ(p.grille->GetGridCursorRow(), apres);
    EXPECT_EQ(cellules(p, C_NUM)[static_cast<std::size_t>(ligne)], chiffre);
  }
  EXPECT_EQ(stockes(o.t->path().string(), false).size(), 3u);
}

}  // namespace
}  // namespace qovi::forms::berger
