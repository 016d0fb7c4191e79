/*
 * Sorts a driver's error text into a failure of the file and supplies the French sentence for it.
 * Matching is by substring on a lower-cased copy, so a prefix such as "[SQLite]" or a trailing
 * code does not matter. Damage is tested apart, by endommage, and has no Panne value.
 */
#include "fichier/odbc/pannes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace qovi::db {

namespace {

// SQLite's own texts, which the driver passes on.
constexpr std::array<std::pair<std::string_view, Panne>, 7> TEXTES_PANNES = {{
    {"database or disk is full", Panne::disque_plein},
    {"readonly database", Panne::lecture_seule},
    {"read-only", Panne::lecture_seule},
    {"unable to open database file", Panne::lecture_seule},
    {"disk i/o error", Panne::entree_sortie},
    {"database is locked", Panne::verrouille},
    {"is locked", Panne::verrouille},
}};

}  // namespace

std::optional<Panne> panne(std::string_view texte_pilote) {
  std::string t(texte_pilote);
  // The lambda takes unsigned char because tolower is undefined for negative values, which
  // accented bytes can be. The table's texts must stay lower case to match: "[SQLite]disk I/O
  // error (10)" then contains "disk i/o error" and gives entree_sortie.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [texte, p] : TEXTES_PANNES)
    if (t.find(texte) != std::string::npos) return p;
  return std::nullopt;
}

bool endommage(std::string_view texte_pilote) {
  std::string t(texte_pilote);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  return t.find("malformed") != std::string::npos || t.find("not a database") != std::string::npos;
}

std::string message_panne(Panne p) {
  switch (p) {
    case Panne::disque_plein:
      return "Disque plein : le fichier du tournoi n'a pas pu être modifié. Libérez de la place sur le "
             "disque, "
             "puis recommencez.";
    case Panne::lecture_seule:
      return "Fichier en lecture seule : le fichier du tournoi ne peut pas être modifié (droits du fichier "
             "ou "
             "de son dossier, support protégé en écriture).";
    case Panne::entree_sortie:
      return "Erreur de lecture ou d'écriture sur le disque : le fichier du tournoi n'a pas pu être modifié "
             "(clé USB retirée, partage réseau coupé ?). Vérifiez le support, puis recommencez.";
    case Panne::verrouille:
      return "Fichier verrouillé par un autre programme : réessayez dans un instant.";
  }
  // Reached only by a value outside the enumeration; the caller then gets an empty text.
  return {};
}

}  // namespace qovi::db
