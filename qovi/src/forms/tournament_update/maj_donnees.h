// The players update of the current tournament from the federation base, and the write step that the
// FIDE list's update shares: backup copy, one write, refresh of the tab, report.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tournament_update/confirmation_noms.h"

class wxWindow;

namespace qovi::app::tournament_update {
struct Resultat;
}

namespace qovi::forms {
class TournoiPanel;
}

namespace qovi::forms::tournament_update {

inline constexpr const char* TITRE_MAJ = "Mise à jour depuis la base FFE";
inline constexpr const char* MOTIF_MAJ = "maj";

void maj_donnees(wxWindow* parent, TournoiPanel& page);

void _ecrire(wxWindow* parent, TournoiPanel& page, const std::string& titre, const std::string& source,
             const app::tournament_update::Resultat& res, const Records& refuses = {});

// The records of `res` that are not refused, in order.
Records acceptes(const app::tournament_update::Resultat& res, const Records& refuses);
// Those whose name differs from the base's.
Records noms_differents(const app::tournament_update::Resultat& res);
// How many of `records` the report shows.
int comptes(const Records& records);

}  // namespace qovi::forms::tournament_update
