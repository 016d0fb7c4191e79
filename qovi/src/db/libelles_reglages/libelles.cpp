/*
 * Turns the keys and stored values of settings into the words shown to the arbiter. nom looks a
 * key up in a table; valeur chooses by key, parsing side-file values as JSON for annexe and
 * passing the coded INFO values through code or departage. Keys and codes missing from the tables
 * here come back as they are, so a new setting is still shown.
 */
#include "libelles_reglages/libelles.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <vector>

#include "departages/departages.h"
#include "saisie/exempt.h"

namespace qovi::db::libelles_reglages {

namespace {

// std::less<> lets find take a string_view without building a string. Two keys may share a label,
// as "Pairing" and "acceleration" do, so a label cannot be turned back into its key.
const std::map<std::string, std::string, std::less<>> NOMS = {
    {"Nom", "Nom"},
    {"Lieu", "Lieu"},
    {"Arbitre", "Arbitre"},
    {"Cadence", "Cadence"},
    {"DateDebut", "Date de début"},
    {"DateFin", "Date de fin"},
    {"NbrRondes", "Rondes"},
    {"Homologation", "Homologation"},
    {"Genre", "Type"},
    {"Pairing", "Système d'appariement"},
    {"Dep1", "Départage 1"},
    {"Dep2", "Départage 2"},
    {"Dep3", "Départage 3"},
    {"ClassElo", "Classement utilisé"},
    {"FormatSaisie", "Format de saisie"},
    {"Protection", "Protection"},
    {"points_exempt", "Points de l'exempt"},
    {"table_format", "Format des tables"},
    {"table_depart", "Première table"},
    {"acceleration", "Système d'appariement"},
    {"custom_acceleration", "Système de l'arbitre"},
    {"departages", "Départages"},
    {"coupe", "Coupe"},
    {"prix", "Prix du tournoi"},
};

// The type list's words for a kind or a pairing method.
const std::map<std::string, std::string, std::less<>> CODES = {
    {"Suisse", "Suisse"},
    {"ToutesRondes", "Toute Ronde"},
    {"Standard", "Standard"},
    {"Haley", "Haley"},
    {"HaleySoft", "Haley Dégressif"},
    {"SAD", "S.A.D."},
    {"Nicois", "Accéléré Niçois"},
    {"Baku", "Accéléré Baku"},
    {"Berger", "Berger"},
    {"Perso", "Système de l'arbitre"},
};

std::string code(std::string_view v) {
  const auto it = CODES.find(v);
  return it == CODES.end() ? std::string(v) : it->second;
}

// The keys whose values valeur parses as JSON. Without its entry here, a format stored as "A"
// would be shown with its quotes.
const std::set<std::string, std::less<>> ANNEXE = {"points_exempt",      "table_format", "table_depart",
                                                   "acceleration",       "departages",   "coupe",
                                                   "custom_acceleration"};

// A side-file value: absent keys have the dialog's default, a list its members one after the other.
std::string annexe(std::string_view cle, const nlohmann::json& j) {
  // Whatever is not a number, null included, counts as one point.
  if (cle == "points_exempt") return j.is_number() ? points(j.get<double>()) : points(1.0);
  if (cle == "table_depart") return j.is_null() ? "1" : j.dump();
  if (cle == "table_format")
    return j.is_string() && !j.get<std::string>().empty() ? j.get<std::string>() : "(vide)";
  if (cle == "acceleration") return j.is_string() ? code(j.get<std::string>()) : "Standard";
  if (cle == "departages" && j.is_array()) {
    std::vector<std::string> t;
    // A member that is not a string becomes "Aucun" instead of being skipped, so the later ones
    // keep their rank. Then "Aucun" is removed from the end alone: one standing before a real
    // tie-break stays.
    for (const auto& d : j) t.push_back(departage(d.is_string() ? d.get<std::string>() : ""));
    while (!t.empty() && t.back() == departages::AUCUN) t.pop_back();
    return t.empty() ? std::string(departages::AUCUN) : fmt::format("{}", fmt::join(t, ", "));
  }
  // Null and an empty list differ: null gives this sentence, [] gives "Aucun".
  if (cle == "departages" && j.is_null()) return "(les trois départages seuls)";
  // value() throws on anything but an object, hence the test before it.
  if (cle == "custom_acceleration" && j.is_object()) return j.value("nom", std::string("sans nom"));
  if (cle == "coupe")
    return j.is_object() ? (j.value("aller_retour", false) ? "aller-retour" : "aller simple") : "non";
  if (j.is_null()) return "(aucun)";
  return j.is_string() ? j.get<std::string>() : j.dump();
}

}  // namespace

std::string nom(std::string_view cle) {
  const auto it = NOMS.find(cle);
  if (it != NOMS.end()) return it->second;
  // The six characters of "DateRd" are cut off, so "DateRd3" gives "3"; what follows is not
  // checked to be a number.
  if (cle.starts_with("DateRd")) return fmt::format("Date de la ronde {}", cle.substr(6));
  return std::string(cle);
}

std::string points(double p) {
  // The comparison is exact, which suits 0.5 and whole numbers. A number outside the choices is
  // printed without trailing zeros.
  for (const auto& c : exempt::CHOIX)
    if (c.points == p) return std::string(c.libelle);
  return fmt::format("{:g}", p);
}

std::string departage(std::string_view d) {
  if (d.empty() || d == departages::AUCUN) return std::string(departages::AUCUN);
  return departages::libelle(d);
}

std::string valeur(std::string_view cle, std::string_view v) {
  if (ANNEXE.contains(cle)) {
    // With false as third argument a failed parse throws nothing and gives a discarded value. The
    // raw text then stands as a JSON string: Baku without quotes still ends as "Accéléré Baku".
    const auto j = nlohmann::json::parse(v, nullptr, false);
    return annexe(cle, j.is_discarded() ? nlohmann::json(std::string(v)) : j);
  }
  // Tested before the tie-breaks, so an empty "Dep1" shows "(vide)", not the "Aucun" that
  // departage would give.
  if (v.empty()) return "(vide)";
  if (cle == "Genre" || cle == "Pairing") return code(v);
  if (cle == "Dep1" || cle == "Dep2" || cle == "Dep3") return departage(v);
  return std::string(v);
}

}  // namespace qovi::db::libelles_reglages
