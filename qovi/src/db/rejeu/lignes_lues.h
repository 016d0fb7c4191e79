// Journal lines as the replay reads them, without the tournament: what each changes, under which key.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/journal.h"

namespace qovi::db::rejeu {

enum class Genre {
  resultat,
  permuter,
  pointage,
  commentaire,
  absence,
  fiche,
  appariement,
  desappariement,
  variable,
  reglage,
  coupe,
  inscription,
  suppression,
  autre
};

// What a line changes, read without the tournament. Result codes are seen from the side of the game's
// lower Ref, so that a line written from either side names the same value.
struct Lecture {
  Genre genre = Genre::autre;
  std::string cle{};
  std::string avant{}, apres{};
  int ronde = 0, blanc = 0, noir = 0;
  bool inverse = false;   // the line's White is the game's higher Ref
  std::string statut{};   // absences: the status to set ("abandon" and "retour" reach later rounds)
  std::string colonne{};  // card fields, tournament variables and cup keys
  std::string raison{};   // why an unreplayable line is ignored
};

std::optional<int> entier_de(const std::optional<std::int64_t>& v);
std::optional<int> entier_de(const Valeur& v);
std::string texte_de(const Valeur& v);
// A result code seen from the game's lower Ref.
std::string code_normal(int code, bool inverse);

Lecture lire_resultat(const LigneJournal& l);
Lecture lire(const LigneJournal& l);
// One reading per line, in their order; a result line followed by its failure mark was never written:
// both are ignored.
std::vector<Lecture> lectures_de(const std::vector<LigneJournal>& lignes);

// Boards compare without their colours: a swap entered since has its own line.
using Tables = std::set<std::pair<int, int>>;
Tables tables_de(std::string_view texte);

// A withdrawal or a return reaches the rounds after its own.
bool etendue(const Lecture& l);

}  // namespace qovi::db::rejeu
