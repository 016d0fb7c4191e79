/*
 * Turns the computed teams into the printed page. club_standings_html fetches the settings and the
 * standings, then _club_standings_html has calculer form and rank the teams and lays out two
 * parts: the ranking, then each team with its players. Team rows and player rows share the same
 * columns (four fixed ones, one per printed tie-break, then a remark), so cells and headings must
 * change together. Tie-breaks that are not to be printed are removed only once the ranks are set.
 */
#include "club_standings/page_clubs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "classement/editions/affichage.h"
#include "export/editions/feuilles_appariement.h"
#include "export/editions/rapports.h"
#include "fichier/formats.h"

namespace qovi::db::club_standings {

namespace {

// The first three characters of the trimmed category.
std::string categorie_courte(const Joueur& j) {
  std::string cat = texte(champ(j.fiche, "Cat"));
  const auto debut = cat.find_first_not_of(" \t\r\n");
  if (debut == std::string::npos) return "";
  cat = cat.substr(debut, cat.find_last_not_of(" \t\r\n") - debut + 1);
  // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, and the loop
  // stops on the first byte of the fourth character. "Étés" is cut after 5 bytes and gives "Été",
  // never half a letter.
  std::size_t n = 0, i = 0;
  for (; i < cat.size(); ++i)
    if ((static_cast<unsigned char>(cat[i]) & 0xC0) != 0x80 && n++ == 3) break;
  return cat.substr(0, i);
}

// Used twice for each team: as its row in the ranking and beside its name above its players.
Cellules cellules_equipe(const Equipe& e, const Reglage& reglage) {
  Cellules c{{"n", std::to_string(e.rang)},
             {"", e.nom()},
             {"c", std::to_string(e.membres.size())},
             {"n", _points(e.score)}};
  for (auto& s : _cellules_somme(e)) c.push_back(std::move(s));
  c.push_back({"", _remarque(e, reglage)});
  return c;
}

// Follows the column order of cellules_equipe. Missing points are printed as 0, and the remark
// column only signals an unknown gender.
Cellules cellules_membre(const Membre& m) {
  Cellules c{{"n", std::to_string(m.rang)},
             {"", _nom_titre(m.joueur)},
             {"c", categorie_courte(*m.joueur)},
             {"n", format_points(m.points.value_or(0))}};
  for (const auto& v : m.departages) c.push_back({"n", _valeur(v)});
  c.push_back({"", m.genre.empty() ? "genre inconnu" : ""});
  return c;
}

// French plural: 0 and 1 take the singular, "s" starts at 2.
std::string pluriel(int n, std::string_view mot) { return std::string(mot) + (n > 1 ? "s" : ""); }

}  // namespace

// The sign is written here so that format_points only gets the absolute value. A score goes below
// zero when the malus exceeds the total, as 0.5 - 1 = -0.5.
std::string _points(double v) { return v < 0 ? "-" + format_points(-v) : format_points(v); }

Cellules _cellules_somme(const Equipe& e) {
  Cellules c;
  const auto sommes = _somme_departages(e);
  for (std::size_t k = 0; k < sommes.size(); ++k) {
    // One member with a text value is enough to make the whole column an age; its cell is left
    // blank but still added, or the following sums would slide one column to the left.
    const bool age = std::any_of(e.membres.begin(), e.membres.end(), [&](const auto& m) {
      return k < m.departages.size() && texte_departage(m.departages[k]);
    });
    // Rounding to six decimals removes the residue of binary sums: 0.1 + 0.2 is printed from 0.3,
    // not from 0.30000000000000004.
    c.push_back({"n", age ? "" : _valeur(std::round(sommes[k] * 1e6) / 1e6)});
  }
  return c;
}

std::string _remarque(const Equipe& e, const Reglage& reglage) {
  std::vector<std::string> parties;
  if (static_cast<int>(e.membres.size()) < reglage.max)
    parties.push_back(fmt::format("incomplète ({}/{})", e.membres.size(), reglage.max));
  if (e.manque_f) parties.push_back(fmt::format("manque {} {}", e.manque_f, pluriel(e.manque_f, "fille")));
  if (e.manque_m) parties.push_back(fmt::format("manque {} {}", e.manque_m, pluriel(e.manque_m, "garçon")));
  // Shown once with the full malus, however many players are missing. Under "apres" the score is
  // untouched, so no penalty is mentioned.
  if ((e.manque_f || e.manque_m) && reglage.penalite == PENALITE_POINTS)
    parties.push_back("pénalité -" + format_points(reglage.malus));
  return fmt::format("{}", fmt::join(parties, ", "));
}

std::string _texte_reglage(const Reglage& r) {
  // An unknown key gives an empty text, hence the test before the first letter is changed.
  auto egalite = std::string(libelle(DEPARTAGES, r.departage).value_or(""));
  // Labels begin with an ASCII capital.
  if (!egalite.empty()) egalite[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(egalite[0])));
  const auto penalite = r.penalite == PENALITE_APRES ? std::string("non conformes après les conformes")
                                                     : "non conformes : -" + format_points(r.malus) + " pt";
  return fmt::format("{} joueurs au plus, au moins {} F et {} G ; {} ; égalité : {}", r.max, r.min_f, r.min_m,
                     penalite, egalite);
}

