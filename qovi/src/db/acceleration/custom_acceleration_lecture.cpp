// Reading a definition's texts into a Systeme, with one message for the first faulty line.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "acceleration/custom_acceleration.h"
#include "affectation/affectation.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::custom_acceleration {

const std::map<std::string, Comparaison, std::less<>> OPERATEURS = {
    {"<", [](double a, double b) { return a < b; }},  {"<=", [](double a, double b) { return a <= b; }},
    {">", [](double a, double b) { return a > b; }},  {">=", [](double a, double b) { return a >= b; }},
    {"=", [](double a, double b) { return a == b; }}, {"!=", [](double a, double b) { return a != b; }},
};

const std::vector<std::pair<std::string, std::string>> EQUIVALENTS = {
    {"Haley", "Haley"}, {"HaleySoft", "Haley dégressif"}, {"SAD", "S.A.D."}, {"Nicois", "Niçois"},
    {"Baku", "Baku"},
};

int Systeme::nb_bases() const {
  int k = 0;
  for (const auto& g : groupes)
    for (const auto& c : g.conditions)
      if (c.champ == "elo")
        if (const int* b = std::get_if<int>(&c.valeur)) k = std::max(k, *b);
  return k;
}

std::vector<std::string> Systeme::noms_groupes() const {
  std::vector<std::string> n;
  for (const auto& g : groupes) n.push_back(g.nom);
  return n;
}

