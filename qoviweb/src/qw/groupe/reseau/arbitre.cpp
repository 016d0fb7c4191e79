// Referee rights between members: they pass only between members that prove, in each exchange, that
// they hold the same referee password, by a challenge-response under the key derived from it.
#include <algorithm>
#include <fmt/format.h>

#include "groupe/groupe.h"
#include "groupe/reseau/ensemble.h"
#include "groupe/reseau/signature.h"
#include "journal.h"
#include "serveur/http/reponse_json.h"
#include "sessions.h"

namespace qw::groupe {

namespace {

constexpr std::size_t DEFIS_MAX = 1000;
const std::string CHEMIN_DEFI = "/groupe/defi";

// false, 0, "", null, [] and {} count as false.
bool vrai(const Json& v) {
  if (v.is_null()) return false;
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_string() || v.is_array() || v.is_object()) return !v.empty();
  return true;
}

// Built outside the coroutines: g++ 12 rejects braced JSON initialisers in a coroutine's frame.
Json demande_defi(const std::string& defi) { return {{"defi", defi}}; }
Json etat_arbitre(const std::string& client, bool connecte) {
  return {{"client", client}, {"connecte", connecte}};
}

}  // namespace

Json Groupe::_repondre_defi(const std::string& demandeur, const std::string& defi) {
  const auto cle = _cle_arbitre();
  std::lock_guard verrou(_verrou);
  if (cle.empty()) return {{"defi", nullptr}, {"preuve", nullptr}};
  const double maintenant = horloge();
  std::erase_if(defis_, [maintenant](const auto& d) { return d.second.second < maintenant; });
  // Full (a member asking again and again): the oldest challenge goes, so memory stays bounded.
  if (defis_.size() >= DEFIS_MAX)
    defis_.erase(std::min_element(defis_.begin(), defis_.end(), [](const auto& x, const auto& y) {
      return x.second.second < y.second.second;
    }));
  const auto notre = nouveau_nonce();
  defis_[notre] = {demandeur, maintenant + DUREE_DEFI};
  const auto preuve = preuve_reponse(cle, id, moi.id, demandeur, defi, notre);
  return {{"defi", notre},
          {"preuve", preuve},
          {"signature",
           signature_membre(cle_privee, texte_reponse_defi(id, moi.id, demandeur, defi, notre, preuve))}};
}

asio::awaitable<Reponse> Groupe::_route_defi(Requete& requete) {
  Authentification acces;
  if (auto refus = co_await _admettre(requete, acces)) co_return *refus;
  const auto corps = _donnees(requete);
  const auto defi = corps.contains("defi") ? en_texte(corps["defi"]) : std::string();
  if (!nonce_valide(defi)) throw Refus("Demande incorrecte.");
  co_return _json(_repondre_defi(requete.entete(H_MEMBRE), defi));
}

asio::awaitable<IssueDefi> Groupe::_defier(std::string id_membre, std::string adresse) {
  const auto notre = nouveau_nonce();
  const auto corps = demande_defi(notre);
  const auto texte = texte_json(corps);
  auto entetes = _signer(id_membre, http::verb::post, CHEMIN_DEFI, texte);
  IssueDefi issue;
  Json r;
  try {
    r = co_await _poster(std::move(adresse), CHEMIN_DEFI, corps, std::move(entetes));
  } catch (const std::exception&) {
    co_return issue;
  }
  issue.repondu = r.is_object();
  if (!issue.repondu) co_return issue;
  const auto preuve = texte_de(r, "preuve");
  issue.defi = texte_de(r, "defi");
  issue.a_mot_de_passe = !preuve.empty();
  const auto cle = _cle_arbitre();
  std::string groupe, moi_id, cle_membre;
  {
    std::lock_guard verrou(_verrou);
    groupe = id;
    moi_id = moi.id;
    if (const Membre* m = _membre(id_membre)) cle_membre = m->cle;
  }
  // The proof counts only signed by the member's own key: whoever answers at its address otherwise
  // (a code holder passing our challenge on) gets no referee's id.
  issue.prouve =
      !cle.empty() && nonce_valide(issue.defi) &&
      mac_egal(preuve, preuve_reponse(cle, groupe, id_membre, moi_id, notre, issue.defi)) &&
      verifier_membre(cle_membre, texte_reponse_defi(groupe, id_membre, moi_id, notre, issue.defi, preuve),
                      texte_de(r, "signature"));
  co_return issue;
}

