/*
 * Guesses which file column feeds which registration field, then reports what the guess leaves
 * out. Headers are first reduced to a comparable form, and successive passes over the field
 * catalogue compare those forms with its synonyms, from the most telling match to the loosest. A
 * column taken by one pass is closed to the next, so the order of the passes decides the result.
 * The mapping keeps the headers as the file writes them, because rows are looked up by them. The
 * last function uses a finished mapping and the rows to propose a type for untyped ratings.
 */
#include "inscriptions/correspondance.h"

// pcre2.h needs this width defined before it is included; 8 selects the functions for UTF-8 bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "affectation/affectation.h"
#include "xni/motif.h"
#include "xni/unicode.h"

namespace qovi::db::inscriptions {

namespace {

constexpr std::array<std::string_view, 6> MOTS_JOUEUR = {"enfant",      "joueur",   "joueuse",
                                                         "participant", "licencie", "eleve"};
constexpr std::array<std::string_view, 6> MOTS_AUTRE = {"responsable", "parent", "legal",
                                                        "acheteur",    "payeur", "representant"};
// The fields that tell who the player is; only these look for a player word and refuse a column
// naming someone else.
constexpr std::array<std::string_view, 5> CHAMPS_JOUEUR = {"nom_prenom", "nom", "prenom", "nele", "sexe"};

bool de_l_identite(std::string_view cle) {
  return std::find(CHAMPS_JOUEUR.begin(), CHAMPS_JOUEUR.end(), cle) != CHAMPS_JOUEUR.end();
}

// A character of a word, as regular expressions' \w sees it in Unicode texts.
bool caractere_de_mot(common3::xni::CodePoint c) {
  if (c == '_') return true;
  // A negative value is no character, so it counts as a word boundary.
  if (c < 0) return false;
  return u_isalnum(c) || u_charType(c) == U_LETTER_NUMBER || u_charType(c) == U_OTHER_NUMBER;
}

// The character that ends just before byte `fin`, found by stepping back over UTF-8 continuation
// bytes (10xxxxxx). `fin` must be above 0, or the first decrement would wrap round; _mot tests p
// == 0 first.
common3::xni::CodePoint precedent(std::string_view s, std::size_t fin) {
  std::size_t debut = fin;
  do {
    --debut;
  } while (debut > 0 && (static_cast<unsigned char>(s[debut]) & 0xC0) == 0x80);
  return common3::xni::suivant(s, debut);
}

bool nomme_un_de(std::string_view entete, const std::array<std::string_view, 6>& mots) {
  return std::any_of(mots.begin(), mots.end(), [&](std::string_view m) { return _mot(entete, m); });
}

// Headers are told apart by their start: a cell of megabytes (a broken export) is cut, whole characters
// kept, so that the patterns below never scan it all from each of its signs.
std::string_view debut_entete(std::string_view colonne) {
  if (colonne.size() <= ENTETE_MAX) return colonne;
  // The byte at the cut is looked at: if it continues a character, the cut moves back to that
  // character's first byte. The index is valid because the header is longer than ENTETE_MAX here.
  std::size_t fin = ENTETE_MAX;
  while (fin > 0 && (static_cast<unsigned char>(colonne[fin]) & 0xC0) == 0x80) --fin;
  return colonne.substr(0, fin);
}

// In one pass: an erase at each sign would move the rest of the header every time.
std::string sans_degres(std::string_view t) {
  constexpr std::string_view DEGRE = "°";
  std::string r;
  r.reserve(t.size());
  for (std::size_t p = 0;;) {
    const auto q = t.find(DEGRE, p);
    r.append(t.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p));
    if (q == std::string_view::npos) return r;
    p = q + DEGRE.size();
  }
}

// The state of one guess: comparable headers, the mapping so far and the columns taken.
class Devinette {
 public:
  // Keeps a reference to the headers, which must outlive the object; propres_[i] is the comparable
  // form of colonnes_[i].
  explicit Devinette(const std::vector<std::string>& colonnes) : colonnes_(colonnes) {
    for (const auto& c : colonnes) propres_.push_back(_entete(c));
  }

