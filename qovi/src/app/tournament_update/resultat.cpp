/*
 * Records what an update changes on each player's card and decides when two cell values count as
 * equal. `changer` keeps the latest new value for writing and the first old one for reference, and
 * mirrors visible changes in the report list. `meme_valeur` tests emptiness first, then days, then
 * integers, then trimmed text, so the order of its tests decides how a mixed pair is compared.
 */
#include "tournament_update/resultat.h"

#include <algorithm>

#include "fichier/formats.h"
#include "reference/referentiel_texte.h"

namespace qovi::app::tournament_update {

namespace {

// Drops the time of day, and also takes a text that parses as a date. A number gives none, so it
// never equals a date.
std::optional<db::Date> jour(const db::Valeur& v) {
  if (std::holds_alternative<db::Date>(v) || std::holds_alternative<db::DateHeure>(v) ||
      std::holds_alternative<std::string>(v)) {
    const auto d = db::parse_date(v);
    if (!d) return std::nullopt;
    if (const auto* dh = std::get_if<db::DateHeure>(&*d)) return dh->date;
    return std::get<db::Date>(*d);
  }
  return std::nullopt;
}

bool est_date(const db::Valeur& v) {
  return std::holds_alternative<db::Date>(v) || std::holds_alternative<db::DateHeure>(v);
}

}  // namespace

void Changement::changer(const std::string& colonne, const db::Valeur& ancienne, const db::Valeur& nouvelle,
                         bool visible) {
  valeurs[colonne] = nouvelle;
  // With 1500 changed to 1600 and then to 1650, `valeurs` ends at 1650 and this stays at 1500.
  anciennes.try_emplace(colonne, ancienne);  // the tournament's own value, whatever replaced it since
  if (!visible) return;
  const auto it =
      std::find_if(visibles.begin(), visibles.end(), [&](const auto& c) { return c.first == colonne; });
  if (it == visibles.end())
    visibles.emplace_back(colonne, nouvelle);
  else
    it->second = nouvelle;
}

// Points into `changements` itself, so edits reach the stored record; null when no record has this
// ref.
Changement* Resultat::changement_de(int ref) {
  for (auto& c : changements)
    if (c.ref == ref) return &c;
  return nullptr;
}

const db::Valeur* valeur_de(const Champs& champs, std::string_view cle) {
  for (const auto& [nom, valeur] : champs)
    if (nom == cle) return &valeur;
  return nullptr;
}

bool vide(const db::Valeur& v) { return db::est_nul(v) || db::sans_espaces(db::texte(v)).empty(); }

bool meme_valeur(const db::Valeur& a, const db::Valeur& b) {
  if (vide(a) || vide(b)) return vide(a) && vide(b);
  if (est_date(a) || est_date(b)) {
    const auto ja = jour(a), jb = jour(b);
    return ja && jb && *ja == *jb;
  }
  const auto na = db::entier(a), nb = db::entier(b);
  if (na && nb) return *na == *nb;
  return db::sans_espaces(db::texte(a)) == db::sans_espaces(db::texte(b));
}

}  // namespace qovi::app::tournament_update
