// The one-line French scales that the first-round dialog shows for each group.
#include <algorithm>

#include <fmt/format.h>

#include "acceleration/acceleration.h"

namespace qovi::db::acceleration {

namespace {

// Changes every dot, so it suits only texts whose dots are decimal points.
std::string virgules(std::string s) {
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// The search resumes after the inserted text, so a replacement that contains `quoi` is not
// replaced again and the loop ends.
std::string remplacer_tout(std::string s, std::string_view quoi, std::string_view par) {
  for (auto p = s.find(quoi); p != std::string::npos; p = s.find(quoi, p + par.size()))
    s.replace(p, quoi.size(), par);
  return s;
}

std::string joindre(const std::vector<std::string>& morceaux, std::string_view sep) {
  std::string r;
  for (std::size_t i = 0; i < morceaux.size(); ++i) {
    if (i) r += sep;
    r += morceaux[i];
  }
  return r;
}

std::string texte_valeur(const custom_acceleration::ValeurCondition& v) {
  if (const auto* t = std::get_if<std::string>(&v)) return *t;
  if (const auto* k = std::get_if<int>(&v)) return std::to_string(*k);
  if (const auto* p = std::get_if<std::pair<int, int>>(&v)) return fmt::format("{}-{}", p->first, p->second);
  // The last alternative left; the set lists its texts in sorted order.
  const auto& e = std::get<std::set<std::string>>(v);
  return joindre(std::vector<std::string>(e.begin(), e.end()), ", ");
}

// Merges runs of equal rounds and skips those at 0: {1, 1} gives "rondes 1 et 2 : 1 point fictif",
// {0, 0.5} gives "ronde 2 : ½ point fictif". The two labels cover 1 and 0.5, the only non-zero
// values in `BAREMES`.
std::string description_bareme(const std::vector<double>& bareme) {
  std::vector<std::string> morceaux;
  for (std::size_t i = 0; i < bareme.size();) {
    std::size_t j = i;
    while (j + 1 < bareme.size() && bareme[j + 1] == bareme[i]) ++j;
    if (bareme[i] != 0)
      morceaux.push_back(_rondes(static_cast<int>(i) + 1, static_cast<int>(j) + 1) + " : " +
                         (bareme[i] == 1 ? "1 point" : "½ point") + " fictif");
    i = j + 1;
  }
  return joindre(morceaux, " ; ");
}

}  // namespace

// 1.5 gives "1,5" and 2 gives "2", without trailing zeros.
std::string _pf_texte(double v) {
  if (v == 0.5) return "½";
  return virgules(fmt::format("{:.6g}", v));
}

std::string _rondes(int debut, int fin) {
  if (fin == debut) return fmt::format("ronde {}", debut);
  if (fin == debut + 1) return fmt::format("rondes {} et {}", debut, fin);
  return fmt::format("rondes {} à {}", debut, fin);
}

// For group B of "SAD": "1 point fictif ; 1,5 dès 1,5 point réel ; 2 dès 3". Only the first
// threshold carries the unit.
std::string _texte_seuils(const std::string& systeme, const std::string& groupe) {
  double base = PF_BASE.at(groupe);
  std::string pluriel = base > 1 ? "s" : "";
  std::string texte = _pf_texte(base) + " point" + pluriel + " fictif" + pluriel;
  // Must come before the lookup below, as `SEUILS` has no group A.
  if (groupe == "A") return texte;
  auto seuils = SEUILS.at(systeme).at(groupe);
  // Sorts a copy, since the table lists the highest threshold first and the text reads upwards.
  std::sort(seuils.begin(), seuils.end());
  for (std::size_t i = 0; i < seuils.size(); ++i) {
    texte += " ; " + _pf_texte(seuils[i].second) + " dès " + _pf_texte(seuils[i].first);
    if (i == 0) texte += " point réel";
  }
  return texte;
}

// `nbr_rondes` at 0 leaves out the parts of a threshold scale that depend on the length of the
// tournament.
std::string description(const std::string& systeme, const std::string& groupe, int nbr_rondes) {
  if (systeme == "Baku") {
    // GB gets no points, hence no text.
    if (groupe != "GA") return "";
    auto [un, acc] = _rondes_baku(nbr_rondes);
    std::string texte = _rondes(1, un) + " : 1 point fictif";
    // With 1 or 2 rounds a single round is accelerated, at a full point, and no half-point part
    // follows.
    if (acc > un) texte += " ; " + _rondes(un + 1, acc) + " : ½ point fictif";
    return texte;
  }
  if (SEUILS.contains(systeme)) {
    std::string texte = _texte_seuils(systeme, groupe);
    // Divides by 2.0 to keep the half: 9 rounds give "4,5".
    if (groupe != "A" && nbr_rondes != 0)
      texte += virgules(fmt::format(" ou dès {:.6g} (moitié des rondes)", nbr_rondes / 2.0));
    if (nbr_rondes != 0) texte += fmt::format(" - jusqu'à la ronde {}", derniere_ronde(systeme, nbr_rondes));
    return texte;
  }
  return description_bareme(BAREMES.at(systeme).at(groupe));
}

std::string _texte_condition(const custom_acceleration::Condition& c) {
  // This operator needs a pair of rounds as its value; another type makes `std::get` throw.
  if (c.operateur == "entre") {
    auto [debut, fin] = std::get<std::pair<int, int>>(c.valeur);
    return _rondes(debut, fin);
  }
  std::string champ = c.champ == "ronde" ? "ronde" : c.champ == "sr" ? "score réel" : c.champ;
  // Replaces in the finished text, so "R/2" is put into words wherever it stands in the condition.
  return remplacer_tout(champ + " " + c.operateur + " " + texte_valeur(c.valeur), "R/2", "moitié des rondes");
}

// Call it only when `systeme` gives a code: `value()` throws otherwise.
std::string description_de(const Tournoi& tournoi, const std::string& groupe_) {
  auto code = systeme(tournoi);
  if (code != PERSO) return description(code.value(), groupe_, tournoi.nbr_rondes());
  auto d = definition_perso(tournoi).value();
  std::vector<std::string> lignes;
  for (const auto& l : d.points) {
    // Lines worth 0 points are left out, so a group that has only such lines gets an empty text.
    if (l.groupe != groupe_ || l.points == 0) continue;
    std::vector<std::string> conditions;
    for (const auto& c : l.conditions) conditions.push_back(_texte_condition(c));
    std::string cond = joindre(conditions, " et ");
    lignes.push_back((cond.empty() ? "" : cond + " : ") + _pf_texte(l.points) + " point fictif");
  }
  // The closing remark on the last rounds makes sense only after at least one line that gives
  // points.
  if (!lignes.empty() && d.sans_points != 0)
    lignes.push_back(fmt::format("aucun dans les {} dernières rondes", d.sans_points));
  return joindre(lignes, " ; ");
}

}  // namespace qovi::db::acceleration
