// Opening a tournament: the file judged, then its information variables and players read.
#include "fichier/tournoi.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>
#include <limits>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include "berger/berger.h"
#include "export/journal.h"
#include "fichiers.h"
#include "fichier/attente_disque.h"
#include "fichier/identite/identite.h"
#include "reference/complement.h"
#include "reference/referentiel.h"
#include "fichier/mdb/import_access.h"
#include "fichier/odbc/pannes.h"
#include "fichier/modele/interne.h"

namespace qovi::db {

namespace fs = std::filesystem;

std::function<bool()> Tournoi::garder_trous = [] { return false; };
std::function<ReglageTables(const Tournoi&)> Tournoi::reglage_tables = [](const Tournoi&) {
  return ReglageTables{};
};

namespace {

// A result or an opponent noted in a round's cell; 0 and blank are none.
bool cellule_notee(const Valeur& v) {
  return !est_nul(v) && !texte(v).empty() && entier(v) != std::optional<std::int64_t>{0};
}

}  // namespace

namespace interne {

std::string sans_blancs(std::string s) {
  auto blanc = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!s.empty() && blanc(s.back())) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && blanc(s[i])) ++i;
  return s.substr(i);
}

std::string majuscules(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A database file that lost its end (a copy or a disk cut short): the header says more than there is, or
// only a piece of the header is left.
bool tronque(const fs::path& chemin) {
  std::error_code ec;
  const std::uintmax_t taille = fs::file_size(chemin, ec);
  if (ec) return false;
  static constexpr std::string_view SQLITE{"SQLite format 3\0", 16};
  // Read through the descriptor the open models hold: closing another would drop their locks.
  if (taille < Entete{}.size()) {
    const auto debut = octets_fichier(chemin, 0, static_cast<std::size_t>(taille));
    const std::size_t n = std::min<std::size_t>(taille, SQLITE.size());
    return debut && debut->compare(0, n, SQLITE.substr(0, n)) == 0;
  }
  const auto tete = entete_fichier(chemin);
  if (!tete || format_entete(*tete) != FormatFichier::Sqlite) return false;
  const auto octet = [&tete](std::size_t i) { return std::uintmax_t{(*tete)[i]}; };
  const std::uintmax_t page = octet(16) << 8 | octet(17);
  const std::uintmax_t unite = page == 1 ? 65536 : page;
  if (taille < 100 || unite < 512 || taille % unite != 0) return true;
  // The header's page count holds only when its "valid for" number is the change counter: a file last
  // written by an older SQLite left it stale.
  const auto valide = octets_fichier(chemin, 92, 4);
  if (!valide || !std::equal(valide->begin(), valide->end(), tete->begin() + 24,
                             [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }))
    return false;
  const std::uintmax_t pages = octet(28) << 24 | octet(29) << 16 | octet(30) << 8 | octet(31);
  return taille < pages * unite;
}

// The newest backup of the tournament in the auto_save folder beside it, where the programs put them.
std::string sauvegardes(const fs::path& chemin) {
  const fs::path dossier = chemin.parent_path() / "auto_save";
  const std::string debut = chemin.stem().string() + "_";
  std::vector<fs::path> copies;
  std::error_code ec;
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nom = it->path().filename().string();
    // <stem>_<YYYYmmdd-HHMMSS>_<motif><ext>: another tournament's name may begin with this one's, and the
    // side files are backed up beside it
    if (nom.size() > debut.size() + 16 && nom.starts_with(debut) &&
        nom.ends_with(chemin.extension().string()) && nom[debut.size() + 8] == '-' &&
        nom[debut.size() + 15] == '_' && std::isdigit(static_cast<unsigned char>(nom[debut.size()])))
      copies.push_back(it->path());
  }
  if (copies.empty()) return "Aucune sauvegarde de ce tournoi dans " + dossier.string() + ".";
  std::sort(copies.begin(), copies.end());
  return fmt::format("Reprenez une sauvegarde ({} dans {}), la dernière : {}", copies.size(),
                     dossier.string(), copies.back().filename().string());
}

