/*
 * Prepares what the performance editions show of a player: birth date, sex and category cells, a
 * sort key by age, the rating, and the HTML table that holds such cells. The values come from the
 * player's record by field name, and text is escaped when the table is written, so cells carry it
 * unescaped.
 */
#include "perfs/cellules_joueur.h"

#include <chrono>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "export/editions/html_texte.h"
#include "fichier/formats.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"
#include "xni/unicode.h"

namespace qovi::db {

namespace {

std::optional<Date> date_naissance(const Joueur& j) {
  const auto d = parse_date(champ(j.fiche, "NeLe"));
  if (!d) return std::nullopt;
  // The field may hold a date with a time; the time is dropped.
  if (const auto* h = std::get_if<DateHeure>(&*d)) return h->date;
  return std::get<Date>(*d);
}

// The first character of a UTF-8 text.
std::string premier_caractere(const std::string& s) {
  if (s.empty()) return "";
  std::size_t i = 0;
  common3::xni::suivant(s, i);
  return s.substr(0, i);
}

}  // namespace

Cellules _cellules_joueur(const Joueur& j) {
  const auto ne = date_naissance(j);
  const std::string cat = texte(champ(j.fiche, "Cat"));
  std::string sexe(common3::xni::trim(texte(champ(j.fiche, "Sexe"))));
  // Without a sex field, the fourth character of the category serves: "SenM" gives "M".
  if (sexe.empty() && cat.size() >= 4) sexe = cat.substr(3, 1);
  // The label is looked up by the first three characters, "Sen" in "SenM"; an unknown category
  // leaves the cell empty.
  const auto u = libelle(CATEGORIES_U, cat.substr(0, 3));
  return {{"c", ne ? fmt::format("{:02}/{:02}/{:04}", ne->jour, ne->mois, ne->annee) : ""},
          {"c", premier_caractere(majuscules(sexe))},
          {"c", u ? std::string(*u) : ""}};
}

double _plus_jeune(const Joueur& j) {
  namespace ch = std::chrono;
  const auto ne = date_naissance(j);
  if (!ne) return std::numeric_limits<double>::infinity();
  const ch::sys_days jour =
      ch::year_month_day{ch::year{ne->annee}, ch::month{static_cast<unsigned>(ne->mois)},
                         ch::day{static_cast<unsigned>(ne->jour)}};
  // Days since 1970, negated: 1 January 2000 gives -10957 and 1 January 2010 gives -14610, so the
  // younger sorts first. Earlier births give positive values.
  return -static_cast<double>(jour.time_since_epoch().count());
}

Cote cote_joueur(const Joueur& j, const std::string& classement) {
  const auto colonne_type = libelle(CHAMP_TYPE_CLASSEMENT, classement);
  if (!colonne_type) throw std::out_of_range("Classement inconnu : " + classement);
  const Valeur& v = champ(j.fiche, classement);
  const auto n = entier(v);
  // An empty field counts as 0; text that is no integer throws instead of passing for a missing
  // rating.
  if (!n && !texte(v).empty()) throw std::invalid_argument("Classement illisible : " + texte(v));
  Cote c;
  c.cote = n.value_or(0);
  c.nc = common3::xni::majuscules_ascii(common3::xni::trim(texte(champ(j.fiche, *colonne_type)))) == "E";
  c.aff = c.nc ? std::to_string(c.cote) + "E" : c.cote > 0 ? std::to_string(c.cote) : "";
  return c;
}

std::string tableau_cellules(const std::vector<std::string>& entetes, const std::vector<Cellules>& lignes) {
  std::string t = "<table>\n<tr>";
  for (const auto& e : entetes) t += "<th>" + echapper_html(e) + "</th>";
  t += "</tr>\n";
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    // The header row already ends with a line break, so the first row adds none.
    t += i ? "\n<tr>" : "<tr>";
    for (const auto& c : lignes[i])
      t += (c.code.empty() ? "<td>" : "<td class=" + c.code + ">") + echapper_html(c.valeur) + "</td>";
    t += "</tr>";
  }
  return t + "\n</table>";
}

}  // namespace qovi::db
