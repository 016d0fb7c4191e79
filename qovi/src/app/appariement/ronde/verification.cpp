/*
 * Decides whether a round may be paired, by returning silently or by throwing an AppariementError
 * whose text tells the arbiter why not. verifier runs the checks in a fixed order, and that order
 * settles which message appears when several refusals apply. The round number is checked first, so
 * the later steps work on a round that exists.
 */
#include "appariement/ronde/verification.h"

#include <fmt/format.h>

#include <algorithm>

#include "appariement/configuration/constantes.h"
#include "reference/referentiel.h"

namespace qovi::appariement {

const db::Partie& _partie(const db::Joueur& j, int ronde) {
  // Static, so that the returned reference stays valid after the call. The records are indexed by
  // the round number itself.
  static const db::Partie vide;
  if (ronde < 0 || static_cast<std::size_t>(ronde) >= j.parties.size()) return vide;
  return j.parties[static_cast<std::size_t>(ronde)];
}

void _refuser_ronde(const db::Tournoi& tournoi, int ronde) {
  if (ronde < 1 || ronde > tournoi.nbr_rondes())
    throw AppariementError(fmt::format("Ronde {} inexistante", ronde));
  auto genre = tournoi.info.find("Genre");
  if (genre != tournoi.info.end() && genre->second == "ToutesRondes")
    throw AppariementError("Tournoi toutes rondes : l'appariement par moteur suisse ne s'applique pas");
}

void _refuser_ronde_precedente(const db::Tournoi& tournoi, int ronde) {
  // Going upwards names the earliest unfinished round: asking for round 4 when 2 and 3 are both
  // open reports 2. Round 1 has nothing before it and passes.
  for (int r = 1; r < ronde; ++r)
    if (tournoi.etat_ronde(r) != "Termine")
      throw AppariementError(fmt::format("La ronde {} n'est pas terminée (ou pas appariée)", r));
}

void _refuser_trop_peu(int disponibles, int ronde) {
  if (disponibles < 2)
    throw AppariementError(fmt::format("Moins de deux joueurs disponibles pour la ronde {}", ronde));
}

int _disponibles(const db::Tournoi& tournoi, int ronde) {
  const auto joueurs = tournoi.liste_joueurs();
  return static_cast<int>(std::count_if(joueurs.begin(), joueurs.end(),
                                        [&](const auto* j) { return _partie(*j, ronde).cl == "R"; }));
}

void verifier(const db::Tournoi& tournoi, int ronde, bool complementaire) {
  _refuser_ronde(tournoi, ronde);
  const auto joueurs = tournoi.liste_joueurs();
  auto une = [&](auto condition) { return std::any_of(joueurs.begin(), joueurs.end(), condition); };
  if (!complementaire && une([&](const auto* j) { return _partie(*j, ronde).appariee; }))
    throw AppariementError(fmt::format(
        "La ronde {} a déjà des appariements : désappariez-la, ou utilisez les appariements complémentaires",
        ronde));
  _refuser_ronde_precedente(tournoi, ronde);
  const int n = _disponibles(tournoi, ronde);
  _refuser_trop_peu(n, ronde);
  // An odd count needs a bye. With 3 players left and the bye already given, one of them would
  // have no opponent; with 4, nobody needs it and the earlier bye does no harm.
  if (n % 2 == 1 && une([&](const auto* j) { return _partie(*j, ronde).adv == db::EXEMPT_REF; }))
    throw AppariementError(fmt::format(
        "{} joueurs disponibles (nombre impair) et l'exempt de la ronde {} est déjà attribué", n, ronde));
}

}  // namespace qovi::appariement
