// Evaluation of an arbiter's system: group of a player, fictitious points of a round, last round
// with points, the tournament's fictitious-points map and the preview table.
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "acceleration/custom_acceleration.h"
#include "affectation/affectation.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::custom_acceleration {

namespace {

// An operator outside the table raises std::out_of_range. "entre" is such a case, which is why
// _vrai deals with it before coming here.
bool comparer(const std::string& op, double valeur, double limite) {
  return OPERATEURS.at(op)(valeur, limite);
}

bool condition_groupe(const Condition& c, const Joueur& joueur, double note, int rang, int n,
                      const std::vector<int>& bases) {
  if (c.champ == "elo") {
    // Base numbers start at 1: with bases {2000, 1600}, "base2" reads index 1, so 1600. Too short
    // a list raises std::out_of_range; points_fictifs checks the size beforehand. Any other limit
    // is an expression that may use N.
    double limite = std::holds_alternative<int>(c.valeur)
                        ? bases.at(static_cast<std::size_t>(std::get<int>(c.valeur) - 1))
                        : evaluer(std::get<std::string>(c.valeur), {{"N", n}});
    return comparer(c.operateur, note, limite);
  }
  if (c.champ == "rang") {
    const auto& t = std::get<std::string>(c.valeur);
    // A percentage is taken of the n players and isn't rounded: "25%" of 50 gives 12.5, so "<="
    // accepts ranks 1 to 12. The percent sign is cut off first because the rest is evaluated as an
    // expression, here without N.
    double limite = t.ends_with('%') ? evaluer(std::string_view(t).substr(0, t.size() - 1), {}) * n / 100
                                     : evaluer(t, {{"N", n}});
    return comparer(c.operateur, rang, limite);
  }
  if (c.champ == "cat") {
    const Valeur& v = champ(joueur.fiche, "Cat");
    auto cat = est_nul(v) ? std::nullopt : affectation::categorie(texte(v));
    // A missing or unrecognised category fails the condition, so the player goes on to the
    // following groups.
    return cat && std::get<std::set<std::string>>(c.valeur).contains(*cat);
  }
  if (c.champ == "sexe") {
    std::string s = majuscules(sans_espaces(texte(champ(joueur.fiche, "Sexe"))));
    // Takes the first character, not the first byte: in UTF-8 the continuation bytes have 10 as
    // their top bits and are kept with the one they follow. An empty field gives an empty text to
    // look up.
    std::size_t n1 = s.empty() ? 0 : 1;
    while (n1 < s.size() && (static_cast<unsigned char>(s[n1]) & 0xC0) == 0x80) ++n1;
    return std::get<std::set<std::string>>(c.valeur).contains(s.substr(0, n1));
  }
  return true;
}

}  // namespace

bool _vrai(const Condition& cond, double valeur_joueur, const Variables& variables) {
  if (cond.operateur == "entre") {
    // Both ends belong to the range: 1-2 holds for rounds 1 and 2 and fails for 3.
    auto [premier, dernier] = std::get<std::pair<int, int>>(cond.valeur);
    return premier <= valeur_joueur && valeur_joueur <= dernier;
  }
  // The limit is computed on each call from N and R, so "R/2" is worth 4.5 over 9 rounds and 4
  // over 8.
  return comparer(cond.operateur, valeur_joueur, evaluer(std::get<std::string>(cond.valeur), variables));
}

// Groups are tried in order and the first whose conditions all hold wins; one without conditions
// accepts everybody. A player whom none accepts goes to the last group, even if its own conditions
// fail.
std::string groupe_de(const Systeme& systeme, const Joueur& joueur, double note, int rang, int n,
                      const std::vector<int>& bases) {
  if (systeme.groupes.empty()) throw std::invalid_argument("Aucun groupe");
  for (const auto& g : systeme.groupes)
    if (std::all_of(g.conditions.begin(), g.conditions.end(),
                    [&](const Condition& c) { return condition_groupe(c, joueur, note, rang, n, bases); }))
      return g.nom;
  return systeme.groupes.back().nom;
}

