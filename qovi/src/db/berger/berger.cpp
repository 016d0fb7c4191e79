#include "berger.h"

#include "coupe/entiers.h"
#include "reference/complement.h"

namespace qovi::db::berger {

bool est_toutes_rondes(const Tournoi& tournoi) {
  auto genre = tournoi.info_de("Genre");
  if (!genre) return false;
  auto debut = genre->find_first_not_of(" \t");
  auto fin = genre->find_last_not_of(" \t");
  return debut != std::string::npos && genre->substr(debut, fin - debut + 1) == "ToutesRondes";
}

std::map<int, int> lire_numeros(const Tournoi& tournoi) {
  auto fichier = complement::lire(tournoi.path());
  auto it = fichier.find("berger");
  if (it == fichier.end() || !it->is_object() || !it->contains("numeros")) return {};
  return coupe::numeros_des_joueurs(tournoi, (*it)["numeros"]);
}

}  // namespace qovi::db::berger
