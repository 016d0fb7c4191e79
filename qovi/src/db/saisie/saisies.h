// The single place where entries change a tournament during play: results, colour swaps,
// absence statuses, check-ins, comments, card fields and pairings. Each entry is one write of the
// tournament model and one line of the entry journal (for a result, the line first); a journal that
// cannot be written never undoes the entry.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::db::saisies {

// The player of that Ref; an unknown one is refused.
const Joueur& joueur_de(const Tournoi& t, int ref);

inline constexpr std::size_t COMMENTAIRE_MAX = 255;

struct Joker {
  std::string_view statut;
  int code;  // handed to the model's bye operation
};
inline constexpr std::array<Joker, 4> JOKERS = {
    {{"present", 0}, {"absent", 0}, {"joker_demi", 2}, {"joker_1", 6}}};
inline constexpr std::array<std::string_view, 6> STATUTS = {"present", "absent",  "joker_demi",
                                                            "joker_1", "abandon", "retour"};

// One journal line; dated when written unless `date` says when it was made.
struct EntreeJournal {
  std::string action;
  std::string texte;
  std::optional<int> ronde = std::nullopt;
  std::optional<int> table = std::nullopt;
  std::optional<int> blanc = std::nullopt;
  std::optional<int> noir = std::nullopt;
  std::optional<std::string> avant = std::nullopt;
  std::optional<std::string> apres = std::nullopt;
  std::optional<std::string> date = std::nullopt;
  std::optional<MarqueEcriture> ecriture =
      std::nullopt;  // the step that made it, once its end is in the file
};

// The lines of entries made inside a write step: they land with its commit.
struct EntreesEnCours {
  std::vector<EntreeJournal> apres_validation;
};

// Who makes the entry and how a journal failure reaches them.
struct Origine {
  std::string source = "qovi";
  // Receives the message when the journal cannot be written; without it the failure is ignored.
  std::function<void(const std::string&)> erreur{};
  EntreesEnCours* en_cours = nullptr;
};

// The entries `entrees` makes, in one write step judged on the file as its lock finds it (`si`, as for
// EcritureTournoi): the desk refuses a file another program changed since it read it (FichierModifie,
// before any line or write), the companion reads it again. Their lines land with the step's commit (a
// program killed in between leaves them to the next step on the file); a commit that fails writes none and
// reads the file again.
void en_une_ecriture(Tournoi& t, Origine origine, EcritureTournoi::SiModifie si,
                     const std::function<void(const Origine&)>& entrees);

// The same in the caller's step when it has one (`origine.en_cours`).
void dans_une_ecriture(Tournoi& t, const Origine& origine, EcritureTournoi::SiModifie si,
                       const std::function<void(const Origine&)>& entrees);

// A line that could not be written is kept, and appended before the next line written to that journal
// (or by `reprendre_journal`), so that the journal ends up holding every entry the file holds. The lines
// are also kept in a file of the program's per-user folder (saisie/attente.h), which the first look at
// the tournament in a later run takes over.
// The number of lines still waiting; `reprendre_journal` returns how many it appended.
std::size_t lignes_en_attente(const Tournoi& t);
std::size_t reprendre_journal(Tournoi& t, const Origine& origine = {});
// The entries ("<file name> : <line's text>") waiting for a journal whose lines could not be kept on disk
// either (the per-user folder cannot be written): the run that ends loses them. Each tournament's lines
// are first tried on disk again.
std::vector<std::string> saisies_en_memoire_seulement();
// Tests: forgets the lines held in memory, as a new run starts with only the files.
void _oublier_attente();

// The player of `ref`; std::invalid_argument naming the Ref when the tournament has none.
const Joueur& joueur_de(const Tournoi& t, int ref);

// Appends the line to the tournament's entry journal; file errors are std::system_error.
void _journaliser(Tournoi& t, const EntreeJournal& entree, std::string_view source);
// The writer every entry goes through; tests put a recorder or a failing writer here.
extern std::function<void(Tournoi&, const EntreeJournal&, std::string_view)> journal;

// Journals one entry; a file error goes to `origine.erreur`, others are raised.
void _noter(Tournoi& t, const EntreeJournal& entree, const Origine& origine);

// The lines of a result changed and of colours swapped, for writes that make them by other means.
EntreeJournal _entree_resultat(const Tournoi& t, int ronde, int ref_blanc, std::optional<int> adv,
                               std::optional<int> table, int ancien, int nouveau);
EntreeJournal _entree_permutation(const Tournoi& t, int ronde, int ref_blanc, int ref_noir,
                                  std::optional<int> table = std::nullopt);

