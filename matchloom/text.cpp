#include "text.h"

#include <utf8proc.h>

namespace matchloom {

namespace {

bool isSpace(utf8proc_int32_t cp) {
  switch (cp) {
    case '\t': case '\n': case '\v': case '\f': case '\r': case ' ': case 0x85: case 0xA0:
      return true;
    default:
      break;
  }
  if (cp < 0x100) return false;
  auto cat = utf8proc_category(cp);
  return cat == UTF8PROC_CATEGORY_ZS || cat == UTF8PROC_CATEGORY_ZL || cat == UTF8PROC_CATEGORY_ZP;
}

// Decodes the code point at s[i]; an invalid byte gives -1 and length 1.
utf8proc_ssize_t decode(std::string_view s, std::size_t i, utf8proc_int32_t& cp) {
  auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data() + i),
                            static_cast<utf8proc_ssize_t>(s.size() - i), &cp);
  if (n <= 0) {
    cp = -1;
    return 1;
  }
  return n;
}

template <class Map>
std::string mapCase(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    utf8proc_int32_t cp;
    auto n = decode(s, i, cp);
    if (cp < 0) {
      out += s[i];
    } else {
      utf8proc_uint8_t buf[4];
      auto m = utf8proc_encode_char(map(cp), buf);
      out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(m));
    }
    i += static_cast<std::size_t>(n);
  }
  return out;
}

}  // namespace

std::string_view TrimSpace(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    utf8proc_int32_t cp;
    auto n = decode(s, begin, cp);
    if (!isSpace(cp)) break;
    begin += static_cast<std::size_t>(n);
  }
  std::size_t end = s.size();
  while (end > begin) {
    // Step back to the start of the last character.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && end - start < 4) --start;
    utf8proc_int32_t cp;
    auto n = decode(s, start, cp);
    if (start + static_cast<std::size_t>(n) != end || !isSpace(cp)) break;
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
    auto n = static_cast<std::size_t>(decode(s, i, cp));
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
    i += static_cast<std::size_t>(decode(s, i, cp));
  }
  return count;
}

std::size_t CutAtCharBoundary(std::string_view s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return s.size();
  std::size_t i = 0;
  while (i < maxBytes) {
    utf8proc_int32_t cp;
    auto n = static_cast<std::size_t>(decode(s, i, cp));
    if (i + n > maxBytes) break;
    i += n;
  }
  return i;
}

}  // namespace matchloom
