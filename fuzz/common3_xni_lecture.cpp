// Any text either fails to read with XniError or is written back byte for
// byte; only its line terminators may change, as the writer unifies them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "xni/unicode.h"
#include "xni_document.h"

namespace {

using common3::xni::CodePoint;

// LF only or CR LF only, and none of the rarer characters that also end a line.
bool terminateurs_uniformes(std::string_view texte) {
  bool crlf = false, lf_seul = false;
  for (std::size_t i = 0; i < texte.size();) {
    const CodePoint c = common3::xni::suivant(texte, i);
    if (c == '\r') {
      if (i >= texte.size() || texte[i] != '\n') return false;
      crlf = true;
      ++i;
    } else if (c == '\n') {
      lf_seul = true;
    } else if (common3::xni::est_fin_de_ligne(c)) {
      return false;
    }
  }
  return !(crlf && lf_seul);
}

// Values are resolved too, for the first keys only: each may cost up to the
// interpolation limits, and a slow input would hide the others.
void resoudre(const common3::XniFile& f) {
  int reste = 4;
  for (const auto& s : f.sections()) {
    for (const auto& k : f.options(s)) {
      if (reste-- == 0) return;
      try {
        f.get(s, k);
      } catch (const common3::XniError&) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view texte(reinterpret_cast<const char*>(data), size);
  common3::XniFile f;
  try {
    f.read_string(texte);
  } catch (const common3::XniError&) {
    return 0;
  }
  const std::string ecrit = f.dumps();
  if (terminateurs_uniformes(texte) && ecrit != texte) std::abort();
  if (common3::loads(ecrit).dumps() != ecrit) std::abort();
  resoudre(f);
  return 0;
}
