// What the side file keeps of the boards: their fixed order and numbers, and the played 0-0 marks.
#include "fichier/tournoi.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>
#include <limits>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include "berger/berger.h"
#include "export/journal.h"
#include "fichiers.h"
#include "fichier/attente_disque.h"
#include "fichier/identite/identite.h"
#include "reference/complement.h"
#include "reference/referentiel.h"
#include "fichier/mdb/import_access.h"
#include "fichier/odbc/pannes.h"
#include "fichier/modele/interne.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

constexpr const char* CLE_ORDRE_TABLES = "ordre_tables";
constexpr const char* CLE_TABLES_FIGEES = "tables_figees";

// The whole key must be a number from 1 to NB_RONDES_MAX: "3" is accepted, while "3a", "0" and ""
// are ignored.
std::optional<int> numero_ronde(const std::string& ronde) {
  int r = 0;
  auto [fin, ec] = std::from_chars(ronde.data(), ronde.data() + ronde.size(), r);
  if (ec != std::errc() || fin != ronde.data() + ronde.size() || r < 1 || r > NB_RONDES_MAX)
    return std::nullopt;
  return r;
}

// Compared as 64 bits before anything is narrowed to int, so 3000000000 is refused instead of
// turning into another Ref.
bool entier_positif(const complement::Objet& v) {
  return v.is_number_integer() && v.get<std::int64_t>() > 0 &&
         v.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

// Round -> game (the two Refs, lower first; Ref 1 for the bye) -> numbers, each game stored as
// [Ref, Ref, board, initial, fixed board's text or ""]; anything malformed is ignored.
TablesFigees tables_figees(const complement::Objet& fichier) {
  TablesFigees figees;
  auto it = fichier.find(CLE_TABLES_FIGEES);
  if (it == fichier.end() || !it->is_object()) return figees;
  for (const auto& [ronde, jeux] : it->items()) {
    const auto r = numero_ronde(ronde);
    if (!r || !jeux.is_array()) continue;
    for (const auto& j : jeux) {
      if (!j.is_array() || j.size() != 5 || !entier_positif(j[0]) || !entier_positif(j[1]) ||
          !entier_positif(j[2]) || !entier_positif(j[3]) || !j[4].is_string())
        continue;
      // The entry [12, 7, 3, 2, ""] is stored under (7, 12) with board 3 and initial 2, and a
      // later entry for the same game replaces it. std::minmax returns references to the two
      // temporaries, valid only within this expression, so its result must not be kept in an auto
      // variable.
      figees[*r][std::minmax(j[0].get<int>(), j[1].get<int>())] = {j[2].get<int>(), j[3].get<int>(),
                                                                   j[4].get<std::string>()};
    }
  }
  return figees;
}

// (round, Ref) pairs of a side file's "zero_zero" value; anything out of range is ignored.
std::set<std::pair<int, int>> marques_zero_zero(const complement::Objet& fichier) {
  std::set<std::pair<int, int>> marques;
  auto it = fichier.find("zero_zero");
  if (it == fichier.end() || !it->is_object()) return marques;
  for (const auto& [ronde, refs] : it->items()) {
    int r = 0;
    auto [fin, ec] = std::from_chars(ronde.data(), ronde.data() + ronde.size(), r);
    if (ec != std::errc() || fin != ronde.data() + ronde.size() || r < 1 || r > NB_RONDES_MAX) continue;
    if (!refs.is_array()) continue;
    for (const auto& ref : refs) {
      if (!ref.is_number_integer()) continue;
      const auto n = ref.get<std::int64_t>();
      if (n > 0 && n <= std::numeric_limits<int>::max()) marques.insert({r, static_cast<int>(n)});
    }
  }
  return marques;
}

// Round -> games (White, Black) in the board order fixed at pairing; anything malformed is ignored.
std::map<int, std::vector<std::pair<int, int>>> ordres_tables(const complement::Objet& fichier) {
  std::map<int, std::vector<std::pair<int, int>>> ordres;
  auto it = fichier.find(CLE_ORDRE_TABLES);
  if (it == fichier.end() || !it->is_object()) return ordres;
  const auto ref_valide = [](const complement::Objet& v) {
    return v.is_number_integer() && v.get<std::int64_t>() > 0 &&
           v.get<std::int64_t>() <= std::numeric_limits<int>::max();
  };
  for (const auto& [ronde, jeux] : it->items()) {
    int r = 0;
    auto [fin, ec] = std::from_chars(ronde.data(), ronde.data() + ronde.size(), r);
    if (ec != std::errc() || fin != ronde.data() + ronde.size() || r < 1 || r > NB_RONDES_MAX) continue;
    if (!jeux.is_array()) continue;
    // The array's order is the board order and the first Ref is White, so the pairs are neither
    // sorted nor reordered, unlike the keys of tables_figees.
    for (const auto& jeu : jeux)
      if (jeu.is_array() && jeu.size() == 2 && ref_valide(jeu[0]) && ref_valide(jeu[1]))
        ordres[r].emplace_back(jeu[0].get<int>(), jeu[1].get<int>());
  }
  return ordres;
}

}  // namespace

