// Checks of what a tournament file says of itself, for files another program, a damaged copy or a
// hand edit left: a file the model would read as something else is refused with what to correct.
#include <fmt/format.h>

#include <stdexcept>

#include "fichier/tournoi.h"
#include "reference/referentiel.h"

namespace qovi::db {

namespace {

std::optional<int> nbr_rondes_lisible(const std::optional<std::string>& valeur) {
  const std::optional<std::int64_t> n = valeur ? entier(Valeur{*valeur}) : std::nullopt;
  if (!n || *n < 1) return std::nullopt;
  return static_cast<int>(std::min<std::int64_t>(*n, NB_RONDES_MAX));
}

std::string couleur(const std::string& cl) { return cl == "B" ? "Blancs" : "Noirs"; }

std::string resultat(int code) {
  if (code < 0 || code >= static_cast<int>(RES_STR.size()) || RES_STR[code].empty()) return "pas de résultat";
  return std::string(RES_STR[code]);
}

// What a paired record's opponent says of that round, when it does not answer it; "" when it does.
// The colours are left to the consistency check: a swap cut short leaves both on one colour, scores
// unchanged, and the companion repairs it from the file.
std::string desaccord(const Tournoi& t, const Joueur& j, int r) {
  const Partie& p = j.parties[static_cast<std::size_t>(r)];
  if (*p.adv == j.ref) return fmt::format("{} apparié contre lui-même", j.nom_complet());
  const Joueur* adv = t.joueur(*p.adv);
  if (!adv)
    return fmt::format("{} contre Ref {}, qui n'est pas un joueur du tournoi", j.nom_complet(), *p.adv);
  const Partie& q = adv->parties[static_cast<std::size_t>(r)];
  if (!q.appariee || q.adv != j.ref) {
    const Joueur* autre = q.adv && *q.adv != EXEMPT_REF ? t.joueur(*q.adv) : nullptr;
    const std::string chez = !q.appariee            ? "n'est pas apparié"
                             : *q.adv == EXEMPT_REF ? "est exempt"
                             : autre                ? "joue contre " + autre->nom_complet()
                                                    : fmt::format("joue contre Ref {}", *q.adv);
    return fmt::format("{} ({}) contre {}, mais {} {}", j.nom_complet(), couleur(p.cl), adv->nom_complet(),
                       adv->nom_complet(), chez);
  }
  // One side without a result is a result write cut short: the tab and the standings both count each
  // side's own record, and the companion completes it when the result is sent again.
  if (p.res != 0 && q.res != 0 && q.res != RES_INVERSE[static_cast<std::size_t>(p.res)]) {
    const bool blanc = p.cl == "B";
    return fmt::format("{} - {} : résultats incompatibles (« {} » chez les Blancs, « {} » chez les Noirs)",
                       (blanc ? j : *adv).nom_complet(), (blanc ? *adv : j).nom_complet(),
                       resultat(blanc ? p.res : q.res), resultat(blanc ? q.res : p.res));
  }
  return "";
}

}  // namespace

// An unreadable count would open the tournament as one without rounds, every result hidden.
void Tournoi::verifier_nbr_rondes() const {
  const std::optional<std::string> valeur = info_de("NbrRondes");
  if (nbr_rondes_lisible(valeur)) return;
  throw std::runtime_error(fmt::format(
      "Fichier de tournoi endommagé : nombre de rondes illisible « {} » dans la variable NbrRondes de la "
      "table INFO ({})",
      valeur.value_or(""), path_.string()));
}

void Tournoi::verifier_nbr_rondes_voulu(const std::string& valeur) const {
  const std::optional<int> n = nbr_rondes_lisible(valeur);
  if (!n)
    throw std::invalid_argument(
        fmt::format("Nombre de rondes invalide : « {} » (1 à {})", valeur, NB_RONDES_MAX));
  for (int r = nbr_rondes(); r > *n; --r)
    for (const auto& [ref, j] : joueurs_) {
      const Partie& p = j.parties[static_cast<std::size_t>(r)];
      if (p.res != 0 || p.adv_note.value_or(0) != 0)
        throw std::invalid_argument(fmt::format(
            "Nombre de rondes {} impossible : la ronde {} a déjà des appariements ou des résultats", *n, r));
    }
}

// A game noted on one side only would count in the standings and the pairing engine's history
// otherwise than in the tab's own scores.
void Tournoi::verifier_parties() const {
  for (int r = 1; r <= nbr_rondes(); ++r)
    for (int ref : ordre_) {
      const Joueur& j = joueurs_.at(ref);
      const Partie& p = j.parties[static_cast<std::size_t>(r)];
      if (!p.appariee || *p.adv == EXEMPT_REF) continue;
      const std::string texte = desaccord(*this, j, r);
      if (!texte.empty())
        throw std::runtime_error(
            fmt::format("Fichier de tournoi endommagé : ronde {} : {} dans la table JOUEUR ({})", r, texte,
                        path_.string()));
    }
}

}  // namespace qovi::db
