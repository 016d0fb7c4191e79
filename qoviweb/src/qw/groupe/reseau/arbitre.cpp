// Referee rights between members: they pass only between members that prove, in each exchange, that
// they hold the same referee password, by a challenge-response under the key derived from it. The
// device's id never leaves the member where the referee logged in: the others get a token each, which
// they redeem there for a digest of the id that only recognises that device.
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
const std::string CHEMIN_JETON = "/groupe/jeton";
// A token is redeemed by return: it is long dead when someone replays it.
constexpr double DUREE_JETON = 30.0;
constexpr std::size_t JETONS_MAX = 1000;

// Built outside the coroutines: g++ 12 rejects braced JSON initialisers in a coroutine's frame.
Json demande_defi(const std::string& defi) { return {{"defi", defi}}; }
Json etat_arbitre(const std::string& jeton, bool connecte) {
  return {{"jeton", jeton}, {"connecte", connecte}};
}
Json demande_jeton(const std::string& jeton) { return {{"jeton", jeton}}; }

std::string hote_de(const std::string& adresse) { return adresse.substr(0, adresse.rfind(':')); }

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

std::string Groupe::_emettre_jeton(const std::string& id_membre, const std::string& client, bool connecte,
                                   const std::vector<std::string>& empreintes, const Json& acte) {
  const auto cle_arbitre = _cle_arbitre();
  std::lock_guard verrou(_verrou);
  const double maintenant = horloge();
  std::erase_if(jetons_, [maintenant](const auto& j) { return j.second.echeance < maintenant; });
  if (jetons_.size() >= JETONS_MAX)
    jetons_.erase(std::min_element(jetons_.begin(), jetons_.end(), [](const auto& x, const auto& y) {
      return x.second.echeance < y.second.echeance;
    }));
  const auto jeton = nouveau_nonce();
  jetons_[jeton] = {id_membre, client, connecte, maintenant + DUREE_JETON};
  if (!connecte) jetons_[jeton].empreintes = empreintes;
  if (!cle_arbitre.empty()) jetons_[jeton].appareil = empreinte_appareil(cle_arbitre, client);
  jetons_[jeton].acte = acte;
  return jeton;
}

Json Groupe::_racheter_jeton(const std::string& jeton, const std::string& demandeur, const std::string& ip) {
  std::lock_guard verrou(_verrou);
  const double maintenant = horloge();
  std::erase_if(jetons_, [maintenant](const auto& j) { return j.second.echeance < maintenant; });
  const auto it = jetons_.find(jeton);
  const Membre* m = _membre(demandeur);
  // A token someone else holds is left for its member: refusing it spends nothing.
  const char* cause = it == jetons_.end()              ? "inconnu, expiré ou déjà utilisé"
                      : it->second.membre != demandeur ? "émis pour un autre membre"
                      : !m || m->adresse.empty() || hote_de(m->adresse) != ip
                          ? "adresse non confirmée de ce membre"
                          : nullptr;
  if (cause) {
    const auto qui = m ? texte_sur(m->nom) : demandeur;
    _signaler(fmt::format("jeton {} {} {}", demandeur, ip, cause),
              fmt::format("Groupe : jeton d'arbitre demandé par {} depuis {} : {}, refusé", qui, ip, cause));
    throw Refus("Jeton d'arbitre refusé.");
  }
  const auto ticket = it->second;
  jetons_.erase(it);
  // One key per device here and there: what a member keeps recognises that device only, and tells no
  // one its id.
  const auto cle = mac(cle_privee, "session arbitre\n" + ticket.client);
  Json r = {{"cle", cle},
            {"empreinte", mac(cle, ticket.client)},
            {"connecte", ticket.connecte},
            {"fin", fin_du_jour(maintenant)}};
  // A logout here ends the device's login on whichever member it was made; a login is not taken where
  // that device's logout already came.
  r["appareil"] = ticket.appareil;
  if (!ticket.connecte) r["empreintes"] = ticket.empreintes;
  if (!ticket.acte.is_null()) r["acte"] = ticket.acte;
  return r;
}