// A file cut short opens on what is left of it, its last rows lost without a word. Seen again under the
// file's shared lock: a write halfway through its pages is not a cut.
bool coupe_court(Connexion& c, const fs::path& chemin) {
  if (!tronque(chemin)) return false;
  try {
    Transaction lecture(c);
    c.cursor().execute("SELECT COUNT(*) FROM sqlite_master").fetchone();
    return tronque(chemin);
  } catch (const ErreurOdbc& e) {
    if (panne(e.texte_pilote()) == Panne::verrouille) throw;
    return true;
  }
}

FichierRefuse pas_un_tournoi(const fs::path& chemin) {
  if (!tronque(chemin)) return FichierRefuse("Ce fichier n'est pas un tournoi : " + chemin.string());
  return FichierRefuse("Fichier de tournoi endommagé ou tronqué : " + chemin.string() + ". " +
                       sauvegardes(chemin));
}

}  // namespace interne

// ---------------------------------------------------------------- opening

Tournoi::Tournoi(const fs::path& chemin, bool lecture_seule)
    : path_(fs::absolute(chemin).lexically_normal()), lecture_seule_(lecture_seule) {
  ouvrir();
}

namespace {

// A write the driver must journal, rolled back: the file is left as it was.
std::optional<Panne> essai_ecriture(Connexion& c) {
  try {
    Transaction tx(c);
    auto cur = c.cursor();
    const auto version = entier(cur.execute("PRAGMA user_version").fetchone().value_or(Ligne{}).at(0));
    cur.execute("PRAGMA user_version = " + std::to_string(version.value_or(0)));
  } catch (const ErreurOdbc& e) {
    if (auto p = panne(e.texte_pilote()); p && p != Panne::verrouille) return p;
  }
  return std::nullopt;
}

std::string avis_lecture_seule(Panne p) {
  const char* cause = p == Panne::disque_plein    ? "disque plein"
                      : p == Panne::lecture_seule ? "fichier ou dossier protégé en écriture"
                                                  : "erreur de lecture ou d'écriture sur le disque";
  return fmt::format(
      "Tournoi ouvert en lecture seule ({}) : il peut être consulté, pas modifié. Réglez le problème, puis "
      "fermez et rouvrez le tournoi.",
      cause);
}

}  // namespace

std::unique_ptr<Tournoi> Tournoi::ouvrir_ou_lire(const fs::path& chemin, std::string& avis) {
  avis.clear();
  std::optional<Panne> p;
  try {
    auto t = std::make_unique<Tournoi>(chemin);
    p = essai_ecriture(t->conn());
    if (!p) return t;
  } catch (const ErreurOdbc& e) {
    p = panne(e.texte_pilote());
    if (!p || p == Panne::verrouille) throw;
  }
  auto t = std::make_unique<Tournoi>(chemin, true);
  avis = avis_lecture_seule(*p);
  return t;
}

Tournoi::~Tournoi() {
  try {
    close();
  } catch (...) {
  }
}

void Tournoi::ouvrir() {
  if (fs::exists(path_) && format_fichier(path_) == FormatFichier::Inconnu)
    throw interne::pas_un_tournoi(path_);
  tenue_entete_.emplace(path_);
  conn_.emplace(connect_access(path_, lecture_seule_));
  sig_fichier_ = sig_juge_ = Signature{};
  Signature vue;
  try {
    vue = juger_fichier();
  } catch (...) {
    close();
    throw;
  }
  load_info();
  load_joueurs();
  // Taken before the reads: a write landing while they run is then seen as not read yet.
  noter_signatures(vue);
  EcritureTournoi::regler(*this);
}

