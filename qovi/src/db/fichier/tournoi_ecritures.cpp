// Writes of the tournament model: each one transaction on the file, then the same change in memory.
#include <fmt/format.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <stdexcept>
#include <system_error>

#include "berger/berger.h"
#include "fichiers.h"
#include "export/heure_locale.h"
#include "fichier/attente_disque.h"
#include "export/journal.h"
#include "fichier/identite/appartenance.h"
#include "fichier/identite/identite.h"
#include "fichier/stockage/remplacement.h"
#include "fichier/stockage/voisins.h"
#include "fichier/tournoi.h"
#include "libelles_reglages/libelles.h"
#include "reference/complement.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

std::string ronde_texte(int r) { return std::to_string(r); }

// A card value made fit for its column: numbers for LONG, dates for DATETIME, 0/1 for YESNO.
Valeur pour_colonne(const std::string& colonne, const Valeur& v) {
  if (est_nul(v)) return v;
  std::string type = type_colonne_joueur(colonne);
  bool vide =
      std::holds_alternative<std::string>(v) && texte(v).find_first_not_of(" \t") == std::string::npos;
  if (type == "LONG" || type == "CURRENCY") {
    if (vide) return nul();
    if (type == "LONG") {
      if (auto n = entier(v)) {
        if (colonne_classement(colonne) && (*n < 0 || *n > CLASSEMENT_MAX))
          throw std::invalid_argument("Classement hors limites pour " + colonne + " : " + texte(v) +
                                      " (de 0 à " + std::to_string(CLASSEMENT_MAX) + ")");
        return *n;
      }
    } else if (auto x = reel(v)) {
      return *x;
    }
    throw std::invalid_argument("Valeur numérique attendue pour " + colonne + " : " + texte(v));
  }
  if (type == "DATETIME") {
    if (vide) return nul();
    auto d = parse_date(v);
    if (!d) throw std::invalid_argument("Date invalide pour " + colonne + " : " + texte(v));
    if (auto dh = std::get_if<DateHeure>(&*d)) return *dh;
    return DateHeure{std::get<Date>(*d), 0, 0, 0};
  }
  if (type == "YESNO") return std::int64_t{vrai(v) ? 1 : 0};
  if (type.rfind("TEXT", 0) == 0) return texte(v);
  return v;
}

// Each pair's games (the bye's one) handed to `prendre`, White first; a player against himself is refused.
template <class Prendre>
void parties_des_paires(const std::vector<std::pair<int, int>>& paires, int bye, Prendre&& prendre) {
  for (const auto& [blanc, noir] : paires) {
    if (blanc == noir) throw std::invalid_argument("Un joueur ne peut pas jouer contre lui-même");
    if (noir == EXEMPT_REF) {
      prendre(blanc, Partie{"B", EXEMPT_REF, bye, true});
      continue;
    }
    prendre(blanc, Partie{"B", noir, 0, true});
    prendre(noir, Partie{"N", blanc, 0, true});
  }
}

// One step for a write made of several parts (rows, board order, 0-0 marks): the side file's keys land
// with its commit, and memory follows a rollback.
class UneEtape {
 public:
  explicit UneEtape(Tournoi& t) : t_(t), jointe_(t.lecture().en_transaction()) { tx_.emplace(t); }
  ~UneEtape() {
    if (fini_ || jointe_) return;
    tx_.reset();
    try {
      t_.relire();
    } catch (const std::exception&) {
      // The error that stopped the write is the one the caller gets.
    }
  }
  UneEtape(const UneEtape&) = delete;
  UneEtape& operator=(const UneEtape&) = delete;
  void valider() {
    tx_->valider();
    fini_ = true;
  }

 private:
  Tournoi& t_;
  const bool jointe_;
  std::optional<EcritureTournoi> tx_;
  bool fini_ = false;
};

bool colonne_de_ronde(const std::string& c) {
  return c.size() >= 6 && c.compare(0, 2, "Rd") == 0 && std::isdigit(static_cast<unsigned char>(c[2]));
}

}  // namespace

// ---------------------------------------------------------------- a step's other homes

EcritureTournoi::~EcritureTournoi() {
  t_.oublier_appariements();
  if (t_.etape_ == this) t_.etape_ = nullptr;
}

void EcritureTournoi::lignes(const complement::Objet& lignes, std::function<void()> ecrire) {
  EcritureTournoi* etape = jointe_ ? t_.etape_ : this;
  if (!etape) {
    // Inside a transaction of the caller's own: the lines go once it has committed, as before.
    if (ecrire) ecrire();
    return;
  }
  for (const auto& l : lignes) etape->lignes_.push_back(l);
  if (ecrire) etape->ecrire_lignes_.push_back(std::move(ecrire));
}

namespace {

// The step's mark in the file: the user version, which no table shows.
std::int64_t marque_du_fichier(Connexion& c) {
  auto ligne = c.cursor().execute("PRAGMA user_version").fetchone();
  return ligne ? entier(ligne->at(0)).value_or(0) : 0;
}

}  // namespace

// The rows and the schema the connection changed so far: a step that moved neither wrote nothing.
std::pair<std::int64_t, std::int64_t> EcritureTournoi::changements() const {
  auto cur = t_.conn().cursor();
  auto lire = [&](const char* sql) {
    auto ligne = cur.execute(sql).fetchone();
    return ligne ? entier(ligne->at(0)).value_or(0) : 0;
  };
  return {lire("SELECT total_changes()"), lire("PRAGMA schema_version")};
}

bool EcritureTournoi::rien_ecrit() const {
  return changements() == changements_ && lignes_.empty() && ecrire_lignes_.empty() && annexes_->vide();
}

