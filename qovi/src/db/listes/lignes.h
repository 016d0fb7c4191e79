// The lines of a list: one per selected player, numbered from 1 in each group; the groupings and the
// page breaks a model may choose; the lines as the page builder takes them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "export/editions/page_html.h"
#include "fichier/tournoi.h"
#include "reference/referentiel.h"

namespace qovi::db::listes {

struct Modele;

inline constexpr int TRANCHE_ELO = 200;

// A tournament's place among the list's tournaments, by identity.
using Ordre = std::map<const Tournoi*, std::int64_t>;
using Paires = std::vector<std::pair<const Tournoi*, const Joueur*>>;

// Groups come in ascending key; players within keep their sorted order.
using CleGroupe = std::variant<std::int64_t, std::string>;
struct Groupe {
  CleGroupe cle;
  std::string titre;
};
using FonctionGroupe = Groupe (*)(const Tournoi& t, const Joueur& j, const Ordre& ordre);
struct Regroupement {
  std::string libelle;
  FonctionGroupe groupe;  // null for "" (no grouping)
};
const nlohmann::ordered_map<std::string, Regroupement>& REGROUPEMENTS();
extern const Table SAUTS;

Ordre ordre_tournois(const std::vector<const Tournoi*>& tournois);

// The group key decides the group: its first line gives the title every line of it bears.
struct Ligne {
  std::optional<std::string> titre;  // none without grouping
  std::vector<std::string> cellules;
  std::size_t groupe = 0;  // the group's place in the list, from 0
  bool operator==(const Ligne&) const = default;
};
std::vector<Ligne> _lignes(const Modele& modele, const Paires& paires,
                           const std::vector<const Tournoi*>& tournois);

// Each group opens with its title and its own count; cells carry their column's alignment.
LignesEdition rendu_html(const Modele& modele, const std::vector<Ligne>& lignes);
// (page-break code for the page builder, lines per page): none follows the editions options.
std::pair<std::optional<std::string>, std::optional<int>> saut_de_page(const Modele& modele);

}  // namespace qovi::db::listes