void Tournoi::verifier_fichier() {
  interne::pages_lisibles(path_, [this] {
    if (interne::coupe_court(conn(), path_)) throw interne::pas_un_tournoi(path_);
    auto tables = conn().tables();
    auto table = [&tables](const char* nom) {
      return std::find_if(tables.begin(), tables.end(),
                          [nom](const std::string& n) { return interne::majuscules(n) == nom; });
    };
    if (table("INFO") == tables.end() || table("JOUEUR") == tables.end())
      throw interne::pas_un_tournoi(path_);
    verifier_colonnes(*table("JOUEUR"));
    verifier_objets();
  });
}

Signature Tournoi::juger_fichier() {
  const Signature vue = signature_fichier(path_);
  // Our own commits move the file too: they add nothing the checks look for.
  if (vue == sig_fichier_ || vue == sig_juge_) return vue;
  lire_du_disque();
  verifier_fichier();
  sig_juge_ = vue;
  pages_a_verifier_ = true;
  return vue;
}

// A write cut short and left without its journal (a copy taken then, a journal not proved the file's own
// set aside) leaves pages that disagree while every read goes through: SQLite's quick check finds them. Run
// after the reads, so that a page no read gets past keeps the reads' own refusal.
void Tournoi::verifier_pages() {
  if (!pages_a_verifier_) return;
  const auto ligne = conn().cursor().execute("PRAGMA quick_check(1)").fetchone();
  const std::string verdict = ligne && !est_nul(ligne->at(0)) ? texte(ligne->at(0)) : "ok";
  if (verdict != "ok")
    throw FichierRefuse(
        fmt::format("Fichier de tournoi endommagé : {}. La vérification de SQLite (quick_check) "
                    "a trouvé « {} ». {}",
                    path_.string(), verdict, interne::sauvegardes(path_)));
  pages_a_verifier_ = false;
}

// SQLite keeps the pages it read while the header's change counter stands, whatever was written around them.
// They are dropped: a fresh connection would switch a file another program holds in WAL mode back to its
// rollback journal, and that program's next commits would go to a log no longer read.
void Tournoi::lire_du_disque() { conn().cursor().execute("PRAGMA shrink_memory"); }

// A JOUEUR table without the columns that writes need would fail at the first result entered.
void Tournoi::verifier_colonnes(const std::string& table_joueurs) {
  std::vector<std::string> noms;
  for (const auto& c : conn_->colonnes(table_joueurs)) noms.push_back(c.nom);
  auto manquantes = colonnes_manquantes_joueur(noms);
  if (manquantes.empty()) return;
  std::string liste;
  for (std::size_t i = 0; i < manquantes.size() && i < 5; ++i) liste += (i ? ", " : "") + manquantes[i];
  if (manquantes.size() > 5) liste += " et " + std::to_string(manquantes.size() - 5) + " autres";
  throw FichierRefuse("Fichier de tournoi endommagé : il manque à la table JOUEUR les colonnes " + liste +
                      " (" + path_.string() + ")");
}

void Tournoi::close() {
  oublier_appariements();
  if (conn_) conn_->close();
  conn_.reset();
  tenue_entete_.reset();  // after the connection: no lock of it left to drop
}

void Tournoi::recharger() {
  close();
  ouvrir();
}

std::string Tournoi::nom() const { return info_de("Nom").value_or(""); }
std::string Tournoi::nom_fichier() const { return path_.stem().string(); }

std::optional<std::string> Tournoi::info_de(std::string_view variable) const {
  auto it = info.find(std::string(variable));
  if (it == info.end()) return std::nullopt;
  return it->second;
}

void Tournoi::load_info() {
  juger_fichier();
  info = interne::pages_lisibles(path_, [this] { return lire_info(conn()); });
  if (ronde_gardee_) {
    if (info_de("RondeActive").value_or("") == ronde_gardee_->first)
      info["RondeActive"] = ronde_gardee_->second;
    else
      ronde_gardee_.reset();  // written by another program since: its round holds
  }
}

