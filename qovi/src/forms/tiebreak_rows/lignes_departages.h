// The panel in which the arbiter chooses an ordered list of tie-breaks: per row a base tie-break, its
// modifier (FIDE 2024 cuts and medians, or Dade's own cut) and, when the rows edit a tournament, what
// Dade will see of the row. The rows give the stored tie-break values of the catalogue and take them back;
// the panel never reads or writes a tournament.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/champs/choix_codes.h"
#include "departages/departages.h"

class wxChoice;
class wxStaticText;

namespace qovi::forms {

// Tooltip of every modifier choice, translated when a row is built.
extern const char* const AIDE_MODIFICATEURS;

// The base tie-breaks offered in every row: "Aucun", the FIDE bases, Dade's own, then the age ones when
// `age`. A new list at each call.
std::vector<Choix> choix_bases(bool age = true);

// What Dade sees of a row's stored value in row `rang` (from 0); empty for an empty row or none.
wxString indication_dade(const std::optional<std::string>& valeur, int rang = 0);

class LignesDepartages : public wxPanel {
 public:
  struct Ligne {
    wxChoice* base = nullptr;
    wxChoice* modificateur = nullptr;
    wxStaticText* indication = nullptr;
  };

  // `nb` at least 1. `au_changement` follows every choice the user makes, never `definir`.
  explicit LignesDepartages(wxWindow* parent, int nb = db::departages::NB, bool dade = true, bool age = true,
                            std::function<void()> au_changement = {});

  // One value per row, in order, "" for a row without tie-break.
  std::vector<std::string> valeurs() const;
  // Values beyond the last row are ignored; rows beyond the last value get none. A FIDE code that has
  // a Dade name is taken as that name.
  void definir(std::span<const std::string> valeurs);

  void _choisi(int k);
  void _modificateurs(int k, const std::string& choisi);
  void _indications();

  bool dade;
  std::function<void()> au_changement;
  std::vector<Ligne> lignes;
};

}  // namespace qovi::forms
