// The federation-site password of a tournament, enciphered in its private side
// file.
#include "publication/parametres/parametres_publication.h"
#include "reference/complement.h"
#include "web/chiffre/chiffre.h"
#include "web/reseau/erreurs.h"

namespace qovi::db::publication {

namespace chiffre = common3::web::chiffre;

namespace {

std::string texte_de(const complement::Objet& o, std::string_view cle) {
  auto it = o.find(std::string(cle));
  return it != o.end() && it->is_string() ? it->get<std::string>() : "";
}

// A password still in the older place, the send options' "mdp", goes to the
// private side file: the private file first, so that a failure of the second
// write leaves it where later reads find it.
std::string deplacer_ancien(const std::filesystem::path& tournoi) {
  complement::Objet publique = complement::lire(tournoi);
  auto it = publique.find(std::string(CLE_OPTIONS));
  if (it == publique.end() || !it->is_object()) return "";
  complement::Objet options = *it;
  const std::string ancien = texte_de(options, "mdp");
  if (ancien.empty()) return "";
  options.erase("mdp");
  complement::ecrire(tournoi, {{std::string(CLE_MDP), ancien}}, true);
  complement::ecrire(tournoi, {{std::string(CLE_OPTIONS), options}});
  return ancien;
}

}  // namespace

std::string mot_de_passe_tournoi(const std::filesystem::path& tournoi) {
  std::string stocke = texte_de(complement::lire(tournoi, true), CLE_MDP);
  if (stocke.empty()) stocke = deplacer_ancien(tournoi);
  if (stocke.empty()) return "";
  std::string clair;
  try {
    clair = chiffre::dechiffrer(stocke);
  } catch (const common3::web::ErreurValeur&) {
    return "";
  }
  if (!clair.empty() && !stocke.starts_with(chiffre::PREFIXE))
    enregistrer_mot_de_passe_tournoi(tournoi, clair);
  return clair;
}

void enregistrer_mot_de_passe_tournoi(const std::filesystem::path& tournoi, const std::string& mdp) {
  if (mdp.empty())
    complement::retirer(tournoi, std::string(CLE_MDP), true);
  else
    complement::ecrire(tournoi, {{std::string(CLE_MDP), chiffre::chiffrer(mdp)}}, true);
}

bool ranger_mot_de_passe(const std::filesystem::path& chemin, const std::string& mdp) {
  if (mdp.empty() || mot_de_passe_tournoi(chemin) == mdp) return false;
  enregistrer_mot_de_passe_tournoi(chemin, mdp);
  return true;
}

}  // namespace qovi::db::publication