// The players' checks are the last an opening runs: only this read takes the file as read.
void Tournoi::load_joueurs() {
  const Signature vue = juger_fichier();
  interne::pages_lisibles(path_, [this] { lire_joueurs(); });
  noter_signatures(vue);
}

void Tournoi::relire() {
  const Signature vue = juger_fichier();
  auto info_avant = info;
  auto gardee_avant = ronde_gardee_;
  auto colonnes_avant = colonnes_joueur_;
  try {
    load_info();
    interne::pages_lisibles(path_, [this] { lire_joueurs(); });
  } catch (...) {
    // The players' read changes them only once all are read: INFO and the columns go back with them.
    info = std::move(info_avant);
    ronde_gardee_ = std::move(gardee_avant);
    colonnes_joueur_ = std::move(colonnes_avant);
    throw;
  }
  noter_signatures(vue);
}

void Tournoi::lire_joueurs() {
  oublier_appariements();
  auto cur = conn().cursor();
  verifier_nombre_joueurs();
  cur.execute("SELECT * FROM JOUEUR");
  const auto colonnes = cur.colonnes();
  colonnes_joueur_ = {colonnes.begin(), colonnes.end()};
  verifier_nbr_rondes();
  std::map<int, Joueur> joueurs;
  std::vector<int> ordre;
  std::map<int, std::string> lignes;  // Ref -> the name of the row that holds it, the bye's included
  for (const auto& ligne : cur.fetchall()) {
    Joueur j = lire_joueur(colonnes, ligne);
    if (auto [it, neuf] = lignes.emplace(j.ref, j.nom_complet()); !neuf)
      throw FichierRefuse(
          fmt::format("Fichier de tournoi endommagé : Ref {} en double dans la table JOUEUR ({} et {}) ({})",
                      j.ref, it->second, j.nom_complet(), path_.string()));
    if (j.ref == EXEMPT_REF) continue;
    ordre.push_back(j.ref);
    joueurs[j.ref] = std::move(j);
  }
  verifier_pages();
  joueurs_.swap(joueurs);
  ordre_.swap(ordre);
  try {
    verifier_parties();
  } catch (...) {
    joueurs_.swap(joueurs);
    ordre_.swap(ordre);
    throw;
  }
  lire_complement();
}

// A number cut to 32 bits would stand for another player, opponent or result.
int Tournoi::entier_cellule(const std::vector<std::string>& colonnes, const Ligne& ligne,
                            std::size_t i) const {
  const std::int64_t n = entier(ligne[i]).value_or(0);
  if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
    return static_cast<int>(n);
  refuser_cellule(colonnes, ligne, i, "valeur hors limites");
}

void Tournoi::refuser_cellule(const std::vector<std::string>& colonnes, const Ligne& ligne, std::size_t i,
                              const std::string& quoi) const {
  std::string joueur, nom, prenom;
  for (std::size_t k = 0; k < colonnes.size() && k < ligne.size(); ++k) {
    if (colonnes[k] == "Ref" && k != i) joueur = " du joueur Ref " + texte(ligne[k]);
    if (colonnes[k] == "Nom") nom = texte(ligne[k]);
    if (colonnes[k] == "Prenom") prenom = texte(ligne[k]);
  }
  std::string qui = interne::sans_blancs(nom + " " + prenom);
  if (!joueur.empty() && !qui.empty()) joueur += " (" + qui + ")";
  if (joueur.empty() && !qui.empty()) joueur = " du joueur " + qui;  // the Ref itself is what is wrong
  const std::string valeur = texte(ligne[i]);
  throw FichierRefuse("Fichier de tournoi endommagé : " + quoi + (valeur.empty() ? "" : " " + valeur) +
                      " dans la colonne " + colonnes[i] + joueur + " de la table JOUEUR (" + path_.string() +
                      ")");
}

