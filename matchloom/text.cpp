#include "text.h"

#include <utf8proc.h>

namespace matchloom {

namespace {

bool isSpace(utf8proc_int32_t cp) {
  switch (cp) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    case 0x85:
    case 0xA0:
      return true;
    default:
      break;
  }
  if (cp < 0x100) return false;
  auto cat = utf8proc_category(cp);
  return cat == UTF8PROC_CATEGORY_ZS || cat == UTF8PROC_CATEGORY_ZL || cat == UTF8PROC_CATEGORY_ZP;
}

template <class Map>
std::string mapCase(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    utf8proc_int32_t cp;
    auto n = DecodeRune(s.substr(i), cp);
    if (cp < 0) {
      out += s[i];
    } else {
      utf8proc_uint8_t buf[4];
      auto m = utf8proc_encode_char(map(cp), buf);
      out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(m));
    }
    i += n;
  }
  return out;
}

}  // namespace

std::size_t DecodeRune(std::string_view s, std::int32_t& cp) {
  auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data()),
                            static_cast<utf8proc_ssize_t>(s.size()), &cp);
  if (n <= 0) {
    cp = -1;
    return 1;
  }
  return static_cast<std::size_t>(n);
}

std::string_view TrimSpace(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    utf8proc_int32_t cp;
    auto n = DecodeRune(s.substr(begin), cp);
    if (!isSpace(cp)) break;
    begin += n;
  }
  std::size_t end = s.size();
  while (end > begin) {
    // Step back to the start of the last character.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && end - start < 4) --start;
    utf8proc_int32_t cp;
    auto n = DecodeRune(s.substr(start), cp);
    if (start + n != end || !isSpace(cp)) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

std::vector<std::string_view> Fields(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  bool inField = false;
  for (std::size_t i = 0; i < s.size();) {
    utf8proc_int32_t cp;
    auto n = DecodeRune(s.substr(i), cp);
    if (isSpace(cp)) {
      if (inField) out.push_back(s.substr(start, i - start));
      inField = false;
    } else if (!inField) {
      inField = true;
      start = i;
    }
    i += n;
  }
  if (inField) out.push_back(s.substr(start));
  return out;
}

std::string ToLower(std::string_view s) { return mapCase(s, utf8proc_tolower); }

std::string ToUpper(std::string_view s) { return mapCase(s, utf8proc_toupper); }

std::size_t RuneCount(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) {
    utf8proc_int32_t cp;
    i += DecodeRune(s.substr(i), cp);
  }
  return count;
}

std::size_t CutAtCharBoundary(std::string_view s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return s.size();
  std::size_t i = 0;
  while (i < maxBytes) {
    utf8proc_int32_t cp;
    auto n = DecodeRune(s.substr(i), cp);
    if (i + n > maxBytes) break;
    i += n;
  }
  return i;
}

std::optional<bool> ParseBool(std::string_view s) {
  if (s == "1" || s == "t" || s == "T" || s == "TRUE" || s == "true" || s == "True") return true;
  if (s == "0" || s == "f" || s == "F" || s == "FALSE" || s == "false" || s == "False") return false;
  return std::nullopt;
}

}  // namespace matchloom
