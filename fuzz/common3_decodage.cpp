// A reply's body decoded as the site client decodes it: by the first byte, with a character set of
// those the sites and the group's banners use, or with the charset that a fuzzed Content-Type value
// (the input's first line) announces, the page's default when it announces none (`charset`, then
// `decoder_tolerant`).
// Valid UTF-8 out; an unknown character set is the only refusal, and a known one never fails; an
// ASCII body comes out unchanged through a character set that extends ASCII.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "web/reseau/erreurs.h"
#include "web/reseau/http.h"
#include "xni/unicode.h"

using namespace common3::web;

namespace {

struct Jeu {
  std::string_view nom;
  bool etend_ascii;
};

constexpr Jeu JEUX[] = {
    {"utf-8", true},        {"UTF8", true},         {"iso-8859-1", true}, {"ISO-8859-15", true},
    {"windows-1252", true}, {"windows-1251", true}, {"koi8-r", true},     {"us-ascii", true},
    {"euc-jp", true},       {"gb2312", true},       {"big5", true},       {"shift_jis", false},
    {"utf-16", false},      {"utf-16le", false},    {"utf-16be", false},  {"utf-32", false},
    {"utf-7", false},       {"iso-2022-jp", false}, {"ibm037", false},    {"gb18030", true},
};
constexpr std::size_t NB_JEUX = sizeof(JEUX) / sizeof(JEUX[0]);

bool ascii(std::string_view v) {
  for (const char c : v)
    if (static_cast<unsigned char>(c) > 0x7F) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view reste(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Jeu& defaut = JEUX[data[0] % NB_JEUX];
  std::string encodage(defaut.nom);
  bool connu = true;
  if (data[0] >= 128) {
    const auto fin = reste.find('\n');
    const std::string annonce = charset(reste.substr(0, fin));
    reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    if (!annonce.empty()) {
      encodage = annonce;
      connu = false;
    }
  }
  std::string sortie;
  try {
    sortie = decoder_tolerant(reste, encodage);
  } catch (const EncodageInconnu& e) {
    const std::string_view message = e.what();
    if (connu || !message.starts_with("Encodage inconnu : ") || !common3::xni::utf8_valide(message))
      std::abort();
    return 0;
  }
  if (!common3::xni::utf8_valide(sortie)) std::abort();
  if (connu && defaut.etend_ascii && ascii(reste) && sortie != reste) std::abort();
  return 0;
}
