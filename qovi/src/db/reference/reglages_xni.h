// The settings of qovi.xni as the desktop manager reads them: the program's file with the user's own file
// over it, and the writes of the program, which go to the user's file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "fichiers.h"
#include "xni_document.h"

namespace qovi::db {

// Names the user's file, asked again at each read; none (the default) reads and writes the program's file
// alone.
void definir_xni_utilisateur(std::function<std::filesystem::path()> chemin);
std::optional<std::filesystem::path> xni_utilisateur_defini();

// `xni_programme` with the user's file read over it: a key present in the user's file wins, any other key
// keeps the program's value; an empty value in the user's file takes the key out. A missing file counts as
// empty; a file that cannot be read or parsed throws
// (file-system error, XniError). The result keeps `xni_programme` as its path: relative paths in either file
// are taken from the program's folder.
common3::XniFile lire_reglages(const std::filesystem::path& xni_programme);
// The file that stops lire_reglages, to name it: the user's when it does not read alone, else the program's.
std::filesystem::path reglages_illisibles(const std::filesystem::path& xni_programme);

// Writes `reglages` (a document from lire_reglages) into the user's file: what differs from the program's
// values, and what the user's file already held; a key taken out of `reglages` is taken out of the user's
// file, and given an empty value there when the program's file holds it. The program's file is never
// written while a user's file is named.
void enregistrer_reglages(common3::XniFile& reglages, const std::filesystem::path& xni_programme);

// Changes when either file changes: for caches of the settings.
struct SignatureReglages {
  std::optional<common3::Signature> programme, utilisateur;
  bool operator==(const SignatureReglages&) const = default;
};
SignatureReglages signature_reglages(const std::filesystem::path& xni_programme);
// True when the program's file or the user's exists.
bool reglages_presents(const std::filesystem::path& xni_programme);

}  // namespace qovi::db
