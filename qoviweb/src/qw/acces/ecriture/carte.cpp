// Check-in and comment on a player's card.
#include <fmt/format.h>

#include "acces/acces.h"
#include "acces/ecriture/lignes.h"
#include "journal.h"
#include "saisie/saisies.h"
#include "xni/unicode.h"

namespace qw {

// Players may check in, so there is no arbiter test here: arbitre only decides whether the log
// line carries the arbiter's mark.
Json Acces::_pointage(const std::string& client, const EnsembleTags& arbitre, const std::string& tag, int ref,
                      bool pointe) {
  _refuser_si_pause(tag);
  return _ecrire(
      tag, client,
      [&](const common3::TournoiEvenement&, qovi::db::Tournoi& t, const qovi::db::saisies::Origine& origine) {
        const qovi::db::Joueur* j = t.joueur(ref);
        if (!j)
          throw Refus(
              "Joueur introuvable : la page est mise à jour. / Player not found: the page is being updated.");
        const std::string nom = j->nom_complet();
        // A check-in landing just after the arbiter withdrew the player would say "pointé" of a player
        // nobody pairs any more.
        if (pointe && qovi::db::saisies::retire(t, ref))
          throw Refus(fmt::format(
              "{0} est retiré du tournoi (forfait à toutes les rondes restantes) : pointage refusé. / {0} is "
              "withdrawn from the tournament (forfeit in every remaining round): check-in refused.",
              nom));
        // The log line depends on a real change, the reply does not: a device that sends its
        // check-in again is answered as the first time and adds nothing.
        if (qovi::db::saisies::pointer(t, ref, pointe, origine))
          journal.saisie(fmt::format("{} : {} {}{}", debut_ligne(client, tag), nom,
                                     pointe ? "pointé" : "dépointé", arbitre.contains(tag) ? ARBITRE : ""));
        return Json{{"ok", true}, {"pointe", pointe}};
      });
}

// Reserved for the arbiter. All checks that need no player are made before _ecrire, including the
// length.
Json Acces::_commentaire(const std::string& client, const EnsembleTags& arbitre, const std::string& tag,
                         int ref, const std::string& texte) {
  refuser_tag_malforme(tag);
  _refuser_si_pause(tag);
  _refuser_sauf_arbitre(arbitre, tag);
  // Trimmed before it is measured, so surrounding blanks do not count: 255 characters between
  // spaces pass, 256 do not. The trimmed text is also what is stored and sent back.
  const std::string nu(common3::xni::trim(texte));
  if (common3::xni::longueur(nu) > COMMENTAIRE_MAX)
    throw Refus(fmt::format(
        "Commentaire trop long ({0} caractères au plus). / Comment too long ({0} characters max).",
        COMMENTAIRE_MAX));
  return _ecrire(
      tag, client,
      [&](const common3::TournoiEvenement&, qovi::db::Tournoi& t, const qovi::db::saisies::Origine& origine) {
        const qovi::db::Joueur& j = _joueur_du_tournoi(t, ref);
        const std::string nom = j.nom_complet();
        // The file receives the comment as trimmed, while the log gets it through texte_sur, so
        // that a line break in it cannot split the log line.
        if (qovi::db::saisies::changer_commentaire(t, ref, nu, origine))
          journal.saisie(fmt::format("{} : {} commentaire « {} »{}", debut_ligne(client, tag), nom,
                                     texte_sur(nu), ARBITRE));
        return Json{{"ok", true}, {"commentaire", nu}};
      });
}

}  // namespace qw
