// Addresses of the outside sites: settings of the programs, set once at start-up (and by the tests).
#pragma once

#include <string>

namespace common3::web {

struct AdressesSites {
  std::string evenement = "https://www.brisquel.fr";  // default event site
  std::string nom_evenement = "www.brisquel.fr";      // its display name
  std::string federation_admin = "https://admin.echecs.asso.fr";
  std::string federation_public = "https://www.echecs.asso.fr";
  std::string mises_a_jour = "https://www.brisquel.fr";                           // update site
  std::string liste_fide = "https://ratings.fide.com/download/players_list.zip";  // FIDE rating list
};

AdressesSites adresses_sites();
void definir_adresses_sites(const AdressesSites& adresses);

}  // namespace common3::web
