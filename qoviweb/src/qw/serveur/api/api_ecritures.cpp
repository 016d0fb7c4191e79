// Device API writes: each route converts its body, lets the owner of the tournament answer when
// it is another member, and otherwise goes through the common write path.
#include "acces/acces.h"
#include "acces/cache/cache_reponses.h"
#include "groupe/groupe.h"
#include "horloges.h"
#include "serveur/api/application.h"
#include "serveur/http/conversions.h"

namespace qw {
// Common path of the device writes. The checks and the relay come before the local write, so a
// tournament that `relayer` answers for is not written here, and an exception from one of them
// leaves before the cache or the open pages are touched.
asio::awaitable<Reponse> Application::ecrire(Requete& requete, const json& corps, const char* quoi,
                                             const std::string& tag, const Ecrivain& ecrivain) {
  // A copy of a member's folder would keep what the member's file never gets; whether this start serves
  // one is known only once its own address was asked.
  groupe_.refuser_si_copie();
  co_await groupe_.attendre_verdict();
  if (auto relais = co_await relayer(requete, tag, &corps)) co_return std::move(*relais);
  // Nor may another companion answering as this PC, or another member serving this tournament too.
  co_await groupe_.verifier_ecriture_locale(tag);
  json resultat;
  // The failure is held instead of leaving at once, so that the reply cache is told of the write
  // on both outcomes. It is thrown on just after; the time stamp and the notices below are for a
  // success alone.
  std::exception_ptr echec;
  try {
    // The rights are worked out before the job is handed over and copied into it with the device
    // id and the writer, so the job itself reads neither the request nor the sessions.
    const std::function<json()> ecriture = [ecrivain, qui = requete.qui, droits = arbitre(requete)] {
      return ecrivain(qui, droits);
    };
    json ecrit = co_await executer(boucle_, acces_, ecriture);
    resultat = std::move(ecrit);
  } catch (...) {
    echec = std::current_exception();
  }
  boost_->ecriture(tag);
  if (echec) std::rethrow_exception(echec);
  // One time per tournament, overwritten by the next successful write; a failed or relayed write
  // leaves it as it was.
  saisies_web[tag] = secondes_monotones();
  if (reglages_.websocket) {
    prevenir(tag, quoi, requete.client);
    // A write can succeed and still carry a warning. It goes to the other referees' pages here and
    // stays in the answer, which is returned whole.
    if (const auto a = resultat.find("avertissement"); a != resultat.end() && a->is_string())
      avertir_arbitres(tag, a->get<std::string>(), requete.client);
  }
  co_return _json(resultat);
}

// The fields are converted before `ecrire` is called, so a conversion that throws ends the request
// before a relay or a write. The writer captures copies because it runs later, from the job built
// in `ecrire`. The later routes follow the same pattern.
asio::awaitable<Reponse> Application::api_resultat(Requete& requete) {
  const auto corps = _donnees(requete);
  const auto tag = champ_texte(corps, "tag");
  const int ronde = champ_entier(corps, "ronde");
  const int table = champ_entier_optionnel(corps, "table");
  const int blanc = champ_entier(corps, "blanc");
  const int noir = champ_entier(corps, "noir");
  const auto res = champ_texte(corps, "res");
  const Ecrivain ecrivain = [this, tag, ronde, table, blanc, noir, res](const std::string& qui,
                                                                        const std::set<std::string>& droits) {
    return acces_._resultat(qui, droits, tag, ronde, table, blanc, noir, res);
  };
  // The body goes along unconverted because the relay is given the device's own JSON; "ronde" is
  // what the notice to the open pages says has changed.
  co_return co_await ecrire(requete, corps, "ronde", tag, ecrivain);
}

// Takes the fields of a result but for `res`, and gives the same "ronde" notice.
asio::awaitable<Reponse> Application::api_permuter(Requete& requete) {
  const auto corps = _donnees(requete);
  const auto tag = champ_texte(corps, "tag");
  const int ronde = champ_entier(corps, "ronde");
  const int table = champ_entier_optionnel(corps, "table");
  const int blanc = champ_entier(corps, "blanc");
  const int noir = champ_entier(corps, "noir");
  const Ecrivain ecrivain = [this, tag, ronde, table, blanc, noir](const std::string& qui,
                                                                   const std::set<std::string>& droits) {
    return acces_._permuter(qui, droits, tag, ronde, table, blanc, noir);
  };
  co_return co_await ecrire(requete, corps, "ronde", tag, ecrivain);
}

asio::awaitable<Reponse> Application::api_absence(Requete& requete) {
  const auto corps = _donnees(requete);
  const auto tag = champ_texte(corps, "tag");
  const int ref = champ_entier(corps, "ref");
  // The round may be left out here, whereas a result or a swap reads it as a required field.
  const int ronde = champ_entier_optionnel(corps, "ronde");
  const auto statut = champ_texte(corps, "statut");
  const Ecrivain ecrivain = [this, tag, ref, ronde, statut](const std::string& qui,
                                                            const std::set<std::string>& droits) {
    return acces_._absence(qui, droits, tag, ref, ronde, statut);
  };
  co_return co_await ecrire(requete, corps, "joueurs", tag, ecrivain);
}

asio::awaitable<Reponse> Application::api_pointage(Requete& requete) {
  const auto corps = _donnees(requete);
  const auto tag = champ_texte(corps, "tag");
  const int ref = champ_entier(corps, "ref");
  // The body states the wanted state, not a toggle: sent twice with true, it asks for true both
  // times.
  const bool pointe = champ_verite(corps, "pointe");
  const Ecrivain ecrivain = [this, tag, ref, pointe](const std::string& qui,
                                                     const std::set<std::string>& droits) {
    return acces_._pointage(qui, droits, tag, ref, pointe);
  };
  co_return co_await ecrire(requete, corps, "joueurs", tag, ecrivain);
}

asio::awaitable<Reponse> Application::api_commentaire(Requete& requete) {
  const auto corps = _donnees(requete);
  const auto tag = champ_texte(corps, "tag");
  const int ref = champ_entier(corps, "ref");
  const auto texte = champ_texte(corps, "commentaire");
  const Ecrivain ecrivain = [this, tag, ref, texte](const std::string& qui,
                                                    const std::set<std::string>& droits) {
    // The route makes no test of the rights itself: they go to the access method with the device
    // id, as in the other writes.
    return acces_._commentaire(qui, droits, tag, ref, texte);
  };
  co_return co_await ecrire(requete, corps, "joueurs", tag, ecrivain);
}

}  // namespace qw