std::filesystem::path club_standings_html(const Tournoi& tournoi) {
  const auto reglage = lire(tournoi);
  return _club_standings_html(tournoi, calcul_classement(tournoi), reglage);
}

std::filesystem::path _club_standings_html(const Tournoi& tournoi, const Classement& cl,
                                           const Reglage& reglage) {
  auto res = calculer(cl.lignes, reglage);
  // Thrown before the page is written, so a standings without clubs leaves no file behind.
  if (res.equipes.empty()) throw RienAEditer("Classement par clubs : aucun joueur n'a de club");
  // Teams are ranked on every column; only the printing leaves out the vain performances.
  const auto vaines = performances_vaines(tournoi, cl.entetes);
  // From here on the members' lists match the headings of `vu`, and the sums printed by
  // cellules_equipe are worked out again on the shortened lists. Doing this before calculer would
  // change the ranking.
  for (auto& e : res.equipes)
    for (auto& m : e.membres) retirer_colonnes(m.departages, vaines);
  const Classement vu = sans_performance_vaine(tournoi, cl);
  LignesEdition lignes{std::string("Classement des équipes")};
  for (const auto& e : res.equipes) lignes.emplace_back(cellules_equipe(e, reglage));
  if (const auto n = static_cast<int>(res.sans_club.size()); n > 0)
    lignes.emplace_back(SousTitre{
        fmt::format("{} {} sans club, non {}", n, pluriel(n, "joueur"), pluriel(n, "classé")), std::nullopt});
  lignes.emplace_back(std::string("Composition des équipes"));
  for (const auto& e : res.equipes) {
    lignes.emplace_back(SousTitre{fmt::format("{}. {}", e.rang, e.nom()), cellules_equipe(e, reglage)});
    for (const auto& m : e.membres) lignes.emplace_back(cellules_membre(m));
  }
  std::vector<std::string> entetes{"Pl", "Équipe / Joueur", "Nb / Cat.", "Pts"};
  // Taken from `vu`, not from `cl`, so that the removed columns have no heading either.
  entetes.insert(entetes.end(), vu.entetes.begin(), vu.entetes.end());
  entetes.emplace_back("Remarque");
  const auto titre =
      fmt::format("Classement par clubs {} ({})", _titre_ronde(tournoi, cl.ronde), _texte_reglage(reglage));
  return _page_html(tournoi, titre, entetes, lignes, "_Clubs.htm",
                    {.marque = _incomplet(tournoi, cl.ronde), .saut = "section", .remarques = vu.remarques});
}

}  // namespace qovi::db::club_standings
