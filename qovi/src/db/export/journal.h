// The entry journal of a tournament: one appended line per result, colour swap, absence, check-in,
// comment or pairing event, read back by the entry replay; only ever appended to.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fichier/identite/identite.h"
#include "fichier/identite/personnes.h"
#include "fichier/tournoi.h"

namespace qovi::db {

inline constexpr std::string_view ENTETE_JOURNAL = "# journal des saisies, format 2";
inline constexpr std::array<std::string_view, 10> COLONNES_JOURNAL = {
    "date", "source", "action", "ronde", "table", "blanc", "noir", "avant", "apres", "texte"};
inline constexpr std::string_view SOURCE_QOVI = "qovi";

// A field as an entry line holds it: no TAB, CR or LF, no escape or bidi control; U+0085, U+2028 and
// U+2029 kept as written.
std::string champ_journal(std::string_view valeur);

// `out/<nom_fichier>_resultats.log`; the folder exists on return.
std::filesystem::path chemin_journal(const Tournoi& tournoi);
// The same for the tournament file at `tournoi`, its folder left as it is.
std::filesystem::path chemin_journal(const std::filesystem::path& tournoi);

// The tournament whose lines the journal holds for this file: the identity the file bears; for a file that
// has none yet, the tournament its journal took it for (`prendre_pour_le_tournoi`); SANS_IDENTITE when
// none. Our first write on the file gives it this one.
Identite identite_du_tournoi(const Tournoi& tournoi);
// Whether the file `tournoi` holds is tournament `id`'s by what it holds: the players the journal's lines
// on that tournament name (`du_meme_tournoi`).
// A file bearing an identity is `id`'s only when it bears `id` or one linked to it.
bool fichier_du_tournoi(const Tournoi& tournoi, Identite id);
// The same by what it holds alone, whatever identity it bears (a file whose identity another program set).
bool contenu_du_tournoi(const Tournoi& tournoi, Identite id);
// Whether `a` and `b` name one tournament: the same identity, or two the journal's marks link.
bool identites_liees(const std::filesystem::path& journal, Identite a, Identite b);
// The tournament the journal's last lines were written on, by its last mark; none when it has none.
std::optional<Identite> tournoi_du_journal(const std::filesystem::path& journal);
// The tournament `tournoi`'s model had open: the identity its file bore at its last read or write, else the
// one another program's write gave the file since (the lines it appended carry it), else, for a file read
// without identity, the tournament the journal's last mark names when the model holds its players;
// SANS_IDENTITE when none. Taken before the model reads a changed file again.
Identite identite_tenue(const Tournoi& tournoi);
// The mark line that goes before a line written on the tournament now; empty when it has no identity.
std::string marque(const Tournoi& tournoi);
// A file without identity is that tournament's from now on, for every program reading the journal (a copy
// or a reload of it, judged so by the program that had it open). False when nothing was to be written.
// File errors are std::system_error.
bool prendre_pour_le_tournoi(Tournoi& tournoi, Identite id);
// The file of tournament `ancienne`, changed in place, now bears `nouvelle` (another program set its
// application id): both name the same tournament from now on, for every program reading the journal, so
// that lines written under either keep counting. False when they were linked already. File errors are
// std::system_error.
bool lier_identites(Tournoi& tournoi, Identite ancienne, Identite nouvelle);

// The optional columns of one entry; an absent value is an empty field.
struct ChampsJournal {
  std::string source = std::string(SOURCE_QOVI);
  std::optional<int> ronde = std::nullopt;
  std::optional<int> table = std::nullopt;
  std::optional<int> blanc = std::nullopt;
  std::optional<int> noir = std::nullopt;
  std::optional<std::string> avant = std::nullopt;
  std::optional<std::string> apres = std::nullopt;
  std::optional<std::string> date = std::nullopt;  // when the entry was made, if not now
  // The write of ours the entry was made by, once its end is in the file (its mark "# ecriture").
  std::optional<MarqueEcriture> ecriture = std::nullopt;
};

// The marks of a write of ours that leaves no entry line, appended alone, so that the journal links every
// mark a write of ours left in the file to the one it found; nothing before the journal's first line. File
// errors are std::system_error.
void noter_ecriture(Tournoi& tournoi, const MarqueEcriture& ecriture);
// Every write's marks the journal `chemin` holds, beside its lines or alone, in file order; none when it
// cannot be read.
std::vector<MarqueEcriture> ecritures_du_journal(const std::filesystem::path& chemin);

// Appends one entry line (after the header when this run has not seen one in the file), after the mark
// "# fichier <identité>" of the tournament file it is written on and the mark "# joueurs" naming the
// players its Refs hold (Ref, name, licence, club, birth date), which readers of the older format skip. The
// line is written whole in one append under an exclusive lock, so that the desktop program and
// the web companion never interleave. File errors are std::system_error.
void _journal(Tournoi& tournoi, std::string_view action, std::string_view texte,
              const ChampsJournal& champs = {});

// `blanc` and `noir` may be stand-ins for a player missing from the file (name "?").
void journal_resultat(Tournoi& tournoi, int ronde, std::optional<int> table, const Joueur& blanc,
                      const Joueur& noir, std::optional<int> ancien, std::optional<int> nouveau,
                      std::string_view source = SOURCE_QOVI);
// `blanc` and `noir` as they were before the swap.
void journal_permutation(Tournoi& tournoi, int ronde, std::optional<int> table, const Joueur& blanc,
                         const Joueur& noir, std::string_view source = SOURCE_QOVI);
// "present", "absent", "joker_demi" or "joker_1" for an unpaired round's game record.
std::string statut_absence(const Partie& p);
void journal_absence(Tournoi& tournoi, int ronde, const Joueur& joueur, std::string_view avant,
                     std::string_view apres, std::string_view source = SOURCE_QOVI);
// "DUPONT Ana : pointée": a check-in's line, agreed with the player's sex.
std::string texte_pointage(const Joueur& joueur, bool pointe);
void journal_pointage(Tournoi& tournoi, const Joueur& joueur, bool pointe,
                      std::string_view source = SOURCE_QOVI);
void journal_commentaire(Tournoi& tournoi, const Joueur& joueur, std::string_view avant,
                         std::string_view apres, std::string_view source = SOURCE_QOVI);
void journal_tournoi(Tournoi& tournoi, std::string_view texte, std::optional<int> ronde = std::nullopt,
                     std::optional<int> table = std::nullopt, std::string_view source = SOURCE_QOVI);

// One entry line read back. `avant` and `apres` are integers for "resultat" and "pointage"
// (NULL when not a number), texts for the other actions.
struct LigneJournal {
  std::string date{};
  std::string source{};
  std::string action{};
  std::optional<std::int64_t> ronde{};
  std::optional<std::int64_t> table{};
  std::optional<std::int64_t> blanc{};
  std::optional<std::int64_t> noir{};
  Valeur avant{};
  Valeur apres{};
  std::string texte{};
  std::optional<Identite> identite = std::nullopt;  // of the tournament file it was written on
  // The players its Refs name, as the program knew them when it wrote the line (its mark "# joueurs");
  // none on a line written before such marks.
  std::vector<JoueurNomme> personnes{};
  // The tournament's start date then (its mark "# debut"); empty when unknown.
  std::string debut{};
  // The marks of the write of ours that made it (its mark "# ecriture"); none when unknown.
  std::optional<MarqueEcriture> ecriture = std::nullopt;
};

// The player a line names at `ref`, from its mark; none when the mark does not name him.
const JoueurNomme* personne_de_la_ligne(const LigneJournal& l, std::int64_t ref);

// The entry lines of any journal file in file order; headers, comments and lines without exactly
// ten fields are skipped (a line glued to a fragment of a cut one is read from its date), bad UTF-8 is
// read as U+FFFD. A file that cannot be read is a
// std::system_error. `depuis`: the lines from that byte on only (the whole file when it is shorter).
std::vector<LigneJournal> lire_journal(const std::filesystem::path& chemin, std::uintmax_t depuis = 0);
// The lines of the tournament's own journal written on this tournament: a journal that outlived another
// tournament of the same name, or came with a copy of another, holds none of its writes.
std::vector<LigneJournal> lire_journal(const Tournoi& tournoi);
// The lines of journal `chemin` written on tournament `tournoi` (or on an identity linked to it).
std::vector<LigneJournal> lignes_du_tournoi(const std::filesystem::path& chemin, Identite tournoi);

}  // namespace qovi::db
