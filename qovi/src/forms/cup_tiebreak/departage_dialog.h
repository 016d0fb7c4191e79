// The play-off of one tied cup match: its games stage by stage, then the Armageddon game or the
// arbiter's designation, on a private copy of the match's record that only `enregistrer` writes.
#pragma once

#include <wx/colour.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/dialogues/dialogue.h"
#include "cup_tiebreak/cup_tiebreak.h"
#include "fichier/tournoi.h"

class wxButton;
class wxChoice;
class wxCommandEvent;
class wxFlexGridSizer;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

namespace qovi::forms {

namespace cup_tiebreak {
// The state line: qualifier known, or not yet.
inline const wxColour VERT(21, 128, 61);
inline const wxColour ORANGE(194, 65, 12);

// The value under `cle` of a record's map; null when it is absent or the value is not a map.
inline const db::cup_tiebreak::Objet& membre(const db::cup_tiebreak::Objet& o, const char* cle) {
  static const db::cup_tiebreak::Objet vide;
  return o.is_object() && o.contains(cle) ? o[cle] : vide;
}
}  // namespace cup_tiebreak

class DepartageDialog : public Dialogue {
 public:
  using Objet = db::cup_tiebreak::Objet;

  DepartageDialog(wxWindow* parent, db::Tournoi& tournoi, int tour, int a, int b);

  // The player with White in play-off game `k`, counted through every stage and the Armageddon game.
  int _blancs_par_defaut(std::size_t k) const;

  void _afficher();
  // `i` and `j` (stage, game) are none for the Armageddon line.
  void _ligne(wxFlexGridSizer* g, const std::string& libelle, std::optional<std::size_t> i,
              std::optional<std::size_t> j, const Objet& partie, int blanc_defaut);
  void _lire();
  void _modifier_regle(wxCommandEvent& evt);
  void _effacer(wxCommandEvent& evt);
  // Writes the match's play-off (or removes it when it holds nothing of its own); the qualifier.
  std::optional<int> enregistrer();

  struct Saisie {
    std::optional<std::size_t> etape;
    std::optional<std::size_t> partie;
    wxChoice* blanc;
    wxChoice* resultat;
  };

  db::Tournoi& t;
  int tour;
  int a;
  int b;
  Objet depart;
  std::array<std::string, 2> noms;
  wxStaticText* texte_regle = nullptr;
  wxButton* bouton_regle = nullptr;
  wxPanel* zone = nullptr;
  wxStaticText* etat = nullptr;
  std::vector<Saisie> saisies;
  wxChoice* qualifie = nullptr;
  wxTextCtrl* motif = nullptr;

 private:
  void construire();
  const std::string& nom(int ref) const { return ref == a ? noms[0] : noms[1]; }
  void ajouter_designation(wxFlexGridSizer* g, const Objet& final);
  void montrer_etat(const std::string& texte, const wxColour& couleur);
};

// The play-off of the match, shown over `parent`: (saved, the qualifier after a save).
std::pair<bool, std::optional<int>> departager(wxWindow* parent, db::Tournoi& tournoi, int tour, int a,
                                               int b);

}  // namespace qovi::forms
