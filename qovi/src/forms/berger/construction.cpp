// The build of the draw page: the grid in ranking order (number order once frozen), the draw buttons and
// undo, the cup options, the explanation, the status lines and the help zone.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "berger/aide_tirage.h"
#include "berger/berger.h"
#include "berger/panneau_tirage.h"
#include "coupe/coupe.h"
#include "coupe/tableau.h"
#include "application.h"
#include "fichier/tournoi.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::berger {

using common3::ui::cree;
using common3::ui::wx;

namespace {

constexpr int LARGEURS[] = {50, 230, 60};
constexpr int LARGEUR_GRILLE = LARGEURS[0] + LARGEURS[1] + LARGEURS[2] + 24;

// The rating under the tournament's rating name, else the "Elo" field: the first neither missing,
// empty nor zero.
std::string cote(const db::Joueur& j, const std::string& nom) {
  for (const std::string& cle : {nom, std::string("Elo")}) {
    const db::Valeur& v = db::champ(j.fiche, cle);
    const std::string texte = db::texte(v);
    if (texte.empty() || db::reel(v).value_or(1) == 0) continue;
    return texte;
  }
  return {};
}

std::vector<int> ordre_des_lignes(const db::Tournoi& t, const std::map<int, int>& numeros, bool fige) {
  const std::map<int, int> rangs = db::berger::numeros_classement(t);
  std::vector<int> refs;
  for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
  std::stable_sort(refs.begin(), refs.end(), [&](int a, int b) { return rangs.at(a) < rangs.at(b); });
  if (fige) {
    const int sans = static_cast<int>(refs.size()) + 1;
    const auto numero = [&](int ref) {
      const auto it = numeros.find(ref);
      return it == numeros.end() ? sans : it->second;
    };
    std::stable_sort(refs.begin(), refs.end(), [&](int a, int b) { return numero(a) < numero(b); });
  }
  return refs;
}

// Any true value asks for the third-place match.
bool petite_finale_demandee(const db::Tournoi& t) {
  const auto reglages = db::coupe::reglages(t);
  if (!reglages) return false;
  const auto v = reglages->find("petite_finale");
  if (v == reglages->end() || v->is_null()) return false;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0;
  if (v->is_string()) return !v->get_ref<const std::string&>().empty();
  return !v->empty();
}

}  // namespace

void PanneauTirage::_creer_grille(const std::map<int, int>& numeros) {
  const db::Tournoi& t = tournoi();
  std::map<int, const db::Joueur*> joueurs;
  for (const db::Joueur* j : t.liste_joueurs()) joueurs[j->ref] = j;
  const std::string rating = t.classement();

  grille = cree<wxGrid>(this, wxID_ANY);
  grille->CreateGrid(n, 3);
  grille->HideRowLabels();
  for (const auto& [col, titre] : {std::pair{C_NUM, std::string("N°")},
                                   std::pair{C_NOM, std::string("Joueur")}, std::pair{C_COTE, rating}}) {
    grille->SetColLabelValue(col, wx(titre));
    grille->SetColSize(col, LARGEURS[col]);
  }
  const wxColour fond = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  for (int i = 0; i < n; ++i) {
    const int ref = refs[static_cast<std::size_t>(i)];
    const auto numero = numeros.find(ref);
    grille->SetCellValue(i, C_NUM, numero == numeros.end() ? wxString() : wx(std::to_string(numero->second)));
    grille->SetCellAlignment(i, C_NUM, wxALIGN_CENTRE, wxALIGN_CENTRE);
    grille->SetCellValue(i, C_NOM, wx(joueurs.at(ref)->nom_complet()));
    grille->SetCellValue(i, C_COTE, wx(cote(*joueurs.at(ref), rating)));
    grille->SetCellAlignment(i, C_COTE, wxALIGN_RIGHT, wxALIGN_CENTRE);
    for (int col : {C_NOM, C_COTE}) {
      grille->SetReadOnly(i, col);
      grille->SetCellBackgroundColour(i, col, fond);
    }
  }
  if (n > 0) grille->SetGridCursor(0, C_NUM);
  if (fige) grille->EnableEditing(false);
  grille->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& e) {
    e.Skip();
    _modifie();
  });
  grille->Bind(wxEVT_GRID_EDITOR_CREATED, &PanneauTirage::_editeur_cree, this);
  grille->Bind(wxEVT_KEY_DOWN, &PanneauTirage::_touche_grille, this);
  grille->Bind(wxEVT_GRID_RANGE_SELECTING, &PanneauTirage::_en_selection, this);
  const auto compter_apres = [this](wxEvent& e) {
    e.Skip();
    common3::ui::differer(this, [this] { _maj_portee(); });
  };
  grille->Bind(wxEVT_GRID_RANGE_SELECTED, compter_apres);
  grille->Bind(wxEVT_GRID_SELECT_CELL, compter_apres);
  grille->SetMinSize(wxSize(LARGEUR_GRILLE, 200));
}

