// What a PC holds of a tournament's writes: the lines of its entries journal, each folded into the digest
// of those before it, so that two PCs holding one tournament tell whether they hold the same writes, one
// fewer than the other (a stale copy), or each writes the other lacks (a fork), and where they parted.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qw::groupe {

// The last lines kept with their digests: the parting point and the results since are named within it.
inline constexpr std::size_t FENETRE_RELEVE = 64;
// A line longer than this is none of ours (the journal's fields are bounded).
inline constexpr std::size_t LIGNE_RELEVE_MAX = 4096;

struct Releve {
  long long n = 0;           // entry lines
  std::string empreinte;     // the chain's digest after the n-th line; empty for none
  std::string date, source;  // of the last line
  // Of the last lines (at most FENETRE_RELEVE, oldest first): each one's chain digest and its text as the
  // journal holds it (the mark lines left out).
  std::vector<std::string> empreintes;
  std::vector<std::string> lignes;
};

// The chain: the digest after `ligne` follows the one before it (empty for the first).
std::string maillon(const std::string& avant, const std::string& ligne);

// The record of the journal text `texte` (whole lines only).
Releve releve_de_texte(const std::string& texte);

// Records of journal files, read again only past what was read before (a journal is only appended to;
// one that got shorter is read whole again). Safe from any thread.
class LecteurReleves {
 public:
  Releve lire(const std::filesystem::path& journal);

 private:
  struct Suivi {
    std::uintmax_t lu = 0;  // bytes taken, up to the last line end
    Releve releve;
  };
  std::mutex verrou_;
  std::map<std::filesystem::path, Suivi> suivis_;
};

enum class Rapport { meme, en_retard, en_avance, fourche };

// `ici` against `la`: en_retard when `la` holds every write of `ici` and more. `depart` is the number of
// lines both hold (where they parted), none when further back than the windows tell; `depuis_ici` and
// `depuis_la` the lines each holds since (the whole of each when `depart` is unknown).
struct Comparaison {
  Rapport rapport = Rapport::meme;
  std::optional<long long> depart;
  long long depuis_ici = 0, depuis_la = 0;
};
Comparaison comparer(const Releve& ici, const Releve& la);

// The lines of `r` past `depart` that its window holds.
std::vector<std::string> lignes_depuis(const Releve& r, long long depart);
// "DATE, SOURCE : TEXTE" of an entry line.
std::string resultat_de_ligne(const std::string& ligne);

// Exchanged in poll replies (with the digests of the window but not its lines) and in presentations (with
// them).
nlohmann::ordered_json en_json(const Releve& r, bool avec_lignes);
// None when it is not a record of that form (bounded: a member's reply cannot make us keep more).
std::optional<Releve> releve_de_json(const nlohmann::ordered_json& j);

}  // namespace qw::groupe