// Action of the line that follows a result line whose write failed: the replay drops both.
inline constexpr std::string_view NON_ENREGISTRE = "non_enregistre";

// Result of `ref_blanc`'s game in `ronde`, from that player's side: 7 for a played 0-0.
int code_resultat(const Tournoi& t, int ronde, int ref_blanc);
// Enters `code` (seen from `ref_blanc`, none clearing) and returns the previous code; a code
// equal to the stored one writes nothing. `table` only goes to the journal.
int saisir_resultat(Tournoi& t, int ronde, int ref_blanc, std::optional<int> code,
                    std::optional<int> table = std::nullopt, const Origine& origine = {});
// For an entry found already stored: writes its journal line when the journal's last word on the
// game is another result (a run of an earlier version stopped between the write and the line).
// True when a line was added.
bool completer_journal(Tournoi& t, int ronde, int ref_blanc, std::optional<int> table = std::nullopt,
                       const Origine& origine = {});
// Swaps the colours of `ref_blanc`'s game; every call swaps.
void permuter(Tournoi& t, int ronde, int ref_blanc, std::optional<int> table = std::nullopt,
              const Origine& origine = {});
// What a withdrawal ("abandon") or its return changes from `ronde` on: the rounds free to pair (for the
// return, the absences), and the paired games not played that become forfeits, the opponent winning
// (for the return, those forfeits taken back).
struct Retrait {
  std::vector<int> libres;
  std::vector<int> parties;
  bool vide() const { return libres.empty() && parties.empty(); }
};
Retrait retrait(const Tournoi& t, int ref, int ronde, bool abandon);
// What a return from `ronde` lifts, as its line says it and the replay judges it: "abandon" when nothing is
// left that a withdrawal would change, its first round (`premier`, that round's status) present or absent
// and not the last; else `premier`.
std::string statut_avant_retour(const Tournoi& t, int ref, int ronde, const std::string& premier);
// Sets an absence status (one of STATUTS; "abandon" and "retour" apply from `ronde` on, each in one
// write with a result line for each game of `retrait`). True when the tournament changed.
bool changer_absence(Tournoi& t, int ref, int ronde, std::string_view statut, const Origine& origine = {});
// Withdrawn: out of every round still to play, from the first one not complete to the last, each an
// absence or a game lost by forfeit; false once the tournament is over.
bool retire(const Tournoi& t, int ref);
bool pointer(Tournoi& t, int ref, bool pointe, const Origine& origine = {});
// The comment with the assignment rule in front; none when that would exceed COMMENTAIRE_MAX.
std::optional<std::string> commentaire_avec_regle(std::optional<std::string_view> commentaire,
                                                  std::optional<std::string_view> regle);
bool changer_commentaire(Tournoi& t, int ref, std::optional<std::string_view> texte,
                         const Origine& origine = {});
// Journals the check-in and comment changes of a card the caller has saved whole.
void noter_fiche(Tournoi& t, int ref, const Fiche& ancienne, const Origine& origine = {});

// Card fields other than the check-in and the comment are journaled as "fiche" lines whose `avant` and
// `apres` read "<column>=<stored value>".
inline constexpr std::string_view ACTION_FICHE = "fiche";
std::string valeur_fiche(std::string_view colonne, const Valeur& v);
// ("Elo", "2187") from "Elo=2187"; none without "=".
std::optional<std::pair<std::string, std::string>> lire_valeur_fiche(std::string_view texte);

// Writes the fields `champs` of a player's card (values as the card reads them, the fixed board as
// typed), each journaled, unless one of them no longer holds in the file what it held in `chargee` (the
// stored row the card was loaded from): those fields are returned and nothing is written.
std::vector<std::string> modifier_fiche(Tournoi& t, int ref, const Fiche& chargee, const Fiche& champs,
                                        const Origine& origine = {});

// A tournament variable a write changes besides the games (the number of rounds a cup sets when its first
// round is paired, the first round's colour), journaled as "<variable>=<value>" in `avant` and `apres`;
// the replay sets only these.
inline constexpr std::string_view ACTION_VARIABLE = "variable";
// Every variable but the round shown, which the journal does not follow.
bool info_journalisee(std::string_view variable);
// A setting kept in the side file, journaled as "<key>=<JSON value>" (null: none) in `avant` and `apres`;
// the replay sets only the keys of REGLAGES_JOURNALISES. Of the cup's record, only the choice of a cup and
// its kind ({"aller_retour": …}) is a setting: its other keys have lines of their own.
inline constexpr std::string_view ACTION_REGLAGE = "reglage";
inline constexpr std::string_view REGLAGE_COUPE = "coupe";
inline constexpr std::array<std::string_view, 7> REGLAGES_JOURNALISES = {
    "points_exempt",       "table_format", "table_depart", "acceleration",
    "custom_acceleration", "departages",   REGLAGE_COUPE};
