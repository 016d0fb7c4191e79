// A file saved over the one the programs hold (another program's copy, or a backup restored): the writes the
// journal acknowledged that it lost or changed, named for the arbiter with what the replay gives back, and
// the results another program's file brought, which enter the journal as lines of their own kind so that a
// later restore and replay keeps them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"
#include "rejeu/rejeu.h"

namespace qovi::db::rejeu {

// A result that came with another file saved over the tournament's: replayed as a result line.
inline constexpr std::string_view ACTION_RESULTAT_RECU = "resultat_recu";
// The source of a change another program made to a game the journal names, seen when the file was read again.
inline constexpr std::string_view SOURCE_AUTRE_PROGRAMME = "autre programme";

// Each game's result in memory: (round, White's Ref) -> (Black's Ref, White's code).
using Resultats = std::map<std::pair<int, int>, std::pair<int, int>>;
Resultats resultats(const Tournoi& t);

// Where the file read again came from. A restore brings no entry of its own.
enum class Venue { autre_fichier, restauration };

// After `t` read again a file changed elsewhere (`avant`: its results before): the writes the journal
// acknowledged that the file lacks (`manques`). When there is one and the file is another program's, the
// results it holds on games the journal never named are appended to the journal (ACTION_RESULTAT_RECU,
// from `source`), and so is every value the journal names (a result, a check-in, a comment, an absence, a
// card field) that the file holds otherwise than any of its lines did: another program's correction, noted
// with its source SOURCE_AUTRE_PROGRAMME as a line of its key's kind, so that the journal's last line of
// that key is the file's last known value. A value the journal held before is what an older copy would
// hold: a loss, left to the replay. A file that moved again since it was read names nothing: its read may
// be older than the journal's lines, and the next read judges. A journal that cannot be read names nothing;
// one that cannot be written is a std::system_error. `lue_avant`: the identity the file bore at the read
// before; a file now without one is that tournament's (a copy saved over it, or a reload by another program),
// for every program from now on. `lieu_avant`: where the file lay at that read; a file changed in place (not
// renamed over) whose identity another program set (not a restore), still holding every result the model held
// and every write the journal acknowledged, is that tournament under its new identity too (`lier_identites`).
std::vector<Manque> constater_relecture(Tournoi& t, const Resultats& avant, Identite lue_avant,
                                        std::string_view source, Venue venue = Venue::autre_fichier,
                                        const Lieu& lieu_avant = {});

// After `t` read again a file that is now another tournament than `lue_avant` (another tournament's file
// copied or renamed over ours, with its own identity or none): the arbiter's text saying so, naming the
// entries the journal acknowledged for `lue_avant` (the first 10, then how many more), none of which the
// file holds, and the way back (the tournament's last backup, then the journal's replay). Empty when the file
// is still that tournament (its identity, or the players the lines name) or the journal holds no entry of it.
std::string autre_tournoi_en_place(const Tournoi& t, Identite lue_avant);

// At an opening: the same text when the file is now another tournament than the one the journal's last
// lines were written on (a file put in place while no program of ours ran).
std::string autre_tournoi_a_l_ouverture(const Tournoi& t);

// The words that open the arbiter's text for another program's file: "<file> a été modifié par un autre
// programme" when it was changed in place (it descends from the writes of ours that made the entries it
// lacks, or bears the end mark of our last write), "<file> a été remplacé par un autre fichier" when a copy
// took its place (it does not descend from one of them). Where no mark tells, "modifié" when it only
// differs from the entries (a colleague's correction the arbiter may want to keep), "remplacé" when it lost
// writes the replay gives back.
std::string remplace_par_un_autre(const Tournoi& t, const std::vector<Manque>& manques);

// A restore of a backup by the desk, journaled just before it puts the copy in place (`comment`: "<file> a
// été restauré depuis sa sauvegarde du …"), so that the other program reading the file again tells it as
// a restore. File errors are std::system_error.
inline constexpr std::string_view ACTION_RESTAURATION = "restauration";
void noter_restauration(Tournoi& t, std::string_view comment);
// The words of the restore the journal ends on; none when its last line is another entry.
std::optional<std::string> restauration_annoncee(const Tournoi& t);

// The writes, a line each ("\n- ronde 3, A - B : 1-0 enregistré, le fichier : (vide)"), the first 10, then
// how many more.
std::string liste_manques(const std::vector<Manque>& manques);

// The arbiter's text, after `comment` (how the file came): the writes named (the first 10 of each list, then
// how many more), those the replay gives back apart from those it cannot; empty when there is none.
// For another program's file (`venue`), the writes the file now differs from are left to the arbiter's
// choice in the replay, never to be entered again.
std::string texte_manques(std::string_view comment, const std::vector<Manque>& manques,
                          Venue venue = Venue::restauration);

}  // namespace qovi::db::rejeu
