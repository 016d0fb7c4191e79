// Small helpers shared by the event page's source files.
#pragma once

#include <wx/font.h>
#include <wx/window.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "evenement/hote.h"
#include "texte_ui.h"

namespace common3::ui::page {

inline wxString tr(const std::string& texte) { return wx(traduit(texte)); }

// The error_code overload makes an unreadable path answer false instead of throwing. A directory
// is false too, as only regular files count.
inline bool fichier_existe(const std::string& chemin) {
  std::error_code erreur;
  return !chemin.empty() && std::filesystem::is_regular_file(chemin, erreur);
}

inline std::string sans_blancs(const std::string& texte) {
  const auto debut = texte.find_first_not_of(" \t\r\n");
  if (debut == std::string::npos) return "";
  // Both positions are inclusive, hence the + 1: for "  a b " they are 2 and 4, which gives the 3
  // characters "a b". A text of blanks alone has already returned.
  return texte.substr(debut, texte.find_last_not_of(" \t\r\n") - debut + 1);
}

inline std::string joindre(const std::vector<std::string>& morceaux, const std::string& separateur) {
  std::string resultat;
  // The separator goes before each piece but the first; an empty list gives "".
  for (std::size_t i = 0; i < morceaux.size(); ++i) resultat += (i ? separateur : "") + morceaux[i];
  return resultat;
}

// The text's lines, each trimmed, blank ones left out.
inline std::vector<std::string> lignes_non_vides(const std::string& texte) {
  std::vector<std::string> lignes;
  std::size_t debut = 0;
  // `<=` lets the last piece through, even an empty one. "a\n\n b" is cut into "a", "" and " b"
  // and gives "a" and "b"; `debut` then becomes 6, past the size of 5.
  while (debut <= texte.size()) {
    const auto fin = std::min(texte.find('\n', debut), texte.size());
    if (auto ligne = sans_blancs(texte.substr(debut, fin - debut)); !ligne.empty())
      lignes.push_back(std::move(ligne));
    debut = fin + 1;
  }
  return lignes;
}

inline void gras(wxWindow* fenetre, double echelle = 1.0) {
  wxFont police = fenetre->GetFont().Bold();
  if (echelle != 1.0) police = police.Scaled(static_cast<float>(echelle));
  fenetre->SetFont(police);
}

}  // namespace common3::ui::page
