// The receiving side of the member protocol: a request is a member's when it is signed with the
// group code, fresh, addressed to us and never seen before; wrong codes are throttled per address.
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "groupe/groupe.h"
#include "groupe/reseau/signature.h"
#include "journal.h"
#include "serveur/http/reponse_json.h"

namespace qw::groupe {

namespace {

// Joins and arrivals of PCs not yet members share one smaller table.
constexpr std::size_t NONCES_NOUVEAUX_MAX = 10000;
// The share of one address in that table.
constexpr std::size_t PARTS_NOUVEAUX = 10;

std::optional<double> nombre(const std::string& texte) {
  double v = 0;
  const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
  if (ec != std::errc() || fin != texte.data() + texte.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::chrono::milliseconds delai_refus() {
  return std::chrono::milliseconds(static_cast<long long>(DELAI_REFUS_CODE * 1000));
}

bool refus_freine(Verdict v) {
  return v == Verdict::code_faux || v == Verdict::membre_inconnu || v == Verdict::signature_membre;
}

}  // namespace

void Groupe::_signaler(const std::string& cle, const std::string& texte) {
  if (signales_.insert(cle).second) journal.info(texte);
}

bool Groupe::_copie(const Requete& requete) {
  std::lock_guard verrou(_verrou);
  const auto membre = requete.entete(H_MEMBRE);
  if (membre.empty() || membre != moi.id || id.empty() || !_egal(requete.entete(H_GROUPE), id)) return false;
  if (copies_signalees_.insert(requete.ip).second)
    journal.erreur(fmt::format(
        "Groupe : {} se présente avec l'identifiant de membre de ce qoviweb (dossier d'événement copié ?) : "
        "refusé",
        requete.ip));
  return true;
}

Controle Groupe::_controler(const Requete& requete, const std::string& cle_offerte, bool entree_sure) {
  const auto cle_arbitre = requete.entete(H_PREUVE).empty() ? std::string() : _cle_arbitre();
  std::lock_guard verrou(_verrou);
  Controle c;
  if (id.empty() || !_egal(requete.entete(H_GROUPE), id)) return c;
  const auto ip = requete.ip;
  const auto texte = texte_signe(requete.methode(), requete.cible(), requete.brute.body(),
                                 [&requete](std::string_view nom) { return requete.entete(nom); });
  const auto signature = requete.entete(H_SIGNATURE);
  const bool courante = mac_egal(signature, signature_demande(_cle(code), texte));
  const bool precedente = !courante && !code_precedent.empty() &&
                          mac_egal(signature, signature_demande(_cle(code_precedent), texte));
  // The code being replaced still serves the members that hold it, never a newcomer.
  const Membre* connu = _membre(requete.entete(H_MEMBRE));
  const bool membre_connu = connu && !connu->cle.empty();
  // A known member signing its own request with a code of the group is no guesser: members sharing
  // an address (one PC, one NAT) pass where another's refusal is pending or has locked it out.
  const bool de_membre = (courante || precedente) && membre_connu &&
                         verifier_membre(connu->cle, texte, requete.entete(H_SIGNATURE_MEMBRE));
  // The same for a newcomer the arbiter let in, under the current code and the key it offers: a
  // neighbour's guesses behind its address do not keep the arbiter from adding a PC there.
  const bool admis = entree_sure && courante && !membre_connu && cle_identite_valide(cle_offerte) &&
                     verifier_membre(cle_offerte, texte, requete.entete(H_SIGNATURE_MEMBRE));
  const bool passe = de_membre || admis;
  const bool adresse_libre = essais_code_.libre(ip);
  if (!passe && essais_code_.bloquee(ip)) {
    c.verdict = Verdict::bloquee;
    return c;
  }
  // Re-admitted, it signs with the current code; until then its key tells it from a code guesser.
  if (const auto r = retires_.find(requete.entete(H_MEMBRE));
      !courante && r != retires_.end() &&
      verifier_membre(r->second, texte, requete.entete(H_SIGNATURE_MEMBRE))) {
    c.verdict = Verdict::retire;
    _signaler("retire " + r->first,
              fmt::format("Groupe : demande d'un membre retiré ({}) reçue de {} : répondu « retiré »",
                          r->first, ip));
    return c;
  }
  if (!passe && (!adresse_libre || (!courante && !(precedente && membre_connu)))) {
    const auto decision = essais_code_.echec(ip, delai_refus());
    c.verdict = Verdict::code_faux;
    c.reponse = decision.reponse;
    if (decision.premier)
      journal.info(fmt::format("Groupe : code incorrect depuis {} ({} {}) : refusé", ip, requete.methode(),
                               requete.chemin));
    if (decision.bloquee_a_l_instant)
      journal.erreur(fmt::format("Groupe : {} bloquée pour {} minutes après {} codes incorrects", ip,
                                 BLOCAGE_CODE.count(), CODES_FAUX_MAX));
    return c;
  }
  if (requete.entete(H_DESTINATAIRE) != moi.id) {
    c.verdict = Verdict::autre_destinataire;
    _signaler("destinataire " + ip,
              fmt::format("Groupe : demande pour un autre membre reçue de {} : refusée", ip));
    return c;
  }
  // A code holder proves no more than that: the member it names must have signed too.
  const auto expediteur = requete.entete(H_MEMBRE);
  const Membre* m = _membre(expediteur);
  auto cle_membre = m ? m->cle : std::string();
  if (cle_membre.empty() && cle_identite_valide(cle_offerte)) cle_membre = c.cle_nouvelle = cle_offerte;
  // Wrong identities are throttled per address like wrong codes: forging is not cheaper than guessing.
  const auto freiner = [&] {
    if (essais_code_.bloquee(ip)) return;
    const auto decision = essais_code_.echec(ip, delai_refus());
    c.reponse = decision.reponse;
    if (decision.bloquee_a_l_instant)
      journal.erreur(fmt::format("Groupe : {} bloquée pour {} minutes après {} signatures incorrectes", ip,
                                 BLOCAGE_CODE.count(), CODES_FAUX_MAX));
  };
  // It holds the current code (nothing else gets here without a key): a member we do not know yet,
  // whose arrival is still on its way, guesses nothing.
  if (cle_membre.empty()) {
    c.verdict = Verdict::membre_inconnu;
    _signaler("inconnu " + ip, fmt::format("Groupe : demande d'un membre inconnu ({}) reçue de {} ({} {}) : "
                                           "refusée, seule une entrée dans le groupe ajoute un membre",
                                           texte_sur(expediteur), ip, requete.methode(), requete.chemin));
    return c;
  }
  if (!de_membre && !verifier_membre(cle_membre, texte, requete.entete(H_SIGNATURE_MEMBRE))) {
    freiner();
    c.verdict = Verdict::signature_membre;
    c.cle_nouvelle.clear();
    _signaler(
        "signature " + expediteur + " " + ip,
        fmt::format("Groupe : demande au nom de {} reçue de {} ({} {}) sans la signature de ce membre : "
                    "refusée",
                    texte_sur(m ? m->nom : expediteur), ip, requete.methode(), requete.chemin));
    return c;
  }
  const double maintenant = horloge();
  const auto heure = nombre(requete.entete(H_HEURE));
  if (!heure || std::abs(*heure - maintenant) > FENETRE_REJEU) {
    c.verdict = Verdict::hors_delai;
    c.heure_refusee = true;
    _signaler("heure " + ip,
              fmt::format("Groupe : demande hors délai reçue de {} (horloges décalées ?) : refusée", ip));
    return c;
  }
  // Our clock set back: the start bound would refuse every request until it caught up.
  if (maintenant + FENETRE_REJEU < debut_rejeu) debut_rejeu = 0.0;
  if (*heure < debut_rejeu) {
    c.verdict = Verdict::rejouee;
    c.heure_refusee = true;
    _signaler("avant demarrage " + ip,
              fmt::format("Groupe : demande datée d'avant le démarrage de ce serveur reçue de {} ({} {}) : "
                          "refusée",
                          ip, requete.methode(), requete.chemin));
    return c;
  }
  const auto nonce = requete.entete(H_NONCE);
  // A newcomer's id is its own claim: all of them share one table.
  const auto table = c.cle_nouvelle.empty() ? expediteur : std::string();
  // A member gone since then replays as a newcomer: its own table still holds what it sent.
  const auto propre = table.empty() ? nonces_.find(expediteur) : nonces_.end();
  const bool vu_membre = propre != nonces_.end() && propre->second.vus.contains(nonce);
  const auto neuf = vu_membre ? Nonce::vu : _nonce_neuf(table, nonce, maintenant, ip);
  if (neuf == Nonce::vu) {
    c.verdict = Verdict::rejouee;
    _signaler("rejeu " + ip, fmt::format("Groupe : demande rejouée reçue de {} ({} {}) : refusée", ip,
                                         requete.methode(), requete.chemin));
    return c;
  }
  if (neuf == Nonce::plein) {
    c.verdict = Verdict::saturee;
    _signaler("trop " + table,
              fmt::format("Groupe : trop de demandes de {} ({} en {} s) : les suivantes sont refusées",
                          texte_sur(m ? m->nom : expediteur), nonces_max, 2 * FENETRE_REJEU));
    return c;
  }
  // Passing a pending refusal or a lock-out clears neither: the guesser behind it keeps its count.
  if (adresse_libre) essais_code_.reussite(ip);
  c.verdict = Verdict::accepte;
  c.cle_courante = courante;
  if (!cle_arbitre.empty()) {
    // A challenge serves once, and only the member it was handed to.
    const auto it = defis_.find(requete.entete(H_DEFI));
    const bool defi_bon =
        it != defis_.end() && it->second.first == requete.entete(H_MEMBRE) && it->second.second >= maintenant;
    if (it != defis_.end()) defis_.erase(it);
    // Guesses of the password go no faster than logins: one refusal a second, locked out after ten.
    if (!essais_preuve_.libre(ip)) return c;
    const bool preuve_bonne = mac_egal(requete.entete(H_PREUVE), preuve_demande(cle_arbitre, texte));
    c.arbitre = defi_bon && preuve_bonne;
    // A right proof on a challenge gone by (a PC paused or slow past its life) is no wrong password.
    if (!c.arbitre)
      c.sans_arbitre = preuve_bonne ? "preuve du mot de passe arbitre périmée (défi expiré)"
                                    : "preuve du mot de passe arbitre fausse";
    if (c.arbitre) {
      essais_preuve_.reussite(ip);
    } else {
      const auto decision = essais_preuve_.echec(ip, delai_refus());
      c.preuve_fausse = true;
      c.reponse = decision.reponse;
      if (decision.bloquee_a_l_instant)
        journal.erreur(
            fmt::format("Groupe : {} bloquée pour {} minutes après {} preuves du mot de passe "
                        "arbitre incorrectes",
                        ip, BLOCAGE_CODE.count(), CODES_FAUX_MAX));
    }
  }
  return c;
}

Groupe::Nonce Groupe::_nonce_neuf(const std::string& expediteur, const std::string& nonce, double maintenant,
                                  const std::string& ip, bool forcer) {
  std::lock_guard verrou(_verrou);
  auto& [vus, echeances, par_adresse] = nonces_[expediteur];
  while (!echeances.empty() && echeances.front().quand < maintenant) {
    vus.erase(echeances.front().nonce);
    if (const auto it = par_adresse.find(echeances.front().ip); it != par_adresse.end() && --it->second == 0)
      par_adresse.erase(it);
    echeances.pop_front();
  }
  if (!nonce_valide(nonce) || vus.contains(nonce)) return Nonce::vu;
  // A member's first requests (its join, its arrival) went to the newcomers' table: replayed once it is
  // known, they are still the ones seen.
  if (!expediteur.empty())
    if (const auto nouveaux = nonces_.find(std::string());
        nouveaux != nonces_.end() && nouveaux->second.vus.contains(nonce))
      return Nonce::vu;
  const bool nouveau = expediteur.empty();
  const auto adresse = nouveau ? ip : std::string();
  const auto tenus = par_adresse.find(adresse);
  const auto taille = nouveau ? std::min(NONCES_NOUVEAUX_MAX, nonces_max) : nonces_max;
  if (!forcer && (vus.size() >= taille ||
                  (nouveau && tenus != par_adresse.end() && tenus->second >= taille / PARTS_NOUVEAUX)))
    return Nonce::plein;
  vus.insert(nonce);
  if (nouveau) ++par_adresse[adresse];
  // Times only grow, so the queue stays in expiry order; a clock set back keeps a nonce longer, never less.
  echeances.push_back(
      {std::max(maintenant + 2 * FENETRE_REJEU, echeances.empty() ? 0.0 : echeances.back().quand), nonce,
       adresse});
  return Nonce::neuf;
}

Authentification Groupe::_accepter(const Requete& requete, const Controle& controle) {
  const AppelMembre appel{requete.entete(H_GROUPE),
                          requete.entete(H_MEMBRE),
                          requete.entete(H_NOM),
                          requete.entete(H_PORT),
                          requete.ip,
                          requete.chemin,
                          controle.cle_nouvelle};
  auto r = _noter(appel);
  r.cle_courante = controle.cle_courante;
  r.arbitre = controle.arbitre;
  r.sans_arbitre = controle.sans_arbitre;
  if (controle.cle_courante) _code_courant_vu(appel.membre, true);
  if (requete.entete(H_ARBITRE) == "1" && !controle.arbitre) {
    std::lock_guard verrou(_verrou);
    const Membre* m = _membre(appel.membre);
    journal.info(
        fmt::format("Groupe : droits d'arbitre non repris de {} ({} {}) : sans preuve du mot de passe "
                    "arbitre",
                    texte_sur(m ? m->nom : appel.membre), requete.methode(), requete.chemin));
  }
  return r;
}

Authentification Groupe::authentifier(const Requete& requete) {
  if (_copie(requete)) return {};
  const auto controle = _controler(requete);
  if (refus_freine(controle.verdict)) return {.refus_pas_avant = controle.reponse};
  if (controle.verdict != Verdict::accepte)
    return {.refus_pas_avant = std::nullopt, .heure_refusee = controle.heure_refusee};
  if (_double_refuse(requete)) return {};
  return _accepter(requete, controle);
}

asio::awaitable<void> Groupe::_attendre_refus(const Controle& controle) {
  if (!refus_freine(controle.verdict) && !controle.preuve_fausse) co_return;
  co_await _attendre(controle.reponse);
}

asio::awaitable<void> Groupe::_attendre(std::chrono::steady_clock::time_point quand) {
  // One refusal at a time per address: guesses cannot run faster than the wait.
  asio::steady_timer attente(co_await asio::this_coro::executor, quand);
  boost::system::error_code ec;
  co_await attente.async_wait(asio::redirect_error(asio::use_awaitable, ec));
}

asio::awaitable<std::optional<Reponse>> Groupe::_admettre(Requete& requete, Authentification& acces,
                                                          std::string cle_offerte, bool depart) {
  Controle controle;
  if (!_copie(requete)) controle = _controler(requete, cle_offerte);
  co_await _attendre_refus(controle);
  // Its own signed word that it is out: the removed PC stops polling us.
  if (controle.verdict == Verdict::retire) co_return _json({{"erreur", RETIRE}, {"heure", horloge()}}, 403);
  if (controle.verdict != Verdict::accepte)
    // Our time lets a member whose clock is off stamp its next request right.
    co_return _json({{"erreur", "Membre du groupe non reconnu."}, {"heure", horloge()}}, 403);
  // A second companion under a member's id is told so, with the address the group holds for that member.
  if (const auto tenue = depart ? std::nullopt : _double_refuse(requete))
    co_return _json(_refus_double(requete.entete(H_MEMBRE), *tenue), 403);
  acces = _accepter(requete, controle);
  co_return std::nullopt;
}

Authentification Groupe::_noter(const AppelMembre& appel) {
  std::lock_guard verrou(_verrou);
  Authentification r;
  r.accepte = true;
  const auto& expediteur = appel.membre;
  if (!id_valide(expediteur) || expediteur == moi.id || partis.contains(expediteur)) return r;
  const std::string adresse = adresse_expediteur(appel.adresse_distante, appel.port);
  Membre* m = _membre(expediteur);
  bool a_ecrire = false;
  if (m && m->cle.empty()) m->cle = appel.cle;
  if (!m) {
    // Only a join (or the arrival a new member announces, signed with the key it offers) adds one.
    if (appel.cle.empty()) return r;
    const auto nom_recu = nom_propre(decoder_entete(appel.nom));
    membres.push_back(Membre(expediteur, nom_recu.empty() ? expediteur : nom_recu));
    m = &membres.back();
    m->cle = appel.cle;
    r.membre_ajoute = a_ecrire = true;
    if (appel.chemin != "/groupe/annonce")
      journal.info(fmt::format("Groupe : {} ({}) revient dans le groupe", texte_sur(m->nom), adresse));
  } else if (m->etat == INJOIGNABLE) {
    journal.info(fmt::format("Groupe : {} de nouveau joignable", texte_sur(m->nom)));
  }
  if (m->adresse.empty() && adresse_valide(adresse)) a_ecrire = true;
  _proposer_adresse(*m, adresse);
  m->joint(horloge());
  if (a_ecrire) _enregistrer();
  return r;
}

}  // namespace qw::groupe
