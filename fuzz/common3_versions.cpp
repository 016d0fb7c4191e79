// The update site's version list as the programs read it (`versions_du_texte`), the version they
// propose from it and what the update dialog takes of that proposal.
// A list or a value error; a proposal is newer than the installed version, of a channel asked for,
// with a version and a zip; its label and page of changes never fail, and every address handed to the
// desktop to open is an http or https one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "web/reseau/erreurs.h"
#include "web/reseau/http.h"
#include "web/versions/proposition.h"
#include "web/versions/versions.h"

using namespace common3::web;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::string_view INSTALLE = "0.6.58.0";
  versions::Liste liste;
  try {
    liste = versions::versions_du_texte({reinterpret_cast<const char*>(data), size});
  } catch (const ErreurValeur&) {
    return 0;
  }
  if (!liste.is_object()) std::abort();
  for (const auto canal : versions::CANAUX) {
    const auto proposee = versions::version_proposee(liste, INSTALLE, canal);
    if (!proposee) continue;
    const auto& p = *proposee;
    if (!p["version"].is_string() || !p["zip"].is_string() || p["zip"].get<std::string>().empty())
      std::abort();
    if (versions::numero(p["version"].get<std::string>()) <= versions::numero(INSTALLE)) std::abort();
    if (p["canal"] != versions::CANAUX[0] && p["canal"] != canal) std::abort();
    program_update::libelle(p);
    if (const auto notes = program_update::url_notes(p, INSTALLE); notes && !adresse_web(*notes))
      std::abort();
    if (const auto zip = program_update::adresse_a_ouvrir(p); zip && !adresse_web(*zip)) std::abort();
  }
  return 0;
}
