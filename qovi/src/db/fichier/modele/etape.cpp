// The write step: the file's transaction, its note, its mark and its end, and what a killed step left.
#include "fichier/tournoi.h"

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
#include "libelles_reglages/libelles.h"
#include "reference/complement.h"
#include "fichier/modele/interne.h"

namespace qovi::db {

namespace fs = std::filesystem;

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

std::optional<MarqueEcriture> Tournoi::ecriture_finie() const {
  if (!etape_ || !etape_->fin_marquee_) return std::nullopt;
  return MarqueEcriture{etape_->avant_, -etape_->marque_};
}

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
  avant_ = avant;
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
  // A write without lines links the file's marks in the journal all the same.
  if (fin_marquee_ && ecrire_lignes_.empty()) try {
      noter_ecriture(t_, {avant_, -marque_});
    } catch (const std::system_error&) {
      // The link missing, a later change of the file is judged without it, as another file's.
    }
  if (!echec.empty())
    throw std::runtime_error("Fichier annexe de " + t_.nom_fichier() + " non écrit : " + echec +
                             ". Le tournoi est enregistré ; ces réglages y seront écrits à la prochaine "
                             "écriture du tournoi.");
}

}  // namespace qovi::db
