// What every page of the options dialog shares: the tab identifiers, the dialog's title word, the grey
// notes, the Yes/No question and the names listed in its messages.
#pragma once

#include <string>
#include <vector>

class wxWindow;

namespace qovi::forms::options {

inline constexpr int ONGLET_APPARIEMENTS = 0;
inline constexpr int ONGLET_BASE = 1;
inline constexpr int ONGLET_RACCOURCIS = 2;
inline constexpr int ONGLET_LANGUE = 3;
inline constexpr int ONGLET_AFFICHAGE = 4;
inline constexpr int ONGLET_MAJ = 5;
inline constexpr int ONGLET_CLASSEMENT = 6;
inline constexpr int ONGLET_RAPPORTS = 7;
inline constexpr int ONGLET_DONNEES = 8;

// "Qovi - Options".
std::string titre_options();

// Notes and information lines: the system's grey-text colour.
void griser(wxWindow* fenetre);

// A Yes/No question over `parent`, No by default, titled "Qovi - Options"; true for Yes only.
bool demander(wxWindow* parent, const std::string& texte);

// "a, b, c".
inline std::string joints(const std::vector<std::string>& noms) {
  std::string texte;
  for (const auto& n : noms) texte += (texte.empty() ? "" : ", ") + n;
  return texte;
}

}  // namespace qovi::forms::options
