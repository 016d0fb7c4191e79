// The web companion's settings: where its files are, the [serveur] section of qoviweb.xni, the state
// file etat.json, and the bridge to the desktop manager's settings (qovi.xni, its config.json).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "fichiers.h"
#include "reference/options_qovi.h"

namespace qw::config {

// Folders and files of the program, fixed at load.
extern const std::filesystem::path DOSSIER;  // the companion's own folder
extern std::filesystem::path XNI;            // the file chosen with --xni; empty for the user's own
extern std::string NOM_INSTANCE;             // "qoviweb", or "qoviweb-<key>" for another settings file
extern const std::filesystem::path WWW;      // device pages
inline const std::vector<std::string> JS_COMMUNS = {"liste"};
extern const std::filesystem::path JS_COMMUN;  // shared scripts of common3
extern const std::filesystem::path RES;
extern const std::filesystem::path ICONE;
extern const std::filesystem::path QOVI_XNI;  // the desktop manager's settings file

// Per-user files, under the application-data folder at the time of the call.
std::filesystem::path dossier_appdata();  // <appdata>/brisquel/qoviweb[/instances/<key>]
std::filesystem::path chemin_etat();      // etat.json in it
// The settings file of this run: XNI, else the user's own <appdata>/brisquel/qoviweb/qoviweb.xni.
std::filesystem::path xni();
std::filesystem::path config_qovi();  // <appdata>/brisquel/qovi/config.json

using common3::Signature;
using common3::signature;

// The state file as an object; empty when missing, unreadable, not JSON or not an object.
nlohmann::ordered_json lire_etat();
// Replaces or adds the top-level members of `membres` (an object), keeping the others. Written
// whole, mode 0600, through a renamed temporary file, under a lock shared by every writer of the
// user's state file. File errors are dropped: the call returns and the change is not on disk.
void ecrire_etat(const nlohmann::ordered_json& membres);

// The [serveur] section of qoviweb.xni.
inline constexpr std::string_view SECTION = "serveur";
inline constexpr std::array<std::pair<std::string_view, std::int64_t>, 8> DEFAUTS = {{
    {"port", 80},
    {"websocket", 1},
    {"surveillance", 3},
    {"visionneuse", 1},
    {"libelles_onglets", 1},
    {"boost_pointage", 1},
    {"boost_rondes", 0},
    {"boost_delai", 10},
}};

constexpr std::int64_t defaut(std::string_view cle) {
  for (const auto& [nom, valeur] : DEFAUTS)
    if (nom == cle) return valeur;
  return 0;
}

struct Reglages {
  std::int64_t port = defaut("port");
  std::int64_t websocket = defaut("websocket");
  std::int64_t surveillance = defaut("surveillance");
  std::int64_t visionneuse = defaut("visionneuse");
  std::int64_t libelles_onglets = defaut("libelles_onglets");
  std::int64_t boost_pointage = defaut("boost_pointage");
  std::int64_t boost_rondes = defaut("boost_rondes");
  std::int64_t boost_delai = defaut("boost_delai");
  bool operator==(const Reglages&) const = default;
};

// Written when the settings file is missing.
extern const std::string_view MODELE;

// The settings, and what to tell the user about the file ("" when nothing): a missing file is
// created from the template and gives the defaults; one that cannot be created or read, or a value
// that is no integer, gives the defaults with a message. Never throws.
std::pair<Reglages, std::string> lire(const std::filesystem::path& xni = config::xni());
// Sets the keys of DEFAUTS that `valeurs` holds, keeping every other line of the file; the file is
// read again just before. Throws the system's error or the format's (XniError); nothing is written
// then.
void ecrire(const std::vector<std::pair<std::string, std::int64_t>>& valeurs,
            const std::filesystem::path& xni = config::xni());
// Another settings file (or its folder) for this run, with its own per-user folder and instance
// name; naming the default file changes nothing. Called once, before anything reads the settings.
void choisir_xni(const std::filesystem::path& chemin);
bool autre_xni();

// Recent events of the state file: "recents", newest first, and "evenement", the last one added.
inline constexpr std::size_t MAX_RECENTS = 10;
std::vector<std::string> recents();
// First in the list, absolute, without the other entries naming the same file.
void ajouter_recent(const std::filesystem::path& chemin);
void retirer_recent(const std::filesystem::path& chemin);

// The desktop manager's program options, on QOVI_XNI.
qovi::db::OptionsQovi& options_qovi();

// Hands the desktop manager's standings methods (its config.json) to the calculation modules; reads
// the file only when it changed since the last call.
void appliquer_classement_qovi();

}  // namespace qw::config
