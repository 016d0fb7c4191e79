/*
 * Turns tournament information into the texts and names the dialog needs. code_type finds the kind
 * and method, from the open tournament when there is one, and libelle_code words that pair using
 * the constant tables. slug reduces free text to lower-case ASCII words, from which
 * nom_fichier_propose builds a file name. variable_texte maps a text control to its INFO variable,
 * first by table, then by the numbered name patterns of variable_derivee. Nothing here writes to
 * the tournament or keeps state between calls.
 */
#include "tournament_create/tables/types.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <cctype>

#include "acceleration/acceleration.h"
#include "coupe/coupe.h"
#include "texte_ui.h"
#include "xni/unicode.h"

namespace qovi::forms::tournament_create {

namespace {

// A missing variable and a blank one both come out as an empty string.
std::string valeur(const Info& info, const std::string& variable) {
  auto it = info.find(variable);
  return it == info.end() ? std::string() : std::string(common3::xni::trim(it->second));
}

std::string libelle_de(const std::vector<Choix>& table, const std::string& code) {
  for (const Choix& ch : table)
    if (ch.code == code) return common3::ui::utf8(ch.libelle);
  // A code the table does not know is shown as it is, so an unexpected value in a file stays
  // visible.
  return code;
}

// Compatibility decomposition, then only what is ASCII.
std::string ascii_decompose(std::string_view texte) {
  UErrorCode e = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(e);
  if (U_FAILURE(e)) return {};
  icu::UnicodeString u =
      nfkd->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(texte.data(), texte.size())), e);
  if (U_FAILURE(e)) return {};
  std::string utf8, r;
  u.toUTF8String(utf8);
  // An accented letter has become its base letter plus a combining mark, whose bytes are all 0x80
  // or above: "é" leaves "e". A letter with no decomposition, such as "œ", disappears.
  for (char c : utf8)
    if (static_cast<unsigned char>(c) < 0x80) r += c;
  return r;
}

bool chiffres(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool lettres(std::string_view s) {
  if (s.empty()) return false;
  // isalpha follows the C locale, so the 0x80 bound keeps the test to ASCII. The cast avoids
  // passing it a negative char.
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool mot(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) && c != '_')
      return false;
  return true;
}

// Two digits read as a number, written without leading zero.
std::string valeur_de(std::string_view deux) {
  // Reads deux[0] and deux[1] unchecked: callers must pass two digits. "07" gives "7" and "12"
  // gives "12".
  return std::to_string((deux[0] - '0') * 10 + (deux[1] - '0'));
}

// "<prefixe>(\d\d)" over the whole name: the two digits, or none.
std::optional<std::string_view> deux_chiffres_apres(std::string_view name, std::string_view prefixe) {
  if (!name.starts_with(prefixe)) return std::nullopt;
  std::string_view reste = name.substr(prefixe.size());
  if (reste.size() != 2 || !chiffres(reste)) return std::nullopt;
  return reste;
}

std::optional<std::string> variable_derivee(std::string_view name) {
  // These two patterns must come before the general "TextPrix" one: "TextPrixGeneral05" gives
  // "Prix5" here but would give "PrixGeneral5" there.
  if (auto n = deux_chiffres_apres(name, "TextPrixGeneral")) return "Prix" + valeur_de(*n);
  if (auto n = deux_chiffres_apres(name, "TextPrixEloNC")) return "PrixNC" + valeur_de(*n);
  if (name.starts_with("TextPrixElo")) {
    std::string_view reste = name.substr(11);
    // The number before the bound is copied unchanged: "TextPrixElo2Mini" gives "PrixElo2Mini".
    // With no number the name does not match.
    for (std::string_view borne : {"Mini", "Maxi"})
      if (reste.ends_with(borne) && chiffres(reste.substr(0, reste.size() - 4)))
        return "PrixElo" + std::string(reste);
    // The last two digits are read as a number and those before them kept as written:
    // "TextPrixElo105" gives "PrixElo1" and "5", so "PrixElo15". With only two digits the name
    // falls through to the next pattern.
    if (reste.size() >= 3 && chiffres(reste))
      return "PrixElo" + std::string(reste.substr(0, reste.size() - 2)) +
             valeur_de(reste.substr(reste.size() - 2));
  }
  // More than ten characters leaves at least three after "TextPrix", so cutting off the last two
  // cannot underflow and one letter can remain.
  if (name.starts_with("TextPrix") && name.size() > 10) {
    std::string_view reste = name.substr(8), fin = reste.substr(reste.size() - 2);
    std::string_view lettres_prix = reste.substr(0, reste.size() - 2);
    if (lettres(lettres_prix) && chiffres(fin)) return "Prix" + std::string(lettres_prix) + valeur_de(fin);
  }
  if (auto n = deux_chiffres_apres(name, "TextDateRd")) return "DateRd" + valeur_de(*n);
  // The suffix must not be empty, so "TextInscription" alone gives no variable.
  if (name.starts_with("TextInscription") && mot(name.substr(15))) return std::string(name.substr(4));
  return std::nullopt;
}

}  // namespace

CodeType code_type(const Info& info, const db::Tournoi* tournoi) {
  // A cup is decided by the tournament itself and overrides the Genre and Pairing in info. With a
  // null tournoi, info alone decides.
  if (tournoi && db::coupe::est_coupe(*tournoi))
    return {"Coupe", db::coupe::aller_retour(*tournoi) ? "AR" : "Simple"};
  std::string pairing = tournoi ? db::acceleration::pairing(*tournoi, info) : valeur(info, "Pairing");
  return {valeur(info, "Genre"), std::string(common3::xni::trim(pairing))};
}

std::string libelle_type(const Info& info, const db::Tournoi* tournoi) {
  return libelle_code(code_type(info, tournoi));
}

std::string libelle_code(const CodeType& code) {
  for (const TypeTournoi& t : TYPES)
    if (t.code == code) return t.libelle;
  std::string genre = libelle_de(GENRES, code.first), methode = libelle_de(PAIRINGS, code.second);
  // With one part empty there is no dash: "Suisse" without a method stays "Suisse".
  if (genre.empty() || methode.empty()) return genre + methode;
  return genre + " - " + methode;
}

std::string slug(std::optional<std::string_view> texte) {
  std::string r;
  bool separe = false;
  for (char c : ascii_decompose(texte.value_or(""))) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      // A separator is written only when another letter or digit follows, so runs collapse and no
      // dash starts or ends the result: " Saint-Étienne (2) " gives "saint-etienne-2".
      if (separe && !r.empty()) r += '-';
      r += c;
      separe = false;
    } else {
      separe = true;
    }
  }
  return r;
}

std::string nom_fichier_propose(const Info& info) {
  auto brut = [&](const char* v) {
    auto it = info.find(v);
    return it == info.end() ? std::string_view() : std::string_view(it->second);
  };
  std::string h = slug(brut("Homologation")), l = slug(brut("Lieu"));
  // slug never produces an underscore, so it marks the join of the two parts: "A12" and "Lyon"
  // give "a12_lyon". If one is empty the other stands alone; if both are, the name is "tournoi".
  std::string nom = h.empty() || l.empty() ? h + l : h + "_" + l;
  return nom.empty() ? "tournoi" : nom;
}

std::optional<std::string> variable_texte(std::string_view name) {
  for (const EntreeVariable& e : TEXTES_SIMPLES)
    if (e.controle == name) return e.variable;
  return variable_derivee(name);
}

}  // namespace qovi::forms::tournament_create