namespace {

// Any number but the file's: a step's mark is never one the file held before it.
std::int64_t marque_nouvelle(std::int64_t actuelle) {
  static thread_local std::mt19937 hasard{std::random_device{}()};
  std::uniform_int_distribution<std::int64_t> tirage(1, 0x7FFFFFFF);
  std::int64_t m = tirage(hasard);
  while (m == actuelle) m = tirage(hasard);
  return m;
}

// The first lines of a note, as the arbiter reads them.
std::string textes_note(const complement::Objet& note) {
  std::string textes;
  std::size_t n = 0;
  for (const auto& l : note.value("lignes", complement::Objet::array())) {
    if (!l.is_object() || ++n > 6) continue;
    textes += (textes.empty() ? "" : " ; ") + (n == 6 ? std::string("…") : l.value("texte", ""));
  }
  return textes;
}

// A write without lines (the prizes) is named by the settings it put in the side file.
std::string textes_annexes(const complement::Objet& note) {
  std::vector<std::string> noms;
  const auto nommer = [&noms](const std::string& cle) {
    const std::string nom = libelles_reglages::nom(cle);
    if (nom != cle && std::find(noms.begin(), noms.end(), nom) == noms.end()) noms.push_back(nom);
  };
  const complement::Objet annexes = note.value("annexes", complement::Objet::object());
  for (const char* fichier : {"cotes", "prives"}) {
    const auto c = annexes.find(fichier);
    if (c == annexes.end() || !c->is_object()) continue;
    if (const auto e = c->find("ecrire"); e != c->end() && e->is_object())
      for (const auto& [cle, valeur] : e->items()) nommer(cle);
    if (const auto r = c->find("retirer"); r != c->end() && r->is_array())
      for (const auto& cle : *r)
        if (cle.is_string()) nommer(cle.get<std::string>());
  }
  return fmt::format("{}", fmt::join(noms, " ; "));
}

bool note_de_reglages(const complement::Objet& note) {
  const complement::Objet lignes = note.value("lignes", complement::Objet::array());
  bool reglages = lignes.empty();
  for (const auto& l : lignes) {
    const std::string action = l.is_object() ? l.value("action", "") : "";
    if (action == "variable" || action == "reglage") reglages = true;
  }
  return reglages;
}

// "Vos réglages du …" or "Vos saisies du …", and what they were.
std::pair<std::string, std::string> objet_note(const complement::Objet& note) {
  const bool lignes = !note.value("lignes", complement::Objet::array()).empty();
  const std::string date = note.value("date", "");
  return {std::string(note_de_reglages(note) ? "Vos réglages" : "Vos saisies") +
              (date.empty() ? "" : " du " + date),
          lignes ? textes_note(note) : textes_annexes(note)};
}

// What the arbiter is told of a write a kill left: his settings, else his entries, with their lines.
std::string avis_note(const complement::Objet& note, bool tenue) {
  const bool reglages = note_de_reglages(note);
  auto [avis, textes] = objet_note(note);
  if (tenue)
    avis += reglages ? " ont été enregistrés" : " ont été enregistrées";
  else
    avis += reglages ? " n'ont pas été enregistrés" : " n'ont pas été enregistrées";
  // A kill, or a copy of the folder taken during the write and put back: either stops it before its end.
  avis +=
      tenue ? " (l'écriture, interrompue avant sa fin, a été terminée)"
            : " (le fichier ne la contient pas : le programme s'est arrêté avant la fin de l'écriture, ou le "
              "fichier a été remis depuis une copie faite pendant celle-ci) : refaites-les au besoin";
  return avis + (textes.empty() ? "." : " : " + textes + ".");
}

// A note brought back beside a file written since its write (a copy of the folder put back, for example).
std::string avis_note_depassee(const complement::Objet& note, bool tenue) {
  const auto [objet, textes] = objet_note(note);
  return fmt::format(
      "{}{} : la note de cette écriture est revenue à côté du fichier, écrit depuis ; {}, rien n'en est "
      "repris.",
      objet, textes.empty() ? "" : " (" + textes + ")",
      tenue ? "le fichier les contient" : "vérifiez-les dans le tournoi");
}

// For each side file, the keys `annexes` (a step's, as its note keeps them) sets or removes, each with what
// the side file holds for it now, as `Etape::poser` takes it: {"ecrire": {the key: its value}} or
// {"retirer": [the key]}.
complement::Objet cles_des_annexes(const fs::path& tournoi, const complement::Objet& annexes) {
  complement::Objet r = complement::Objet::object();
  for (const auto& [nom, prive] : {std::pair{"cotes", false}, std::pair{"prives", true}}) {
    const auto c = annexes.find(nom);
    if (c == annexes.end() || !c->is_object()) continue;
    const complement::Objet disque = complement::lire_sur_disque(tournoi, prive);
    complement::Objet ecrire = complement::Objet::object(), retirer = complement::Objet::array();
    const auto prendre = [&](const std::string& cle) {
      if (disque.contains(cle))
        ecrire[cle] = disque[cle];
      else
        retirer.push_back(cle);
    };
    if (const auto e = c->find("ecrire"); e != c->end() && e->is_object())
      for (const auto& [cle, valeur] : e->items()) prendre(cle);
    if (const auto e = c->find("retirer"); e != c->end() && e->is_array())
      for (const auto& cle : *e)
        if (cle.is_string()) prendre(cle.get<std::string>());
    r[nom] = {{"ecrire", ecrire}, {"retirer", retirer}};
  }
  return r;
}

// A write that did not hold in the file may have left its keys in the side file (a copy of the folder
// put back over the file and not over the side file): they are taken back where they still stand.
void reprendre_annexes(const fs::path& tournoi, const complement::Objet& note) {
  const auto avant = note.find("annexes_avant");
  const complement::Objet annexes = note.value("annexes", complement::Objet::object());
  if (avant == note.end() || !avant->is_object()) return;
  complement::Objet voulues = complement::Objet::object();
  for (const auto& [nom, c] : annexes.items()) {
    if (!c.is_object()) continue;
    voulues[nom] = {{"ecrire", c.value("ecrire", complement::Objet::object())},
                    {"retirer", c.value("retirer", complement::Objet::array())}};
  }
  if (cles_des_annexes(tournoi, annexes) == voulues) complement::Etape::poser(tournoi, *avant);
}

enum class EtatNote {
  finie,     // the file holds its end
  commise,   // the file holds its commit, not its end: its lines and keys may not have landed
  perdue,    // the file is as the write found it: the commit did not hold
  depassee,  // the file holds neither that write's state nor the one it started from
  inconnue,  // a note written before ends were marked
};

EtatNote etat_de_la_note(const complement::Objet& note, std::int64_t fichier) {
  const auto entier_de = [&note](const char* cle) -> std::optional<std::int64_t> {
    const auto it = note.find(cle);
    if (it == note.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
  };
  const auto marque = entier_de("marque");
  const auto avant = entier_de("avant");
  if (marque && fichier == *marque) return EtatNote::commise;
  if (!avant) return EtatNote::inconnue;
  if (marque && fichier == -*marque) return EtatNote::finie;
  return fichier == *avant ? EtatNote::perdue : EtatNote::depassee;
}

}  // namespace

std::vector<std::string> Tournoi::prendre_ecritures_reglees() {
  return std::exchange(ecritures_reglees_, {});
}

DisquePlein::DisquePlein()
    : std::runtime_error(
          "Disque plein : rien n'est enregistré. Libérez de la place sur le disque, puis "
          "recommencez.") {}

namespace {

// A reload by another program that dropped the identity leaves the file ours: the lines that land carry it.
void prendre_pour_celui_de_la_note(Tournoi& t, const complement::Objet& note) {
  const auto texte = note.find("identite");
  if (texte == note.end() || !texte->is_string() || identite_du_tournoi(t) != SANS_IDENTITE) return;
  try {
    if (const auto id = identite_du_texte(texte->get<std::string>())) prendre_pour_le_tournoi(t, *id);
  } catch (const std::system_error&) {
    // A journal that cannot be written takes no line either: the lines wait, marked when they land.
  }
}

}  // namespace

namespace {

// Its identity says so.
bool note_d_un_autre_tournoi(const complement::Objet& note, Identite fichier) {
  const auto id = note.find("identite");
  return id != note.end() && id->is_string() &&
         !meme_tournoi(identite_du_texte(id->get<std::string>()), fichier);
}

// A note left by a write on another tournament since put under this name: nothing of it is this file's.
std::string mettre_a_part_note(const fs::path& tournoi, const complement::Objet& note) {
  const fs::path chemin = complement::chemin_en_cours(tournoi);
  const fs::path gardee = nom_a_part(chemin);
  std::error_code ec;
  fs::rename(chemin, gardee, ec);
  const std::string date = note.value("date", "");
  const std::string textes = textes_note(note);
  const std::string quoi = fmt::format(
      "Écriture d'un autre tournoi : une écriture interrompue{} d'un autre tournoi du même nom a laissé {} à "
      "côté de {}{} ; rien n'en est reporté dans ce tournoi",
      date.empty() ? "" : " du " + date, chemin.filename().string(), tournoi.filename().string(),
      textes.empty() ? "" : " (" + textes + ")");
  if (ec)
    return fmt::format("{}, mais elle n'a pas pu être mise de côté ({}) : déplacez-la hors du dossier.", quoi,
                       common3::cause_en_clair(ec));
  return fmt::format("{} et elle est gardée à part sous le nom {}.", quoi, gardee.filename().string());
}

}  // namespace

// Under the file's write lock: a note left by a step means that step was stopped before all its keys and
// lines landed. Its commit held when the file bears its mark, whoever wrote since: every writer of ours
// settles a note before it writes. A file without the mark held it too when it holds every line the note
// says the step wrote: a database tool's dump and reload rewrites the mark, not the data.
void EcritureTournoi::regler_note() {
  if (!complement::en_cours_present(t_.path_)) return;
  std::unique_ptr<complement::VerrouEnCours> verrou;
  try {
    verrou = complement::verrouiller_en_cours(t_.path_);
  } catch (const complement::EnCoursOccupe&) {
    // Another step of ours is still landing: the file is as busy as under a lock.
    throw ErreurOdbc("", "database is locked (" + t_.nom_fichier() + " : écriture en cours de fin)");
  }
  const auto note = complement::en_cours(t_.path_);
  if (!note) return;
  const auto id = note->find("identite");
  const auto porte =
      id != note->end() && id->is_string() ? identite_du_texte(id->get<std::string>()) : std::nullopt;
  if (porte && *porte != SANS_IDENTITE &&
      !note_du_fichier(t_, *porte, note->value("lignes", complement::Objet::array()))) {
    t_.ecritures_reglees_.push_back(mettre_a_part_note(t_.path_, *note));
    return;
  }
  const std::int64_t fichier = marque_du_fichier(t_.conn());
  const complement::Objet lignes = note->value("lignes", complement::Objet::array());
  switch (etat_de_la_note(*note, fichier)) {
    case EtatNote::finie:
      // Its keys landed before its end: a copy of the note brought back re-applies none of them. Its lines
      // land after it: a kill there leaves them to land now, and says so.
      if (!lignes.empty() && !lignes_au_journal(t_.path_, lignes)) {
        regler_lignes(t_, lignes);
        t_.ecritures_reglees_.push_back(avis_note(*note, true));
      }
      break;
    case EtatNote::commise:
      prendre_pour_celui_de_la_note(t_, *note);
      complement::Etape::poser(t_.path_, note->value("annexes", complement::Objet::object()));
      regler_lignes(t_, lignes);
      t_.conn().cursor().execute("PRAGMA user_version = " + std::to_string(-fichier));
      t_.ecritures_reglees_.push_back(avis_note(*note, true));
      break;
    case EtatNote::depassee:
      // The file was written since that write: what it holds stands, nothing of the note is put back.
      t_.ecritures_reglees_.push_back(avis_note_depassee(*note, lignes_tenues(t_, lignes)));
      break;
    case EtatNote::inconnue:
      // Written before ends were marked: the lines tell, as they always did.
      if (lignes_tenues(t_, lignes)) {
        prendre_pour_celui_de_la_note(t_, *note);
        complement::Etape::poser(t_.path_, note->value("annexes", complement::Objet::object()));
        regler_lignes(t_, lignes);
        if (!note->empty()) t_.ecritures_reglees_.push_back(avis_note(*note, true));
        break;
      }
      [[fallthrough]];
    case EtatNote::perdue:
      reprendre_annexes(t_.path_, *note);
      if (!note->empty()) t_.ecritures_reglees_.push_back(avis_note(*note, false));
      break;
  }
  complement::oublier_en_cours(t_.path_);
}

std::optional<std::string> mettre_a_part_note_etrangere(const fs::path& tournoi) {
  try {
    if (!complement::en_cours_present(tournoi)) return std::nullopt;
    const auto verrou = complement::verrouiller_en_cours(tournoi);
    const auto note = complement::en_cours(tournoi);
    if (!note || !note_d_un_autre_tournoi(*note, identite_du_fichier(tournoi))) return std::nullopt;
    return mettre_a_part_note(tournoi, *note);
  } catch (const std::exception&) {
    return std::nullopt;  // busy or unreadable: the next opening judges it under the file's lock
  }
}

std::vector<std::string> regler_note_sans_onglet(const fs::path& tournoi) {
  if (auto etrangere = mettre_a_part_note_etrangere(tournoi)) return {*etrangere};
  try {
    if (!complement::en_cours_present(tournoi)) return {};
    // Our own note: settled as an opening settles it, the journal the box tells of already set aside.
    Tournoi t(tournoi);
    return t.prendre_ecritures_reglees();
  } catch (const std::exception&) {
    return {};  // refused, busy or read-only: the next opening judges it
  }
}

namespace {

// The process a temporary's name gives after `marque` (".tmp<pid>-…") is gone.
bool laisse_par_un_mort(const std::string& nom, std::size_t marque) {
  const std::string pid = nom.substr(marque, nom.find('-', marque) - marque);
  if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) return false;
  return ::kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH;
}

// A side file or a note is written to a temporary file beside it, then renamed, and so is a backup copy in
// auto_save/: one whose writer was killed in between is left behind. Another program of ours at work keeps
// its own.
void retirer_temporaires_laisses(const fs::path& tournoi) {
  std::vector<std::string> prefixes;
  for (const std::string_view extension : {complement::EXTENSION, complement::EXTENSION_PRIVE})
    prefixes.push_back("." + fs::path(tournoi).replace_extension(extension).filename().string() + ".tmp");
  prefixes.push_back("." + complement::chemin_en_cours(tournoi).filename().string() + ".tmp");
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(tournoi.parent_path(), ec)) {
    const std::string nom = e.path().filename().string();
    for (const std::string& prefixe : prefixes)
      if (nom.starts_with(prefixe) && laisse_par_un_mort(nom, prefixe.size())) fs::remove(e.path(), ec);
  }
  const std::string copie = "." + tournoi.stem().string() + "_";
  for (const auto& e : fs::directory_iterator(tournoi.parent_path() / "auto_save", ec)) {
    const std::string nom = e.path().filename().string();
    const auto marque = nom.rfind(".tmp");
    if (nom.starts_with(copie) && marque != std::string::npos && laisse_par_un_mort(nom, marque + 4))
      fs::remove(e.path(), ec);
  }
}

}  // namespace

