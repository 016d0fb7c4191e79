// The event-site document of a tournament, format 2, and its private complement. Private data
// (the columns and INFO variables that the copy without private data blanks) never enter the
// public document; the complement, which is never sent, holds them.
#pragma once

#include <cstdint>
#include <string>

#include "fichier/tournoi.h"
#include "publication/documents/valeurs_site.h"

namespace qovi::db::publication {

inline constexpr int FORMAT_V2 = 2;

// Header, players, pairings, results outside the pairings, fictitious points and standings; with
// `complet`, the rest of every card and the public INFO variables ("info_plus"), so that the file
// can be rebuilt. Standings that cannot be computed are left out.
Document json_tournoi_v2(const Tournoi& t, const Document& tag, const Document& rang,
                         const std::string& couleur, const Document& prg, bool complet = false);

// The players' private fields (tied by "ref") and the private INFO variables, filled values only;
// without `identifiants_site`, the event-site login and password are left out.
Document json_prive_v2(const Tournoi& t, const Document& tag, const Document& prg,
                       bool identifiants_site = true);

}  // namespace qovi::db::publication
