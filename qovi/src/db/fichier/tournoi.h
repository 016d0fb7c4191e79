// The tournament model: one open tournament file, its information variables, players, rounds,
// pairings and results. Memory is what callers read; every write goes to the file and to memory
// together, one transaction per action. Rules of the model: docs/tournament-files.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fichier/formats.h"
#include "fichier/identite/identite.h"
#include "fichier/odbc/odbc.h"
#include "fichier/odbc/valeur.h"
#include "fichier/stockage/acces.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "fichier/stockage/schema.h"
#include "reference/complement.h"

namespace qovi::db {

// One player's game of one round, from the player's side.
struct Partie {
  std::string cl = "R";    // "B" White, "N" Black, "F" bye or forfeit while unpaired, "R" available
  std::optional<int> adv;  // opponent's Ref, EXEMPT_REF for the pairing bye, none when unpaired
  int res = 0;             // result code 0-6 (0: none)
  bool appariee = false;   // paired in that round, pairing bye included
  // The Adv cell as stored: 0 (or below) when no opponent is noted, none when the cell is empty.
  std::optional<int> adv_note = std::nullopt;
  bool operator==(const Partie&) const = default;
};

class Joueur {
 public:
  int ref = 0;
  Fiche fiche;                  // the JOUEUR row without Ref and the per-round columns
  std::vector<Partie> parties;  // index = round, 1..nbr_rondes; index 0 is no round

  std::string nom_complet() const;
  // Points over rounds 1 to n.
  double points(int n) const;
  std::optional<int> premiere_ronde_appariee() const;
  // Withdrawn: class "F" in every round 1 to n.
  bool forfait_general(int n) const;
  bool operator==(const Joueur&) const = default;
};

// One board of a round, White's side.
struct Appariement {
  const Joueur* blanc = nullptr;
  const Joueur* noir = nullptr;  // none for the bye
  int res = 0;                   // White's code (7 for a played 0-0)
  int board = 0;                 // board number
  int initial = 0;               // board it would have had without fixed boards
  bool deplacee = false;         // moved to a player's fixed board
  std::string no_table;          // board label
  std::string no_initial;        // label of `initial` when moved, else ""
};

// The board numbers of a game as its round was paired with: a fixed board given later, or another
// first board, leaves them as the posted sheet shows them.
struct NumerosFiges {
  int board = 0;
  int initial = 0;
  std::string fixe;  // the fixed board's text for a game moved to it, else ""
};
// Round -> game (its two Refs, lower first; the bye's Ref for a bye) -> numbers.
using TablesFigees = std::map<int, std::map<std::pair<int, int>, NumerosFiges>>;

class Tournoi;
namespace test {
struct AccesEssai;
}

// What anyone may do on a tournament's connection outside its write step: read. The file's writes are
// made through the step alone (EcritureTournoi::connexion), so that none can miss its note, mark and end.
class LectureTournoi {
 public:
  explicit LectureTournoi(Connexion& c) : c_(c) {}
  // One SELECT and its rows; any other statement is refused (std::logic_error).
  std::vector<Ligne> lire(std::string_view sql, const std::vector<Valeur>& parametres = {}) const;
  std::optional<Ligne> lire_une(std::string_view sql, const std::vector<Valeur>& parametres = {}) const;
  std::vector<std::string> tables() const { return c_.tables(); }
  std::vector<DescriptionColonne> colonnes(const std::string& table) const { return c_.colonnes(table); }
  bool en_transaction() const { return c_.en_transaction(); }

