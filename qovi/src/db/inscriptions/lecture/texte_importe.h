// Text rules of imported values: the encodings a registration file may use, and the clean-up
// every value goes through before anyone sees it.
#pragma once

#include <string>
#include <string_view>

namespace qovi::db::inscriptions {

// UTF-8 (one leading byte-order mark dropped), else Windows-1252, both strict; neither raises
// std::invalid_argument "Encodage du fichier inconnu".
std::string decoder_texte(std::string_view octets);

// Control characters and line or paragraph separators made blanks: a value never breaks a line
// of a log, a list or a file it is copied into.
std::string blanchir(std::string_view texte);

// blanchir, then Unicode white space removed at both ends.
std::string valeur_importee(std::string_view texte);

}  // namespace qovi::db::inscriptions