  Correspondance resoudre() {
    passe_joueur();
    prenom_apres_nom();
    // Equality is tried for all fields before prefixes: "Date de naissance" goes to `nele` here,
    // whereas a prefix pass alone would give it to `date`, which comes earlier in the catalogue
    // and has the synonym "date".
    passe_synonymes([](std::string_view propre, std::string_view s) { return propre == s; });
    // A space must follow the synonym: "club actuel" fits "club", but "dates" does not fit "date".
    // The size test comes first so that the index is in range.
    passe_synonymes([](std::string_view propre, std::string_view s) {
      return propre.size() > s.size() && propre.starts_with(s) && propre[s.size()] == ' ';
    });
    // The result is moved out, so an object serves for one guess.
    return std::move(out_);
  }

 private:
  bool libre(std::size_t i) const { return !prises_.contains(i); }

  void prendre(std::string_view cle, std::size_t i) {
    out_[std::string(cle)] = colonnes_[i];
    prises_.insert(i);
  }

  // Takes headers with both a player word and a synonym as whole words, anywhere in the text:
  // "Prénom du joueur" goes to `prenom`, not to `nom`. MOTS_AUTRE is not consulted here, so "Nom
  // du parent de l'enfant" is taken for `nom`.
  void passe_joueur() {
    for (const Champ& champ : CHAMPS) {
      if (!de_l_identite(champ.cle)) continue;
      for (std::size_t i = 0; i < colonnes_.size(); ++i) {
        if (!libre(i) || !nomme_un_de(propres_[i], MOTS_JOUEUR)) continue;
        const bool synonyme = std::any_of(champ.synonymes.begin(), champ.synonymes.end(),
                                          [&](std::string_view s) { return _mot(propres_[i], s); });
        if (!synonyme) continue;
        prendre(champ.cle, i);
        break;
      }
    }
  }

  // Forms whose surname header names the player and whose next header is a bare "Prénom".
  void prenom_apres_nom() {
    // Runs only if the player pass found a surname and no first name. The neighbouring column then
    // wins over a "Prénom" elsewhere, which the synonym passes might have picked.
    if (out_.count("nom") == 0 || out_.count("prenom") != 0) return;
    const auto nom = std::find(colonnes_.begin(), colonnes_.end(), out_["nom"]);
    const auto i = static_cast<std::size_t>(nom - colonnes_.begin()) + 1;
    if (i < colonnes_.size() && libre(i) && propres_[i].starts_with("prenom")) prendre("prenom", i);
  }

  // Synonyms are tried in order of preference, each against all columns: with "Ticket" then
  // "Tarif", `type_billet` takes "Tarif", since that synonym is listed earlier.
  void passe_synonymes(const std::function<bool(std::string_view, std::string_view)>& convient) {
    for (const Champ& champ : CHAMPS) {
      if (out_.count(std::string(champ.cle)) != 0) continue;
      const bool identite = de_l_identite(champ.cle);
      for (std::string_view s : champ.synonymes) {
        const auto i = chercher(s, identite, convient);
        if (i == colonnes_.size()) continue;
        prendre(champ.cle, i);
        break;
      }
    }
  }

  std::size_t chercher(std::string_view synonyme, bool identite,
                       const std::function<bool(std::string_view, std::string_view)>& convient) const {
    for (std::size_t i = 0; i < colonnes_.size(); ++i) {
      // Only identity fields refuse a column naming a parent or buyer: "Nom de l'acheteur" is
      // passed over for `nom`, while "E-mail de l'acheteur" may still feed `email`.
      if (!libre(i) || (identite && nomme_un_de(propres_[i], MOTS_AUTRE))) continue;
      if (convient(propres_[i], synonyme)) return i;
    }
    // The number of columns, never a valid index, means that none fits.
    return colonnes_.size();
  }

  const std::vector<std::string>& colonnes_;
  std::vector<std::string> propres_;
  Correspondance out_;
  std::set<std::size_t> prises_;
};

}  // namespace

