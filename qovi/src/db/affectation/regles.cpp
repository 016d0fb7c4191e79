/*
 * Turns the text lines of an event's assignment rules into Regle values. lire_regles takes the
 * lines in order; lire_regle cuts each at its semicolons into a tournament name and its
 * conditions, and condition picks the parser that suits the field named. That parser checks the
 * operator and the value, then builds the Condition. A refusal at any depth is thrown as
 * std::invalid_argument and leaves through lire_regles, which puts the rule's number in front. No
 * state is kept between calls, apart from the compiled patterns.
 */
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "affectation/affectation.h"
#include "affectation/caracteres.h"
#include "reference/referentiel_texte.h"
#include "xni/motif.h"

namespace qovi::db::affectation {

using common3::xni::Motif;

namespace {

// Being noreturn, it can end a function that must return a value, as condition does, and code
// after a guarded call may rely on the check having passed.
[[noreturn]] void refuser(const std::string& message) { throw std::invalid_argument(message); }

template <std::size_t N>
bool parmi(const std::array<std::string_view, N>& noms, std::string_view nom) {
  return std::find(noms.begin(), noms.end(), nom) != noms.end();
}

// Blank pieces are kept, and at least one piece comes back even for an empty text, so callers may
// use front() and begin() + 1 unchecked. "Open; cat = U08;" gives "Open", "cat = U08" and "".
std::vector<std::string> couper(std::string_view texte, char separateur) {
  std::vector<std::string> parties;
  for (std::size_t debut = 0;;) {
    const std::size_t fin = texte.find(separateur, debut);
    // On the last piece fin is npos; the huge count from fin - debut is clamped by substr to the
    // end of the text.
    parties.push_back(sans_espaces(texte.substr(debut, fin - debut)));
    if (fin == std::string_view::npos) return parties;
    debut = fin + 1;
  }
}

// The comma-separated pieces of a value, trimmed, blank ones dropped.
std::vector<std::string> items(std::string_view valeur) {
  std::vector<std::string> r = couper(valeur, ',');
  std::erase(r, std::string());
  return r;
}

std::vector<std::string> textes_simplifies(std::string_view valeur) {
  std::vector<std::string> r;
  for (const std::string& i : items(valeur)) r.push_back(simplifier(i));
  return r;
}

// The value decides the kind of comparison. "=" compares numbers when nombre can read the value
// and texts otherwise, "~" takes texts even for digits, and the other operators need a number. So
// "@x = 12" holds the number 12, "@x ~ 12" the text "12", and "@x > abc" is refused.
Condition condition_libre(std::string_view texte, std::string_view nom, const std::string& op,
                          std::string_view valeur) {
  const std::string champ = nom_libre(nom.substr(PREFIXE_LIBRE.size()));
  if (champ.empty()) refuser(fmt::format("nom de champ libre manquant (« {} »)", texte));
  const std::optional<double> n = nombre(valeur);
  if (op == "~" || (op == "=" && !n)) {
    std::vector<std::string> textes = textes_simplifies(valeur);
    if (textes.empty()) refuser(fmt::format("@{} : un texte après {} (« {} »)", champ, op, texte));
    return {fmt::format("@{}", champ), op, std::move(textes)};
  }
  if (!n) refuser(fmt::format("@{} : un nombre après {} (« {} »)", champ, op, texte));
  return {fmt::format("@{}", champ), op, *n};
}

Condition condition_categorie(std::string_view texte, const std::string& op, std::string_view valeur) {
  if (op != "=") refuser(fmt::format("cat : seulement « = » (« {} »)", texte));
  // Runs of commas and white space become one comma, so "U08 U10", "U08,U10" and "U08 , U10" all
  // give the same two codes.
  static const Motif SEPARATEURS(R"([,\s]+)", PCRE2_UCP);
  const std::string virgules = SEPARATEURS.remplacer(valeur, [](const auto&) { return std::string(","); });
  std::set<std::string> codes;
  for (const std::string& piece : items(virgules)) {
    auto c = categorie(piece);
    if (!c) refuser(fmt::format("catégorie inconnue : « {} »", piece));
    // A set, so a category written twice counts once.
    codes.insert(*c);
  }
  if (codes.empty()) refuser(fmt::format("cat : aucune catégorie (« {} »)", texte));
  return {"cat", "=", std::move(codes)};
}

Condition condition_sexe(std::string_view texte, const std::string& op, std::string_view valeur) {
  std::set<std::string> lettres;
  // Only the first character of each item is looked at, in upper case: "femme, F" comes down to
  // the single letter F.
  for (const std::string& i : items(valeur)) lettres.insert(premier_caractere(majuscules(i)));
  // all_of is true on an empty set, hence the separate empty() test below.
  const bool f_ou_m =
      std::all_of(lettres.begin(), lettres.end(), [](const auto& l) { return l == "F" || l == "M"; });
  if (op != "=" || lettres.empty() || !f_ou_m)
    refuser(fmt::format("sexe : « sexe = F » ou « sexe = M » (« {} »)", texte));
  return {"sexe", "=", std::move(lettres)};
}

Condition condition_classement(std::string_view texte, const std::string& nom, const std::string& op,
                               std::string_view valeur) {
  // Digits only: a sign, a decimal point or an inner space is refused. from_chars below has its
  // result left unexamined, so this test is what vouches for the text it reads.
  const bool chiffres = !valeur.empty() && valeur.size() <= CHIFFRES_CLASSEMENT_MAX &&
                        valeur.find_first_not_of("0123456789") == std::string_view::npos;
  if (!operateur(op) || !chiffres)
    refuser(fmt::format("{} : opérateur < <= > >= = != et un nombre (« {} »)", nom, texte));
  std::int64_t n = 0;
  std::from_chars(valeur.data(), valeur.data() + valeur.size(), n);
  return {nom, op, n};
}

// One condition of a rule line; the refusal carries the condition's own message.
Condition condition(std::string_view texte) {
  // The two-character operators stand before "<" and ">" because the first alternative that
  // matches wins: with "<" first, "elo <= 1500" would read as "<" with the value "= 1500". The
  // lazy last group leaves trailing spaces out of the value. An ordinary name is letters only,
  // while a free field after @ may hold anything but spaces and operator characters.
  static const Motif CONDITION(R"(^\s*(@[^\s<>=!~]+|[^\W\d_]+)\s*(<=|>=|!=|<|>|=|~)\s*(.*?)\s*$)", PCRE2_UCP);
  const auto groupes = CONDITION.chercher(texte);
  if (!groupes) refuser(fmt::format("condition incomprise : « {} »", texte));
  const std::string_view nom = (*groupes)[1];
  const std::string op((*groupes)[2]);
  const std::string_view valeur = (*groupes)[3];
  if (nom.starts_with(PREFIXE_LIBRE)) return condition_libre(texte, nom, op, valeur);

  // From here on the simplified name is used, both for the comparisons and as the field stored in
  // most conditions. Free fields left earlier, with their own naming through nom_libre.
  const std::string n = simplifier(nom);
  if (n == "reference") {
    std::set<std::string> codes;
    for (const std::string& i : items(valeur)) codes.insert(majuscules(i));
    if (op != "=" || codes.empty())
      refuser(fmt::format("reference : « reference = A » ou « reference = A, B » (« {} »)", texte));
    return {"reference", "=", std::move(codes)};
  }
  if (n == "cat") return condition_categorie(texte, op, valeur);
  if (n == "sexe") return condition_sexe(texte, op, valeur);
  for (const auto& [cle, colonne] : CLASSEMENTS)
    if (n == cle) return condition_classement(texte, n, op, valeur);
  if (parmi(TEXTES, n)) {
    std::vector<std::string> textes = textes_simplifies(valeur);
    if ((op != "~" && op != "=") || textes.empty())
      refuser(fmt::format("{0} : « {0} ~ texte » ou « {0} = texte » (« {1} »)", n, texte));
    return {n, op, std::move(textes)};
  }
  refuser(fmt::format(
      "condition inconnue : « {} » (cat, sexe, elo, rapide, blitz, billet, tournoi, reference, @champ libre)",
      n));
}

Regle lire_regle(std::string_view ligne, const std::optional<std::vector<std::string>>& tournois) {
  // Checked before any cutting or matching, so that an overlong line is not parsed at all. A line
  // of exactly the maximum length passes.
  if (caracteres(ligne) > LONGUEUR_REGLE_MAX)
    refuser(fmt::format("règle de plus de {} caractères", LONGUEUR_REGLE_MAX));
  const std::vector<std::string> parties = couper(ligne, ';');
  const std::string& nom = parties.front();
  if (nom.empty()) refuser("nom court du tournoi manquant");
  const bool annulation = est_annulation(nom, tournois);
  // True for "X" as well as "X;;", since blank pieces do not count as conditions. Only a
  // cancellation is refused for it; a rule that names a tournament may stand without conditions.
  const bool sans_condition =
      std::all_of(parties.begin() + 1, parties.end(), [](const auto& p) { return p.empty(); });
  if (annulation && sans_condition)
    refuser(fmt::format("{} sans condition annulerait tous les billets", nom));
  // Without a list of tournaments the name goes unchecked. With one it must match exactly, case
  // included, unless the rule is a cancellation, whose name is not a tournament to look up.
  if (tournois && !annulation && std::find(tournois->begin(), tournois->end(), nom) == tournois->end())
    refuser(fmt::format("tournoi « {} » absent de l'événement", nom));

  std::vector<Condition> conditions;
  for (auto p = parties.begin() + 1; p != parties.end(); ++p)
    if (!p->empty()) conditions.push_back(condition(*p));
  // Only fields listed in UNIQUES are recorded, as the && stops before the insert for the others,
  // which may be repeated. The insert fails on the second occurrence, and that triggers the
  // refusal.
  std::set<std::string> vus;
  for (const Condition& c : conditions)
    if (parmi(UNIQUES, c.champ) && !vus.insert(c.champ).second)
      refuser(
          fmt::format("« {0} » répété : une seule condition {0}, les choix séparés par des virgules (par "
                      "exemple « cat = U08, U10 » pour U08 ou U10)",
                      c.champ));
  return {nom, std::move(conditions), sans_espaces(ligne), annulation};
}

}  // namespace

// Null for an unknown name. The loop variable must stay a reference: the pointer returned is to
// the table's own element, and one to a copy would dangle.
const Operateur* operateur(std::string_view nom) {
  for (const Operateur& o : OPERATEURS)
    if (o.nom == nom) return &o;
  return nullptr;
}

// All or nothing: the first faulty line ends the reading and no rule is returned. A blank line is
// not skipped, but refused for its missing name.
std::vector<Regle> lire_regles(const std::vector<std::string>& textes,
                               const std::optional<std::vector<std::string>>& tournois) {
  std::vector<Regle> regles;
  for (std::size_t i = 0; i < textes.size(); ++i) {
    try {
      regles.push_back(lire_regle(textes[i], tournois));
    } catch (const std::invalid_argument& e) {
      // Counted from 1 for the reader: a fault in textes[2] is reported as "Règle 3 : …".
      refuser(fmt::format("Règle {} : {}", i + 1, e.what()));
    }
  }
  return regles;
}

}  // namespace qovi::db::affectation
