/*
 * Finds the largest player reference in use across an event and returns the next one. It starts
 * from the tournament's own maximum, raises it with the cards of each file the event names,
 * waiting list included, then with the registrations table. Nothing is reserved: two calls with no
 * player added in between give the same number.
 */
#include "registre/evenements/references.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "fichier/stockage/acces.h"
#include "registre/attente/fichier_attente.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/identite/identite.h"
#include "xni/unicode.h"

namespace qovi::db::registre {

namespace fs = std::filesystem;

namespace {

std::int64_t plus_grande_de(const Fiches& fiches) {
  std::int64_t n = 0;
  // _ref gives none for an empty, unreadable or non-positive reference, which then counts as 0 and
  // never raises the maximum.
  for (const auto& [ref, fiche] : fiches) n = std::max(n, _ref(champ(fiche, "RefFFE")).value_or(0));
  return n;
}

// Read afresh: a registration keeps its reference after its player left every file.
std::int64_t plus_grande_inscrite(const fs::path& attente) {
  Connexion c = connect_access(attente, true);
  const auto tables = c.tables();
  const bool presente = std::any_of(tables.begin(), tables.end(), [](const std::string& n) {
    return common3::xni::majuscules_ascii(n) == TABLE_INSCRIPTIONS;
  });
  if (!presente) return 0;  // no registration yet
  // MAX over an empty table yields one row holding null, which also ends as 0.
  auto ligne = c.cursor().execute(fmt::format("SELECT MAX([RefFFE]) FROM {}", TABLE_INSCRIPTIONS)).fetchone();
  return ligne ? _ref(ligne->at(0)).value_or(0) : 0;
}

}  // namespace

std::int64_t nouvelle_ref_evenement(const Tournoi& t, const Ouverts& ouverts) {
  // Turned back into "largest in use" to be compared with the other files: a next reference of 105
  // gives 104, and if another file holds 230 the result is 231.
  std::int64_t plus_grande = t.nouvelle_ref_ffe() - 1;
  const std::optional<common3::Evenement> ev = evenement_de(t.path());
  if (!ev) return plus_grande + 1;
  std::vector<fs::path> fichiers;
  for (const auto& [nom, chemin] : fichiers_tournois(*ev)) fichiers.push_back(chemin);
  const std::string attente = chemin_registre(*ev);
  if (!attente.empty()) fichiers.emplace_back(attente);
  std::error_code ec;
  for (const fs::path& chemin : fichiers) {
    // A file the event names but that is missing holds no player to collide with.
    if (!ouvert(ouverts, chemin) && !fs::is_regular_file(chemin, ec)) continue;
    plus_grande = std::max(plus_grande, plus_grande_de(fiches_de(chemin, ouverts)));
  }
  // The waiting list was already read for its players; this second reading is for its
  // registrations, which are taken from disk even when the file is open.
  if (!attente.empty() && fs::is_regular_file(attente, ec))
    plus_grande = std::max(plus_grande, plus_grande_inscrite(attente));
  return plus_grande + 1;
}

}  // namespace qovi::db::registre
