/*
 * Holds the table definitions once and derives from them the column lists, the checks on a file's
 * columns and table names, and the SQL of the blank tournament. Types are kept in Access form;
 * instructions_vierge builds its statements in that form and passes them through traduire_sql
 * last. The definitions are built once and handed out by reference, so callers share the same
 * objects. The remaining functions word foreign objects for messages.
 */
#include "fichier/stockage/schema.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "fichier/odbc/dialecte.h"

namespace qovi::db {

namespace {

// The order here sets both the order of CHAMPS_JOUEUR and that of the columns in a new JOUEUR
// table, so a column moved or inserted shifts both; "Nom" has to stay third.
const std::vector<ColonneSchema> CARTE = {
    {"RefFFE", "LONG"},
    {"NrFFE", "TEXT(10)"},
    {"Nom", "TEXT(60)"},
    {"Prenom", "TEXT(60)"},
    {"Sexe", "TEXT(1)"},
    {"NeLe", "DATETIME"},
    {"Cat", "TEXT(4)"},
    {"AffType", "TEXT(1)"},
    {"Elo", "LONG"},
    {"Fide", "TEXT(1)"},
    {"Rapide", "LONG"},
    {"RapideFide", "TEXT(1)"},
    {"Blitz", "LONG"},
    {"BlitzFide", "TEXT(1)"},
    {"FideCode", "TEXT(16)"},
    {"FideTitre", "TEXT(3)"},
    {"Federation", "TEXT(3)"},
    {"ClubRef", "LONG"},
    {"Club", "TEXT(100)"},
    {"Ligue", "TEXT(3)"},
    {"Adresse", "TEXT(255)"},
    {"CP", "TEXT(10)"},
    {"Tel", "TEXT(30)"},
    {"EMail", "TEXT(100)"},
    {"Commentaire", "TEXT(255)"},
    {"InscriptionRegle", "CURRENCY"},
    {"InscriptionDu", "CURRENCY"},
    {"Pointe", "YESNO"},
    {"Fixe", "LONG"},
};

std::vector<std::string> noms(const std::vector<ColonneSchema>& cols) {
  std::vector<std::string> n;
  for (const auto& c : cols) n.push_back(c.nom);
  return n;
}

// `cle` names the primary key column; an empty one matches no column, which is how INFO gets no
// key. For CLUB with "Ref" the text starts "CREATE TABLE CLUB ([Ref] LONG PRIMARY KEY, [NrFFE]
// TEXT(10)".
std::string creer(const TableSchema& t, const std::string& cle) {
  std::string s = "CREATE TABLE " + t.nom + " (";
  for (std::size_t i = 0; i < t.colonnes.size(); ++i) {
    const auto& c = t.colonnes[i];
    s += (i ? ", [" : "[") + c.nom + "] " + c.type;
    if (c.nom == cle) s += " PRIMARY KEY";
  }
  return s + ")";
}

// Quotes a value for SQL by doubling each apostrophe: l'Open becomes 'l''Open'.
std::string litteral(const std::string& v) {
  std::string s = "'";
  for (char c : v) {
    if (c == '\'') s += '\'';
    s += c;
  }
  return s + "'";
}

}  // namespace

// Has to stay below CARTE: globals of one source file are initialised in the order they are
// written, and this one reads CARTE.
const std::vector<std::string> CHAMPS_JOUEUR = noms(CARTE);

std::string rd(int ronde) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "Rd%02d", ronde);
  return buf;
}

const TableSchema& table_info() {
  static const TableSchema t{"INFO", {{"Variable", "TEXT(50)"}, {"Value", "TEXT(255)"}}};
  return t;
}

const TableSchema& table_joueur() {
  // Built on the first call: Ref, the 29 card columns, then 3 for each of the 24 rounds, 102 in
  // all.
  static const TableSchema t = [] {
    TableSchema j{"JOUEUR", {{"Ref", "LONG"}}};
    j.colonnes.insert(j.colonnes.end(), CARTE.begin(), CARTE.end());
    for (int r = 1; r <= NB_RONDES_MAX; ++r) {
      j.colonnes.push_back({rd(r) + "Cl", "TEXT(1)"});
      j.colonnes.push_back({rd(r) + "Adv", "LONG"});
      j.colonnes.push_back({rd(r) + "Res", "LONG"});
    }
    return j;
  }();
  return t;
}

