// Narrow (UTF-8) ODBC entry points only: no file that sees these headers may see UNICODE.
#ifndef SQL_NOUNICODEMAP
#define SQL_NOUNICODEMAP
#endif
#include "fichier/odbc/odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "fichier/odbc/dialecte.h"
#include "fichier/odbc/pannes.h"

namespace qovi::db {

namespace {

SQLHENV environnement() {
  static SQLHENV env = [] {
    SQLHENV e = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e)))
      throw ErreurOdbc("HY001", "Environnement ODBC indisponible");
    SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    return e;
  }();
  return env;
}

ErreurOdbc diagnostic(SQLSMALLINT genre, SQLHANDLE h, std::string_view contexte = {}) {
  std::string etat;
  std::string texte;
  for (SQLSMALLINT i = 1;; ++i) {
    SQLCHAR sqlstate[6] = {};
    SQLINTEGER natif = 0;
    SQLCHAR message[1024] = {};
    SQLSMALLINT lg = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(genre, h, i, sqlstate, &natif, message, sizeof message, &lg))) break;
    if (etat.empty()) etat = reinterpret_cast<char*>(sqlstate);
    if (!texte.empty()) texte += "; ";
    texte += reinterpret_cast<char*>(message);
  }
  if (texte.empty()) texte = "erreur ODBC sans diagnostic";
  if (!contexte.empty()) texte += std::string(" [") + std::string(contexte) + "]";
  ErreurOdbc e(etat, texte);
  if (noter_erreur_pilote && panne(texte)) noter_erreur_pilote(e.diagnostic());
  return e;
}

void verifier(SQLRETURN rc, SQLSMALLINT genre, SQLHANDLE h, std::string_view contexte = {}) {
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) throw diagnostic(genre, h, contexte);
}

struct Instruction {
  SQLHSTMT h = SQL_NULL_HSTMT;
  explicit Instruction(SQLHDBC dbc) {
    verifier(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h), SQL_HANDLE_DBC, dbc);
  }
  ~Instruction() {
    if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
  }
  Instruction(const Instruction&) = delete;
  Instruction& operator=(const Instruction&) = delete;
};

// Reads one column of the current row whole, in pieces when it is long.
std::optional<std::string> lire_brut(SQLHSTMT h, SQLUSMALLINT col, bool binaire) {
  std::string resultat;
  char morceau[4096];
  SQLSMALLINT type_c = binaire ? SQL_C_BINARY : SQL_C_CHAR;
  for (;;) {
    SQLLEN ind = 0;
    SQLRETURN rc = SQLGetData(h, col, type_c, morceau, sizeof morceau, &ind);
    if (rc == SQL_NO_DATA) break;
    verifier(rc, SQL_HANDLE_STMT, h);
    if (ind == SQL_NULL_DATA) return std::nullopt;
    std::size_t utile;
    if (rc == SQL_SUCCESS_WITH_INFO && (ind == SQL_NO_TOTAL || ind >= static_cast<SQLLEN>(sizeof morceau)))
      utile = binaire ? sizeof morceau : sizeof morceau - 1;
    else
      utile = static_cast<std::size_t>(ind);
    resultat.append(morceau, utile);
    if (rc == SQL_SUCCESS) break;
  }
  return resultat;
}

std::optional<DateHeure> lire_date_heure(const std::string& s) {
  DateHeure d;
  int n = std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d", &d.date.annee, &d.date.mois, &d.date.jour, &d.heure,
                      &d.minute, &d.seconde);
  if (n == 3 || n >= 5) {
    if (d.date.mois < 1 || d.date.mois > 12 || d.date.jour < 1 || d.date.jour > 31) return std::nullopt;
    return d;
  }
  return std::nullopt;
}

Valeur convertir(std::string brut, SQLSMALLINT type) {
  Valeur texte_seul{brut};
  switch (type) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_BIT:
      if (auto i = entier(texte_seul)) return *i;
      return texte_seul;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      if (auto x = reel(texte_seul)) return *x;
      return texte_seul;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
      if (auto d = lire_date_heure(brut)) return *d;
      return texte_seul;
    case SQL_TYPE_DATE:
    case SQL_DATE:
      if (auto d = lire_date_heure(brut)) return d->date;
      return texte_seul;
    default:
      return texte_seul;
  }
}

