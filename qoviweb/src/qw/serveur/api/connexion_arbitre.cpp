// Referee login and logout of a device.
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <fmt/format.h>

#include "acces/acces.h"
#include "groupe/groupe.h"
#include "journal.h"
#include "serveur/api/application.h"
#include "serveur/api/identite.h"
#include "serveur/http/conversions.h"
#include "serveur/http/reponse_json.h"
#include "sessions.h"

namespace qw {
namespace {

std::string mot_de_passe(const json& corps) {
  auto it = corps.find("mot_de_passe");
  if (it == corps.end() || faux_json(*it)) return "";
  return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string joindre(const std::vector<std::string>& tags) {
  std::string texte;
  for (const auto& t : tags) texte += (texte.empty() ? "" : ", ") + t;
  return texte;
}

std::string avis_pc_retire(const std::vector<std::string>& par) {
  return fmt::format(
      "Déconnecté sur ce PC seulement : il a été retiré du groupe (selon {}). Vos droits "
      "d'arbitre pris ici ont pris fin sur les autres PC à ce retrait ; connectez-vous de nouveau sur le PC "
      "où vous travaillez. / Logged out on this PC only: it was removed from the group. Your referee rights "
      "taken here ended on the other PCs with that removal; log in again on the PC you work on.",
      joindre(par));
}

std::string avis_pc_parti(const std::string& groupe) {
  return fmt::format(
      "Déconnecté sur ce PC seulement : il a quitté le groupe « {} ». Vos droits d'arbitre pris ici ont "
      "pris fin sur les autres PC à ce départ ; connectez-vous de nouveau sur le PC où vous travaillez. / "
      "Logged out on this PC only: it left the group. Your referee rights taken here ended on the other "
      "PCs when it left; log in again on the PC you work on.",
      groupe);
}

}  // namespace

asio::awaitable<Reponse> Application::api_connexion(Requete& requete) {
  const auto corps = _donnees(requete);
  // The id the device came with: a successful login gives it a fresh one.
  const auto appareil = requete.client;
  connexions_.commencer(requete.ip, appareil);
  bool reussie = false, mauvais = false;
  try {
    const auto texte = mot_de_passe(corps);
    const std::function<json()> comparaison = [this, texte] {
      return acces_._tournois_du_mot_de_passe(texte);
    };
    auto tags = co_await executer(boucle_, acces_, comparaison);
    if (!tags.is_null())
      for (const auto& t : groupe_.tags_distants()) tags.push_back(t);
    if (tags.is_null() || tags.empty()) {
      journal.info(requete.qui + "  connexion arbitre refusée (mot de passe incorrect)");
      asio::steady_timer attente(boucle_->contexte(), DELAI_REFUS_MOT_DE_PASSE);
      co_await attente.async_wait(asio::use_awaitable);
      mauvais = true;
      throw Refus("Mot de passe incorrect.");
    }
    reussie = true;
    connexions_.finir(requete.ip, appareil, true);
    // A fresh id: an id that someone else may know never becomes a referee's.
    const auto ancien = requete.client;
    if (!requete.relais) {
      requete.client = nouvel_id();
      // Whatever it held, a spread login suspended after a restart too: it would count again later.
      sessions_.deconnecter(ancien);
    }
    sessions_.connecter(requete.client);
    journal.info(libelle(etiquette_publique(cle_etiquettes_, requete.client), requete.appareil) +
                 "  connecté comme arbitre : " + joindre(tags.get<std::vector<std::string>>()));
    co_await groupe_.diffuser_arbitre(requete.client, true);
    const auto droits = arbitre(requete);
    auto reponse = _json({{"ok", true}, {"tournois", std::vector(droits.begin(), droits.end())}});
    if (!requete.relais) poser_cookie(reponse, requete.client);
    co_return reponse;
  } catch (...) {
    if (!reussie) connexions_.finir(requete.ip, appareil, !mauvais);
    throw;
  }
}

asio::awaitable<Reponse> Application::api_deconnexion(Requete& requete) {
  const bool droits = sessions_.droits_ici(requete.client);
  if (droits) journal.info(requete.qui + "  déconnexion arbitre");
  // The grants of the other members it held here go into the logout: they end where they were made.
  auto empreintes = sessions_.empreintes_de(requete.client);
  sessions_.deconnecter(requete.client);
  // Any phone may post here: one that is no referee here nor in the group's list ends nothing, and
  // writes nothing to the group.
  if (groupe::sortie_a_diffuser(droits, groupe_.connexion_tenue(requete.client)))
    co_await groupe_.diffuser_arbitre(requete.client, false, std::move(empreintes));
  // Its logout reaches no other PC: the referee is told where his rights stand.
  if (const auto par = groupe_.retire_par(); droits && !par.empty())
    co_return _json({{"ok", true}, {"avertissement", avis_pc_retire(par)}});
  if (const auto groupe = groupe_.quitte(); droits && !groupe.empty())
    co_return _json({{"ok", true}, {"avertissement", avis_pc_parti(groupe)}});
  co_return _json({{"ok", true}});
}

}  // namespace qw
