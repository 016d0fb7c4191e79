/*
 * Turns the points of a pairing bye into a setting in the tournament's side file and into the
 * result code stored in the bye itself. RESULTATS links the two: reading falls back on 1 point for
 * a value it does not list, writing throws. `appliquer` stores the setting, lists the byes whose
 * code differs and enters each of them again.
 */
#include "saisie/exempt.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "reference/complement.h"
#include "reference/referentiel.h"
#include "saisie/saisies.h"

namespace qovi::db::exempt {

namespace {

// Exact comparison is enough: 1, 0.5 and 0 have exact binary forms, and 0.25 must find no code.
std::optional<int> code_de(double points) {
  for (const auto& r : RESULTATS)
    if (r.points == points) return r.code;
  return std::nullopt;
}

// The number as a decimal with at least one decimal: 2 gives "2.0", 0.25 gives "0.25".
std::string avec_decimale(double x) {
  std::string s = fmt::format("{}", x);
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

int code_cible(double valeur) {
  auto code = code_de(valeur);
  if (!code) throw std::invalid_argument("Points de l'exempt : " + avec_decimale(valeur) + " (1, 0,5 ou 0)");
  return *code;
}

std::optional<double> nombre(const complement::Objet& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return reel(Valeur{v.get<std::string>()});
  return std::nullopt;
}

}  // namespace

double points(const std::filesystem::path& tournoi) {
  auto j = complement::lire(tournoi);
  auto it = j.find(CLE);
  if (it == j.end()) return 1.0;
  auto x = nombre(*it);
  return x && code_de(*x) ? *x : 1.0;
}

int resultat(const std::filesystem::path& tournoi) { return *code_de(points(tournoi)); }

bool est_attribue(const Partie& partie) {
  if (partie.adv != EXEMPT_REF) return false;
  return std::any_of(RESULTATS.begin(), RESULTATS.end(),
                     [&](const Resultat& r) { return r.code == partie.res; });
}

void definir(const std::filesystem::path& tournoi, double valeur) {
  code_cible(valeur);
  // An absent key already reads as 1 point, so the default is stored by removing the key.
  if (valeur == 1.0)
    complement::retirer(tournoi, std::string(CLE));
  else
    complement::ecrire(tournoi, {{std::string(CLE), valeur}});
}

std::vector<std::pair<int, const Joueur*>> exempts_a_changer(const Tournoi& tournoi, double valeur) {
  int cible = code_cible(valeur);
  std::vector<std::pair<int, const Joueur*>> liste;
  for (const Joueur* j : tournoi.liste_joueurs())
    for (std::size_t r = 1; r < j->parties.size(); ++r)
      if (est_attribue(j->parties[r]) && j->parties[r].res != cible)
        liste.emplace_back(static_cast<int>(r), j);
  return liste;
}

int appliquer(Tournoi& tournoi, double valeur, const saisies::Origine& origine) {
  definir(tournoi.path(), valeur);
  int cible = code_cible(valeur);
  auto liste = exempts_a_changer(tournoi, valeur);
  // Through result entry, so that each change has its journal line like one typed at the table.
  for (const auto& [ronde, j] : liste) saisies::saisir_resultat(tournoi, ronde, j->ref, cible, {}, origine);
  return static_cast<int>(liste.size());
}

std::string ligne_trf(double valeur, std::string_view format_trf) {
  if (valeur == 1.0) return "";
  // The width of 4 pads 0.5 to " 0.5", hence two spaces after "BBU". A format other than "BBU"
  // gets the 162 line.
  if (format_trf == "BBU") return fmt::format("BBU {:4.1f}", valeur);
  return fmt::format("162  W 1.0    D 0.5    L 0.0    A 0.0    P{:4.1f}    X 0.5", valeur);
}

}  // namespace qovi::db::exempt
