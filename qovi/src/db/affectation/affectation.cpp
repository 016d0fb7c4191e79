#include "affectation/affectation.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::affectation {

std::string simplifier(std::string_view texte) {
  UErrorCode err = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(err);
  auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(texte.data(), static_cast<int32_t>(texte.size())));
  icu::UnicodeString decompose = U_SUCCESS(err) ? nfkd->normalize(u, err) : u;
  if (U_FAILURE(err)) decompose = u;

  icu::UnicodeString sans_marques;
  for (int32_t i = 0; i < decompose.length();) {
    UChar32 c = decompose.char32At(i);
    if (u_getCombiningClass(c) == 0) sans_marques.append(c);
    i += U16_LENGTH(c);
  }
  sans_marques.foldCase(U_FOLD_CASE_DEFAULT);

  icu::UnicodeString resultat;
  bool blanc_en_attente = false;
  for (int32_t i = 0; i < sans_marques.length();) {
    UChar32 c = sans_marques.char32At(i);
    i += U16_LENGTH(c);
    if (u_isUWhiteSpace(c)) {
      blanc_en_attente = !resultat.isEmpty();
      continue;
    }
    if (blanc_en_attente) resultat.append(static_cast<UChar>(' '));
    blanc_en_attente = false;
    resultat.append(c);
  }
  std::string s;
  resultat.toUTF8String(s);
  return s;
}

namespace {

bool est_blanc(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool est_chiffre(char c) { return c >= '0' && c <= '9'; }

// "U8", "u 08", "S065": the U/S name ("U08"), or none when the text has another form.
std::optional<std::string> nom_u(std::string_view t) {
  if (t.empty() || std::string_view("uUsS").find(t[0]) == std::string_view::npos) return std::nullopt;
  std::size_t i = 1;
  while (i < t.size() && est_blanc(t[i])) ++i;
  while (i < t.size() && t[i] == '0') ++i;
  std::size_t debut = i;
  while (i < t.size() && est_chiffre(t[i])) ++i;
  if (i != t.size()) return std::nullopt;
  // All zeros: the number is 0, the last zero being its digit.
  if (debut == i) {
    if (t.find('0', 1) == std::string_view::npos) return std::nullopt;
    debut = i - 1;
  }
  const std::string_view chiffres = t.substr(debut, i - debut);
  std::string u(1, static_cast<char>(std::toupper(static_cast<unsigned char>(t[0]))));
  if (chiffres.size() < 2) u += '0';
  return u.append(chiffres);
}

}  // namespace

std::optional<std::string> categorie(std::string_view code) {
  std::string t = sans_espaces(code);
  if (auto u = nom_u(t)) {
    for (const auto& [dade, nom] : CATEGORIES_U)
      if (nom == *u) return std::string(dade);
    return std::nullopt;
  }
  auto c = categorie_tournoi(t.empty() ? std::nullopt : std::optional<std::string>(t));
  if (!c) return std::nullopt;
  for (const auto& p : CATEGORIES_U)
    if (p.code == *c) return *c;
  return std::nullopt;
}

std::string nom_libre(std::string_view texte) {
  std::string r;
  bool separateur = false;
  for (char c : simplifier(texte)) {
    const bool garde = (c >= 'a' && c <= 'z') || est_chiffre(c) || c == '_';
    if (!garde) {
      separateur = true;
      continue;
    }
    if (separateur && !r.empty()) r += '_';
    separateur = false;
    r += c;
  }
  while (!r.empty() && r.back() == '_') r.pop_back();
  std::size_t debut = r.find_first_not_of('_');
  return debut == std::string::npos ? std::string() : r.substr(debut);
}

std::optional<double> nombre(std::string_view v) {
  std::string t = sans_espaces(v);
  std::replace(t.begin(), t.end(), ',', '.');
  std::string_view s = t;
  // from_chars takes no "+" but Python-style input may carry one.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  const std::string_view apres_signe = s.starts_with('-') ? s.substr(1) : s;
  if (apres_signe.empty() || !(est_chiffre(apres_signe[0]) || apres_signe[0] == '.')) return std::nullopt;
  double d = 0;
  auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
  if (ec != std::errc() || fin != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

bool est_annulation(std::string_view cible, const std::optional<std::vector<std::string>>& tournois) {
  const std::string t = sans_espaces(cible);
  if (simplifier(t) != CIBLE_ANNULE) return false;
  return !tournois || std::find(tournois->begin(), tournois->end(), t) == tournois->end();
}

}  // namespace qovi::db::affectation

namespace qovi::db::affectation {

namespace {

std::u32string points_de_code(std::string_view texte) {
  auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(texte.data(), static_cast<int32_t>(texte.size())));
  std::u32string s(static_cast<std::size_t>(u.countChar32()), U'\0');
  UErrorCode err = U_ZERO_ERROR;
  u.toUTF32(reinterpret_cast<UChar32*>(s.data()), static_cast<int32_t>(s.size()), err);
  return s;
}

struct Bloc {
  std::size_t i = 0, j = 0, n = 0;
};

// Longest common run of a[alo, ahi) and b[blo, bhi); among equal lengths the first in a, then in b.
Bloc plus_long_bloc(const std::u32string& a, const std::u32string& b, std::size_t alo, std::size_t ahi,
                    std::size_t blo, std::size_t bhi) {
  Bloc meilleur{alo, blo, 0};
  std::vector<std::size_t> precedent(bhi - blo + 1, 0), courant(bhi - blo + 1, 0);
  for (std::size_t i = alo; i < ahi; ++i) {
    for (std::size_t j = blo; j < bhi; ++j) {
      std::size_t k = j - blo + 1;
      courant[k] = a[i] == b[j] ? precedent[k - 1] + 1 : 0;
      if (courant[k] > meilleur.n) meilleur = {i + 1 - courant[k], j + 1 - courant[k], courant[k]};
    }
    std::swap(precedent, courant);
  }
  return meilleur;
}

}  // namespace

double similarite(std::string_view a, std::string_view b) {
  const std::u32string x = points_de_code(a), y = points_de_code(b);
  if (x.empty() && y.empty()) return 1.0;
  std::size_t m = 0;
  struct Zone {
    std::size_t alo, ahi, blo, bhi;
  };
  std::vector<Zone> a_voir{{0, x.size(), 0, y.size()}};
  while (!a_voir.empty()) {
    Zone z = a_voir.back();
    a_voir.pop_back();
    if (z.alo >= z.ahi || z.blo >= z.bhi) continue;
    Bloc bloc = plus_long_bloc(x, y, z.alo, z.ahi, z.blo, z.bhi);
    if (bloc.n == 0) continue;
    m += bloc.n;
    a_voir.push_back({z.alo, bloc.i, z.blo, bloc.j});
    a_voir.push_back({bloc.i + bloc.n, z.ahi, bloc.j + bloc.n, z.bhi});
  }
  return 2.0 * static_cast<double>(m) / static_cast<double>(x.size() + y.size());
}

}  // namespace qovi::db::affectation
