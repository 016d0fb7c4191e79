// Random section, key, value and comment given to set on a random document:
// whatever set accepts and the writer writes reads back equal.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "xni/test_outils.h"
#include "xni/unicode.h"
#include "xni_document.h"

namespace {

using namespace common3;

XniValue valeur(FuzzedDataProvider& d) {
  switch (d.ConsumeIntegralInRange(0, 3)) {
    case 0: {
      XniValue::List l;
      for (int n = d.ConsumeIntegralInRange(0, 4); n > 0; --n)
        l.emplace_back(d.ConsumeRandomLengthString(32));
      return l;
    }
    case 1: {
      XniDict dict;
      for (int n = d.ConsumeIntegralInRange(0, 4); n > 0; --n) {
        std::string k = d.ConsumeRandomLengthString(16);
        dict.insert_or_assign(k, d.ConsumeRandomLengthString(32));
      }
      return dict;
    }
    case 2:
      return d.ConsumeIntegral<std::int64_t>();
    default:
      return d.ConsumeRandomLengthString(64);
  }
}

// Texts are Unicode: save refuses invalid UTF-8 before it opens the file.
bool utf8(const XniValue& v) {
  if (v.is_list()) {
    for (const auto& e : v.list()) {
      if (!utf8(e)) return false;
    }
  } else if (v.is_dict()) {
    for (const auto& [k, e] : v.dict()) {
      if (!xni::utf8_valide(k) || !utf8(e)) return false;
    }
  } else if (v.is_text()) {
    return xni::utf8_valide(v.text());
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider d(data, size);
  XniFile f;
  if (!accepte([&] { f.read_string(d.ConsumeRandomLengthString(512)); })) f = XniFile();
  const std::string section = d.ConsumeRandomLengthString(16);
  const std::string cle = d.ConsumeRandomLengthString(16);
  const XniValue v = valeur(d);
  std::optional<std::string> commentaire;
  if (d.ConsumeBool()) commentaire = d.ConsumeRandomLengthString(32);
  if (!xni::utf8_valide(section) || !xni::utf8_valide(cle) || !utf8(v) ||
      !xni::utf8_valide(commentaire.value_or(""))) {
    return 0;
  }

  if (!accepte([&] { f.set(section, cle, v, commentaire); })) return 0;
  std::string ecrit;
  // Values the format cannot write (a line feed in an item, both quotes) fail here, not in set.
  if (!accepte([&] { ecrit = f.dumps(); })) return 0;
  XniFile relu;
  if (!accepte([&] { relu = loads(ecrit); })) std::abort();
  if (!(relu.get(section, cle, std::nullopt, true) == stockee(v))) std::abort();
  if (contenu(relu) != contenu(f) || relu.dumps() != ecrit) std::abort();
  return 0;
}
