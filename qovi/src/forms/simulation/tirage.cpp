#include "simulation/tirage.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "appariement/ronde/calcul.h"
#include "export/trf26.h"
#include "fichier/odbc/valeur.h"
#include "fichier/stockage/remplacement.h"
#include "reference/complement.h"

namespace qovi::forms::simulation {

namespace fs = std::filesystem;
namespace complement = db::complement;

Retenue lire_retenue(const fs::path& tournoi) {
  const auto m = complement::lire(tournoi);
  Retenue r;
  if (const auto it = m.find(CLE); it != m.end() && it->is_string()) r.nom = it->get<std::string>();
  if (const auto it = m.find(CLE_BOUTONS); it != m.end() && it->is_boolean()) r.boutons = it->get<bool>();
  if (const auto it = m.find(CLE_GRAINE); it != m.end() && it->is_number_unsigned())
    r.graine = static_cast<std::uint32_t>(it->get<std::uint64_t>());
  return r;
}

void retenir(const fs::path& tournoi, const Retenue& r) {
  if (r.nom.empty()) {
    for (const char* cle : {CLE, CLE_BOUTONS, CLE_GRAINE}) complement::retirer(tournoi, cle);
    return;
  }
  complement::ecrire(tournoi, {{CLE, r.nom}, {CLE_BOUTONS, r.boutons}, {CLE_GRAINE, r.graine}});
}

int resultat_tire(long long elo_blanc, long long elo_noir, std::mt19937& alea) {
  const double attendu = 1.0 / (1.0 + std::pow(10.0, static_cast<double>(elo_noir - elo_blanc) / 400.0));
  const double nulle = 0.6 * std::min(attendu, 1.0 - attendu);
  const double u = std::uniform_real_distribution<double>(0.0, 1.0)(alea);
  if (u < attendu - nulle / 2) return 3;
  if (u < attendu + nulle / 2) return 2;
  return 1;
}

std::mt19937 alea_ronde(std::uint32_t graine, int ronde) {
  std::seed_seq s{graine, static_cast<std::uint32_t>(ronde)};
  return std::mt19937(s);
}

std::optional<std::size_t> empreinte(const db::Tournoi& tournoi) {
  std::string texte;
  try {
    std::istringstream rapport(db::texte_trf26(tournoi));
    for (std::string ligne; std::getline(rapport, ligne);)
      if (!ligne.starts_with("###")) texte += ligne + "\n";
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return std::hash<std::string>{}(texte);
}

Copie::Copie(const db::Tournoi& source) : empreinte_(empreinte(source)) {
  const fs::path chemin = source.path();
  std::string modele = (fs::temp_directory_path() / "qovi_simulation_XXXXXX").string();
  if (!::mkdtemp(modele.data())) throw std::system_error(errno, std::generic_category(), modele);
  dossier_ = modele;
  try {
    tournoi_ = std::make_unique<db::Tournoi>(db::sauvegarder_fichier(chemin, dossier_, "simulation"));
  } catch (...) {
    std::error_code ec;
    fs::remove_all(dossier_, ec);
    throw;
  }
}

bool Copie::a_jour(const db::Tournoi& source) const { return empreinte_ && empreinte(source) == empreinte_; }

Copie::~Copie() {
  tournoi_.reset();
  std::error_code ec;
  fs::remove_all(dossier_, ec);
}

std::optional<int> jouer_suivante(db::Tournoi& copie, std::uint32_t graine) {
  const int ronde = copie.derniere_ronde_complete() + 1;
  if (ronde > copie.nbr_rondes()) return std::nullopt;
  if (copie.appariements(ronde).empty()) appariement::apparier(copie, ronde);
  auto alea = alea_ronde(graine, ronde);
  const std::string cote = copie.classement();
  const auto elo = [&](const db::Joueur* j) { return db::entier(db::champ(j->fiche, cote)).value_or(0); };
  // Drawn first: a result written may reload the players the boards point to.
  std::vector<std::pair<int, int>> resultats;
  for (const auto& a : copie.appariements(ronde))
    if (a.noir && a.res == 0)
      resultats.emplace_back(a.blanc->ref, resultat_tire(elo(a.blanc), elo(a.noir), alea));
  for (const auto& [blanc, code] : resultats) copie.set_resultat(ronde, blanc, code);
  return ronde;
}

}  // namespace qovi::forms::simulation
