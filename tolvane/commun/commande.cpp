/*
 * Turns the command-line words into a LigneCommande in one pass from left to right, and looks up a
 * single option's value separately. lire_ligne_commande stops at the first word it cannot accept
 * and throws Erreur with the text for the user. valeur_option validates nothing, so it also works
 * on words the full reading would refuse.
 */
#include "commun/commande.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>

namespace tolvane {

namespace {

std::string minuscules(std::string texte) {
  std::transform(texte.begin(), texte.end(), texte.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return texte;
}

// A lone "-" is not an option, so -t takes it as a code, whereas "-1" ends the list.
bool est_option(const std::string& mot) { return mot.size() > 1 && mot[0] == '-'; }

std::int64_t lire_ronde(const std::string& texte) {
  std::int64_t n = 0;
  const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
  // from_chars stops at the first character that is not a digit, so "3a" leaves `fin` short of the
  // end. Empty or overflowing text sets `ec`; 0 is accepted.
  if (ec != std::errc() || fin != texte.data() + texte.size() || n < 0) {
    throw Erreur(fmt::format("numéro de ronde invalide : « {} »", texte));
  }
  return n;
}

}  // namespace

LigneCommande lire_ligne_commande(const std::vector<std::string>& mots) {
  LigneCommande l;
  for (std::size_t i = 0; i < mots.size(); ++i) {
    const std::string& mot = mots[i];
    // Advances `i` itself, so the loop does not see the value again. The next word is taken
    // whatever it looks like: "-n -1" reaches lire_ronde instead of being an unknown option.
    const auto valeur = [&]() -> const std::string& {
      if (i + 1 >= mots.size()) throw Erreur(fmt::format("valeur manquante après {}", mot));
      return mots[++i];
    };
    if (mot == "-i") {
      l.fichier = valeur();
    } else if (mot == "-b") {
      l.codage = valeur();
      const auto c = minuscules(l.codage);
      if (c != "utf-8" && c != "utf8")
        throw Erreur(fmt::format("codage non pris en charge : « {} »", l.codage));
    } else if (mot == "-n") {
      l.ronde = lire_ronde(valeur());
    } else if (mot == "-t") {
      // Engages the list even when no code follows, which keeps a bare -t distinct from no -t. A
      // second -t starts the list afresh.
      l.codes.emplace();
      while (i + 1 < mots.size() && !est_option(mots[i + 1])) l.codes->push_back(mots[++i]);
    } else if (mot == "-p" || mot == "--pairing") {
      l.appariement = true;
    } else if (mot == "-c" || mot == "--check") {
      l.controle = true;
    } else if (mot == "--trf2json") {
      l.conversion = true;
    } else if (mot == "-F") {
      l.format = valeur();
      if (minuscules(l.format) != "txt")
        throw Erreur(fmt::format("format non pris en charge : « {} »", l.format));
    } else if (mot == "-o") {
      l.sortie = valeur();
    } else if (mot == "-m") {
      l.systeme = valeur();
    } else if (est_option(mot)) {
      throw Erreur(fmt::format("option inconnue : « {} »", mot));
    } else {
      throw Erreur(fmt::format("argument inattendu : « {} »", mot));
    }
  }
  return l;
}

std::string valeur_option(const std::vector<std::string>& argv, const std::string& option) {
  const auto it = std::find(argv.begin(), argv.end(), option);
  // An option standing last has no word after it and gives the same empty string as an absent one.
  return it == argv.end() || it + 1 == argv.end() ? "" : *(it + 1);
}

}  // namespace tolvane