asio::awaitable<Reponse> Groupe::_route_jeton(Requete& requete) {
  Authentification acces;
  if (auto refus = co_await _admettre(requete, acces)) co_return *refus;
  const auto corps = _donnees(requete);
  const auto jeton = corps.contains("jeton") ? en_texte(corps["jeton"]) : std::string();
  co_return _json(_racheter_jeton(jeton, requete.entete(H_MEMBRE), requete.ip));
}

// GCC 12 inlines the frame's allocation into this coroutine and then takes Asio's own matching release of
// an aligned block for a mismatch (-Wmismatched-new-delete): a false alarm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
asio::awaitable<Reponse> Groupe::_route_arbitre(
    Requete& requete, Sessions& sessions, const std::function<std::string(const std::string&)>& etiquette) {
  Authentification acces;
  if (auto refus = co_await _admettre(requete, acces)) co_return *refus;
  const Json corps = _donnees(requete);
  const auto par = decoder_entete(requete.entete(H_NOM));
  if (!acces.arbitre) {
    journal.info(fmt::format("Groupe : connexion arbitre refusée (par {} : mot de passe arbitre différent)",
                             texte_sur(par)));
    throw Refus("Mot de passe arbitre différent : connexion arbitre non reprise.");
  }
  const auto jeton = corps.contains("jeton") ? en_texte(corps["jeton"]) : std::string();
  if (!nonce_valide(jeton)) throw Refus("Demande incorrecte.");
  // Redeemed where the sender was confirmed, never at the address this request came from.
  const auto emetteur = requete.entete(H_MEMBRE);
  std::string adresse;
  {
    std::lock_guard verrou(_verrou);
    if (const Membre* m = _membre(emetteur)) adresse = m->adresse;
  }
  if (adresse.empty()) throw Refus("Membre du groupe non reconnu.");
  const auto demande = demande_jeton(jeton);
  Json r = co_await _poster(adresse, CHEMIN_JETON, demande,
                            _signer(emetteur, http::verb::post, CHEMIN_JETON, texte_json(demande)));
  const auto cle = texte_de(r, "cle"), empreinte = texte_de(r, "empreinte");
  if (cle.empty() || empreinte.empty() || !r.contains("connecte") || !r["connecte"].is_boolean())
    throw Refus("Demande incorrecte.");
  const bool connecte = r["connecte"].get<bool>();
  bool accorde = true;
  // Ends with the issuer's day, and never later than a day from now whatever the issuer says.
  const double maintenant = horloge();
  const double fin = r.contains("fin") && r["fin"].is_number()
                         ? std::min(r["fin"].get<double>(), maintenant + 86400.0)
                         : fin_du_jour(maintenant);
  if (connecte) {
    if (_appareil_sorti(texte_de(r, "appareil"), _cle_arbitre())) co_return _json({{"ok", true}});
    // Its day already over on our clock: nothing is granted, and the log says so.
    accorde = fin > maintenant;
    if (accorde) _accorder(sessions, emetteur, cle, empreinte, fin);
  } else {
    std::set<std::string> empreintes{empreinte};
    if (r.contains("empreintes") && r["empreintes"].is_array() && r["empreintes"].size() <= MEMBRES_PAR_ACTE)
      for (const auto& e : r["empreintes"])
        if (e.is_string()) empreintes.insert(e.get<std::string>());
    const auto appareil = texte_de(r, "appareil");
    _sortie_arbitre(empreintes, appareil, _cle_arbitre());
    // The login's entry may reach us before the logout's: the logout holds meanwhile.
    if (!appareil.empty()) {
      std::lock_guard verrou(_verrou);
      if (sortis_par_jeton_.size() < JETONS_MAX) sortis_par_jeton_.insert(appareil);
    }
  }
  if (r.contains("acte")) {
    const auto cle_arbitre = _cle_arbitre();
    std::lock_guard verrou(_verrou);
    _prendre_acte_du_jeton(emetteur, r["acte"], cle_arbitre);
  }
  if (accorde)
    journal.info(fmt::format("{}  {} comme arbitre (par {})", etiquette(empreinte),
                             connecte ? "connecté" : "déconnecté", texte_sur(par)));
  else
    journal.info(etiquette(empreinte) + "  " + _connexion_non_reprise(texte_sur(par)));
  co_return _json({{"ok", true}});
}
#pragma GCC diagnostic pop