std::string texte_colonne(SQLHSTMT h, SQLUSMALLINT col) {
  auto v = lire_brut(h, col, false);
  return v ? *v : std::string();
}

}  // namespace

// ---------------------------------------------------------------- errors

namespace {

std::string texte_diagnostic(const std::string& etat, const std::string& texte_pilote) {
  return etat.empty() ? texte_pilote : "[" + etat + "] " + texte_pilote;
}

// The user reads French; the driver's text stays only as the detail.
std::string texte_montre(const std::string& etat, const std::string& texte_pilote) {
  if (auto p = panne(texte_pilote)) return message_panne(*p);
  return "Erreur de la base du tournoi : l'opération n'a pas été faite. Détail : " +
         texte_diagnostic(etat, texte_pilote);
}

}  // namespace

ErreurOdbc::ErreurOdbc(std::string etat, std::string texte_pilote)
    : std::runtime_error(texte_montre(etat, texte_pilote)),
      etat_(std::move(etat)),
      texte_pilote_(std::move(texte_pilote)) {}

std::string ErreurOdbc::diagnostic() const { return texte_diagnostic(etat_, texte_pilote_); }

bool ErreurOdbc::verrouille() const {
  for (const char* mot : {"locked", "busy", "verrouill"})
    if (texte_pilote_.find(mot) != std::string::npos) return true;
  return false;
}

// ---------------------------------------------------------------- connection

std::function<void(const std::string&)> noter_erreur_pilote;

namespace {

std::mutex& verrou_connexion() {
  static std::mutex verrou;  // the driver manager's connect path is not reentrant everywhere
  return verrou;
}

bool texte_contient(const std::string& texte, std::string_view mot) {
  return texte.find(mot) != std::string::npos;
}

}  // namespace

// Transactions are our own BEGIN, COMMIT and ROLLBACK statements, the driver staying in autocommit: SQLite
// ends a transaction by itself on some errors (I/O error, full disk, a trigger's ROLLBACK) while the driver's
// own flag would still say one is open, and the next write would then run statement by statement.
struct Connexion::Impl {
  SQLHDBC dbc = SQL_NULL_HDBC;
  bool connecte = false;
  std::string chaine;
  OptionsConnexion options;
  // The file's state on this connection is unknown after a failed ROLLBACK: a new connection is made
  // before the next statement, SQLite rolling back what the old one left behind.
  bool a_reconnecter = false;
  bool en_transaction = false;
  // SQLite ended the open transaction on an error: nothing more may run in it, its writes are gone.
  std::optional<ErreurOdbc> transaction_perdue;
  // Another connection on the file found a side file to refuse: this one closes before its next statement.
  std::atomic<bool> a_fermer{false};

  // The connections of this program on each file: a side file beside it is judged only while none of them is
  // inside a transaction, and a refusal closes them all.
  struct ParFichier {
    std::mutex verrou;
    std::map<std::string, std::set<Impl*>> ouvertes;
  };
  static ParFichier& connexions_par_fichier() {
    static ParFichier c;
    return c;
  }

  void suivre() {
    if (options.fichier.empty()) return;
    auto& c = connexions_par_fichier();
    std::lock_guard garde(c.verrou);
    c.ouvertes[options.fichier].insert(this);
  }
  ~Impl() {
    if (options.fichier.empty()) return;
    auto& c = connexions_par_fichier();
    std::lock_guard garde(c.verrou);
    auto it = c.ouvertes.find(options.fichier);
    if (it == c.ouvertes.end()) return;
    it->second.erase(this);
    if (it->second.empty()) c.ouvertes.erase(it);
  }
  void garder() {
    if (!options.avant_lecture) return;
    auto& c = connexions_par_fichier();
    std::lock_guard garde(c.verrou);
    auto& memes = c.ouvertes[options.fichier];
    if (std::any_of(memes.begin(), memes.end(), [](const Impl* i) { return i->en_transaction; })) return;
    try {
      options.avant_lecture();
    } catch (...) {
      for (Impl* i : memes) i->a_fermer = true;
      throw;
    }
  }