asio::awaitable<Reponse> Groupe::_route_arbitre(
    Requete& requete, Sessions& sessions, const std::function<std::string(const std::string&)>& etiquette) {
  Authentification acces;
  if (auto refus = co_await _admettre(requete, acces)) co_return *refus;
  const Json corps = _donnees(requete);
  if (!corps.contains("client") || !corps.contains("connecte")) throw Refus("Demande incorrecte.");
  const auto client = en_texte(corps["client"]);
  const bool connecte = vrai(corps["connecte"]);
  const auto par = decoder_entete(requete.entete(H_NOM));
  if (connecte && !acces.arbitre) {
    journal.info(fmt::format("{}  connexion arbitre refusée (par {} : mot de passe arbitre différent)",
                             etiquette(client), texte_sur(par)));
    throw Refus("Mot de passe arbitre différent : connexion arbitre non reprise.");
  }
  if (connecte)
    sessions.connecter(client);
  else
    sessions.deconnecter(client);
  journal.info(fmt::format("{}  {} comme arbitre (par {})", etiquette(client),
                           connecte ? "connecté" : "déconnecté", texte_sur(par)));
  co_return _json({{"ok", true}});
}

asio::awaitable<void> Groupe::diffuser_arbitre(std::string client, bool connecte) {
  std::vector<std::pair<std::string, std::string>> joignables;  // (id, address)
  {
    std::lock_guard verrou(_verrou);
    if (id.empty()) co_return;
    for (const auto& m : membres)
      if (!m.adresse.empty() && m.etat != INJOIGNABLE) joignables.emplace_back(m.id, m.adresse);
  }
  if (_cle_arbitre().empty()) co_return;
  // The id is the device's referee credential: it goes only to a member that just proved our password.
  const Json corps = etat_arbitre(client, connecte);
  std::vector<Envoi> envois;
  for (const auto& joignable : joignables)
    envois.push_back([this, id_membre = joignable.first, adresse = joignable.second, corps] {
      return [](Groupe* g, std::string im, std::string a, Json c) -> asio::awaitable<void> {
        const auto issue = co_await g->_defier(im, a);
        if (issue.prouve) co_await g->_remettre(im, a, std::string("/groupe/arbitre"), c, issue.defi);
      }(this, id_membre, adresse, corps);
    });
  co_await ensemble(std::move(envois));
}

asio::awaitable<void> Groupe::_comparer_mots_de_passe() {
  std::vector<std::pair<std::string, std::string>> cibles;  // (id, address)
  {
    std::lock_guard verrou(_verrou);
    for (const auto& m : membres)
      if (a_comparer.contains(m.id) && m.etat == EN_LIGNE && !m.adresse.empty())
        cibles.emplace_back(m.id, m.adresse);
  }
  const bool avec_mot_de_passe = !_cle_arbitre().empty();
  std::vector<Envoi> envois;
  for (const auto& cible : cibles)
    envois.push_back([this, id_membre = cible.first, adresse = cible.second, avec_mot_de_passe] {
      return [](Groupe* g, std::string im, std::string a, bool avec) -> asio::awaitable<void> {
        const auto issue = co_await g->_defier(im, a);
        if (!issue.repondu) co_return;
        std::lock_guard verrou(g->_verrou);
        Membre* m = g->_membre(im);
        if (!m || !g->a_comparer.erase(im)) co_return;
        m->fiable = avec ? issue.prouve : true;
        if (avec ? !issue.prouve : issue.a_mot_de_passe)
          g->_differences.push_back(fmt::format("Mot de passe arbitre différent sur {}", texte_sur(m->nom)));
      }(this, id_membre, adresse, avec_mot_de_passe);
    });
  co_await ensemble(std::move(envois));
}

}  // namespace qw::groupe
