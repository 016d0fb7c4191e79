/*
 * Attaches each player found in the tournament files or the waiting-list file to a registration,
 * then derives that registration's state from the places where its player was found. Presences
 * that match no stored registration are grouped by person and become new registrations at the end
 * of the same vector. Registrations are known by their place in that vector, so it may only grow
 * at its end until the last loop is done. Errors gather in the Rapport from the start, and having
 * one there also changes what the last step may write.
 */
#include "registre/rapprochement/rapprochement.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "registre/evenements/classement_evenement.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/identite/identite.h"
#include "registre/rapprochement/places_main.h"
#include "registre/rapprochement/presences.h"

namespace qovi::db::registre {

namespace {

// Registrations by place in `liste` (stored ones by Id, then the new ones), with their presences.
struct Attribution {
  std::vector<Inscription> liste;
  // A missing key means the player was found nowhere. The code tests this with contains, so a key
  // must not be created without a presence to put in it.
  std::map<std::size_t, std::vector<Presence>> placements;
  std::vector<Presence> sans_inscription;
};

std::string id_texte(const Inscription& ins) { return ins.Id ? std::to_string(*ins.Id) : "?"; }

// A player without code or reference is only maybe the registrant of his name; the free registration
// that already places him in this very file is his, else every pass would retire it and add another.
std::vector<std::size_t> deja_a_sa_place(const Index<std::size_t>& index, const Attribution& a,
                                         const Presence& p) {
  for (std::size_t i : index.candidats(p.fiche, PEUT_ETRE)) {
    const Inscription& ins = a.liste[i];
    // Two namesakes without code in one file thus take one registration each instead of sharing
    // the first.
    if (a.placements.contains(i)) continue;
    const auto tournois = tournois_de(ins);
    // A waiting player fits a RESERVE registration, a tournament player an AFFECTE one that names
    // his tournament. A player moved from A to B fits neither and is left to creer_nouvelles.
    const bool la =
        p.tournoi == NOM_REGISTRE
            ? ins.Etat == RESERVE
            : ins.Etat == AFFECTE && std::find(tournois.begin(), tournois.end(), p.tournoi) != tournois.end();
    if (la) return {i};
  }
  return {};
}

Attribution attribuer(std::vector<Inscription> liste, const std::vector<Presence>& presences, Rapport& r) {
  Attribution a{std::move(liste), {}, {}};
  Index<std::size_t> index;
  for (std::size_t i = 0; i < a.liste.size(); ++i) index.ajouter(i, a.liste[i].identite());
  for (const Presence& p : presences) {
    auto candidats = index.candidats(p.fiche);
    if (candidats.empty()) candidats = deja_a_sa_place(index, a, p);
    if (candidats.empty()) {
      a.sans_inscription.push_back(p);
      continue;
    }
    // With candidates 0 and 1 and presences in A then B, A takes 0 and B takes 1. Once all are
    // taken, further presences join the first candidate, which is how one registration comes to
    // hold several tournaments.
    auto libre = std::find_if(candidats.begin(), candidats.end(),
                              [&](std::size_t i) { return !a.placements.contains(i); });
    const std::size_t choisie = libre != candidats.end() ? *libre : candidats.front();
    a.placements[choisie].push_back(p);
    // Reports the active registrations of the same person that still have no player. In the
    // example above, 1 is reported while A is placed; when B is placed, 0 is already taken and
    // nothing is added.
    for (std::size_t autre : candidats) {
      const Inscription& ins = a.liste[autre];
      if (autre == choisie || a.placements.contains(autre) || (ins.Etat != RESERVE && ins.Etat != AFFECTE))
        continue;
      r.anomalies.push_back(fmt::format("{} : inscrit deux fois (inscriptions {} et {})", ins.nom_complet(),
                                        id_texte(a.liste[choisie]), id_texte(ins)));
    }
  }
  return a;
}

void creer_nouvelles(Attribution& a, std::string_view source, Rapport& r) {
  std::vector<std::vector<Presence>> groupes;
  Index<std::size_t> index;
  for (const Presence& p : a.sans_inscription) {
    const auto deja = index.candidats(p.fiche);
    if (!deja.empty()) {
      groupes[deja.front()].push_back(p);
      continue;
    }
    // The size before push_back is the place the group is about to take, so the index entry has to
    // be made first.
    index.ajouter(groupes.size(), p.fiche);
    groupes.push_back({p});
  }
  for (auto& groupe : groupes) {
    Inscription ins;
    ins.Source = std::string(source);
    ins.DateInscription = maintenant();
    ins.prendre_fiche(groupe.front().fiche);
    // The name is read before the registration is moved into the list.
    r.nouvelles.push_back(ins.nom_complet());
    a.liste.push_back(std::move(ins));
    a.placements[a.liste.size() - 1] = std::move(groupe);
  }
}

// The set sorts the names, so players read in B then A still give "A, B". The text compared with
// the stored one does not depend on reading order.
std::string joindre(const std::set<std::string>& noms) {
  std::string s;
  for (const auto& n : noms) s += (s.empty() ? "" : ", ") + n;
  return s;
}

std::string marque(const Inscription& ins) {
  auto it = ins.Extra.is_object() ? ins.Extra.find(CLE_PLACE_MAIN) : ins.Extra.end();
  return it != ins.Extra.end() && it->is_string() ? it->get<std::string>() : "";
}

// A registration assigned to a tournament that could not be read this time: nothing is known of it.
bool en_suspens(const Inscription& ins, const std::vector<std::string>& illisibles) {
  if (ins.Etat != AFFECTE) return false;
  // One unreadable tournament is enough: a registration assigned to A and B is held back whole
  // when B cannot be read, even if the player was seen in A.
  for (const auto& nom : tournois_de(ins))
    if (std::find(illisibles.begin(), illisibles.end(), nom) != illisibles.end()) return true;
  return false;
}

// The state and tournament text of a registration from where its player was found.
std::pair<std::string, std::string> etat_suivant(const Inscription& ins,
                                                 const std::set<std::string>& tournois, bool attente) {
  // The order of the tests is the rule: a tournament outranks the waiting list, and the stored
  // state counts only when the player was found in neither.
  if (!tournois.empty()) return {std::string(AFFECTE), joindre(tournois)};
  if (attente) return {std::string(RESERVE), ""};
  // A withdrawn registration keeps its tournament text, so AFFECTE to "A" becomes RETIRE from "A".
  // A closed state falls through unchanged, so repeating the pass adds no further change.
  if (ins.Etat == AFFECTE) return {std::string(RETIRE), ins.Tournoi};
  if (ins.Etat == RESERVE) return {std::string(DESINSCRIT), ""};
  return {ins.Etat, ins.Tournoi};
}

void mettre_a_jour(Registre& reg, Inscription& ins, const std::vector<Presence>& presences, bool exclusif,
                   Rapport& r) {
  std::set<std::string> tournois;
  bool attente = false;
  for (const auto& p : presences) {
    if (p.tournoi == NOM_REGISTRE)
      attente = true;
    else
      tournois.insert(p.tournoi);
  }
  const std::string ancien_etat = ins.Etat, ancien_tournoi = ins.Tournoi;
  const auto [etat, tournoi] = etat_suivant(ins, tournois, attente);
  if (!tournois.empty()) {
    if (attente)
      r.anomalies.push_back(fmt::format("{} : en attente et dans {} (le retirer des joueurs en attente)",
                                        ins.nom_complet(), tournoi));
    if (tournois.size() > 1 && exclusif)
      r.anomalies.push_back(
          fmt::format("{} : inscrit dans {} (événement exclusif)", ins.nom_complet(), tournoi));
  }
  if (!presences.empty()) {
    // A tournament's card is preferred to the waiting list's; with no presence the stored card
    // stays.
    auto premiere = std::find_if(presences.begin(), presences.end(),
                                 [](const Presence& p) { return p.tournoi != NOM_REGISTRE; });
    ins.prendre_fiche((premiere != presences.end() ? *premiere : presences.front()).fiche);
  }
  bool marque_retiree = false;
  // The hand-placement mark goes once the player is no longer in the marked tournament, but only
  // in a pass without errors, since he might be in a file that could not be read.
  if (r.erreurs.empty() && !marque(ins).empty() && !tournois.contains(marque(ins))) {
    marquer_place_main(ins);
    marque_retiree = true;
  }
  // A new registration has no Id yet and is written whatever its state; it is already listed in
  // nouvelles, so it is kept out of changees.
  if (etat != ancien_etat || tournoi != ancien_tournoi || !ins.Id) {
    ins.Etat = etat;
    ins.Tournoi = tournoi;
    if (ins.Id)
      r.changees.push_back(fmt::format("{} : {} → {}", ins.nom_complet(),
                                       libelle(ancien_etat, ancien_tournoi), libelle(etat, tournoi)));
    // Noted before enregistrer, which gives the Id: afterwards a new registration could not be
    // told apart and its source would be missing from the history.
    ins.noter(ins.Id ? libelle(etat, tournoi) : fmt::format("{} ({})", libelle(etat, tournoi), ins.Source));
    reg.enregistrer(ins);
  } else if (!presences.empty() || marque_retiree) {
    // Same state, but the card may have been refreshed or the mark removed, so it is saved without
    // a history line. A closed registration with no player is not written at all.
    reg.enregistrer(ins);
  }
}

}  // namespace

bool Rapport::vide() const {
  return nouvelles.empty() && changees.empty() && anomalies.empty() && erreurs.empty();
}

std::string Rapport::texte() const {
  std::vector<std::string> lignes;
  if (!nouvelles.empty()) lignes.push_back(fmt::format("{} inscription(s) ajoutée(s)", nouvelles.size()));
  for (const auto* liste : {&changees, &anomalies, &erreurs})
    lignes.insert(lignes.end(), liste->begin(), liste->end());
  return fmt::format("{}", fmt::join(lignes, "\n"));
}

Rapport rapprocher(Registre& reg, const common3::Evenement& ev, const Ouverts& ouverts,
                   std::string_view source) {
  Rapport r;
  // A failure in either of these two steps is only recorded, and the reconciliation still runs.
  try {
    aligner_classement(reg, ev, ouverts);
  } catch (const std::exception& e) {
    r.erreurs.push_back(fmt::format("Classement du fichier d'attente : {}", e.what()));
  }
  try {
    noter_evenement(ev);
  } catch (const std::exception& e) {
    r.erreurs.push_back(fmt::format("Événement noté dans les tournois : {}", e.what()));
  }
  LecturePresences lu = lire_presences(ev, ouverts, false);
  r.erreurs.insert(r.erreurs.end(), lu.messages.begin(), lu.messages.end());
  // Waiting players come after the tournaments' players, so a tournament presence has first choice
  // among a person's registrations.
  for (const Joueur* j : std::as_const(*reg.t).liste_joueurs())
    lu.presences.push_back({std::string(NOM_REGISTRE), reg.chemin.string(), j->ref, j->fiche});

  Attribution a = attribuer(reg.inscriptions(), lu.presences, r);
  creer_nouvelles(a, source, r);
  for (std::size_t i = 0; i < a.liste.size(); ++i) {
    if (en_suspens(a.liste[i], lu.illisibles)) continue;
    auto it = a.placements.find(i);
    mettre_a_jour(reg, a.liste[i], it == a.placements.end() ? std::vector<Presence>{} : it->second,
                  ev.exclusif, r);
  }
  return r;
}

}  // namespace qovi::db::registre
