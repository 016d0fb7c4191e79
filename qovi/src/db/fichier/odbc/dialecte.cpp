/*
 * Rewrites one SQL statement by cutting it into tokens, changing the text of some, and joining
 * them again. The first word that is not blank picks the rewrite: column types for CREATE or
 * ALTER, the row limit for SELECT. Quoted texts and bracketed names are single tokens of their own
 * kinds, which the rewrites pass over. Tokens a rewrite drops are emptied, not removed, so the
 * indices it holds stay valid.
 */
#include "fichier/odbc/dialecte.h"

#include <cctype>
#include <vector>

namespace qovi::db {

namespace {

enum class Sorte { Mot, Nombre, Litteral, Identifiant, Blanc, Autre };

struct Jeton {
  Sorte sorte;
  std::string texte;
};

// '@' keeps @@IDENTITY in one token, as traduire_sql compares it whole; bytes from 0x80 up keep
// accented UTF-8 letters inside their word.
bool car_mot(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Reads up to the closing delimiter; a doubled closing quote stays inside the literal.
std::size_t fin_delimitee(std::string_view s, std::size_t i, char fin) {
  ++i;
  while (i < s.size()) {
    if (s[i] == fin) {
      // With 'l''an' the quotes at 2 and 3 are skipped as a pair and 7 is returned, one past the
      // last quote. A ']' closes at its first occurrence.
      if (fin != ']' && i + 1 < s.size() && s[i + 1] == fin) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  // Without a closing delimiter, the token runs to the end of the statement.
  return s.size();
}

std::vector<Jeton> decouper(std::string_view s) {
  std::vector<Jeton> jetons;
  std::size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    std::size_t j = i + 1;
    Sorte sorte = Sorte::Autre;
    if (c == '\'' || c == '"') {
      j = fin_delimitee(s, i, c);
      sorte = c == '\'' ? Sorte::Litteral : Sorte::Identifiant;
    } else if (c == '[') {
      j = fin_delimitee(s, i, ']');
      sorte = Sorte::Identifiant;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
      sorte = Sorte::Blanc;
    } else if (car_mot(c)) {
      while (j < s.size() && car_mot(s[j])) ++j;
      // Only a run made entirely of digits is a Nombre: 10 is one, T4 is a Mot.
      bool chiffres = true;
      for (std::size_t k = i; k < j; ++k)
        chiffres = chiffres && std::isdigit(static_cast<unsigned char>(s[k]));
      sorte = chiffres ? Sorte::Nombre : Sorte::Mot;
    }
    // Every character lands in exactly one token, blanks included, so joining untouched tokens
    // gives the statement back unchanged.
    jetons.push_back({sorte, std::string(s.substr(i, j - i))});
    i = j;
  }
  return jetons;
}

std::string majuscules(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// `mot` must be given in capitals, since only the token's side is converted.
bool est_mot(const Jeton& j, std::string_view mot) {
  return j.sorte == Sorte::Mot && majuscules(j.texte) == mot;
}

// Index of the next token that is not white space, from i on.
std::size_t suivant(const std::vector<Jeton>& js, std::size_t i) {
  while (i < js.size() && js[i].sorte == Sorte::Blanc) ++i;
  return i;
}

const char* type_sqlite(const std::string& mot) {
  struct Paire {
    const char* access;
    const char* sqlite;
  };
  static const Paire table[] = {
      {"MEMO", "TEXT"},    {"LONGTEXT", "TEXT"},    {"LONGCHAR", "TEXT"},  {"NOTE", "TEXT"},
      {"LONG", "INTEGER"}, {"INTEGER4", "INTEGER"}, {"SHORT", "SMALLINT"}, {"BYTE", "TINYINT"},
      {"SINGLE", "REAL"},  {"CURRENCY", "DOUBLE"},  {"MONEY", "DOUBLE"},   {"YESNO", "BIT"},
      {"LOGICAL", "BIT"},
  };
  for (const auto& p : table)
    if (mot == p.access) return p.sqlite;
  // Null tells the caller to keep the word as written.
  return nullptr;
}

void traduire_types(std::vector<Jeton>& js) {
  for (std::size_t i = 0; i < js.size(); ++i) {
    if (js[i].sorte != Sorte::Mot) continue;
    std::string mot = majuscules(js[i].texte);
    if (mot == "COUNTER" || mot == "AUTOINCREMENT") {
      js[i].texte = "INTEGER PRIMARY KEY AUTOINCREMENT";
      std::size_t p = suivant(js, i + 1);
      std::size_t k = p < js.size() ? suivant(js, p + 1) : js.size();
      if (p < js.size() && k < js.size() && est_mot(js[p], "PRIMARY") && est_mot(js[k], "KEY")) {
        // The replacement already holds PRIMARY KEY: "COUNTER PRIMARY KEY" would otherwise declare
        // it twice.
        for (std::size_t x = i + 1; x <= k; ++x) js[x].texte.clear();
      }
    } else if (const char* t = type_sqlite(mot)) {
      js[i].texte = t;
    }
  }
}

// SELECT [DISTINCT] TOP n ... -> SELECT [DISTINCT] ... LIMIT n
void traduire_top(std::vector<Jeton>& js, std::size_t select) {
  std::size_t p = suivant(js, select + 1);
  if (p < js.size() && est_mot(js[p], "DISTINCT")) p = suivant(js, p + 1);
  if (p >= js.size() || !est_mot(js[p], "TOP")) return;
  std::size_t n = suivant(js, p + 1);
  // Nothing has been changed yet, so a TOP without a plain number leaves the statement as it was.
  if (n >= js.size() || js[n].sorte != Sorte::Nombre) return;
  std::string limite = js[n].texte;
  for (std::size_t x = p; x < n; ++x) js[x].texte.clear();
  js[n].texte.clear();
  if (n + 1 < js.size() && js[n + 1].sorte == Sorte::Blanc) js[n + 1].texte.clear();
  // Trailing blanks and ';' stay after the LIMIT clause.
  std::size_t fin = js.size();
  // "SELECT TOP 5 Nom FROM JOUEUR;" becomes "SELECT Nom FROM JOUEUR LIMIT 5;".
  while (fin > 0 &&
         (js[fin - 1].sorte == Sorte::Blanc || js[fin - 1].texte == ";" || js[fin - 1].texte.empty()))
    --fin;
  js.insert(js.begin() + static_cast<std::ptrdiff_t>(fin), Jeton{Sorte::Autre, " LIMIT " + limite});
}

}  // namespace

std::string traduire_sql(std::string_view sql) {
  auto js = decouper(sql);
  std::size_t premier = suivant(js, 0);
  if (premier < js.size()) {
    // Types are translated only here, so a column named like one keeps its name in a SELECT.
    if (est_mot(js[premier], "CREATE") || est_mot(js[premier], "ALTER")) traduire_types(js);
    if (est_mot(js[premier], "SELECT")) traduire_top(js, premier);
  }
  std::string sortie;
  sortie.reserve(sql.size() + 16);
  for (const auto& j : js) {
    if (j.sorte == Sorte::Mot && majuscules(j.texte) == "@@IDENTITY")
      sortie += "last_insert_rowid()";
    else
      sortie += j.texte;
  }
  return sortie;
}

}  // namespace qovi::db
