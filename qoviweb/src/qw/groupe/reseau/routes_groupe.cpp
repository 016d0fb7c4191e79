// The four routes by which members talk to one another: state, referee logins, join, announcements.
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <cmath>
#include <fmt/format.h>

#include "groupe/groupe.h"
#include "journal.h"
#include "sessions.h"
#include "xni/unicode.h"

namespace qw::groupe {

namespace http = boost::beast::http;

namespace {

const std::string DEMANDE_INCORRECTE = "Demande incorrecte.";

std::string en_texte(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// false, 0, "", null, [] and {} count as false.
bool vrai(const Json& v) {
  if (v.is_null()) return false;
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_string() || v.is_array() || v.is_object()) return !v.empty();
  return true;
}

Json corps_objet(const Requete& requete) {
  auto valeur = Json::parse(requete.brute.body(), nullptr, false);
  if (valeur.is_discarded() || !valeur.is_object()) throw Refus(DEMANDE_INCORRECTE);
  return valeur;
}

// A port as a join gives it: a number loses its fraction, a text must spell a whole number.
int port_de(const Json& v) {
  double n = 0;
  if (v.is_number()) {
    n = std::trunc(v.get<double>());
  } else if (v.is_string()) {
    const auto t = sans_blancs(v.get<std::string>());
    std::size_t fin = 0;
    try {
      n = static_cast<double>(std::stol(t, &fin));
    } catch (const std::exception&) {
      throw Refus(DEMANDE_INCORRECTE);
    }
    if (fin != t.size()) throw Refus(DEMANDE_INCORRECTE);
  } else {
    throw Refus(DEMANDE_INCORRECTE);
  }
  if (n < 1 || n > 65535) throw Refus(DEMANDE_INCORRECTE);
  return static_cast<int>(n);
}

void refuser_non_membre() { throw ErreurHttp(http::status::forbidden, "Forbidden"); }

}  // namespace

Authentification Groupe::authentifier(const Requete& requete) {
  const AppelMembre appel{requete.entete(H_GROUPE),
                          requete.entete(H_CODE),
                          requete.entete(H_MEMBRE),
                          requete.entete(H_NOM),
                          requete.entete(H_PORT),
                          requete.ip,
                          requete.chemin};
  {
    std::lock_guard verrou(_verrou);
    if (!appel.membre.empty() && appel.membre == moi.id && !id.empty() && _egal(appel.groupe, id)) {
      if (copies_signalees_.insert(requete.ip).second)
        journal.erreur(
            fmt::format("Groupe : {} se présente avec l'identifiant de membre de ce qoviweb (dossier "
                        "d'événement copié ?) : "
                        "refusé",
                        requete.ip));
      return {};
    }
  }
  return authentifier(appel);
}

void Groupe::routes(const AjoutRoute& ajouter, Sessions& sessions,
                    std::function<std::string(const std::string&)> etiquette) {
  ajouter(http::verb::get, "/groupe/etat", [this](Requete& r) { return _route_etat(r); });
  ajouter(http::verb::post, "/groupe/arbitre",
          [this, &sessions, etiquette](Requete& r) { return _route_arbitre(r, sessions, etiquette); });
  ajouter(http::verb::post, "/groupe/rejoindre", [this](Requete& r) { return _route_rejoindre(r); });
  ajouter(http::verb::post, "/groupe/annonce", [this](Requete& r) { return _route_annonce(r); });
}

asio::awaitable<Reponse> Groupe::_route_etat(Requete& requete) {
  if (!authentifier(requete).accepte) refuser_non_membre();
  std::lock_guard verrou(_verrou);
  co_return _json(_etat(requete.ip));
}

asio::awaitable<Reponse> Groupe::_route_arbitre(
    Requete& requete, Sessions& sessions, const std::function<std::string(const std::string&)>& etiquette) {
  if (!authentifier(requete).accepte) refuser_non_membre();
  const Json corps = corps_objet(requete);
  if (!corps.contains("client") || !corps.contains("connecte")) throw Refus(DEMANDE_INCORRECTE);
  const auto client = en_texte(corps["client"]);
  const bool connecte = vrai(corps["connecte"]);
  const auto par = decoder_entete(requete.entete(H_NOM));
  if (connecte && !arbitre_reconnu(requete.entete(H_MEMBRE))) {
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

asio::awaitable<void> Groupe::_refuser_code(const std::string& adresse, const std::string& nom_membre) {
  journal.info(
      fmt::format("Groupe : entrée refusée à {} ({}) : code incorrect", texte_sur(nom_membre), adresse));
  const auto decision =
      essais_code_.echec(adresse, std::chrono::milliseconds(static_cast<long long>(DELAI_REFUS_CODE * 1000)));
  if (decision.bloquee_a_l_instant)
    journal.erreur(fmt::format("Groupe : {} bloquée pour {} minutes après {} codes incorrects", adresse,
                               BLOCAGE_CODE.count(), CODES_FAUX_MAX));
  asio::steady_timer attente(co_await asio::this_coro::executor, decision.reponse);
  boost::system::error_code ec;
  co_await attente.async_wait(asio::redirect_error(asio::use_awaitable, ec));
}

Json Groupe::_reponse_adhesion(const std::string& vu) const {
  Json liste = Json::array({moi.public_()});
  for (const auto& m : membres) liste.push_back(m.public_());
  return {
      {"groupe", {{"id", id}, {"nom", nom}}}, {"membre", moi.public_()}, {"membres", liste}, {"vous", vu}};
}

asio::awaitable<Reponse> Groupe::_route_rejoindre(Requete& requete) {
  const Json corps = corps_objet(requete);
  if (!corps.contains("code") || !corps.contains("membre") || !corps["membre"].is_object())
    throw Refus(DEMANDE_INCORRECTE);
  const Json& membre = corps["membre"];
  if (!membre.contains("id") || !membre.contains("nom") || !membre.contains("port"))
    throw Refus(DEMANDE_INCORRECTE);
  const auto code_recu = en_texte(corps["code"]);
  const auto id_membre = en_texte(membre["id"]);
  const auto nom_membre = nom_propre(sans_blancs(en_texte(membre["nom"])));
  const int port_membre = port_de(membre["port"]);
  if (!id_valide(id_membre)) throw Refus(DEMANDE_INCORRECTE);
  bool code_bon = false;
  {
    std::lock_guard verrou(_verrou);
    if (id.empty()) throw Refus("Ce qoviweb n'est dans aucun groupe.");
    code_bon = _egal(code_recu, code);
  }
  if (essais_code_.bloquee(requete.ip))
    throw Refus(fmt::format("Trop de codes incorrects depuis cette adresse : réessayer dans {} minutes.",
                            BLOCAGE_CODE.count()));
  if (!code_bon) {
    co_await _refuser_code(requete.ip, nom_membre);
    throw Refus("Code du groupe incorrect.");
  }
  essais_code_.reussite(requete.ip);
  if (nom_membre.empty()) throw Refus("Nom du membre manquant.");
  const auto adresse = requete.ip + ":" + std::to_string(port_membre);
  Json reponse;
  {
    std::lock_guard verrou(_verrou);
    if (id_membre == moi.id) {
      if (copies_signalees_.insert(requete.ip).second)
        journal.erreur(
            fmt::format("Groupe : {} ({}) a l'identifiant de membre de ce qoviweb (dossier d'événement copié "
                        "?) : entrée refusée",
                        texte_sur(nom_membre), adresse));
      throw Refus(
          "Ce qoviweb a le même identifiant de membre : l'événement a-t-il été copié d'un autre PC ?");
    }
    std::map<std::string, std::string> noms{{common3::xni::minuscules(moi.nom), moi.id}};
    for (const auto& m : membres) noms[common3::xni::minuscules(m.nom)] = m.id;
    const auto pris = noms.find(common3::xni::minuscules(nom_membre));
    if (pris != noms.end() && pris->second != id_membre)
      throw Refus("Le nom « " + nom_membre + " » est déjà pris dans le groupe : en choisir un autre.");
    partis.erase(id_membre);
    Membre nouveau(id_membre, nom_membre, adresse_valide(adresse) ? adresse : std::string());
    nouveau.joint(horloge());
    Membre* ancien = _membre(id_membre);
    nouveau.entree = ancien && ancien->entree != 0.0 ? ancien->entree : horloge();
    if (ancien)
      *ancien = std::move(nouveau);
    else
      membres.push_back(std::move(nouveau));
    a_comparer.insert(id_membre);
    _enregistrer();
    reponse = _reponse_adhesion(requete.ip);
  }
  journal.info(fmt::format("Groupe : {} ({}) entre dans le groupe", texte_sur(nom_membre), adresse));
  co_return _json(reponse);
}

asio::awaitable<Reponse> Groupe::_route_annonce(Requete& requete) {
  const auto acces = authentifier(requete);
  if (!acces.accepte) refuser_non_membre();
  const Json corps = corps_objet(requete);
  const auto adresse = adresse_expediteur(requete.ip, requete.entete(H_PORT));
  appliquer_annonce(requete.entete(H_MEMBRE), adresse, corps, acces.membre_ajoute);
  co_return _json({{"ok", true}});
}

}  // namespace qw::groupe
