// Rules of the .xni format at the level of one line or one value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace common3::xni {

inline constexpr char QUOTES[] = {'"', '\''};

inline bool est_quote(char c) { return c == '"' || c == '\''; }

// (content, comment): the comment keeps the blanks before its '#'.
std::pair<std::string, std::string> split_comment(std::string_view text);

// (text without its enclosing quotes, the quote) or (text, none).
std::pair<std::string, std::optional<char>> unquote(std::string_view s);

// Leading white space of a line.
std::string indent_of(std::string_view line);

// The text written for a value, between quotes when it needs them;
// avant_commentaire: an end-of-line comment follows it on its line.
std::string format_value(std::string_view s, std::optional<char> quote = std::nullopt, bool multiline = true,
                         bool avant_commentaire = false);

// "" or two spaces and the comment ("# " added when missing).
std::string format_comment(const std::optional<std::string>& text);

// The true and false words, compared with an already lower-cased text.
bool est_mot_vrai(std::string_view minuscule);
bool est_mot_faux(std::string_view minuscule);

// Conversions of typed reading; std::nullopt when the text is rejected.
std::optional<std::int64_t> en_entier(std::string_view texte);
std::optional<double> en_nombre(std::string_view texte);
std::optional<bool> en_booleen(std::string_view texte);

// Shortest text that reads back as the same double, in the format's notation.
std::string texte_reel(double d);

}  // namespace common3::xni
