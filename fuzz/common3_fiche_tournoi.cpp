// A tournament sheet of the federation's site as the tournament import reads it: the page's texts by
// id (`textes_par_id`, through gumbo), then what becomes the tournament's information (`info_tournoi`).
// Texts are valid UTF-8; the dates given are dd/mm/yyyy in ASCII digits, as
// the tournament file stores them; a number of rounds is digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "web/federation/fiches.h"
#include "xni/unicode.h"

using namespace common3::web;

namespace {

bool date_jj_mm_aaaa(std::string_view d) {
  if (d.size() != 10 || d[2] != '/' || d[5] != '/') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (d[i] < '0' || d[i] > '9') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  for (const auto& [cle, texte] : textes_par_id(page))
    if (!common3::xni::utf8_valide(cle) || !common3::xni::utf8_valide(texte)) std::abort();
  const auto info = federation_site::info_tournoi(textes_par_id(page, federation_site::PREFIXE_CHAMPS));
  for (const auto& [nom, valeur] : info.variables) {
    if (!common3::xni::utf8_valide(valeur)) std::abort();
    if ((nom == "DateDebut" || nom == "DateFin") && !date_jj_mm_aaaa(valeur)) std::abort();
    if (nom == "NbrRondes" && valeur.find_first_not_of("0123456789") != std::string::npos) std::abort();
  }
  for (const auto& remarque : info.remarques)
    if (!common3::xni::utf8_valide(remarque)) std::abort();
  return 0;
}
