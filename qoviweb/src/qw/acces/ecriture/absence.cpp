// Absence, bye, withdrawal and return for rounds not paired yet.
#include <fmt/format.h>

#include <algorithm>

#include "acces/acces.h"
#include "acces/ecriture/lignes.h"
#include "export/journal.h"
#include "journal.h"
#include "saisie/saisies.h"

namespace qw {

namespace {

// Rounds count from 1, so slot 0 is never returned. With 6 slots, rounds 1 to 5 give the player's
// own entry and round 6 the shared empty one. The reference is valid as long as j is.
const qovi::db::Partie& partie_de(const qovi::db::Joueur& j, int ronde) {
  static const qovi::db::Partie vide;
  if (ronde < 1 || ronde >= static_cast<int>(j.parties.size())) return vide;
  return j.parties[static_cast<std::size_t>(ronde)];
}

// For 2, 4 and 5 this gives "2, 4, 5"; an empty list gives an empty string.
std::string liste_rondes(const std::vector<int>& rondes) {
  std::string r;
  for (const int n : rondes) r += (r.empty() ? "" : ", ") + std::to_string(n);
  return r;
}

}  // namespace

// Tag, pause, rights and status are checked before _ecrire, so a bad request never reaches the
// file. Only the one-round statuses use ronde: "abandon" and "retour" start at the round after the
// last paired one.
Json Acces::_absence(const std::string& client, const EnsembleTags& arbitre, const std::string& tag, int ref,
                     int ronde, const std::string& statut) {
  using qovi::db::saisies::STATUTS;
  refuser_tag_malforme(tag);
  _refuser_si_pause(tag);
  _refuser_sauf_arbitre(arbitre, tag);
  if (std::find(STATUTS.begin(), STATUTS.end(), statut) == STATUTS.end())
    throw Refus(std::string(DEMANDE_INCORRECTE));
  return _ecrire(
      tag, client,
      [&](const common3::TournoiEvenement&, qovi::db::Tournoi& t, const qovi::db::saisies::Origine& origine) {
        const qovi::db::Joueur& j = _joueur_du_tournoi(t, ref);
        const int derniere = t.derniere_ronde();
        const int prochaine = derniere + 1;
        const int nbr = t.nbr_rondes();
        const std::string debut = debut_ligne(client, tag);
        const std::string nom = j.nom_complet();
        if (statut == "abandon") {
          // With 5 rounds paired out of 5, the withdrawal would start at round 6, which does not
          // exist.
          if (derniere >= nbr) throw Refus("Plus de ronde à venir. / No round left.");
          qovi::db::saisies::changer_absence(t, ref, prochaine, statut, origine);
          journal.saisie(fmt::format("{} : {} abandon (forfait des rondes {} à {}){}", debut, nom, prochaine,
                                     nbr, ARBITRE));
        } else if (statut == "retour") {
          // Collected before the write, while the absences can still be read. Only plain absences
          // count: a player withdrawn for rounds 2 to 5 who holds a joker in round 3 returns for
          // 2, 4 and 5.
          std::vector<int> rondes;
          for (int r = prochaine; r <= nbr; ++r) {
            const auto& p = partie_de(j, r);
            if (!p.appariee && qovi::db::statut_absence(p) == "absent") rondes.push_back(r);
          }
          if (qovi::db::saisies::changer_absence(t, ref, prochaine, statut, origine))
            journal.saisie(fmt::format("{} : {} retour (présent aux rondes {}){}", debut, nom,
                                       liste_rondes(rondes), ARBITRE));
        } else {
          // No page sends a round below 1 (or none): no round to call "already paired".
          if (ronde < 1) throw Refus(std::string(DEMANDE_INCORRECTE));
          // With round 1 paired out of 5, rounds 2 to 5 are open, unless this player already has a
          // pairing in the one asked for.
          if (ronde <= derniere || ronde > nbr || partie_de(j, ronde).appariee)
            throw Refus(fmt::format(
                "Ronde {0} déjà appariée : la page est mise à jour. / Round {0} already paired: the "
                "page is being updated.",
                ronde));
          const std::string avant = qovi::db::statut_absence(partie_de(j, ronde));
          // A request sent twice gets the same answer, with no second write and no second line in
          // the log.
          if (avant == statut) return Json{{"ok", true}};
          qovi::db::saisies::changer_absence(t, ref, ronde, statut, origine);
          journal.saisie(fmt::format("{} ronde {} : {} {} (avant : {}){}", debut, ronde, nom,
                                     libelle_statut(statut), libelle_statut(avant), ARBITRE));
        }
        return Json{{"ok", true}};
      });
}

}  // namespace qw
