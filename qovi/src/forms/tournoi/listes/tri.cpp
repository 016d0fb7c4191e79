/*
 * Turns a sort choice (column and direction) into an ordered list of Refs or board numbers. A
 * column number is mapped to a function that builds a Cle per row, and trier sorts the rows on
 * those keys. For the two player lists a name sort runs first, and because the column sort is
 * stable, that name order survives among equal keys. The header-click functions produce the next
 * Tri from the current one, and fleche maps it to a screen position. Column numbers without a key
 * end in std::out_of_range, so the click handler for players filters out those that have none.
 */
#include "tournoi/listes/tri.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "affectation/affectation.h"
#include "coupe/coupe.h"
#include "reference/referentiel_texte.h"
#include "tournoi/listes/attributs.h"
#include "tournoi/listes/constantes.h"

namespace qovi::forms {

namespace {

// Key of a player who has no draw number: he sorts after the numbers below one million when
// ascending, and ahead of them when descending.
constexpr double SANS_TIRAGE = 1000000;

// Texts in the order of the event's players list: accents and case folded (BÉRANGER before BRU).
std::string comparable(std::string_view texte) { return db::affectation::simplifier(texte); }

std::string champ_tri(const db::Fiche& fiche, std::string_view nom) {
  return comparable(db::texte(db::champ(fiche, nom)));
}

// Missing dates after every date.
Cle cle_date(const db::Valeur& v) {
  // The first element separates missing (1) from present (0) dates, so the second is compared only
  // between real dates. 12 May 1990 at 14:30:05 gives 19900512 * 1000000 + 143005 =
  // 19900512143005, which a double holds exactly. A descending sort puts the missing dates first.
  auto d = db::parse_date(v);
  if (!d) return {1.0, 0.0};
  db::DateHeure dh = std::holds_alternative<db::Date>(*d) ? db::DateHeure{std::get<db::Date>(*d)}
                                                          : std::get<db::DateHeure>(*d);
  double jour = dh.date.annee * 10000.0 + dh.date.mois * 100.0 + dh.date.jour;
  return {0.0, jour * 1000000.0 + dh.heure * 10000.0 + dh.minute * 100.0 + dh.seconde};
}

std::string nom_cote(const db::Joueur* j) { return comparable(j ? j->nom_complet() : std::string(EXEMPT)); }

// An absent side gets -1, so it sorts below a player with 0 points instead of tying with him.
double points_avant(const db::Joueur* j, int r) { return j ? j->points(r - 1) : -1.0; }

// A stable sort by the reversed comparison when descending: equal keys keep the previous order.
template <class T, class F>
void trier(std::vector<T>& lignes, F cle, bool ascendant) {
  std::vector<std::pair<Cle, T>> avec;
  avec.reserve(lignes.size());
  // Keys are computed once per row, not at each comparison. The key is built from l before l is
  // emptied: std::move is only a cast, and the actual move happens inside emplace_back, after both
  // arguments are evaluated.
  for (auto& l : lignes) avec.emplace_back(cle(l), std::move(l));
  std::stable_sort(avec.begin(), avec.end(), [ascendant](const auto& a, const auto& b) {
    // Descending swaps the operands rather than negating the result: a negated < would be true for
    // equal keys, which std::stable_sort does not allow.
    return ascendant ? a.first < b.first : b.first < a.first;
  });
  for (std::size_t i = 0; i < lignes.size(); ++i) lignes[i] = std::move(avec[i].second);
}

// Being noreturn, it lets the default branches of the key switches end without returning a value.
[[noreturn]] void colonne_inconnue(int col) {
  throw std::out_of_range(fmt::format("Colonne sans clé de tri : {}", col));
}

// The lambda keeps only the view, not the characters, so nom must outlive the returned function.
// The callers here pass string literals, which do.
CleJoueur cle_champ_texte(std::string_view nom) {
  return [nom](const db::Joueur& j) { return Cle{champ_tri(j.fiche, nom)}; };
}

std::optional<Tri> nouveau_tri(const std::optional<Tri>& courant, int col, bool descendant_d_abord) {
  // A second click on the sorted column flips its direction; another column starts in its own
  // default direction. With descendant_d_abord set, the first click gives descending and the next
  // ascending.
  if (courant && courant->colonne == col) return Tri{col, !courant->ascendant};
  return Tri{col, !descendant_d_abord};
}

}  // namespace

Cle cle_nom(const db::Joueur& j) { return {champ_tri(j.fiche, "Nom"), champ_tri(j.fiche, "Prenom")}; }

// The keys for C_ELO and C_TYPE hold a reference to t, so the returned function must not outlive
// the tournament. The fictitious points are copied into the C_PTS key.
CleJoueur cle_colonne(const db::Tournoi& t, int col, bool ins, const Fictifs& fictifs) {
  switch (col) {
    case C_REF:
      return [](const db::Joueur& j) { return Cle{double(j.ref)}; };
    case C_PTS: {
      const int n = pts_ronde(t, ins);
      return [n, ins, fictifs](const db::Joueur& j) {
        // Outside the Joueurs page the key is the sum of both scores: 10.5 points and 1 fictitious
        // point sort as 11.5.
        return Cle{j.points(n) + (ins ? 0.0 : fictif(j, fictifs))};
      };
    }
    case C_NOM:
      return cle_champ_texte("Nom");
    case C_PRENOM:
      return cle_champ_texte("Prenom");
    case C_ELO:
      return [&t](const db::Joueur& j) { return Cle{rating(t, j)}; };
    case C_FED:
    case C_FEDERATION:
      return cle_champ_texte("Federation");
    case C_NELE:
      return [](const db::Joueur& j) { return cle_date(db::champ(j.fiche, "NeLe")); };
    case C_CAT:
      return [](const db::Joueur& j) { return Cle{comparable(categorie(j.fiche))}; };
    case C_SEXE:
      return [](const db::Joueur& j) { return Cle{sexe(j.fiche)}; };
    case C_OK:
      return [](const db::Joueur& j) { return Cle{db::vrai(db::champ(j.fiche, "Pointe")) ? 1.0 : 0.0}; };
    case C_PAYE:
      return [](const db::Joueur& j) {
        // A missing or unreadable amount sorts as 0, together with players who have paid nothing.
        return Cle{db::reel(db::champ(j.fiche, "InscriptionRegle")).value_or(0)};
      };
    case C_COMM:
      return cle_champ_texte("Commentaire");
    case C_CLUB:
      return cle_champ_texte("Club");
    case C_LIGUE:
      return cle_champ_texte("Ligue");
    case C_TYPE:
      return [&t](const db::Joueur& j) { return Cle{type_classement(t, j)}; };
    case C_TIRAGE: {
      // The map of draw numbers is built once and moved into the lambda; each key is then a simple
      // lookup.
      auto numeros = db::coupe::numeros_tirage(t);
      return [numeros = std::move(numeros)](const db::Joueur& j) {
        auto it = numeros.find(j.ref);
        return Cle{it != numeros.end() ? double(it->second) : SANS_TIRAGE};
      };
    }
    default:
      colonne_inconnue(col);
  }
}

CleJoueur cle_indispo(int col, int r) {
  switch (col) {
    case I_ST:
      return [r](const db::Joueur& j) {
        // A round outside the player's parties is read as result 0 instead of indexing past the
        // vector.
        const bool a_partie = r >= 0 && static_cast<std::size_t>(r) < j.parties.size();
        return Cle{statut_indispo(a_partie ? j.parties[static_cast<std::size_t>(r)].res : 0)};
      };
    case I_NOM:
      return cle_nom;
    case I_PRENOM:
      return [](const db::Joueur& j) { return Cle{champ_tri(j.fiche, "Prenom"), champ_tri(j.fiche, "Nom")}; };
    case I_PTS:
      return [r](const db::Joueur& j) { return Cle{j.points(r - 1)}; };
    default:
      colonne_inconnue(col);
  }
}

ClePairing cle_pairing(int col, int r) {
  using A = db::Appariement;
  switch (col) {
    case 0:
      return [](const A& a) { return Cle{double(a.board)}; };
    case 1:
      return [](const A& a) { return Cle{double(a.blanc ? a.blanc->ref : 0)}; };
    case 2:
      return [r](const A& a) { return Cle{points_avant(a.blanc, r)}; };
    case 3:
      return [](const A& a) { return Cle{nom_cote(a.blanc)}; };
    case 4:
      return [](const A& a) {
        std::string res = db::res_display(a.res);
        // "~" comes after the other printable ASCII characters, so a table without a result sorts
        // behind results written in ASCII; an empty string would come first.
        return Cle{res.empty() ? std::string("~") : res};
      };
    case 5:
      return [](const A& a) { return Cle{nom_cote(a.noir)}; };
    case 6:
      return [r](const A& a) { return Cle{points_avant(a.noir, r)}; };
    case 7:
      return [](const A& a) { return Cle{double(a.noir ? a.noir->ref : 0)}; };
    case P_PLACE:
      // Tables without a second player go last when ascending. The others follow their initial
      // number, or the board when initial is 0: initial 3 on board 7 gives {0, 3}, initial 0 on
      // board 7 gives {0, 7}.
      return [](const A& a) { return Cle{a.noir ? 0.0 : 1.0, double(a.initial != 0 ? a.initial : a.board)}; };
    default:
      colonne_inconnue(col);
  }
}

std::vector<int> ordonner_joueurs(const db::Tournoi& t, std::vector<const db::Joueur*> joueurs,
                                  const std::optional<Tri>& tri, bool ins, const Fictifs& fictifs) {
  auto par = [](const CleJoueur& cle) { return [cle](const db::Joueur* j) { return cle(*j); }; };
  // This must run before the column sort, whose stability then leaves ties in ascending name order
  // even when the column is descending. Without a choice, it is the final order. The pointers are
  // dereferenced, so none may be null.
  trier(joueurs, par(cle_nom), true);
  if (tri) trier(joueurs, par(cle_colonne(t, tri->colonne, ins, fictifs)), tri->ascendant);
  std::vector<int> refs;
  for (const auto* j : joueurs) refs.push_back(j->ref);
  return refs;
}

std::vector<int> ordonner_indispo(std::vector<const db::Joueur*> joueurs, const Tri& tri, int r) {
  auto par = [](const CleJoueur& cle) { return [cle](const db::Joueur* j) { return cle(*j); }; };
  trier(joueurs, par(cle_indispo(I_NOM, r)), true);
  trier(joueurs, par(cle_indispo(tri.colonne, r)), tri.ascendant);
  std::vector<int> refs;
  for (const auto* j : joueurs) refs.push_back(j->ref);
  return refs;
}

std::vector<int> ordonner_tables(std::vector<db::Appariement> tables, const Tri& tri, int r) {
  // There is no preliminary name sort here: tables with equal keys stay in the order in which they
  // were passed.
  trier(tables, cle_pairing(tri.colonne, r), tri.ascendant);
  std::vector<int> boards;
  for (const auto& a : tables) boards.push_back(a.board);
  return boards;
}

std::optional<Tri> clic_entete_joueurs(const std::optional<Tri>& courant, std::optional<int> col) {
  // Column 0 and C_NUM have no sort key; letting them through would make cle_colonne throw at the
  // next sort.
  if (!col || *col == 0 || *col == C_NUM) return std::nullopt;
  return nouveau_tri(courant, *col, *col == C_PTS || *col == C_ELO);
}

std::optional<Tri> clic_entete_indispo(const Tri& courant, int col) {
  if (col < 0) return std::nullopt;
  return nouveau_tri(courant, col, col == I_PTS);
}

std::optional<Tri> clic_entete_pairings(const Tri& courant, std::optional<int> col) {
  if (!col) return std::nullopt;
  // Columns 2 and 6 are the two points columns of cle_pairing; they start with the highest scores.
  return nouveau_tri(courant, *col, *col == 2 || *col == 6);
}

std::optional<std::pair<int, bool>> fleche(const std::optional<Tri>& tri, const PlanColonnes& plan) {
  if (!tri) return std::nullopt;
  auto p = plan.position(tri->colonne);
  // A sorted column that has no position in the plan gets no arrow, though the sort itself still
  // applies.
  if (!p) return std::nullopt;
  return std::make_pair(*p, tri->ascendant);
}

int pts_ronde(const db::Tournoi& t, bool ins) { return ins ? t.nbr_rondes() : t.ronde_active() - 1; }

double fictif(const db::Joueur& j, const Fictifs& fictifs) {
  // A Ref absent from the map counts as 0, which is why the map needs to hold non-zero entries
  // only.
  auto it = fictifs.find(j.ref);
  return it != fictifs.end() ? it->second : 0.0;
}

std::string pts(const db::Tournoi& t, const db::Joueur& j, int n, const Fictifs& fictifs) {
  std::string p = db::format_points(j.points(n));
  // Fictitious points belong to the active round, so they are shown only beside the score that
  // precedes it; a zero value adds no "+0".
  const double f = n == t.ronde_active() - 1 ? fictif(j, fictifs) : 0.0;
  return f != 0 ? p + "+" + db::format_points(f) : p;
}

}  // namespace qovi::forms
