// Report lists sized so that every column stays visible without horizontal scrolling while the window
// allows it: one flexible column takes the room the others leave.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxListCtrl;

namespace common3::ui {

using Colonne = std::pair<std::string, int>;  // title, width in pixels

int largeur_liste(const std::vector<Colonne>& colonnes, std::optional<std::size_t> souple = std::nullopt,
                  int minimum = 120);
// The same with the system metrics given: vertical scroll bar and window edge widths.
int largeur_liste(const std::vector<Colonne>& colonnes, std::optional<std::size_t> souple, int minimum,
                  int barre, int bord);
void colonne_souple(wxListCtrl* liste, int colonne, int minimum = 80);
// Widens each column that is narrower than its heading: GTK draws a heading past its column's edge,
// over the next heading.
void entetes_entieres(wxListCtrl* liste);
// The width column `colonne`'s heading needs.
int largeur_entete(wxListCtrl* liste, int colonne);
// The room a heading takes beyond its text: the header button's padding.
inline constexpr int MARGE_ENTETE = 20;

}  // namespace common3::ui
