#include "acces/ecriture/lignes.h"

#include "journal.h"

namespace qw {

std::string debut_ligne(std::string_view client, std::string_view tag) {
  return texte_sur(client) + "  " + texte_sur(tag);
}

}  // namespace qw
