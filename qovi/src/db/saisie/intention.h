// A desk action whose writes a cut may leave half done with no write note of its own to tell it: a move
// between two files, a round's erase stopped while its transaction is still open, or a pairing stopped before
// its write. Its note is on the
// disk before the first write and removed after the last, so that the next opening of the tournament says
// what the cut left.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string_view>

namespace qovi::db::intention {

inline constexpr std::string_view EFFACEMENT = "effacement";    // a round's results erased in one step
inline constexpr std::string_view APPARIEMENT = "appariement";  // a round paired, from the engine's run on

// `out/<tournament>_<genre>.json`.
std::filesystem::path chemin(const std::filesystem::path& tournoi, std::string_view genre);

// Noted on return (durably), gone when the object goes. A note that cannot be written is a
// std::system_error: the action is not begun.
class EnCours {
 public:
  EnCours(const std::filesystem::path& tournoi, std::string_view genre, const nlohmann::json& contenu);
  ~EnCours();
  EnCours(const EnCours&) = delete;
  EnCours& operator=(const EnCours&) = delete;

 private:
  std::filesystem::path chemin_;
};

// A note holding the "pid" of its writer was left by a cut only once that process is gone: the writer itself
// may still be at work (an opening's check that runs while the desk pairs).
bool laissee(const nlohmann::json& note);

// What a cut left for `tournoi`, if anything; a note that cannot be read is none (and is removed).
std::optional<nlohmann::json> lire(const std::filesystem::path& tournoi, std::string_view genre);
void oublier(const std::filesystem::path& tournoi, std::string_view genre);

}  // namespace qovi::db::intention
