// Checks of what a tournament file says of itself, for files another program, a damaged copy or a
// hand edit left: a file the model would read as something else is refused with what to correct.
#include <fmt/format.h>

#include <cctype>
#include <stdexcept>

#include "fichier/tournoi.h"
#include "fichier/stockage/schema.h"
#include "reference/referentiel.h"

namespace qovi::db {

namespace {

// Cut to the last round column, a larger count would change the tie-break cuts without a word.
std::optional<int> nbr_rondes_lisible(const std::optional<std::string>& valeur) {
  const std::optional<std::int64_t> n = valeur ? entier(Valeur{*valeur}) : std::nullopt;
  if (!n || *n < 1 || *n > NB_RONDES_MAX) return std::nullopt;
  return static_cast<int>(*n);
}

// A CHECK constraint in a table's definition: the keyword before its condition, not a name or a text
// holding the word.
bool contrainte_check(const std::string& sql) {
  const auto mot = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (std::size_t i = 0; i < sql.size();) {
    const char c = sql[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const std::size_t fin = sql.find(c == '[' ? ']' : c, i + 1);
      if (fin == std::string::npos) return false;
      i = fin + 1;
    } else if (sql.compare(i, 2, "--") == 0) {
      i = sql.find('\n', i);
    } else if (sql.compare(i, 2, "/*") == 0) {
      i = sql.find("*/", i + 2);
      if (i != std::string::npos) i += 2;
    } else if (mot(c)) {
      std::size_t fin = i;
      while (fin < sql.size() && mot(sql[fin])) ++fin;
      std::string m = sql.substr(i, fin - i);
      for (auto& x : m) x = static_cast<char>(std::toupper(static_cast<unsigned char>(x)));
      i = fin;
      while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
      if (m == "CHECK" && i < sql.size() && sql[i] == '(') return true;
    } else {
      ++i;
    }
  }
  return false;
}

std::string couleur(const std::string& cl) { return cl == "B" ? "Blancs" : "Noirs"; }

std::string resultat(int code) {
  if (code < 0 || code >= static_cast<int>(RES_STR.size()) || RES_STR[code].empty()) return "pas de résultat";
  return std::string(RES_STR[code]);
}

// What a paired record's opponent says of that round, when it does not answer it; "" when it does.
// The colours are left to the consistency check: a swap cut short leaves both on one colour, scores
// unchanged, and the companion repairs it from the file.
std::string desaccord(const Tournoi& t, const Joueur& j, int r) {
  const Partie& p = j.parties[static_cast<std::size_t>(r)];
  if (*p.adv == j.ref) return fmt::format("{} apparié contre lui-même", j.nom_complet());
  const Joueur* adv = t.joueur(*p.adv);
  if (!adv)
    return fmt::format("{} contre Ref {}, qui n'est pas un joueur du tournoi", j.nom_complet(), *p.adv);
  const Partie& q = adv->parties[static_cast<std::size_t>(r)];
  if (!q.appariee || q.adv != j.ref) {
    const Joueur* autre = q.adv && *q.adv != EXEMPT_REF ? t.joueur(*q.adv) : nullptr;
    const std::string chez = !q.appariee            ? "n'est pas apparié"
                             : *q.adv == EXEMPT_REF ? "est exempt"
                             : autre                ? "joue contre " + autre->nom_complet()
                                                    : fmt::format("joue contre Ref {}", *q.adv);
    return fmt::format("{} ({}) contre {}, mais {} {}", j.nom_complet(), couleur(p.cl), adv->nom_complet(),
                       adv->nom_complet(), chez);
  }
  // One side without a result is a result write cut short: the tab and the standings both count each
  // side's own record, and the companion completes it when the result is sent again.
  if (p.res != 0 && q.res != 0 && q.res != RES_INVERSE[static_cast<std::size_t>(p.res)]) {
    const bool blanc = p.cl == "B";
    return fmt::format("{} - {} : résultats incompatibles (« {} » chez les Blancs, « {} » chez les Noirs)",
                       (blanc ? j : *adv).nom_complet(), (blanc ? *adv : j).nom_complet(),
                       resultat(blanc ? p.res : q.res), resultat(blanc ? q.res : p.res));
  }
  return "";
}

}  // namespace

// An unreadable count would open the tournament as one without rounds, every result hidden; of two
// rows, one would be read and the other written.
void Tournoi::verifier_nbr_rondes() {
  const std::optional<std::string> valeur = info_de("NbrRondes");
  const auto compte =
      conn().cursor().execute("SELECT COUNT(*) FROM INFO WHERE Variable = 'NbrRondes'").fetchone();
  const std::int64_t lignes = compte ? entier(compte->at(0)).value_or(0) : 0;
  if (lignes > 1)
    throw FichierRefuse(fmt::format(
        "Fichier de tournoi endommagé : la variable NbrRondes figure {} fois dans la table INFO ({})", lignes,
        path_.string()));
  if (nbr_rondes_lisible(valeur)) return;
  throw FichierRefuse(fmt::format(
      "Fichier de tournoi endommagé : nombre de rondes illisible « {} » dans la variable NbrRondes de la "
      "table INFO (1 à {}) ({})",
      valeur.value_or(""), NB_RONDES_MAX, path_.string()));
}

void Tournoi::verifier_objets() {
  std::vector<std::string> objets;
  for (const auto& l : conn().cursor().execute(SQL_OBJETS_ETRANGERS).fetchall())
    objets.push_back(objet_etranger(texte(l.at(0)), texte(l.at(1))));
  std::vector<std::string> contraintes;
  for (const auto& l : conn()
                           .cursor()
                           .execute("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid")
                           .fetchall()) {
    const std::string table = texte(l.at(0));
    if (!table_du_schema(table)) continue;
    if (contrainte_check(texte(l.at(1))))
      contraintes.push_back(fmt::format("contrainte CHECK de la table « {} »", table));
    for (const auto& i : conn().cursor().execute("PRAGMA index_list(" + table + ")").fetchall()) {
      if (i.size() < 4 || entier(i.at(2)).value_or(0) == 0 || texte(i.at(3)) == "pk") continue;
      contraintes.push_back(texte(i.at(3)) == "u" ? fmt::format("contrainte UNIQUE de la table « {} »", table)
                                                  : fmt::format("index unique « {} » de la table « {} »",
                                                                nom_cite(texte(i.at(1))), table));
    }
  }
  if (objets.empty() && contraintes.empty()) return;
  std::string liste;
  for (const auto* l : {&objets, &contraintes})
    for (const auto& o : *l) liste += (liste.empty() ? "" : ", ") + o;
  std::string pourquoi;
  if (!objets.empty()) pourquoi = "un déclencheur modifierait le tournoi à chaque écriture";
  if (!contraintes.empty())
    pourquoi += (pourquoi.empty() ? "" : " ; ") + std::string("une contrainte refuserait des saisies");
  throw FichierRefuse(
      fmt::format("Fichier de tournoi refusé : {}, que nos programmes ne créent pas ({}) ({})", liste,
                  pourquoi, path_.string()));
}

// Counted before the rows are read: a huge table would hold the window for minutes, then fail later.
void Tournoi::verifier_nombre_joueurs() {
  const auto compte =
      conn()
          .cursor()
          .execute("SELECT COUNT(*) FROM JOUEUR WHERE [Ref] IS NOT ?", {std::int64_t{EXEMPT_REF}})
          .fetchone();
  const std::int64_t n = compte ? entier(compte->at(0)).value_or(0) : 0;
  if (n <= JOUEURS_MAX) return;
  throw FichierRefuse(fmt::format(
      "Fichier de tournoi refusé : {} joueurs dans la table JOUEUR, un tournoi en compte au plus {} ({})", n,
      JOUEURS_MAX, path_.string()));
}

void Tournoi::verifier_nbr_rondes_voulu(const std::string& valeur) const {
  const std::optional<int> n = nbr_rondes_lisible(valeur);
  if (!n)
    throw std::invalid_argument(
        fmt::format("Nombre de rondes invalide : « {} » (1 à {})", valeur, NB_RONDES_MAX));
  for (int r = nbr_rondes(); r > *n; --r)
    for (const auto& [ref, j] : joueurs_) {
      const Partie& p = j.parties[static_cast<std::size_t>(r)];
      if (p.res != 0 || p.adv_note.value_or(0) != 0)
        throw std::invalid_argument(fmt::format(
            "Nombre de rondes {} impossible : la ronde {} a déjà des appariements ou des résultats", *n, r));
    }
}

// A game noted on one side only would count in the standings and the pairing engine's history
// otherwise than in the tab's own scores.
void Tournoi::verifier_parties() const {
  for (int r = 1; r <= nbr_rondes(); ++r)
    for (int ref : ordre_) {
      const Joueur& j = joueurs_.at(ref);
      const Partie& p = j.parties[static_cast<std::size_t>(r)];
      if (!p.appariee || *p.adv == EXEMPT_REF) continue;
      const std::string texte = desaccord(*this, j, r);
      if (!texte.empty())
        throw FichierRefuse(
            fmt::format("Fichier de tournoi endommagé : ronde {} : {} dans la table JOUEUR ({})", r, texte,
                        path_.string()));
    }
  // A result without a game would count in the tab's scores and nowhere else, a colour without its opponent
  // included. Such a colour without a result is the pairing check's: it tells the arbiter as the tab opens.
  for (int r = 1; r <= nbr_rondes(); ++r)
    for (int ref : ordre_) {
      const Joueur& j = joueurs_.at(ref);
      const Partie& p = j.parties[static_cast<std::size_t>(r)];
      const bool exemption = p.cl == "F" && (p.res == 2 || p.res == 6);
      if (p.appariee || p.res == 0 || exemption) continue;
      throw FichierRefuse(fmt::format(
          "Fichier de tournoi endommagé : ronde {} : résultat « {} » de {}, qui n'est ni apparié ni exempt, "
          "dans la table JOUEUR ({})",
          r, resultat(p.res), j.nom_complet(), path_.string()));
    }
}

}  // namespace qovi::db
