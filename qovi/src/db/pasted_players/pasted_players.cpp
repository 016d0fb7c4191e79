/*
 * Turns player records into tab-separated text and pasted text back into player records. For a
 * paste, `analyser` cuts it into numbered lines, splits each into cells, reads codes and name with
 * `lire_ligne`, then looks the player up with `_identifier`. A line that fails throws
 * std::invalid_argument through `rejeter`; the loop catches it and stores the reason, so one bad
 * line does not stop the rest. Codes are put in canonical form as soon as they are read, and later
 * comparisons rely on it.
 */
#include "pasted_players/pasted_players.h"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "affectation/affectation.h"
#include "inscriptions/demandes.h"
#include "inscriptions/identification.h"
#include "xni/unicode.h"

namespace qovi::db::pasted_players {

namespace xni = common3::xni;

namespace {

// Compared after accents, case and everything but a-z are gone: "N° FFE" becomes "nffe". A new
// entry must be written in that reduced form.
constexpr std::array<std::string_view, 11> ENTETES = {
    "code", "codeffe", "ffe", "nrffe", "nffe", "licence", "nom", "codefide", "fide", "fideid", "idfide"};
// In order of priority, not of position in the line: a tab anywhere wins over ";" and ",".
constexpr std::string_view SEPARATEURS = "\t;,";

[[noreturn]] void rejeter(const std::string& motif) { throw std::invalid_argument(motif); }

// The root locale keeps the result independent of the user's language, where "i" could otherwise
// get a dotted capital.
std::string majuscules(std::string_view s) {
  std::string r;
  icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())))
      .toUpper(icu::Locale::getRoot())
      .toUTF8String(r);
  return r;
}

// The first `n` characters of a text.
std::string debut(std::string_view s, std::size_t n) {
  // `i` moves by whole characters, so the cut never falls inside a UTF-8 sequence.
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < s.size(); ++k) xni::suivant(s, i);
  return std::string(s.substr(0, i));
}

// One ASCII capital then five decimal digits, in the upper-case form; "" otherwise.
std::string code_ffe(std::string_view cellule) {
  std::string m = majuscules(cellule);
  std::size_t i = 0;
  xni::CodePoint lettre = xni::suivant(m, i);
  if (lettre < 'A' || lettre > 'Z') return "";
  for (int k = 0; k < 5; ++k)
    if (i >= m.size() || u_charType(xni::suivant(m, i)) != U_DECIMAL_DIGIT_NUMBER) return "";
  // Anything left after the fifth digit refuses the cell: "A123456" gives "".
  return i == m.size() ? m : "";
}

// Runs of white space made single blanks, none at either end.
std::string normaliser(std::string_view s) {
  std::string r;
  bool blanc = false;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t d = i;
    if (xni::est_espace(xni::suivant(s, i))) {
      // A blank is remembered only once text has been written, and added only before the next
      // character; this drops blanks at both ends.
      blanc = !r.empty();
      continue;
    }
    if (blanc) r += ' ';
    blanc = false;
    r.append(s.substr(d, i - d));
  }
  return r;
}

// A field of a record as text: numeric zero and absent values are empty.
std::string champ_texte(const Fiche& f, std::string_view cle) {
  const Valeur& v = champ(f, cle);
  if (auto i = std::get_if<std::int64_t>(&v); i && *i == 0) return "";
  if (auto x = std::get_if<double>(&v); x && *x == 0) return "";
  return texte(v);
}

std::string extrait(const std::vector<std::string>& cellules) {
  std::string r;
  for (const auto& c : cellules) {
    // Empty cells leave no gap: "A12345;;" is shown as "A12345".
    if (c.empty()) continue;
    if (!r.empty()) r += ' ';
    r += c;
  }
  return debut(r, EXTRAIT_MAX);
}

// Lines of the paste with their numbers, blank ones dropped; only spaces and CR are trimmed, since
// tabs at the ends delimit empty cells.
std::vector<std::pair<std::size_t, std::string>> lignes(std::string_view contenu) {
  std::vector<std::pair<std::size_t, std::string>> r;
  std::size_t numero = 0;
  for (const auto& brute : xni::decouper_lignes(contenu)) {
    // Blank lines count too, so the number in a reason matches the line's place in the paste.
    ++numero;
    std::string_view l = brute;
    while (!l.empty() && (l.front() == ' ' || l.front() == '\r')) l.remove_prefix(1);
    while (!l.empty() && (l.back() == ' ' || l.back() == '\r')) l.remove_suffix(1);
    if (!xni::est_vide_ou_espaces(l)) r.emplace_back(numero, std::string(l));
  }
  return r;
}