void PanneauTirage::_construire(const std::string& mode_) {
  const db::Tournoi& t = tournoi();
  mode = mode_;
  module = &module_tirage(mode);
  fige = tirage_fige(t, mode);
  const std::map<int, int> numeros = module->lire_numeros(t);
  refs = ordre_des_lignes(t, numeros, fige);
  n = static_cast<int>(refs.size());
  _creer_grille(numeros);

  wxSizer* boutons = _colonne_boutons();
  wxSizer* reglages = _options_coupe();
  wxStaticText* explication = _explication();
  etat = cree<wxStaticText>(this, wxID_ANY, wxString());
  libres = cree<wxStaticText>(this, wxID_ANY, wxString());
  portee = cree<wxStaticText>(this, wxID_ANY, wxString());
  portee->SetMinSize(wxSize(LARGEUR_GRILLE, -1));

  auto* gauche = cree<wxBoxSizer>(wxVERTICAL);
  gauche->Add(grille, 1, wxEXPAND);
  gauche->Add(portee, 0, wxTOP, 4);
  auto* haut = cree<wxBoxSizer>(wxHORIZONTAL);
  haut->Add(boutons, 0);
  haut->Add(reglages, 0, wxLEFT, 16);
  auto* droite = cree<wxBoxSizer>(wxVERTICAL);
  droite->Add(haut, 0);
  droite->Add(explication, 0, wxTOP, 16);
  if (couleurs) droite->Add(couleurs, 0, wxTOP, 12);
  droite->Add(etat, 0, wxTOP, 12);
  droite->Add(libres, 0, wxTOP, 6);
  auto* corps = cree<wxBoxSizer>(wxHORIZONTAL);
  corps->Add(gauche, 0, wxEXPAND | wxALL, 12);
  corps->Add(droite, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 12);
  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  racine->Add(corps, 1, wxEXPAND);
  aide = zone_aide_sizer(this, racine);
  SetSizer(racine);

  _dernier = _valeurs();
  _verifier();
  _maj_portee();
  Layout();
  FitInside();
}

wxSizer* PanneauTirage::_colonne_boutons() {
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  const std::tuple<const char*, std::function<void()>, const char*> tirages[] = {
      {"Au hasard", [this] { _hasard(); },
       "Lignes sélectionnées : nouveau tirage de leurs numéros. Sans sélection : tirer au sort les numéros "
       "manquants (parmi ceux qui restent libres)"},
      {"Au hasard, premiers n°", [this] { _hasard_premiers(); },
       "Lignes sélectionnées : les plus petits numéros libres, tirés au sort entre elles (têtes de série "
       "tirées au sort : sélectionner les k premières lignes). Sans sélection : nouveau tirage de tous les "
       "numéros"},
      {"Ordre du classement", [this] { _classement(); },
       "Lignes sélectionnées : les plus petits numéros libres, dans l'ordre du classement (têtes de série : "
       "sélectionner les k premières lignes). Sans sélection : n°1 au mieux classé"},
      {"Effacer", [this] { _effacer(); },
       "Vider les numéros des lignes sélectionnées (sans sélection : tous)"},
  };
  for (const auto& [libelle, action, bulle] : tirages) {
    auto* b = cree<wxButton>(this, wxID_ANY, wx(libelle));
    b->SetToolTip(wx(bulle));
    b->Bind(wxEVT_BUTTON, [action](wxCommandEvent&) { action(); });
    b->Enable(!fige);
    colonne->Add(b, 0, wxEXPAND | wxBOTTOM, 6);
  }
  _historique.clear();
  _dernier.reset();
  annuler = cree<wxButton>(this, wxID_ANY, wx("Annuler (Ctrl+Z)"));
  annuler->SetToolTip(wx("Revenir aux numéros d'avant la dernière modification (plusieurs fois possible)"));
  annuler->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _annuler(); });
  colonne->Add(annuler, 0, wxEXPAND | wxTOP, 6);
  return colonne;
}