const TableSchema& table_club() {
  static const TableSchema t{"CLUB",
                             {{"Ref", "LONG"},
                              {"NrFFE", "TEXT(10)"},
                              {"Nom", "TEXT(100)"},
                              {"Ligue", "TEXT(3)"},
                              {"Commune", "TEXT(100)"}}};
  return t;
}

std::vector<std::string> colonnes_manquantes_joueur(const std::vector<std::string>& colonnes) {
  auto majuscules = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  std::set<std::string> presentes;
  for (const auto& c : colonnes) presentes.insert(majuscules(c));
  std::vector<std::string> manquantes;
  for (const auto& c : table_joueur().colonnes) {
    // Card columns are let through when absent. The prefix test relies on no card column starting
    // with "Rd"; one that did would become required.
    bool requise = c.nom == "Ref" || c.nom.starts_with("Rd");
    if (requise && !presentes.contains(majuscules(c.nom))) manquantes.push_back(c.nom);
  }
  return manquantes;
}

// The name must match in exact case, unlike in colonnes_manquantes_joueur.
std::string type_colonne_joueur(const std::string& nom) {
  for (const auto& c : table_joueur().colonnes)
    if (c.nom == nom) return c.type;
  return {};
}

// Numbers are written as text because INFO's Value column is TEXT. The rows are inserted in this
// order.
const std::vector<std::pair<std::string, std::string>>& info_vierge() {
  static const std::vector<std::pair<std::string, std::string>> v = {
      {"Nom", ""},
      {"Lieu", ""},
      {"DateDebut", ""},
      {"DateFin", ""},
      {"Arbitre", ""},
      {"Cadence", ""},
      {"Homologation", ""},
      {"Version", "1"},
      {"Genre", "Suisse"},
      {"Pairing", "Standard"},
      {"NbrRondes", "7"},
      {"RondeActive", "0"},
      {"Dep1", "Brésilien"},
      {"Dep2", "Solkoff"},
      {"Dep3", "Performance"},
      {"FormatSaisie", "International"},
      {"ClassElo", "Elo"},
      {"Protection", "Aucune"},
  };
  return v;
}

// A type other than "trigger" or "table" is worded as a view.
std::string objet_etranger(const std::string& type, const std::string& nom) {
  return (type == "trigger" ? "déclencheur « "
          : type == "table" ? "table « "
                            : "vue « ") +
         nom_cite(nom) + " »";
}

std::string nom_cite(std::string_view nom) {
  if (nom.size() <= NOM_CITE_MAX) return std::string(nom);
  // nom[n] is the first byte dropped. While it is a UTF-8 continuation byte the cut moves back:
  // with a two-byte "é" at bytes 59 and 60, n goes from 60 to 59 and the whole letter is left out.
  // The "…" comes on top of the limit.
  std::size_t n = NOM_CITE_MAX;
  while (n > 0 && (static_cast<unsigned char>(nom[n]) & 0xC0) == 0x80) --n;  // inside a character
  return std::string(nom.substr(0, n)) + "…";
}

bool table_du_schema(const std::string& nom) {
  const auto pareil = [&nom](const std::string& n) {
    // Sizes are compared first because std::equal reads as many characters from `n` as `nom` has.
    return nom.size() == n.size() && std::equal(nom.begin(), nom.end(), n.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  };
  return pareil(table_info().nom) || pareil(table_joueur().nom) || pareil(table_club().nom);
}

std::vector<std::string> instructions_vierge() {
  std::vector<std::string> s = {
      creer(table_info(), ""),
      creer(table_joueur(), "Ref"),
      creer(table_club(), "Ref"),
  };
  for (const auto& [var, val] : info_vierge())
    s.push_back("INSERT INTO INFO (Variable, [Value]) VALUES (" + litteral(var) + ", " + litteral(val) + ")");
  // The bye's row: the literal 1 has to equal EXEMPT_REF.
  std::string bye = "INSERT INTO JOUEUR ([Ref], [Nom]";
  std::string valeurs = ") VALUES (1, 'EXEMPT'";
  // Column names and values grow in step, three per round, so both lists end with 74 entries.
  for (int r = 1; r <= NB_RONDES_MAX; ++r) {
    bye += ", [" + rd(r) + "Cl], [" + rd(r) + "Adv], [" + rd(r) + "Res]";
    valeurs += ", 'R', 0, 0";
  }
  s.push_back(bye + valeurs + ")");
  for (auto& i : s) i = traduire_sql(i);
  return s;
}

}  // namespace qovi::db
