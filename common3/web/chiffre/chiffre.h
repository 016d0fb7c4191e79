// Enciphering of the short secrets kept in private side files (the federation password of a tournament,
// the ticketing key of an event). Every copy of the programs holds the same secret, built from pieces
// given to the build: this keeps the values out of plain sight, it does not protect them from whoever
// has the program.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace common3::web::chiffre {

inline constexpr std::string_view PREFIXE = "v2:";
inline constexpr int ITERATIONS = 100000;
inline constexpr std::size_t TAILLE_SEL = 16;
inline constexpr std::size_t TAILLE_CONTROLE = 16;
inline constexpr std::array<std::string_view, 2> PREFIXES = {"v1:", "v2:"};

// The pieces of the secrets: the first piece of each version, then the two pieces they share.
struct Pieces {
  std::string v1;     // 4 characters
  std::string v2;     // 7 characters
  std::string fixe1;  // 14 characters
  std::string fixe2;  // 17 characters
};

// Raised when this build was made without the pieces: nothing can be enciphered or deciphered.
class ChiffrementIndisponible : public std::runtime_error {
 public:
  ChiffrementIndisponible();
};

// Whether this build was given the pieces.
bool pieces_presentes();
// The pieces given to the build; ChiffrementIndisponible without them.
const Pieces& pieces_du_build();

// "v2:" and the URL-safe base64 of salt, enciphered text and check tag. A new salt at every call.
std::string chiffrer(std::string_view texte);
std::string chiffrer(std::string_view texte, const Pieces& pieces);

// The plain text of a "v1:" or "v2:" value. ErreurValeur "Valeur chiffrée inconnue", "Valeur chiffrée
// illisible" or "Valeur chiffrée modifiée ou illisible".
std::string dechiffrer(std::string_view valeur);
std::string dechiffrer(std::string_view valeur, const Pieces& pieces);

// The secret of a version: its first piece, then the two shared pieces.
std::string _secret(std::string_view premiere_piece, const Pieces& pieces);
// Stream key and check key (32 bytes each) of a salt under a prefix.
std::pair<std::string, std::string> _cles(std::string_view sel, std::string_view prefixe,
                                          const Pieces& pieces);
// `texte` enciphered under any prefix of PREFIXES (chiffrer uses PREFIXE).
std::string _chiffrer(std::string_view texte, std::string_view prefixe, const Pieces& pieces);
// `n` bytes of HMAC-SHA256 counter keystream.
std::string _flux(std::string_view cle, std::size_t n);

}  // namespace common3::web::chiffre