namespace {

using std::invalid_argument;

bool est_blanc(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r' || c == '\n'; }
bool est_chiffre(char c) { return c >= '0' && c <= '9'; }
bool lettre_ascii(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::size_t sauter_blancs(std::string_view s, std::size_t i) {
  while (i < s.size() && est_blanc(s[i])) ++i;
  return i;
}

struct Forme {
  std::string champ;  // lower case
  std::string operateur;
  std::string valeur;
};

// Field, operator, value; none when the text has another form.
std::optional<Forme> decomposer(std::string_view t) {
  std::size_t i = sauter_blancs(t, 0);
  std::size_t debut = i;
  while (i < t.size() && lettre_ascii(t[i])) ++i;
  if (i == debut) return std::nullopt;
  Forme f;
  for (char c : t.substr(debut, i - debut)) f.champ += static_cast<char>(c | 0x20);
  i = sauter_blancs(t, i);
  for (std::string_view op : {"<=", ">=", "!=", "<", ">", "="})
    if (t.substr(i).starts_with(op)) {
      f.operateur = op;
      break;
    }
  if (f.operateur.empty()) return std::nullopt;
  i = sauter_blancs(t, i + f.operateur.size());
  std::string_view v = t.substr(i);
  while (!v.empty() && est_blanc(v.back())) v.remove_suffix(1);
  if (v.empty()) return std::nullopt;
  f.valeur = v;
  return f;
}

// Digits as a non-negative integer, saturated far beyond any count of rounds.
int entier_borne(std::string_view chiffres) {
  long long n = 0;
  for (char c : chiffres) n = std::min<long long>(n * 10 + (c - '0'), 1'000'000'000);
  return static_cast<int>(n);
}

// "base2", "Base 2", "BASE02": the number; none for another form.
std::optional<int> numero_base(std::string_view v) {
  if (v.size() < 4) return std::nullopt;
  for (std::size_t i = 0; i < 4; ++i)
    if ((v[i] | 0x20) != "base"[i]) return std::nullopt;
  std::size_t i = sauter_blancs(v, 4);
  std::string_view chiffres = v.substr(i);
  if (chiffres.empty() || !std::all_of(chiffres.begin(), chiffres.end(), est_chiffre)) return std::nullopt;
  return entier_borne(chiffres);
}

// "1-2", "3 - 4": the pair in the order written; none for another form.
std::optional<std::pair<int, int>> plage(std::string_view v) {
  auto tiret = v.find('-');
  if (tiret == std::string_view::npos) return std::nullopt;
  auto entier = [](std::string_view s) -> std::optional<int> {
    s = s.substr(sauter_blancs(s, 0));
    while (!s.empty() && est_blanc(s.back())) s.remove_suffix(1);
    if (s.empty() || !std::all_of(s.begin(), s.end(), est_chiffre)) return std::nullopt;
    return entier_borne(s);
  };
  auto a = entier(v.substr(0, tiret));
  auto b = entier(v.substr(tiret + 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

Forme forme(std::string_view texte) {
  auto f = decomposer(texte);
  if (!f) throw invalid_argument(fmt::format("condition incomprise : « {} »", texte));
  return *f;
}

Condition condition_cat(const Forme& f, std::string_view texte) {
  std::set<std::string> categories;
  bool refus = f.operateur != "=";
  std::size_t i = 0;
  while (i < f.valeur.size() && !refus) {
    while (i < f.valeur.size() && (f.valeur[i] == ',' || est_blanc(f.valeur[i]))) ++i;
    std::size_t debut = i;
    while (i < f.valeur.size() && f.valeur[i] != ',' && !est_blanc(f.valeur[i])) ++i;
    if (i == debut) continue;
    auto c = affectation::categorie(std::string_view(f.valeur).substr(debut, i - debut));
    if (!c)
      refus = true;
    else
      categories.insert(*c);
  }
  if (refus || categories.empty())
    throw invalid_argument(fmt::format("cat : « cat = U08, U10 » (« {} »)", texte));
  return {"cat", "=", categories};
}

// First code point of a text, upper-cased.
std::string premiere_lettre(std::string_view t) {
  std::size_t n = 1;
  while (n < t.size() && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) ++n;
  return majuscules(t.substr(0, n));
}

Condition condition_sexe(const Forme& f, std::string_view texte) {
  std::set<std::string> lettres;
  bool refus = f.operateur != "=";
  std::string_view v = f.valeur;
  while (!refus) {
    auto virgule = v.find(',');
    std::string item = sans_espaces(v.substr(0, virgule));
    if (!item.empty()) {
      std::string l = premiere_lettre(item);
      if (l != "F" && l != "M") refus = true;
      lettres.insert(l);
    }
    if (virgule == std::string_view::npos) break;
    v.remove_prefix(virgule + 1);
  }
  if (refus) throw invalid_argument(fmt::format("sexe : « sexe = F » ou « sexe = M » (« {} »)", texte));
  return {"sexe", "=", lettres};
}

// "0 when none, empty or 0", an integer otherwise; none when the value does not read.
std::optional<long long> entier_sans_points(const Json& v) {
  constexpr double borne = 1e9;
  if (v.is_null()) return 0;
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) return std::min<std::uint64_t>(v.get<std::uint64_t>(), 1'000'000'000);
    return std::clamp<long long>(v.get<long long>(), -1'000'000'000, 1'000'000'000);
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return static_cast<long long>(std::trunc(std::clamp(d, -borne, borne)));
  }
  if (!v.is_string()) return std::nullopt;
  std::string t = sans_espaces(v.get<std::string>());
  if (t.empty()) return 0;
  std::string_view s = t;
  bool negatif = false;
  if (s.front() == '-' || s.front() == '+') {
    negatif = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || !std::all_of(s.begin(), s.end(), est_chiffre)) return std::nullopt;
  long long n = entier_borne(s);
  return negatif ? -n : n;
}

long long lire_sans_points(const Json& v) {
  auto n = entier_sans_points(v);
  if (!n) throw invalid_argument(fmt::format("sans_points : un nombre de rondes (« {} »)", texte_de(v)));
  return *n;
}

std::vector<std::string> morceaux(std::string_view ligne) {
  std::vector<std::string> m;
  for (;;) {
    auto p = ligne.find(';');
    m.push_back(sans_espaces(ligne.substr(0, p)));
    if (p == std::string_view::npos) return m;
    ligne.remove_prefix(p + 1);
  }
}

std::vector<std::string> lignes_nettes(const std::vector<std::string>& lignes) {
  std::vector<std::string> r;
  for (const auto& l : lignes)
    if (auto t = sans_espaces(l); !t.empty()) r.push_back(t);
  return r;
}

// Reads one line's element, prefixing any refusal with the line's place.
template <class F>
auto avec_prefixe(const std::string& prefixe, F&& f) {
  try {
    return f();
  } catch (const invalid_argument& e) {
    throw invalid_argument(prefixe + e.what());
  }
}

std::vector<std::string> textes_de(const Json& liste) {
  std::vector<std::string> r;
  if (liste.is_array())
    for (const auto& e : liste) r.push_back(texte_de(e));
  return r;
}

}  // namespace

std::optional<double> lire_decimal(std::string_view texte) {
  std::string t = sans_espaces(texte);
  std::string_view n = t;
  bool negatif = !n.empty() && n.front() == '-';
  if (!n.empty() && (n.front() == '-' || n.front() == '+')) n.remove_prefix(1);
  if (n.empty() || !(est_chiffre(n.front()) || n.front() == '.')) return std::nullopt;
  double v = 0;
  auto r = std::from_chars(n.data(), n.data() + n.size(), v);
  if (r.ec != std::errc() || r.ptr != n.data() + n.size() || !std::isfinite(v)) return std::nullopt;
  return negatif ? -v : v;
}

std::string texte_de(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "";
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  }
  return v.dump();
}

Condition _condition_groupe(std::string_view texte) {
  Forme f = forme(texte);
  if (f.champ == "elo") {
    if (auto k = numero_base(f.valeur)) {
      if (*k < 1 || *k > 9) throw invalid_argument(fmt::format("base1 à base9 (« {} »)", texte));
      return {"elo", f.operateur, *k};
    }
    _verifier_expression(f.valeur, {"N"});
    return {"elo", f.operateur, f.valeur};
  }
  if (f.champ == "rang") {
    if (f.valeur.ends_with('%'))
      _verifier_expression(std::string_view(f.valeur).substr(0, f.valeur.size() - 1), {});
    else
      _verifier_expression(f.valeur, {"N"});
    return {"rang", f.operateur, f.valeur};
  }
  if (f.champ == "cat") return condition_cat(f, texte);
  if (f.champ == "sexe") return condition_sexe(f, texte);
  throw invalid_argument(
      fmt::format("condition de groupe inconnue : « {} » (elo, rang, cat, sexe)", f.champ));
}

Condition _condition_points(std::string_view texte) {
  Forme f = forme(texte);
  if (f.champ == "ronde") {
    if (f.operateur == "=")
      if (auto p = plage(f.valeur)) return {"ronde", "entre", *p};
    _verifier_expression(f.valeur, {"N", "R"});
    return {"ronde", f.operateur, f.valeur};
  }
  if (f.champ == "sr") {
    _verifier_expression(f.valeur, {"N", "R"});
    return {"sr", f.operateur, f.valeur};
  }
  throw invalid_argument(fmt::format("condition de points inconnue : « {} » (ronde, sr)", f.champ));
}

double _points(std::string_view texte) {
  std::string t = sans_espaces(texte);
  for (auto p = t.find("½"); p != std::string::npos; p = t.find("½"))
    t.replace(p, std::string("½").size(), "0.5");
  std::replace(t.begin(), t.end(), ',', '.');
  auto v = lire_decimal(t);
  if (!v) throw invalid_argument(fmt::format("nombre de points fictifs attendu en dernier : « {} »", texte));
  if (*v < 0 || *v > 10) throw invalid_argument(fmt::format("points fictifs de 0 à 10 : « {} »", texte));
  return *v;
}

Systeme lire(const std::string& nom, const std::vector<std::string>& groupes,
             const std::vector<std::string>& points, const Json& sans_points) {
  Systeme s{nom, {}, {}, 0};
  // Names looked up in a set: reading stays linear in the number of lines.
  std::set<std::string, std::less<>> noms;
  for (std::size_t i = 1; i <= groupes.size(); ++i) {
    auto m = morceaux(groupes[i - 1]);
    std::string prefixe = fmt::format("Groupe {} : ", i);
    if (m[0].empty()) throw invalid_argument(prefixe + "nom manquant");
    if (!noms.insert(m[0]).second) throw invalid_argument(fmt::format("{}« {} » en double", prefixe, m[0]));
    Groupe g{m[0], {}};
    for (std::size_t k = 1; k < m.size(); ++k)
      if (!m[k].empty())
        g.conditions.push_back(avec_prefixe(prefixe, [&] { return _condition_groupe(m[k]); }));
    s.groupes.push_back(std::move(g));
  }
  if (s.groupes.empty()) throw invalid_argument("Aucun groupe");

  for (std::size_t i = 1; i <= points.size(); ++i) {
    std::vector<std::string> m;
    for (auto& x : morceaux(points[i - 1]))
      if (!x.empty()) m.push_back(std::move(x));
    std::string prefixe = fmt::format("Points {} : ", i);
    if (m.size() < 2)
      throw invalid_argument(
          fmt::format("{}« groupe ; conditions ; points » (« {} »)", prefixe, points[i - 1]));
    if (!noms.contains(m[0])) throw invalid_argument(fmt::format("{}groupe « {} » inconnu", prefixe, m[0]));
    LignePoints l{m[0], {}, 0.0};
    for (std::size_t k = 1; k + 1 < m.size(); ++k)
      l.conditions.push_back(avec_prefixe(prefixe, [&] { return _condition_points(m[k]); }));
    l.points = avec_prefixe(prefixe, [&] { return _points(m.back()); });
    s.points.push_back(std::move(l));
  }

  s.sans_points = static_cast<int>(std::max<long long>(0, lire_sans_points(sans_points)));
  return s;
}

Json vers_dict(const std::string& nom, const std::vector<std::string>& groupes,
               const std::vector<std::string>& points, const Json& sans_points) {
  Json d = Json::object();
  d["nom"] = nom;
  d["groupes"] = lignes_nettes(groupes);
  d["points"] = lignes_nettes(points);
  d["sans_points"] = lire_sans_points(sans_points);
  return d;
}

Systeme depuis_dict(const Json& d) {
  if (!d.is_object()) return lire("", {}, {});
  auto valeur = [&](const char* cle) { return d.contains(cle) ? d.at(cle) : Json(); };
  return lire(texte_de(valeur("nom")), textes_de(valeur("groupes")), textes_de(valeur("points")),
              valeur("sans_points"));
}

}  // namespace qovi::db::custom_acceleration
