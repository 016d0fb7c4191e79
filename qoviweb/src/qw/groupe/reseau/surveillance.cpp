// The group's life in the server's loop: start and stop with the server, the polling rounds, and
// the sends between members that the other operations share.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <cmath>
#include <fmt/format.h>
#include <future>

#include "export/journal.h"
#include "groupe/groupe.h"
#include "groupe/reseau/ensemble.h"
#include "groupe/reseau/signature.h"
#include "journal.h"
#include "serveur/fil/attente.h"
#include "serveur/fil/tache.h"
#include "serveur/http/reponse_json.h"

namespace qw::groupe {

struct Groupe::Pause : asio::steady_timer {
  using basic_waitable_timer::basic_waitable_timer;
};

namespace {

std::chrono::milliseconds secondes(double s) {
  return std::chrono::milliseconds(static_cast<long long>(s * 1000));
}

// Keeps the window's operation alive in this frame while it runs.
asio::awaitable<Json> porter(std::function<asio::awaitable<Json>()> coro) { co_return co_await coro(); }

}  // namespace

void Groupe::demarrer(Boucle boucle_serveur, int port_serveur) {
  std::lock_guard verrou(_verrou);
  boucle = std::move(boucle_serveur);
  port = port_serveur;
  debut_rejeu = horloge();
  connexions_ = nouvelles_connexions();
  arrivee_non_annoncee.clear();  // an announcement cut off by the last stop is not waited for
  verifie_ = id.empty();
  // A departure left for this start restores the group while it is sent: no write goes through it.
  juge_ = verifie_ && !depart_differe_;
  arret_ = std::make_shared<bool>(false);
  _tache = lancer_tache(boucle->contexte(), "surveillance du groupe",
                        [this, arret = arret_] { return _surveiller(arret); });
}

asio::awaitable<void> Groupe::arreter() {
  std::lock_guard verrou(_verrou);
  if (arret_) *arret_ = true;
  if (pause_) pause_->cancel();
  arret_.reset();
  pause_.reset();
  connexions_.reset();  // closed on the loop, while it still runs
  boucle.reset();
  port.reset();
  co_return;
}

Json Groupe::executer(std::function<asio::awaitable<Json>()> coro, double delai) {
  Boucle b;
  {
    std::lock_guard verrou(_verrou);
    b = boucle;
  }
  auto promesse = std::make_shared<std::promise<Json>>();
  auto futur = promesse->get_future();
  const bool postee = b && b->poster([b, coro = std::move(coro), promesse]() mutable {
    asio::co_spawn(b->contexte(), porter(std::move(coro)), [promesse](std::exception_ptr e, Json r) {
      if (e)
        promesse->set_exception(e);
      else
        promesse->set_value(std::move(r));
    });
  });
  if (!postee) throw Refus("Le serveur doit être démarré.");
  if (futur.wait_for(secondes(delai)) != std::future_status::ready)
    throw std::runtime_error("Pas de réponse à temps.");
  try {
    return futur.get();
  } catch (const std::future_error&) {
    throw Refus("Le serveur doit être démarré.");  // the loop closed before the operation ended
  }
}

ClientHttp Groupe::session(std::size_t limite) {
  std::lock_guard verrou(_verrou);
  if (!boucle) throw ErreurReseau("serveur arrêté", "serveur arrêté");
  return ClientHttp(boucle->contexte().get_executor(), limite, connexions_);
}

asio::awaitable<void> Groupe::_surveiller(std::shared_ptr<bool> arret) {
  auto executeur = co_await asio::this_coro::executor;
  try {
    co_await _envoyer_depart_differe();
  } catch (const std::exception& e) {
    journal.erreur(fmt::format("Groupe : départ différé en échec ({})", e.what()));
  }
  {
    std::lock_guard verrou(_verrou);
    if (id.empty()) juge_ = true;
  }
  while (!*arret) {
    try {
      co_await _tour();
    } catch (const std::exception& e) {
      journal.erreur(fmt::format("Groupe : tour de surveillance en échec ({})", e.what()));
    }
    if (*arret) break;
    auto pause = std::make_shared<Pause>(executeur, secondes(periode));
    {
      std::lock_guard verrou(_verrou);
      pause_ = pause;
    }
    boost::system::error_code ec;
    co_await pause->async_wait(asio::redirect_error(asio::use_awaitable, ec));
  }
}

asio::awaitable<void> Groupe::_tour() {
  Boucle b;
  {
    std::lock_guard verrou(_verrou);
    if (id.empty()) co_return;
    if (!garde_perdue_.empty()) {
      _devenir_copie(std::exchange(garde_perdue_, {}));
      co_return;
    }
    b = boucle;
  }
  if (b) {
    try {
      const std::function<json()> lecture = [this] {
        Json r = {{"infos", acces_._infos_groupe()}, {"releves", Json::object()}};
        for (const auto& [tag, chemin] : *acces_.fichiers())
          r["releves"][tag] = en_json(lecteur_releves_.lire(qovi::db::chemin_journal(chemin)), true);
        return r;
      };
      Json lu = co_await qw::executer(b, acces_, lecture);
      std::lock_guard verrou(_verrou);
      locaux = std::move(lu["infos"]);
      releves_ = releves_de_json(lu["releves"]);
      locaux_lus_ = true;
    } catch (const std::exception&) {
      // The access thread is busy or closed: the previous list stands.
    }
  }
  bool a_verifier;
  {
    std::lock_guard verrou(_verrou);
    a_verifier = !verifie_;
  }
  if (a_verifier) {
    co_await _verifier_demarrage();
    std::lock_guard verrou(_verrou);
    juge_ = true;
  }
  {
    std::lock_guard verrou(_verrou);
    if (id.empty()) co_return;
  }
  std::set<std::string> deja_annonce;
  Json public_moi;
  {
    std::lock_guard verrou(_verrou);
    for (const auto& m : membres)
      if (!arrivees_a_refaire_.contains(m.id)) deja_annonce.insert(m.id);
    public_moi = moi.public_();
  }
  if (deja_annonce.size() < _nombre_membres())
    co_await _annoncer(std::string("arrivee"), std::move(public_moi), std::move(deja_annonce));
  std::vector<Envoi> envois;
  {
    std::lock_guard verrou(_verrou);
    for (const auto& m : membres)
      // One that did not take our arrival would refuse our poll as from a stranger.
      if (!m.adresse.empty() && !arrivee_non_annoncee.contains(m.id) && !arrivees_a_refaire_.contains(m.id))
        envois.push_back(
            [this, id_membre = m.id, adresse = m.adresse] { return _interroger(id_membre, adresse); });
  }
  co_await ensemble(std::move(envois));
  co_await _remettre_changements();
  {
    std::lock_guard verrou(_verrou);
    verifie_ = true;
  }
  co_await _confirmer_adresses();
  co_await _revoir_doubles();
  co_await _revoir_ma_garde();
  co_await _revoir_mon_adresse();
  {
    std::lock_guard verrou(_verrou);
    std::set<std::string> adresses;
    for (const auto& m : membres)
      if (!m.adresse.empty()) adresses.insert(m.adresse);
    if (connexions_) garder_connexions(*connexions_, adresses);
  }
  co_await _comparer_mots_de_passe();
  std::string differences;
  {
    std::lock_guard verrou(_verrou);
    for (const auto& d : _differences) differences += (differences.empty() ? "" : " ; ") + d;
    _differences.clear();
  }
  if (differences.empty()) co_return;
  journal.erreur("Groupe : " + differences);
  if (alerte) alerte(differences);
}

asio::awaitable<void> Groupe::_interroger(std::string id_membre, std::string adresse) {
  const double depart = horloge();
  auto entetes = _signer(id_membre, http::verb::get, "/groupe/etat", std::nullopt);
  const auto nonce = entete_de(entetes, H_NONCE);
  std::optional<Json> reponse;
  std::optional<double> heure_refus;
  bool retire = false;
  try {
    auto demande = demande_http(http::verb::get, adresse, "/groupe/etat", std::move(entetes), std::nullopt,
                                secondes(DELAI));
    auto r = co_await session().echanger(std::move(demande));
    auto valeur = Json::parse(r.corps);
    const bool signee = _reponse_signee(id_membre, nonce, r);
    if (r.statut == 200 && signee)
      reponse = std::move(valeur);
    else if (r.statut == 403 && signee && valeur.is_object() && valeur.contains("heure") &&
             valeur["heure"].is_number())
      heure_refus = valeur["heure"].get<double>();
    retire = r.statut == 403 && signee && valeur.is_object() && texte_de(valeur, "erreur") == RETIRE;
    // Another companion answers as us there: said, until that member's replies stop saying so.
    if (r.statut == 403 && signee && valeur.is_object() && texte_de(valeur, "erreur") == DOUBLE) {
      _double_dit(id_membre, texte_de(valeur, "adresse"));
      if (valeur.contains("fourche")) _fourche_dite(id_membre, valeur["fourche"]);
      // The arbiter's decision, taken as any entry: checked under our password.
      if (valeur.contains("acte"))
        _prendre_actes(id_membre, Json::array({valeur["acte"]}), Json(), _cle_arbitre());
    }
  } catch (const std::exception&) {
    // No answer, a refusal or a body that is not JSON: a failed poll.
  }
  const double arrivee = horloge();
  std::lock_guard verrou(_verrou);
  if (const Membre* m = _membre(id_membre); m && retire) {
    journal.info(
        fmt::format("Groupe : {} nous a retirés du groupe : il n'est plus interrogé", texte_sur(m->nom)));
    if (nous_ont_retires_.size() < MEMBRES_PAR_ACTE) nous_ont_retires_.push_back(m->nom);
    _oublier(id_membre, {});
    _enregistrer();
    co_return;
  }
  if (Membre* m = _membre(id_membre); m && heure_refus) m->mesurer(depart, arrivee, *heure_refus);
  if (reponse && reponse->is_object() && mac_egal(texte_de(*reponse, "cle"), preuve_code(_cle(code), nonce)))
    _code_courant_vu(id_membre, false);
  const Membre* avant = nullptr;
  for (const auto& m : membres)
    if (m.id == id_membre) avant = &m;
  if (!avant) co_return;
  const auto etat_avant = avant->etat;
  const auto nom_membre = avant->nom;
  _resultat_sondage(id_membre, reponse, depart, arrivee);
  for (const auto& m : membres)
    if (m.id == id_membre && m.etat != etat_avant && m.etat == INJOIGNABLE)
      journal.info(fmt::format("Groupe : {} injoignable", texte_sur(nom_membre)));
    else if (m.id == id_membre && m.etat != etat_avant && etat_avant == INJOIGNABLE)
      journal.info(fmt::format("Groupe : {} de nouveau joignable", texte_sur(m.nom)));
}

asio::awaitable<Json> Groupe::_poster(std::string adresse, std::string chemin, Json donnees,
                                      Entetes entetes) {
  const auto destinataire = entete_de(entetes, H_DESTINATAIRE);
  const auto nonce = entete_de(entetes, H_NONCE);
  auto demande = demande_http(http::verb::post, std::move(adresse), std::move(chemin), std::move(entetes),
                              texte_json(donnees), secondes(DELAI));
  auto r = co_await session().echanger(std::move(demande));
  if (!_reponse_signee(destinataire, nonce, r))
    throw ErreurReseau("réponse non signée", "réponse non signée");
  Json valeur = Json::parse(r.corps);
  if (r.statut == 200) co_return valeur;
  const auto erreur = valeur.is_object() && valeur.contains("erreur") && valeur["erreur"].is_string()
                          ? valeur["erreur"].get<std::string>()
                          : std::string();
  throw Refus(erreur.empty() ? fmt::format("Erreur {}", r.statut) : erreur);
}

bool Groupe::_reponse_signee(const std::string& id_membre, const std::string& nonce, const ReponseHttp& r) {
  std::lock_guard verrou(_verrou);
  const Membre* m = _membre(id_membre);
  if (m && verifier_membre(m->cle, texte_reponse(id, id_membre, moi.id, nonce, r.statut, r.corps),
                           r.signature_membre))
    return true;
  if (m)
    _signaler("reponse " + id_membre + " " + m->adresse,
              fmt::format("Groupe : réponse reçue de {} pour {} sans la signature de ce membre : ignorée",
                          m->adresse, texte_sur(m->nom)));
  return false;
}

std::optional<double> Groupe::_heure_apprise(const std::string& id_membre, const std::string& nonce,
                                             double depart, double arrivee, const ReponseHttp& r) {
  const auto valeur = Json::parse(r.corps, nullptr, false);
  if (r.statut != 403 || !valeur.is_object() || !valeur.contains("heure") || !valeur["heure"].is_number() ||
      !_reponse_signee(id_membre, nonce, r))
    return std::nullopt;
  std::lock_guard verrou(_verrou);
  Membre* m = _membre(id_membre);
  if (!m) return std::nullopt;
  const double ecart_avant = m->ecart.value_or(0.0);
  m->mesurer(depart, arrivee, valeur["heure"].get<double>());
  return std::abs(*m->ecart - ecart_avant);
}

asio::awaitable<bool> Groupe::_remettre(std::string id_membre, std::string adresse, std::string chemin,
                                        Json donnees, std::string defi) {
  // A member starting as the send reached it, or whose clock we had not measured, refused the stamp alone
  // and gave its time: the send goes once more at once, stamped by it, rather than rounds later (an
  // arrival lost so would leave us unknown there).
  try {
    const auto [r, nonce] =
        co_await _echanger_signe(id_membre, std::move(adresse), http::verb::post, chemin, texte_json(donnees),
                                 Entetes{}, std::move(defi), DELAI, REPONSE_MEMBRE_MAX);
    // Taken only on its own word: a stranger's "ok" would make us think it has the new code.
    co_return r.statut == 200 && _reponse_signee(id_membre, nonce, r) &&
        !Json::parse(r.corps, nullptr, false).is_discarded();
  } catch (const std::exception&) {
    co_return false;
  }
}

asio::awaitable<void> Groupe::_annoncer(std::string genre, Json membre, std::set<std::string> sauf,
                                        Json en_plus) {
  std::vector<Envoi> envois;
  {
    std::lock_guard verrou(_verrou);
    Json corps = std::move(en_plus);
    corps["type"] = genre;
    corps["membre"] = membre;
    // The others take a newcomer only on the word of the member that admitted it.
    if (genre == "arrivee" && parrainage_.is_object()) corps["parrain"] = parrainage_;
    for (const auto& m : membres)
      if (!m.adresse.empty() && !sauf.contains(m.id))
        envois.push_back([this, id_membre = m.id, adresse = m.adresse, corps]() -> asio::awaitable<void> {
          return [](Groupe* g, std::string im, std::string a, Json c) -> asio::awaitable<void> {
            const bool recu = co_await g->_remettre(im, std::move(a), std::string("/groupe/annonce"), c);
            std::lock_guard verrou(g->_verrou);  // answered or failed for good: polls may go
            g->arrivee_non_annoncee.erase(im);
            // A member that could not take our arrival (off line, its newcomers' table full) is sent
            // it again each round until it does: else it would never know us.
            if (texte_de(c, "type") == "arrivee" && recu)
              g->arrivees_a_refaire_.erase(im);
            else if (texte_de(c, "type") == "arrivee")
              g->arrivees_a_refaire_.insert(im);
          }(this, id_membre, adresse, corps);
        });
  }
  co_await ensemble(std::move(envois));
}

}  // namespace qw::groupe
