// The shortcut list of the Help menu: the window's keys and accelerators, the list keys, and the keys of
// the zone of tables as the arbiter chose them.
#include "clavier/liste_raccourcis.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace qovi::app {
namespace {

// True when one line of `texte` shows `touche` then, after blanks, `effet`.
bool ligne(const std::string& texte, const std::string& touche, const std::string& effet) {
  std::istringstream lignes(texte);
  for (std::string l; std::getline(lignes, l);) {
    const auto debut = l.find_first_not_of(' ');
    if (debut == std::string::npos || l.compare(debut, touche.size(), touche) != 0) continue;
    const auto suite = l.find_first_not_of(' ', debut + touche.size());
    if (suite != std::string::npos && suite > debut + touche.size() && l.substr(suite) == effet) return true;
  }
  return false;
}

TEST(ListeRaccourcis, ToutesLesTouchesNommees) {
  const std::string texte = texte_raccourcis(DEFAUTS);
  struct Cas {
    const char* touche;
    const char* effet;
  };
  for (const Cas& c :
       {Cas{"F3", "Base FFE : chercher un joueur"}, Cas{"F4", "Aller à « Chercher un joueur »"},
        Cas{"F5", "Nouveau joueur"}, Cas{"F6", "Recherche de clubs"}, Cas{"Ctrl+F4", "Fermer"},
        Cas{"Ctrl+Z", "Annuler"}, Cas{"Ctrl+C", "Copier les lignes choisies (pour un tableur)"},
        Cas{"Ctrl+A", "Tout sélectionner"}, Cas{"Espace", "Pointer ou dépointer (page Joueurs)"},
        Cas{"1", "Gain Blanc (1-0)"}, Cas{"8", "Zéro partout, partie jouée (0-0)"},
        Cas{"P", "Permuter les couleurs"}})
    EXPECT_TRUE(ligne(texte, c.touche, c.effet)) << c.touche << "\n" << texte;
  EXPECT_NE(texte.find("Tables de la ronde"), std::string::npos);
}

TEST(ListeRaccourcis, ToucheChoisieParLArbitre) {
  Touches touches = DEFAUTS;
  touches["gain"] = "9";
  const std::string texte = texte_raccourcis(touches);
  EXPECT_TRUE(ligne(texte, "9", "Gain Blanc (1-0)")) << texte;
  EXPECT_FALSE(ligne(texte, "1", "Gain Blanc (1-0)")) << texte;
}

}  // namespace
}  // namespace qovi::app
