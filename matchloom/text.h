#pragma once
// Unicode-aware text helpers shared by the engine's packages (utf8proc underneath).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace matchloom {

// The code point at the start of `s` (not empty) and its length in bytes; an invalid byte gives -1 and 1.
std::size_t DecodeRune(std::string_view s, std::int32_t& cp);
// Removes leading and trailing Unicode white space.
std::string_view TrimSpace(std::string_view s);
// Case mapping per code point; invalid bytes are kept as they are.
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
// Splits around runs of Unicode white space; no empty fields.
std::vector<std::string_view> Fields(std::string_view s);
// The number of code points (an invalid byte counts as one).
std::size_t RuneCount(std::string_view s);
// One of 1, t, T, TRUE, true, True, 0, f, F, FALSE, false, False; nothing for any other text.
std::optional<bool> ParseBool(std::string_view s);
// The largest prefix length of at most `maxBytes` bytes that does not end inside a UTF-8 character.
std::size_t CutAtCharBoundary(std::string_view s, std::size_t maxBytes);

}  // namespace matchloom
