// A colour swap by the referee.
#include <fmt/format.h>

#include "acces/acces.h"
#include "acces/ecriture/lignes.h"
#include "journal.h"
#include "saisie/saisies.h"

namespace qw {

namespace {

// `parties` is indexed by round number, so slot 0 is never returned; an unknown player or a round
// past the end gives null.
const qovi::db::Partie* partie_du(const qovi::db::Joueur* j, int ronde) {
  if (!j || ronde < 1 || ronde >= static_cast<int>(j->parties.size())) return nullptr;
  return &j->parties[static_cast<std::size_t>(ronde)];
}

}  // namespace

Json Acces::_permuter(const std::string& client, const EnsembleTags& arbitre, const std::string& tag,
                      int ronde, int table_donnee, int ref_blanc, int ref_noir) {
  refuser_tag_malforme(tag);
  _refuser_si_pause(tag);
  _refuser_sauf_arbitre(arbitre, tag);
  return _ecrire(
      tag, client,
      [&](const common3::TournoiEvenement&, qovi::db::Tournoi& t, const qovi::db::saisies::Origine& origine) {
        if (const int en_cours = t.ronde_en_cours(); ronde != en_cours) throw Refus(autre_ronde(en_cours));
        const qovi::db::Joueur* blanc = t.joueur(ref_blanc);
        const qovi::db::Joueur* noir = t.joueur(ref_noir);
        const qovi::db::Partie* partie = partie_du(blanc, ronde);
        // `ref_blanc` is White as the request saw the game. "N" on that player's line is accepted
        // too, since it means the swap has already begun or finished.
        if (!noir || !partie || partie->adv != ref_noir || (partie->cl != "B" && partie->cl != "N"))
          throw Refus(std::string(APPARIEMENT_CHANGE));
        const int table = table_de_la_partie(t, ronde, ref_blanc, ref_noir, table_donnee);
        // The names are in the order after the swap: the new White, `noir`, comes first.
        const std::string ligne =
            fmt::format("{} ronde {} table {} : couleurs permutées, {} - {}", debut_ligne(client, tag), ronde,
                        table, noir->nom_complet(), blanc->nom_complet());
        // A repeated request must not swap the colours back. Say 12 was White against 7: once 12's
        // line holds "N", the retry at most sets 7's line to "B", keeping its result, and answers
        // ok.
        if (partie->cl == "N") {
          const qovi::db::Partie* autre = partie_du(noir, ronde);
          if (autre && autre->cl != "B") {
            // The swap stopped after one line: the same request completes it.
            t._set_partie(ref_noir, ronde, "B", ref_blanc, autre->res);
            journal.saisie(ligne + " (ligne du Blanc réparée)");
          }
          return Json{{"ok", true}};
        }
        // Reached only while `ref_blanc` still holds "B", so a request sent twice swaps once.
        qovi::db::saisies::permuter(t, ronde, ref_blanc, table, origine);
        journal.saisie(ligne + std::string(ARBITRE));
        return Json{{"ok", true}};
      });
}

}  // namespace qw
