#include "berger.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "coupe/entiers.h"
#include "reference/complement.h"

namespace qovi::db::berger {

namespace {

constexpr const char* CLE = "berger";

bool a_des_resultats(const Tournoi& tournoi, int ronde) {
  for (const auto& [ref, j] : tournoi.joueurs()) {
    const Partie& p = j.parties[static_cast<std::size_t>(ronde)];
    if (p.appariee && p.adv != EXEMPT_REF && p.res != 0) return true;
  }
  return false;
}

}  // namespace

int ronde_en_cours(const Tournoi& tournoi) {
  const int derniere = tournoi.derniere_ronde();
  int premiere = derniere;
  for (int r = 1; r <= derniere; ++r)
    if (tournoi.etat_ronde(r) == "EnCours") {
      premiere = r;
      break;
    }
  const int active = tournoi.ronde_active();
  if (active <= premiere || active > derniere || tournoi.etat_ronde(active) == "Vide") return premiere;
  for (int r = premiere; r < active; ++r)
    if (!a_des_resultats(tournoi, r)) return premiere;
  return active;
}

bool est_toutes_rondes(const Tournoi& tournoi) {
  auto genre = tournoi.info_de("Genre");
  if (!genre) return false;
  auto debut = genre->find_first_not_of(" \t");
  auto fin = genre->find_last_not_of(" \t");
  return debut != std::string::npos && genre->substr(debut, fin - debut + 1) == "ToutesRondes";
}

int cycle(int n) { return std::max(n + n % 2 - 1, 0); }

std::map<int, int> numeros_classement(const Tournoi& tournoi) { return tournoi.tpn(); }

std::map<int, int> lire_numeros(const Tournoi& tournoi) {
  auto fichier = complement::lire(tournoi.path());
  auto it = fichier.find(CLE);
  if (it == fichier.end() || !it->is_object() || !it->contains("numeros")) return {};
  return coupe::numeros_des_joueurs(tournoi, (*it)["numeros"]);
}

void ecrire_numeros(const Tournoi& tournoi, const std::map<int, int>& numeros) {
  std::vector<std::pair<int, int>> entrees(numeros.begin(), numeros.end());
  std::stable_sort(entrees.begin(), entrees.end(), [](auto& x, auto& y) { return x.second < y.second; });
  complement::Objet carte = complement::Objet::object();
  for (const auto& [ref, numero] : entrees) carte[std::to_string(ref)] = numero;
  complement::modifier(tournoi.path(), [&carte](complement::Objet& fichier) {
    complement::Objet& record = fichier[CLE];
    if (!record.is_object()) record = complement::Objet::object();
    record["numeros"] = carte;
    return true;
  });
}

std::optional<std::string> probleme(const Tournoi& tournoi) {
  const int joueurs = static_cast<int>(tournoi.liste_joueurs().size());
  if (joueurs < 2) return "Toutes rondes : il faut au moins deux joueurs.";
  const int c = cycle(joueurs);
  const int rondes = tournoi.nbr_rondes();
  if (rondes < c || rondes % c != 0)
    return fmt::format(
        "Toutes rondes : {} joueurs jouent {} rondes ({} en aller-retour), le tournoi en compte {}.\n"
        "Corrigez le nombre de rondes dans les paramètres du tournoi.",
        joueurs, c, 2 * c, rondes);
  return std::nullopt;
}

}  // namespace qovi::db::berger
