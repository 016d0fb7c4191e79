// The advanced command "Comparer les moteurs": the checked engines pair the tab's round to pair, as if it
// were not paired, without any write to the tournament; the outcome opens in `CompareEnginesDialog`.
#pragma once

#include <functional>
#include <string>

class wxWindow;

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

class TournoiPanel;

inline constexpr const char* TITRE_COMPARAISON = "Comparer les moteurs";
inline constexpr const char* CLE_COMPARAISON = "compare_engines";

// `parent` owns the dialogs and the error boxes; the round is the tab's round to pair.
void compare_engines(wxWindow* parent, TournoiPanel& page);
// The same over a tournament and the operation that gives its round to pair.
void compare_engines(wxWindow* parent, db::Tournoi& t, const std::function<int()>& ronde_a_apparier);

// The choice dialog's explanation for round `ronde`.
std::string texte_choix(int ronde, bool appariee);

}  // namespace qovi::forms