  void connecter() {
    garder();
    std::lock_guard garde(verrou_connexion());
    SQLHENV env = environnement();
    verifier(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env);
    if (options.delai_connexion_s)
      SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(*options.delai_connexion_s)), 0);
    if (options.lecture_seule)
      SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    SQLCHAR sortie[1024];
    SQLSMALLINT lg = 0;
    SQLRETURN rc =
        SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(chaine.c_str())), SQL_NTS,
                         sortie, sizeof sortie, &lg, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
      ErreurOdbc e = diagnostic(SQL_HANDLE_DBC, dbc);
      fermer();
      throw e;
    }
    connecte = true;
    a_reconnecter = false;
  }
  void fermer() {
    if (connecte && options.avant_fermeture) options.avant_fermeture();
    if (connecte) SQLDisconnect(dbc);
    connecte = false;
    if (dbc != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    dbc = SQL_NULL_HDBC;
  }
  SQLHDBC handle() {
    if (a_fermer.exchange(false) && connecte) perdre_etat();
    if (!connecte && a_reconnecter)
      connecter();
    else if (connecte && !en_transaction)
      garder();
    if (!connecte) throw ErreurOdbc("08003", "Connexion fermée");
    return dbc;
  }
  // A statement of our own (transaction control): the driver's diagnostic when it fails.
  std::optional<ErreurOdbc> executer(const char* sql) {
    try {
      Instruction st(handle());
      SQLRETURN rc = SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
      if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return std::nullopt;
      return diagnostic(SQL_HANDLE_STMT, st.h, sql);
    } catch (const ErreurOdbc& e) {
      return e;
    }
  }
  void perdre_etat() {
    fermer();
    a_reconnecter = true;
  }
  // After a failed statement inside a transaction: is SQLite still in it? A BEGIN that succeeds says no.
  void controler_transaction(const ErreurOdbc& erreur) {
    if (!en_transaction || transaction_perdue || !connecte) return;
    auto refus = executer("BEGIN");
    if (!refus) {
      transaction_perdue = erreur;
      if (executer("ROLLBACK")) perdre_etat();
    } else if (!texte_contient(refus->texte_pilote(), "within a transaction")) {
      transaction_perdue = erreur;
      perdre_etat();
    }
  }
  // The transaction counts as open until its ROLLBACK ran: the journal beside the file is still ours.
  void annuler() {
    const bool ouverte = en_transaction && connecte;
    transaction_perdue.reset();
    if (!ouverte) {
      en_transaction = false;
      return;
    }
    auto refus = executer("ROLLBACK");
    en_transaction = false;
    if (refus && !texte_contient(refus->texte_pilote(), "no transaction is active")) perdre_etat();
  }
};

Connexion::Connexion(const std::string& chaine, const OptionsConnexion& options)
    : impl_(std::make_unique<Impl>()) {
  impl_->chaine = chaine;
  impl_->options = options;
  impl_->suivre();
  impl_->connecter();
}

Connexion::Connexion(Connexion&&) noexcept = default;
Connexion& Connexion::operator=(Connexion&&) noexcept = default;
Connexion::~Connexion() {
  try {
    close();
  } catch (...) {
  }
}

void Connexion::close() {
  if (!impl_) return;
  impl_->annuler();
  impl_->fermer();
  impl_->a_reconnecter = false;
}

bool Connexion::ouverte() const { return impl_ && (impl_->connecte || impl_->a_reconnecter); }

bool Connexion::en_transaction() const { return impl_ && impl_->en_transaction; }

Curseur Connexion::cursor() {
  impl_->handle();
  return Curseur(*this);
}

void Connexion::commencer(bool immediat) {
  if (impl_->en_transaction) throw ErreurOdbc("25000", "Transaction déjà commencée");
  if (auto refus = impl_->executer(immediat ? "BEGIN IMMEDIATE" : "BEGIN")) throw *refus;
  impl_->en_transaction = true;
  // Another program may have changed a page without moving the file's header (a shared mapping, a tool that
  // puts the time back): a write on the pages kept would answer "ok" over a page damaged on the disk.
  if (immediat) impl_->executer("PRAGMA shrink_memory");
}

