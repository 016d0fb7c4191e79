#include "acces/base/erreurs.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "acces/base/constantes.h"
#include "xni/unicode.h"

namespace qw {

namespace {

std::string message_pause(std::string_view tag) {
  if (tag.empty()) return "Serveur en pause : réessayez plus tard. / Server paused: try again later.";
  return fmt::format("Tournoi {0} en pause : réessayez plus tard. / Tournament {0} paused: try again later.",
                     tag);
}

}  // namespace

EnPause::EnPause(std::string_view tag) : Indisponible(message_pause(tag)) {}

bool verrou(const std::exception& erreur) {
  const std::string texte = common3::xni::minuscules(erreur.what());
  return std::any_of(MOTS_VERROU.begin(), MOTS_VERROU.end(),
                     [&](std::string_view mot) { return texte.find(mot) != std::string::npos; });
}

std::string tournoi_inconnu(std::string_view tag) {
  return fmt::format("Tournoi inconnu : {0}. / Unknown tournament: {0}.", tag);
}

std::string fichier_occupe(std::string_view tag) {
  return fmt::format(
      "{} : fichier occupé par un autre programme, réessayez dans un instant. / File in use, try again in a "
      "moment.",
      tag);
}

}  // namespace qw
