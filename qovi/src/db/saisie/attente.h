// Journal lines that could not be written, also kept on disk: one small file per tournament file in the
// program's per-user folder, so that a run that ends before the journal can be written again hands them
// to the next run that opens the tournament. When that folder cannot be written, a last-resort folder of
// the user's under the system's temporary folder takes them.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "saisie/saisies.h"

namespace qovi::db::saisies {

struct LigneEnAttente {
  EntreeJournal entree;
  std::string source;
  // Read back from the file of an earlier run, which may have appended it just before it ended.
  bool relue = false;
  // A step's line: the journal's size before the step, after which alone it can have been appended.
  std::optional<std::uintmax_t> journal_depuis = std::nullopt;
};

// A line as the files keep it, and back; none when the object is not one.
nlohmann::ordered_json ligne_en_json(const LigneEnAttente& l);
std::optional<LigneEnAttente> ligne_lue(const nlohmann::ordered_json& ligne);
// A write's note keeps its line with the players it names and the tournament's start date, as the journal's
// marks do ("joueurs", "debut"), so that a cut write is judged on a file that numbers the people otherwise,
// or starts on another day.
nlohmann::ordered_json ligne_en_json(const Tournoi& t, const LigneEnAttente& l);

// The per-user folder of the running program; an empty path keeps the lines in memory only. The desktop
// manager and the web companion each name their own, so that neither rewrites the other's file.
extern std::function<std::filesystem::path()> dossier_attente;
// The last-resort folder, for the lines the per-user folder cannot take; an empty path: none. It is used
// only while it is this user's own folder, made private, and no symbolic link.
extern std::function<std::filesystem::path()> dossier_dernier_recours;
// The system's temporary folder / "<programme>-<user id>".
std::filesystem::path dernier_recours_de(const std::string& programme);

// The tournament file's absolute path, which names its lines in memory and on disk.
std::string cle_attente(const std::filesystem::path& tournoi);
// The file that holds the lines of the tournament file `tournoi`; none without a folder.
std::optional<std::filesystem::path> fichier_attente(const std::filesystem::path& tournoi);
// What an earlier run left for `tournoi`, oldest first: the newer of its file in the per-user folder and
// its file in the last-resort folder; none when there is neither or it cannot be read.
std::vector<LigneEnAttente> lire_attente(const std::filesystem::path& tournoi);
// Replaces the file with `lignes` (a temporary renamed over it) in the per-user folder, else in the
// last-resort folder, or removes both when there are none. False when the lines could go to neither
// folder because there is none; the error of the per-user folder, when neither could be written, is
// raised (std::system_error or std::filesystem::filesystem_error).
bool ecrire_attente(const std::filesystem::path& tournoi, const std::vector<LigneEnAttente>& lignes);
// A line an earlier run left, with the tournament file it names (its `cle_attente`).
struct LigneLaissee {
  std::string tournoi;
  LigneEnAttente ligne;
};
// What earlier runs left that no tournament takes over by itself: the lines in the last-resort folder,
// which are first moved to the per-user folder when it can be written, and the lines of a tournament file
// that is no longer at the path they name.
std::vector<LigneLaissee> attente_laissee();
// Of those, the lines no journal has taken since: still in this run's memory (under any tournament, one
// that took over a moved folder's lines included) or, for a tournament this run has not looked at, still
// in its file. Defined beside this run's lines (saisies.cpp).
std::vector<LigneLaissee> encore_en_attente(const std::vector<LigneLaissee>& laissees);
// Named for the arbiter ("<file name> : <line's text>", and the path of a tournament file not found).
std::vector<std::string> noms_laissees(const std::vector<LigneLaissee>& lignes);
// noms_laissees(attente_laissee()): for a start that tells them before any tournament opens.
std::vector<std::string> attente_a_signaler();
// The text that names them, for the start's box or log line.
std::string annonce_attente(const std::vector<std::string>& lignes);
// The lines an earlier run left for a tournament file of the same name that is no longer at the path they
// name (the event folder came back under another path: a USB stick mounted elsewhere), when `du_tournoi`
// takes them for lines of `tournoi`: they are then kept under `tournoi`'s path and their old file removed.
// None when there are no such lines; file errors are std::system_error.
std::vector<LigneEnAttente> reprendre_attente_deplacee(
    const std::filesystem::path& tournoi,
    const std::function<bool(const std::vector<LigneEnAttente>&)>& du_tournoi);

}  // namespace qovi::db::saisies