double pf(const Systeme& systeme, const std::string& groupe, int ronde, double sr, int nbr_rondes, int n) {
  // With 9 rounds and sans_points at 2, rounds 8 and 9 give 0 whatever the lines say.
  if (systeme.sans_points != 0 && ronde > nbr_rondes - systeme.sans_points) return 0;
  Variables variables{{"N", n}, {"R", nbr_rondes}};
  for (const auto& l : systeme.points) {
    if (l.groupe != groupe) continue;
    bool vraie = std::all_of(l.conditions.begin(), l.conditions.end(), [&](const Condition& c) {
      return _vrai(c, c.champ == "ronde" ? ronde : sr, variables);
    });
    // The first true line ends the search even when it is worth 0, so an unconditional line has to
    // come after the more demanding ones of its group.
    if (vraie) return l.points;
  }
  return 0;
}

// Found by trial: for each round r, every group is tried with the half-point scores from 0 to r -
// 1, the most a player can have by then. Round 3 tries 0, 0.5, 1, 1.5 and 2. The test on derniere
// ends the trials once the round is known to give points. The result is 0 if no round does.
int derniere_ronde(const Systeme& systeme, int nbr_rondes, int n) {
  int derniere = 0;
  auto groupes = systeme.noms_groupes();
  for (int r = 1; r <= nbr_rondes; ++r)
    for (const auto& g : groupes)
      for (int demi = 0; demi <= 2 * (r - 1) && derniere < r; ++demi)
        if (pf(systeme, g, r, demi / 2.0, nbr_rondes, n) != 0) derniere = r;
  return derniere;
}

std::vector<int> ordre_appariement(const Tournoi& tournoi) {
  std::vector<std::pair<int, int>> paires;
  for (const auto& [ref, numero] : tournoi.tpn()) paires.emplace_back(numero, ref);
  std::stable_sort(paires.begin(), paires.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> refs;
  for (const auto& p : paires) refs.push_back(p.second);
  return refs;
}

PointsFictifs points_fictifs(const Tournoi& tournoi, int ronde, const Systeme& systeme,
                             const std::optional<std::vector<int>>& bases,
                             const ClassementJoueur& classement_joueur) {
  std::size_t nb = static_cast<std::size_t>(systeme.nb_bases());
  // Without enough Elo limits the groups can't be told apart, so nobody gets points. A system that
  // needs none passes even when bases is absent.
  if (nb != 0 && (!bases || bases->size() < nb)) return {};
  auto ordre = ordre_appariement(tournoi);
  int n = static_cast<int>(ordre.size());
  int nbr_rondes = tournoi.nbr_rondes();
  // Past the last round with points the earlier rounds' points are kept, as the built-in systems do.
  const int derniere = derniere_ronde(systeme, nbr_rondes, n);

  std::map<int, int> rangs;
  for (int i = 0; i < n; ++i) rangs[ordre[static_cast<std::size_t>(i)]] = i + 1;
  std::vector<int> valeurs = bases.value_or(std::vector<int>{});
  PointsFictifs resultat;
  for (const Joueur* j : tournoi.liste_joueurs()) {
    auto r = rangs.find(j->ref);
    // A player without a pairing number is ranked n + 1, behind those who have one, and still gets
    // a group.
    std::string g = groupe_de(systeme, *j, classement_joueur(tournoi, *j),
                              r == rangs.end() ? n + 1 : r->second, n, valeurs);
    std::vector<double> liste;
    // Points for round k depend on the score before it, hence k - 1: round 1 looks at the score
    // after 0 rounds. The group is worked out once and serves for the whole list.
    for (int k = 1; k <= ronde; ++k)
      liste.push_back(k <= derniere ? pf(systeme, g, k, j->points(k - 1), nbr_rondes, n) : 0.0);
    if (std::any_of(liste.begin(), liste.end(), [](double v) { return v != 0; })) resultat[j->ref] = liste;
  }
  return resultat;
}

std::vector<LigneTableau> tableau(const Systeme& systeme, int nbr_rondes, int n,
                                  const std::vector<double>& scores) {
  std::vector<LigneTableau> t;
  for (const auto& g : systeme.noms_groupes())
    for (int r = 1; r <= nbr_rondes; ++r) {
      LigneTableau l{g, r, {}};
      // A score above r - 1 can't be reached before round r and is skipped: round 2 shows 0, 0.5
      // and 1 of the default scores.
      for (double s : scores)
        if (s <= r - 1) l.points.emplace_back(s, pf(systeme, g, r, s, nbr_rondes, n));
      t.push_back(std::move(l));
    }
  return t;
}

}  // namespace qovi::db::custom_acceleration
