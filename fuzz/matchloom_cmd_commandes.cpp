// matchloom's commands on a TRF, in process as the program runs them: the first byte chooses the
// command (the pairing run qovi starts, pair, check, standings, validate) and its flags (a pairing system,
// tie-breakers, a profile), the rest is the file. Every run ends with an exit code the callers know (0, 1 for
// no pairing, 3 for a refused file), never with an exception or another code.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli.h"

using namespace matchloom::cmd;

namespace {

Args commande(std::uint8_t choix, const std::string& fichier) {
  static const char* const systemes[] = {"--dutch",        "--burstein",   "--dubov",  "--lim",
                                         "--double-swiss", "--roundrobin", "--keizer", "--team"};
  const char* systeme = systemes[choix / 5 % 8];
  switch (choix % 5) {
    case 0:  // the form qovi's settings give for an outside pairing run
      return {"matchloom", systeme, fichier, "-p", fichier + ".out"};
    case 4:
      return {"matchloom", "pair", systeme, fichier, "--json"};
    case 1:
      return {"matchloom", "check", systeme, fichier};
    case 2:
      return {"matchloom",
              "standings",
              fichier,
              "--tiebreakers",
              "buchholz,buchholz-cut1,sonneborn-berger,buchholz-median2",
              "--json"};
    default:
      return {"matchloom", "validate", fichier, "--profile", choix & 0x20 ? "strict" : "standard"};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto chemin =
      std::filesystem::temp_directory_path() / ("fuzz_matchloom_" + std::to_string(::getpid()) + ".trf");
  std::ofstream(chemin, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  std::ostringstream sortie, erreurs;
  const int code = run(commande(data[0], chemin.string()), sortie, erreurs);
  if (code != ExitOK && code != ExitNoPairing && code != ExitInvalid) std::abort();
  return 0;
}
