// Two companions answering as one member, each holding that member's tournaments: what each holds of
// their writes that the other lacks, in words, and the file the way back takes on the PC told.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "groupe/releves/releve.h"

namespace qw::groupe {

using Releves = std::map<std::string, Releve>;

// Per tournament either holds: {tag, rapport, depart, ici: {n, date, source, depuis, lignes}, la: {...}},
// `lignes` being what the window holds of each side's writes since they parted.
nlohmann::ordered_json comparer_releves(const Releves& ici, const Releves& la);
// The same seen from the other side.
nlohmann::ordered_json inverser(const nlohmann::ordered_json& tournois);
// Whether `ici` holds writes of a tournament that `la` lacks while `la` holds none it lacks: quitting
// the group there would send the later results to the other file. The tags.
std::vector<std::string> etat_plus_recent(const nlohmann::ordered_json& tournois);
// One line per tournament whose two files differ (or all, `tous`), naming `ici` and `la` as given;
// `chemins`: tag -> the file of `la`'s writes kept on this PC.
std::string texte_fourche(const nlohmann::ordered_json& tournois, const std::string& ici,
                          const std::string& la,
                          const std::map<std::string, std::filesystem::path>& chemins = {});
// The journal text of `la`'s writes since they parted, for the desk's replay; empty when it holds none
// or the window does not hold them all.
std::string journal_de_l_autre(const nlohmann::ordered_json& tournoi);
// Records read from a member's reply (tag -> record); bounded, the malformed left out.
Releves releves_de_json(const nlohmann::ordered_json& j);
nlohmann::ordered_json en_json(const Releves& r, bool avec_lignes);

}  // namespace qw::groupe
