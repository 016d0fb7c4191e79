// The results panel's buttons and actions for each context, and the builder of its column of frames.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxBitmap;
class wxBoxSizer;
class wxButton;
class wxPanel;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;
class wxWindow;

namespace qovi::forms {

// Border around every frame, button and label of the panel.
inline constexpr int MARGE = 1;
// Result codes of the result buttons, in button order (7: played 0-0).
inline constexpr std::array<int, 8> CODES = {3, 2, 1, 6, 4, 5, 7, 0};
inline const std::string CONTEXTE_TABLES = "tables";

// A tables-zone button: window name, label, tooltip. None in a list: a gap between two groups.
struct BoutonTable {
  std::string nom;
  std::string libelle;
  std::string infobulle;
};
using EntreeTable = std::optional<BoutonTable>;

// A player action: exactly one of label and icon name is given.
struct ActionJoueur {
  std::string action;
  std::optional<std::string> libelle;
  std::string infobulle;
  std::optional<std::string> icone;
};
using EntreeJoueur = std::optional<ActionJoueur>;

struct CadreJoueurs {
  std::string titre;
  std::vector<EntreeJoueur> actions;
};

extern const std::vector<EntreeTable> BOUTONS_RESULTAT;
extern const std::vector<EntreeTable> BOUTONS_TABLE;
// Player contexts in frame order: "dispo", "indispo", "joueurs".
extern const std::vector<std::pair<std::string, CadreJoueurs>> ACTIONS_JOUEURS;

// Window name of a tables-zone button -> its action in the shortcut table. Built at first use: the
// shortcut table is another library's static and may not be built yet while this one is.
struct ActionBouton {
  const std::map<std::string, std::string>& operator*() const;
  const std::map<std::string, std::string>* operator->() const { return &**this; }
};
inline constexpr ActionBouton ACTION_BOUTON{};

using Cadres = std::map<std::string, std::vector<wxStaticBoxSizer*>>;
using PairesActions = std::vector<std::pair<std::string, wxButton*>>;
using Boutons = std::map<std::string, PairesActions>;
using Cibles = std::map<std::string, wxStaticText*>;

struct Construction {
  Cadres cadres;
  wxBoxSizer* bas = nullptr;
  Boutons boutons;  // player contexts only
  Cibles cibles;    // player contexts only
};

// Every control of the panel, once, in one vertical column; the panel gets its sizer. Shows, hides and
// greys nothing.
Construction construire(wxPanel* panel);

using Entete = std::function<wxWindow*(wxStaticBox*)>;
wxStaticBoxSizer* _cadre(wxWindow* parent, const std::string& titre, const std::vector<EntreeTable>& boutons,
                         const Entete& entete = {});

struct CadreConstruit {
  wxStaticBoxSizer* sizer = nullptr;
  wxStaticText* cible = nullptr;
  PairesActions paires;
};
CadreConstruit _cadre_joueurs(wxWindow* parent, const std::string& titre,
                              const std::vector<EntreeJoueur>& boutons);

// "relax", "fuite", "retour" or "non_pointes" from the tool bar's drawings; another name is an error.
wxBitmap _icone(const std::string& nom, int taille);

}  // namespace qovi::forms