// Loads the three members from a single read of the side file. Here and in the methods below, a
// change to them goes with oublier_appariements, so that pairings obtained earlier are not reused
// with old marks or numbers.
void Tournoi::lire_complement() {
  oublier_appariements();
  const auto fichier = complement::lire(path_);
  zero_zero_ = marques_zero_zero(fichier);
  ordre_tables_ = ordres_tables(fichier);
  tables_figees_ = tables_figees(fichier);
}

void Tournoi::renumeroter(const std::set<int>& rondes) {
  // The order matters: figer_tables takes its numbers from appariements, so the frozen entries and
  // the earlier pairings must be gone before it runs, or the old numbers could be frozen again.
  for (int r : rondes) tables_figees_.erase(r);
  oublier_appariements();
  figer_tables(rondes);
}

void Tournoi::figer_tables(const std::set<int>& rondes) {
  if (rondes.empty()) return;
  // Worked out before the side file is modified, since the callback replaces tables_figees_ and
  // drops the pairings.
  TablesFigees maintenant;
  for (int r : rondes)
    for (const Appariement& a : appariements(r))
      maintenant[r][interne::cle_jeu(a)] = {a.board, a.initial, a.deplacee ? a.no_table : ""};
  complement::modifier(path_, [&](complement::Objet& fichier) {
    // Starts from what the file holds now, so the rounds not asked for keep their numbers.
    auto toutes = tables_figees(fichier);
    for (int r : rondes) {
      // A round left without games is erased and not put back, so no old numbers remain for it.
      toutes.erase(r);
      if (maintenant.contains(r)) toutes[r] = maintenant[r];
    }
    tables_figees_ = toutes;
    oublier_appariements();
    if (toutes.empty()) {
      // With no key before and nothing to store, the object is unchanged and the callback returns
      // false; an emptied table removes the key instead of leaving an empty object.
      if (!fichier.contains(CLE_TABLES_FIGEES)) return false;
      fichier.erase(CLE_TABLES_FIGEES);
      return true;
    }
    // Rebuilt in full from toutes, which also drops malformed entries that the reader ignored. A
    // new round's entry starts as null and becomes an array at its first push_back.
    complement::Objet j = complement::Objet::object();
    for (const auto& [r, jeux] : toutes)
      for (const auto& [cle, n] : jeux)
        j[std::to_string(r)].push_back({cle.first, cle.second, n.board, n.initial, n.fixe});
    fichier[CLE_TABLES_FIGEES] = j;
    return true;
  });
}

void Tournoi::ecrire_ordre_tables(const std::map<int, std::vector<std::pair<int, int>>>& ordres) {
  if (ordres.empty()) return;
  complement::modifier(path_, [&](complement::Objet& fichier) {
    auto toutes = ordres_tables(fichier);
    for (const auto& [ronde, jeux] : ordres) {
      // An empty list removes the round's fixed order; rounds absent from ordres keep theirs.
      if (jeux.empty())
        toutes.erase(ronde);
      else
        toutes[ronde] = jeux;
    }
    ordre_tables_ = toutes;
    oublier_appariements();
    if (toutes.empty()) {
      if (!fichier.contains(CLE_ORDRE_TABLES)) return false;
      fichier.erase(CLE_ORDRE_TABLES);
      return true;
    }
    complement::Objet j = complement::Objet::object();
    for (const auto& [ronde, jeux] : toutes)
      for (const auto& [blanc, noir] : jeux) j[std::to_string(ronde)].push_back({blanc, noir});
    fichier[CLE_ORDRE_TABLES] = j;
    return true;
  });
}

void Tournoi::ecrire_zero_zero(const Marques& ajouts, const Marques& retraits, bool tout) {
  complement::modifier(path_, [&](complement::Objet& fichier) {
    // With tout the file's marks are ignored and only ajouts remain. Otherwise removals come
    // before additions, so a mark in both sets ends up present. From (1,5) and (2,8), removing
    // (1,5) and adding (2,9) leaves (2,8) and (2,9), written as "2": [8, 9].
    Marques marques = tout ? Marques{} : marques_zero_zero(fichier);
    for (const auto& m : retraits) marques.erase(m);
    marques.insert(ajouts.begin(), ajouts.end());
    zero_zero_ = marques;
    oublier_appariements();
    if (marques.empty()) {
      if (!fichier.contains("zero_zero")) return false;
      fichier.erase("zero_zero");
      return true;
    }
    complement::Objet j = complement::Objet::object();
    for (const auto& [r, ref] : marques) j[std::to_string(r)].push_back(ref);
    fichier["zero_zero"] = j;
    return true;
  });
}

}  // namespace qovi::db
