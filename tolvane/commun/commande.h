#pragma once
// The command line shared by the checkers and the converter.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane {

// A failure of a job, carrying the French text shown to the user.
class Erreur : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LigneCommande {
  std::string fichier;                            // -i
  std::string codage = "utf-8";                   // -b
  std::optional<std::int64_t> ronde;              // -n
  std::optional<std::vector<std::string>> codes;  // -t, every word up to the next option
  bool appariement = false;                       // -p, --pairing
  bool controle = false;                          // -c, --check
  bool conversion = false;                        // --trf2json
  std::string format;                             // -F
  std::string sortie;                             // -o
  std::string systeme;                            // -m
};

// Reads the words after the program name; throws Erreur for an unknown option, a missing value, a round
// that is not a whole number, an encoding other than UTF-8 or an output format other than TXT.
LigneCommande lire_ligne_commande(const std::vector<std::string>& mots);

// The word after the first `option` in `argv`, empty when there is none (for the step messages, which name
// the file before the command line is read).
std::string valeur_option(const std::vector<std::string>& argv, const std::string& option);

}  // namespace tolvane
