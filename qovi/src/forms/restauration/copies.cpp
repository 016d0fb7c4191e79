/*
 * Turns the file names found in a tournament's backup folder into dated entries, and their codes
 * and dates into display text. sauvegardes lists the folder and passes each name to lire_nom,
 * which yields an entry when stem, timestamp, reason and extension sit exactly where expected. The
 * reason is kept as a raw code until libelle_motif translates it. Listing and sorting rest on
 * names alone; autre_tournoi is what hands a copy's path on to be compared with the tournament.
 */
#include "restauration/copies.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "export/chemins.h"
#include "fichier/tournoi.h"
#include "rejeu/copie_du_tournoi.h"
#include "xni/unicode.h"

namespace qovi::forms::restauration {

namespace fs = std::filesystem;

namespace {

bool chiffres(std::string_view s) {
  // all_of is true of an empty range, hence the separate test: an empty field is not a number.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// std::stoi throws on text without digits, so lire_horodatage checks the digits first; its slices
// of two or four digits cannot overflow.
int nombre(std::string_view s) { return std::stoi(std::string(s)); }

bool bissextile(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

// "YYYYmmdd-HHMMSS" read as a real moment.
std::optional<db::DateHeure> lire_horodatage(std::string_view h) {
  if (h.size() != 15 || h[8] != '-' || !chiffres(h.substr(0, 8)) || !chiffres(h.substr(9)))
    return std::nullopt;
  const db::DateHeure d{{nombre(h.substr(0, 4)), nombre(h.substr(4, 2)), nombre(h.substr(6, 2))},
                        nombre(h.substr(9, 2)),
                        nombre(h.substr(11, 2)),
                        nombre(h.substr(13, 2))};
  static constexpr int jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be known to lie in 1 to 12 before it indexes `jours` below.
  if (d.date.annee < 1 || d.date.mois < 1 || d.date.mois > 12 || d.date.jour < 1) return std::nullopt;
  // "20240229" passes, since 28 + 1 = 29 in a leap year; "20230229" is refused.
  const int max = jours[d.date.mois - 1] + (d.date.mois == 2 && bissextile(d.date.annee) ? 1 : 0);
  if (d.date.jour > max || d.heure > 23 || d.minute > 59 || d.seconde > 59) return std::nullopt;
  return d;
}

// "R" followed by digits, then optionally "_T" and digits: the numbers, when `code` is exactly that.
std::optional<std::pair<std::string, std::string>> ronde_table(std::string_view code, bool table) {
  if (!code.starts_with("R")) return std::nullopt;
  code.remove_prefix(1);
  // With `table`, "R3_T12" gives "3" and "12", and "R3" gives "3" and an empty table. Without it
  // the whole rest must be digits, so "R3_T12" is refused.
  const auto t = table ? code.find("_T") : std::string_view::npos;
  const std::string_view n = code.substr(0, t);
  const std::string_view m = t == std::string_view::npos ? std::string_view() : code.substr(t + 2);
  if (!chiffres(n) || (t != std::string_view::npos && !chiffres(m))) return std::nullopt;
  return std::pair{std::string(n), std::string(m)};
}

}  // namespace

std::string libelle_motif(const std::string& motif) {
  static const std::pair<const char*, const char*> fixes[] = {
      {"backup", "Sauvegarde manuelle"},
      {"maj", "Avant mise à jour des joueurs"},
      {"avant_forfaits", "Avant les forfaits"},
      {"avant_tout_desapp", "Avant « Tout désapparier »"},
      {"avant_berger", "Avant l'appariement toutes rondes"},
      {"avant_rejeu", "Avant le rejeu du journal"},
      {MOTIF_RESTAURATION, "Avant une restauration"},
      {MOTIF_REIMPORT, "Avant un nouvel import du site fédéral"},
  };
  // Whole codes come first, then the prefixes followed by a round: "avant_desapp_R3_T2" becomes
  // "Avant désappariement R3 table 2".
  for (const auto& [code, libelle] : fixes)
    if (motif == code) return libelle;
  const std::string_view m = motif;
  if (m.starts_with("avant_desapp_"))
    if (auto n = ronde_table(m.substr(13), true))
      return "Avant désappariement R" + n->first + (n->second.empty() ? "" : " table " + n->second);
  if (m.starts_with("avant_effacer_"))
    if (auto n = ronde_table(m.substr(14), false)) return "Avant l'effacement des résultats R" + n->first;
  if (m.starts_with("avant_"))
    if (auto n = ronde_table(m.substr(6), false)) return "Avant appariement R" + n->first;
  // An unknown code is shown as it stands.
  return motif;
}

std::optional<Copie> lire_nom(const std::string& stem, const fs::path& dossier, const std::string& nom) {
  using common3::xni::minuscules;
  using common3::xni::minuscules_ascii;
  const std::string bas = minuscules_ascii(nom);
  std::size_t fin;
  if (bas.ends_with(".dade"))
    fin = nom.size() - 5;
  else if (bas.ends_with(".mdb"))
    fin = nom.size() - 4;
  else
    return std::nullopt;
  // stem "_" timestamp "_" reason: the reason holds at least one character.
  const std::size_t n = stem.size();
  // The length test comes first because it keeps the two index reads in bounds. For the stem
  // "Open" (n = 4), "Open_20240301-140709_maj.dade" has fin = 24, at least 22, underscores at 4
  // and 20, and the reason "maj" from 21.
  if (fin < n + 18 || minuscules(nom.substr(0, n)) != minuscules(stem) || nom[n] != '_' || nom[n + 16] != '_')
    return std::nullopt;
  const auto date = lire_horodatage(std::string_view(nom).substr(n + 1, 15));
  if (!date) return std::nullopt;
  return Copie{*date, nom.substr(n + 17, fin - n - 17), dossier / nom};
}

std::vector<Copie> sauvegardes(const db::Tournoi& tournoi) {
  const fs::path dossier = db::dossier_auto_save(tournoi);
  const std::string stem = tournoi.nom_fichier();
  std::vector<Copie> copies;
  try {
    for (const auto& e : fs::directory_iterator(dossier))
      if (auto c = lire_nom(stem, dossier, e.path().filename().string())) copies.push_back(std::move(*c));
  } catch (const fs::filesystem_error&) {
    // A listing that fails midway drops the entries already gathered, rather than pass for a full
    // list.
    return {};
  }
  // Directory order is unspecified; copies of the same second fall back on reason, then path, so
  // the order stays stable between calls.
  std::sort(copies.begin(), copies.end(), std::greater<>());
  return copies;
}

bool autre_tournoi(const Copie& copie, const db::Tournoi& tournoi) {
  return db::rejeu::copie_d_un_autre_tournoi(tournoi, copie.chemin);
}

std::string texte_date(const db::DateHeure& d, const std::string& separateur) {
  return fmt::format("{:02}/{:02}/{:04}{}{:02}:{:02}:{:02}", d.date.jour, d.date.mois, d.date.annee,
                     separateur, d.heure, d.minute, d.seconde);
}

}  // namespace qovi::forms::restauration
