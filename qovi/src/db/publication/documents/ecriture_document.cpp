/*
 * Serialises a document to ASCII JSON and puts it on disk through a temporary file in the same
 * folder. The text is complete before that file is opened, and the target is replaced only once
 * the write has succeeded.
 */
#include "publication/documents/ecriture_document.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

#include "brislog/json_ligne.h"
#include "xni/unicode.h"

namespace qovi::db::publication {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view FIN_PRIVEE = ".priv.json";

// Non-ASCII characters only occur inside JSON texts, where an escape stands for them.
std::string echapper_non_ascii(std::string_view utf8) {
  std::string s;
  s.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      s += utf8[i++];
      continue;
    }
    auto c = common3::xni::suivant(utf8, i);
    // A negative code from the decoder becomes U+FFFD, the replacement character.
    auto u = c < 0 ? 0xFFFDu : static_cast<std::uint32_t>(c);
    if (u >= 0x10000) {
      u -= 0x10000;
      // Beyond U+FFFF, JSON needs a surrogate pair: U+1F600 leaves 0xF600, whose halves give d83d
      // and de00.
      s += fmt::format("\\u{:04x}\\u{:04x}", 0xD800 + (u >> 10), 0xDC00 + (u & 0x3FF));
    } else {
      s += fmt::format("\\u{:04x}", u);
    }
  }
  return s;
}

}  // namespace

std::string json_ascii(const Document& contenu) { return echapper_non_ascii(common3::ligne_json(contenu)); }

fs::path ecrire(const fs::path& dossier, const Document& contenu, const std::string& nom) {
  fs::create_directories(dossier);
  const fs::path cible = dossier / nom;
  const fs::path temp = cible.string() + ".tmp";
  const std::string texte = json_ascii(contenu);
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    // Set while the file is still empty, so the private text is not written under wider
    // permissions; the rename keeps them.
    if (nom.ends_with(FIN_PRIVEE)) fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write);
    f << texte;
    // Flushing brings a write error into the stream's state before the test.
    f.flush();
    if (!f)
      throw std::system_error(errno, std::generic_category(), fmt::format("écriture de {}", temp.string()));
  }
  // The block above has closed the stream by now.
  fs::rename(temp, cible);
  return cible;
}

}  // namespace qovi::db::publication
