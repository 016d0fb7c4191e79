// The arbiter's data folder QoviData: where it is (a [general] key of qovi.xni, a default beside the
// program's folder, a per-user fallback), its content and its transfer to a new place, and the
// model files it holds, each guarded against being rewritten by an older program version.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xni_document.h"

namespace qovi::db::qovidata {

inline constexpr std::string_view CLE = "qovidata";
// Relative to the settings file's folder: QoviData beside the program's folder.
inline constexpr std::string_view DEFAUT = "../QoviData";

// Location. None of these fails on the settings file's account.
std::filesystem::path dossier(const std::filesystem::path& xni);
std::filesystem::path defaut(const std::filesystem::path& xni);
std::filesystem::path secours();
// A place as typed or stored: blanks trimmed, $NAME and ${NAME} expanded, a relative path taken from the
// settings file's folder, normalised; an empty text stands for the default place.
std::filesystem::path resoudre(std::string_view valeur, const std::filesystem::path& xni);
bool existe(const std::filesystem::path& xni);
// What to store in the key for a place: none for the default, else the path relative to the
// settings file's folder.
std::optional<std::string> valeur(const std::filesystem::path& xni, const std::filesystem::path& chemin);
// Records the place in a settings document the caller loads and saves.
void regler(common3::XniFile& doc, const std::filesystem::path& xni, const std::filesystem::path& chemin);
// Records the place in the settings file itself (the user's when named, see reglages_xni.h), creating the
// file when missing; the file is rewritten only when the key changes.
void definir(const std::filesystem::path& xni, const std::filesystem::path& chemin);

// Contents.
struct Transfert {
  std::vector<std::string> faits;   // moved or copied
  std::vector<std::string> gardes;  // left in place: the new folder already had that name
};
// Names of all elements, hidden ones included, in code-point order; empty when unlistable.
std::vector<std::string> contenu(const std::filesystem::path& dossier);
// Moves or copies the content of `ancien` into `nouveau` without ever overwriting an element of
// `nouveau`. The first failure stops the transfer and reaches the caller.
Transfert transferer(const std::filesystem::path& ancien, const std::filesystem::path& nouveau,
                     bool deplacer);

// Model files.
common3::XniFile document(const std::filesystem::path& chemin);
// The [general] format of a model file, `actuel` when it is no integer.
std::int64_t format_fichier(const common3::XniFile& doc, std::int64_t actuel);
// Rereads the file, refuses one written by a newer version (std::invalid_argument), lets `action`
// change the document, then replaces the file safely.
void modifier(const std::filesystem::path& chemin, const std::function<void(common3::XniFile&)>& action,
              std::int64_t actuel);
// Never leaves a half-written file; line ends are written as the text holds them.
void ecrire_texte(const std::filesystem::path& chemin, std::string_view texte);

}  // namespace qovi::db::qovidata
