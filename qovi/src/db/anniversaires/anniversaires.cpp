/*
 * Builds the HTML page of players whose birthday falls within their tournament's dates. For each
 * tournament, anniversaires_html works out the period, then ajouter_anniversaires appends a row
 * for each birthday inside it. A set of player keys shared by the tournaments keeps a person
 * entered in several of them from being listed again. The rows are then sorted, turned into cells
 * and handed to _page_html; when there are none, RienAEditer is thrown before any page is made.
 */
#include "anniversaires/anniversaires.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "export/editions/feuilles_appariement.h"
#include "export/editions/page_html.h"
#include "export/editions/rapports.h"
#include "fichier/formats.h"
#include "tirage/tirage.h"
#include "xni/unicode.h"

namespace qovi::db {

namespace {

namespace ch = std::chrono;

// Day count used for adding days and finding the weekday, which the plain Date fields cannot give.
ch::sys_days jours(const Date& d) {
  return ch::year_month_day{ch::year{d.annee}, ch::month{static_cast<unsigned>(d.mois)},
                            ch::day{static_cast<unsigned>(d.jour)}};
}

Date date_de(ch::sys_days s) {
  const ch::year_month_day y{s};
  return {static_cast<int>(y.year()), static_cast<int>(static_cast<unsigned>(y.month())),
          static_cast<int>(static_cast<unsigned>(y.day()))};
}

// Today in the machine's local time zone. tm_year counts from 1900 and tm_mon from 0, hence the
// two corrections.
Date aujourdhui_local() {
  const std::time_t maintenant = std::time(nullptr);
  std::tm tm{};
  localtime_r(&maintenant, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::optional<Date> date_seule(const std::optional<DateOuHeure>& d) {
  if (!d) return std::nullopt;
  if (const auto* h = std::get_if<DateHeure>(&*d)) return h->date;
  return std::get<Date>(*d);
}

// An unreadable date counts as no date.
std::optional<Date> lire(const Tournoi& t, std::string_view variable) {
  try {
    return date_seule(parse_date_heure(t.info_de(variable).value_or("")));
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

std::string jour_mois(const Date& d) { return fmt::format("{:02}/{:02}", d.jour, d.mois); }
std::string jour_mois_annee(const Date& d) { return fmt::format("{}/{:04}", jour_mois(d), d.annee); }

// One row of the page before formatting. The two pointers are borrowed, so the tournaments and
// their players must stay alive and unchanged until the cells are made. An empty table means the
// player is not paired in the active round.
struct Anniversaire {
  Date jour;
  const Joueur* joueur;
  int age;
  const Tournoi* tournoi;
  std::string table;
  int ronde;
};

// Table by player ref for the active round, empty when that round is 0. A pairing without a black
// player is a bye and shows "exempt". Refs are looked up within the same tournament, so a map is
// built for each one.
std::map<int, std::string> tables_ronde_active(const Tournoi& t) {
  std::map<int, std::string> tables;
  if (t.ronde_active() == 0) return tables;
  for (const auto& a : t.appariements(t.ronde_active())) {
    tables[a.blanc->ref] = a.noir ? a.no_table : "exempt";
    if (a.noir) tables[a.noir->ref] = a.no_table;
  }
  return tables;
}

void ajouter_anniversaires(const Tournoi& t, const std::pair<Date, Date>& periode,
                           std::set<tirage::Cle>& listes, std::vector<Anniversaire>& lignes) {
  const auto tables = tables_ronde_active(t);
  for (const Joueur* j : t.liste_joueurs()) {
    const auto ne = date_seule(parse_date(champ(j->fiche, "NeLe")));
    const auto cle = tirage::cle_joueur(t, *j);
    // The key is entered only once a birthday is found, so a player outside this tournament's
    // period can still be listed by a later one.
    if (!ne || listes.count(cle)) continue;
    // A period may run over New Year, so each of its years is tried. For 28/12/2025 to 03/01/2026
    // and a birth on 02/01/2010, 2025 gives 02/01/2025, too early, and 2026 gives 02/01/2026,
    // inside, at 16.
    for (int annee = periode.first.annee; annee <= periode.second.annee; ++annee) {
      const Date jour = _anniversaire(*ne, annee);
      if (jour < periode.first || periode.second < jour) continue;
      // The loop goes on after this: a period of more than a year can give the same player one row
      // per year. The set only holds back later entries with the same key.
      listes.insert(cle);
      const auto table = tables.find(j->ref);
      lignes.push_back(
          {jour, j, annee - ne->annee, &t, table != tables.end() ? table->second : "", t.ronde_active()});
    }
  }
}

// The cells must come in the order of the headings set in anniversaires_html, including the
// tournament cell that is there only for several tournaments.
Cellules cellules(const Anniversaire& a, const Date& aujourdhui, bool plusieurs,
                  const std::map<std::string, std::string>& noms) {
  // iso_encoding runs from 1 for Monday to 7 for Sunday, JOURS from 0: Tuesday 30/12/2025 gives 2
  // - 1 = 1, "mardi".
  const auto jour_semaine = ch::weekday{jours(a.jour)}.iso_encoding() - 1;
  Cellules c = {{"", std::string(JOURS[jour_semaine]) + " " + jour_mois(a.jour) +
                         (a.jour == aujourdhui ? " (aujourd'hui)" : "")},
                {"", _nom_titre(a.joueur)}};
  if (plusieurs) {
    const auto nom = noms.find(a.tournoi->path().string());
    // The file name stands in when the path has no entry in noms or an empty one.
    c.push_back({"", nom != noms.end() && !nom->second.empty() ? nom->second : a.tournoi->nom_fichier()});
  }
  c.push_back({"n", std::to_string(a.age) + " ans"});
  c.push_back({"c", texte(champ(a.joueur->fiche, "Cat"))});
  c.push_back({"", texte(champ(a.joueur->fiche, "Club"))});
  // Rounds can differ between tournaments, so the cell then carries its own, as in "R3 : 12". For
  // a single tournament the heading has it.
  const bool avec_ronde = plusieurs && a.ronde != 0 && !a.table.empty();
  c.push_back({"c", avec_ronde ? "R" + std::to_string(a.ronde) + " : " + a.table : a.table});
  return c;
}

}  // namespace

Date _anniversaire(const Date& ne, int annee) {
  const ch::year_month_day jour{ch::year{annee}, ch::month{static_cast<unsigned>(ne.mois)},
                                ch::day{static_cast<unsigned>(ne.jour)}};
  // For a valid birth date, only 29 February can fail ok(), in a year that is not a leap year;
  // that is why the fallback can be a fixed day.
  return jour.ok() ? Date{annee, ne.mois, ne.jour} : Date{annee, 2, 28};
}

std::pair<Date, Date> _periode_anniversaires(const Tournoi& tournoi, const Date& aujourdhui) {
  const auto debut = lire(tournoi, "DateDebut");
  // Today is the first day of the window, hence the - 1: seven days from 12/05/2025 end on
  // 18/05/2025. An end date without a start date is not used.
  if (!debut) return {aujourdhui, date_de(jours(aujourdhui) + ch::days{FENETRE_ANNIVERSAIRES - 1})};
  // A missing, unreadable or earlier end is raised to the start, which leaves a period of one day.
  const Date fin = std::max(*debut, lire(tournoi, "DateFin").value_or(*debut));
  // The limit day itself is allowed: a start on 01/01/2020 accepts an end on 01/01/2025 and
  // refuses 02/01/2025.
  if (_anniversaire(*debut, debut->annee + ANNEES_PERIODE_MAX) < fin)
    throw std::invalid_argument(
        fmt::format("Anniversaires : la période du {} au {} dépasse {} ans (dates du tournoi « {} »)",
                    jour_mois_annee(*debut), jour_mois_annee(fin), ANNEES_PERIODE_MAX, tournoi.nom()));
  return {*debut, fin};
}

std::filesystem::path anniversaires_html(const Tournoi& tournoi, std::optional<Date> aujourdhui,
                                         const std::vector<Tournoi*>& liste,
                                         const std::map<std::string, std::string>& noms) {
  const Date ce_jour = aujourdhui.value_or(aujourdhui_local());
  std::vector<const Tournoi*> tournois(liste.begin(), liste.end());
  // With no list, the page covers tournoi alone. With one, tournoi is still what _page_html
  // receives, but only the listed tournaments supply rows.
  if (tournois.empty()) tournois = {&tournoi};
  const bool plusieurs = tournois.size() > 1;

  std::vector<Anniversaire> lignes;
  std::set<tirage::Cle> listes;
  std::optional<Date> debut, fin;
  for (const Tournoi* t : tournois) {
    const auto periode = _periode_anniversaires(*t, ce_jour);
    // value_or starts both bounds from the first period, then they widen to span them all. They
    // serve the titles only; rows are chosen by each tournament's own period. At least one
    // tournament is present, so both are set after the loop.
    debut = std::min(debut.value_or(periode.first), periode.first);
    fin = std::max(fin.value_or(periode.second), periode.second);
    ajouter_anniversaires(*t, periode, listes, lignes);
  }
  if (lignes.empty())
    throw RienAEditer("Aucun anniversaire du " + jour_mois(*debut) + " au " + jour_mois_annee(*fin));

  // By day, then by name without regard to case. Being stable, it leaves equal names on the same
  // day in the order the tournaments were read.
  std::stable_sort(lignes.begin(), lignes.end(), [](const Anniversaire& a, const Anniversaire& b) {
    if (a.jour != b.jour) return a.jour < b.jour;
    return common3::xni::minuscules(a.joueur->nom_complet()) <
           common3::xni::minuscules(b.joueur->nom_complet());
  });
  LignesEdition rangees;
  for (const auto& a : lignes) rangees.emplace_back(cellules(a, ce_jour, plusieurs, noms));

  std::vector<std::string> entetes = {"Jour", "Joueur"};
  if (plusieurs) entetes.emplace_back("Tournoi");
  entetes.insert(entetes.end(), {"Âge", "Cat", "Club"});
  const int r = tournoi.ronde_active();
  entetes.push_back(plusieurs ? "Table (ronde active)"
                    : r != 0  ? "Table (R" + std::to_string(r) + ")"
                              : "Table");
  // The year is written on the end date only, as in "du 28/12 au 03/01/2026"; a single day reads
  // "le 28/02/2025".
  std::string sous_titre =
      "Anniversaires " + (*debut != *fin ? "du " + jour_mois(*debut) + " au " + jour_mois_annee(*fin)
                                         : "le " + jour_mois_annee(*debut));
  if (plusieurs) sous_titre += " - " + std::to_string(tournois.size()) + " tournois";
  return _page_html(tournoi, sous_titre, entetes, rangees, plusieurs ? "_AnnivTous.htm" : "_Anniv.htm");
}

}  // namespace qovi::db
