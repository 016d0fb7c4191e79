// Opening a tournament and everything read from memory.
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

#include <fmt/format.h>

#include "berger/berger.h"
#include "export/journal.h"
#include "fichiers.h"
#include "fichier/attente_disque.h"
#include "fichier/identite/identite.h"
#include "reference/complement.h"
#include "reference/referentiel.h"
#include "fichier/mdb/import_access.h"
#include "fichier/odbc/pannes.h"

namespace qovi::db {

namespace fs = std::filesystem;

std::function<bool()> Tournoi::garder_trous = [] { return false; };
std::function<ReglageTables(const Tournoi&)> Tournoi::reglage_tables = [](const Tournoi&) {
  return ReglageTables{};
};

namespace {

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

int entier_info(const std::map<std::string, std::string>& info, const std::string& cle) {
  auto it = info.find(cle);
  if (it == info.end()) return 0;
  auto n = entier(Valeur{it->second});
  if (!n) return 0;
  return static_cast<int>(
      std::clamp<std::int64_t>(*n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A result or an opponent noted in a round's cell; 0 and blank are none.
bool cellule_notee(const Valeur& v) {
  return !est_nul(v) && !texte(v).empty() && entier(v) != std::optional<std::int64_t>{0};
}

// Board label in a numbering format: a prefix, then as many 9s as the width.
std::string libelle(int numero, const std::string& format) {
  std::size_t fin = format.size();
  while (fin > 0 && format[fin - 1] == '9') --fin;
  std::string chiffres = std::to_string(numero);
  std::size_t largeur = format.size() - fin;
  if (chiffres.size() < largeur) chiffres.insert(0, largeur - chiffres.size(), '0');
  return format.substr(0, fin) + chiffres;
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

// SQLite met a page it cannot read (zeroed, or past a page count the header cut short): the arbiter reads
// that the file is damaged and where its backups are, not the driver's English.
template <class Lire>
auto pages_lisibles(const fs::path& chemin, Lire&& lire) -> decltype(lire()) {
  try {
    return lire();
  } catch (const ErreurOdbc& e) {
    if (!endommage(e.texte_pilote())) throw;
    throw FichierRefuse("Fichier de tournoi endommagé : " + chemin.string() + ". " + sauvegardes(chemin));
  }
}

// FIDE title order for pairing numbers (older codes of women's titles included).
int rang_titre(const Valeur& v) {
  static const char* const ordre[] = {"g", "m", "gf", "f", "mf", "ff"};
  std::string t = texte(v);
  for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t == "wg") t = "gf";
  if (t == "wm") t = "mf";
  if (t == "wf") t = "ff";
  for (int i = 0; i < 6; ++i)
    if (t == ordre[i]) return i;
  return 6;
}

}  // namespace

// ---------------------------------------------------------------- results

double points_resultat(int code) {
  switch (code) {
    case 2:
      return 0.5;
    case 3:
    case 6:
      return 1.0;
    default:
      return 0.0;
  }
}

int resultat_inverse(int code) {
  static const int inverse[] = {0, 3, 2, 1, 6, 5, 4, 7};
  return code >= 0 && code <= 7 ? inverse[code] : 0;
}

// ---------------------------------------------------------------- player

std::string Joueur::nom_complet() const {
  std::string nom = sans_blancs(texte(champ(fiche, "Nom")));
  std::string prenom = sans_blancs(texte(champ(fiche, "Prenom")));
  return prenom.empty() ? nom : nom.empty() ? prenom : nom + " " + prenom;
}

double Joueur::points(int n) const {
  double total = 0;
  for (int r = 1; r <= n && r < static_cast<int>(parties.size()); ++r)
    total += points_resultat(parties[static_cast<std::size_t>(r)].res);
  return total;
}

std::optional<int> Joueur::premiere_ronde_appariee() const {
  for (std::size_t r = 1; r < parties.size(); ++r)
    if (parties[r].appariee) return static_cast<int>(r);
  return std::nullopt;
}

bool Joueur::forfait_general(int n) const {
  if (n < 1 || n >= static_cast<int>(parties.size())) return false;
  for (int r = 1; r <= n; ++r)
    if (parties[static_cast<std::size_t>(r)].cl != "F") return false;
  return true;
}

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
  if (fs::exists(path_) && format_fichier(path_) == FormatFichier::Inconnu) throw pas_un_tournoi(path_);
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
  pages_lisibles(path_, [this] {
    if (coupe_court(conn(), path_)) throw pas_un_tournoi(path_);
    auto tables = conn().tables();
    auto table = [&tables](const char* nom) {
      return std::find_if(tables.begin(), tables.end(),
                          [nom](const std::string& n) { return majuscules(n) == nom; });
    };
    if (table("INFO") == tables.end() || table("JOUEUR") == tables.end()) throw pas_un_tournoi(path_);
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
                    path_.string(), verdict, sauvegardes(path_)));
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
  info = pages_lisibles(path_, [this] { return lire_info(conn()); });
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
  pages_lisibles(path_, [this] { lire_joueurs(); });
  noter_signatures(vue);
}

void Tournoi::relire() {
  const Signature vue = juger_fichier();
  auto info_avant = info;
  auto gardee_avant = ronde_gardee_;
  auto colonnes_avant = colonnes_joueur_;
  try {
    load_info();
    pages_lisibles(path_, [this] { lire_joueurs(); });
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
  std::string qui = sans_blancs(nom + " " + prenom);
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
        std::string cl = majuscules(sans_blancs(texte(v)));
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

namespace {

// A game is known by its two players whatever their colours, so that a colour swap keeps its board.
std::pair<int, int> cle_jeu(int a, int b) { return std::minmax(a, b); }
std::pair<int, int> cle_jeu(const Appariement& a) {
  return cle_jeu(a.blanc->ref, a.noir ? a.noir->ref : EXEMPT_REF);
}

constexpr const char* CLE_ORDRE_TABLES = "ordre_tables";
constexpr const char* CLE_TABLES_FIGEES = "tables_figees";

std::optional<int> numero_ronde(const std::string& ronde) {
  int r = 0;
  auto [fin, ec] = std::from_chars(ronde.data(), ronde.data() + ronde.size(), r);
  if (ec != std::errc() || fin != ronde.data() + ronde.size() || r < 1 || r > NB_RONDES_MAX)
    return std::nullopt;
  return r;
}

bool entier_positif(const complement::Objet& v) {
  return v.is_number_integer() && v.get<std::int64_t>() > 0 &&
         v.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

// Round -> game (the two Refs, lower first; Ref 1 for the bye) -> numbers, each game stored as
// [Ref, Ref, board, initial, fixed board's text or ""]; anything malformed is ignored.
TablesFigees tables_figees(const complement::Objet& fichier) {
  TablesFigees figees;
  auto it = fichier.find(CLE_TABLES_FIGEES);
  if (it == fichier.end() || !it->is_object()) return figees;
  for (const auto& [ronde, jeux] : it->items()) {
    const auto r = numero_ronde(ronde);
    if (!r || !jeux.is_array()) continue;
    for (const auto& j : jeux) {
      if (!j.is_array() || j.size() != 5 || !entier_positif(j[0]) || !entier_positif(j[1]) ||
          !entier_positif(j[2]) || !entier_positif(j[3]) || !j[4].is_string())
        continue;
      figees[*r][std::minmax(j[0].get<int>(), j[1].get<int>())] = {j[2].get<int>(), j[3].get<int>(),
                                                                   j[4].get<std::string>()};
    }
  }
  return figees;
}

// (round, Ref) pairs of a side file's "zero_zero" value; anything out of range is ignored.
std::set<std::pair<int, int>> marques_zero_zero(const complement::Objet& fichier) {
  std::set<std::pair<int, int>> marques;
  auto it = fichier.find("zero_zero");
  if (it == fichier.end() || !it->is_object()) return marques;
  for (const auto& [ronde, refs] : it->items()) {
    int r = 0;
    auto [fin, ec] = std::from_chars(ronde.data(), ronde.data() + ronde.size(), r);
    if (ec != std::errc() || fin != ronde.data() + ronde.size() || r < 1 || r > NB_RONDES_MAX) continue;
    if (!refs.is_array()) continue;
    for (const auto& ref : refs) {
      if (!ref.is_number_integer()) continue;
      const auto n = ref.get<std::int64_t>();
      if (n > 0 && n <= std::numeric_limits<int>::max()) marques.insert({r, static_cast<int>(n)});
    }
  }
  return marques;
}

// Round -> games (White, Black) in the board order fixed at pairing; anything malformed is ignored.
std::map<int, std::vector<std::pair<int, int>>> ordres_tables(const complement::Objet& fichier) {
  std::map<int, std::vector<std::pair<int, int>>> ordres;
  auto it = fichier.find(CLE_ORDRE_TABLES);
  if (it == fichier.end() || !it->is_object()) return ordres;
  const auto ref_valide = [](const complement::Objet& v) {
    return v.is_number_integer() && v.get<std::int64_t>() > 0 &&
           v.get<std::int64_t>() <= std::numeric_limits<int>::max();
  };
  for (const auto& [ronde, jeux] : it->items()) {
    int r = 0;
    auto [fin, ec] = std::from_chars(ronde.data(), ronde.data() + ronde.size(), r);
    if (ec != std::errc() || fin != ronde.data() + ronde.size() || r < 1 || r > NB_RONDES_MAX) continue;
    if (!jeux.is_array()) continue;
    for (const auto& jeu : jeux)
      if (jeu.is_array() && jeu.size() == 2 && ref_valide(jeu[0]) && ref_valide(jeu[1]))
        ordres[r].emplace_back(jeu[0].get<int>(), jeu[1].get<int>());
  }
  return ordres;
}

}  // namespace

void Tournoi::lire_complement() {
  oublier_appariements();
  const auto fichier = complement::lire(path_);
  zero_zero_ = marques_zero_zero(fichier);
  ordre_tables_ = ordres_tables(fichier);
  tables_figees_ = tables_figees(fichier);
}

void Tournoi::renumeroter(const std::set<int>& rondes) {
  for (int r : rondes) tables_figees_.erase(r);
  oublier_appariements();
  figer_tables(rondes);
}

void Tournoi::figer_tables(const std::set<int>& rondes) {
  if (rondes.empty()) return;
  TablesFigees maintenant;
  for (int r : rondes)
    for (const Appariement& a : appariements(r))
      maintenant[r][cle_jeu(a)] = {a.board, a.initial, a.deplacee ? a.no_table : ""};
  complement::modifier(path_, [&](complement::Objet& fichier) {
    auto toutes = tables_figees(fichier);
    for (int r : rondes) {
      toutes.erase(r);
      if (maintenant.contains(r)) toutes[r] = maintenant[r];
    }
    tables_figees_ = toutes;
    oublier_appariements();
    if (toutes.empty()) {
      if (!fichier.contains(CLE_TABLES_FIGEES)) return false;
      fichier.erase(CLE_TABLES_FIGEES);
      return true;
    }
    complement::Objet j = complement::Objet::object();
    for (const auto& [r, jeux] : toutes)
      for (const auto& [cle, n] : jeux)
        j[std::to_string(r)].push_back({cle.first, cle.second, n.board, n.initial, n.fixe});
    fichier[CLE_TABLES_FIGEES] = j;
    return true;
  });
}

void Tournoi::ecrire_ordre_tables(const std::map<int, std::vector<std::pair<int, int>>>& ordres) {
  if (ordres.empty()) return;
  complement::modifier(path_, [&](complement::Objet& fichier) {
    auto toutes = ordres_tables(fichier);
    for (const auto& [ronde, jeux] : ordres) {
      if (jeux.empty())
        toutes.erase(ronde);
      else
        toutes[ronde] = jeux;
    }
    ordre_tables_ = toutes;
    oublier_appariements();
    if (toutes.empty()) {
      if (!fichier.contains(CLE_ORDRE_TABLES)) return false;
      fichier.erase(CLE_ORDRE_TABLES);
      return true;
    }
    complement::Objet j = complement::Objet::object();
    for (const auto& [ronde, jeux] : toutes)
      for (const auto& [blanc, noir] : jeux) j[std::to_string(ronde)].push_back({blanc, noir});
    fichier[CLE_ORDRE_TABLES] = j;
    return true;
  });
}

void Tournoi::ecrire_zero_zero(const Marques& ajouts, const Marques& retraits, bool tout) {
  complement::modifier(path_, [&](complement::Objet& fichier) {
    Marques marques = tout ? Marques{} : marques_zero_zero(fichier);
    for (const auto& m : retraits) marques.erase(m);
    marques.insert(ajouts.begin(), ajouts.end());
    zero_zero_ = marques;
    oublier_appariements();
    if (marques.empty()) {
      if (!fichier.contains("zero_zero")) return false;
      fichier.erase("zero_zero");
      return true;
    }
    complement::Objet j = complement::Objet::object();
    for (const auto& [r, ref] : marques) j[std::to_string(r)].push_back(ref);
    fichier["zero_zero"] = j;
    return true;
  });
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

EcritureTournoi::EcritureTournoi(Tournoi& t, SiModifie si)
    : t_(t), jointe_((t.verifier_ecriture(), t.conn().en_transaction())), tx_(t.conn(), true) {
  t_.oublier_appariements();
  if (jointe_) return;
  // No other writer can commit while the lock is held: what is seen now is what the write goes on.
  trouvee_ = signature_fichier(t_.path_);
  changements_ = changements();
  regler_note();
  modifie_ = trouvee_ != t_.sig_fichier_;
  if (si == SiModifie::recharger) {
    t_.relire();
    modifie_ = false;
  } else if (modifie_ && si == SiModifie::refuser) {
    throw FichierModifie(t_);
  } else if (modifie_) {
    // What another program changed may be the schema itself: a trigger would run on this very write.
    t_.juger_fichier();
    t_.verifier_pages();
  }
  annexes_.emplace(t_.path_);
  t_.etape_ = this;
}

void EcritureTournoi::valider() {
  if (jointe_) return tx_.valider();
  // A file made before identities gets one with our first write on it: the tournament's it was taken for
  // when it is a copy of one (its journal lines stay its own), a new one otherwise.
  // A step that changed nothing writes nothing: no identity, no mark, no note, no end.
  const bool ecrit = !reglement_ && !rien_ecrit();
  if (ecrit && lire_identite(t_.conn()) == SANS_IDENTITE) {
    const Identite prise = identite_du_tournoi(t_);
    t_.identite_lue_ = prise != SANS_IDENTITE ? prise : identite_nouvelle();
    donner_identite(t_.conn(), t_.identite_lue_);
  }
  // Every write of ours leaves its note: a journal a cut leaves is then proved ours, and the note names the
  // mark its end sets in the file.
  const bool note = ecrit;
  Signature apres;
  std::optional<Signature> fin;  // the file as the end's own commit left it, no other commit between
  std::string echec;
  // What a stalling disk holds: the note, the commit and the side files, nothing of the tournament's memory.
  attendre_disque([&] {
    if (note) noter();
    try {
      tx_.valider();
    } catch (...) {
      if (note) complement::oublier_en_cours(t_.path_);
      verrou_note_.reset();
      throw;
    }
    ecrire_le_log_dans_le_fichier();
    // Our commit moves SQLite's change counter by one: more means another program wrote right after it.
    apres = signature_fichier(t_.path_);
    echec = poser_annexes();
    if (note && echec.empty()) fin = marquer_la_fin(apres);
  });
  if (!modifie_ && (apres.compteur == trouvee_.compteur || apres.compteur == trouvee_.compteur + 1))
    t_.sig_fichier_ = fin.value_or(apres);
  poser(echec);
}

// A file another program holds in WAL mode keeps our commit in its log: written into the file before the
// note goes, a log a kill leaves then changes nothing when played, and one that does is not taken for ours.
void EcritureTournoi::ecrire_le_log_dans_le_fichier() {
  try {
    t_.conn().cursor().execute("PRAGMA wal_checkpoint(PASSIVE)").fetchall();
  } catch (const ErreurOdbc&) {
    // The commit held: the log is written in by the next checkpoint.
  }
}

void Tournoi::noter_journal() { sig_journal_ = signature_fichier(chemin_journal(path_)); }

void Tournoi::noter_fichier() { sig_fichier_ = signature_fichier(path_); }

// ---------------------------------------------------------------- rounds

int Tournoi::nbr_rondes() const { return std::clamp(entier_info(info, "NbrRondes"), 0, NB_RONDES_MAX); }
int Tournoi::ronde_active() const { return std::clamp(entier_info(info, "RondeActive"), 0, nbr_rondes()); }

std::string Tournoi::classement() const {
  std::string c = sans_blancs(info_de("ClassElo").value_or(""));
  return c == "Rapide" || c == "Blitz" ? c : "Elo";
}

int Tournoi::derniere_ronde() const {
  for (int r = nbr_rondes(); r >= 1; --r)
    for (const auto& [ref, j] : joueurs_)
      if (j.parties[static_cast<std::size_t>(r)].appariee) return r;
  return 0;
}

std::string Tournoi::etat_ronde(int ronde) const {
  if (ronde < 1 || ronde > nbr_rondes()) return "Vide";
  bool appariee = false;
  bool complete = true;
  for (const auto& [ref, j] : joueurs_) {
    const Partie& p = j.parties[static_cast<std::size_t>(ronde)];
    if (!p.appariee) continue;
    appariee = true;
    if (*p.adv != EXEMPT_REF && p.res == 0) complete = false;
  }
  if (!appariee) return "Vide";
  return complete ? "Termine" : "EnCours";
}

int Tournoi::derniere_ronde_complete() const {
  int derniere = 0;
  for (int r = 1; r <= nbr_rondes() && etat_ronde(r) == "Termine"; ++r) derniere = r;
  return derniere;
}

// A Swiss pairs one round at a time: its last paired round is the one being played.
int Tournoi::ronde_en_cours() const {
  return berger::est_toutes_rondes(*this) ? berger::ronde_en_cours(*this) : derniere_ronde();
}

// ---------------------------------------------------------------- players

const Joueur* Tournoi::joueur(int ref) const {
  auto it = joueurs_.find(ref);
  return it == joueurs_.end() ? nullptr : &it->second;
}

std::vector<Joueur*> Tournoi::liste_joueurs() {
  oublier_appariements();  // the caller may change the games
  std::vector<Joueur*> l;
  for (int ref : ordre_) l.push_back(&joueurs_.at(ref));
  return l;
}

std::vector<const Joueur*> Tournoi::liste_joueurs() const {
  std::vector<const Joueur*> l;
  for (int ref : ordre_) l.push_back(&joueurs_.at(ref));
  return l;
}

std::vector<const Joueur*> Tournoi::non_apparies(int ronde) const {
  std::vector<const Joueur*> l;
  if (ronde < 1 || ronde > nbr_rondes()) return l;
  for (const Joueur* j : liste_joueurs())
    if (!j->parties[static_cast<std::size_t>(ronde)].appariee) l.push_back(j);
  return l;
}

std::map<int, int> Tournoi::tpn() const {
  if (!retenus_ || etape_) return calculer_tpn();
  if (!retenus_->tpn) retenus_->tpn = calculer_tpn();
  return *retenus_->tpn;
}

std::map<int, int> Tournoi::calculer_tpn() const {
  if (berger::est_toutes_rondes(*this))
    if (auto numeros = berger::numeros_complets(*this); !numeros.empty()) return numeros;
  return numeros_classement();
}

std::map<int, int> Tournoi::numeros_classement() const {
  const std::string cl = classement();
  // Each player's key read once: a comparison reading the record's fields costs a large field dearly.
  struct Cle {
    long long cote;
    int titre;
    std::string nom;
    int ref;
  };
  std::vector<Cle> cles;
  cles.reserve(ordre_.size());
  for (const Joueur* j : liste_joueurs())
    cles.push_back({entier(champ(j->fiche, cl)).value_or(0), rang_titre(champ(j->fiche, "FideTitre")),
                    majuscules(j->nom_complet()), j->ref});
  std::stable_sort(cles.begin(), cles.end(), [](const Cle& a, const Cle& b) {
    if (a.cote != b.cote) return a.cote > b.cote;
    if (a.titre != b.titre) return a.titre < b.titre;
    if (a.nom != b.nom) return a.nom < b.nom;
    return a.ref < b.ref;
  });
  std::map<int, int> numeros;
  for (std::size_t i = 0; i < cles.size(); ++i) numeros[cles[i].ref] = static_cast<int>(i + 1);
  return numeros;
}

bool Tournoi::est_zero_zero(int ronde, int ref) const {
  const Joueur* j = joueur(ref);
  if (!j || ronde < 1 || ronde >= static_cast<int>(j->parties.size())) return false;
  return j->parties[static_cast<std::size_t>(ronde)].res == 5 && zero_zero_.count({ronde, ref}) > 0;
}

std::vector<Appariement> Tournoi::parties_ronde(int ronde) const {
  std::vector<Appariement> jeux;
  if (ronde < 1 || ronde > nbr_rondes()) return jeux;
  for (const Joueur* j : liste_joueurs()) {
    const Partie& p = j->parties[static_cast<std::size_t>(ronde)];
    if (!p.appariee || p.cl != "B") continue;
    Appariement a;
    a.blanc = j;
    a.noir = *p.adv == EXEMPT_REF ? nullptr : joueur(*p.adv);
    if (*p.adv != EXEMPT_REF && !a.noir) continue;  // opponent missing from the file
    a.res = est_zero_zero(ronde, j->ref) ? 7 : p.res;
    jeux.push_back(a);
  }
  return jeux;
}

// FIDE board order: the pair's higher score before the round, then its total, then its better
// pairing number; the bye last.
void Tournoi::trier_fide(std::vector<Appariement>& jeux, int ronde) const {
  if (jeux.size() < 2) return;
  const auto numeros = tpn();
  auto numero = [&](const Joueur* j) { return j ? numeros.at(j->ref) : 1 << 30; };
  // Each game's key computed once, the games then moved into their order.
  using Score = std::tuple<double, double, int>;
  std::vector<std::pair<Score, std::size_t>> cles;
  cles.reserve(jeux.size());
  for (std::size_t i = 0; i < jeux.size(); ++i) {
    const Appariement& x = jeux[i];
    const double pb = x.blanc->points(ronde - 1), pn = x.noir ? x.noir->points(ronde - 1) : 0;
    cles.emplace_back(Score(std::max(pb, pn), pb + pn, -std::min(numero(x.blanc), numero(x.noir))), i);
  }
  std::stable_sort(cles.begin(), cles.end(), [&](const auto& a, const auto& b) {
    const bool exempt_a = !jeux[a.second].noir, exempt_b = !jeux[b.second].noir;
    if (exempt_a != exempt_b) return exempt_b;
    return a.first > b.first;
  });
  std::vector<Appariement> tries;
  tries.reserve(jeux.size());
  for (const auto& [score, i] : cles) tries.push_back(std::move(jeux[i]));
  jeux = std::move(tries);
}

std::vector<Appariement> Tournoi::appariements_calcules(int ronde) const {
  auto jeux = parties_ronde(ronde);
  trier_fide(jeux, ronde);
  numeroter(jeux);
  return jeux;
}

Tournoi::AppariementsRetenus::AppariementsRetenus(const Tournoi& t) : t_(t), premier_(!t.retenus_) {
  if (premier_) t_.retenus_.emplace();
}

Tournoi::AppariementsRetenus::~AppariementsRetenus() {
  if (premier_) t_.retenus_.reset();
}

std::vector<Appariement> Tournoi::appariements(int ronde) const {
  // Inside a write the games change under the reader: built afresh each time.
  if (!retenus_ || etape_) return construire_appariements(ronde);
  auto& rondes = retenus_->rondes;
  auto it = rondes.find(ronde);
  if (it == rondes.end()) it = rondes.emplace(ronde, construire_appariements(ronde)).first;
  return it->second;
}

std::vector<Appariement> Tournoi::construire_appariements(int ronde) const {
  auto jeux = parties_ronde(ronde);
  if (jeux.empty()) return jeux;
  auto fixe = ordre_tables_.find(ronde);
  if (fixe == ordre_tables_.end()) {
    trier_fide(jeux, ronde);
  } else {
    std::map<std::pair<int, int>, std::size_t> place;
    for (const auto& [blanc, noir] : fixe->second) place.emplace(cle_jeu(blanc, noir), place.size());
    const std::size_t apres = place.size();
    auto rang = [&](const Appariement& a) {
      if (!a.noir) return apres + 1;  // the bye stays last
      auto it = place.find(cle_jeu(a));
      return it == place.end() ? apres : it->second;
    };
    // The fixed order places each game it holds; FIDE order parts only those it leaves level, the
    // games it lacks and the byes.
    std::size_t hors_ordre = 0, exempts = 0;
    for (const Appariement& a : jeux) {
      if (!a.noir)
        ++exempts;
      else if (!place.contains(cle_jeu(a)))
        ++hors_ordre;
    }
    if (hors_ordre > 1 || exempts > 1) trier_fide(jeux, ronde);
    std::stable_sort(jeux.begin(), jeux.end(),
                     [&](const Appariement& a, const Appariement& b) { return rang(a) < rang(b); });
  }
  numeroter(jeux);
  appliquer_tables_figees(jeux, ronde);
  return jeux;
}

// Games the round was paired with keep their numbers (the labels follow today's format); a game added
// since, and then the bye, take their computed numbers unless a kept game holds them, and else the
// numbers after the last.
void Tournoi::appliquer_tables_figees(std::vector<Appariement>& jeux, int ronde) const {
  auto figees = tables_figees_.find(ronde);
  if (figees == tables_figees_.end()) return;
  ReglageTables reglage = reglage_tables(*this);
  std::set<int> pris, initiaux;
  int dernier = 0, dernier_initial = 0;
  std::vector<Appariement*> autres;
  const bool ajouts = std::any_of(jeux.begin(), jeux.end(), [&](const Appariement& a) {
    return a.noir && !figees->second.contains(cle_jeu(a));
  });
  for (auto& a : jeux) {
    auto it = figees->second.find(cle_jeu(a));
    // The bye stays after the games, those added since included.
    if (it == figees->second.end() || (ajouts && !a.noir)) {
      autres.push_back(&a);
      continue;
    }
    const NumerosFiges& n = it->second;
    a.board = n.board;
    a.initial = n.initial;
    a.deplacee = !n.fixe.empty();
    a.no_table = a.deplacee ? n.fixe : libelle(a.board, reglage.format);
    a.no_initial = a.deplacee ? libelle(a.initial, reglage.format) : "";
    pris.insert(a.board);
    initiaux.insert(a.initial);
    dernier = std::max(dernier, a.board);
    dernier_initial = std::max(dernier_initial, a.initial);
  }
  if (autres.size() == jeux.size()) return;
  for (Appariement* a : autres) {
    if (initiaux.contains(a->initial)) a->initial = ++dernier_initial;
    initiaux.insert(a->initial);
    dernier_initial = std::max(dernier_initial, a->initial);
    if (!pris.contains(a->board)) {
      pris.insert(a->board);
      dernier = std::max(dernier, a->board);
      continue;
    }
    a->board = ++dernier;
    pris.insert(a->board);
    a->deplacee = false;
    a->no_initial.clear();
    a->no_table = libelle(a->board, reglage.format);
  }
  std::stable_sort(jeux.begin(), jeux.end(),
                   [](const Appariement& a, const Appariement& b) { return a.initial < b.initial; });
}

// Board numbers and labels over games in board order: fixed boards, holes, the format.
void Tournoi::numeroter(std::vector<Appariement>& jeux) const {
  ReglageTables reglage = reglage_tables(*this);
  auto fixe = [&](const Joueur* j) -> int {
    if (!j) return 0;
    auto n = entier(champ(j->fiche, "Fixe")).value_or(0);
    return n >= 1 && n <= 1000 ? static_cast<int>(n) : 0;
  };
  auto texte_fixe = [&](const Joueur* j, int n) {
    auto it = reglage.textes_fixes.find(j->ref);
    return it != reglage.textes_fixes.end() ? it->second : std::to_string(n);
  };
  // Each game's two fixed boards read once: a field of thousands reads them again below.
  std::vector<std::pair<int, int>> fixes_jeux;
  fixes_jeux.reserve(jeux.size());
  std::set<std::string> fixes;
  for (const auto& a : jeux) {
    fixes_jeux.emplace_back(fixe(a.blanc), fixe(a.noir));
    if (fixes_jeux.back().first) fixes.insert(texte_fixe(a.blanc, fixes_jeux.back().first));
    if (fixes_jeux.back().second) fixes.insert(texte_fixe(a.noir, fixes_jeux.back().second));
  }
  bool trous = garder_trous();
  int suivant = reglage.depart;
  int initial = reglage.depart;
  auto prochain = [&] {
    while (trous && fixes.count(libelle(suivant, reglage.format))) ++suivant;
    return suivant++;
  };
  for (std::size_t i = 0; i < jeux.size(); ++i) {
    Appariement& a = jeux[i];
    const auto [fixe_blanc, fixe_noir] = fixes_jeux[i];
    a.initial = initial++;
    const Joueur* porteur = !a.noir ? nullptr : fixe_blanc ? a.blanc : fixe_noir ? a.noir : nullptr;
    if (porteur) {
      // With holes the game's place is the board it leaves empty, counted like every other board.
      if (trous) a.initial = prochain();
      a.board = porteur == a.blanc ? fixe_blanc : fixe_noir;
      a.no_table = texte_fixe(porteur, a.board);
      a.deplacee = true;
      a.no_initial = libelle(a.initial, reglage.format);
    } else {
      a.board = prochain();
      if (trous) a.initial = a.board;
      a.no_table = libelle(a.board, reglage.format);
    }
  }
}

// ---------------------------------------------------------------- module functions

std::map<std::string, std::string> lire_info(Connexion& c) {
  std::map<std::string, std::string> info;
  auto cur = c.cursor();
  for (const auto& l : cur.execute("SELECT Variable, [Value] FROM INFO").fetchall())
    if (!est_nul(l[0])) info[texte(l[0])] = texte(l[1]);
  return info;
}

std::map<std::string, std::string> lire_info(const fs::path& chemin) {
  if (fs::exists(chemin) && format_fichier(chemin) == FormatFichier::Inconnu) throw pas_un_tournoi(chemin);
  Connexion c = connect_access(chemin, true);
  return pages_lisibles(chemin, [&] {
    if (coupe_court(c, chemin)) throw pas_un_tournoi(chemin);
    auto tables = c.tables();
    if (std::none_of(tables.begin(), tables.end(),
                     [](const std::string& n) { return majuscules(n) == "INFO"; }))
      throw pas_un_tournoi(chemin);
    return lire_info(c);
  });
}

std::string remarque_score_change(const Tournoi& t, int ronde, const std::map<int, double>& points_avant,
                                  int ancien) {
  if (ancien == 0 || berger::est_toutes_rondes(t)) return "";
  return remarque_points_changes(t, ronde, points_avant);
}

std::string remarque_points_changes(const Tournoi& t, int ronde, const std::map<int, double>& points_avant) {
  std::vector<int> rondes;
  std::vector<std::string> noms;
  for (const auto& [ref, avant] : points_avant) {
    const Joueur* j = t.joueur(ref);
    if (!j || j->points(ronde) == avant) continue;
    bool nomme = false;
    for (int r = ronde + 1; r <= t.nbr_rondes(); ++r) {
      if (!j->parties[static_cast<std::size_t>(r)].appariee) continue;
      if (std::find(rondes.begin(), rondes.end(), r) == rondes.end()) rondes.push_back(r);
      nomme = true;
    }
    if (nomme) noms.push_back(j->nom_complet());
  }
  if (noms.empty()) return "";
  std::sort(rondes.begin(), rondes.end());
  auto liste = [](const std::vector<std::string>& mots, const std::string& et) {
    std::string s;
    for (std::size_t i = 0; i < mots.size(); ++i)
      s += (i == 0 ? "" : i + 1 == mots.size() ? et : ", ") + mots[i];
    return s;
  };
  std::vector<std::string> numeros;
  for (int r : rondes) numeros.push_back(std::to_string(r));
  return (rondes.size() == 1 ? "la ronde " + numeros.front() + " est déjà appariée"
                             : "les rondes " + liste(numeros, " et ") + " sont déjà appariées") +
         " avec l'ancien score de " + liste(noms, " et de ") + " ; les tables ne changent pas";
}

fs::path modele_vierge() {
  if (const char* env = std::getenv("QOVI_MODELE_VIERGE"); env && *env) return env;
#ifdef QOVI_MODELE_VIERGE_BUILD
  return QOVI_MODELE_VIERGE_BUILD;
#else
  return "vierge.dade";
#endif
}

namespace {

void ecrire_info(Connexion& c, const std::map<std::string, std::string>& info) {
  Transaction tx(c);
  auto cur = c.cursor();
  for (const auto& [var, val] : info) {
    cur.execute("UPDATE INFO SET [Value]=? WHERE Variable=?", {val, var});
    if (cur.rowcount() == 0) cur.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", {var, val});
  }
  tx.valider();
}

// The entry journal a deleted tournament of this name left: none of its lines is this tournament's.
void ecarter_journal_precedent(const fs::path& tournoi) {
  const fs::path journal = chemin_journal(tournoi);
  std::error_code ec;
  if (!fs::exists(journal, ec)) return;
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &tm);
  fs::path ecarte = journal.string() + ".precedent-" + date;
  for (int n = 2; fs::exists(ecarte, ec); ++n)
    ecarte = journal.string() + ".precedent-" + date + "-" + std::to_string(n);
  fs::rename(journal, ecarte, ec);
  if (ec)
    throw std::runtime_error(fmt::format(
        "Le journal des saisies d'un ancien tournoi du même nom n'a pas pu être mis de côté ({}) : "
        "déplacez {} hors du dossier, puis recommencez.",
        common3::cause_en_clair(ec), journal.string()));
}

void verifier_absent(const fs::path& chemin) {
  if (fs::exists(chemin)) throw std::runtime_error("Le fichier existe déjà : " + chemin.string());
}

}  // namespace

void Tournoi::set_infos(const std::map<std::string, std::string>& valeurs) {
  verifier_ecriture();
  if (auto it = valeurs.find("NbrRondes"); it != valeurs.end()) verifier_nbr_rondes_voulu(it->second);
  EcritureTournoi tx(*this);
  ecrire_info(conn(), valeurs);
  tx.valider();
  for (const auto& [variable, valeur] : valeurs) info[variable] = valeur;
  if (valeurs.count("RondeActive")) ronde_gardee_.reset();
  if (valeurs.count("NbrRondes")) load_joueurs();
}

std::vector<std::string> creer_tournoi(const fs::path& chemin, const std::map<std::string, std::string>& info,
                                       const std::optional<fs::path>& modele) {
  verifier_absent(chemin);
  if (!modele) {
    creer_base(chemin, instructions_vierge());
  } else {
    switch (format_fichier(*modele)) {
      case FormatFichier::Access:
        convertir_access(*modele, chemin);
        break;
      case FormatFichier::Sqlite:
        copier_base(*modele, chemin);
        break;
      default:
        throw std::runtime_error("Modèle de tournoi illisible : " + modele->string());
    }
  }
  std::vector<std::string> retires;
  try {
    if (modele) retires = retirer_objets_etrangers(chemin);
    {
      Connexion c = connect_access(chemin, false);
      // A model's identity, or a deleted tournament's of the same name, is not this tournament's.
      donner_identite(c, identite_nouvelle());
      ecrire_info(c, info);
    }
    ecarter_journal_precedent(chemin);
    // What the copy keeps and an opening refuses (a constraint) would refuse every later opening.
    if (modele) Tournoi(chemin, true);
  } catch (...) {
    std::error_code ec;
    fs::remove(chemin, ec);
    throw;
  }
  return retires;
}

std::vector<std::string> creer_tournoi_contenu(const fs::path& chemin,
                                               const std::map<std::string, std::string>& info,
                                               std::string_view contenu) {
  verifier_absent(chemin);
  fs::path temp = chemin;
  temp += ".modele";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    if (!f) throw std::runtime_error("Écriture impossible : " + temp.string());
  }
  std::vector<std::string> retires;
  try {
    retires = creer_tournoi(chemin, info, temp);
  } catch (...) {
    std::error_code ec;
    fs::remove(temp, ec);
    throw;
  }
  fs::remove(temp);
  return retires;
}

}  // namespace qovi::db
