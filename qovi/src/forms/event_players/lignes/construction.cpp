/*
 * Turns the players found and the registrations into rows, in passes that must keep their order.
 * Each presence first gets a row at its own index, with the registration that suits it; duplicate
 * groups, then doubtful pairs, rewrite the sorte and signal of those rows through a map from
 * presence to index. Registrations nobody took are appended after them, which leaves the indexes
 * valid. The last pass adds ticket and code signals to the text already there, so it has to follow
 * the passes that replace it.
 */
#include "event_players/lignes/construction.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "registre/identite/identite.h"

namespace qovi::forms::event_players {

namespace {

using Places = std::vector<std::string>;

// groupes_doublons hands back copies: a presence is found again by where it stands.
using CleP = std::tuple<std::string, std::string, int>;
CleP cle(const reg::Presence& p) { return {p.tournoi, p.chemin, p.ref}; }

// Adds to the text without losing what stands there, parts joined by " ; ". A sorte already set is
// kept: a doublon with a refunded ticket stays a doublon, and only a row with none becomes
// douteux.
void ajouter_signal(Ligne& lg, std::string_view texte) {
  if (lg.sorte.empty()) lg.sorte = "douteux";
  if (!lg.signal.empty()) lg.signal += " ; ";
  lg.signal += texte;
}

// Registrations are told apart by Id in utilisees, which the caller reads afterwards to find those
// left without a player.
std::vector<Ligne> apparier(const std::vector<reg::Presence>& presences,
                            const std::vector<std::shared_ptr<reg::Inscription>>& inscriptions,
                            std::set<std::int64_t>& utilisees) {
  reg::Index<std::shared_ptr<reg::Inscription>> index;
  for (const auto& ins : inscriptions) index.ajouter(ins, ins->identite());
  std::vector<Ligne> lignes;
  for (const auto& p : presences) {
    std::shared_ptr<reg::Inscription> choisie;
    const auto candidats = index.candidats(p.fiche);
    for (const auto& c : candidats)
      if (!utilisees.contains(c->Id.value_or(0))) {
        choisie = c;
        break;
      }
    // All candidates are taken: the first is shared rather than leaving the player without one.
    // With a single registration 3 and the same player in A and B, both rows point to 3.
    if (!choisie && !candidats.empty()) choisie = candidats.front();
    if (choisie) utilisees.insert(choisie->Id.value_or(0));
    // Waiting-list rows start as registre. The info signal leaves that in place, while a duplicate
    // or a doubt replaces it.
    const bool attente = p.tournoi == reg::NOM_REGISTRE;
    lignes.emplace_back(p.tournoi, std::make_shared<reg::Presence>(p), choisie, attente ? "registre" : "");
  }
  return lignes;
}

void signaler_groupe(const common3::Evenement& ev, const std::vector<reg::Presence>& groupe,
                     const std::map<CleP, std::size_t>& rang, std::vector<Ligne>& lignes) {
  // places keeps one entry per presence, repeats included, in step with groupe; en_tournoi leaves
  // the waiting list out.
  Places places, en_tournoi;
  for (const auto& p : groupe) {
    places.push_back(p.tournoi);
    if (p.tournoi != reg::NOM_REGISTRE) en_tournoi.push_back(p.tournoi);
  }
  const std::set<std::string> distincts_tournoi(en_tournoi.begin(), en_tournoi.end());
  // Fewer distinct names than entries means one tournament holds the player twice: B, A, A gives 2
  // against 3. Two waiting-list entries do not count here.
  const bool deux_fois = distincts_tournoi.size() < en_tournoi.size();
  const bool attente = std::find(places.begin(), places.end(), reg::NOM_REGISTRE) != places.end();
  const std::set<std::string> distincts(places.begin(), places.end());  // sorted by code units
  for (std::size_t i = 0; i < groupe.size(); ++i) {
    Ligne& lg = lignes[rang.at(cle(groupe[i]))];
    Places autres = places;
    // Removes this presence's own entry by position, not by name, so a second entry in the same
    // place is still mentioned.
    autres.erase(autres.begin() + static_cast<std::ptrdiff_t>(i));
    // The first case that fits wins: twice in one tournament, then also waiting, then exclusivity.
    // In an exclusive event, a player in A and waiting is thus told to leave the waiting list.
    if (deux_fois) {
      lg.sorte = "doublon";
      lg.signal = fmt::format("inscrit deux fois : {}", fmt::join(distincts, ", "));
    } else if (attente && !en_tournoi.empty()) {
      lg.sorte = "doublon";
      lg.signal =
          groupe[i].tournoi == reg::NOM_REGISTRE
              ? fmt::format("déjà dans {} : le retirer des joueurs en attente", fmt::join(en_tournoi, ", "))
              : std::string("aussi en attente");
    } else if (ev.exclusif) {
      lg.sorte = "doublon";
      lg.signal = fmt::format("aussi dans {} (événement exclusif)", fmt::join(autres, ", "));
    } else {
      if (lg.sorte.empty()) lg.sorte = "info";
      lg.signal = fmt::format("joue aussi {}", fmt::join(autres, ", "));
    }
  }
}

// Signals a in the light of b; the caller runs it both ways for each pair. A sure duplicate keeps
// its own text, which is why the groups come first. If a row is in several pairs, the last one
// gives the text.
void signaler_douteux(const reg::Presence& a, const reg::Presence& b, const std::map<CleP, std::size_t>& rang,
                      std::vector<Ligne>& lignes) {
  Ligne& lg = lignes[rang.at(cle(a))];
  if (lg.sorte == "doublon") return;
  lg.sorte = "douteux";
  lg.signal = fmt::format("même joueur que {} ({}) ?", b.nom_complet(), b.tournoi);
}

Ligne ligne_sans_joueur(std::shared_ptr<reg::Inscription> ins) {
  // Refers into the registration itself, which lg keeps alive once ins has been moved from.
  const std::string& etat = ins->Etat;
  const std::string tournoi = ins->Tournoi;
  Ligne lg("", nullptr, std::move(ins));
  if (etat == reg::DESINSCRIT) {
    lg.sorte = "retire";
    lg.signal = "désinscrit";
  } else if (etat == reg::RETIRE && !tournoi.empty()) {
    lg.sorte = "retire";
    lg.signal = "retiré de " + tournoi;
  } else if (etat == reg::AFFECTE && !tournoi.empty()) {
    lg.sorte = "douteux";
    lg.signal = "retiré de " + tournoi + " (mettre les inscriptions à jour)";
  } else {
    // Reached by a withdrawal or an assignment that names no tournament, and by other states such
    // as reserve; only the withdrawal keeps retire.
    lg.sorte = etat == reg::RETIRE ? "retire" : "douteux";
    lg.signal = "inscription sans joueur (mettre les inscriptions à jour)";
  }
  return lg;
}

void passe_finale(Ligne& lg) {
  if (lg.presence && lg.ins && (lg.ins->Paiement == "annulé" || lg.ins->Paiement == "remboursé"))
    ajouter_signal(lg, "billet " + lg.ins->Paiement);
  if (lg.manquant()) ajouter_signal(lg, "billet absent du dernier import");
  if (const auto ecart = lg.ecart_code(); !ecart.empty()) ajouter_signal(lg, ecart);
  // Comes last because it shows only on a waiting-list row with no other signal: a cancelled
  // ticket, for one, hides it.
  if (lg.presence && lg.tournoi == reg::NOM_REGISTRE && lg.signal.empty() && lg.a_identifier())
    lg.signal = "à identifier dans la base";
}

}  // namespace

std::vector<Ligne> _construire(const common3::Evenement& ev, const std::vector<reg::Presence>& presences,
                               const std::vector<reg::Inscription>& inscriptions) {
  std::vector<std::shared_ptr<reg::Inscription>> partagees;
  // Rows hold copies, so a change made through a row does not reach the caller's vector; rows with
  // the same registration share one copy.
  for (const auto& ins : inscriptions) partagees.push_back(std::make_shared<reg::Inscription>(ins));
  std::set<std::int64_t> utilisees;
  std::vector<Ligne> lignes = apparier(presences, partagees, utilisees);

  std::map<CleP, std::size_t> rang;
  // Row i belongs to presence i, as apparier keeps their order. Should two presences have the same
  // key, the first index stays.
  for (std::size_t i = 0; i < presences.size(); ++i) rang.try_emplace(cle(presences[i]), i);
  const auto [groupes, paires] = reg::groupes_doublons(presences);
  for (const auto& groupe : groupes) signaler_groupe(ev, groupe, rang, lignes);
  for (const auto& paire : paires) {
    signaler_douteux(paire[0], paire[1], rang, lignes);
    signaler_douteux(paire[1], paire[0], rang, lignes);
  }

  for (const auto& ins : partagees)
    if (!utilisees.contains(ins->Id.value_or(0))) lignes.push_back(ligne_sans_joueur(ins));
  for (auto& lg : lignes) passe_finale(lg);
  return lignes;
}

}  // namespace qovi::forms::event_players