std::string fide_texte(std::string_view v) {
  std::string_view t = xni::trim(v);
  std::string chiffres;
  for (std::size_t i = 0; i < t.size();) {
    int c = xni::valeur_chiffre(xni::suivant(t, i));
    if (c < 0) return "";
    // Zeros are skipped until the first other digit: "000123456" gives "123456" and "0" gives "".
    // No conversion to a number takes place, so a long id cannot overflow.
    if (c > 0 || !chiffres.empty()) chiffres += static_cast<char>('0' + c);
  }
  return chiffres;
}

// The most precise reason first: the note of the identification, then the label of its confidence,
// then a general text.
std::string motif_non_identifie(const inscriptions::Demande& d) {
  if (!d.note.empty()) return d.note;
  for (const auto& [valeur, libelle] : inscriptions::LIBELLES_CONFIANCE)
    if (valeur == d.confiance) return std::string(libelle);
  return "joueur non identifié";
}

}  // namespace

std::string texte(const std::vector<Fiche>& fiches) {
  std::string r;
  for (const auto& f : fiches) {
    // Even a record without any field writes three tabs, so an empty `r` means the first record.
    // `normaliser` turns tabs and line ends inside a field into blanks, which keeps four columns
    // and one line per record.
    if (!r.empty()) r += "\r\n";
    r += fmt::format("{}\t{}\t{}\t{}", normaliser(champ_texte(f, "NrFFE")), _fide(champ(f, "FideCode")),
                     normaliser(champ_texte(f, "Nom")), normaliser(champ_texte(f, "Prenom")));
  }
  return r;
}

std::string _fide(const Valeur& v) { return fide_texte(texte(v)); }

std::vector<std::string> _cellules(std::string_view ligne) {
  // Kept when the line holds no separator; the search then finds nothing and the whole line is one
  // cell.
  char separateur = '\t';
  for (char s : SEPARATEURS)
    if (ligne.find(s) != std::string_view::npos) {
      separateur = s;
      break;
    }
  std::vector<std::string> cellules;
  for (std::size_t debut_cellule = 0;;) {
    std::size_t fin = ligne.find(separateur, debut_cellule);
    // In the last cell `fin` is npos and substr stops at the end of the line. The list thus has at
    // least one cell, even for an empty line.
    cellules.emplace_back(xni::trim(ligne.substr(debut_cellule, fin - debut_cellule)));
    if (fin == std::string_view::npos) return cellules;
    debut_cellule = fin + 1;
  }
}

bool _est_entete(const std::vector<std::string>& cellules) {
  if (cellules.empty()) return false;
  std::string mot;
  for (char c : affectation::simplifier(cellules.front()))
    if (c >= 'a' && c <= 'z') mot += c;
  return std::find(ENTETES.begin(), ENTETES.end(), mot) != ENTETES.end();
}

bool _est_code(std::string_view v) { return !code_ffe(v).empty() || !fide_texte(v).empty(); }

std::pair<std::string, std::string> _classer_codes(const std::vector<std::string>& valeurs) {
  std::string ffe, fide;
  for (const auto& v : valeurs) {
    if (v.empty()) continue;
    // The two codes may come in either order. No cell can be both, since an FFE code starts with a
    // letter and a FIDE id holds digits only.
    if (std::string code = code_ffe(v); !code.empty()) {
      if (!ffe.empty()) rejeter("deux codes FFE");
      ffe = std::move(code);
    } else if (std::string f = fide_texte(v); !f.empty()) {
      if (!fide.empty()) rejeter("deux codes FIDE");
      fide = std::move(f);
    } else {
      // A whole pasted line may land here: the reason shows its start only.
      rejeter("code mal formé : " + debut(v, EXTRAIT_MAX));
    }
  }
  if (ffe.empty() && fide.empty()) rejeter("ni code FFE ni code FIDE");
  return {ffe, fide};
}

