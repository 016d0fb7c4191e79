// Tournoi > Publier sur le site fédéral: the publication form of a tournament, then the send of its
// file to the federation's administration site and the outcome told to the arbiter.
#pragma once

class wxWindow;

namespace qovi::forms {
class TournoiPanel;
}

namespace qovi::forms::publier {

inline constexpr const char* TITRE_PUBLIER = "Publication";

void publier(wxWindow* parent, TournoiPanel& page);

}  // namespace qovi::forms::publier