void Connexion::valider() {
  if (impl_->transaction_perdue) {
    ErreurOdbc e = *impl_->transaction_perdue;
    impl_->annuler();
    throw e;
  }
  if (auto refus = impl_->executer("COMMIT")) {
    impl_->annuler();
    throw *refus;
  }
  impl_->en_transaction = false;
}

void Connexion::annuler() { impl_->annuler(); }

namespace {

// A catalogue read that fails halfway is that failure, never a shorter list.
bool ligne_suivante(SQLHSTMT h, const std::string& quoi) {
  const SQLRETURN rc = SQLFetch(h);
  if (rc == SQL_NO_DATA) return false;
  verifier(rc, SQL_HANDLE_STMT, h, quoi);
  return true;
}

}  // namespace

// The SQLite driver answers a catalogue call on a locked or damaged file with an empty list and no
// diagnostic: a busy file would read as one without tables, "not a tournament". An empty answer is seen
// again through a plain read of the schema, which reports what the driver kept to itself; a read that goes
// through once the lock is gone still finds the tables the catalogue missed (`table`: that one), and the
// file is told as locked as the catalogue found it. Another driver's dialect, without that table, leaves the
// list empty.
void Connexion::confirmer_catalogue_vide(const std::string& table) {
  std::optional<Ligne> ligne;
  try {
    ligne = table.empty()
                ? cursor().execute("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").fetchone()
                : cursor()
                      .execute(
                          "SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table', 'view') AND "
                          "name = ? COLLATE NOCASE",
                          {table})
                      .fetchone();
  } catch (const ErreurOdbc& e) {
    if (panne(e.texte_pilote()) || endommage(e.texte_pilote())) throw;
    return;
  }
  if (ligne && entier(ligne->at(0)).value_or(0) > 0)
    throw ErreurOdbc("HY000", "database is locked (catalogue lu pendant l'écriture d'un autre programme)");
}

std::vector<std::string> Connexion::tables() {
  Instruction st(impl_->handle());
  verifier(SQLTables(st.h, nullptr, 0, nullptr, 0, nullptr, 0,
                     reinterpret_cast<SQLCHAR*>(const_cast<char*>("TABLE")), SQL_NTS),
           SQL_HANDLE_STMT, st.h);
  std::vector<std::string> noms;
  while (ligne_suivante(st.h, "liste des tables")) noms.push_back(texte_colonne(st.h, 3));
  if (noms.empty()) confirmer_catalogue_vide();
  return noms;
}

std::vector<DescriptionColonne> Connexion::colonnes(const std::string& table) {
  Instruction st(impl_->handle());
  verifier(SQLColumns(st.h, nullptr, 0, nullptr, 0,
                      reinterpret_cast<SQLCHAR*>(const_cast<char*>(table.c_str())), SQL_NTS, nullptr, 0),
           SQL_HANDLE_STMT, st.h);
  std::vector<DescriptionColonne> cols;
  while (ligne_suivante(st.h, "colonnes de " + table))
    cols.push_back({texte_colonne(st.h, 4), texte_colonne(st.h, 6)});
  if (cols.empty()) confirmer_catalogue_vide(table);
  return cols;
}

// ---------------------------------------------------------------- cursor

struct Curseur::Impl {
  Connexion::Impl* connexion;
};

Curseur::Curseur(Connexion& c) : impl_(std::make_unique<Impl>(Impl{c.impl_.get()})) {}
Curseur::Curseur(Curseur&&) noexcept = default;
Curseur& Curseur::operator=(Curseur&&) noexcept = default;
Curseur::~Curseur() = default;

