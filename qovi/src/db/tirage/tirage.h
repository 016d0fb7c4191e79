// The random draw of present players: one series of validations over the open tournaments, each kept
// in the side file of the player's tournament under the key "tirages". Every change re-reads that list
// under the side file's lock, so that another program's validations are neither lost nor undone.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "fichier/tournoi.h"

namespace qovi::db::tirage {

inline constexpr const char* CLE = "tirages";

// A validation record: "nom" (full name at validation), "heure" ("YYYY-MM-DD HH:MM:SS", local time),
// "ref" (the player's Ref), "ne" (birth date as stored, to know the player again in another tournament).
using Enregistrement = nlohmann::ordered_json;
using Lignes = std::vector<Enregistrement>;
// Validation records by tournament path.
using ParTournoi = std::map<std::filesystem::path, Lignes>;
using Candidat = std::pair<Tournoi*, const Joueur*>;
// A person's identity across the tournaments of an event: the licence code, else the FIDE id, else the
// federation base's reference, else the tournament file and Ref, so that two people are never merged.
using Cle = std::string;

// The tournament's records as its side file holds them; empty when there is none.
Lignes lire(const Tournoi& t);

Cle cle_joueur(const Tournoi& t, const Joueur& j);

// Present at the active round: no active round, or neither withdrawn, forfeited nor absent in it.
bool present(const Tournoi& t, const Joueur& j);

// Players of `portee` who may be drawn: not validated (in their tournament, nor as the same person in
// another tournament of `ouverts`), not in `absents`, and present when `presents`.
std::vector<Candidat> candidats(const std::vector<Tournoi*>& portee, const ParTournoi& lignes,
                                const std::vector<Tournoi*>& ouverts, const std::set<Cle>& absents,
                                bool presents);

// One of them at random; none when empty.
std::optional<Candidat> tirer(const std::vector<Candidat>& candidats);

// Appends the player's record and stores it at once; `lignes` becomes the file's list.
// std::system_error when the side file cannot be written.
void valider(Tournoi& t, Lignes& lignes, const Joueur& j);

// The validations of `portee` in validation order, the oldest first.
std::vector<std::pair<Tournoi*, Enregistrement>> fusion(const std::vector<Tournoi*>& portee,
                                                        const ParTournoi& lignes);

// Removes the last validation that `fusion` gives, from its list and from its side file.
// std::system_error when the side file cannot be written.
void annuler_derniere(const std::vector<Tournoi*>& portee, ParTournoi& lignes);

}  // namespace qovi::db::tirage