// Needs at least one cell, as `_cellules` gives.
LigneLue lire_ligne(const std::vector<std::string>& cellules) {
  const std::size_t n = cellules.size();
  if (n > 4) rejeter(fmt::format("{} colonnes (4 au plus)", n));
  // With two or three cells, the second is a code cell if it is empty or reads as a code.
  // "A12345;;Jean DE LA TOUR" has two code cells and one name cell to split, while
  // "A12345;DUPONT;Jean" has one code cell, then surname and first name.
  const bool deux = n == 4 || ((n == 2 || n == 3) && (cellules[1].empty() || _est_code(cellules[1])));
  const std::size_t nb_codes = deux ? 2 : 1;
  LigneLue r;
  std::tie(r.code, r.fide) =
      _classer_codes(std::vector<std::string>(cellules.begin(), cellules.begin() + nb_codes));
  const std::vector<std::string> reste(cellules.begin() + nb_codes, cellules.end());
  if (reste.size() == 2) {
    r.nom = reste[0];
    r.prenom = reste[1];
  } else if (reste.size() == 1) {
    std::tie(r.nom, r.prenom) = inscriptions::separer_nom_prenom(reste[0]);
  }
  // Codes alone are accepted, but a name column that is there must be filled.
  if (!reste.empty() && r.nom.empty()) rejeter("nom manquant");
  return r;
}

// With a name, the identification decides and must be sure; without one, the codes are looked up
// directly in the base.
Fiche _identifier(BaseFFE& base, std::int64_t numero, const LigneLue& ligne) {
  Fiche joueur;
  if (!ligne.nom.empty()) {
    inscriptions::Demande d(numero, {{"nom", ligne.nom}, {"prenom", ligne.prenom}});
    d.nr_ffe = ligne.code;
    d.fide = ligne.fide;
    inscriptions::identifier(base, d);
    if (d.confiance != inscriptions::SUR || !d.choix) rejeter(motif_non_identifie(d));
    joueur = *d.choix;
  } else {
    auto trouve = base.trouver(Valeur{}, ligne.code.empty() ? std::nullopt : std::optional(ligne.code),
                               ligne.fide.empty() ? std::nullopt : std::optional(ligne.fide));
    if (!trouve) rejeter("code introuvable dans la base");
    joueur = std::move(*trouve);
  }
  // The player may have been found by name or by the other code, so each code given is checked
  // against the record: "Z99999;DUPONT;Jean" finds Dupont but is refused here. `ligne.code` is in
  // upper case, so the record's code is raised too.
  if (!ligne.code.empty() && majuscules(xni::trim(texte(champ(joueur, "NrFFE")))) != ligne.code)
    rejeter("le code FFE n'est pas celui de ce joueur");
  if (!ligne.fide.empty() && _fide(champ(joueur, "FideCode")) != ligne.fide)
    rejeter("le code FIDE n'est pas celui de ce joueur");
  return joueur;
}

Analyse analyser(BaseFFE& base, std::string_view contenu) {
  Analyse r;
  auto a_lire = lignes(contenu);
  // Only the first non-blank line can be a header; a later one is read as data and refused.
  std::size_t premiere = !a_lire.empty() && _est_entete(_cellules(a_lire.front().second)) ? 1 : 0;
  for (std::size_t k = premiere; k < a_lire.size(); ++k) {
    const auto& [numero, ligne] = a_lire[k];
    // The header does not count towards the limit. One reason stands for all the remaining lines.
    if (k - premiere == LIGNES_MAX) {
      r.rejets.push_back(fmt::format("Ligne {} et suivantes : non lues ({} lignes au plus par collage)",
                                     numero, LIGNES_MAX));
      break;
    }
    const auto cellules = _cellules(ligne);
    try {
      LigneLue lue = lire_ligne(cellules);
      Fiche joueur = _identifier(base, static_cast<std::int64_t>(numero), lue);
      // Keeps apart the players found by one code alone, with neither a name nor a second code to
      // confirm it. The copy has to come before the move on the next line.
      if (lue.nom.empty() && (lue.code.empty() || lue.fide.empty())) r.code_seul.push_back(joueur);
      r.joueurs.push_back(std::move(joueur));
    } catch (const std::invalid_argument& e) {
      r.rejets.push_back(fmt::format("Ligne {} ({}) : {}", numero, extrait(cellules), e.what()));
    }
  }
  return r;
}

}  // namespace qovi::db::pasted_players
