// A rating as typed in a card: what reading and the checks both accept.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "player_form/fiche/tables.h"

namespace qovi::forms::player_form {

// The number of a trimmed text of digits from 0 to ELO_MAX; none for anything else, the empty text included.
inline std::optional<int> classement_lu(std::string_view s) {
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  s.remove_prefix(std::min(s.find_first_not_of('0'), s.size()));
  if (s.size() > 4) return std::nullopt;
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  if (n > ELO_MAX) return std::nullopt;
  return n;
}

}  // namespace qovi::forms::player_form
