// The one-page editions that show a whole tournament at once (all rounds, crosstable, cup, absences,
// performances, draws): heading, information line and a body the edition has already escaped.
#pragma once

#include <filesystem>
#include <string_view>

namespace qovi::db {

class Tournoi;

// Writes out/<nom_fichier><suffixe> and returns its path; `style` empty means STYLE_TR. The row shading
// and the arbiter's sheet always follow the style, so the arbiter's rules win.
std::filesystem::path _page_tr(const Tournoi& tournoi, std::string_view sous_titre, std::string_view corps,
                               std::string_view suffixe, std::string_view style = {});

}  // namespace qovi::db
