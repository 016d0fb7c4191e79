// ODBC connections and cursors. The only door to sql.h: nothing here names an ODBC type, so
// windowing headers that switch ODBC to its UTF-16 entry points never meet it. Texts are UTF-8.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fichier/odbc/valeur.h"

namespace qovi::db {

// A driver failure. what() is the French text of a failure of the file itself (full disk, read-only
// file, I/O error, locked file: fichier/odbc/pannes.h), else the driver's own text with the SQL state in
// front; the driver's text is always kept, so that a busy or locked file can be told apart.
class ErreurOdbc : public std::runtime_error {
 public:
  ErreurOdbc(std::string etat, std::string texte_pilote);
  const std::string& etat() const { return etat_; }
  const std::string& texte_pilote() const { return texte_pilote_; }
  // The driver's text with the SQL state in front, for logs.
  std::string diagnostic() const;
  // True when another connection holds the file (busy timeout ran out, file locked).
  bool verrouille() const;

 private:
  std::string etat_;
  std::string texte_pilote_;
};

using Ligne = std::vector<Valeur>;

class Connexion;

// One statement at a time with "?" parameters in order. Rows are fetched whole when the
// statement runs, so no read lock outlives execute().
class Curseur {
 public:
  Curseur(Curseur&&) noexcept;
  Curseur& operator=(Curseur&&) noexcept;
  ~Curseur();

  Curseur& execute(std::string_view sql, const std::vector<Valeur>& parametres = {});
  // One statement that returns no rows (UPDATE, INSERT, DELETE) run once per parameter list, prepared
  // once; `rowcount` is the sum. Stops at the first failure, which is raised.
  Curseur& executemany(std::string_view sql, const std::vector<std::vector<Valeur>>& lignes);
  std::vector<Ligne> fetchall();
  std::optional<Ligne> fetchone();
  // Rows changed by the last INSERT, UPDATE or DELETE (0 when none matched).
  long rowcount() const { return rowcount_; }
  const std::vector<std::string>& colonnes() const { return colonnes_; }

 private:
  friend class Connexion;
  explicit Curseur(Connexion& c);
  struct Impl;
  void executer(std::string texte_sql, const std::vector<Valeur>& parametres);
  void executer_plusieurs(std::string texte_sql, const std::vector<std::vector<Valeur>>& lignes);
  // `executer` run on the translated statement, the last statement's rows forgotten first; the
  // connection's lost transaction raised, and a failure that ended the transaction noted.
  Curseur& sous_controle(std::string_view sql, const std::function<void(std::string)>& executer);
  std::unique_ptr<Impl> impl_;
  std::vector<Ligne> lignes_;
  std::size_t lu_ = 0;
  long rowcount_ = -1;
  std::vector<std::string> colonnes_;
};

struct DescriptionColonne {
  std::string nom;
  std::string type;  // the driver's type name
};

// Set before connecting; drivers that ignore an attribute are not refused for it.
struct OptionsConnexion {
  std::optional<int> delai_connexion_s;  // login time-out
  bool lecture_seule = false;            // the read-only access mode
  // The file the connection is on. `avant_lecture` runs before the connection opens it and before each
  // statement that begins a read of it, while no connection of this program on it is inside a transaction
  // (the journal beside it may then be ours); when it throws, every connection of this program on the file
  // is closed, to be opened again at its next statement. `avant_fermeture` runs before the connection closes.
  std::string fichier{};
  std::function<void()> avant_lecture{};
  std::function<void()> avant_fermeture{};
};

class Connexion {
 public:
  // Opens a connection from a full ODBC connection string.
  explicit Connexion(const std::string& chaine, const OptionsConnexion& options = {});
  Connexion(Connexion&&) noexcept;
  Connexion& operator=(Connexion&&) noexcept;
  ~Connexion();

  Curseur cursor();
  void close();
  bool ouverte() const;

  // Statements apply at once (autocommit) except between commencer() and valider()/annuler().
  // `immediat` takes the file's write lock at once (waiting for another writer up to the busy time-out),
  // so that what is read next stays what the file holds until the commit; the pages the connection kept are
  // dropped then, so that the write reads what it changes from the disk.
  void commencer(bool immediat = false);
  void valider();
  void annuler();
  bool en_transaction() const;

  // Catalog: user tables, and the columns of one table in their order.
  std::vector<std::string> tables();
  std::vector<DescriptionColonne> colonnes(const std::string& table);

 private:
  friend class Curseur;
  void confirmer_catalogue_vide(const std::string& table = "");
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One transaction per action: rolled back unless valider() is reached. Inside a transaction already
// open on the connection it joins that one: the outer one commits or rolls back the whole.
class Transaction {
 public:
  explicit Transaction(Connexion& c, bool immediat = false);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();
  void valider();

 private:
  Connexion& c_;
  bool fini_ = false;
  bool jointe_ = false;
};

// Told the driver's own text (SQL state in front) of every failure it reports, for the program's log:
// what() may be the French text shown to the user instead. Set once at start-up.
extern std::function<void(const std::string&)> noter_erreur_pilote;

// The library of a driver registered with the driver manager (its "Driver" attribute), or none.
std::optional<std::string> bibliotheque_pilote(const std::string& nom);

}  // namespace qovi::db
