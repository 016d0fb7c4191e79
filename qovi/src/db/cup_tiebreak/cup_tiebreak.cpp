/*
 * Turns loosely shaped play-off JSON into a canonical rule, a French description, a qualifier and
 * per-stage points. Describing, evaluating and listing points all start with normaliser(), so rule
 * keys can then be read without checks. Entered games are not normalised: points_partie() decides
 * whether a game counts, and anything it refuses is treated as not entered. evaluer() goes through
 * the stages in order and reaches the final only when all of them end level.
 */
#include "cup_tiebreak.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "coupe/entiers.h"

namespace qovi::db::cup_tiebreak {

namespace {

Objet regle_par_defaut() {
  Objet r = Objet::object();
  r["etapes"] = Objet::array({Objet{{"libelle", "Rapide"}, {"parties", 2}, {"mort_subite", false}},
                              Objet{{"libelle", "Blitz"}, {"parties", 2}, {"mort_subite", false}}});
  r["final"] = std::string(ARMAGEDDON);
  return r;
}

std::optional<long long> entier(const Objet& v) {
  auto x = coupe::entier_json(v);
  return x ? std::optional<long long>(*x) : std::nullopt;
}

Objet etape_normalisee(const Objet& e, std::size_t position) {
  std::string libelle;
  // In nlohmann::json, operator[] on a const object requires the key to exist, hence the
  // contains() test before each read here and below.
  if (e.contains("libelle") && e["libelle"].is_string()) libelle = e["libelle"].get<std::string>();
  if (libelle.find_first_not_of(" \t") == std::string::npos) libelle = fmt::format("Étape {}", position + 1);
  long long parties = 1;
  // A count that is not an integer becomes 1, and the rest is held within 1 to 99: 0 gives 1, 120
  // gives 99.
  if (e.contains("parties")) parties = std::clamp(entier(e["parties"]).value_or(1), 1LL, 99LL);
  bool mort_subite =
      e.contains("mort_subite") && e["mort_subite"].is_boolean() && e["mort_subite"].get<bool>();
  return Objet{{"libelle", libelle}, {"parties", parties}, {"mort_subite", mort_subite}};
}

std::string points_texte(double p) {
  // The g format drops trailing zeros, so 2.0 prints as 2 and 1.5 as 1,5 once the point is
  // replaced.
  std::string s = fmt::format("{:g}", p);
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// Points of a and b in one game, none without a usable result.
std::optional<std::pair<double, double>> points_partie(const Objet& partie, int a, int b) {
  if (!partie.is_object() || !partie.contains("blanc") || !partie.contains("res")) return std::nullopt;
  auto blanc = entier(partie["blanc"]);
  // A White player outside the match voids the game, since its points could not be attributed to
  // either side.
  if (!blanc || (*blanc != a && *blanc != b) || !partie["res"].is_string()) return std::nullopt;
  const std::string& res = partie["res"].get_ref<const std::string&>();
  double pb;  // White's points
  if (res == RESULTATS[1])
    pb = 1;
  else if (res == RESULTATS[2])
    pb = 0.5;
  else if (res == RESULTATS[3])
    pb = 0;
  else
    return std::nullopt;
  // The pair is in (a, b) order whatever the colours: with b as White, "1-0" gives (0, 1).
  return *blanc == a ? std::pair{pb, 1 - pb} : std::pair{1 - pb, pb};
}

const Objet& element(const Objet& tableau, std::size_t i) {
  // Static because the function returns a reference. A caller receives this null value for a
  // missing stage or game, and the later is_object() and is_array() tests reject it.
  static const Objet vide;
  return tableau.is_array() && i < tableau.size() ? tableau[i] : vide;
}

}  // namespace

Objet normaliser(const Objet& regle) {
  Objet r = regle_par_defaut();
  if (!regle.is_object()) return r;
  if (regle.contains("etapes") && regle["etapes"].is_array()) {
    Objet etapes = Objet::array();
    // The position passed is the number of stages kept so far, so skipped entries leave no gap in
    // the default names.
    for (const auto& e : regle["etapes"])
      if (e.is_object()) etapes.push_back(etape_normalisee(e, etapes.size()));
    // An empty list replaces the default stages too: such a rule goes straight to its final.
    r["etapes"] = etapes;
  }
  if (regle.contains("final") && regle["final"].is_string()) {
    const std::string& f = regle["final"].get_ref<const std::string&>();
    // An unknown key leaves the default final in place.
    if (std::any_of(FINALS.begin(), FINALS.end(), [&](const Final& x) { return x.cle == f; })) r["final"] = f;
  }
  return r;
}

std::string decrire(const Objet& regle) {
  Objet r = normaliser(regle);
  std::vector<std::string> morceaux;
  for (const auto& e : r["etapes"]) {
    long long n = e["parties"].get<long long>();
    std::string m = fmt::format("{} en {} partie{}", e["libelle"].get<std::string>(), n, n > 1 ? "s" : "");
    if (e["mort_subite"].get<bool>()) m += " (mort subite)";
    morceaux.push_back(m);
  }
  bool armageddon = r["final"] == ARMAGEDDON;
  // Alone, the final opens the sentence and takes a capital; after stages it follows ", puis " in
  // lower case.
  if (morceaux.empty()) return armageddon ? "Armageddon" : "Désignation par l'arbitre";
  morceaux.push_back(armageddon ? "Armageddon" : "désignation par l'arbitre");
  return fmt::format("{}", fmt::join(morceaux, ", puis "));
}

// Reads the raw record without normalising it. A game line naming White but no result does not
// count as an entry, whereas a reason alone does, as does any non-null designation, even one
// evaluer() would refuse.
bool commence(const Objet& depart) {
  if (!depart.is_object()) return false;
  const auto texte = [](const Objet& o, const char* cle) {
    return o.is_object() && o.contains(cle) && o[cle].is_string() &&
           !o[cle].get_ref<const std::string&>().empty();
  };
  const auto joue = [&](const Objet& partie) { return texte(partie, "res"); };
  if (depart.contains("etapes") && depart["etapes"].is_array())
    for (const auto& jeux : depart["etapes"])
      if (jeux.is_array() && std::any_of(jeux.begin(), jeux.end(), joue)) return true;
  if (!depart.contains("final")) return false;
  const Objet& final = depart["final"];
  return joue(final) || texte(final, "motif") ||
         (final.is_object() && final.contains("qualifie") && !final["qualifie"].is_null());
}

Evaluation evaluer(const Objet& depart, int a, int b) {
  Objet regle = normaliser(depart.is_object() && depart.contains("regle") ? depart["regle"] : Objet());
  const Objet vide;
  // Both branches are const lvalues, so this binds to the record itself without copying; `vide`
  // must outlive the reference.
  const Objet& saisies = depart.is_object() && depart.contains("etapes") ? depart["etapes"] : vide;
  const Objet& etapes = regle["etapes"];
  for (std::size_t i = 0; i < etapes.size(); ++i) {
    const Objet& e = etapes[i];
    std::string libelle = e["libelle"].get<std::string>();
    auto parties = static_cast<std::size_t>(e["parties"].get<long long>());
    const Objet& jeux = element(saisies, i);
    double pa = 0, pb = 0;
    int manquantes = 0;
    for (std::size_t k = 0; k < parties; ++k) {
      auto p = points_partie(element(jeux, k), a, b);
      if (!p) {
        // Sudden death: the games are played in order, so a missing one stops the reading.
        if (e["mort_subite"].get<bool>())
          return {std::nullopt, fmt::format("{} : résultat manquant", libelle), i};
        // Outside sudden death the reading continues past a gap, because later games may already
        // settle the stage.
        ++manquantes;
        continue;
      }
      pa += p->first;
      pb += p->second;
      // Draws keep the scores level and the loop going; the first decisive game ends the stage,
      // and later entries are not read.
      if (e["mort_subite"].get<bool>() && pa != pb)
        return {pa > pb ? a : b, fmt::format("Qualifié en mort subite ({})", libelle), i};
    }
    // A missing game can give the trailing player at most one point, so the lead must strictly
    // exceed the number missing. In a three-game stage, 2 - 0 with one game left decides, but 1 -
    // 0 with one left does not. With nothing missing, any lead decides and a tie moves on to the
    // next stage.
    if (std::abs(pa - pb) > manquantes)
      return {pa > pb ? a : b,
              fmt::format("Qualifié à l'étape {} ({} - {})", libelle, points_texte(pa), points_texte(pb)), i};
    if (manquantes > 0) return {std::nullopt, fmt::format("{} : résultat manquant", libelle), i};
  }
  const Objet& final = depart.is_object() && depart.contains("final") ? depart["final"] : vide;
  if (regle["final"] == ARMAGEDDON) {
    auto p = points_partie(final, a, b);
    if (!p) return {std::nullopt, "Armageddon à jouer", etapes.size()};
    // A drawn Armageddon qualifies Black.
    int blanc = static_cast<int>(*entier(final["blanc"]));
    int noir = blanc == a ? b : a;
    int q = p->first == p->second ? noir : (p->first > p->second ? a : b);
    return {q,
            p->first == p->second ? "Armageddon nul : les Noirs sont qualifiés" : "Qualifié à l'Armageddon",
            etapes.size()};
  }
  std::optional<long long> q;
  if (final.is_object() && final.contains("qualifie")) q = entier(final["qualifie"]);
  // A designated player outside the match is handled like no designation at all.
  if (!q || (*q != a && *q != b)) return {std::nullopt, "Qualifié à désigner par l'arbitre", etapes.size()};
  std::string texte = "Qualifié désigné par l'arbitre";
  if (final.contains("motif") && final["motif"].is_string() && !final["motif"].get<std::string>().empty())
    texte += " : " + final["motif"].get<std::string>();
  return {static_cast<int>(*q), texte, etapes.size()};
}

namespace {

// The points of `ref` in a game of its match: as White when the game names it White, else as Black.
std::optional<std::string> points_de(const Objet& partie, int ref) {
  if (!partie.is_object() || !partie.contains("blanc")) return std::nullopt;
  const auto blanc = entier(partie["blanc"]);
  if (!blanc) return std::nullopt;
  // Only `ref` is known here, but points_partie() needs two players. If `ref` is White, ref + 1
  // merely fills the other slot with a different number. Otherwise White is the opponent and `ref`
  // is counted as Black: ref 12 against White 57 with "1-0" gives "0".
  const int autre = *blanc == ref ? ref + 1 : *blanc;
  const auto p = points_partie(partie, ref, autre);
  if (!p) return std::nullopt;
  return p->first == 1 ? "1" : p->first == 0 ? "0" : "½";
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> points_par_etape(const Objet& depart, int ref) {
  std::vector<std::pair<std::string, std::vector<std::string>>> r;
  if (!depart.is_object()) return r;
  const Objet regle = normaliser(depart.contains("regle") ? depart["regle"] : Objet());
  const Objet vide;
  const Objet& saisies = depart.contains("etapes") ? depart["etapes"] : vide;
  for (std::size_t i = 0; i < regle["etapes"].size(); ++i) {
    std::vector<std::string> points;
    const Objet& jeux = element(saisies, i);
    if (jeux.is_array())
      for (const auto& partie : jeux)
        if (auto p = points_de(partie, ref)) points.push_back(*p);
    // A stage with no entered game still gets its row, with an empty list, which keeps rows
    // aligned with the rule's stages.
    r.emplace_back(regle["etapes"][i]["libelle"].get<std::string>(), std::move(points));
  }
  // An arbiter's designation has no "blanc", so points_de() returns nothing and no Armageddon row
  // is added.
  if (depart.contains("final"))
    if (auto p = points_de(depart["final"], ref)) r.emplace_back("Armageddon", std::vector<std::string>{*p});
  return r;
}

}  // namespace qovi::db::cup_tiebreak
