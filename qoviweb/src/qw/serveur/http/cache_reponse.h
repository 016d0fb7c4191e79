// Weak entity tags of JSON reads (the time stamp left out), 304 answers, gzip of large bodies and
// the no-cache mark of styles and scripts.
#pragma once

#include "serveur/http/requete.h"

namespace qw {

inline constexpr std::size_t COMPRESSION_MIN = 1024;

std::string etiquette_entite(std::string_view corps);
Reponse _cache(const Requete& requete, Reponse reponse);
void sans_cache(const Requete& requete, Reponse& reponse);
std::string gzip(std::string_view donnees);

}  // namespace qw
