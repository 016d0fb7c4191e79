// Keyboard states of the virtual X server for the key tests: NumLock on, the French AZERTY layout; each
// puts the server back as it found it.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace common3::ui::essai {

// What a command prints on its standard output.
inline std::string sortie(const char* commande) {
  std::unique_ptr<FILE, int (*)(FILE*)> flux(popen(commande, "r"), pclose);
  std::string texte;
  if (!flux) return texte;
  std::array<char, 256> morceau{};
  while (fgets(morceau.data(), morceau.size(), flux.get())) texte += morceau.data();
  return texte;
}

// The value of one line "nom:   valeur" of `setxkbmap -query`, empty when absent.
inline std::string valeur_requete(const std::string& requete, const std::string& nom) {
  const auto debut = requete.find(nom + ":");
  if (debut == std::string::npos) return {};
  const auto valeur = requete.find_first_not_of(' ', debut + nom.size() + 1);
  return requete.substr(valeur, requete.find('\n', valeur) - valeur);
}

// NumLock on for the life of the object, then as it was.
class VerrNum {
 public:
  VerrNum() : etait_actif_(sortie("numlockx status").find(" on") != std::string::npos) {
    EXPECT_EQ(std::system("numlockx on"), 0);
  }
  ~VerrNum() { [[maybe_unused]] int r = std::system(etait_actif_ ? "numlockx on" : "numlockx off"); }

 private:
  bool etait_actif_;
};

// The French layout for the life of the object, then the layout found at its start.
class DispositionFr {
 public:
  DispositionFr() : requete_(sortie("setxkbmap -query")) { EXPECT_EQ(std::system("setxkbmap fr"), 0); }
  ~DispositionFr() {
    std::string disposition = valeur_requete(requete_, "layout");
    if (disposition.empty()) disposition = "us";
    std::string commande = "setxkbmap -layout '" + disposition + "'";
    if (auto variante = valeur_requete(requete_, "variant"); !variante.empty())
      commande += " -variant '" + variante + "'";
    [[maybe_unused]] int r = std::system(commande.c_str());
  }

 private:
  std::string requete_;
};

}  // namespace common3::ui::essai
