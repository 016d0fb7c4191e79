// The routes by which members talk to one another: state, join, announcements (referee ones in arbitre.cpp).
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "groupe/groupe.h"
#include "groupe/reseau/signature.h"
#include "journal.h"
#include "serveur/http/reponse_json.h"
#include "sessions.h"
#include "xni/unicode.h"

namespace qw::groupe {

namespace {

// Serves what the group's PCs ask of one another: `routes` binds the paths, handlers check the
// caller, then act on the shared member list. A join passes request checks, throttles and the code
// control, then ends either in the member list or in `attentes_`, where `admettre` or `ecarter`
// settles it from this PC. An announcement is checked by `_admettre` and then handed to
// `appliquer_annonce`, unless it is a `garde` or a departure settled earlier. Member and waiting
// tables are touched under `_verrou`, which shown methods take again while their caller holds it,
// so it must be recursive. Pauses are awaited after it is released.
const std::string DEMANDE_INCORRECTE = "Demande incorrecte.";

// A port as a join gives it: a number loses its fraction, a text must spell a whole number.
int port_de(const Json& v) {
  // The value stays a double until the range test has passed, so a huge number such as 1e300 is
  // refused before the cast to int could overflow. The number 8080.7 gives 8080, while 0.9 becomes
  // 0 and is refused.
  double n = 0;
  if (v.is_number()) {
    n = std::trunc(v.get<double>());
  } else if (v.is_string()) {
    // `fin` must reach the end of the trimmed text: " 8080 " gives 8080, but "8080.0" stops at 4
    // of 6 characters and is refused. An empty text makes `stol` throw and ends in the same
    // refusal.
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

// Bounds the whole waiting list. With 4 places an address, it takes at least four addresses to
// fill its 16 places.
constexpr std::size_t ATTENTES_MAX = 16;
// One address fills no more than its share of the waiting list, and is logged once per burst.
constexpr std::size_t ATTENTES_PAR_ADRESSE = 4;
// Seconds during which further waiting requests from one host stay out of the log.
constexpr double SALVE = 60.0;

std::string hote_de(const std::string& adresse) { return adresse.substr(0, adresse.rfind(':')); }

// The waiting PC the arbiter names by its id, name or key fingerprint.
template <class Attentes>
auto en_attente(Attentes& attentes, const std::string& qui) {
  // Case is ignored for the name alone; the id and the fingerprint must match exactly. The caller
  // must hold `_verrou` for as long as it uses the iterator, which is never `end()` since a failed
  // search throws.
  const auto voulu = common3::xni::minuscules(qui);
  const auto it = std::find_if(attentes.begin(), attentes.end(), [&](const auto& a) {
    return a.first == qui || common3::xni::minuscules(a.second.first.nom) == voulu ||
           empreinte_cle(a.second.first.cle) == qui;
  });
  if (it == attentes.end()) throw Refus("Aucun PC « " + qui + " » en attente d'entrer dans le groupe.");
  return it;
}
// `DELAI_REFUS_CODE` is in seconds, hence the factor of 1000.
constexpr std::chrono::milliseconds ATTENTE_REFUS{static_cast<long long>(DELAI_REFUS_CODE * 1000)};
// Ten minutes, in the seconds of `horloge()`. It limits both an entry in the waiting list and an
// admission given ahead by fingerprint.
constexpr double DUREE_ATTENTE = 600.0;

// Whether the arbiter admitted the key `cle` by its fingerprint lately (those past the waiting time
// are dropped).
bool admis_d_avance(std::map<std::string, double>& admis, const std::string& cle, double maintenant) {
  // Looking up also purges, which is why the map is taken by non-const reference and why the
  // caller must hold `_verrou`. A match is not used up here: a join asks twice, and
  // `_route_rejoindre` erases the entry once it has served.
  std::erase_if(admis, [maintenant](const auto& a) { return a.second + DUREE_ATTENTE < maintenant; });
  return cle_identite_valide(cle) && admis.contains(empreinte_cle(cle));
}

}  // namespace

// The handlers keep `this` and a reference to `sessions`, and `sessions_` keeps its address, so
// both objects must outlive the registered routes.
void Groupe::routes(const AjoutRoute& ajouter, Sessions& sessions,
                    std::function<std::string(const std::string&)> etiquette) {
  sessions_ = &sessions;
  _suspendre_empreintes();
  ajouter(http::verb::get, "/groupe/etat", [this](Requete& r) { return _route_etat(r); });
  ajouter(http::verb::post, "/groupe/arbitre",
          [this, &sessions, etiquette](Requete& r) { return _route_arbitre(r, sessions, etiquette); });
  ajouter(http::verb::get, "/groupe/rejoindre", [this](Requete& r) -> asio::awaitable<Reponse> {
    co_return _json(_presentation(r.entete(H_DEFI)));
  });
  ajouter(http::verb::post, "/groupe/rejoindre", [this](Requete& r) { return _route_rejoindre(r); });
  ajouter(http::verb::post, "/groupe/annonce", [this](Requete& r) { return _route_annonce(r); });
  ajouter(http::verb::post, "/groupe/defi", [this](Requete& r) { return _route_defi(r); });
  ajouter(http::verb::post, "/groupe/jeton", [this](Requete& r) { return _route_jeton(r); });
}

asio::awaitable<Reponse> Groupe::_route_etat(Requete& requete) {
  Authentification acces;
  // `_admettre` gives back a ready reply when it refuses; that reply is sent as it stands and the
  // state is not built.
  if (auto refus = co_await _admettre(requete, acces)) co_return *refus;
  co_return _json(_etat(requete.ip, requete.entete(H_NONCE), requete.entete(H_MEMBRE)));
}

// The signature covers the status and the body together with the caller's id and nonce, so call
// this once the reply is final: changing either afterwards makes the signature wrong. Outside a
// group there is no group id to sign for and the reply leaves unsigned.
void Groupe::signer_reponse(const Requete& requete, Reponse& reponse) const {
  std::lock_guard verrou(_verrou);
  if (id.empty()) return;
  const auto texte = texte_reponse(id, moi.id, requete.entete(H_MEMBRE), requete.entete(H_NONCE),
                                   static_cast<unsigned>(reponse.statut), reponse.corps);
  reponse.poser(std::string(H_SIGNATURE_MEMBRE), signature_membre(cle_privee, texte));
  // A join reply carries a second signature over the same text, keyed from the group's code rather
  // than from this member's private key.
  if (requete.chemin == "/groupe/rejoindre")
    reponse.poser(std::string(H_SIGNATURE), signature_reponse(_cle(code), texte));
}

Json Groupe::_reponse_adhesion(const std::string& vu, const Membre& nouveau) const {
  std::lock_guard verrou(_verrou);
  // Each member with its own signed record: the newcomer takes none on our word.
  Json liste = Json::array({moi.public_()});
  liste.back()["fiche"] = _ma_fiche();
  // The newcomer is already in `membres` when `_route_rejoindre` calls this, so the list includes
  // it too. A member without a record is still listed, just without "fiche".
  for (const auto& m : membres) {
    liste.push_back(m.public_());
    if (!m.fiche.is_null()) liste.back()["fiche"] = m.fiche;
  }
  Json r = {{"groupe", {{"id", id}, {"nom", nom}}},
            {"membre", moi.public_()},
            {"membres", liste},
            {"vous", vu},
            {"vus_actes", _vus_actes()},
            {"ordre_actes", ordre_actes_},
            {"actes", _derniers_actes()},
            // What the newcomer's arrival shows the others: we admitted that key.
            {"admission", signature_membre(cle_privee, texte_admission(id, moi.id, nouveau.id, nouveau.cle,
                                                                       nouveau.chiffrement))}};
  return r;
}

// Returns the key of an arriving member when a known, reliable member vouches for it, and an empty
// text in every other case, so `_route_annonce` can call it on any announcement. Parsing is told
// not to throw: a broken body yields a value that is not an object and falls into the first
// refusal. The id in the body must be the one in the header, otherwise the vouched key could be
// attached to another sender.
std::string Groupe::_cle_arrivee(const Requete& requete) {
  const auto corps = Json::parse(requete.brute.body(), nullptr, false);
  if (!corps.is_object() || texte_de(corps, "type") != "arrivee" || !corps.contains("membre") ||
      !corps["membre"].is_object() || texte_de(corps["membre"], "id") != requete.entete(H_MEMBRE) ||
      !corps.contains("parrain") || !corps["parrain"].is_object())
    return {};
  const Json& membre = corps["membre"];
  const Json& parrain = corps["parrain"];
  std::lock_guard verrou(_verrou);
  const Membre* p = _membre(texte_de(parrain, "id"));
  // The text checked below has to list the same fields in the same order as the "admission" signed
  // in `_reponse_adhesion`; change both together.
  const auto cle = texte_de(membre, "cle");
  // A code holder adds no one by announcing itself: a member we know must have admitted that key, and
  // only one that proved our referee password vouches for the arbiter (another admits nobody alone).
  if (!p || !p->fiable ||
      !verifier_membre(
          p->cle, texte_admission(id, p->id, texte_de(membre, "id"), cle, texte_de(membre, "chiffrement")),
          texte_de(parrain, "signature")))
    return {};
  return cle;
}

Reponse Groupe::_attente(const Membre& nouveau) {
  std::lock_guard verrou(_verrou);
  const double maintenant = horloge();
  // Expired entries go before anything is counted, so they take no place from a new request.
  std::erase_if(attentes_,
                [maintenant](const auto& a) { return a.second.second + DUREE_ATTENTE < maintenant; });
  std::erase_if(salves_, [maintenant](const auto& s) { return s.second + SALVE < maintenant; });
  const auto it = attentes_.find(nouveau.id);
  const auto hote = hote_de(nouveau.adresse);
  if (it == attentes_.end() && std::count_if(attentes_.begin(), attentes_.end(), [&](const auto& a) {
                                 return hote_de(a.second.first.adresse) == hote;
                               }) >= static_cast<std::ptrdiff_t>(ATTENTES_PAR_ADRESSE))
    throw Refus("Trop d'entrées en attente depuis cette adresse : réessayer plus tard.");
  if (it == attentes_.end() && attentes_.size() >= ATTENTES_MAX)
    throw Refus("Trop d'entrées en attente sur ce PC : réessayer plus tard.");
  // Logged for a new id or a changed key, and then at most once per host in 60 seconds. The order
  // matters: `try_emplace` starts the burst, so it must not run for a plain repeat.
  if ((it == attentes_.end() || it->second.first.cle != nouveau.cle) &&
      salves_.try_emplace(hote, maintenant).second)
    journal.info(
        fmt::format("Groupe : {} ({}) demande à entrer dans le groupe, empreinte {} : à admettre "
                    "par l'arbitre sur ce PC",
                    texte_sur(nouveau.nom), nouveau.adresse, empreinte_cle(nouveau.cle)));
  // Overwriting renews the date, so a PC that keeps asking stays listed beyond ten minutes, and it
  // also replaces the key, so the arbiter sees the fingerprint of the latest request.
  attentes_[nouveau.id] = {nouveau, maintenant};
  // The 409 is an answer, not a thrown refusal: it marks the entry as pending and gives the
  // fingerprint of the key received, which can be compared with what the arbiter reads here.
  return _json({{"erreur", "Entrée en attente de l'arbitre."},
                {"attente", true},
                {"membre", moi.nom},
                {"empreinte", empreinte_cle(nouveau.cle)}},
               409);
}

// Settles a waiting entry, or, for a fingerprint that matches none, remembers it for ten minutes
// so that `_route_rejoindre` lets that key in directly. Returns what was admitted: the PC's name,
// or its fingerprint when no name is known yet.
std::string Groupe::admettre(const std::string& qui) {
  std::lock_guard verrou(_verrou);
  if (id.empty()) throw Refus(HORS_GROUPE);
  // Typed from the PC's own screen: admitted whatever the waiting list holds (full, or refilled by a
  // code holder as fast as the arbiter drops entries), its next join let in.
  const auto empreinte = empreinte_saisie(qui);
  if (!empreinte.empty() && std::none_of(attentes_.begin(), attentes_.end(), [&](const auto& a) {
        return empreinte_cle(a.second.first.cle) == empreinte;
      })) {
    admis_par_empreinte_[empreinte] = horloge();
    journal.info(fmt::format(
        "Groupe : PC d'empreinte {} admis par l'arbitre : sa prochaine demande d'entrée est acceptée",
        empreinte));
    return "PC d'empreinte " + empreinte;
  }
  const auto it = en_attente(attentes_, empreinte.empty() ? qui : empreinte);
  // Copied out because `erase` invalidates the iterator; the name is copied in turn below, before
  // `nouveau` is moved from.
  Membre nouveau = it->second.first;
  attentes_.erase(it);
  partis.erase(nouveau.id);
  nouveau.entree = horloge();
  const auto nom_admis = nouveau.nom;
  // An id already in the list has its record replaced, so admitting it again creates no duplicate.
  if (Membre* ancien = _membre(nouveau.id))
    *ancien = std::move(nouveau);
  else
    membres.push_back(std::move(nouveau));
  _enregistrer();
  journal.info(fmt::format("Groupe : {} admis par l'arbitre", texte_sur(nom_admis)));
  return nom_admis;
}

// Checks the newcomer's proof that it knows the referee password. The MAC binds the group, both
// member ids, the challenge and the offered key, so a proof made for another PC or another key
// does not match. Without a referee password here nothing can be proved. Failures are not counted
// here; the caller does that.
bool Groupe::_preuve_d_entree(const Json& corps, const std::string& id_membre, const std::string& cle,
                              const std::string& cle_arbitre) const {
  std::lock_guard verrou(_verrou);
  const auto defi = texte_de(corps, "defi");
  return !cle_arbitre.empty() && nonce_valide(defi) &&
         mac_egal(texte_de(corps, "preuve"), preuve_entree(cle_arbitre, id, id_membre, moi.id, defi, cle));
}

// Drops the entry and nothing more: a later join from the same PC can wait again. The name is
// copied first, since `erase` destroys the entry it comes from.
std::string Groupe::ecarter(const std::string& qui) {
  std::lock_guard verrou(_verrou);
  const auto it = en_attente(attentes_, qui);
  const auto nom_ecarte = it->second.first.nom;
  journal.info(fmt::format("Groupe : demande d'entrée de {} ({}) écartée par l'arbitre",
                           texte_sur(nom_ecarte), it->second.first.adresse));
  attentes_.erase(it);
  return nom_ecarte;
}

asio::awaitable<void> Groupe::_freiner_entree(std::string ip) {
  EssaisCode::Decision decision;
  {
    // The attempt is counted under the lock, but the pause comes after its release; suspending
    // while holding `_verrou` would stall whatever else needs it.
    std::lock_guard verrou(_verrou);
    decision = essais_entree_.echec(ip, ATTENTE_REFUS);
  }
  if (decision.bloquee_a_l_instant)
    journal.erreur(
        fmt::format("Groupe : {} bloquée pour {} minutes après {} demandes d'entrée sans admission", ip,
                    BLOCAGE_CODE.count(), CODES_FAUX_MAX));
  co_await _attendre(decision.reponse);
}

// GCC 12 inlines the frame's allocation into this coroutine and then takes Asio's own matching release of
// an aligned block for a mismatch (-Wmismatched-new-delete): a false alarm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
asio::awaitable<Reponse> Groupe::_route_rejoindre(Requete& requete) {
  const Json corps = _donnees(requete);
  if (!corps.contains("membre") || !corps["membre"].is_object()) throw Refus(DEMANDE_INCORRECTE);
  const Json& membre = corps["membre"];
  if (!membre.contains("id") || !membre.contains("nom") || !membre.contains("port"))
    throw Refus(DEMANDE_INCORRECTE);
  const auto id_membre = en_texte(membre["id"]);
  const auto nom_membre = nom_propre(sans_blancs(en_texte(membre["nom"])));
  const int port_membre = port_de(membre["port"]);
  if (!id_valide(id_membre)) throw Refus(DEMANDE_INCORRECTE);
  {
    // A PC with our own id would be indistinguishable from us in the member list, so it is turned
    // away before any other check. The log line is written once per address, the refusal is sent
    // every time.
    std::lock_guard verrou(_verrou);
    if (id.empty()) throw Refus(HORS_GROUPE);
    if (id_membre == moi.id) {
      if (copies_signalees_.insert(requete.ip).second)
        journal.erreur(fmt::format(
            "Groupe : {} ({}:{}) a l'identifiant de membre de ce qoviweb (dossier d'événement copié "
            "?) : entrée refusée",
            texte_sur(nom_membre), requete.ip, port_membre));
      throw Refus(
          "Ce qoviweb a le même identifiant de membre : l'événement a-t-il été copié d'un autre PC ?");
    }
  }
  // `signer_reponse` addresses its signature to the id in the header, while the id in the body is
  // the one recorded below, so the two must agree.
  if (requete.entete(H_MEMBRE) != id_membre) throw Refus(DEMANDE_INCORRECTE);
  // A code holder's joins go no faster than guesses of the code, before they reach the newcomers'
  // tables; never a PC proving our referee password.
  const auto cle_arbitre = _cle_arbitre();
  bool freine = false, sure = false;
  {
    std::lock_guard verrou(_verrou);
    const auto cle_offerte = texte_de(membre, "cle");
    // `sure` marks an unknown id that the arbiter let in ahead or that proves the referee
    // password. `libre` comes first so that a blocked address gets no proof examined here.
    sure =
        !_membre(id_membre) &&
        ((essais_preuve_.libre(requete.ip) && _preuve_d_entree(corps, id_membre, cle_offerte, cle_arbitre)) ||
         admis_d_avance(admis_par_empreinte_, cle_offerte, horloge()));
    // Known members are never slowed by this counter; an unknown id is, unless it is `sure`.
    freine = !_membre(id_membre) && !sure;
    if (freine && essais_entree_.bloquee(requete.ip))
      throw Refus(fmt::format("Trop de demandes d'entrée depuis cette adresse : réessayer dans {} minutes.",
                              BLOCAGE_CODE.count()));
  }
  const auto controle = _controler(requete, texte_de(membre, "cle"), sure);
  if (controle.verdict == Verdict::bloquee)
    throw Refus(fmt::format("Trop de codes incorrects depuis cette adresse : réessayer dans {} minutes.",
                            BLOCAGE_CODE.count()));
  // The pause precedes the refusals below, so they are sent after it.
  co_await _attendre_refus(controle);
  // The code being replaced lets members in, not newcomers.
  if (controle.verdict == Verdict::code_faux ||
      (controle.verdict == Verdict::accepte && !controle.cle_courante))
    throw Refus("Code du groupe incorrect.");
  if (controle.verdict == Verdict::signature_membre)
    throw Refus("Cet identifiant de membre est déjà celui d'un autre PC du groupe.");
  if (controle.verdict == Verdict::membre_inconnu) throw Refus("Clé de membre manquante.");
  if (controle.verdict == Verdict::retire) throw Refus(std::string(RETIRE));
  if (controle.verdict == Verdict::hors_delai)
    throw Refus("Demande refusée : heure incorrecte (horloges des deux PC à régler).");
  if (controle.verdict == Verdict::autre_destinataire)
    throw Refus("Demande refusée : elle était destinée à un autre PC du groupe.");
  // Joins refused above for their code, clock or addressee never reach this counter. Group state
  // may change during the pause, for instance if the arbiter admits this PC, which is why
  // membership and proof are looked up again under the lock below.
  if (freine) co_await _freiner_entree(requete.ip);
  // A flood fills the newcomers' table, never for the PC the arbiter lets in.
  if (controle.verdict == Verdict::saturee && !(!controle.cle_nouvelle.empty() && sure))
    throw Refus("Trop de demandes d'entrée sur ce PC en ce moment : réessayer dans quelques minutes.");
  // A saturated verdict let through for a `sure` newcomer still has its nonce checked, so a
  // repeated request is refused here as well.
  if (controle.verdict == Verdict::saturee &&
      _nonce_neuf({}, requete.entete(H_NONCE), horloge(), requete.ip, true) != Nonce::neuf)
    throw Refus("Demande refusée : déjà reçue.");
  // Whatever verdict is left at this point is answered as a repeat; a new `Verdict` value needs
  // its own test above, or it gets this message.
  if (controle.verdict != Verdict::accepte && controle.verdict != Verdict::saturee)
    throw Refus("Demande refusée : déjà reçue.");
  if (nom_membre.empty()) throw Refus("Nom du membre manquant.");
  const auto adresse = requete.ip + ":" + std::to_string(port_membre);
  Json reponse;
  // `attente` and `freinage` carry the outcome out of the locked block, so that the pause and the
  // reply happen once `_verrou` is free.
  std::optional<Reponse> attente;
  Controle freinage;
  {
    std::lock_guard verrou(_verrou);
    // Names are compared without case and ours counts too: "pc-b" is refused if another id holds
    // "PC-B", while a member rejoining under its own name finds its own id and passes.
    std::map<std::string, std::string> noms{{common3::xni::minuscules(moi.nom), moi.id}};
    for (const auto& m : membres) noms[common3::xni::minuscules(m.nom)] = m.id;
    const auto pris = noms.find(common3::xni::minuscules(nom_membre));
    if (pris != noms.end() && pris->second != id_membre)
      throw Refus("Le nom « " + nom_membre + " » est déjà pris dans le groupe : en choisir un autre.");
    Membre nouveau(id_membre, nom_membre, adresse_valide(adresse) ? adresse : std::string());
    Membre* ancien = _membre(id_membre);
    // A known member for which the control reports no new key keeps the one on record. The
    // encryption key below likewise falls back to the recorded one when the offered one is not
    // valid.
    nouveau.cle = controle.cle_nouvelle.empty() && ancien ? ancien->cle : controle.cle_nouvelle;
    const auto chiffrement = texte_de(membre, "chiffrement");
    nouveau.chiffrement = cle_identite_valide(chiffrement) ? chiffrement : ancien ? ancien->chiffrement : "";
    // A code holder is no member yet: the arbiter admits it here, or it proves our referee password
    // (its guesses throttled like the others).
    const auto defi = texte_de(corps, "defi");
    const bool avec_preuve = !cle_arbitre.empty() && !texte_de(corps, "preuve").empty();
    const bool prouve = avec_preuve && essais_preuve_.libre(requete.ip) &&
                        _preuve_d_entree(corps, id_membre, nouveau.cle, cle_arbitre);
    // A proof that was sent but not accepted counts as a failure for the address; sending none
    // counts for nothing. The resulting delay is served after the lock, if the PC ends up waiting.
    if (avec_preuve && !prouve) {
      freinage.preuve_fausse = true;
      freinage.reponse = essais_preuve_.echec(requete.ip, ATTENTE_REFUS).reponse;
    }
    // An admission by fingerprint serves once and is erased here. It is left untouched when the PC
    // is already a member or has just proved the password.
    const bool par_empreinte =
        !ancien && !prouve && admis_d_avance(admis_par_empreinte_, nouveau.cle, horloge());
    if (par_empreinte) {
      admis_par_empreinte_.erase(empreinte_cle(nouveau.cle));
      journal.info(fmt::format("Groupe : {} admis par l'arbitre", texte_sur(nom_membre)));
    }
    // Neither known, proved nor admitted ahead: the PC is put on the waiting list and the member
    // list stays as it was.
    if (!ancien && !prouve && !par_empreinte) {
      attente = _attente(nouveau);
    } else {
      essais_entree_.reussite(requete.ip);
      attentes_.erase(id_membre);
      partis.erase(id_membre);
      nouveau.joint(horloge());
      // A rejoining member keeps its first entry date; 0.0 stands for none recorded, and the
      // present time is then used.
      nouveau.entree = ancien && ancien->entree != 0.0 ? ancien->entree : horloge();
      if (ancien)
        *ancien = std::move(nouveau);
      else
        membres.push_back(std::move(nouveau));
      a_comparer.insert(id_membre);
      _enregistrer();
      // Has to follow the insertion: `nouveau` has been moved from, and `_membre` would find no
      // record for a newcomer before it.
      reponse = _reponse_adhesion(requete.ip, *_membre(id_membre));
      // Ours in return: the newcomer then knows it joined a PC that holds its referee password.
      if (prouve) reponse["preuve"] = preuve_accueil(cle_arbitre, id, moi.id, id_membre, defi);
    }
  }
  if (attente) {
    co_await _attendre_refus(freinage);
    co_return *attente;
  }
  journal.info(fmt::format("Groupe : {} ({}) entre dans le groupe", texte_sur(nom_membre), adresse));
  co_return _json(reponse);
}
#pragma GCC diagnostic pop

asio::awaitable<Reponse> Groupe::_route_annonce(Requete& requete) {
  Authentification acces;
  // Read before admission because the type decides what `_admettre` is asked to accept. An
  // unreadable body does not throw here; it simply counts as neither a departure nor a `garde`.
  const Json lu = Json::parse(requete.brute.body(), nullptr, false);
  const bool depart = lu.is_object() && texte_de(lu, "type") == "depart";
  const bool garde = lu.is_object() && texte_de(lu, "type") == "garde";
  // Either companion of a member seen twice may leave, or hand on the arbiter's word on which is which.
  if (auto refus = co_await _admettre(requete, acces, _cle_arrivee(requete), depart || garde))
    co_return *refus;
  const Json corps = _donnees(requete);
  // A `garde` ends here and never reaches `appliquer_annonce`; without an "acte" it changes
  // nothing in this block and still gets "ok".
  if (garde) {
    const auto cle_arbitre = _cle_arbitre();
    std::lock_guard verrou(_verrou);
    if (corps.contains("acte")) _prendre_acte_du_jeton(requete.entete(H_MEMBRE), corps["acte"], cle_arbitre);
    co_return _json({{"ok", true}});
  }
  const auto adresse = adresse_expediteur(requete.ip, requete.entete(H_PORT));
  // The departure of a companion we do not reach as that member, while the one we reach still answers
  // as it: that one stays.
  const bool quitte = corps.contains("quitte") && corps["quitte"] == true;
  // The two departure checks run in this order, and the first to return true ends the request, so
  // `appliquer_annonce` is not called. A departure that neither takes over goes on to it like the
  // other announcements.
  if (depart && co_await _depart_vers(requete.entete(H_MEMBRE), adresse, texte_de(corps, "reste"), quitte))
    co_return _json({{"ok", true}});
  if (depart && co_await _depart_d_un_autre(requete.entete(H_MEMBRE), adresse))
    co_return _json({{"ok", true}});
  appliquer_annonce(requete.entete(H_MEMBRE), adresse, corps, acces.membre_ajoute, acces.cle_courante,
                    acces.arbitre, acces.sans_arbitre);
  co_return _json({{"ok", true}});
}

}  // namespace qw::groupe
