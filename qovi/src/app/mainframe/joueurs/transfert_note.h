// A move of a player between two files is two writes: its note (db::intention) names the move, so that one
// cut between them (a power cut, a kill) is told at the next opening of the source instead of leaving the
// player in both tournaments unsaid.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fichier/tournoi.h"
#include "saisie/intention.h"

namespace qovi::app::mainframe::transfert {

// The destination is named three ways, since the event's folder may have moved or been copied since: by
// its short name in the source's event, by its path from the source's folder, and by the path it had.
struct Note {
  std::filesystem::path cible;
  int ref = 0;          // in the source
  std::string nom;      // as the source names him
  std::string licence;  // his federation code, empty when none
  // The two tournaments the move was between, when their files had an identity: a file made again under
  // either name is another tournament, whose players the note says nothing of.
  std::optional<db::Identite> identite{};
  std::optional<db::Identite> identite_cible{};
  std::string nom_cible{};                 // the destination tournament's own name
  std::string cible_evenement{};           // its short name in the source's event, empty when not there
  std::filesystem::path cible_relative{};  // from the source's folder
};

// Noted before the destination's write, gone when the object goes (the move done, taken back or refused).
// A note that cannot be written is a std::system_error: the move is not begun.
class EnCours {
 public:
  EnCours(const db::Tournoi& source, const db::Tournoi& cible, const db::Joueur& j);

 private:
  db::intention::EnCours note_;
};

// The move a cut left for `source`, if any.
std::optional<Note> lire(const std::filesystem::path& source);
void oublier(const std::filesystem::path& source);

// Where the player stands after the cut: the Ref in the source when he is still there, whether the
// destination holds his card. A source that is not the tournament noted holds him nowhere; a file that is not
// the destination noted is passed over, and none found leaves `trouvee` empty.
struct Etat {
  std::optional<int> dans_source{};
  bool dans_cible = false;
  std::string nom_cible;  // the destination tournament's name
  std::optional<std::filesystem::path> trouvee{};
  // Why the destination found cannot be read now; empty when it was read.
  std::string illisible{};
  // SQLite's journal lies beside it: the write into it was cut before its commit ended, and the card is
  // not there once SQLite has undone that write (at the file's next opening).
  bool ecriture_coupee = false;
  // The destination's journal has his card written there, which the file no longer holds: the write was
  // done, then undone elsewhere.
  bool defaite = false;
  // The source had an identity when the move began and its file bears none now: made again or reloaded by
  // another program, it may be another file holding the player; the arbiter decides.
  bool source_douteuse = false;
};
Etat juger(const db::Tournoi& source, const Note& note);
// The files looked at for the destination, in the order they are tried.
std::vector<std::filesystem::path> lieux_cible(const db::Tournoi& source, const Note& note);

}  // namespace qovi::app::mainframe::transfert
