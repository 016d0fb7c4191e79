// Device API reads: configuration, players, pairings and player sheets.
#include <algorithm>

#include "acces/acces.h"
#include "acces/cache/cache_reponses.h"
#include "groupe/groupe.h"
#include "serveur/api/application.h"
#include "serveur/http/conversions.h"
#include "serveur/api/identite.h"
#include "sessions.h"

namespace qw {
namespace {

// A reply taken from the cache is shared: the one sent is a shallow copy with its own envelope.
json avec_enveloppe(const json& partage) {
  // A reply without "params" has no envelope to renew and goes back as it is.
  if (!partage.is_object() || !partage.contains("params")) return partage;
  json copie = json::object();
  // `params()` is called for this reply, so its values are not those of the moment the cache was
  // filled.
  for (const auto& [cle, valeur] : partage.items()) copie[cle] = cle == "params" ? params() : valeur;
  return copie;
}

json en_tableau(const std::vector<std::string>& tags) { return json(tags); }

}  // namespace

// Tags on which the request has referee rights, empty for a plain device. A relayed request goes
// by the flag it carries and covers the local tournaments alone; a direct one is looked up in the
// sessions and covers the other members' too. With A and B local and C remote, a relayed referee
// gets {A, B} and a direct one {A, B, C}.
std::set<std::string> Application::arbitre(const Requete& requete) const {
  const auto locaux = *acces_.tags();
  if (requete.relais) {
    if (!requete.arbitre_relais) return {};
    return {locaux.begin(), locaux.end()};
  }
  if (!sessions_.est_arbitre(requete.client)) return {};
  std::set<std::string> droits(locaux.begin(), locaux.end());
  for (const auto& tag : groupe_.tags_distants()) droits.insert(tag);
  return droits;
}

asio::awaitable<Reponse> Application::api_config(Requete& requete) {
  const auto droits = arbitre(requete);
  const auto tags = *acces_.tags();
  const auto pauses = *acces_.pauses();
  const auto evenement_lu = acces_.signature_evenement();
  // The key holds what the cached part varies with: devices with the same rights share an entry,
  // while a pause or a new time or size of the event file leads to another one.
  const json cle =
      json::array({"config", json(std::vector(droits.begin(), droits.end())),
                   json(std::vector(pauses.begin(), pauses.end())),
                   evenement_lu ? json::array({evenement_lu->mtime_ns, evenement_lu->taille}) : json()});
  const std::function<json()> lecture = [this, droits] { return acces_._config(droits); };
  const Partage partage = co_await lire_cache(boucle_, acces_, *boost_, cle, tags, lecture);
  // A copy, since the fields added below belong to this request and must not reach the shared
  // reply.
  json c = *partage;
  // The announcement has a file of its own, read at each request, off the loop.
  const auto lire_annonce = [this] { return acces_._annonce(); };
  c["annonce"] = co_await en_arriere_plan(travailleurs_, lire_annonce);
  const auto evenement = acces_.evenement();
  // False too when no event is loaded.
  const bool protege = evenement && !evenement->groupe_mot_de_passe.empty();
  c["tournois"] = groupe_.tournois(c["tournois"], droits, protege);
  c["membres"] = groupe_.adresses();
  // A member seen twice: its tournaments take no result from this PC's phones either.
  if (auto tenus = groupe_.avis_tenus(); !tenus.empty()) c["copie"] = std::move(tenus);
  // The three notices share one field, so the last that is not empty wins: `avis_double` over
  // `avis_copie` over `avis_tenus`.
  if (auto copie = groupe_.avis_copie(); !copie.empty()) c["copie"] = std::move(copie);
  // Seen twice, this PC takes no write either: the pages carry it as they carry a copy's.
  if (auto double_ = groupe_.avis_double(); !double_.empty()) c["copie"] = std::move(double_);
  // The same label, made with the same key, as `prevenir` puts in its notices, so the two can be
  // compared.
  c["client"] = etiquette_publique(cle_etiquettes_, requete.client);
  c["websocket"] = reglages_.websocket;
  c["libelles_onglets"] = reglages_.libelles_onglets;
  if (!requete.relais) {
    const auto livraison = sessions_.a_livrer(requete.client);
    // A key of the delivery replaces one of the same name already set above.
    for (const auto& [cle, valeur] : livraison.items()) c[cle] = valeur;
  }
  co_return _json(c);
}

asio::awaitable<Reponse> Application::api_joueurs(Requete& requete) {
  const auto tags = *acces_.tags();
  const auto pauses = *acces_.pauses();  // ordered set: ascending
  const json cle =
      json::array({"joueurs", en_tableau(tags), json(std::vector(pauses.begin(), pauses.end()))});
  const std::function<json()> lecture = [this] { return acces_._joueurs(); };
  const Partage j = co_await lire_cache(boucle_, acces_, *boost_, cle, tags, lecture);
  // A member asking gets the local players alone; asking the other members in turn would send the
  // question round in circles.
  if (requete.relais) co_return _json_partage(j);
  auto distants = co_await groupe_.joueurs_distants();
  const json absents = {{"absents", distants.second}};
  // With no remote player the cached reply serves, with "absents" given beside it. Otherwise the
  // list must grow, which needs a copy of its own.
  if (distants.first.empty()) co_return _json_partage(j, absents);
  json d = avec_enveloppe(*j);
  for (auto& joueur : distants.first) d["data"].push_back(std::move(joueur));
  d["absents"] = distants.second;
  co_return _json(d);
}

asio::awaitable<Reponse> Application::api_ronde(Requete& requete) {
  const auto tag = decoder_variable(requete, "tag");
  if (auto relais = co_await relayer(requete, tag, nullptr)) co_return std::move(*relais);
  const auto texte = requete.parametre("ronde");
  std::optional<int> voulue;
  if (!sans_blancs(texte).empty()) {
    const int n = entier_texte(texte);
    // A blank round and 0 both leave `voulue` empty, which the cache key shows as null, apart from
    // every numbered round: "3" gives the key ["ronde", tag, 3].
    if (n != 0) voulue = n;
  }
  const std::function<json()> lecture = [this, tag, voulue] { return acces_._ronde(tag, voulue); };
  // A paused tournament goes round the cache, where a round read before the pause could still be
  // found.
  if (acces_.en_pause(tag)) {
    const json refus = co_await executer(boucle_, acces_, lecture);  // raises the pause
    co_return _json(refus);
  }
  const json cle = json::array({"ronde", tag, voulue ? json(*voulue) : json()});
  const std::vector<std::string> dependances{tag};
  const Partage g = co_await lire_cache(boucle_, acces_, *boost_, cle, dependances, lecture);
  co_return _json_partage(g);
}

asio::awaitable<Reponse> Application::api_joueur(Requete& requete) {
  const auto tag = decoder_variable(requete, "tag");
  const int ref = entier_texte(requete.variables.at("ref"));
  if (auto relais = co_await relayer(requete, tag, nullptr)) co_return std::move(*relais);
  // Tested ahead of the cache, because a hit would not run the read.
  acces_._refuser_si_pause(tag);
  const auto droits = arbitre(requete);
  // The key keeps one boolean of the rights, so all referees of this tournament share a sheet.
  // `_fiche` receives the whole set, and its answer must therefore depend on it through this tag
  // alone.
  const json cle = json::array({"fiche", tag, ref, droits.contains(tag)});
  const std::vector<std::string> dependances{tag};
  const std::function<json()> lecture = [this, droits, tag, ref] { return acces_._fiche(droits, tag, ref); };
  const Partage g = co_await lire_cache(boucle_, acces_, *boost_, cle, dependances, lecture);
  co_return _json_partage(g);
}

}  // namespace qw