std::string _entete(std::string_view colonne) {
  static const common3::xni::Motif numero_question(R"(\s*-\s*#\d+\s*$)", PCRE2_UCP);
  static const common3::xni::Motif parentheses(R"(\(.*?\))", PCRE2_UCP);
  const auto rien = [](const std::vector<std::string_view>&) { return std::string(); };
  // The question number goes first because its pattern is tied to the end of the text. "Code FFE -
  // #12" ends as "code ffe", and "N° de licence" as "n de licence".
  std::string t = numero_question.remplacer(debut_entete(colonne), rien);
  // The match is the shortest one, so "(a) nom (b)" keeps "nom"; an unclosed parenthesis stays.
  t = parentheses.remplacer(t, rien);
  t = sans_degres(affectation::simplifier(t));
  const auto debut = t.find_first_not_of(" :");
  // A header of only spaces and colons has no comparable form.
  if (debut == std::string::npos) return "";
  return t.substr(debut, t.find_last_not_of(" :") - debut + 1);
}

bool _mot(std::string_view texte, std::string_view mot) {
  if (mot.empty()) return false;
  // A refused occurrence does not end the search: in "prenom nom", the "nom" at byte 3 follows a
  // letter, and the one at byte 7 is accepted.
  for (auto p = texte.find(mot); p != std::string_view::npos; p = texte.find(mot, p + 1)) {
    std::size_t apres = p + mot.size();
    const bool debut_ok = p == 0 || !caractere_de_mot(precedent(texte, p));
    const bool fin_ok = apres == texte.size() || !caractere_de_mot(common3::xni::suivant(texte, apres));
    if (debut_ok && fin_ok) return true;
  }
  return false;
}

Correspondance deviner_correspondance(const std::vector<std::string>& colonnes) {
  return Devinette(colonnes).resoudre();
}

std::vector<std::string> colonnes_non_importees(const std::vector<std::string>& colonnes,
                                                const Correspondance& correspondance) {
  std::set<std::string> prises;
  // Columns are compared by header text, so two columns with the same header both count as taken.
  for (const auto& [champ, colonne] : correspondance) prises.insert(colonne);
  std::vector<std::string> r;
  for (const auto& c : colonnes)
    if (!prises.contains(c)) r.push_back(c);
  return r;
}

std::string texte_non_importees(const std::vector<std::string>& non_importees) {
  if (non_importees.empty()) return "";
  std::string r = "Colonnes du fichier non importées : ";
  for (std::size_t i = 0; i < non_importees.size(); ++i)
    r += (i ? ", " : "") + (non_importees[i].empty() ? std::string("(sans en-tête)") : non_importees[i]);
  return r;
}

std::string type_cotes_propose(const std::vector<std::string>& colonnes, const std::vector<Ligne>& lignes,
                               const Correspondance& correspondance) {
  // A rating whose type the file does not give: no type column, or an empty cell in it.
  const auto sans_type = [&](const std::string& cle) {
    const auto cote = correspondance.find(cle);
    if (cote == correspondance.end()) return false;
    const auto type = correspondance.find("type_" + cle);
    // With a rating column but no type column, the answer is yes without reading the rows.
    if (type == correspondance.end()) return true;
    // A row counts only if its rating is filled in and its type is blank or absent.
    return std::any_of(lignes.begin(), lignes.end(), [&](const Ligne& l) {
      const auto c = l.find(cote->second), t = l.find(type->second);
      return c != l.end() && !common3::xni::trim(c->second).empty() &&
             (t == l.end() || common3::xni::trim(t->second).empty());
    });
  };
  if (!(sans_type("elo") || sans_type("rapide") || sans_type("blitz"))) return "";
  static const std::set<std::string> FEDERATION = {"federation",  "fed",     "pays",
                                                   "nationalite", "country", "federation fide"};
  for (const auto& colonne : colonnes) {
    if (!FEDERATION.count(_entete(colonne))) continue;
    for (const auto& l : lignes) {
      const auto it = l.find(colonne);
      if (it == l.end()) continue;
      // Only three-byte codes are considered, so blanks and full country names are passed over.
      // One "BEL" in the rows is enough to propose "F" for the whole file.
      const std::string code = affectation::simplifier(it->second);
      if (code.size() == 3 && code != "fra") return "F";
    }
  }
  return "N";
}

}  // namespace qovi::db::inscriptions
