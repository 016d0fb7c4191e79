// Players through the clipboard: the four-column copy text of player records, and pasted lines
// (codes, then an optional name) identified in the federation player base.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fichier/odbc/valeur.h"
#include "reference/ffe.h"

namespace qovi::db::pasted_players {

// Lines of a paste that are read; the next ones are refused with one reason.
inline constexpr std::size_t LIGNES_MAX = 2000;
// Characters of a line shown in its reason.
inline constexpr std::size_t EXTRAIT_MAX = 40;

struct Analyse {
  std::vector<Fiche> joueurs;
  std::vector<Fiche> code_seul;
  std::vector<std::string> rejets;
};

struct LigneLue {
  std::string code;  // FFE code, upper case
  std::string fide;  // canonical FIDE id
  std::string nom;
  std::string prenom;
  bool operator==(const LigneLue&) const = default;
};

// NrFFE, FIDE id, surname, first name: tab-separated, lines joined by CR LF, no final line end.
std::string texte(const std::vector<Fiche>& fiches);

// Every non-blank line after an optional header: its player, or its reason in `rejets`. Only failures
// of the base (or of the identification other than std::invalid_argument) pass through.
Analyse analyser(BaseFFE& base, std::string_view contenu);

// std::invalid_argument carrying the reason of a line that cannot be read.
LigneLue lire_ligne(const std::vector<std::string>& cellules);

// Digits without leading zeros, compared as text whatever their number; "" for no FIDE id.
std::string _fide(const Valeur& v);
// Cut at the first of tab, ";" and "," that the line holds; cells trimmed, empty ones kept.
std::vector<std::string> _cellules(std::string_view ligne);
bool _est_entete(const std::vector<std::string>& cellules);
bool _est_code(std::string_view v);
// (FFE code, FIDE id) of the code cells; std::invalid_argument with the reason.
std::pair<std::string, std::string> _classer_codes(const std::vector<std::string>& valeurs);
// The base's record of the line's player; std::invalid_argument with the reason.
Fiche _identifier(BaseFFE& base, std::int64_t numero, const LigneLue& ligne);

}  // namespace qovi::db::pasted_players
