// Whether an edited tournament may return into its event: the checks of the OK button, apart from the
// window. The edited entry is known by its place in the event's list: short names may repeat.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "evenement.h"

namespace common3::ui {

struct Refus {
  std::string texte;
  bool vers_ordre = false;  // the keyboard focus goes to the Ordre field
};

// The number of a digits-only Ordre text, else 0.
std::int64_t ordre_saisi(std::string_view texte);
std::optional<Refus> refus_tournoi(const Evenement& ev, std::size_t index, const TournoiEvenement& t,
                                   std::string_view ordre);
// The note on the tournament's file name on the event site, when the short name was changed to one that
// is not itself that name.
std::optional<std::string> annonce_site(const TournoiEvenement& t, const std::string& nom_initial);

}  // namespace common3::ui
