// Whether the tournament's file descends from a write of ours: every write of ours leaves its end mark in the
// file (SQLite's user version) and the journal links it to the mark it found; another program's change in
// place leaves the mark as it was, and a copy put over the file carries an older write's mark, or none.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>

#include "export/journal.h"

namespace qovi::db::rejeu {

class Descendance {
 public:
  // The file's mark as `t` reads it now and the links its journal holds; a mark that cannot be read is none.
  explicit Descendance(const Tournoi& t);
  // The file descends from the write that left `ecriture` (a line's marks): a chain of our writes, each
  // starting from the end the one before left, leads from that end to the file's mark. None proves nothing.
  bool depuis(const std::optional<MarqueEcriture>& ecriture) const;
  // The file bears the end of a write of ours no write of ours started from: our last write's file, changed
  // in place since if at all, not a copy put over it.
  bool derniere_ecriture() const;

 private:
  std::int64_t fichier_ = 0;
  std::unordered_map<std::int64_t, std::int64_t> trouvee_;  // a write's end -> the mark it found
  std::set<std::int64_t> suivies_;                          // marks a write of ours started from
};

}  // namespace qovi::db::rejeu
