/*
 * Builds the contents of the tab's zones for the active round: the players marked "F", the tables
 * with their texts and background, and the counts. For a cup, maj_coupe first updates the
 * eliminations, then collects ties and qualified players into an EtatCoupe. The table functions
 * read that state, so it has to be refreshed before rows are built from it. A read-only tournament
 * gets the same eliminations applied to its players in memory. Row order comes from the sort
 * functions, and the player and table lists pass through the filters.
 */
#include "tournoi/listes/zones.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <exception>

#include "coupe/matchs.h"
#include "coupe/tableau.h"
#include "fichier/formats.h"
#include "tournoi/listes/attributs.h"
#include "tournoi/listes/constantes.h"
#include "tournoi/pages/progression.h"

namespace qovi::forms {

namespace coupe = db::coupe;

namespace {

// parties is indexed by round number. Index 0 is refused, so an active round of 0 gives nullptr
// just as a round beyond the vector does; callers must test the result.
const db::Partie* partie(const db::Joueur& j, int r) {
  return r >= 1 && static_cast<std::size_t>(r) < j.parties.size() ? &j.parties[static_cast<std::size_t>(r)]
                                                                  : nullptr;
}

// ---- eliminations of a read-only cup, kept in memory

// (loser, first round of the stage after his match) of every decided match the cup eliminates from,
// in match order.
// What the model's general forfeit writes, in memory; nothing when a round of the range is paired,
// since the model would refuse the whole change.
bool forfait_en_memoire(db::Joueur& j, int de, int n) {
  // The whole range is checked before anything is written, so a paired or missing round leaves the
  // player untouched. It also guarantees that the indexing in the second loop stays in bounds.
  for (int r = de; r <= n; ++r)
    if (!partie(j, r) || partie(j, r)->appariee) return false;
  bool change = false;
  for (int r = de; r <= n; ++r) {
    auto& p = j.parties[static_cast<std::size_t>(r)];
    // An entry that is already such a forfeit is not counted, so the result is true only if
    // something really changed.
    if (p.cl == "F" && p.res == 0) continue;
    p = db::Partie{"F", std::nullopt, 0, false};
    change = true;
  }
  return change;
}

// What the model's final return writes, in memory: forfeits without points taken back.
bool retour_en_memoire(db::Joueur& j, int de, int n) {
  bool change = false;
  for (int r = de; r <= n; ++r) {
    if (!partie(j, r)) continue;
    auto& p = j.parties[static_cast<std::size_t>(r)];
    // Unlike the forfeit, this works round by round: paired rounds, other classes and entries with
    // result 2 or 6 are kept, and the rest of the range is still reset.
    if (p.appariee || p.cl != "F" || p.res == 2 || p.res == 6) continue;
    p = db::Partie{};
    change = true;
  }
  return change;
}

// Compares the eliminations the cup calls for with those recorded, and applies the difference to
// the players. Example with n = 9: player 12 is recorded from round 5 but wanted from round 7. The
// first loop resets his forfeits from 5 to 9 and lists him as taken back; the second writes
// forfeits from 7 to 9 and removes him from that list.
coupe::Changements eliminer_en_memoire(db::Tournoi& t) {
  const auto voulues = coupe::eliminations_voulues(t);
  const auto enregistres = coupe::elimines(t);
  std::map<int, db::Joueur*> joueurs;
  for (db::Joueur* j : t.liste_joueurs()) joueurs[j->ref] = j;
  const int n = t.nbr_rondes();

  coupe::Changements c;
  // Withdrawals must come first: an old "F" still standing at the new starting round would fail
  // the "R" test below, and a later reset could erase forfeits just written.
  for (const auto& [ref, ronde] : enregistres) {
    if (std::find(voulues.begin(), voulues.end(), std::pair(ref, ronde)) != voulues.end()) continue;
    auto j = joueurs.find(ref);
    if (j != joueurs.end() && retour_en_memoire(*j->second, ronde, n)) c.repris.push_back(ref);
  }
  for (const auto& [ref, debut] : voulues) {
    auto e = enregistres.find(ref);
    if (e != enregistres.end() && e->second == debut) continue;
    auto j = joueurs.find(ref);
    if (j == joueurs.end()) continue;
    const db::Partie* p = partie(*j->second, debut);
    // A player is eliminated only if his entry at the starting round has class "R"; any other
    // class there is left alone.
    if (!p || p->cl != "R" || !forfait_en_memoire(*j->second, debut, n)) continue;
    auto repris = std::find(c.repris.begin(), c.repris.end(), ref);
    if (repris != c.repris.end())
      c.repris.erase(repris);  // moved to another stage: neither taken back nor new
    else
      c.elimines.push_back(ref);
  }
  return c;
}

std::string noms(const db::Tournoi& t, const std::vector<int>& refs) {
  std::vector<std::string> res;
  for (int ref : refs)
    if (const db::Joueur* j = t.joueur(ref)) res.push_back(j->nom_complet());
  return fmt::format("{}", fmt::join(res, ", "));
}

// French plural: 0 and 1 stay singular, the "s" starts at 2.
std::string pluriel(std::size_t n) { return n >= 2 ? "s" : ""; }

std::string message_coupe(const db::Tournoi& t, const coupe::Changements& ch, const ChoixCoupe& indecis,
                          const std::optional<ChoixCoupe>& annonces) {
  std::vector<std::string> lignes;
  if (!ch.elimines.empty())
    lignes.push_back(
        fmt::format("éliminé{} (forfait général) : {}", pluriel(ch.elimines.size()), noms(t, ch.elimines)));
  if (!ch.repris.empty()) lignes.push_back("forfait général retiré : " + noms(t, ch.repris));
  // Undecided ties are repeated only alongside another change or when they differ from those last
  // announced. On the first call annonces is empty and therefore differs, so they are shown; an
  // identical refresh with no elimination change gives an empty message.
  if (!indecis.empty() && (!lignes.empty() || annonces != indecis))
    lignes.push_back(
        fmt::format("{} égalité{} à départager (en orange) : menu contextuel de la table, « Départage »",
                    indecis.size(), pluriel(indecis.size())));
  return lignes.empty() ? std::string() : fmt::format("Coupe : {}", fmt::join(lignes, " ; "));
}

}  // namespace

// ---- zone 1

std::vector<const db::Joueur*> indisponibles(const db::Tournoi& t, const Filtres& f) {
  const int r = t.ronde_active();
  std::vector<const db::Joueur*> res;
  for (const db::Joueur* j : t.liste_joueurs()) {
    // Only the class of the active round counts, so a player with no entry for that round is not
    // listed.
    const db::Partie* p = partie(*j, r);
    if (p && p->cl == "F" && filtre(t, *j, f)) res.push_back(j);
  }
  return res;
}

std::vector<int> lignes_indispo(const db::Tournoi& t, const Filtres& f, const Tri& tri) {
  return ordonner_indispo(indisponibles(t, f), tri, t.ronde_active());
}

std::array<std::string, 4> textes_indispo(const db::Tournoi& t, const db::Joueur& j, const Fictifs& fictifs) {
  const int r = t.ronde_active();
  const db::Partie* p = partie(j, r);
  // Points stop at the round before the active one, the same round as the I_PTS sort key, and pts
  // can then append the fictitious points.
  return {statut_indispo(p ? p->res : 0), texte_champ(j.fiche, "Nom"), texte_champ(j.fiche, "Prenom"),
          pts(t, j, r - 1, fictifs)};
}

std::string compte_indispo(std::size_t lignes) { return _nb(static_cast<long long>(lignes), "non joueur"); }

// ---- cup

MajCoupe maj_coupe(db::Tournoi& t, std::optional<ChoixCoupe>& choix) {
  MajCoupe res;
  // Outside a cup the result stays empty and choix is left as it was.
  if (!coupe::est_coupe(t)) return res;
  coupe::Changements ch;
  std::vector<coupe::MatchNul> nuls;
  std::set<std::pair<int, int>> qualifies;
  try {
    // Eliminations go first, so that ties and qualified players are read from the updated
    // tournament.
    ch = t.lecture_seule() ? eliminer_en_memoire(t) : coupe::maj_eliminations(t);
    nuls = coupe::matchs_a_egalite(t);
    qualifies = coupe::qualifies(t);
  } catch (const std::exception& e) {
    // On failure etat stays empty and choix keeps its former value, so the next successful call
    // still compares with the ties last announced.
    res.message = fmt::format("Coupe : {}", e.what());
    return res;
  }
  ChoixCoupe indecis;
  for (const auto& m : nuls) {
    if (!m.qualifie) indecis.emplace_back(m.tour, m.a, m.b);
    // Each tie is stored under both players, since egalite_coupe looks up only the white player
    // and either of the two may have that side.
    res.etat.egalites[{m.tour, m.a}] = m;
    res.etat.egalites[{m.tour, m.b}] = m;
  }
  res.etat.qualifies = std::move(qualifies);
  // The message compares with the previous choix, so it must be built before choix is overwritten.
  res.message = message_coupe(t, ch, indecis, choix);
  choix = std::move(indecis);
  return res;
}

int tour_affiche(const db::Tournoi& t, const EtatCoupe& c) {
  // An empty state gives 0 without asking for the stage of the round.
  return c.vide() ? 0 : coupe::tour_de(t, t.ronde_active()).first;
}

std::optional<int> qualifie_coupe(const EtatCoupe& c, int tour, const db::Appariement& a) {
  // A table without an opponent is never marked as qualifying. When noir is set, blanc must be set
  // too, as both are dereferenced below.
  if (c.qualifies.empty() || !a.noir) return std::nullopt;
  for (const db::Joueur* j : {a.blanc, a.noir})
    if (c.qualifies.count({tour, j->ref})) return j->ref;
  return std::nullopt;
}

std::optional<coupe::MatchNul> egalite_coupe(const EtatCoupe& c, int tour, const db::Appariement* a) {
  if (!a || !a->blanc) return std::nullopt;
  auto it = c.egalites.find({tour, a->blanc->ref});
  return it != c.egalites.end() ? std::optional(it->second) : std::nullopt;
}

// ---- zone 3

LigneTable ligne_table(const db::Tournoi& t, const db::Appariement& a, const Fictifs& fictifs,
                       const EtatCoupe& coupe, int tour) {
  // The round before the active one is the value for which pts adds the fictitious points.
  const int n = t.ronde_active() - 1;
  const auto qualifie = qualifie_coupe(coupe, tour, a);
  auto nom = [&qualifie](const db::Joueur& j) {
    // An empty optional compares unequal to any Ref, so no name gets the mark when nobody is
    // qualified.
    return j.nom_complet() + (qualifie == j.ref ? std::string(QUALIFIE) : "");
  };
  LigneTable l;
  // The indexes are the logical columns that cle_pairing sorts on; both must change together. A
  // table without noir shows EXEMPT as the name and leaves the points and Ref of that side empty.
  auto& c = l.textes;
  c[0] = a.no_table;
  c[1] = std::to_string(a.blanc->ref);
  c[2] = pts(t, *a.blanc, n, fictifs);
  c[3] = nom(*a.blanc);
  c[4] = db::res_display(a.res);
  c[5] = a.noir ? nom(*a.noir) : std::string(EXEMPT);
  c[6] = a.noir ? pts(t, *a.noir, n, fictifs) : "";
  c[7] = a.noir ? std::to_string(a.noir->ref) : "";
  c[P_PLACE] = a.no_initial.empty() ? a.no_table : a.no_initial;
  // A tie takes precedence over a moved table: a table that is both shows the tie background,
  // resolved or not.
  if (auto e = egalite_coupe(coupe, tour, &a))
    l.fond = e->qualifie ? FondTable::egalite_resolue : FondTable::egalite;
  else if (a.deplacee)
    l.fond = FondTable::deplacee;
  return l;
}

std::vector<db::Appariement> tables_gardees(const db::Tournoi& t, const Filtres& f) {
  const int r = t.ronde_active();
  std::vector<db::Appariement> res;
  if (r < 1) return res;
  for (auto& a : t.appariements(r))
    if (nom_filtre(*a.blanc, f) || (a.noir && nom_filtre(*a.noir, f))) res.push_back(std::move(a));
  return res;
}

ComptesTables compter_tables(const std::vector<db::Appariement>& tables) {
  ComptesTables c;
  for (const auto& a : tables) {
    if (!a.noir) continue;
    ++c.parties;
    if (a.res != 0) ++c.resultats;
  }
  // Only tables with two players count as games, so a surplus of rows means a bye: 5 rows with 4
  // games set exempt, 4 rows with 4 games do not.
  c.exempt = tables.size() > static_cast<std::size_t>(c.parties);
  return c;
}

std::string compte_tables(const ComptesTables& c) {
  return _nb(c.parties, "table") + (c.exempt ? " + exempt" : "");
}

}  // namespace qovi::forms
