/*
 * Supplies the entry writers with a common log prefix, the refusal text for a wrong round and the
 * board number to record; no state is kept here.
 */
#include "acces/ecriture/lignes.h"

#include <fmt/format.h>

#include "acces/acces.h"
#include "fichier/tournoi.h"
#include "journal.h"

namespace qw {

std::string debut_ligne(std::string_view client, std::string_view tag) {
  return texte_sur(client) + "  " + texte_sur(tag);
}

std::string autre_ronde(int en_cours) {
  // Zero or less means no round is open to devices, so the text quotes no number.
  if (en_cours <= 0)
    return "Aucune ronde ne se saisit sur les téléphones ; voyez l'arbitre. / No round is entered on phones; "
           "see the arbiter.";
  return fmt::format(
      "Seule la ronde {0} se saisit sur les téléphones ; voyez l'arbitre. / Only round {0} is entered on "
      "phones; see the arbiter.",
      en_cours);
}

int table_de_la_partie(const qovi::db::Tournoi& t, int ronde, int a, int b, int table) {
  for (const auto& p : t.appariements(ronde))
    if (p.blanc && p.noir &&
        ((p.blanc->ref == a && p.noir->ref == b) || (p.blanc->ref == b && p.noir->ref == a))) {
      // For a pairing on board 3, a given 0 or 3 yields 3, while 4 is refused.
      if (table != 0 && table != p.board) throw Refus("Demande incorrecte. / Bad request.");
      return p.board;
    }
  // Without such a pairing the given number comes back as it is, 0 included.
  return table;
}

}  // namespace qw
