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

}  // namespace common3::ui