 private:
  Connexion& c_;
};

// An undoable player operation. `genre`: "ajout", "suppression", "transfert" or "groupe".
struct Annulation {
  std::string genre;
  int ref = 0;                        // the player concerned (in `source` for a transfer)
  int ref_cible = 0;                  // transfer: the player's Ref in `cible`
  Tournoi* source = nullptr;          // transfer: the tournament the player came from
  Tournoi* cible = nullptr;           // transfer: the tournament the player went to
  std::string nom;                    // for the Undo label
  std::vector<std::string> colonnes;  // deleted row: JOUEUR columns ...
  Ligne ligne;                        // ... and their values
  std::vector<std::shared_ptr<Annulation>> groupe;
  std::uint64_t ordre = 0;  // greater for more recent records, across tournaments
};

// Board labels: the numbering settings of a tournament (format such as "A999", first board,
// fixed-board texts by Ref). The numbering module installs its reader; by default plain numbers
// from 1.
struct ReglageTables {
  std::string format;
  int depart = 1;
  std::map<int, std::string> textes_fixes;
};

// What a write of ours did to the file's mark (SQLite's user version): the mark it found, and its end.
struct MarqueEcriture {
  std::int64_t avant = 0;
  std::int64_t fin = 0;
  bool operator==(const MarqueEcriture&) const = default;
};

class Tournoi {
 public:
  // Opens the file at `chemin` (made absolute). Read-only opens never write; an Access file can
  // only be opened read-only (AccessAConvertir otherwise).
  explicit Tournoi(const std::filesystem::path& chemin, bool lecture_seule = false);
  // Opens for writing; a file that cannot be written (full disk, read-only file or folder, I/O error)
  // is opened read-only, and `avis` says so and why (otherwise left empty).
  static std::unique_ptr<Tournoi> ouvrir_ou_lire(const std::filesystem::path& chemin, std::string& avis);
  ~Tournoi();
  Tournoi(const Tournoi&) = delete;
  Tournoi& operator=(const Tournoi&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string nom() const;
  std::string nom_fichier() const;
  bool lecture_seule() const { return lecture_seule_; }
  // The model's connection, to read (ErreurOdbc once the tournament is closed).
  LectureTournoi lecture() const;

  // INFO variables. Callers may change `info` in memory (publication does); set_info writes.
  std::map<std::string, std::string> info;
  std::optional<std::string> info_de(std::string_view variable) const;
  void set_info(const std::string& variable, const std::string& valeur);
  // Several variables in one transaction: all written or none.
  void set_infos(const std::map<std::string, std::string>& valeurs);
  // std::runtime_error when the file was opened read-only.
  void verifier_ecriture() const;
  // The reads: a file changed by another program since this model last read it is judged again first by
  // every check an opening runs on its schema (FichierRefuse). `load_joueurs`, which then checks the
  // players, is the only one that takes the file as read.
  void load_info();

  int nbr_rondes() const;
  int ronde_active() const;
  void set_ronde_active(int ronde);
  // The active round shown, kept in memory only (opening never writes the file, nor a read-only file),
  // and across reloads while the file's own value stays as it was; writing RondeActive ends it.
  void garder_ronde_active(int ronde);
  // The round `lu_avant` (an earlier reading of the same file) kept, taken over when the file's own value
  // is still the one it was kept against.
  void reprendre_ronde_gardee(const Tournoi& lu_avant);
  int derniere_ronde() const;
  int derniere_ronde_complete() const;
  int ronde_en_cours() const;
  // "Vide" (not paired), "EnCours" (paired, results missing), "Termine".
  std::string etat_ronde(int ronde) const;
  // The rating column the tournament uses: "Elo", "Rapide" or "Blitz".
  std::string classement() const;

  const std::map<int, Joueur>& joueurs() const { return joueurs_; }
  const Joueur* joueur(int ref) const;
  // Players in file order; game records may be replaced in memory by callers (simulation).
  std::vector<Joueur*> liste_joueurs();
  std::vector<const Joueur*> liste_joueurs() const;
  std::vector<const Joueur*> non_apparies(int ronde) const;
  void load_joueurs();
  // INFO and the players read again as one, the file judged once: a refusal (FichierRefuse) leaves the
  // model as it was, its number of rounds agreeing with its players' games.
  void relire();

  // Ranking numbers: rating descending, then title, then name.
  std::map<int, int> numeros_classement() const;
  // Pairing numbers, the TRF start numbers: a round robin's drawn Berger numbers when they number every
  // player 1..n, else the ranking numbers.
  std::map<int, int> tpn() const;
  // Boards of a round in board order, the bye last; empty when the round is not paired. A round
  // paired through `apparier_ronde` or `remplacer_appariements` keeps the order fixed then, so that
  // a later correction or rating change moves no board; games it does not hold (paired by hand
  // since, or an older file) follow in FIDE order from the scores in memory.
  std::vector<Appariement> appariements(int ronde) const;
  // The same boards all in FIDE order from the scores and numbers in memory, whatever was fixed.
  std::vector<Appariement> appariements_calcules(int ronde) const;
  // While one lives, `appariements` builds each round's boards once and `tpn` its numbers once, for a
  // pass that reads them over and over without changing the tournament (the tab's refresh, the control
  // after a pairing). Any change of the model drops what was built; nothing is kept while a write is open.
  class AppariementsRetenus {
   public:
    explicit AppariementsRetenus(const Tournoi& t);
    ~AppariementsRetenus();
    AppariementsRetenus(const AppariementsRetenus&) = delete;
    AppariementsRetenus& operator=(const AppariementsRetenus&) = delete;

   private:
    const Tournoi& t_;
    bool premier_;
  };
  bool est_zero_zero(int ronde, int ref) const;

  // Writes (each one transaction, file and memory).
  void apparier(int ronde, int ref_blanc, int ref_noir);
  // The pairing of a round: the boards `paires` (White, Black or EXEMPT_REF) and the jokers (Ref ->
  // code 2 or 6) added in one transaction, every one or none; boards already paired stay. The new
  // boards' order is fixed after theirs: FIDE order from the scores before the round, or as listed
  // with `ordre_donne`. Returns the number of boards written.
  int apparier_ronde(int ronde, const std::vector<std::pair<int, int>>& paires,
                     const std::map<int, int>& jokers = {}, bool ordre_donne = false);
  void desapparier(int ronde, int ref);
  int tout_desapparier();
  // Each round of `tables` unpaired, then paired as listed (White, Black or EXEMPT_REF), in one
  // transaction: every board written, or none. The boards' order fixed is FIDE order from the scores,
  // or as listed with `ordre_donne`. Returns the number of boards unpaired.
  int remplacer_appariements(const std::map<int, std::vector<std::pair<int, int>>>& tables,
                             bool ordre_donne = false);
  // The boards of `rondes` numbered afresh from today's fixed boards, in the order fixed at pairing, and
  // fixed so.
  void renumeroter(const std::set<int>& rondes);
  void set_resultat(int ronde, int ref, int code);
  void permuter(int ronde, int ref_blanc);
  void joker(int ref, int ronde, int code);
  void forfait(int ref, int ronde);
  void rappeler(int ref, int ronde);
  // `forfait` and `rappeler` over several rounds in one transaction: all or none; a paired round
  // refuses the whole change.
  void forfaits(int ref, const std::vector<int>& rondes);
  void rappels(int ref, const std::vector<int>& rondes);
  // From `ronde` to the last round: a forfeit without points in every round not already one, or,
  // for the return, every such forfeit taken back.
  void forfait_general(int ref, int ronde);
  void retour_definitif(int ref, int ronde);
  // A withdrawal in one transaction: a forfeit in each round of `libres` (free to pair), and each
  // paired game of `apparies` lost by forfeit (the opponent wins by forfeit).
  void abandonner(int ref, const std::vector<int>& libres, const std::vector<int>& apparies);
  // Its return: the forfeits of `absences` lifted, the paired games of `apparies` without result again.
  void revenir(int ref, const std::vector<int>& absences, const std::vector<int>& apparies);
  void _set_partie(int ref, int ronde, const std::string& cl, std::optional<int> adv, int res);
  int ajouter_joueur(const Fiche& fiche);
  // The card again under its own Ref (a replay), every round free; not undoable. A Ref taken is refused.
  void recreer_joueur(int ref, const Fiche& fiche);
  void modifier_joueur(int ref, const Fiche& champs);
  // Several cards in one transaction: every card written, or none.
  void modifier_joueurs(const std::vector<std::pair<int, Fiche>>& cartes);
  // `annulable` false: no undo record (a replay).
  void supprimer_joueur(int ref, bool annulable = true);
  int nouvelle_ref_ffe() const;

  // Undo of player operations, newest last.
  std::vector<std::shared_ptr<Annulation>> annulations;
  void noter_transfert(Tournoi& cible, int ref, int ref_cible);
  void regrouper_ajouts(std::size_t avant);
  bool peut_annuler() const { return !annulations.empty(); }
  std::string libelle_annulation() const;
  std::uint64_t ordre_annulation() const;
  std::optional<int> annuler();

  // Copy into `dossier` (created) as <nom_fichier>_<YYYYmmdd-HHMMSS>_<motif><ext>, side files
  // along; returns the copy's path.
  std::filesystem::path sauvegarder(const std::filesystem::path& dossier, const std::string& motif);
  // The file or its entry journal changed through another program since the last read.
  bool modifie_ailleurs() const;
  // Takes the entry journal as it stands as read (after this program appended to it).
  void noter_journal();
  // The identity the file bore when this model last read or wrote it: a file read again without one (a copy
  // saved over it) is judged against it. The journal's size then: what other programs appended since.
  Identite identite_lue() const { return identite_lue_; }
  std::int64_t journal_lu() const { return sig_journal_.taille; }
  // Where the file lay then.
  Lieu lieu_lu() const { return lieu_lu_; }
  // Takes the file as it stands, after this program wrote other tables through this model's connection.
  void noter_fichier();
  void recharger();
  void close();
  // FichierRefuse for a trigger, a view, a CHECK constraint or a UNIQUE index, which our schema never
  // makes: a trigger would run on our writes, a constraint would refuse some of them.
  void verifier_objets();

  // The marks of the write step whose lines land now, once its end is in the file; none otherwise.
  std::optional<MarqueEcriture> ecriture_finie() const;

  // What became of each write a kill left that a step here completed or dropped ("Vos réglages du … ont été
  // enregistrés", or a note that cannot be read), each once, for the arbiter.
  std::vector<std::string> prendre_ecritures_reglees();

  // Hooks set by each program: empty boards keep their numbers; numbering settings.
  static std::function<bool()> garder_trous;
  static std::function<ReglageTables(const Tournoi&)> reglage_tables;

 private:
  friend class EcritureTournoi;
  friend struct test::AccesEssai;
  // The writing connection: outside the file's own module, only the open step hands it out.
  Connexion& conn();
  class EcritureTournoi* etape_ = nullptr;  // the outermost write open on the file
  std::vector<std::string> ecritures_reglees_;
  Identite identite_lue_ = SANS_IDENTITE;
  Lieu lieu_lu_;
  // (the file's RondeActive when it was kept, the value kept)
  std::optional<std::pair<std::string, std::string>> ronde_gardee_;
  struct Ecriture {
    int ref;
    int ronde;
    Partie partie;
  };
  void ouvrir();
  // Every check an opening makes before reading: the file whole, a tournament's tables and columns, no
  // object of another schema.
  void verifier_fichier();
  void verifier_pages();
  // The one place that decides the file is as read: returns its signature, judged again by
  // `verifier_fichier` when it changed since the model last read it.
  Signature juger_fichier();
  // What another program changed is read from the disk, never from pages this model's connection kept.
  void lire_du_disque();
  void verifier_colonnes(const std::string& table_joueurs);
  // The 0-0 marks and the fixed board orders the side file holds.
  void lire_complement();
  // Replaces the fixed order of the given rounds (an empty list removes it) in the side file.
  void ecrire_ordre_tables(const std::map<int, std::vector<std::pair<int, int>>>& ordres);
  std::vector<Appariement> parties_ronde(int ronde) const;
  std::vector<Appariement> construire_appariements(int ronde) const;
  // What an open `AppariementsRetenus` built; none when there is none. The pairing numbers too: every
  // round's board order reads them.
  struct Retenus {
    std::map<int, std::vector<Appariement>> rondes;
    std::optional<std::map<int, int>> tpn;
  };
  mutable std::optional<Retenus> retenus_;
  void oublier_appariements() const {
    if (retenus_) *retenus_ = {};
  }
  std::map<int, int> calculer_tpn() const;
  void trier_fide(std::vector<Appariement>& jeux, int ronde) const;
  void numeroter(std::vector<Appariement>& jeux) const;
  // Stores the boards the given rounds hold now (a round without boards loses its numbers).
  void figer_tables(const std::set<int>& rondes);
  void appliquer_tables_figees(std::vector<Appariement>& jeux, int ronde) const;
  using Marques = std::set<std::pair<int, int>>;
  // Applies a change to the 0-0 marks the side file holds now (another program may have added its
  // own meanwhile), then takes the merged marks; `tout` clears them all first.
  void ecrire_zero_zero(const Marques& ajouts, const Marques& retraits, bool tout = false);
  void ecrire_parties(const std::vector<Ecriture>& ecritures);
  // The two lines of `ref`'s paired game of each round with `code` on his side, White's first.
  void ajouter_resultats(std::vector<Ecriture>& e, int ref, const std::vector<int>& rondes, int code);
  // Takes the file as read at `vue`, the signature `juger_fichier` gave before the reads.
  void noter_signatures(const Signature& vue);
  Joueur& joueur_modifiable(int ref);
  Partie& partie_modifiable(int ref, int ronde);
  void verifier_ronde(int ronde) const;
  void lire_joueurs();
  Joueur lire_joueur(const std::vector<std::string>& colonnes, const Ligne& ligne) const;
  // What the file says before its players are read, and what they say of one another once read:
  // std::runtime_error naming the cell, or the round and both players.
  void verifier_nbr_rondes();
  void verifier_parties() const;
  // A field larger than the engine's file can number.
  void verifier_nombre_joueurs();
  // std::invalid_argument for a number of rounds that is unreadable or would hide a noted round.
  void verifier_nbr_rondes_voulu(const std::string& valeur) const;
  int entier_cellule(const std::vector<std::string>& colonnes, const Ligne& ligne, std::size_t i) const;
  [[noreturn]] void refuser_cellule(const std::vector<std::string>& colonnes, const Ligne& ligne,
                                    std::size_t i, const std::string& quoi) const;
  void relire_joueur(int ref);
  int inserer_ligne(const std::vector<std::string>& colonnes, Ligne ligne, std::optional<int> ref);
  // A new card's columns and values, every round free.
  std::pair<std::vector<std::string>, Ligne> ligne_nouvelle(const Fiche& fiche) const;
  void supprimer_ligne(int ref);
  Annulation ligne_de(int ref);
  int code_bye() const;
  std::optional<int> defaire(Annulation& a);
  void enregistrer(std::shared_ptr<Annulation> a);
  void retirer_annulation(const Annulation* a);

  std::filesystem::path path_;
  bool lecture_seule_;
  std::optional<Connexion> conn_;
  std::optional<TenueEntete> tenue_entete_;
  std::map<int, Joueur> joueurs_;
  std::vector<int> ordre_;
  std::set<std::string, std::less<>> colonnes_joueur_;
  std::set<std::pair<int, int>> zero_zero_;                       // (round, Ref) of played 0-0 games
  std::map<int, std::vector<std::pair<int, int>>> ordre_tables_;  // round -> (White, Black), board order
  TablesFigees tables_figees_;
  Signature sig_fichier_;          // the file as read
  Signature sig_juge_;             // the file as `verifier_fichier` last found it sound
  bool pages_a_verifier_ = false;  // judged anew: its pages are checked once its reads went through
  Signature sig_journal_;
};

// Raised by a write that finds the file changed by another program since the model read it: nothing is
// written, and the caller reads the file again and judges again on it.
class FichierModifie : public std::runtime_error {
 public:
  explicit FichierModifie(const Tournoi& t);
};

// A write refused for want of room on the disk: nothing of it is stored.
class DisquePlein : public std::runtime_error {
 public:
  DisquePlein();
};

// The write transaction of one action: the file's write lock taken at once (BEGIN IMMEDIATE), then the
// model judged against the file as the lock finds it. `refuser`: another program's write since the model
// read it raises FichierModifie; `recharger`: the model is read again; `laisser`: the caller judges
// (`modifie`). Inside another one it joins it and leaves the judging to it. After the commit the file is
// taken as seen only when it was as the model read it and nobody else wrote since.
// One step that changes the tournament: the file's transaction, and what it changes elsewhere, the side
// files' keys (`complement::ecrire` and `retirer` hand them to the outermost step while it is open) and the
// journal's lines (`lignes`). Those land once the commit holds the step; a program killed before they all
// land leaves them noted, and the next step on the file lands them when the file holds that step's commit,
// else drops them. The step's own mark, written in its transaction, tells: SQLite's user version, which
// the tables the other programs read never show, set to a number drawn for the step. Once its keys
// landed, a second commit sets the mark's end (its opposite): a journal of the step that comes back
// later (a copy taken during the write) is never played into a file that holds that end. A note lock another
// step holds longer than complement::DELAI_EN_COURS is a locked file (ErreurOdbc), nothing written.
class EcritureTournoi {
 public:
  enum class SiModifie { refuser, recharger, laisser };
  explicit EcritureTournoi(Tournoi& t, SiModifie si = SiModifie::refuser);
  ~EcritureTournoi();
  EcritureTournoi(const EcritureTournoi&) = delete;
  EcritureTournoi& operator=(const EcritureTournoi&) = delete;
  bool modifie() const { return modifie_; }
  // The connection the step writes through: the one way a caller writes the tournament's file.
  Connexion& connexion() { return t_.conn(); }
  // Journal lines of the step as the note keeps them (saisies' form), and their writer once committed.
  void lignes(const complement::Objet& lignes, std::function<void()> ecrire);
  // A side-file key that cannot land after the commit is told by a std::runtime_error: the tournament
  // holds the step, the note keeps the key for the next step.
  void valider();
  // At opening: lands or drops what a step killed before the end left noted, when the file can be written.
  static void regler(Tournoi& t);

