// A tournament's path that holds no regular file: opening a named pipe waits for a writer for ever, and
// would hold every tournament's requests behind it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qw {

// The refusal naming what lies at `chemin` when it is something else than a regular file (a link is
// followed): "Ce n'est pas un fichier de tournoi mais un tube nommé : <chemin>"; none for a regular file
// or nothing at all. Opens nothing.
std::optional<std::string> pas_un_fichier(const std::filesystem::path& chemin);

}  // namespace qw
