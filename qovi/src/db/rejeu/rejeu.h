// Entry replay: what each line of an entry journal would do to a tournament, and applying the lines again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "export/journal.h"
#include "fichier/identite/rapprochement.h"

namespace qovi::db::rejeu {

// The states of a journal line, as the arbiter reads them.
inline constexpr std::string_view APPLIQUER = "à appliquer";
inline constexpr std::string_view FAIT = "déjà fait";
inline constexpr std::string_view CONFLIT = "conflit";
inline constexpr std::string_view IGNOREE = "ignorée";

struct Etat {
  std::string etat;
  std::string raison;  // empty when the state says it all
  bool operator==(const Etat&) const = default;
};

// Where the journal comes from. Only a journal that is not the tournament's own has its lines' names
// checked against the players: a name corrected since an entry is no reason to refuse it.
enum class Provenance { propre, etrangere };

// Lines are taken in the order of their dates, and those of one second on one game or player in the order
// of what each says it found (the file's order when that makes no chain): an entry that waited for the
// journal to be writable is appended after later ones.

// One state per line, in the lines' order; the tournament is not changed. Each line is judged as if the
// lines to apply dated before it had been applied.
std::vector<Etat> etats(const Tournoi& t, const std::vector<LigneJournal>& lignes,
                        Provenance provenance = Provenance::etrangere);

// The lines without the repeats of one entry: a line that says again what the last line on the same game
// or player said (a line written before a crash, then sent again by the phone); in date order.
std::vector<LigneJournal> sans_doublons(const std::vector<LigneJournal>& lignes);

struct Bilan {
  int appliquees = 0;
  int faites = 0;
  int ignorees = 0;
  std::vector<std::pair<LigneJournal, std::string>> conflits;  // the line and why
};

// Applies the lines in date order, each judged again on the tournament as it then stands, and judged and
// written on the file as the write's lock finds it (another program's write since read in first); a line
// that fails is told through `erreur` and the others go on.
Bilan rejouer(Tournoi& t, const std::vector<LigneJournal>& lignes,
              const std::function<void(const std::string&)>& erreur,
              Provenance provenance = Provenance::etrangere);

// An acknowledged write the tournament does not hold: a result, an absence or a bye, a check-in, a comment, a
// card field, a card created or deleted whose value in the tournament is not the one the journal's lines on
// it end on. What the file holds of a game its round does not pair as the journal's line did.
inline constexpr std::string_view PARTIE_ABSENTE = "partie absente";

struct Manque {
  std::string genre;    // "résultat", "absence", "pointage", "commentaire", "fiche", "inscription",
                        // "suppression"
  int ronde = 0;        // none for a check-in or a comment
  std::string qui;      // "White - Black", or the player
  std::string journal;  // the value acknowledged, as the arbiter reads it
  std::string fichier;  // what the tournament holds
  // Why the replay of the journal cannot give it back; none when it does.
  std::optional<std::string> non_rendu{};
  // The write of ours that made its last line, where known: a file that descends from it lost the entry in
  // place. Not part of what the arbiter reads, nor compared.
  std::optional<MarqueEcriture> ecriture{};
  bool operator==(const Manque& m) const {
    return std::tie(genre, ronde, qui, journal, fichier, non_rendu) ==
           std::tie(m.genre, m.ronde, m.qui, m.journal, m.fichier, m.non_rendu);
  }
};

// The writes the tournament's own journal acknowledged that `t` lacks, each key judged on its last line alone
// (whatever came between, an earlier replay's lines included), given back when the replay of the whole
// journal leaves the key on that value; by round, then in the order of the entries.
std::vector<Manque> manques(const Tournoi& t, const std::vector<LigneJournal>& lignes);

// The last line of each acknowledged write (result, absence or bye, check-in, comment, card field, card
// created), in the lines' order.
std::vector<LigneJournal> dernieres_saisies(const std::vector<LigneJournal>& lignes);

// How the players journal lines (or a write note's) name stand in `t`: a line whose Refs hold the players it
// names (the card it created) is the file's, one whose Ref holds another player or none is not; lines that
// name no player are left out; and whether the start date the lines last knew is another than `t`'s. For
// the judgement of whether `t` is the lines' tournament.
Rapprochement rapprocher(const Tournoi& t, const std::vector<LigneJournal>& lignes);

}  // namespace qovi::db::rejeu
