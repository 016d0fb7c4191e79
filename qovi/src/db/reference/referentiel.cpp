/*
 * Turns the raw texts and numbers of a player's card into normalised codes, labels, an age
 * category, a board number or a yes/no for a list filter. Card texts are trimmed and put in one
 * case before a table lookup, because the lookup compares codes exactly. The player filter works
 * out forfeits from the games, then hands the card to the card filter, which takes the decision.
 * Nothing here keeps state between calls.
 */
#include "reference/referentiel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>
#include <unicode/uchar.h>

#include "fichier/tournoi.h"
#include "reference/referentiel_texte.h"
#include "xni/unicode.h"

namespace qovi::db {

namespace {

std::string texte_ou_vide(const std::optional<std::string>& v) {
  return v ? sans_espaces(*v) : std::string();
}

// The first n code points of a UTF-8 text.
std::string_view debut(std::string_view s, std::size_t n) {
  // The cut falls between code points, not bytes: "ÉtéX" with n = 3 gives "Été", five bytes. The
  // result is a view into `s`, so it must not outlive that text.
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < s.size(); ++k) common3::xni::suivant(s, i);
  return s.substr(0, i);
}

Date aujourdhui() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// A whole number from a card value; fractions of numbers are dropped, texts must hold a whole
// number. Anything out of range is no number at all rather than a wrapped one.
std::optional<std::int64_t> nombre_entier(const Valeur& v) {
  if (auto i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto x = std::get_if<double>(&v)) {
    // Tested before the cast, since converting a double outside the 64-bit range is undefined;
    // 9.0e18 lies just under 2^63. NaN and infinities stop here too.
    if (!std::isfinite(*x) || std::fabs(*x) >= 9.0e18) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(*x));
  }
  if (auto s = std::get_if<std::string>(&v)) {
    std::string t = sans_espaces(*s);
    std::string_view c = t;
    // std::from_chars accepts a minus sign but no plus sign.
    if (!c.empty() && c.front() == '+') c.remove_prefix(1);
    std::int64_t n = 0;
    auto [fin, ec] = std::from_chars(c.data(), c.data() + c.size(), n);
    if (!c.empty() && ec == std::errc() && fin == c.data() + c.size()) return n;
  }
  return std::nullopt;
}

int index_filtre(const Filtre& filtre) {
  if (auto i = std::get_if<int>(&filtre)) {
    if (*i < 0 || *i >= static_cast<int>(CODES_FILTRES.size()))
      throw std::out_of_range(fmt::format("Filtre de joueurs inconnu : {}", *i));
    return *i;
  }
  auto code = std::get<std::string_view>(filtre);
  auto it = std::find(CODES_FILTRES.begin(), CODES_FILTRES.end(), code);
  if (it == CODES_FILTRES.end()) throw std::out_of_range(fmt::format("Filtre de joueurs inconnu : {}", code));
  return static_cast<int>(it - CODES_FILTRES.begin());
}

}  // namespace

std::optional<std::string_view> libelle(Table table, std::string_view code) {
  for (const auto& p : table)
    if (p.code == code) return p.libelle;
  return std::nullopt;
}

std::optional<std::string> categorie_tournoi(const std::optional<std::string>& cat) {
  std::string t = texte_ou_vide(cat);
  auto d = debut(t, 3);
  if (d.empty()) return std::nullopt;
  return std::string(d);
}

std::string categorie(const std::optional<Date>& ne_le, const std::optional<Date>& aujourd_hui) {
  if (!ne_le) throw std::invalid_argument("Catégorie demandée sans date de naissance");
  Date ref = aujourd_hui ? *aujourd_hui : aujourdhui();
  // Only the years are subtracted; the birth day and month play no part. Born 2014-12-31, on
  // 2025-08-31: 11. Born 2014-01-01, on 2025-09-01: 11 + 1 = 12.
  int age = ref.annee - ne_le->annee + (ref.mois > 8 ? 1 : 0);
  // The first band that reaches the age wins, so the bands must stay in ascending order. A
  // negative age falls into the first one.
  for (const auto& t : TRANCHES_AGE)
    if (t.borne >= age) return std::string(t.code);
  return "Vet";
}

std::string code_titre(const std::optional<std::string>& valeur) {
  // " WG " becomes "wg", then "gf" through the older codes; a code not listed there is returned as
  // normalised.
  std::string code = minuscules(texte_ou_vide(valeur));
  if (auto actuel = libelle(TITRES_ANCIENS, code)) return std::string(*actuel);
  return code;
}

std::string code_federation(const std::optional<std::string>& valeur) {
  std::string code = majuscules(texte_ou_vide(valeur));
  if (auto actuel = libelle(FEDERATIONS_ANCIENNES, code)) return std::string(*actuel);
  return code;
}

std::optional<std::string> comite_du_club(const std::optional<std::string>& code_club) {
  std::string code = majuscules(texte_ou_vide(code_club));
  // One letter, two characters of department and at least one more: "M94" gives none.
  if (common3::xni::longueur(code) < 4) return std::nullopt;
  std::size_t i = 0;
  // This call also moves `i` past the letter, however many bytes it takes: "É75001" leaves `i` at
  // 2 and the key is "75".
  if (!u_isalpha(common3::xni::suivant(code, i))) return std::nullopt;
  std::string cle(debut(std::string_view(code).substr(i), 2));
  if (auto nom = libelle(DEPARTEMENTS, cle)) return cle + " - " + std::string(*nom);
  return cle;
}

int table_fixe(const Fiche& fiche) {
  auto n = nombre_entier(champ(fiche, "Fixe"));
  // The bounds are checked on 64 bits before narrowing; 2^40 + 5 would otherwise come out as board
  // 5.
  return n && *n > 0 && *n <= 1000 ? static_cast<int>(*n) : 0;
}

bool filtre_fiche(const Fiche& fiche, const Filtre& filtre, bool forfait_general, bool forfait_ronde) {
  int index = index_filtre(filtre);
  if (index == 0) return true;
  std::string licence = majuscules(sans_espaces(texte(champ(fiche, "AffType"))));
  switch (index) {
    case 1:
      return !forfait_general;
    case 2:
      return forfait_general || forfait_ronde;
    case 3:
      return !vrai(champ(fiche, "Pointe"));
    case 4:
      return licence != "A";
    case 5:
      return licence != "A" && licence != "B";
    case 6:
      return texte(champ(fiche, "NrFFE")).empty();
    case 7:
      return sans_espaces(texte(champ(fiche, "FideCode"))).empty();
    // The index is already checked, so only 8 arrives here. A filter added to the tables needs its
    // own case above, or it would act as the fixed-board filter.
    default:
      return table_fixe(fiche) > 0;
  }
}

bool filtre_joueur(const Joueur& j, const Filtre& filtre, int ronde, int nbr_rondes) {
  int index = index_filtre(filtre);
  if (index == 0) return true;
  bool general = nbr_rondes > 0 && j.forfait_general(nbr_rondes);
  bool a_la_ronde = false;
  if (ronde > 0) {
    // Games are indexed by round number, so round 3 needs at least four slots.
    if (static_cast<std::size_t>(ronde) >= j.parties.size())
      throw std::out_of_range(fmt::format("Aucune partie de la ronde {} pour le joueur {}", ronde, j.ref));
    a_la_ronde = j.parties[static_cast<std::size_t>(ronde)].cl == "F";
  }
  return filtre_fiche(j.fiche, index, general, a_la_ronde);
}

}  // namespace qovi::db