 private:
  friend class Tournoi;
  Tournoi& t_;
  bool jointe_;
  Transaction tx_;
  bool modifie_ = false;
  bool reglement_ = false;  // only a note settled: the file itself is not written
  Signature trouvee_;
  std::optional<complement::Etape> annexes_;
  complement::Objet lignes_ = complement::Objet::array();
  std::vector<std::function<void()>> ecrire_lignes_;
  std::unique_ptr<complement::VerrouEnCours> verrou_note_;
  std::int64_t marque_ = 0;  // the mark this step's note names
  std::int64_t avant_ = 0;   // the file's mark the step found
  bool fin_marquee_ = false;
  std::pair<std::int64_t, std::int64_t> changements_;  // as the step found them
  std::pair<std::int64_t, std::int64_t> changements() const;
  bool rien_ecrit() const;
  void regler_note();
  // The end of the step, once its keys landed: a commit of its own that sets the end mark. The file as it
  // left it when no other commit came between it and `commise`.
  std::optional<Signature> marquer_la_fin(const Signature& commise);
  void noter();
  std::string poser_annexes();
  void poser(const std::string& echec);
  void ecrire_le_log_dans_le_fichier();
};

// A note beside `tournoi` that a cut write on another tournament left (its identity is not the file's): set
// aside and named as an opening does, for a file not opened; none otherwise.
std::optional<std::string> mettre_a_part_note_etrangere(const std::filesystem::path& tournoi);
// The same, or our own note settled as an opening settles it, for a file whose opening stopped once a journal
// beside it was set aside: what became of the write, for the arbiter; nothing when there is no note to
// settle.
std::vector<std::string> regler_note_sans_onglet(const std::filesystem::path& tournoi);

// Lands journal lines a killed step left noted (defined with the entry journal, saisie/saisies.cpp).
void regler_lignes(Tournoi& t, const complement::Objet& lignes);
// Whether the file holds what a killed step's noted lines say it wrote, each of them: its commit held even
// when another program has since rewritten the mark (a dump and reload does not carry it).
bool lignes_tenues(const Tournoi& t, const complement::Objet& lignes);
// A note left by a write on tournament `identite`: whether it is the file's, by their identities, else by the
// players its lines name (a note of another tournament is never settled against a file without identity).
bool note_du_fichier(const Tournoi& t, Identite identite, const complement::Objet& lignes);

// Module functions.
std::map<std::string, std::string> lire_info(Connexion& c);
// The INFO table of a tournament file that is not open, read without writing; a readable error when
// the file is missing or is not a tournament.
std::map<std::string, std::string> lire_info(const std::filesystem::path& chemin);
std::filesystem::path chemin_journal(const std::filesystem::path& tournoi);
// The blank tournament the programs ship (QOVI_MODELE_VIERGE overrides its place).
std::filesystem::path modele_vierge();
// Makes a tournament file at `chemin` (never over an existing file) from a model file (an
// Access file is converted) or, without one, from the built-in blank; then writes `info`. A model's
// triggers and views (our schema has none) are left out of the new file: returns them named.
std::vector<std::string> creer_tournoi(const std::filesystem::path& chemin,
                                       const std::map<std::string, std::string>& info,
                                       const std::optional<std::filesystem::path>& modele = std::nullopt);
// The same from a model file's content.
std::vector<std::string> creer_tournoi_contenu(const std::filesystem::path& chemin,
                                               const std::map<std::string, std::string>& info,
                                               std::string_view contenu);

// After a correction of a result in `ronde` (`ancien`, the code it replaced): for the players of
// `points_avant` (Ref -> points up to `ronde` before the change) whose points changed and who are
// paired in a later round, the notice that those rounds keep the boards they were paired on; empty
// when there is none, for a first entry (`ancien` 0), and in a round robin, whose schedule no score moves.
std::string remarque_score_change(const Tournoi& t, int ronde, const std::map<int, double>& points_avant,
                                  int ancien);
// The same notice for any change of those points, whatever the entry that made it.
std::string remarque_points_changes(const Tournoi& t, int ronde, const std::map<int, double>& points_avant);

// Points of a result code (7, a played 0-0, scores nothing) and the code seen from the other side.
double points_resultat(int code);
int resultat_inverse(int code);

}  // namespace qovi::db