namespace {

// Parameter buffers, which must stay put until SQLExecute has run.
struct Tampons {
  std::vector<std::string> textes;
  std::vector<std::int64_t> entiers;
  std::vector<double> reels;
  std::vector<SQLLEN> longueurs;
};

void lier(SQLHSTMT h, const std::vector<Valeur>& parametres, Tampons& t) {
  t.textes.assign(parametres.size(), {});
  t.entiers.assign(parametres.size(), 0);
  t.reels.assign(parametres.size(), 0);
  t.longueurs.assign(parametres.size(), 0);
  for (std::size_t i = 0; i < parametres.size(); ++i) {
    const Valeur& v = parametres[i];
    auto no = static_cast<SQLUSMALLINT>(i + 1);
    SQLRETURN rc;
    if (auto n = std::get_if<std::int64_t>(&v)) {
      t.entiers[i] = *n;
      rc = SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &t.entiers[i], 0,
                            &t.longueurs[i]);
    } else if (auto x = std::get_if<double>(&v)) {
      t.reels[i] = *x;
      rc = SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &t.reels[i], 0,
                            &t.longueurs[i]);
    } else {
      bool nulle = est_nul(v);
      t.textes[i] = texte(v);
      t.longueurs[i] = nulle ? SQL_NULL_DATA : static_cast<SQLLEN>(t.textes[i].size());
      SQLULEN taille = t.textes[i].empty() ? 1 : t.textes[i].size();
      rc = SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, taille, 0, t.textes[i].data(),
                            static_cast<SQLLEN>(t.textes[i].size() + 1), &t.longueurs[i]);
    }
    verifier(rc, SQL_HANDLE_STMT, h);
  }
}

// Rows changed by a statement that returned none.
long lignes_changees(SQLHSTMT h, SQLRETURN rc) {
  SQLLEN n = 0;
  const long changees = (rc == SQL_NO_DATA || !SQL_SUCCEEDED(SQLRowCount(h, &n))) ? 0 : static_cast<long>(n);
  return changees < 0 ? 0 : changees;
}

}  // namespace

Curseur& Curseur::sous_controle(std::string_view sql, const std::function<void(std::string)>& executer) {
  std::string texte_sql = traduire_sql(sql);
  lignes_.clear();
  colonnes_.clear();
  lu_ = 0;
  rowcount_ = -1;
  Connexion::Impl& c = *impl_->connexion;
  if (c.transaction_perdue) throw *c.transaction_perdue;
  try {
    executer(std::move(texte_sql));
  } catch (const ErreurOdbc& e) {
    c.controler_transaction(e);
    throw;
  }
  return *this;
}

Curseur& Curseur::execute(std::string_view sql, const std::vector<Valeur>& parametres) {
  return sous_controle(sql, [&](std::string texte_sql) { executer(std::move(texte_sql), parametres); });
}

Curseur& Curseur::executemany(std::string_view sql, const std::vector<std::vector<Valeur>>& lignes) {
  return sous_controle(sql, [&](std::string texte_sql) { executer_plusieurs(std::move(texte_sql), lignes); });
}

void Curseur::executer_plusieurs(std::string texte_sql, const std::vector<std::vector<Valeur>>& lignes) {
  rowcount_ = 0;
  if (lignes.empty()) return;
  Instruction st(impl_->connexion->handle());
  auto* texte_c = reinterpret_cast<SQLCHAR*>(texte_sql.data());
  verifier(SQLPrepare(st.h, texte_c, static_cast<SQLINTEGER>(texte_sql.size())), SQL_HANDLE_STMT, st.h,
           texte_sql);
  Tampons tampons;
  for (const auto& parametres : lignes) {
    lier(st.h, parametres, tampons);
    const SQLRETURN rc = SQLExecute(st.h);
    verifier(rc, SQL_HANDLE_STMT, st.h, texte_sql);
    rowcount_ += lignes_changees(st.h, rc);
    verifier(SQLFreeStmt(st.h, SQL_CLOSE), SQL_HANDLE_STMT, st.h);
  }
}

