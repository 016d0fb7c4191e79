// The report of a players update, as plain text, and the window that shows it (or any other report) in a
// fixed-pitch font, read-only and selectable.
#pragma once

#include <wx/dialog.h>

#include <optional>
#include <string>
#include <vector>

#include "fichier/odbc/valeur.h"

class wxTextCtrl;

namespace qovi::app::tournament_update {
struct Changement;
struct Resultat;
}  // namespace qovi::app::tournament_update

namespace qovi::forms::tournament_update {

// "-" for nothing, a day as dd/mm/yyyy, any other value trimmed.
std::string _valeur(const db::Valeur& v);

// Lines separated and ended by one line feed. `echec`: why the write failed, in which case nothing was
// written and the change lines say so.
std::string texte_rapport(const std::string& titre, const std::string& source,
                          const app::tournament_update::Resultat& res, int faits,
                          const std::vector<const app::tournament_update::Changement*>& refuses,
                          const std::optional<std::string>& copie,
                          const std::optional<std::string>& echec = std::nullopt);

class RapportDialog : public wxDialog {
 public:
  RapportDialog(wxWindow* parent, const std::string& titre, const std::string& texte);
  wxTextCtrl* zone = nullptr;
};

}  // namespace qovi::forms::tournament_update
