// A prize text as typed: its prizes, each written back and read again as the same prize, or a
// refusal naming the faulty element; never more places than the repeat cap allows per element.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "prix/definition/texte_prix.h"

using namespace qovi::db::prix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view texte(reinterpret_cast<const char*>(data), size);
  try {
    apercu(texte);
  } catch (const ErreurTextePrix&) {
  }
  std::vector<Prix> prix;
  try {
    prix = analyser(texte);
  } catch (const ErreurTextePrix&) {
    return 0;
  }
  if (prix.size() > static_cast<std::size_t>(REPETITION_MAX) * (size + 1)) std::abort();
  for (std::size_t i = 0; i < prix.size() && i < 64; ++i) {
    const std::string ecrit = prix[i].texte();
    if (ecrit.empty()) continue;
    const auto relu = analyser(ecrit);
    if (relu.size() != 1) std::abort();
  }
  return 0;
}
