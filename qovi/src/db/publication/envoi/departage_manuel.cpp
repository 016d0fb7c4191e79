/*
 * Carries the standings computed by this program into a copy of the tournament, as a manual
 * tie-break. The first step reads the original and numbers the players so that a higher value
 * means a better place among equal points; the second writes those numbers and the three tie-break
 * names into the copy. The two are separate so that the values can be computed before the copy
 * exists.
 */
#include "publication/envoi/departage_manuel.h"

#include <fmt/format.h>

#include "web/reseau/erreurs.h"

#include "departages/departages.h"
#include "departages/fide_tiebreak_codes.h"
#include "fichier/stockage/acces.h"
#include "fichier/tournoi.h"

namespace qovi::db::publication {

// Rows must come best first, with equal points together. They are read from the bottom, and the
// count restarts for each group of points. With points 3, 2, 2, 2 and ranks 1, 2, 2, 4, the rank 4
// player gets FIXE_MANUEL + 1, both rank 2 players + 2, and the leader + 1.
ValeursManuelles valeurs_manuelles(const std::vector<LigneClassement>& lignes) {
  ValeursManuelles valeurs;
  std::optional<double> points;
  std::optional<int> place;
  int n = 0;
  for (auto it = lignes.rbegin(); it != lignes.rend(); ++it) {
    if (points != it->points) {
      points = it->points;
      // Forgetting the rank makes the first player of the new group count as a new place, so
      // numbering starts at 1 and not 0.
      place.reset();
      n = 0;
    }
    if (place != it->rang) {
      place = it->rang;
      ++n;
    }
    valeurs[it->joueur->ref] = FIXE_MANUEL + n;
  }
  return valeurs;
}

std::optional<DonneesManuelles> _donnees_manuelles(const std::filesystem::path& chemin) {
  Tournoi t(chemin, true);
  if (t.derniere_ronde_complete() == 0) return std::nullopt;
  Classement c = calcul_classement(t);
  std::array<std::string, 3> noms = {std::string(DEPARTAGE_MANUEL), std::string(departages::AUCUN),
                                     std::string(departages::AUCUN)};
  // Slot 0 belongs to the manual tie-break, so at most two of the tournament's own follow, in
  // their order.
  std::size_t n = 1;
  for (const std::string& nom : departages::lire(t)) {
    if (n == noms.size()) break;
    // A tie-break without a name for the file is skipped and does not use up a slot; unused slots
    // keep AUCUN.
    if (nom != DEPARTAGE_MANUEL && fide_tiebreak_codes::nom_dade(nom)) noms[n++] = nom;
  }
  return DonneesManuelles{valeurs_manuelles(c.lignes), noms};
}

void _ecrire_departage_manuel(const std::filesystem::path& copie, const ValeursManuelles& valeurs,
                              const std::array<std::string, 3>& deps) {
  try {
    Connexion c = connect_access(copie);
    auto cur = c.cursor();
    // Old values are cleared first, so a player missing from `valeurs` cannot keep one that would
    // mix with the new numbers.
    cur.execute("UPDATE JOUEUR SET [Fixe]=0 WHERE [Fixe]<>0");
    for (const auto& [ref, valeur] : valeurs)
      cur.execute("UPDATE JOUEUR SET [Fixe]=? WHERE [Ref]=?", {std::int64_t{valeur}, std::int64_t{ref}});
    for (std::size_t i = 0; i < deps.size(); ++i) {
      const std::string variable = fmt::format("Dep{}", i + 1);
      cur.execute("UPDATE INFO SET [Value]=? WHERE Variable=?", {deps[i], variable});
      // No row updated means that the INFO table lacks this variable, which is then inserted.
      if (cur.rowcount() == 0)
        cur.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", {variable, deps[i]});
    }
  } catch (const ErreurOdbc& e) {
    // Database errors become the input/output error of the web layer, with the cause kept in the
    // message.
    throw common3::web::ErreurEntreeSortie(
        fmt::format("départage manuel impossible dans la copie : {}", e.what()));
  }
}

}  // namespace qovi::db::publication
