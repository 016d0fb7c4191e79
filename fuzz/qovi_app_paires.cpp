// The pair file an outside pairing engine writes, read as qovi reads it after the run (`_lire_paires`).
// Pairs or the reader's refusal, a French message naming the file unless the engine gave its own
// reason ("###"), valid UTF-8 either way; as many pairs as the first line announces, then only byes
// (Black 0).
#include <stdlib.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "appariement/configuration/constantes.h"
#include "appariement/execution/paires.h"
#include "xni/unicode.h"

namespace fs = std::filesystem;
using namespace qovi::appariement;

namespace {

constexpr std::string_view BLANCS = " \t\v\f\r\n";

// The count of the first non-blank line; none when it is not a plain number.
std::optional<long long> annoncees(std::string_view texte) {
  const auto debut = texte.find_first_not_of(BLANCS);
  if (debut == std::string_view::npos) return std::nullopt;
  auto mot = texte.substr(debut, texte.find_first_of(BLANCS, debut) - debut);
  if (mot.starts_with('+')) mot.remove_prefix(1);
  long long n = 0;
  const auto [fin, ec] = std::from_chars(mot.data(), mot.data() + mot.size(), n);
  if (ec != std::errc() || fin != mot.data() + mot.size()) return std::nullopt;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path chemin = [] {
    std::string modele = (fs::temp_directory_path() / "fuzz-paires-XXXXXX").string();
    if (!::mkdtemp(modele.data())) std::abort();
    return fs::path(modele) / "tournoi_R3_moteur.trf.out";
  }();
  const std::string_view texte(reinterpret_cast<const char*>(data), size);
  std::ofstream(chemin, std::ios::binary | std::ios::trunc)
      .write(texte.data(), static_cast<std::streamsize>(texte.size()));
  std::vector<Paire> paires;
  try {
    paires = _lire_paires(chemin);
  } catch (const AppariementError& e) {
    const std::string_view message = e.what();
    if (!common3::xni::utf8_valide(message)) std::abort();
    if (message.find(chemin.string()) == std::string_view::npos &&
        texte.find("###") == std::string_view::npos)
      std::abort();
    return 0;
  }
  const auto n = annoncees(texte);
  if (!n || *n < 0 || paires.size() < static_cast<std::size_t>(*n)) std::abort();
  for (std::size_t i = static_cast<std::size_t>(*n); i < paires.size(); ++i)
    if (paires[i].second != 0) std::abort();
  return 0;
}