wxSizer* PanneauTirage::_options_coupe() {
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  if (mode != MODE_COUPE) return colonne;
  const db::Tournoi& t = tournoi();
  petite = cree<wxCheckBox>(this, wxID_ANY, wx("Petite finale (3e place)"));
  petite->SetToolTip(
      wx("Les perdants des demi-finales jouent la 3e place, dans les rondes de la finale (table 2). "
         "Modifiable tant que la finale n'est pas appariée."));
  petite->SetValue(petite_finale_demandee(t));
  petite->Enable(db::coupe::places(n) >= 4 && db::coupe::petite_finale_modifiable(t));
  petite->Bind(wxEVT_CHECKBOX, &PanneauTirage::_petite_finale, this);

  auto* bouton = cree<wxButton>(this, wxID_ANY, wx("Règle de départage..."));
  bouton->SetToolTip(
      wx("En cas d'égalité sur un match : étapes (Rapide, Blitz...), puis Armageddon ou désignation par "
         "l'arbitre."));
  bouton->Bind(wxEVT_BUTTON, &PanneauTirage::_regle_departage, this);
  colonne->Add(bouton, 0, wxEXPAND);
  texte_departage = cree<wxStaticText>(this, wxID_ANY, wxString());
  colonne->Add(texte_departage, 0, wxTOP, 4);
  _maj_departage();
  colonne->Add(petite, 0, wxTOP, 12);

  wxArrayString libelles;
  int choisi = 0;
  const std::string_view regle = db::coupe::regle_couleurs(t);
  for (std::size_t i = 0; i < db::coupe::REGLES_COULEURS.size(); ++i) {
    libelles.Add(wx(db::coupe::REGLES_COULEURS[i].libelle));
    if (db::coupe::REGLES_COULEURS[i].code == regle) choisi = static_cast<int>(i);
  }
  couleurs = cree<wxRadioBox>(this, wxID_ANY, wx("Couleurs aux tours suivants"), wxDefaultPosition,
                              wxDefaultSize, libelles, 1, wxRA_SPECIFY_COLS);
  couleurs->SetToolTip(wx(db::coupe::AIDE_COULEURS));
  couleurs->SetSelection(choisi);
  couleurs->Bind(wxEVT_RADIOBOX, &PanneauTirage::_regle_couleurs, this);
  return colonne;
}

wxStaticText* PanneauTirage::_explication() {
  const db::Tournoi& t = tournoi();
  const std::string probleme = module->probleme(t).value_or("");
  std::string texte;
  if (mode == MODE_COUPE)
    texte = _info_coupe(t, n) + "\n" +
            (fige ? "Ronde 1 appariée : numéros figés."
                  : "Numéros complets : le bouton Apparier apparie la ronde 1.");
  else
    texte =
        _info_berger(t, n) +
        (fige ? "\nRondes appariées : numéros figés (Apparier réapparie toutes les rondes avec eux)." : "");
  const bool alerte = !probleme.empty() && !fige;
  if (alerte) texte += "\n" + probleme;
  auto* explication = cree<wxStaticText>(this, wxID_ANY, wx(texte));
  if (alerte) explication->SetForegroundColour(ROUGE);
  explication->Wrap(LARGEUR_TEXTES);
  return explication;
}

}  // namespace qovi::forms::berger
