/*
 * Reads and writes a tournament's list of tie-breaks across its two stores, and computes the age
 * tie-breaks. Reading takes the side-file list first, then lets a Dade variable replace its slot
 * when the two disagree. Writing keeps a side-file entry only for a list that the three variables
 * cannot hold, and removes it otherwise. The two halves must be written from the same list, or the
 * next read mixes them.
 */
#include "departages/departages.h"

#include <fmt/format.h>

#include <chrono>
#include <vector>

#include "departages/fide_tiebreak_codes.h"
#include "reference/complement.h"

namespace qovi::db::departages {

namespace {

// Neither code has a Dade name, so the variables hold "Aucun" for them and the side file carries
// the code.
constexpr Paire qovi_seuls[] = {
    {"AgeJeune", "Âge (le plus jeune devant)"},
    {"AgeVieux", "Âge (le plus âgé devant)"},
};

// JSON null, false, 0, "" and empty containers read as no tie-break.
std::string texte_json(const complement::Objet& v) {
  if (v.is_null() || (v.is_boolean() && !v.get<bool>())) return "";
  if (v.is_number() && v.get<double>() == 0) return "";
  if (v.is_string()) return v.get<std::string>();
  if ((v.is_array() || v.is_object()) && v.empty()) return "";
  // Other JSON is kept as its text: the number 12 reads as "12".
  return v.dump();
}

// "Aucun" and "" both mean no tie-break; lists returned or stored in the side file use "".
std::string normalise(std::string_view dep) { return dep == AUCUN ? "" : std::string(dep); }

std::optional<Date> date_de(const Valeur& v) {
  if (const auto* d = std::get_if<Date>(&v)) return *d;
  if (const auto* dh = std::get_if<DateHeure>(&v)) return dh->date;
  return std::nullopt;
}

}  // namespace

const Table QOVI_SEULS = qovi_seuls;

std::string _pour_dade(std::string_view dep) {
  // No conversion is tried: "BH" gives "Aucun" even though "Solkoff" stands for the same code.
  return fide_tiebreak_codes::nom_dade(dep).value_or(std::string(AUCUN));
}

std::map<std::string, std::string> pour_dade(std::span<const std::string> deps) {
  std::map<std::string, std::string> info;
  // Short lists are padded, so all three keys are present and a former Dep3 gets overwritten.
  for (std::size_t i = 0; i < 3; ++i)
    info[fmt::format("Dep{}", i + 1)] = _pour_dade(i < deps.size() ? deps[i] : std::string());
  return info;
}

Liste lire(const Tournoi& tournoi) { return lire(tournoi.path(), tournoi.info); }

Liste lire(const std::filesystem::path& path_tournoi, const std::map<std::string, std::string>& info) {
  Liste dade;
  for (std::size_t i = 0; i < 3; ++i) {
    auto it = info.find(fmt::format("Dep{}", i + 1));
    // "Aucun" must stay as it is until the comparison below, which uses the same word. With
    // "ARO/C1" in the side file, "Aucun" agrees and the code stays, while "Koya" differs and
    // replaces it.
    if (it != info.end()) dade[i] = it->second;
  }
  auto annexe = complement::lire(path_tournoi);
  auto entree = annexe.find(std::string(CLE));
  Liste deps;
  if (entree != annexe.end() && entree->is_array()) {
    for (std::size_t i = 0; i < NB && i < entree->size(); ++i) deps[i] = texte_json((*entree)[i]);
    // A tie-break changed in Dade since the side file was written takes effect.
    for (std::size_t i = 0; i < 3; ++i)
      if (!dade[i].empty() && dade[i] != _pour_dade(deps[i])) deps[i] = dade[i];
  } else {
    deps = dade;
  }
  for (auto& d : deps) d = normalise(d);
  return deps;
}

void ecrire(const std::filesystem::path& path_tournoi, std::span<const std::string> deps) {
  Liste liste;
  for (std::size_t i = 0; i < NB && i < deps.size(); ++i) liste[i] = normalise(deps[i]);
  // The fourth and fifth slots have no Dade variable, so filling either one requires the side
  // file.
  bool complet = !liste[3].empty() || !liste[4].empty();
  for (const auto& d : liste) complet = complet || (!d.empty() && !fide_tiebreak_codes::nom_dade(d));
  if (!complet) {
    // A stale entry would win on the next read: an old "ARO/C1" still agrees with a Dep1 of
    // "Aucun".
    complement::retirer(path_tournoi, std::string(CLE));
    return;
  }
  complement::ecrire(
      path_tournoi,
      {{std::string(CLE), complement::Objet(std::vector<std::string>(liste.begin(), liste.end()))}});
}

std::string libelle(std::string_view dep) {
  // Looked up first, because the catalogue returns a code it does not know unchanged, without a
  // label.
  if (auto l = qovi::db::libelle(QOVI_SEULS, dep)) return std::string(*l);
  return fide_tiebreak_codes::libelle(dep);
}

std::optional<ValeurAffichee> valeur_age(std::string_view code, const Joueur& joueur) {
  auto date = date_de(champ(joueur.fiche, "NeLe"));
  if (!date) return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year(date->annee), std::chrono::month(date->mois),
                                  std::chrono::day(date->jour)};
  // Rejects impossible dates such as 30 February.
  if (!ymd.ok() || date->annee < 1) return std::nullopt;
  // Day 1 is 1 January of year 1; 1 January 1970 is day 719163.
  double jour = static_cast<double>(std::chrono::sys_days(ymd).time_since_epoch().count() + 719163);
  std::string texte = fmt::format("{:02d}/{:02d}/{:04d}", date->jour, date->mois, date->annee);
  // A later birth gives a larger day number, so the negated value ranks the older player higher.
  return ValeurAffichee{code == "AgeJeune" ? jour : -jour, std::move(texte)};
}

}  // namespace qovi::db::departages