// The value of a side-file key as the journal writes it: members sorted, null when absent.
std::string valeur_reglage(const complement::Objet& annexe, std::string_view cle);
// Journals each of those keys whose value in the side file (as the open step leaves it) is not the one of
// `avant`, the side file before.
void noter_reglages(Tournoi& t, const complement::Objet& avant, const Origine& origine = {});
// Sets the key to a value `valeur_reglage` wrote (null removes it) and journals it; true when it changed.
bool changer_reglage(Tournoi& t, const std::string& cle, const std::string& valeur,
                     const Origine& origine = {});

// Journals the change of `variable` from `avant` to what the tournament now holds (nothing when equal).
void noter_info(Tournoi& t, const std::string& variable, const std::string& avant,
                const Origine& origine = {});
// Writes the variable and journals it; true when it changed.
bool changer_info(Tournoi& t, const std::string& variable, const std::string& valeur,
                  const Origine& origine = {});

// The line that records a round's pairing: the round's boards as the model now holds them.
inline constexpr std::string_view ACTION_APPARIEMENT = "appariement";
// "12-7 3-0 ..." : White's Ref, "-", Black's (EXEMPT_REF for the bye), in board order,
// so that a replay gives the boards back as they were printed.
std::string texte_tables(const Tournoi& t, int ronde);
std::vector<std::pair<int, int>> lire_tables(std::string_view texte);
void noter_appariement(Tournoi& t, int ronde, const Origine& origine = {});
// The jokers a pairing gave (a cup round's byes), journaled as absences; `avant`: Ref -> status before.
void noter_jokers(Tournoi& t, int ronde, const std::map<int, std::string>& avant,
                  const Origine& origine = {});

// The line that records an unpairing: `avant` the round's boards before it, `apres` those it left.
inline constexpr std::string_view ACTION_DESAPPARIEMENT = "desappariement";
// A board paired by hand, journaled as the round now stands.
void apparier_table(Tournoi& t, int ronde, int ref_blanc, int ref_noir, const Origine& origine = {});
// The boards of the players `refs`, one line for them all.
void desapparier_tables(Tournoi& t, int ronde, const std::vector<int>& refs, const Origine& origine = {});
// The model's unpairings and replacement, each round journaled; same results.
int desapparier_ronde(Tournoi& t, int ronde, const Origine& origine = {});
int tout_desapparier(Tournoi& t, const Origine& origine = {});
int remplacer_appariements(Tournoi& t, const std::map<int, std::vector<std::pair<int, int>>>& tables,
                           const Origine& origine = {}, bool ordre_donne = false);

// ---- Players' cards created and deleted

// A card created is journaled as an "inscription" line whose `apres` holds the card as stored, one JSON
// object (column -> value, empty columns left out, the fixed board as the card shows it); a deletion as a
// "suppression" line whose `avant` holds the card deleted. Both name the player's Ref in `blanc`.
inline constexpr std::string_view ACTION_INSCRIPTION = "inscription";
inline constexpr std::string_view ACTION_SUPPRESSION = "suppression";
std::string carte_journal(const Tournoi& t, const Joueur& j);
// The card of such a line; std::invalid_argument when the text is not one.
Fiche lire_carte_journal(std::string_view texte);
// The line of an absence, for the rounds a card comes back with.
EntreeJournal _entree_absence(const Tournoi& t, int ref, int ronde, const std::string& avant,
                              std::string_view apres);

// Registers the card (an undoable addition) and journals it; returns the new Ref.
int inscrire(Tournoi& t, const Fiche& fiche, const Origine& origine = {});
// Journals the card `ref` holds as created, then an absence line for each round it does not leave free
// (a card an undo puts back).
void noter_inscription(Tournoi& t, int ref, const Origine& origine = {});
// Deletes the card and journals it; `annulable` false leaves no undo record.
void supprimer(Tournoi& t, int ref, const Origine& origine = {}, bool annulable = true);
// Undoes the last player operation of `t` (Tournoi::annuler) and journals every card it created or
// deleted, in `t` and in the other tournament of a transfer.
std::optional<int> annuler(Tournoi& t, const Origine& origine = {});
// The card of an "inscription" line again under its own Ref, its fixed board noted, journaled.
void recreer(Tournoi& t, int ref, const Fiche& carte, const Origine& origine = {});

}  // namespace qovi::db::saisies
