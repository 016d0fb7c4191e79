// Every change of the numbers passes through one recorder: stored at once, kept for undo, verified.
#include <wx/grid.h>
#include <wx/msgdlg.h>

#include <fmt/format.h>

#include "berger/panneau_tirage.h"
#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms::berger {

using common3::ui::wx;

namespace {

// The numbers of at least 1, by Ref: empty cells and text that is not a number store nothing.
std::map<int, int> forme_stockee(const std::vector<int>& refs, const Valeurs& valeurs) {
  std::map<int, int> numeros;
  for (std::size_t i = 0; i < valeurs.size(); ++i)
    if (valeurs[i] && *valeurs[i] >= 1) numeros[refs[i]] = *valeurs[i];
  return numeros;
}

std::string question_remplacement(int c) {
  const char* s = c > 1 ? "s" : "";
  return fmt::format(
      "{} numéro{} déjà attribué{} {} ou effacé{}.\n\nContinuer ? (« Annuler » ou Ctrl+Z permet ensuite de "
      "revenir en arrière)",
      c, s, s, c > 1 ? "seront remplacés" : "sera remplacé", s);
}

}  // namespace

void PanneauTirage::_remplir_numeros(const Valeurs& valeurs) {
  for (std::size_t i = 0; i < valeurs.size(); ++i)
    grille->SetCellValue(static_cast<int>(i), C_NUM,
                         valeurs[i] ? wx(std::to_string(*valeurs[i])) : wxString());
}

void PanneauTirage::_ecrire(const Valeurs& valeurs, bool confirmer) {
  const Valeurs actuelles = _valeurs();
  int c = 0;
  for (std::size_t i = 0; i < actuelles.size() && i < valeurs.size(); ++i)
    if (actuelles[i] && actuelles[i] != valeurs[i]) ++c;
  if (confirmer && c > 0) {
    wxMessageDialog question(this, wx(question_remplacement(c)), wx(std::string(app::TITRE) + " - Tirage"),
                             wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES) return;
  }
  _remplir_numeros(valeurs);
  _modifie(true);
}

void PanneauTirage::_modifie(bool garder) {
  const Valeurs valeurs = _valeurs();
  if (valeurs == _dernier) return;
  // Stored first: the grid and the undo history move on only with the file.
  try {
    module->ecrire_numeros(tournoi(), forme_stockee(refs, valeurs));
  } catch (...) {
    if (_dernier) _remplir_numeros(*_dernier);
    _verifier();
    throw;
  }
  if (garder && _dernier) {
    _historique.push_back(*_dernier);
    if (_historique.size() > NIVEAUX_ANNULER)
      _historique.erase(_historique.begin(), _historique.end() - NIVEAUX_ANNULER);
  }
  _dernier = valeurs;
  _sig = _signature();
  _verifier();
}

void PanneauTirage::_annuler() {
  if (fige || _historique.empty()) return;
  const Valeurs precedent = _historique.back();
  _historique.pop_back();
  _remplir_numeros(precedent);
  try {
    _modifie(false);
  } catch (...) {
    _historique.push_back(precedent);
    _verifier();
    throw;
  }
}

}  // namespace qovi::forms::berger