void Curseur::executer(std::string texte_sql, const std::vector<Valeur>& parametres) {
  Instruction st(impl_->connexion->handle());
  Tampons tampons;
  lier(st.h, parametres, tampons);

  SQLRETURN rc;
  auto* texte_c = reinterpret_cast<SQLCHAR*>(texte_sql.data());
  if (parametres.empty()) {
    rc = SQLExecDirect(st.h, texte_c, static_cast<SQLINTEGER>(texte_sql.size()));
  } else {
    verifier(SQLPrepare(st.h, texte_c, static_cast<SQLINTEGER>(texte_sql.size())), SQL_HANDLE_STMT, st.h,
             texte_sql);
    rc = SQLExecute(st.h);
  }
  verifier(rc, SQL_HANDLE_STMT, st.h, texte_sql);

  SQLSMALLINT ncol = 0;
  verifier(SQLNumResultCols(st.h, &ncol), SQL_HANDLE_STMT, st.h);
  if (ncol == 0) {
    rowcount_ = lignes_changees(st.h, rc);
    return;
  }
  std::vector<SQLSMALLINT> types(static_cast<std::size_t>(ncol));
  for (SQLSMALLINT c = 1; c <= ncol; ++c) {
    SQLCHAR nom[256] = {};
    SQLSMALLINT lg = 0, type = 0, dec = 0, nullable = 0;
    SQLULEN taille = 0;
    verifier(SQLDescribeCol(st.h, static_cast<SQLUSMALLINT>(c), nom, sizeof nom, &lg, &type, &taille, &dec,
                            &nullable),
             SQL_HANDLE_STMT, st.h);
    colonnes_.emplace_back(reinterpret_cast<char*>(nom));
    types[static_cast<std::size_t>(c - 1)] = type;
  }
  for (;;) {
    SQLRETURN f = SQLFetch(st.h);
    if (f == SQL_NO_DATA) break;
    verifier(f, SQL_HANDLE_STMT, st.h);
    Ligne ligne;
    ligne.reserve(static_cast<std::size_t>(ncol));
    for (SQLSMALLINT c = 1; c <= ncol; ++c) {
      SQLSMALLINT type = types[static_cast<std::size_t>(c - 1)];
      bool binaire = type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
      auto brut = lire_brut(st.h, static_cast<SQLUSMALLINT>(c), binaire);
      ligne.push_back(brut ? convertir(std::move(*brut), type) : Valeur{});
    }
    lignes_.push_back(std::move(ligne));
  }
  rowcount_ = static_cast<long>(lignes_.size());
  return;
}

std::vector<Ligne> Curseur::fetchall() {
  std::vector<Ligne> reste(std::make_move_iterator(lignes_.begin() + static_cast<std::ptrdiff_t>(lu_)),
                           std::make_move_iterator(lignes_.end()));
  lu_ = lignes_.size();
  return reste;
}

std::optional<Ligne> Curseur::fetchone() {
  if (lu_ >= lignes_.size()) return std::nullopt;
  return std::move(lignes_[lu_++]);
}

// ---------------------------------------------------------------- transaction

Transaction::Transaction(Connexion& c, bool immediat) : c_(c), jointe_(c.en_transaction()) {
  if (!jointe_) c_.commencer(immediat);
}

Transaction::~Transaction() {
  if (!fini_ && !jointe_) c_.annuler();
}

void Transaction::valider() {
  fini_ = true;
  if (!jointe_) c_.valider();
}

std::optional<std::string> bibliotheque_pilote(const std::string& nom) {
  SQLHENV env = environnement();
  SQLCHAR description[512];
  SQLCHAR attributs[4096];
  SQLSMALLINT lg_description = 0, lg_attributs = 0;
  SQLUSMALLINT sens = SQL_FETCH_FIRST;
  // Attributes come as "key=value" texts, each ended by a NUL.
  while (SQL_SUCCEEDED(SQLDrivers(env, sens, description, sizeof description, &lg_description, attributs,
                                  sizeof attributs, &lg_attributs))) {
    sens = SQL_FETCH_NEXT;
    if (nom != reinterpret_cast<char*>(description)) continue;
    const char* a = reinterpret_cast<char*>(attributs);
    const char* fin =
        a + std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(lg_attributs, 0)),
                                  sizeof attributs - 1);
    while (a < fin && *a) {
      std::string_view attribut(a);
      if (attribut.starts_with("Driver=")) return std::string(attribut.substr(7));
      a += attribut.size() + 1;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qovi::db