std::string Groupe::_connexion_non_reprise(const std::string& par) {
  return fmt::format(
      "connexion arbitre faite sur {} non reprise ici : elle finit avec le jour de {}, déjà "
      "passé à l'horloge de ce PC (horloges décalées ?)",
      par, par);
}

void Groupe::_accorder(Sessions& sessions, const std::string& emetteur, const std::string& cle,
                       const std::string& empreinte, double fin) {
  sessions.connecter_empreinte(cle, empreinte, fin, true);
  // Kept by granting member: its removal ends them.
  std::lock_guard verrou(_verrou);
  auto& accordes = accordes_[emetteur];
  if (accordes.size() >= JETONS_MAX) accordes.erase(accordes.begin());
  accordes.emplace_back(cle, empreinte);
}

Json Groupe::_acte_arbitre(const std::string& client, bool connecte,
                           const std::vector<std::string>& empreintes) {
  const auto cle_arbitre = _cle_arbitre();
  if (cle_arbitre.empty()) return Json();
  std::lock_guard verrou(_verrou);
  const auto cle = mac(cle_privee, "session arbitre\n" + client);
  // A logout names the device under every grant it held here too: the members that took another's
  // grant drop it at once.
  Json noms = Json::array({mac(cle, client)});
  if (!connecte)
    for (const auto& e : empreintes)
      if (noms.size() < MEMBRES_PAR_ACTE && std::find(noms.begin(), noms.end(), e) == noms.end())
        noms.push_back(e);
  auto acte = _nouvel_acte("arbitre",
                           {{"connecte", connecte},
                            {"cle", connecte ? cle : std::string()},
                            {"empreintes", noms},
                            {"appareil", empreinte_appareil(cle_arbitre, client)},
                            {"fin", fin_du_jour(horloge())}},
                           cle_arbitre);
  if (acte.is_null())
    journal.erreur(fmt::format("Groupe : {} arbitre non inscrite dans la liste du groupe ({})",
                               connecte ? "connexion" : "déconnexion", actes_impossibles_));
  return acte;
}

asio::awaitable<void> Groupe::diffuser_arbitre(std::string client, bool connecte,
                                               std::vector<std::string> empreintes) {
  std::vector<std::pair<std::string, std::string>> joignables;  // (id, address)
  {
    std::lock_guard verrou(_verrou);
    if (id.empty()) co_return;
    for (const auto& m : membres)
      if (!m.adresse.empty() && m.etat != INJOIGNABLE) joignables.emplace_back(m.id, m.adresse);
  }
  if (_cle_arbitre().empty()) co_return;
  // In the group's list too: a member off or paused now takes it at its next poll.
  const auto acte = _acte_arbitre(client, connecte, empreintes);
  // Only a member that just proved our password gets a token, bound to it and to this device.
  std::vector<Envoi> envois;
  for (const auto& joignable : joignables)
    envois.push_back(
        [this, id_membre = joignable.first, adresse = joignable.second, client, connecte, empreintes, acte] {
          return [](Groupe* g, std::string im, std::string a, std::string c, bool oui,
                    std::vector<std::string> noms, Json entree) -> asio::awaitable<void> {
            const auto issue = co_await g->_defier(im, a);
            if (!issue.prouve) co_return;
            const auto corps = etat_arbitre(g->_emettre_jeton(im, c, oui, noms, entree), oui);
            co_await g->_remettre(im, a, std::string("/groupe/arbitre"), corps, issue.defi);
          }(this, id_membre, adresse, client, connecte, empreintes, acte);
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
