/*
 * Brings a stored definition of any quality into one regular shape, and answers which categories a
 * line covers or switches off. normaliser starts from defaut, takes over the readable settings,
 * cleans the lines one by one through ligne_normalisee, then adds missing categories, shares the
 * cumulative flags within their groups, restores the display order and supplies an "nc" line. The
 * order of those steps matters, since the flags depend on the stored order of the lines.
 * Unreadable settings fall back to a default and unusable lines are dropped, whereas the category
 * functions throw on an unknown category.
 */
#include "prix/definition/normalisation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

#include "prix/definition/valeurs.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::prix {

namespace {

std::string cat_de(const Objet& ligne) {
  const Objet& c = requis(ligne, "cat");
  return c.is_string() ? c.get<std::string>() : texte_de(c);
}

bool est_u(std::string_view cat) { return contient(CATS_U, cat); }

void verifier_categorie(std::string_view cat) {
  if (!contient(CATEGORIES_PRIX, cat))
    throw std::invalid_argument("Catégorie de prix inconnue : « " + std::string(cat) + " »");
}

std::optional<long long> entier_texte(std::string_view t) {
  // std::from_chars does not accept a leading plus, so it is removed first.
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  long long v = 0;
  auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text has to be consumed, so "12x" is refused, as are an empty text and a number too
  // large for long long.
  if (t.empty() || ec != std::errc() || fin != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<double> reel_texte(std::string_view t) {
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  double v = 0;
  auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  // std::from_chars also reads "inf" and "nan", which are turned away here. It ignores the locale,
  // so "12,5" stops at the comma and is refused.
  if (t.empty() || ec != std::errc() || fin != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Whole number of a sharing setting: decimals truncated, texts must spell one.
std::optional<long long> en_entier(const Objet& v) {
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_number_integer() || v.is_number_unsigned()) return v.get<long long>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // Converting a double outside the range of long long is undefined behaviour; 9e18 lies just
    // below its limit of about 9.22e18.
    if (!std::isfinite(d) || std::fabs(d) > 9e18) return std::nullopt;
    return static_cast<long long>(std::trunc(d));
  }
  if (v.is_string()) return entier_texte(sans_espaces(v.get<std::string>()));
  return std::nullopt;
}

std::optional<double> en_reel(const Objet& v) {
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return reel_texte(sans_espaces(v.get<std::string>()));
  return std::nullopt;
}

Objet ou_nul(std::optional<long long> v) { return v ? Objet(*v) : Objet(); }

// Sharing settings of a stored definition; the older key "hort" when "partage" is missing.
Objet partage_normalise(const Objet& d) {
  Objet p = partage_defaut();
  const Objet& lu = d.contains("partage") ? d["partage"] : membre(d, "hort");
  // When the stored value is no object, an empty one takes its place and the defaults apply. The
  // reference keeps the temporary alive until the function returns.
  const Objet& r = lu.is_object() ? lu : Objet::object();
  // taux then minimum, as one unit: the first unreadable value ends it.
  const auto taux = en_entier(r.contains("taux") ? r["taux"] : Objet(50));
  if (taux) {
    // A missing rate reads as 50, and values outside 0 to 100 are pulled to the nearest end: 130
    // becomes 100.
    p["taux"] = std::clamp(*taux, 0LL, 100LL);
    const auto minimum = en_reel(r.contains("minimum") ? r["minimum"] : Objet(0));
    if (minimum) p["minimum"] = std::max(*minimum, 0.0);
  }
  const Objet& arrondi = membre(r, "arrondi");
  // A number outside ARRONDIS leaves the default in place; it is not moved to the nearest allowed
  // step.
  if (arrondi.is_number())
    for (int a : ARRONDIS)
      if (arrondi.get<double>() == a) p["arrondi"] = a;
  const Objet& reste = membre(r, "reste");
  if (reste.is_string() && libelle(RESTES, reste.get<std::string>())) p["reste"] = reste;
  return p;
}

// A stored line made clean, or null when it is dropped.
Objet ligne_normalisee(const Objet& e, std::set<std::string>& vus) {
  if (!e.is_object() || !membre(e, "type").is_string()) return nullptr;
  const std::string type = e["type"];
  if (!libelle(TYPES, type)) return nullptr;
  // Stays empty for types that may be repeated, such as the Elo bands, so those are not checked
  // for duplicates.
  std::string cle;
  if (contient(UNIQUES, type)) cle = type;
  if (type == "categorie") {
    const Objet& c = membre(e, "cat");
    // Checked before the key is recorded, so a line with a bad category does not block anything.
    if (!c.is_string() || !contient(CATEGORIES_PRIX, c.get<std::string>())) return nullptr;
    cle = "categorie/" + c.get<std::string>();
  }
  // The first line with a given key wins and later ones are dropped. depuis_dade counts on this
  // for its two "nc" lines.
  if (!cle.empty() && !vus.insert(cle).second) return nullptr;
  Objet criteres = {{"cat", membre(e, "cat")},
                    {"zone", est_vide(membre(e, "zone")) ? "" : texte_de(e["zone"])},
                    {"etendue", est_vide(membre(e, "etendue")) ? membre(e, "cat") : e["etendue"]},
                    {"min", ou_nul(_entier(membre(e, "min")))},
                    {"max", ou_nul(_entier(membre(e, "max")))}};
  Objet l = ligne_vide(type, criteres);
  l["prix"] = est_vide(membre(e, "prix")) ? "" : texte_de(e["prix"]);
  // The general line has no such member and must not gain one.
  if (l.contains("cumul")) l["cumul"] = !est_vide(membre(e, "cumul"));
  if (type == "categorie") {
    const auto choix = choix_etendue(l["cat"].get<std::string>());
    const Objet& et = l["etendue"];
    // A spread that is not on offer for the category shrinks to the category itself, for example
    // U12 with "S65".
    if (!et.is_string() || std::find(choix.begin(), choix.end(), et.get<std::string>()) == choix.end())
      l["etendue"] = l["cat"];
  }
  return l;
}

bool de_type(const Objet& l, std::string_view type) { return texte_membre(l, "type") == type; }

// Category lines stored young first take the display order, in the places they hold.
void ordonner_categories(std::vector<Objet>& autres) {
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < autres.size(); ++i)
    if (de_type(autres[i], "categorie")) places.push_back(i);
  // Reorders only a complete set of categories standing exactly in the order of CATEGORIES_PRIX.
  // Any other arrangement is left as it is.
  if (places.size() != CATEGORIES_PRIX.size()) return;
  for (std::size_t k = 0; k < places.size(); ++k)
    if (autres[places[k]]["cat"] != CATEGORIES_PRIX[k]) return;
  std::vector<Objet> lignes;
  // Copies the lines out before writing back, because source and target are the same slots; lines
  // of other types keep their places.
  for (auto cat : CATEGORIES_AFFICHAGE) lignes.push_back(autres[places[position(CATEGORIES_PRIX, cat)]]);
  for (std::size_t k = 0; k < places.size(); ++k) autres[places[k]] = std::move(lignes[k]);
}

// The shared "cumul" of a group: the definition's flag, else the first line's.
bool cumul_commun(const Objet& d, std::string_view cle, const std::vector<const Objet*>& lignes) {
  // A key that is present decides even when its value is null or false, without a look at the
  // lines.
  if (d.contains(cle)) return !est_vide(d[std::string(cle)]);
  // Reading a bool here needs lines that have passed through ligne_vide, which gives "cumul" to
  // all but the general line.
  return !lignes.empty() && (*lignes.front())["cumul"].get<bool>();
}

bool blanc(const Objet& l) { return sans_espaces(l["prix"].get<std::string>()).empty(); }

void completer_categories(std::vector<Objet>& autres) {
  std::set<std::string> nommees;
  for (const auto& l : autres)
    if (de_type(l, "categorie")) nommees.insert(l["cat"].get<std::string>());
  // Missing categories go to the end, in display order and without a prize.
  for (auto cat : CATEGORIES_AFFICHAGE)
    if (!nommees.count(std::string(cat))) autres.push_back(ligne_vide("categorie", {{"cat", cat}}));
}

// (elo_cumul, cat_cumul), read from the lines in their stored order, then given to every line of
// the group.
std::pair<bool, bool> cumuls_communs(const Objet& d, std::vector<Objet>& autres) {
  // These pointers refer to elements of autres, so the vector must not grow while they are in use.
  std::vector<const Objet*> elo, nc, cats, cats_dotees;
  for (const auto& l : autres) {
    if (de_type(l, "elo")) elo.push_back(&l);
    if (de_type(l, "nc")) nc.push_back(&l);
    if (de_type(l, "categorie")) {
      cats.push_back(&l);
      if (!blanc(l)) cats_dotees.push_back(&l);
    }
  }
  // "nc" lines go after the bands, so their flag decides only when there is no band.
  elo.insert(elo.end(), nc.begin(), nc.end());
  const bool elo_cumul = cumul_commun(d, "elo_cumul", elo);
  // Blank category lines decide only if no category has a prize; otherwise a blank first line
  // could override the one that matters.
  const bool cat_cumul = cumul_commun(d, "cat_cumul", cats_dotees.empty() ? cats : cats_dotees);
  for (auto& l : autres) {
    if (de_type(l, "elo") || de_type(l, "nc")) l["cumul"] = elo_cumul;
    if (de_type(l, "categorie")) l["cumul"] = cat_cumul;
  }
  return {elo_cumul, cat_cumul};
}

Objet ordre_normalise(const Objet& ordre) {
  std::vector<std::string> lus;
  if (ordre.is_array())
    for (const auto& g : ordre)
      if (g.is_string()) lus.push_back(g);
  if (ordre.is_object())
    for (const auto& [g, v] : ordre.items()) lus.push_back(g);
  // The default groups are appended after those read, and the loop below keeps the first
  // occurrence of each known name. An order of "categorie" and "x" thus gives "categorie" first,
  // drops "x", and ends with the remaining groups.
  for (auto g : ORDRE_DEFAUT) lus.emplace_back(g);
  Objet r = Objet::array();
  for (const auto& g : lus)
    if (contient(ORDRE_DEFAUT, g) && std::find(r.begin(), r.end(), g) == r.end()) r.push_back(g);
  return r;
}

}  // namespace

std::vector<std::string> categories_couvertes(const Objet& ligne) {
  const std::string cat = cat_de(ligne);
  verifier_categorie(cat);
  const Objet& e = membre(ligne, "etendue");
  const std::string etendue = est_vide(e) ? cat : texte_de(e);
  std::vector<std::string> r;
  if (est_u(cat)) {
    const std::size_t i = position(CATS_U, cat), p = position(CATS_U, etendue);
    // The list runs from young to old, so the covered part ends at the category itself. AUCUNE
    // reaches down to the youngest, and a spread to an older category covers the category alone.
    const std::size_t debut = etendue == AUCUNE ? 0 : p <= i ? p : i;
    for (std::size_t k = debut; k <= i; ++k) r.emplace_back(CATS_U[k]);
  } else {
    const std::size_t i = position(CATS_S, cat), p = position(CATS_S, etendue);
    // Seniors mirror this: the range starts at the category and goes up in age, and a spread that
    // is younger or not found covers the category alone.
    const std::size_t fin = etendue == AUCUNE ? CATS_S.size() - 1 : (p >= i && p < CATS_S.size()) ? p : i;
    for (std::size_t k = i; k <= fin; ++k) r.emplace_back(CATS_S[k]);
  }
  return r;
}

std::vector<std::string> choix_etendue(std::string_view cat) {
  verifier_categorie(cat);
  std::vector<std::string> r{std::string(cat)};
  if (est_u(cat)) {
    // Goes from the nearest category to the farthest: U12 is followed by U10, then U08. Testing
    // before the decrement lets the unsigned index stop at 0 without wrapping.
    for (std::size_t k = position(CATS_U, cat); k-- > 0;) r.emplace_back(CATS_U[k]);
  } else {
    for (std::size_t k = position(CATS_S, cat) + 1; k < CATS_S.size(); ++k) r.emplace_back(CATS_S[k]);
  }
  r.emplace_back(AUCUNE);
  return r;
}

std::set<std::string> categories_desactivees(const Objet& lignes) {
  std::map<std::string, const Objet*> par_cat;
  for (const auto& l : lignes)
    if (requis(l, "type") == "categorie") par_cat[cat_de(l)] = &l;
  // Starts from the categories that can cover others: the oldest young one first, then the seniors
  // from the youngest up.
  std::vector<std::string_view> ordre(CATS_U.rbegin(), CATS_U.rend());
  ordre.insert(ordre.end(), CATS_S.begin(), CATS_S.end());
  std::set<std::string> eteintes;
  for (auto cat : ordre) {
    auto it = par_cat.find(std::string(cat));
    // A line that is already switched off does not switch off others. With U12 spread to U10 and
    // U10 spread to U08, U10 goes off, its own spread is ignored and U08 stays in force.
    if (eteintes.count(std::string(cat)) || it == par_cat.end()) continue;
    for (auto& c : categories_couvertes(*it->second))
      if (c != cat) eteintes.insert(c);
  }
  return eteintes;
}

Objet ligne_vide(std::string_view type_, const Objet& criteres) {
  Objet l = {{"type", type_}, {"prix", ""}};
  if (type_ != "general") l["cumul"] = false;
  if (contient(ZONES, type_)) l["zone"] = criteres.contains("zone") ? criteres["zone"] : Objet("");
  if (type_ == "categorie") {
    // Throws when the category is missing, since the line would mean nothing without it.
    l["cat"] = requis(criteres, "cat");
    l["etendue"] = criteres.contains("etendue") ? criteres["etendue"] : l["cat"];
  }
  if (type_ == "elo") {
    // A missing bound is stored as null, meaning open on that side, and not as 0.
    l["min"] = membre(criteres, "min");
    l["max"] = membre(criteres, "max");
  }
  return l;
}

std::optional<long long> _entier(const Objet& v) {
  // Null and unreadable texts both give no value, so callers can tell them from a real 0.
  if (v.is_null()) return std::nullopt;
  return entier_texte(sans_espaces(texte_de(v)));
}

Objet defaut() {
  // The general line has to stay at index 0, because depuis_dade takes it from there.
  Objet lignes = Objet::array({ligne_vide("general"), ligne_vide("nc")});
  for (auto cat : CATEGORIES_AFFICHAGE) lignes.push_back(ligne_vide("categorie", {{"cat", cat}}));
  return {{"attribution", ATTRIBUTIONS[0]},
          {"partage", partage_defaut()},
          {"elo_nc", nullptr},
          {"elo_cumul", false},
          {"cat_cumul", false},
          {"ordre", Objet(ORDRE_DEFAUT)},
          {"lignes", lignes}};
}

Objet normaliser(const Objet& d) {
  Objet r = defaut();
  if (!d.is_object()) return r;
  const Objet& mode = membre(d, "attribution");
  if (mode.is_string() && contient(ATTRIBUTIONS, mode.get<std::string>())) r["attribution"] = mode;
  r["partage"] = partage_normalise(d);
  r["elo_nc"] = ou_nul(_entier(membre(d, "elo_nc")));

  // General lines are set apart so that the result can start with one wherever it was stored.
  std::vector<Objet> generales, autres;
  std::set<std::string> vus;
  const Objet& lues = membre(d, "lignes");
  if (lues.is_array())
    for (const auto& e : lues)
      if (Objet l = ligne_normalisee(e, vus); !l.is_null())
        (de_type(l, "general") ? generales : autres).push_back(std::move(l));
  if (generales.empty()) generales.push_back(ligne_vide("general"));
  // Has to come before the flags are shared, so that the added lines receive the flag of their
  // group.
  completer_categories(autres);
  // Has to come before the reordering: without a stored flag, the first suitable line in the
  // stored order decides.
  const auto [elo_cumul, cat_cumul] = cumuls_communs(d, autres);
  ordonner_categories(autres);
  // Placed right after the general line. The flags have already been handed out by now, so the new
  // line must be given the Elo flag by hand.
  if (std::none_of(autres.begin(), autres.end(), [](const Objet& l) { return de_type(l, "nc"); })) {
    Objet l = ligne_vide("nc");
    l["cumul"] = elo_cumul;
    autres.insert(autres.begin(), std::move(l));
  }
  r["elo_cumul"] = elo_cumul;
  r["cat_cumul"] = cat_cumul;
  r["ordre"] = ordre_normalise(membre(d, "ordre"));
  // If several general lines were kept, the first one is used and the others are dropped.
  Objet lignes = Objet::array({generales.front()});
  for (auto& l : autres) lignes.push_back(std::move(l));
  r["lignes"] = std::move(lignes);
  return r;
}

}  // namespace qovi::db::prix
