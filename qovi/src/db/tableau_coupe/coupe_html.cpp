/*
 * Builds the bracket page in three steps: check and clamp the request, compute the stage columns,
 * then cut them into sheets. colonnes runs through the cup from the draw order, feeding the
 * qualifiers returned by case_match into the next stage, and stores the HTML of the requested
 * stages. coupe_html joins those columns sheet by sheet, adding the winner's column at the end and
 * a blank scale column where a sheet starts later. Invalid input throws before any drawing begins.
 */
#include "tableau_coupe/coupe_html.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "coupe/tableau.h"
#include "export/editions/html_texte.h"
#include "export/editions/page_tr.h"
#include "export/editions/rapports.h"
#include "tableau_coupe/cases_coupe.h"
#include "tableau_coupe/noms_tours.h"
#include "xni/unicode.h"

namespace qovi::db {

namespace {

// What colonnes hands to coupe_html: ready HTML, not yet divided into sheets.
struct Colonnes {
  // Holds the stages from `premier` to `dernier` and no others; a lookup with at() outside that
  // range throws.
  std::map<int, std::string> par_tour;
  // Stays empty when the requested range stops before the final.
  std::string vainqueur;
  int cadres = 0;  // matches of the first stage, for the scale column
};

// Every stage is worked out, shown or not: each needs the qualifiers of the one before.
Colonnes colonnes(const Tournoi& t, const CasesCoupe& cases, const std::map<int, int>& numeros, int premier,
                  int dernier) {
  const auto n = static_cast<long long>(numeros.size());
  const int tours = coupe::nb_tours(n);
  // The draw order speaks in draw numbers while matches need Refs, hence the reversed map.
  std::map<int, int> ref_de;
  for (const auto& [ref, numero] : numeros) ref_de[numero] = ref;
  std::vector<Entrant> joueurs;
  for (int x : coupe::ordre_tableau(coupe::places(n))) {
    const auto it = ref_de.find(x);
    // A number nobody holds is an empty place: 5 players fill a bracket of 8, so 6, 7 and 8 become
    // byes for 3, 2 and 1.
    joueurs.push_back(it != ref_de.end() ? Entrant(it->second) : std::nullopt);
  }
  const bool petite = coupe::petite_finale(t, n);
  std::vector<Entrant> perdants_demis;
  // Remains undecided, printed as "…", when no match for third place could be drawn.
  Entrant troisieme = INCONNU;
  Colonnes c;
  for (int tour = 1; tour <= tours; ++tour) {
    const auto rondes = coupe::rondes_du_tour(t, tour);
    std::string html;
    std::vector<Entrant> suivants;
    int matchs = 0;
    for (std::size_t k = 0; k + 1 < joueurs.size(); k += 2, ++matchs) {
      const auto [cellule, q] = cases.case_match(joueurs[k], joueurs[k + 1], tour, rondes);
      html += cellule;
      suivants.push_back(q);
      // The losers are kept one stage before the final, where the third-place match needs them.
      // With a single stage this never happens, and the size test below skips that match.
      if (petite && tour == tours - 1)
        perdants_demis.push_back(CasesCoupe::perdant(joueurs[k], joueurs[k + 1], q));
    }
    if (petite && tour == tours && perdants_demis.size() >= 2) {
      auto [cellule, q] = cases.case_match(perdants_demis[0], perdants_demis[1], tour, rondes);
      html += "<p class=\"pf\">Petite finale</p>" + cellule;
      troisieme = q;
    }
    // Counted at stage 1 even when that stage is not shown, since the scale column needs it.
    if (tour == 1) c.cadres = matchs;
    if (premier <= tour && tour <= dernier)
      c.par_tour[tour] = "<div class=\"tour\"><h2>" + _nom_tour(tour, tours) + "</h2><p class=\"info\">" +
                         _libelle_rondes(rondes) + "</p><div class=\"cases\">" + html + "</div></div>";
    // The list halves at each stage, for example 16, 8, 4, 2, 1, so one Entrant is left after the
    // final: the winner.
    joueurs = std::move(suivants);
  }
  if (dernier == tours) {
    std::string bloc = "<div class=\"champion\">" + echapper_html(cases.nom_de(joueurs.front())) + "</div>";
    if (petite)
      bloc += "<p class=\"pf\">3e place</p><div class=\"troisieme\">" +
              echapper_html(cases.nom_de(troisieme)) + "</div>";
    c.vainqueur =
        "<div class=\"tour\"><h2>Vainqueur</h2><p class=\"info\">&nbsp;</p><div class=\"cases\"><div>" +
        bloc + "</div></div></div>";
  }
  return c;
}

// Blank matches, as many as the first stage has, give the sheet the height of the full bracket.
std::string colonne_echelle(int cadres) {
  std::string c =
      "<div class=\"tour echelle\"><h2>&nbsp;</h2><p class=\"info\">&nbsp;</p><div class=\"cases\">";
  for (int i = 0; i < cadres; ++i)
    c += "<div class=\"match\"><div class=\"j\">&nbsp;</div><div class=\"j\">&nbsp;</div></div>";
  return c + "</div></div>";
}

std::string titre(const Tournoi& t, int premier, int dernier, int tours) {
  std::string s = "Tableau de la coupe";
  if (coupe::aller_retour(t)) s += " (aller-retour)";
  if (premier == 1 && dernier == tours) return s;
  if (premier == dernier) return s + ", " + common3::xni::minuscules(_nom_tour(premier, tours));
  return s + ", de « " + _nom_tour(premier, tours) + " » à « " + _nom_tour(dernier, tours) + " »";
}

}  // namespace

std::filesystem::path coupe_html(const Tournoi& tournoi, int premier, std::optional<int> dernier,
                                 bool echelle, int groupe) {
  if (!coupe::est_coupe(tournoi))
    throw std::invalid_argument("Edition réservée aux tournois en système coupe");
  const auto numeros = coupe::numeros_valides(tournoi);
  if (!numeros)
    throw std::invalid_argument("Coupe : numéros du tirage incomplets (appariement de la ronde 1)");
  // A bracket of one place holds no match to draw.
  if (numeros->size() < 2) throw std::invalid_argument("Coupe : il faut au moins deux joueurs numérotés");
  const int tours = coupe::nb_tours(static_cast<long long>(numeros->size()));
  // `fin` is clamped first because it bounds `debut`: with 4 stages, a request for 9 to 9 becomes
  // 4 to 4, and 3 to 2 becomes 2 to 2.
  const int fin = std::clamp(dernier.value_or(tours), 1, tours);
  const int debut = std::clamp(premier, 1, fin);

  const CasesCoupe cases(tournoi, *numeros);
  const Colonnes c = colonnes(tournoi, cases, *numeros, debut, fin);
  // With stages 2 to 4 and a group of 2, the sheets start at 2 and 4; the second holds the final
  // alone.
  const int taille = groupe > 0 ? groupe : fin - debut + 1;
  std::vector<std::string> arbres;
  for (int d = debut; d <= fin; d += taille) {
    std::string html;
    for (int tour = d; tour <= std::min(fin, d + taille - 1); ++tour) html += c.par_tour.at(tour);
    // True for the last sheet alone: above, 2 + 2 > 4 fails and 4 + 2 > 4 holds.
    if (d + taille > fin) html += c.vainqueur;
    if (echelle && d > 1) html = colonne_echelle(c.cadres) + html;
    arbres.push_back("<div class=\"arbre\">" + html + "</div>");
  }

  const std::string t = titre(tournoi, debut, fin, tours);
  if (arbres.size() == 1) return _page_tr(tournoi, t, arbres.front(), "_Coupe.htm", STYLE_COUPE);
  const auto etiquette = [&](std::size_t k) {
    return "feuille " + std::to_string(k + 1) + "/" + std::to_string(arbres.size());
  };
  // The first sheet gets no heading of its own, as its title and label go to _page_tr; the
  // following sheets carry theirs.
  std::string corps = "<div class=\"feuille\">" + arbres.front() + "</div>";
  for (std::size_t k = 1; k < arbres.size(); ++k)
    corps += "<div class=\"feuille\"><h1>" + echapper_html(tournoi.nom()) + "</h1><p class=\"info\">" +
             echapper_html(t) + ", " + etiquette(k) + "</p>" + arbres[k] + "</div>";
  return _page_tr(tournoi, t + ", " + etiquette(0), corps, "_Coupe.htm", STYLE_COUPE);
}

}  // namespace qovi::db
