// The tournament's connection: read by anyone, written through the write step alone.
#include <cctype>
#include <stdexcept>

#include "fichier/tournoi.h"

namespace qovi::db {

namespace {

// A single SELECT: a statement of another kind, or a second statement after it, could write.
bool une_selection(std::string_view sql) {
  while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.front()))) sql.remove_prefix(1);
  while (!sql.empty() && (std::isspace(static_cast<unsigned char>(sql.back())) || sql.back() == ';'))
    sql.remove_suffix(1);
  constexpr std::string_view mot = "SELECT";
  if (sql.size() <= mot.size() || sql.find(';') != std::string_view::npos) return false;
  for (std::size_t i = 0; i < mot.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(sql[i])) != mot[i]) return false;
  return std::isspace(static_cast<unsigned char>(sql[mot.size()])) != 0;
}

}  // namespace

std::vector<Ligne> LectureTournoi::lire(std::string_view sql, const std::vector<Valeur>& parametres) const {
  if (!une_selection(sql))
    throw std::logic_error("Lecture refusée : seule une requête SELECT se lit hors d'une écriture");
  return c_.cursor().execute(sql, parametres).fetchall();
}

std::optional<Ligne> LectureTournoi::lire_une(std::string_view sql,
                                              const std::vector<Valeur>& parametres) const {
  auto lignes = lire(sql, parametres);
  if (lignes.empty()) return std::nullopt;
  return std::move(lignes.front());
}

Connexion& Tournoi::conn() {
  if (!conn_ || !conn_->ouverte()) throw ErreurOdbc("08003", "Tournoi fermé : " + path_.string());
  return *conn_;
}

// A read changes nothing of the model: its connection is taken from a const tournament.
LectureTournoi Tournoi::lecture() const { return LectureTournoi(const_cast<Tournoi&>(*this).conn()); }

}  // namespace qovi::db
