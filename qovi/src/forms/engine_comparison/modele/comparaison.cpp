/*
 * Turns the outcomes of several sources for one round into what the comparison shows. Games are
 * matched by a colour-free key, while the ordered pair keeps who has White; comparing the two
 * tells a missing game from an inverted one. _lignes fixes the rows and their reference colours,
 * _case then gives each cell against them, and minoritaires judges a row's cells.
 */
#include "engine_comparison/modele/comparaison.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "fichier/stockage/schema.h"
#include "fichier/tournoi.h"

namespace qovi::forms::comparaison {

namespace {

constexpr int SANS_NUMERO = 9999;

std::set<PaireRefs> parties(const Paires& p) { return {p.begin(), p.end()}; }

}  // namespace

CleTable cle(const PaireRefs& partie) {
  return {std::min(partie.first, partie.second), std::max(partie.first, partie.second)};
}

std::vector<Ligne> _lignes(const db::Tournoi& tournoi, int ronde, const Sources& sources) {
  const auto numeros = tournoi.tpn();
  const auto& joueurs = tournoi.joueurs();
  std::vector<Ligne> lignes;
  std::set<CleTable> vues;
  for (const auto& [nom, issue] : sources) {
    if (echec(issue)) continue;
    for (const auto& partie : std::get<Paires>(issue))
      if (vues.insert(cle(partie)).second) lignes.push_back({cle(partie), partie});
  }
  // Tuples sort ascending, so false puts real games before the bye and the negated score puts the
  // best first. A 1-point player numbered 1 against a ½-point one numbered 6 gives (false, -1, 1).
  auto ordre = [&](const Ligne& l) {
    double points = -1e9;
    int numero = SANS_NUMERO;
    for (int ref : {l.ref.first, l.ref.second}) {
      if (ref == db::EXEMPT_REF) continue;
      points = std::max(points, joueurs.at(ref).points(ronde - 1));
      const auto n = numeros.find(ref);
      numero = std::min(numero, n == numeros.end() ? SANS_NUMERO : n->second);
    }
    return std::tuple(l.ref.second == db::EXEMPT_REF, -points, numero);
  };
  // Two sources can give the same leading player different opponents with equal keys; the stable
  // sort keeps those rows in source order.
  std::stable_sort(lignes.begin(), lignes.end(),
                   [&](const Ligne& a, const Ligne& b) { return ordre(a) < ordre(b); });
  return lignes;
}

std::string _case(const Paires& paires, const CleTable& c, const PaireRefs& ref) {
  for (const auto& partie : paires)
    if (cle(partie) == c) return partie == ref ? MEME : INVERSE;
  return "";
}

std::set<std::size_t> minoritaires(const std::vector<std::string>& cases) {
  std::map<std::string, int> nombres;
  for (const auto& c : cases) ++nombres[c];
  int haut = 0;
  for (const auto& [valeur, n] : nombres) haut = std::max(haut, n);
  std::vector<std::string> majoritaires;
  for (const auto& [valeur, n] : nombres)
    if (n == haut) majoritaires.push_back(valeur);
  std::set<std::size_t> rouges;
  // Two values sharing the top count leave no majority: ✔ ✔ ⇄ marks position 2, ✔ ⇄ marks nothing.
  if (majoritaires.size() != 1) return rouges;
  for (std::size_t i = 0; i < cases.size(); ++i)
    if (cases[i] != majoritaires.front()) rouges.insert(i);
  return rouges;
}

std::pair<int, int> ecarts(const Paires& a, const Paires& b) {
  const auto exactes = parties(b);
  std::set<CleTable> paires;
  for (const auto& p : b) paires.insert(cle(p));
  int absentes = 0;
  int inversees = 0;
  // Against b holding (13, 12), the game (12, 13) of a counts as inverted; without that pair in b
  // it counts as absent, never both.
  for (const auto& p : a) {
    if (!paires.count(cle(p)))
      ++absentes;
    else if (!exactes.count(p))
      ++inversees;
  }
  return {absentes, inversees};
}

std::vector<std::vector<std::string>> groupes_identiques(const Sources& sources) {
  std::vector<std::vector<std::string>> groupes;
  std::vector<std::set<PaireRefs>> premieres;
  for (const auto& [nom, issue] : sources) {
    if (echec(issue)) continue;
    const auto jeu = parties(std::get<Paires>(issue));
    // premieres and groupes grow together, so the position found in one indexes the other.
    auto it = std::find(premieres.begin(), premieres.end(), jeu);
    if (it == premieres.end()) {
      premieres.push_back(jeu);
      groupes.push_back({nom});
    } else {
      groupes[static_cast<std::size_t>(it - premieres.begin())].push_back(nom);
    }
  }
  return groupes;
}

}  // namespace qovi::forms::comparaison
