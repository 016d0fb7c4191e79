/*
 * Decides where a registrant goes: it resolves the typed request to a short name, then weighs that
 * request against the event's rules. destination tries reference rules first, then the request,
 * then the ordinary rules in list order; tournoi_pour keeps just the tournament of that answer.
 * Cancellation rules are left out of these searches and have their own, regle_annulation, so a
 * caller has to ask both questions. The evaluation of a rule is left to Regle::convient.
 */
#include "affectation/affectation.h"
#include "assignment_reference/assignment_reference.h"
#include "reference/referentiel_texte.h"
#include "xni/unicode.h"

namespace qovi::db::affectation {

std::string tournoi_demande(std::string_view demande, const std::vector<std::string>& courts,
                            const NomsTournois& noms) {
  const std::string tape = plier_casse(common3::xni::trim(demande));
  // Without this, a blank request would go on to be compared with the names.
  if (tape.empty()) return "";
  std::string trouve;
  // The loop does not stop at a match, so among short names that differ only by case the last one
  // is kept.
  for (const std::string& court : courts)
    if (plier_casse(court) == tape) trouve = court;
  if (!trouve.empty()) return trouve;
  // Two tournaments of one name: the request names neither.
  const auto memes = tournois_du_nom(demande, noms);
  return memes.size() == 1 ? memes.front() : "";
}

std::vector<std::string> tournois_du_nom(std::string_view demande, const NomsTournois& noms) {
  const std::string simple = simplifier(demande);
  std::vector<std::string> r;
  // A request that simplifies to nothing must not match a name that does so too.
  if (simple.empty()) return r;
  for (const auto& [court, nom] : noms)
    if (!nom.empty() && simplifier(nom) == simple) r.push_back(court);
  return r;
}

// Fields of cancellation rules are included, and the set lists a field once however many rules use
// it. The prefix is removed: "@jour" gives "jour".
std::set<std::string> champs_libres(const std::vector<Regle>& regles) {
  std::set<std::string> noms;
  for (const Regle& r : regles)
    for (const Condition& c : r.conditions)
      if (c.champ.starts_with(PREFIXE_LIBRE)) noms.insert(c.champ.substr(PREFIXE_LIBRE.size()));
  return noms;
}

std::optional<std::size_t> regle_pour(const std::vector<Regle>& regles, const Fiche& fiche,
                                      std::string_view billet, std::string_view demande, const Libres* libres,
                                      const AssignmentReference* reference) {
  // The first fitting rule wins, so the order of the list is part of its meaning. Reference rules
  // are not excluded here.
  for (std::size_t i = 0; i < regles.size(); ++i)
    if (!regles[i].annulation && regles[i].convient(fiche, billet, demande, libres, reference)) return i;
  return std::nullopt;
}

// Returns a copy, so the result does not depend on the list staying alive.
std::optional<Regle> regle_annulation(const std::vector<Regle>& regles, const Fiche& fiche,
                                      std::string_view billet, std::string_view demande, const Libres* libres,
                                      const AssignmentReference* reference) {
  for (const Regle& r : regles)
    if (r.annulation && r.convient(fiche, billet, demande, libres, reference)) return r;
  return std::nullopt;
}

std::optional<std::size_t> regle_reference(const std::vector<Regle>& regles, const Fiche& fiche,
                                           std::string_view billet, std::string_view demande,
                                           const Libres* libres, const AssignmentReference* reference) {
  // With no letters to look up, the search ends here and the request gets its turn.
  if (!reference || reference->empty()) return std::nullopt;
  for (std::size_t i = 0; i < regles.size(); ++i) {
    const Regle& r = regles[i];
    if (r.par_reference() && !r.annulation && r.convient(fiche, billet, demande, libres, reference)) return i;
  }
  return std::nullopt;
}

Destination destination(const std::vector<Regle>& regles, const Fiche& fiche, std::string_view billet,
                        std::string_view souhait, std::string_view demande, const Libres* libres,
                        const AssignmentReference* reference) {
  std::optional<std::size_t> i = regle_reference(regles, fiche, billet, demande, libres, reference);
  // The rule stays empty to show that the request decided. The text is taken as it is, so it
  // should already be a short name from tournoi_demande.
  if (!i && !souhait.empty()) return {std::string(souhait), std::nullopt};
  if (!i) i = regle_pour(regles, fiche, billet, demande, libres, reference);
  if (!i) return {};
  // Reached only with a position found in this same list, so the index is valid.
  return {regles[*i].tournoi, regles[*i]};
}

std::optional<std::string> tournoi_pour(const std::vector<Regle>& regles, const Fiche& fiche,
                                        std::string_view billet, std::string_view souhait,
                                        std::string_view demande, const Libres* libres,
                                        const AssignmentReference* reference) {
  return destination(regles, fiche, billet, souhait, demande, libres, reference).tournoi;
}

}  // namespace qovi::db::affectation