void EcritureTournoi::regler(Tournoi& t) {
  if (t.lecture_seule_) return;
  retirer_temporaires_laisses(t.path_);
  if (!complement::en_cours_present(t.path_)) return;
  try {
    EcritureTournoi e(t, SiModifie::laisser);
    e.reglement_ = true;
    e.valider();
  } catch (const complement::EnCoursIllisible& e) {
    t.ecritures_reglees_.push_back(e.what());
  } catch (const std::exception&) {
    // Left for the next write, which settles it before anything else.
  }
}

void EcritureTournoi::noter() {
  const std::int64_t avant = marque_du_fichier(t_.conn());
  const std::int64_t marque = marque_nouvelle(avant);
  t_.conn().cursor().execute("PRAGMA user_version = " + std::to_string(marque));
  marque_ = marque;
  verrou_note_ = complement::verrouiller_en_cours(t_.path_);
  try {
    complement::Objet note = {{"marque", marque},
                              {"avant", avant},
                              {"date", maintenant_local("%d/%m/%Y à %H:%M:%S")},
                              {"annexes", annexes_->note()},
                              {"annexes_avant", cles_des_annexes(t_.path_, annexes_->note())},
                              {"lignes", lignes_}};
    // What proves the journal this write leaves to be this file's, should the write be cut.
    note["identite"] = texte_identite(lire_identite(t_.conn()));
    if (const auto nonce = nonce_du_journal(t_.path_)) note["journal"] = *nonce;
    complement::noter_en_cours(t_.path_, note);
  } catch (const std::system_error& e) {
    verrou_note_.reset();
    if (e.code() == std::errc::no_space_on_device || e.code().value() == EDQUOT) throw DisquePlein();
    throw;
  }
}