Joueur Tournoi::lire_joueur(const std::vector<std::string>& colonnes, const Ligne& ligne) const {
  Joueur j;
  int n = nbr_rondes();
  j.parties.assign(static_cast<std::size_t>(n) + 1, Partie{});
  for (std::size_t i = 0; i < colonnes.size() && i < ligne.size(); ++i) {
    const std::string& c = colonnes[i];
    const Valeur& v = ligne[i];
    if (c == "Ref") {
      // A row whose Ref is no player's number can be neither listed nor named as an opponent.
      if (!entier(v)) refuser_cellule(colonnes, ligne, i, est_nul(v) ? "Ref manquante" : "Ref illisible");
      j.ref = entier_cellule(colonnes, ligne, i);
      if (j.ref < EXEMPT_REF) refuser_cellule(colonnes, ligne, i, "Ref invalide");
      continue;
    }
    if (c.size() >= 6 && c.compare(0, 2, "Rd") == 0 && std::isdigit(static_cast<unsigned char>(c[2])) &&
        std::isdigit(static_cast<unsigned char>(c[3]))) {
      int r = (c[2] - '0') * 10 + (c[3] - '0');
      std::string suite = c.substr(4);
      if (r > n && r <= NB_RONDES_MAX && (suite == "Res" || suite == "Adv") && cellule_notee(v))
        refuser_cellule(colonnes, ligne, i, fmt::format("ronde {} au-delà du nombre de rondes ({}) :", r, n));
      if (r < 1 || r > n) continue;
      Partie& p = j.parties[static_cast<std::size_t>(r)];
      if (suite == "Cl") {
        std::string cl = interne::majuscules(interne::sans_blancs(texte(v)));
        p.cl = cl.empty() ? "R" : cl;
      } else if (suite == "Adv") {
        if (!est_nul(v)) p.adv_note = entier_cellule(colonnes, ligne, i);
        p.adv = p.adv_note > 0 ? p.adv_note : std::nullopt;
      } else if (suite == "Res") {
        // The display already shows another code as no result: counting it as one would block pairing.
        const bool blanc = est_nul(v) || (std::holds_alternative<std::string>(v) && texte(v).empty());
        const std::optional<std::int64_t> code = blanc ? 0 : entier(v);
        // A played 0-0 is stored as a double forfeit plus its mark in the side file: 7 is no stored code.
        if (!code || *code < 0 || *code >= RES_ZERO_ZERO)
          refuser_cellule(colonnes, ligne, i, fmt::format("résultat inconnu de la ronde {} :", r));
        p.res = static_cast<int>(*code);
      }
      continue;
    }
    if (colonne_classement(c) && !est_nul(v) && !texte(v).empty()) {
      const std::optional<std::int64_t> cote = entier(v);
      if (!cote) refuser_cellule(colonnes, ligne, i, "classement illisible");
      if (*cote < 0 || *cote > CLASSEMENT_MAX) refuser_cellule(colonnes, ligne, i, "classement hors limites");
    }
    j.fiche[c] = v;
  }
  for (auto& p : j.parties) p.appariee = p.adv.has_value() && (p.cl == "B" || p.cl == "N");
  return j;
}

void Tournoi::noter_signatures(const Signature& vue) {
  sig_fichier_ = vue;
  identite_lue_ = identite_du_fichier(path_);
  lieu_lu_ = lieu_du_fichier(path_);
  sig_journal_ = signature_fichier(chemin_journal(path_));
}

bool Tournoi::modifie_ailleurs() const {
  return signature_fichier(path_) != sig_fichier_ || signature_fichier(chemin_journal(path_)) != sig_journal_;
}

FichierModifie::FichierModifie(const Tournoi& t)
    : std::runtime_error(t.nom_fichier() +
                         " modifié par un autre programme depuis sa lecture : rien n'a été enregistré. Il va "
                         "être relu : vérifiez puis recommencez.") {}

void Tournoi::noter_journal() { sig_journal_ = signature_fichier(chemin_journal(path_)); }

void Tournoi::noter_fichier() { sig_fichier_ = signature_fichier(path_); }

}  // namespace qovi::db
