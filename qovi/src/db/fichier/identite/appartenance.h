// Whether a side file, a note or a journal line belongs to a tournament file, decided from what the readers
// found in them: nothing here reads a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "fichier/identite/identite.h"

namespace qovi::db {

// A note or a journal line written on the tournament whose identity it carries. One that carries none, or
// a file that has none yet, was written before identities: taken for the file's, as it always was.
bool meme_tournoi(std::optional<Identite> porte, Identite fichier);

// A journal line written on tournament `porte` counts for tournament `tournoi` only when they are the same;
// a line that carries no identity was written before identities and counts for any. A tournament whose
// file has none yet takes no line of an identified one: it may be another file made under the same name.
bool ligne_du_tournoi(std::optional<Identite> porte, Identite tournoi);

// The tournament file as its first page shows it.
struct FaitsFichier {
  Identite identite = SANS_IDENTITE;
  std::uint64_t pages = 0;  // its size in pages
  std::string_view page1;   // its first page, whole
  std::int64_t marque = 0;  // the user version, where our writes set their mark
  bool en_wal = false;      // its header says WAL mode
  std::uint32_t taille_page = 0;
  std::uint32_t compteur = 0;  // SQLite's change counter, one more at each commit
};

// What a hot rollback journal beside the file holds, against the file.
struct FaitsJournal {
  bool ordinaire = true;                    // a regular file, not a folder, a pipe or a device
  bool rejouable = false;                   // SQLite would play it back: a valid header and a whole record
  std::uint32_t nonce = 0;                  // of its first header
  std::uint64_t pages_initiales = 0;        // the file's size in pages before the write
  std::optional<std::string_view> page1{};  // the first page as it saved it
  std::uint64_t pages_differentes = 0;      // saved pages unlike the file's page of that number
  std::uint32_t taille_page = 0;            // 0: not known
  std::uint64_t pages_sauvees = 0;          // records read
  std::uint32_t compteur = 0;               // the change counter of the first page it saved
  std::optional<std::int64_t> marque{};     // the user version of the first page it saved
};

// What a write-ahead log beside the file holds, against the file: SQLite reads each page's last version up
// to the last whole commit.
struct FaitsLog {
  bool rejouable = false;  // a whole commit SQLite would read
  bool tenu_ici = false;   // a connection of this program has the file open and keeps the log
  std::uint32_t taille_page = 0;
  std::uint64_t pages_apres = 0;        // the file's size in pages at the last commit
  std::uint64_t pages_differentes = 0;  // pages whose last version is unlike the file's page of that number
  std::optional<std::int64_t> marque;   // the user version its last first page gives
  std::optional<Identite> identite;     // the identity its last first page gives
};

// What a note of ours says of the write it was left by.
struct FaitsNote {
  std::optional<Identite> identite;
  std::optional<std::uint32_t> journal;  // the nonce of the journal that write opened
  std::optional<std::int64_t> marque;    // set by its commit; its opposite, by the commit that ends it
  bool terminee = false;                 // its end was reached: its lines are in the entries journal
};

enum class Verdict {
  sans_effet,     // nothing SQLite would play, or playing it leaves the file as it is
  sien,           // proved the file's own: played back
  etranger,       // not proved the file's own: set aside, the file left as it is
  autre_etat,     // written for another state of the file: set aside, never to be played on this one
  termine,        // our own, of a write the file holds whole: set aside, never undone by its own journal
  acheve,         // the journal of our own end's commit, which the file holds whole: removed, as SQLite would
  autre_fichier,  // our own, beside a file not inside its write (replaced since): set aside, never played
  refuse,         // not a regular file: the tournament is refused
};

// Our own journal is proved by the note of its write: the same journal, the same tournament, and the file
// still inside that write, at its start or holding its mark, of the page size and one commit at most past
// the journal's first page, its end not reached (a file that holds the end's mark, or no page as the
// journal saved it with the write's lines in the entries journal, has ended it: a file restored from the
// middle of the write beside a journal of entries that has its lines is still played back). The journal of
// the end's own commit, which starts from the write's mark, is never played. Any other is the file's
// own only when playing it back would change nothing; a first page or a size alone proves nothing, as every
// copy of one file shares them. A journal set aside is of another state of the file where it is known to
// be: ours beside a file that is not inside its write, one of another page size, or one whose first page
// the file holds changed by more than the one commit SQLite counts for it.
Verdict juger_journal(const FaitsJournal& journal, const FaitsFichier& fichier,
                      const std::optional<FaitsNote>& note);

// A log no other program holds is the one our own open connection keeps, or the one our cut write left
// (its note's mark and tournament in the log's first page), or one whose playing changes nothing. A header
// that says WAL proves nothing: a copy taken from a WAL-mode file says it too.
Verdict juger_log(const FaitsLog& log, const FaitsFichier& fichier, const std::optional<FaitsNote>& note);

}  // namespace qovi::db
