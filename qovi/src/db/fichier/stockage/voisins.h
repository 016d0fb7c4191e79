// The side files SQLite keeps beside a tournament file, its rollback journal and its write-ahead log, go with
// the file by name only: one left by another file that was copied over since would be played into the copy at
// the first read. Such a side file is set aside before any connection of ours reads the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fichier/identite/appartenance.h"
#include "fichier/stockage/acces.h"
#include "reference/complement.h"

namespace qovi::db {

// Raised once a side file left by another file was set aside (kept under `ecarte`, empty when it could not be
// moved): the file itself is as it came, and opens at the next try.
class FichierVoisinEcarte : public FichierRefuse {
 public:
  FichierVoisinEcarte(const std::string& message, std::filesystem::path voisin, std::filesystem::path ecarte);
  const std::filesystem::path& voisin() const { return voisin_; }
  const std::filesystem::path& ecarte() const { return ecarte_; }

 private:
  std::filesystem::path voisin_;
  std::filesystem::path ecarte_;
};

// What a rollback journal holds against the file's bytes `fichier`, and what the file's first page says,
// for the judgement of belonging.
FaitsJournal faits_journal(std::string_view journal, std::string_view fichier);
FaitsFichier faits_fichier(std::string_view fichier);
// The nonce of the journal SQLite keeps beside `tournoi` now, read from its header.
std::optional<std::uint32_t> nonce_du_journal(const std::filesystem::path& tournoi);
// What a write-ahead log holds against the file's bytes `fichier`.
FaitsLog faits_log(std::string_view wal, std::string_view fichier);

// Whether every line a note's write appends (`lignes`, as the note keeps them) is in the entries journal of
// `chemin`, after the size it had when that write began: they are appended only once its commit held.
bool lignes_au_journal(const std::filesystem::path& chemin, const complement::Objet& lignes);

// The name a side file is kept under once set aside: `<name>.ecarte-<YYYYmmdd-HHMMSS>`, free.
std::filesystem::path nom_a_part(const std::filesystem::path& voisin);

// A side file of SQLite's, our write note or its lock that is no regular file (a folder, a pipe, a device,
// a link to one) refuses the tournament (FichierRefuse), naming it: nothing opens it.
void refuser_voisins_speciaux(const std::filesystem::path& chemin);

// Before a connection of ours reads `chemin`: a side file that is no regular file refuses the tournament
// (FichierRefuse); a hot journal or a committed log not proved the file's own is set aside, the connections
// of this program on it made to close without writing their log into it, and FichierVoisinEcarte raised.
// Nothing is done while another program holds the file (its own write goes on, its log is live).
void ecarter_voisins_etrangers(const std::filesystem::path& chemin);

// The SQLite connections this program opens (through the driver too) are followed, so that the ones on a file
// can be told to close without a checkpoint: every one on `chemin`, or with `remplaces` only those whose file
// is no longer the one at that path (renamed over since they opened it).
void suivre_connexions_sqlite();
void fermer_sans_point_de_controle(const std::filesystem::path& chemin, bool remplaces = false);
// Whether a connection of this program has the file now at `chemin` open: SQLite's locks of our own
// process are not seen from here.
bool ouvert_ici(const std::filesystem::path& chemin);

}  // namespace qovi::db
