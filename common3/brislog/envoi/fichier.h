#pragma once
// The per-application log file: its name, the layout of one entry, the rotation at TAILLE_SECOURS bytes.

#include "brislog/json_ligne.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace common3 {

std::filesystem::path fichier_log(std::string_view app);
inline std::filesystem::path fichier_log(const std::string& app) {
  return fichier_log(std::string_view(app));
}
inline std::filesystem::path fichier_log(const char* app) {
  return fichier_log(std::string_view(app ? app : ""));
}
// `app` as a record holds it: null gives inconnu.log, a number its decimal form.
std::filesystem::path fichier_log(const Enregistrement& app);

// The entry of one log record: heure [niveau] [onglet] texte and LF (before the CR LF translation).
std::string entree_log(const Enregistrement& message);

// Appends the entry of one log record to its application's file, rotating first when the file is too big.
// Throws on a folder, open or write failure, and on a text that is not UTF-8.
void ecrire_fichier(const Enregistrement& message);

}  // namespace common3
