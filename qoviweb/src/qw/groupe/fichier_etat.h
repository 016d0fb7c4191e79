// The group state file beside the event file, so that a restarted companion is back in its group. Its
// member lines come from other PCs: it is read raw (no ${...} expansion) and lines that do not parse
// are skipped.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "groupe/membre.h"
#include "groupe/releves/fourche.h"

namespace qw::groupe {

struct EtatGroupe {
  std::string id;
  std::string nom;
  std::string code;
  Membre moi;
  std::vector<Membre> membres;
  double version_active = 0.0;
  // A code change not yet passed to every member: still accepted after a restart.
  std::string code_precedent;
  // This companion's private identity key; its public one is `moi.cle`.
  std::string cle_privee;
  // The member that admitted us and its signed voucher: our arrival still carries it after a restart.
  // Written and read only under a member id and a text the file can hold.
  std::string parrain;
  std::string admission;
  // Joined and the group's fingerprint not yet confirmed by the arbiter: no write is relayed.
  bool a_confirmer = false;
  // The group's changes held (one JSON text each), the highest number taken of each author, the highest
  // order met, the order and author of the entry that gave our code, and the tournaments the arbiter gave
  // (tag -> member id, order). Empty in a file written before them.
  std::vector<std::string> actes{};
  std::map<std::string, long long> vus_actes{};
  long long ordre_actes = 0;
  std::pair<long long, std::string> ordre_code{};
  std::map<std::string, std::pair<std::string, long long>> attributions{};
  // Where the file was written (`lieu_etat`); empty in a file written before it.
  std::string lieu{};
  // Member id -> the other address a second companion answers as that member at: held across a restart.
  std::map<std::string, std::string> doubles{};
  // Left while the server was stopped: the departure goes to the members at the server's next start.
  bool depart = false;
  // Member id -> the records of its tournaments' writes it last gave (the latest state the group knows
  // of them, without their lines): a restart still tells an older copy answering as it.
  std::map<std::string, Releves> releves{};
  // Member id -> the address of the one of its two companions that said it holds itself, and the records
  // it last gave: its silence still ends the hold after a restart.
  std::map<std::string, std::pair<std::string, Releves>> se_tiennent{};
  // Member id -> the address whose silence ended a hold: still refused under that member's name.
  std::map<std::string, std::string> muets{};
};

// The PC and folder of state file `chemin`, as a digest: a copy of the event folder elsewhere (another
// PC, another folder) does not carry the member it was written for.
std::string lieu_etat(const std::string& chemin);

// The state of the file `chemin`; none when it is missing or holds no valid group id. Raises the
// format's error for a file that cannot be read at all.
std::optional<EtatGroupe> lire_etat_groupe(const std::string& chemin);
// Writes `etat` atomically; raises on a file-system failure.
void ecrire_etat_groupe(const std::string& chemin, const EtatGroupe& etat);

// Whether `texte` can be saved as a value of the file: the format cannot quote a text that holds both
// quote characters and a character that calls for quotes, and every later save of the group would fail.
bool enregistrable(std::string_view texte);

// One line of the member list: id;name;address;tags;entry time;public key;enciphering key;the time each
// tag was first seen (the last fields are missing in files written before them). None when it does
// not parse.
std::string ligne_membre(const Membre& m);
std::optional<Membre> lire_ligne_membre(const std::string& ligne);

}  // namespace qw::groupe
