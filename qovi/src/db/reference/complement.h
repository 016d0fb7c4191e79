// Side files of a tournament: what the Dade format cannot hold, kept in <stem>.qovi beside the
// tournament file, and secrets in <stem>.priv. This module is the only code that names, reads,
// writes and copies them; every caller owns the meaning of its own top-level keys.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fichiers.h"

namespace qovi::db::complement {

inline constexpr std::string_view EXTENSION = ".qovi";
inline constexpr std::string_view EXTENSION_PRIVE = ".priv";
inline constexpr std::string_view ANCIENNE_EXTENSION = ".json";
inline constexpr std::string_view AVERTISSEMENT = "Ne pas modifier ce fichier manuellement";
inline constexpr int VERSION = 1;

// Member order is part of the file format, hence ordered JSON.
using Objet = nlohmann::ordered_json;
// Top-level keys to set, in the order they enter a file that lacks them.
using Valeurs = std::vector<std::pair<std::string, Objet>>;

// Path of the side file (private file with `prive`) of a tournament file or of an event's .xni.
// Renames a side file still under the old .json name when the new name is free.
std::filesystem::path chemin(const std::filesystem::path& path_tournoi, bool prive = false);

// The file's object, "ATTENTION" and "version" included; an empty object when the file is missing,
// unreadable, not JSON or not an object. The result is the caller's own copy.
Objet lire(const std::filesystem::path& tournoi, bool prive = false);
// The same as it stands on disk, without the keys a write open on this thread holds.
Objet lire_sur_disque(const std::filesystem::path& tournoi, bool prive = false);

// Sets the keys and keeps all others. Read-modify-write runs under a lock shared with the other
// programs, and the file is replaced whole, so readers see the old or the new content.
// std::system_error when the file cannot be written.
void ecrire(const std::filesystem::path& tournoi, const Valeurs& valeurs, bool prive = false);

// Read-modify-write of the whole object under the same lock: `changer` edits it and says whether it
// changed; only then is the file written. For keys that several programs change piece by piece. Inside a
// write's step the keys it changed go to the step whole, as `ecrire` and `retirer` give them.
void modifier(const std::filesystem::path& tournoi, const std::function<bool(Objet&)>& changer,
              bool prive = false);

// Removes one key; the file is not touched when it lacks the key.
void retirer(const std::filesystem::path& tournoi, const std::string& cle, bool prive = false);

// What `copier` does with a destination side file that the source lacks.
enum class AnnexesAbsentes {
  gardees,  // restore of a backup: the tournament keeps its own
  retirees  // save-as: an older tournament's password and prizes must not stick to the new file
};

// The keys `ecrire` and `retirer` get for a tournament while a write of its tournament file is open on this
// thread: kept here, seen by `lire` on this thread, and written by `poser` once that file's commit holds the
// write, or dropped with it. The write's own step opens one, the outermost only.
class Etape {
 public:
  explicit Etape(const std::filesystem::path& tournoi);
  ~Etape();
  Etape(const Etape&) = delete;
  Etape& operator=(const Etape&) = delete;
  bool vide() const;
  // {"cotes": {"ecrire": {...}, "retirer": [...]}, "prives": {...}}, as `poser` takes it back.
  Objet note() const;
  void poser() const;
  static void poser(const std::filesystem::path& tournoi, const Objet& note);

  // Used by this module's writers and reader.
  static Etape* ouverte(const std::filesystem::path& tournoi);
  void ecrire(const Valeurs& valeurs, bool prive);
  void retirer(const std::string& cle, bool prive);
  void appliquer(Objet& j, bool prive) const;

 private:
  std::filesystem::path tournoi_;
  Objet cles_[2];  // by `prive`: {"ecrire": {...}, "retirer": [...]}
};

// The note of a tournament write whose side-file keys and journal lines are not all landed yet (the
// program may be killed in between): written before its commit, removed once all has landed, read by the
// next write on the file, which lands them when that commit holds, or drops them.
void noter_en_cours(const std::filesystem::path& tournoi, const Objet& note);
// Raised when the note's lock is still held after DELAI_EN_COURS: a step is landing on a slow medium.
class EnCoursOccupe : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A note that exists but cannot be read (another account's, an I/O error): it is kept, and nothing may be
// written over it. The message names it and says why.
class EnCoursIllisible : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Below the companion's answer bound, so that a request given up there has written nothing.
inline constexpr std::chrono::milliseconds DELAI_EN_COURS{3000};
// Held from the note to its last landing, and by the step that reads a note: a note whose step is still
// landing after its commit is never taken for one a kill left. EnCoursOccupe after `delai`. Released
// once `note` is gone, the lock file goes too: a write leaves nothing beside the tournament.
class VerrouEnCours {
 public:
  VerrouEnCours(const std::filesystem::path& fichier, std::chrono::milliseconds delai,
                const std::filesystem::path& note = {});
  ~VerrouEnCours();
  VerrouEnCours(const VerrouEnCours&) = delete;
  VerrouEnCours& operator=(const VerrouEnCours&) = delete;

 private:
  int fd_;
  std::filesystem::path fichier_;
  std::filesystem::path note_;
};
std::unique_ptr<VerrouEnCours> verrouiller_en_cours(const std::filesystem::path& tournoi,
                                                    std::chrono::milliseconds delai = DELAI_EN_COURS);
bool en_cours_present(const std::filesystem::path& tournoi);
// Where the note of a write on `tournoi` lies.
std::filesystem::path chemin_en_cours(const std::filesystem::path& tournoi);
// Where the lock of that note lies.
std::filesystem::path chemin_verrou_en_cours(const std::filesystem::path& tournoi);
// The note; none when absent, an empty object when it is no note (cut short, not JSON): nothing of it
// lands. EnCoursIllisible when it cannot be read.
std::optional<Objet> en_cours(const std::filesystem::path& tournoi);
void oublier_en_cours(const std::filesystem::path& tournoi);

// Copies the side file, then the private file, of the source next to the destination under its names.
void copier(const std::filesystem::path& path_source, const std::filesystem::path& path_dest,
            AnnexesAbsentes absentes);

}  // namespace qovi::db::complement
