// tolvane: the tie-break checker, the pairing checker and the TRF-to-JSON converter on the command line.
// Prints the result objects as JSON on standard output and what the job printed on standard error.
#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "commun/commande.h"
#include "pairingchecker/pairingchecker.h"
#include "tiebreakchecker/tiebreakchecker.h"
#include "trf2json/trf2json.h"

namespace {

// Compares whole words at any position, so a word that is another option's value matches too.
bool contient(const std::vector<std::string>& mots, std::initializer_list<std::string_view> options) {
  return std::any_of(mots.begin(), mots.end(), [&](const std::string& m) {
    return std::find(options.begin(), options.end(), m) != options.end();
  });
}

// Looks only for -i and never runs the full command-line reading, so other options are neither
// applied nor refused here. A missing file name returns 2, apart from the 1 of a failed
// conversion.
int convertir(const std::vector<std::string>& argv) {
  const std::string fichier = tolvane::valeur_option(argv, "-i");
  if (fichier.empty()) {
    std::cerr << "tolvane : aucun fichier TRF (option -i)\n";
    return 2;
  }
  tolvane::trf2json convertisseur;
  convertisseur.parse_file(fichier, true);
  std::cout << convertisseur.chessjson.dump(2) << "\n";
  // A status without a code counts as 0; 401 gives exit code 1, while 400 still gives 0.
  return convertisseur.chessjson["status"].value("code", 0) > 400 ? 1 : 0;
}

template <class Verificateur>
int afficher(const Verificateur& v, const std::string& console) {
  tolvane::Json sortie = {{"resultjson", v.resultjson}};
  // chessfile is empty when the run ended before the file step, and then only resultjson is
  // printed.
  if (v.chessfile) {
    sortie["chessjson"] = v.chessfile->chessjson;
    sortie["result"] = v.chessfile->result;
  }
  // Messages go to standard error so that standard output holds nothing but the JSON.
  std::cerr << console;
  std::cout << sortie.dump(2) << "\n";
  return v.echec() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> mots(argv, argv + argc);
  // Tested first, so --trf2json wins over the pairing options when both are given.
  if (contient(mots, {"--trf2json"})) return convertir(mots);
  std::ostringstream console;
  // Any one of the four spellings selects the pairing job; without them the tie-break job is the
  // default.
  if (contient(mots, {"-p", "--pairing", "-c", "--check"})) {
    return afficher(*tolvane::verifier_appariement(mots, console), console.str());
  }
  return afficher(*tolvane::calculer_departages(mots, console), console.str());
}
