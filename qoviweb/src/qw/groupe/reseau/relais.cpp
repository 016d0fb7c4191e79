// Making the group look like one server to a device: its requests about another member's tournament
// go to that member, its referee login reaches every member, and the players list covers all.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/this_coro.hpp>
#include <fmt/format.h>

#include "groupe/groupe.h"
#include "groupe/reseau/client_http.h"
#include "groupe/reseau/ensemble.h"
#include "serveur/http/reponse_json.h"
#include "sessions.h"

namespace qw::groupe {

namespace {

std::chrono::milliseconds secondes(int s) { return std::chrono::seconds(s); }

// A players reply as a member must send it: an object whose "data", when present, lists objects.
bool joueurs_valides(const Json& r) {
  if (!r.is_object()) return false;
  if (!r.contains("data")) return true;
  if (!r["data"].is_array()) return false;
  for (const auto& j : r["data"])
    if (!j.is_object()) return false;
  return true;
}

}  // namespace

// GCC 12 inlines the frame's allocation into this coroutine and then takes Asio's own matching release of
// an aligned block for a mismatch (-Wmismatched-new-delete): a false alarm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
asio::awaitable<Reponse> Groupe::relayer(Membre m, AppelRelais appel) {
  // The referee flag goes only with a proof of the password the member just checked; a player's request
  // needs none, and costs the owner no challenge. The device's id goes to no member.
  if (appel.donnees) _refuser_si_non_confirme();
  if (appel.donnees && _releves_a_entendre(m.id)) co_await _attendre_que(&Groupe::verifie_);
  if (appel.donnees) _refuser_si_double(m.id);
  if (appel.donnees && appel.donnees->is_object()) _refuser_si_conteste(texte_de(*appel.donnees, "tag"));
  std::string defi;
  if (appel.arbitre && !_cle_arbitre().empty()) {
    const auto issue = co_await _defier(m.id, m.adresse);
    if (issue.prouve) defi = issue.defi;
  }
  Entetes base;
  base.emplace_back(H_CLIENT, appel.etiquette);
  base.emplace_back(H_ARBITRE, appel.arbitre && !defi.empty() ? "1" : "0");
  if (appel.arbitre && !defi.empty())
    base.emplace_back(H_APPAREIL_ARBITRE, empreinte_appareil(_cle_arbitre(), appel.client));
  base.emplace_back(H_RELAIS, "1");
  base.emplace_back(H_APPAREIL, coder_entete(appel.appareil));
  std::optional<std::string> corps;
  if (appel.donnees) corps = texte_json(*appel.donnees);
  ReponseHttp r;
  std::string nonce;
  try {
    std::tie(r, nonce) = co_await _echanger_signe(m.id, m.adresse, appel.methode, appel.cible, corps,
                                                  std::move(base), defi, DELAI_RELAIS, RELAIS_REPONSE_MAX);
  } catch (const ErreurReseau& e) {
    if (e.genre == "réponse trop longue")
      throw Indisponible("Réponse de " + m.nom + " trop longue : refusée. / Reply from " + m.nom +
                         " too long: refused.");
    throw Indisponible("Serveur " + m.nom + " injoignable : réessayez dans un instant. / Server " + m.nom +
                       " unreachable: try again in a moment.");
  }
  // The device is told its result is entered only on the owner's own word.
  if (!_reponse_signee(m.id, nonce, r))
    throw Indisponible("Réponse de " + m.nom + " non vérifiée : réessayez dans un instant. / Reply from " +
                       m.nom + " not verified: try again in a moment.");
  Reponse reponse;
  reponse.statut = static_cast<http::status>(r.statut);
  reponse.type = "application/json";
  reponse.corps = std::move(r.corps);
  co_return reponse;
}
#pragma GCC diagnostic pop

asio::awaitable<std::pair<ReponseHttp, std::string>> Groupe::_echanger_signe(
    std::string id_membre, std::string adresse, http::verb methode, std::string cible,
    std::optional<std::string> corps, Entetes base, std::string defi, int delai, std::size_t limite) {
  ReponseHttp r;
  std::string nonce;
  // A member that refused our stamp alone (it started after we signed, its clock not the one we thought)
  // gives its time and did nothing: the request goes once more, stamped again.
  for (int essai = 0; essai < 2; ++essai) {
    const double depart = horloge();
    auto entetes = _signer(id_membre, methode, cible, corps, base, defi);
    nonce = entete_de(entetes, H_NONCE);
    auto demande = demande_http(methode, adresse, cible, std::move(entetes), corps, secondes(delai));
    r = co_await session(limite).echanger(std::move(demande));
    if (essai > 0 || !_heure_apprise(id_membre, nonce, depart, horloge(), r)) break;
  }
  co_return std::pair(std::move(r), std::move(nonce));
}

bool Groupe::relais_d_un_sorti(const Requete& requete) const {
  return _appareil_sorti(requete.entete(H_APPAREIL_ARBITRE), _cle_arbitre());
}

asio::awaitable<void> Groupe::_lire_joueurs(std::vector<std::string> ids) {
  std::vector<Envoi> envois;
  for (const auto& id_membre : ids)
    envois.push_back([this, id_membre] {
      return [](Groupe* g, std::string im) -> asio::awaitable<void> {
        std::optional<Json> lu;
        std::string adresse;
        {
          std::lock_guard verrou(g->_verrou);
          const Membre* m = g->_membre(im);
          if (m && m->etat == EN_LIGNE) adresse = m->adresse;
        }
        if (!adresse.empty()) try {
            auto e = g->_signer(im, http::verb::get, "/api/joueurs", std::nullopt,
                                Entetes{{std::string(H_RELAIS), "1"}});
            const auto nonce = entete_de(e, H_NONCE);
            auto demande = demande_http(http::verb::get, adresse, "/api/joueurs", std::move(e), std::nullopt,
                                        secondes(DELAI));
            auto r = co_await g->session().echanger(std::move(demande));
            if (r.statut == 200 && type_json(r.type) && g->_reponse_signee(im, nonce, r)) {
              auto valeur = Json::parse(r.corps);
              if (joueurs_valides(valeur)) lu = std::move(valeur);
            }
          } catch (const std::exception&) {
          }
        std::lock_guard verrou(g->_verrou);
        g->joueurs_lus_[im] = {std::move(lu), g->horloge()};
        g->joueurs_en_cours_.erase(im);
      }(this, id_membre);
    });
  co_await ensemble(std::move(envois));
}

asio::awaitable<Joueurs> Groupe::joueurs_distants() {
  std::vector<std::string> ids, a_lire, a_rafraichir;
  {
    std::lock_guard verrou(_verrou);
    if (id.empty()) co_return Joueurs{};
    for (const auto& m : membres)
      if (m.tournois.is_array() && !m.tournois.empty()) ids.push_back(m.id);
    // What an online member said last is served at once and asked again meanwhile once a polling period old:
    // a slow member holds up only the first read of its players, not every phone's.
    const double maintenant = horloge();
    for (const auto& i : ids) {
      const auto lu = joueurs_lus_.find(i);
      if (_membre(i)->etat != EN_LIGNE ||
          (lu != joueurs_lus_.end() && lu->second.second + periode > maintenant))
        continue;
      if (!joueurs_en_cours_.insert(i).second) continue;
      (lu == joueurs_lus_.end() ? a_lire : a_rafraichir).push_back(i);
    }
  }
  if (!a_rafraichir.empty())
    asio::co_spawn(co_await asio::this_coro::executor, _lire_joueurs(std::move(a_rafraichir)),
                   asio::detached);
  co_await _lire_joueurs(std::move(a_lire));
  Joueurs resultat;
  std::lock_guard verrou(_verrou);
  std::map<std::string, const Membre*> tenants;
  for (const auto& i : ids) {
    const Membre* m = _membre(i);
    if (!m) continue;
    const auto lu = joueurs_lus_.find(i);
    if (m->etat != EN_LIGNE || lu == joueurs_lus_.end() || !lu->second.first) {
      resultat.second.push_back(m->nom);
      continue;
    }
    const Json& donnees = *lu->second.first;
    if (!donnees.contains("data")) continue;
    if (tenants.empty()) tenants = _tenants();
    // Only the players of its own tournaments: a tag another published first is not its.
    for (const auto& j : donnees["data"]) {
      const auto it = j.find("trn");
      if (it == j.end() || !it->is_string()) continue;
      const auto tenant = tenants.find(it->get<std::string>());
      if (tenant != tenants.end() && tenant->second == m) resultat.first.push_back(j);
    }
  }
  co_return resultat;
}

}  // namespace qw::groupe