// After the commit: the keys; why they did not land, else empty.
std::string EcritureTournoi::poser_annexes() {
  try {
    if (verrou_note_) annexes_->poser();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

std::optional<Signature> EcritureTournoi::marquer_la_fin(const Signature& commise) {
  try {
    Transaction fin(t_.conn(), true);
    t_.conn().cursor().execute("PRAGMA user_version = " + std::to_string(-marque_));
    fin.valider();
    ecrire_le_log_dans_le_fichier();
  } catch (const std::exception&) {
    // The write holds: its note stays, and the next step on the file marks its end.
    return std::nullopt;
  }
  fin_marquee_ = true;
  const Signature apres = signature_fichier(t_.path_);
  if (apres.compteur == commise.compteur + 1) return apres;
  return std::nullopt;
}

// Then the lines; what is written to the side file from then on is written at once.
void EcritureTournoi::poser(const std::string& echec) {
  const bool note = static_cast<bool>(verrou_note_);
  // The note stays only for keys that did not land: the next step on the file lands them.
  struct Fin {
    EcritureTournoi& e;
    const bool note;
    const std::string& echec;
    ~Fin() {
      e.annexes_.reset();
      if (e.t_.etape_ == &e) e.t_.etape_ = nullptr;
      if (note && echec.empty() && e.fin_marquee_) try {
          complement::oublier_en_cours(e.t_.path_);
        } catch (const std::exception&) {
          // Settled by the next step: its lines are not appended twice.
        }
      e.verrou_note_.reset();
    }
  } fin{*this, note, echec};
  for (const auto& ecrire : ecrire_lignes_) ecrire();
  if (!echec.empty())
    throw std::runtime_error("Fichier annexe de " + t_.nom_fichier() + " non écrit : " + echec +
                             ". Le tournoi est enregistré ; ces réglages y seront écrits à la prochaine "
                             "écriture du tournoi.");
}

// ---------------------------------------------------------------- checks

void Tournoi::verifier_ecriture() const {
  if (lecture_seule_) throw std::runtime_error("Tournoi ouvert en lecture seule : " + path_.string());
}

void Tournoi::verifier_ronde(int ronde) const {
  if (ronde < 1 || ronde > nbr_rondes())
    throw std::invalid_argument("Ronde " + ronde_texte(ronde) + " hors du tournoi (1 à " +
                                std::to_string(nbr_rondes()) + ")");
}

Joueur& Tournoi::joueur_modifiable(int ref) {
  oublier_appariements();
  auto it = joueurs_.find(ref);
  if (it == joueurs_.end()) throw std::invalid_argument("Joueur inconnu : " + std::to_string(ref));
  return it->second;
}

Partie& Tournoi::partie_modifiable(int ref, int ronde) {
  verifier_ronde(ronde);
  return joueur_modifiable(ref).parties[static_cast<std::size_t>(ronde)];
}

// ---------------------------------------------------------------- games

void Tournoi::ecrire_parties(const std::vector<Ecriture>& ecritures) {
  verifier_ecriture();
  EcritureTournoi tx(*this);
  auto cur = conn().cursor();
  // A round's games through one prepared statement: a pairing writes thousands.
  for (auto debut = ecritures.begin(); debut != ecritures.end();) {
    const auto fin =
        std::find_if(debut, ecritures.end(), [&](const Ecriture& e) { return e.ronde != debut->ronde; });
    std::vector<std::vector<Valeur>> lignes;
    lignes.reserve(static_cast<std::size_t>(fin - debut));
    for (auto e = debut; e != fin; ++e)
      lignes.push_back({e->partie.cl, std::int64_t{e->partie.adv.value_or(0)}, std::int64_t{e->partie.res},
                        std::int64_t{e->ref}});
    const std::string p = rd(debut->ronde);
    cur.executemany("UPDATE JOUEUR SET [" + p + "Cl]=?, [" + p + "Adv]=?, [" + p + "Res]=? WHERE [Ref]=?",
                    lignes);
    debut = fin;
  }
  tx.valider();
  for (const auto& e : ecritures) {
    Partie p = e.partie;
    p.appariee = p.adv.has_value() && (p.cl == "B" || p.cl == "N");
    p.adv_note = p.adv.value_or(0);
    joueurs_.at(e.ref).parties[static_cast<std::size_t>(e.ronde)] = p;
  }
}

int Tournoi::code_bye() const {
  // A round robin has no bye given by the pairing: the player left over rests, without a point.
  if (berger::est_toutes_rondes(*this)) return 0;
  auto j = complement::lire(path_);
  auto it = j.find("points_exempt");
  double points = 1.0;
  if (it != j.end()) {
    if (it->is_number())
      points = it->get<double>();
    else if (it->is_string())
      points = reel(Valeur{it->get<std::string>()}).value_or(1.0);
  }
  if (points == 0.5) return 2;
  if (points == 0.0) return 1;
  return 6;
}

void Tournoi::apparier(int ronde, int ref_blanc, int ref_noir) {
  verifier_ronde(ronde);
  if (ref_blanc == ref_noir) throw std::invalid_argument("Un joueur ne peut pas jouer contre lui-même");
  std::vector<int> refs = {ref_blanc};
  if (ref_noir != EXEMPT_REF) refs.push_back(ref_noir);
  for (int ref : refs) {
    const Partie& p = partie_modifiable(ref, ronde);
    std::string nom = joueurs_.at(ref).nom_complet();
    if (p.appariee)
      throw std::invalid_argument(nom + " est déjà apparié dans la ronde " + ronde_texte(ronde));
    if (p.cl == "F") throw std::invalid_argument(nom + " est absent dans la ronde " + ronde_texte(ronde));
  }
  if (ref_noir == EXEMPT_REF) {
    ecrire_parties({{ref_blanc, ronde, Partie{"B", EXEMPT_REF, code_bye(), true}}});
    return;
  }
  ecrire_parties({{ref_blanc, ronde, Partie{"B", ref_noir, 0, true}},
                  {ref_noir, ronde, Partie{"N", ref_blanc, 0, true}}});
}

int Tournoi::apparier_ronde(int ronde, const std::vector<std::pair<int, int>>& paires,
                            const std::map<int, int>& jokers, bool ordre_donne) {
  verifier_ecriture();
  verifier_ronde(ronde);
  std::map<int, Partie> apres;
  // A joker may replace an absence, as `joker` does; a board may not.
  auto prendre = [&](int ref, Partie p) {
    // The name for a refusal only: a pairing takes thousands of players.
    const Joueur& joueur = joueur_modifiable(ref);
    const Partie& avant = partie_modifiable(ref, ronde);
    if (avant.appariee || apres.contains(ref))
      throw std::invalid_argument(joueur.nom_complet() + " est déjà apparié dans la ronde " +
                                  ronde_texte(ronde));
    if (avant.cl == "F" && p.appariee)
      throw std::invalid_argument(joueur.nom_complet() + " est absent dans la ronde " + ronde_texte(ronde));
    apres[ref] = p;
  };
  const bool exempt =
      std::any_of(paires.begin(), paires.end(), [](const auto& p) { return p.second == EXEMPT_REF; });
  const int bye = exempt ? code_bye() : 0;
  parties_des_paires(paires, bye, prendre);
  std::vector<Appariement> nouveaux;
  for (const auto& [blanc, noir] : paires) {
    if (noir == EXEMPT_REF) continue;
    Appariement a;
    a.blanc = &joueurs_.at(blanc);
    a.noir = &joueurs_.at(noir);
    nouveaux.push_back(a);
  }
  for (const auto& [ref, code] : jokers) {
    if (code != 2 && code != 6)
      throw std::invalid_argument("Code d'exemption invalide : " + std::to_string(code) + " (2 ou 6)");
    prendre(ref, Partie{"F", std::nullopt, code, false});
  }
  if (apres.empty()) return 0;
  UneEtape etape(*this);
  if (!ordre_donne) trier_fide(nouveaux, ronde);
  std::vector<std::pair<int, int>> ordre;
  for (const Appariement& a : appariements(ronde))
    if (a.noir) ordre.emplace_back(a.blanc->ref, a.noir->ref);
  for (const Appariement& a : nouveaux) ordre.emplace_back(a.blanc->ref, a.noir->ref);
  if (!ordre.empty()) ecrire_ordre_tables({{ronde, ordre}});
  std::vector<Ecriture> e;
  for (const auto& [ref, p] : apres) e.push_back({ref, ronde, p});
  ecrire_parties(e);
  figer_tables({ronde});
  etape.valider();
  return static_cast<int>(paires.size() + jokers.size());
}

void Tournoi::desapparier(int ronde, int ref) {
  const Partie p = partie_modifiable(ref, ronde);
  if (!p.appariee)
    throw std::invalid_argument(joueurs_.at(ref).nom_complet() + " n'est pas apparié dans la ronde " +
                                ronde_texte(ronde));
  std::vector<Ecriture> e = {{ref, ronde, Partie{}}};
  if (*p.adv != EXEMPT_REF && joueurs_.count(*p.adv)) e.push_back({*p.adv, ronde, Partie{}});
  UneEtape etape(*this);
  ecrire_parties(e);
  Marques retraits;
  for (const auto& x : e)
    if (zero_zero_.count({ronde, x.ref})) retraits.insert({ronde, x.ref});
  if (!retraits.empty()) ecrire_zero_zero({}, retraits);
  etape.valider();
}

int Tournoi::tout_desapparier() {
  verifier_ecriture();
  std::vector<Ecriture> e;
  int tables = 0;
  for (const auto& [ref, j] : joueurs_)
    for (std::size_t r = 1; r < j.parties.size(); ++r) {
      if (!j.parties[r].appariee) continue;
      e.push_back({ref, static_cast<int>(r), Partie{}});
      if (j.parties[r].cl == "B") ++tables;
    }
  if (e.empty()) return 0;
  UneEtape etape(*this);
  ecrire_parties(e);
  ecrire_zero_zero({}, {}, true);  // marks another program added are gone with the pairings too
  std::map<int, std::vector<std::pair<int, int>>> ordres;
  std::set<int> rondes;
  for (int r = 1; r <= nbr_rondes(); ++r) {
    ordres[r] = {};
    rondes.insert(r);
  }
  ecrire_ordre_tables(ordres);
  figer_tables(rondes);
  etape.valider();
  return tables;
}

int Tournoi::remplacer_appariements(const std::map<int, std::vector<std::pair<int, int>>>& tables,
                                    bool ordre_donne) {
  verifier_ecriture();
  std::map<std::pair<int, int>, Partie> apres;  // (Ref, round)
  int defaites = 0;
  Marques retraits;
  for (const auto& [ronde, paires] : tables) {
    verifier_ronde(ronde);
    for (const auto& [ref, j] : joueurs_) {
      const Partie& p = j.parties[static_cast<std::size_t>(ronde)];
      if (!p.appariee) continue;
      apres[{ref, ronde}] = Partie{};
      if (p.cl == "B") ++defaites;
      if (zero_zero_.count({ronde, ref})) retraits.insert({ronde, ref});
    }
    const int bye = paires.empty() ? 0 : code_bye();
    auto prendre = [&, ronde = ronde](int ref, Partie p) {
      const std::string nom = joueur_modifiable(ref).nom_complet();
      const auto deja = apres.find({ref, ronde});
      const Partie& avant = deja != apres.end() ? deja->second : partie_modifiable(ref, ronde);
      if (avant.appariee)
        throw std::invalid_argument(nom + " est déjà apparié dans la ronde " + ronde_texte(ronde));
      if (avant.cl == "F")
        throw std::invalid_argument(nom + " est absent dans la ronde " + ronde_texte(ronde));
      apres[{ref, ronde}] = p;
    };
    parties_des_paires(paires, bye, prendre);
  }
  // Each round's boards as listed, or in FIDE order from the scores as they stand now, fixed with the
  // pairing.
  std::map<int, std::vector<std::pair<int, int>>> ordres;
  for (const auto& [ronde, paires] : tables) {
    std::vector<Appariement> jeux;
    for (const auto& [blanc, noir] : paires) {
      if (noir == EXEMPT_REF) continue;
      Appariement a;
      a.blanc = &joueurs_.at(blanc);
      a.noir = &joueurs_.at(noir);
      jeux.push_back(a);
    }
    if (!ordre_donne) trier_fide(jeux, ronde);
    auto& ordre = ordres[ronde];
    for (const Appariement& a : jeux) ordre.emplace_back(a.blanc->ref, a.noir->ref);
  }
  // The order lands with the boards: the step's keys follow its commit.
  UneEtape etape(*this);
  std::vector<Ecriture> e;
  for (const auto& [cle, p] : apres) e.push_back({cle.first, cle.second, p});
  if (!e.empty()) ecrire_parties(e);
  ecrire_ordre_tables(ordres);
  if (!retraits.empty()) ecrire_zero_zero({}, retraits);
  // The rounds are paired anew: their boards are numbered afresh, then fixed.
  std::set<int> rondes;
  for (const auto& [ronde, paires] : tables) {
    rondes.insert(ronde);
    tables_figees_.erase(ronde);
    oublier_appariements();
  }
  figer_tables(rondes);
  etape.valider();
  return defaites;
}

void Tournoi::set_resultat(int ronde, int ref, int code) {
  if (code < 0 || code > 7)
    throw std::invalid_argument("Code de résultat invalide : " + std::to_string(code));
  const Partie p = partie_modifiable(ref, ronde);
  if (!p.appariee)
    throw std::invalid_argument(joueurs_.at(ref).nom_complet() + " n'est pas apparié dans la ronde " +
                                ronde_texte(ronde));
  int stocke = code == 7 ? 5 : code;
  std::vector<Ecriture> e;
  bool adversaire = *p.adv != EXEMPT_REF && joueurs_.count(*p.adv);
  Partie moi = p;
  moi.res = stocke;
  if (adversaire) {
    Partie lui = joueurs_.at(*p.adv).parties[static_cast<std::size_t>(ronde)];
    lui.res = resultat_inverse(stocke);
    // White's line first.
    if (p.cl == "B")
      e = {{ref, ronde, moi}, {*p.adv, ronde, lui}};
    else
      e = {{*p.adv, ronde, lui}, {ref, ronde, moi}};
  } else {
    e = {{ref, ronde, moi}};
  }
  UneEtape etape(*this);
  ecrire_parties(e);
  Marques ajouts, retraits;
  for (const auto& x : e) {
    const bool marque = zero_zero_.count({ronde, x.ref}) > 0;
    if (code == 7 && !marque) ajouts.insert({ronde, x.ref});
    if (code != 7 && marque) retraits.insert({ronde, x.ref});
  }
  if (!ajouts.empty() || !retraits.empty()) ecrire_zero_zero(ajouts, retraits);
  etape.valider();
}

void Tournoi::permuter(int ronde, int ref_blanc) {
  const Partie p = partie_modifiable(ref_blanc, ronde);
  if (!p.appariee || *p.adv == EXEMPT_REF || !joueurs_.count(*p.adv))
    throw std::invalid_argument("Impossible de permuter les couleurs d'un exempt");
  Partie moi = p;
  Partie lui = joueurs_.at(*p.adv).parties[static_cast<std::size_t>(ronde)];
  std::swap(moi.cl, lui.cl);
  ecrire_parties({{ref_blanc, ronde, moi}, {*p.adv, ronde, lui}});
}

void Tournoi::joker(int ref, int ronde, int code) {
  if (code != 0 && code != 2 && code != 6)
    throw std::invalid_argument("Code d'exemption invalide : " + std::to_string(code) + " (0, 2 ou 6)");
  const Partie& p = partie_modifiable(ref, ronde);
  if (p.appariee) throw std::invalid_argument("Le joueur est apparié dans cette ronde");
  ecrire_parties({{ref, ronde, code == 0 ? Partie{} : Partie{"F", std::nullopt, code, false}}});
}

void Tournoi::forfait(int ref, int ronde) {
  const Partie& p = partie_modifiable(ref, ronde);
  if (p.appariee) throw std::invalid_argument("Le joueur est apparié dans cette ronde");
  ecrire_parties({{ref, ronde, Partie{"F", std::nullopt, 0, false}}});
}

void Tournoi::rappeler(int ref, int ronde) { rappels(ref, {ronde}); }

void Tournoi::forfaits(int ref, const std::vector<int>& rondes) { abandonner(ref, rondes, {}); }

void Tournoi::rappels(int ref, const std::vector<int>& rondes) { revenir(ref, rondes, {}); }

void Tournoi::forfait_general(int ref, int ronde) {
  std::vector<int> rondes;
  for (int r = ronde; r <= nbr_rondes(); ++r) {
    const Partie& p = partie_modifiable(ref, r);
    if (!(p.cl == "F" && p.res == 0 && !p.appariee)) rondes.push_back(r);
  }
  forfaits(ref, rondes);
}

void Tournoi::retour_definitif(int ref, int ronde) {
  std::vector<int> rondes;
  for (int r = ronde; r <= nbr_rondes(); ++r) rondes.push_back(r);
  rappels(ref, rondes);
}

void Tournoi::ajouter_resultats(std::vector<Ecriture>& e, int ref, const std::vector<int>& rondes, int code) {
  for (int r : rondes) {
    const Partie& p = partie_modifiable(ref, r);
    if (!p.appariee || *p.adv == EXEMPT_REF || !joueurs_.count(*p.adv))
      throw std::invalid_argument(joueurs_.at(ref).nom_complet() + " n'a pas d'adversaire dans la ronde " +
                                  ronde_texte(r));
    Partie moi = p;
    moi.res = code;
    Partie lui = joueurs_.at(*p.adv).parties[static_cast<std::size_t>(r)];
    lui.res = resultat_inverse(code);
    if (p.cl == "B") {
      e.push_back({ref, r, moi});
      e.push_back({*p.adv, r, lui});
    } else {
      e.push_back({*p.adv, r, lui});
      e.push_back({ref, r, moi});
    }
  }
}

void Tournoi::abandonner(int ref, const std::vector<int>& libres, const std::vector<int>& apparies) {
  std::vector<Ecriture> e;
  for (int r : libres) {
    if (partie_modifiable(ref, r).appariee)
      throw std::invalid_argument(joueurs_.at(ref).nom_complet() + " est apparié dans la ronde " +
                                  ronde_texte(r));
    e.push_back({ref, r, Partie{"F", std::nullopt, 0, false}});
  }
  ajouter_resultats(e, ref, apparies, 4);
  if (!e.empty()) ecrire_parties(e);
}

void Tournoi::revenir(int ref, const std::vector<int>& absences, const std::vector<int>& apparies) {
  std::vector<Ecriture> e;
  for (int r : absences) {
    const Partie& p = partie_modifiable(ref, r);
    if (p.appariee || p.cl != "F" || p.res == 2 || p.res == 6) continue;
    e.push_back({ref, r, Partie{}});
  }
  ajouter_resultats(e, ref, apparies, 0);
  if (!e.empty()) ecrire_parties(e);
}

void Tournoi::_set_partie(int ref, int ronde, const std::string& cl, std::optional<int> adv, int res) {
  partie_modifiable(ref, ronde);
  ecrire_parties(
      {{ref, ronde, Partie{cl.empty() ? "R" : cl, adv && *adv > 0 ? adv : std::nullopt, res, false}}});
}

// ---------------------------------------------------------------- information variables

void Tournoi::set_info(const std::string& variable, const std::string& valeur) {
  verifier_ecriture();
  if (variable == "NbrRondes") verifier_nbr_rondes_voulu(valeur);
  EcritureTournoi tx(*this);
  auto cur = conn().cursor();
  cur.execute("UPDATE INFO SET [Value]=? WHERE Variable=?", {valeur, variable});
  if (cur.rowcount() == 0)
    cur.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", {variable, valeur});
  tx.valider();
  info[variable] = valeur;
  if (variable == "RondeActive") ronde_gardee_.reset();
  if (variable == "NbrRondes") load_joueurs();  // game records follow the number of rounds
}

void Tournoi::set_ronde_active(int ronde) {
  if (ronde < 0 || ronde > nbr_rondes())
    throw std::invalid_argument("Ronde " + ronde_texte(ronde) + " hors du tournoi");
  set_info("RondeActive", std::to_string(ronde));
}

void Tournoi::reprendre_ronde_gardee(const Tournoi& lu_avant) {
  const auto& gardee = lu_avant.ronde_gardee_;
  if (!gardee || info_de("RondeActive").value_or("") != gardee->first) return;
  ronde_gardee_ = gardee;
  info["RondeActive"] = gardee->second;
}

void Tournoi::garder_ronde_active(int ronde) {
  const std::string fichier = ronde_gardee_ ? ronde_gardee_->first : info_de("RondeActive").value_or("");
  ronde_gardee_ = {fichier, std::to_string(ronde)};
  info["RondeActive"] = ronde_gardee_->second;
}

// ---------------------------------------------------------------- cards

void Tournoi::relire_joueur(int ref) {
  oublier_appariements();
  auto cur = conn().cursor();
  cur.execute("SELECT * FROM JOUEUR WHERE [Ref]=?", {std::int64_t{ref}});
  auto colonnes = cur.colonnes();
  auto ligne = cur.fetchone();
  if (!ligne) {
    joueurs_.erase(ref);
    ordre_.erase(std::remove(ordre_.begin(), ordre_.end(), ref), ordre_.end());
    return;
  }
  if (!joueurs_.count(ref)) ordre_.push_back(ref);
  joueurs_[ref] = lire_joueur(colonnes, *ligne);
}

int Tournoi::inserer_ligne(const std::vector<std::string>& colonnes, Ligne ligne, std::optional<int> ref) {
  verifier_ecriture();
  // One more would leave a file that no longer opens.
  if (joueurs_.size() >= static_cast<std::size_t>(JOUEURS_MAX))
    throw std::invalid_argument("Tournoi complet : " + std::to_string(JOUEURS_MAX) + " joueurs au plus");
  // A new row overwrites nothing: another program's write since the read stays, and is read later.
  EcritureTournoi tx(*this, EcritureTournoi::SiModifie::laisser);
  auto cur = conn().cursor();
  if (!ref || joueurs_.count(*ref) || *ref == EXEMPT_REF) {
    auto max = cur.execute("SELECT MAX([Ref]) FROM JOUEUR").fetchone();
    ref = std::max<int>(EXEMPT_REF, static_cast<int>(max ? entier((*max)[0]).value_or(0) : 0)) + 1;
  }
  std::string noms = "[Ref]";
  std::string marques = "?";
  std::vector<Valeur> valeurs = {std::int64_t{*ref}};
  for (std::size_t i = 0; i < colonnes.size(); ++i) {
    noms += ", [" + colonnes[i] + "]";
    marques += ", ?";
    valeurs.push_back(std::move(ligne[i]));
  }
  cur.execute("INSERT INTO JOUEUR (" + noms + ") VALUES (" + marques + ")", valeurs);
  tx.valider();
  relire_joueur(*ref);
  return *ref;
}

std::pair<std::vector<std::string>, Ligne> Tournoi::ligne_nouvelle(const Fiche& fiche) const {
  std::vector<std::string> colonnes;
  Ligne ligne;
  for (const auto& [cle, v] : fiche) {
    if (cle == "Ref" || colonne_de_ronde(cle) || !colonnes_joueur_.count(cle)) continue;
    colonnes.push_back(cle);
    ligne.push_back(pour_colonne(cle, v));
  }
  for (int r = 1; r <= NB_RONDES_MAX; ++r) {
    if (!colonnes_joueur_.count(rd(r) + "Cl")) continue;
    for (const char* suite : {"Cl", "Adv", "Res"}) {
      colonnes.push_back(rd(r) + suite);
      ligne.push_back(suite[0] == 'C' ? Valeur{std::string("R")} : Valeur{std::int64_t{0}});
    }
  }
  return {std::move(colonnes), std::move(ligne)};
}

int Tournoi::ajouter_joueur(const Fiche& fiche) {
  auto [colonnes, ligne] = ligne_nouvelle(fiche);
  int ref = inserer_ligne(colonnes, std::move(ligne), std::nullopt);
  auto a = std::make_shared<Annulation>();
  a->genre = "ajout";
  a->ref = ref;
  a->nom = joueurs_.at(ref).nom_complet();
  enregistrer(a);
  return ref;
}

void Tournoi::recreer_joueur(int ref, const Fiche& fiche) {
  if (ref <= EXEMPT_REF || joueurs_.count(ref))
    throw std::invalid_argument("La Ref " + std::to_string(ref) + " est déjà prise dans ce tournoi");
  auto [colonnes, ligne] = ligne_nouvelle(fiche);
  inserer_ligne(colonnes, std::move(ligne), ref);
}

void Tournoi::modifier_joueur(int ref, const Fiche& champs) { modifier_joueurs({{ref, champs}}); }

void Tournoi::modifier_joueurs(const std::vector<std::pair<int, Fiche>>& cartes) {
  verifier_ecriture();
  // Every value is converted before the first statement, so a refused value writes nothing.
  std::vector<std::pair<std::string, std::vector<Valeur>>> requetes;
  for (const auto& [ref, champs] : cartes) {
    joueur_modifiable(ref);
    std::string affectations;
    std::vector<Valeur> valeurs;
    for (const auto& [cle, v] : champs) {
      if (cle == "Ref" || colonne_de_ronde(cle) || !colonnes_joueur_.count(cle)) continue;
      affectations += (affectations.empty() ? "[" : ", [") + cle + "]=?";
      valeurs.push_back(pour_colonne(cle, v));
    }
    if (valeurs.empty()) continue;
    valeurs.push_back(std::int64_t{ref});
    requetes.emplace_back("UPDATE JOUEUR SET " + affectations + " WHERE [Ref]=?", std::move(valeurs));
  }
  if (requetes.empty()) return;
  {
    EcritureTournoi tx(*this);
    auto cur = conn().cursor();
    for (const auto& [sql, valeurs] : requetes) cur.execute(sql, valeurs);
    tx.valider();
  }
  for (const auto& [ref, champs] : cartes) relire_joueur(ref);
}

Annulation Tournoi::ligne_de(int ref) {
  Annulation a;
  auto cur = conn().cursor();
  cur.execute("SELECT * FROM JOUEUR WHERE [Ref]=?", {std::int64_t{ref}});
  auto ligne = cur.fetchone();
  if (!ligne) throw std::invalid_argument("Joueur inconnu : " + std::to_string(ref));
  for (std::size_t i = 0; i < cur.colonnes().size(); ++i) {
    if (cur.colonnes()[i] == "Ref") continue;
    a.colonnes.push_back(cur.colonnes()[i]);
    a.ligne.push_back((*ligne)[i]);
  }
  a.ref = ref;
  a.nom = joueurs_.at(ref).nom_complet();
  return a;
}

void Tournoi::supprimer_ligne(int ref) {
  verifier_ecriture();
  const Joueur& j = joueur_modifiable(ref);
  for (const auto& [autre, k] : joueurs_)
    for (std::size_t r = 1; r < k.parties.size(); ++r)
      if ((autre == ref && k.parties[r].appariee) || (k.parties[r].adv && *k.parties[r].adv == ref))
        throw std::invalid_argument("Impossible de supprimer " + j.nom_complet() +
                                    " : il est apparié dans la ronde " + std::to_string(r));
  EcritureTournoi tx(*this);
  conn().cursor().execute("DELETE FROM JOUEUR WHERE [Ref]=?", {std::int64_t{ref}});
  tx.valider();
  relire_joueur(ref);
}

void Tournoi::supprimer_joueur(int ref, bool annulable) {
  joueur_modifiable(ref);
  if (!annulable) return supprimer_ligne(ref);
  auto a = std::make_shared<Annulation>(ligne_de(ref));
  a->genre = "suppression";
  supprimer_ligne(ref);
  enregistrer(a);
}

int Tournoi::nouvelle_ref_ffe() const {
  // Far above the federation's own references, so that a later real card never collides.
  std::int64_t plus_grande = 900000000;
  for (const auto& [ref, j] : joueurs_)
    plus_grande = std::max(plus_grande, entier(champ(j.fiche, "RefFFE")).value_or(0));
  return static_cast<int>(plus_grande + 1);
}

// ---------------------------------------------------------------- backups

fs::path Tournoi::sauvegarder(const fs::path& dossier, const std::string& motif) {
  return sauvegarder_fichier(path_, dossier, motif);
}

}  // namespace qovi::db
