// The tie-break checker's answer as qovi takes it from the engine (`_lancer`): a child writes the fuzzed
// bytes, by the first byte on its output ending well, on its error stream or on its output ending with
// code 3. A JSON value whose texts are valid UTF-8, the "réponse illisible" refusal, or the engine's error
// text: "matchloom (code 3) : " then at most LONGUEUR_ERREUR characters, trimmed, valid UTF-8; never
// another exception. The standings and refusal readers themselves (`classement_moteur`, `refus_dans`) are
// internal to the comparison, which needs a tournament: not reached here.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "commun/exiger.h"
#include "tiebreak_comparison/moteur.h"
#include "xni/unicode.h"

using namespace qovi::db::tiebreak_comparison;
namespace xni = common3::xni;

using fuzz::exiger;

namespace {

bool blanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

void verifier_erreur(const std::string& erreur) {
  constexpr std::string_view debut = "matchloom (code 3) : ";
  exiger(erreur.starts_with(debut) && xni::utf8_valide(erreur));
  const std::string_view texte = std::string_view(erreur).substr(debut.size());
  exiger(xni::longueur(texte) <= LONGUEUR_ERREUR);
  exiger(texte.empty() || !blanc(texte.front()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto chemin = std::filesystem::temp_directory_path() /
                      ("fuzz_reponse_departages_" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
  }
  static constexpr const char* commandes[] = {"cat %1", "sh -c \"cat $1 >&2; exit 3\" sh %1",
                                              "sh -c \"cat $1; exit 3\" sh %1"};
  const int mode = data[0] % 3;
  try {
    const Reponse r = _lancer(commandes[mode], chemin.string(), {"BH", "SB"});
    exiger(r.reponse.has_value() != r.erreur.has_value());
    exiger(r.reponse.has_value() == (mode == 0));
    if (r.reponse) r.reponse->dump();  // throws on a text that is not valid UTF-8
    if (r.erreur) verifier_erreur(*r.erreur);
  } catch (const ComparaisonError& e) {
    exiger(mode == 0 && std::string_view(e.what()) == "matchloom : réponse illisible (JSON attendu)");
  }
  return 0;
}
