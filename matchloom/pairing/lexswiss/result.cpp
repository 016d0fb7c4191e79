/*
 * Joins two bye lists; `first` is a copy unless the caller moves it in.
 */
#include "pairing/lexswiss/result.h"

namespace matchloom::lexswiss {

std::vector<ByeEntry> concatByes(std::vector<ByeEntry> first, const std::vector<ByeEntry>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

}  // namespace matchloom::lexswiss
