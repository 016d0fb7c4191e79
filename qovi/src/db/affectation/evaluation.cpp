/*
 * Tells whether a registrant meets a condition, and a rule when all its conditions are met.
 * Condition::remplie picks the data by field name (reference letter, free field, category, sex,
 * rating, ticket or request), brings it to the form the parser stored and compares. Missing or odd
 * data gives an empty text, a 0 or a plain false instead of an error. The type held in valeur must
 * suit the field, because std::get throws on any other.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "affectation/affectation.h"
#include "affectation/caracteres.h"
#include "assignment_reference/assignment_reference.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::affectation {

namespace {

// Absent, empty, zero and false read as the empty text.
std::string texte_fiche(const Fiche& fiche, std::string_view cle) {
  const Valeur& v = champ(fiche, cle);
  if (const auto* i = std::get_if<std::int64_t>(&v); i && *i == 0) return "";
  if (const auto* d = std::get_if<double>(&v); d && *d == 0) return "";
  return sans_espaces(texte(v));
}

// A card's rating; whatever is not a whole number reads as unrated (0), so that one odd card never
// stops an import.
std::int64_t classement(const Valeur& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) {
    // Keeps the value well inside the int64 range, as converting a double beyond it is undefined;
    // NaN and infinities give 0. Decimals are cut off: 1600.9 becomes 1600.
    constexpr double borne = 9e15;
    return std::isfinite(*d) && std::abs(*d) < borne ? static_cast<std::int64_t>(*d) : 0;
  }
  if (const auto* s = std::get_if<std::string>(&v)) {
    const std::string t = sans_espaces(*s);
    std::string_view chiffres = t;
    // from_chars refuses a leading plus, so "+1500" loses it; "+-5" keeps its plus and ends up as
    // 0.
    if (chiffres.size() > 1 && chiffres[0] == '+' && chiffres[1] != '-') chiffres.remove_prefix(1);
    std::int64_t n = 0;
    auto [fin, ec] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), n);
    // The whole text must be used: "1500,5" stops at the comma and gives 0, as does a number too
    // large for int64.
    return ec == std::errc() && fin == chiffres.data() + chiffres.size() ? n : 0;
  }
  return 0;
}

bool texte_convient(const Condition& c, std::string_view valeur) {
  // Only the value is simplified here; the choices must already be, or "Élite" in a rule would
  // match nothing.
  const std::string b = simplifier(valeur);
  const auto& choix = std::get<std::vector<std::string>>(c.valeur);
  return std::any_of(choix.begin(), choix.end(), [&](const std::string& x) {
    return c.operateur == "~" ? b.find(x) != std::string::npos : b == x;
  });
}

// A partial ordering serves both the integer ratings and the double thresholds of free fields.
bool tient(const Condition& c, std::partial_ordering ordre) {
  const Operateur* op = operateur(c.operateur);
  return op && op->tient(ordre);
}

bool contient(const Condition& c, const std::string& code) {
  return std::get<std::set<std::string>>(c.valeur).contains(code);
}

bool libre_remplie(const Condition& c, const Libres* libres) {
  std::optional<std::string_view> x;
  if (libres)
    if (auto it = libres->find(std::string_view(c.champ).substr(PREFIXE_LIBRE.size())); it != libres->end())
      x = it->second;
  // The type stored with the condition, not the field's content, decides between a numeric and a
  // text comparison. A missing or unreadable number fails whatever the operator.
  if (const auto* seuil = std::get_if<double>(&c.valeur)) {
    const std::optional<double> n = x ? nombre(*x) : std::nullopt;
    return n && tient(c, *n <=> *seuil);
  }
  return texte_convient(c, x.value_or(""));
}

}  // namespace

bool Condition::remplie(const Fiche& fiche, std::string_view billet, std::string_view demande,
                        const Libres* libres, const AssignmentReference* reference) const {
  if (champ == "reference") {
    if (!reference) return false;
    // Upper case and trimming let " a12345 " find A12345; an unknown number gives a null letter
    // and the condition fails.
    const std::string* lettre = reference->lettre(majuscules(texte_fiche(fiche, "NrFFE")));
    return lettre && contient(*this, *lettre);
  }
  if (champ.starts_with(PREFIXE_LIBRE)) return libre_remplie(*this, libres);
  if (champ == "cat") {
    const auto c = categorie(texte_fiche(fiche, "Cat"));
    return c && contient(*this, *c);
  }
  if (champ == "sexe") {
    // Only the first character counts, so "Féminin" and " f " both read as F.
    const std::string s = premier_caractere(majuscules(texte_fiche(fiche, "Sexe")));
    return !s.empty() && contient(*this, s);
  }
  // A rating column is read through db::champ because the member champ hides the function of that
  // name.
  for (const auto& [cle, colonne] : CLASSEMENTS)
    if (champ == cle)
      return tient(*this, classement(db::champ(fiche, colonne)) <=> std::get<std::int64_t>(valeur));
  // What is left is taken to be billet or tournoi; a field of any other name would be compared
  // with the request.
  return texte_convient(*this, champ == "billet" ? billet : demande);
}

bool Regle::par_reference() const {
  return std::any_of(conditions.begin(), conditions.end(),
                     [](const Condition& c) { return c.champ == "reference"; });
}

bool Regle::convient(const Fiche& fiche, std::string_view billet, std::string_view demande,
                     const Libres* libres, const AssignmentReference* reference) const {
  // Stops at the first condition that fails, and is true when there are none.
  return std::all_of(conditions.begin(), conditions.end(), [&](const Condition& c) {
    return c.remplie(fiche, billet, demande, libres, reference);
  });
}

}  // namespace qovi::db::affectation
