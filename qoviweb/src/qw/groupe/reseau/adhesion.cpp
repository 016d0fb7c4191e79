// Entering and leaving a group: create, join, change its name or code, leave.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "groupe/groupe.h"
#include "groupe/reseau/ensemble.h"
#include "groupe/reseau/signature.h"
#include "journal.h"
#include "sessions.h"
#include "serveur/http/reponse_json.h"
#include "xni/unicode.h"

namespace qw::groupe {

namespace {

// What a join reply must hold to be merged; a companion never sends less.
bool reponse_adhesion_valide(const Json& r) {
  return r.is_object() && r.contains("groupe") && r["groupe"].is_object() &&
         id_valide(texte_de(r["groupe"], "id")) && r["groupe"].contains("nom") &&
         r["groupe"]["nom"].is_string() && r.contains("membre") && r["membre"].is_object() &&
         r["membre"].contains("id") && r["membre"]["id"].is_string() &&
         (!r.contains("membres") || r["membres"].is_array());
}

std::string sans_reponse(const std::string& adresse, const std::string& genre) {
  return fmt::format("{} ne répond pas ({}) : vérifier l'adresse et que son serveur est démarré.", adresse,
                     genre);
}

// Built outside the coroutines: g++ 12 rejects braced JSON initialisers in a coroutine's frame.
Json demande_adhesion(const std::string& id, const std::string& nom, int port, const std::string& cle,
                      const std::string& chiffrement) {
  return {{"membre", {{"id", id}, {"nom", nom}, {"port", port}, {"cle", cle}, {"chiffrement", chiffrement}}}};
}

Json annonce_modification(const Json& membre, const std::string& nom, const std::string& code_chiffre) {
  Json groupe = {{"nom", nom}};
  if (!code_chiffre.empty()) groupe["code_chiffre"] = code_chiffre;
  return {{"type", "modification"}, {"membre", membre}, {"groupe", groupe}};
}

// The headers of a join: signed with the key of the code typed, under the group the member named.
Entetes entetes_adhesion(const Json& presentation, const std::string& cle, const std::string& mon_id,
                         const std::string& nom, int port, const std::string& corps,
                         const std::string& cle_privee) {
  const auto groupe = texte_de(presentation, "groupe");
  Entetes e = {{std::string(H_GROUPE), groupe},
               {std::string(H_MEMBRE), mon_id},
               {std::string(H_DESTINATAIRE), texte_de(presentation, "membre")},
               {std::string(H_NOM), coder_entete(nom)},
               {std::string(H_PORT), std::to_string(port)},
               {std::string(H_HEURE), heure_entete(presentation["heure"].get<double>())},
               {std::string(H_NONCE), nouveau_nonce()}};
  signer(e, cle, "POST", "/groupe/rejoindre", corps, {}, cle_privee);
  return e;
}

bool presentation_valide(const Json& p) {
  return p.is_object() && id_valide(texte_de(p, "groupe")) && id_valide(texte_de(p, "membre")) &&
         p.contains("heure") && p["heure"].is_number();
}

const std::string PAS_JSON = "réponse qui n'est pas du JSON";
const std::string REPONSE_INCORRECTE = "réponse incorrecte";

std::string rejoint(const std::string& nom, const std::string& adresse, std::size_t autres) {
  return fmt::format("Groupe « {} » rejoint par {} : {} autre(s) membre(s)", texte_sur(nom), adresse, autres);
}

std::string joindre(const std::vector<std::string>& noms) {
  std::string r;
  for (const auto& n : noms) r += (r.empty() ? "" : ", ") + n;
  return r;
}

// Refused when typed: a value the state file cannot hold would leave the group unsaved, with only a
// line in the log to say so.
void verifier_enregistrables(std::initializer_list<std::pair<std::string_view, const std::string&>> champs) {
  for (const auto& [libelle, valeur] : champs)
    if (!enregistrable(valeur))
      throw Refus(fmt::format(
          "{} impossible à enregistrer : guillemets et apostrophes à la fois. En choisir un autre.",
          libelle));
}

// A code change goes sealed in the group's list, whose entries are bounded.
void verifier_code(const std::string& code_groupe) {
  if (code_groupe.size() > CODE_GROUPE_MAX)
    throw Refus(fmt::format("Code du groupe trop long : {} caractères au plus.", CODE_GROUPE_MAX));
}

}  // namespace

void Groupe::_verifier_libre() const {
  std::lock_guard verrou(_verrou);
  if (!id.empty()) throw Refus("Ce qoviweb est déjà dans le groupe « " + nom + " » : le quitter d'abord.");
  if (fichier.empty()) throw Refus("Charger d'abord l'événement : le groupe appartient à l'événement.");
}

asio::awaitable<void> Groupe::creer(std::string nom_groupe, std::string code_groupe, std::string membre,
                                    std::string adresse) {
  verifier_enregistrables(
      {{"Nom du groupe", nom_groupe}, {"Code du groupe", code_groupe}, {"Nom de ce serveur", membre}});
  verifier_code(code_groupe);
  {
    std::lock_guard verrou(_verrou);
    _verifier_libre();
    id = nouvel_id();
    nom = nom_groupe;
    code = code_groupe;
    quitte_.clear();
    Membre nouveau(moi.id, membre, adresse);
    nouveau.cle = moi.cle;
    nouveau.chiffrement = moi.chiffrement;
    nouveau.etat = std::string(EN_LIGNE);
    nouveau.entree = horloge();
    moi = std::move(nouveau);
    membres.clear();
    partis.clear();
    groupe_confirme = true;
    _enregistrer();
  }
  journal.info(fmt::format("Groupe « {} » créé : {} en est le premier membre", texte_sur(nom_groupe),
                           texte_sur(membre)));
  co_await _tour();
}

// GCC 12 inlines the frame's allocation into this coroutine and then takes Asio's own matching release of
// an aligned block for a mismatch (-Wmismatched-new-delete): a false alarm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
asio::awaitable<void> Groupe::rejoindre(std::string adresse, std::string code_groupe, std::string membre) {
  verifier_enregistrables({{"Code du groupe", code_groupe}, {"Nom de ce serveur", membre}});
  std::string mon_id, ma_cle, mon_chiffrement, ma_cle_privee;
  int mon_port = 0;
  {
    std::lock_guard verrou(_verrou);
    _verifier_libre();
    mon_id = moi.id;
    ma_cle = moi.cle;
    mon_chiffrement = moi.chiffrement;
    ma_cle_privee = cle_privee;
    mon_port = port.value_or(0);
  }
  const auto ev = acces_.evenement();
  const std::string mot_de_passe = ev ? ev->groupe_mot_de_passe : std::string();
  Json demande = demande_adhesion(mon_id, membre, mon_port, ma_cle, mon_chiffrement);
  const auto defi = nouveau_nonce();
  demande["defi"] = defi;
  Json r;
  try {
    auto presentation = demande_http(http::verb::get, adresse, "/groupe/rejoindre", Entetes{}, std::nullopt,
                                     std::chrono::seconds(DELAI));
    const auto p = co_await session().echanger(std::move(presentation));
    const auto lue = Json::parse(p.corps);
    if (p.statut != 200 && lue.is_object() && !texte_de(lue, "erreur").empty())
      throw Refus(texte_de(lue, "erreur"));
    if (!presentation_valide(lue)) throw Refus(sans_reponse(adresse, REPONSE_INCORRECTE));
    // With a referee password, the join proves it, and the member answering proves it back.
    const auto cle_mdp = cle_arbitre(mot_de_passe, texte_de(lue, "groupe"));
    if (!cle_mdp.empty())
      demande["preuve"] =
          preuve_entree(cle_mdp, texte_de(lue, "groupe"), mon_id, texte_de(lue, "membre"), defi, ma_cle);
    const auto corps = texte_json(demande);
    const auto cle_groupe = cle_code(code_groupe, texte_de(lue, "groupe"));
    auto entetes = entetes_adhesion(lue, cle_groupe, mon_id, membre, mon_port, corps, ma_cle_privee);
    const auto nonce = entete_de(entetes, H_NONCE);
    auto envoi = demande_http(http::verb::post, adresse, "/groupe/rejoindre", std::move(entetes), corps,
                              std::chrono::seconds(DELAI));
    const auto reponse = co_await session().echanger(std::move(envoi));
    r = Json::parse(reponse.corps);
    _verifier_accueil(adresse, lue, cle_groupe, cle_mdp, defi, nonce, reponse, r);
  } catch (const ErreurReseau& e) {
    throw Refus(sans_reponse(adresse, e.genre));
  } catch (const Json::exception&) {
    throw Refus(sans_reponse(adresse, PAS_JSON));
  }
  if (!reponse_adhesion_valide(r)) throw Refus(sans_reponse(adresse, REPONSE_INCORRECTE));
  if (r.contains("membres"))
    r["membres"] =
        co_await _confirmer_fiches(r["groupe"]["id"].get<std::string>(), r["membre"]["id"].get<std::string>(),
                                   texte_de(r["membre"], "cle"), r["membres"]);
  const auto entree = _entrer(r, adresse, code_groupe, membre);
  journal.info(rejoint(nom, adresse, std::get<1>(entree)));
  std::set<std::string> sauf;  // the contacted member learned of us by answering
  sauf.insert(std::get<0>(entree));
  co_await _annoncer(std::string("arrivee"), std::get<2>(entree), std::move(sauf));
  co_await _tour();
}
#pragma GCC diagnostic pop

void Groupe::_verifier_accueil(const std::string& adresse, const Json& presentation,
                               const std::string& cle_groupe, const std::string& cle_mdp,
                               const std::string& defi, const std::string& nonce, const ReponseHttp& reponse,
                               const Json& r) {
  const auto groupe = texte_de(presentation, "groupe");
  const auto contacte = texte_de(presentation, "membre");
  const auto cle = texte_de(presentation, "cle");
  std::string mon_id, ma_cle;
  {
    std::lock_guard verrou(_verrou);
    mon_id = moi.id;
    ma_cle = moi.cle;
  }
  const auto texte = texte_reponse(groupe, contacte, mon_id, nonce, reponse.statut, reponse.corps);
  // Under the code typed: whoever answers at that address without the code cannot make up a group.
  const bool signee = cle_identite_valide(cle) &&
                      mac_egal(reponse.signature, signature_reponse(cle_groupe, texte)) &&
                      verifier_membre(cle, texte, reponse.signature_membre);
  const bool attente = r.is_object() && r.contains("attente");
  if (reponse.statut != 200 && !(attente && signee)) {
    const auto erreur = r.is_object() ? texte_de(r, "erreur") : std::string();
    throw Refus(erreur.empty() ? fmt::format("Erreur {}", reponse.statut) : erreur);
  }
  if (!signee)
    throw Refus(fmt::format("Réponse de {} sans la signature du groupe : entrée refusée.", adresse));
  const Json vide = Json::object();
  const Json& membre = r.contains("membre") && r["membre"].is_object() ? r["membre"] : vide;
  if (!attente &&
      (texte_de(membre, "id") != contacte || texte_de(membre, "cle") != cle || !r.contains("groupe") ||
       !r["groupe"].is_object() || texte_de(r["groupe"], "id") != groupe))
    throw Refus(sans_reponse(adresse, REPONSE_INCORRECTE));
  const bool prouve =
      !attente && !cle_mdp.empty() &&
      mac_egal(texte_de(r, "preuve"), preuve_accueil(cle_mdp, groupe, contacte, mon_id, defi));
  std::lock_guard verrou(_verrou);
  if (prouve || (!attente && epingles_[adresse] == cle)) return;
  // The arbiter compares both fingerprints on both screens before admitting us there; from then on
  // only that key is taken at that address.
  epingles_[adresse] = cle;
  const auto nom_contacte = texte_de(attente ? r : membre, attente ? "membre" : "nom");
  throw Refus(fmt::format(
      "Entrée en attente : l'arbitre doit admettre ce PC sur {0} (empreinte de ce PC : {1} ; empreinte de "
      "{0} : {2}, à comparer avec celle de son onglet Groupe), puis rejoindre à nouveau.",
      texte_sur(nom_contacte.empty() ? adresse : nom_contacte), empreinte_cle(ma_cle), empreinte_cle(cle)));
}

std::tuple<std::string, std::size_t, Json> Groupe::_entrer(const Json& r, const std::string& adresse,
                                                           const std::string& code_groupe,
                                                           const std::string& membre) {
  std::lock_guard verrou(_verrou);
  const auto mon_id = moi.id;
  const int mon_port = port.value_or(0);
  id = r["groupe"]["id"].get<std::string>();
  nom = r["groupe"]["nom"].get<std::string>();
  code = code_groupe;
  quitte_.clear();
  // The address under which the contacted member saw us, when it is one.
  auto vu = texte_de(r, "vous");
  if (!adresse_valide(vu + ":1")) vu.clear();
  Membre nouveau(mon_id, membre, vu + ":" + std::to_string(mon_port));
  nouveau.cle = moi.cle;
  nouveau.chiffrement = moi.chiffrement;
  nouveau.etat = std::string(EN_LIGNE);
  membres.clear();
  partis.clear();
  adresses_proposees_.clear();
  for (const auto& d : r.contains("membres") ? r["membres"] : Json::array()) {
    if (!d.is_object()) continue;
    Membre m = Membre::depuis_public(d);
    if (const auto plus_tard = texte_de(d, "a_confirmer"); !plus_tard.empty() && m.id != mon_id)
      adresses_proposees_[m.id] = plus_tard;
    if (m.id == mon_id) {
      if (nouveau.entree == 0.0) nouveau.entree = m.entree;
      continue;
    }
    if (!id_valide(m.id)) continue;
    if (Membre* ancien = _membre(m.id))
      *ancien = std::move(m);
    else
      membres.push_back(std::move(m));
  }
  moi = std::move(nouveau);
  // The member that let us in chose the list: the arbiter compares the group's fingerprint first.
  groupe_confirme = false;
  const auto contacte = r["membre"]["id"].get<std::string>();
  if (Membre* m = _membre(contacte)) m->adresse = adresse;
  parrainage_ = {{"id", contacte}, {"signature", texte_de(r, "admission")}};
  _prendre_numeros(r, contacte, _cle_arbitre());
  a_comparer.clear();
  arrivee_non_annoncee.clear();
  arrivees_a_refaire_.clear();
  for (const auto& m : membres) {
    a_comparer.insert(m.id);
    if (m.id == contacte) continue;
    if (!m.adresse.empty())
      arrivee_non_annoncee.insert(m.id);  // as `_annoncer` sends
    else
      arrivees_a_refaire_.insert(m.id);  // off line now: told once it has an address, however it gets one
  }
  _enregistrer();
  return {contacte, membres.size(), moi.public_()};
}

std::vector<std::string> Groupe::_sans_nouveau_code(bool change_code, const std::string& sauf) const {
  std::lock_guard verrou(_verrou);
  std::vector<std::string> absents;
  // A member without its enciphering key (known from a state file of before) cannot be sent a code.
  for (const auto& m : membres)
    if (m.id != sauf && (m.etat != EN_LIGNE || (change_code && m.chiffrement.empty())))
      absents.push_back(m.nom);
  if (change_code && !absents.empty())
    throw Refus(
        "Code inchangé : tous les membres doivent être en ligne pour recevoir le nouveau code (injoignable "
        ": " +
        joindre(absents) + ").");
  return absents;
}

std::vector<Changement> Groupe::_changements(const std::string& nom_groupe, const std::string& code_groupe,
                                             const Json& retires) const {
  std::lock_guard verrou(_verrou);
  std::vector<Changement> cibles;
  // Each member kept gets the new code sealed for its own key: a code holder that is no member, or
  // one that is being removed, cannot read it.
  for (const auto& m : membres) {
    if (m.adresse.empty() || std::find(retires.begin(), retires.end(), m.id) != retires.end()) continue;
    const auto scelle = code_groupe != code ? sceller_code(m.chiffrement, id, m.id, code_groupe) : "";
    auto annonce = annonce_modification(moi.public_(), nom_groupe, scelle);
    if (!retires.empty()) annonce["retires"] = retires;
    cibles.push_back({m.id, m.nom, m.adresse, std::move(annonce)});
  }
  return cibles;
}

Json Groupe::_acte_de_changement(const std::string& nom_groupe, const std::string& code_groupe,
                                 const Json& retires, const std::string& cle_arbitre,
                                 std::vector<Changement>& cibles) {
  std::lock_guard verrou(_verrou);
  Json codes = Json::object();
  if (code_groupe != code)
    for (const auto& m : membres)
      if (!m.chiffrement.empty() && std::find(retires.begin(), retires.end(), m.id) == retires.end())
        codes[m.id] = sceller_code(m.chiffrement, id, m.id, code_groupe);
  Json champs = {{"nom", nom_groupe}, {"codes", codes}};
  // The removed by a digest of their ids: the state files that keep the list name no one removed.
  if (!retires.empty()) {
    champs["retires"] = Json::array();
    for (const auto& r : retires) champs["retires"].push_back(empreinte_retrait(id, r.get<std::string>()));
  }
  auto acte = _nouvel_acte(retires.empty() ? "code" : "retrait", std::move(champs), cle_arbitre);
  if (!acte.is_null())
    for (auto& c : cibles) c.annonce["acte"] = acte;
  return acte;
}

asio::awaitable<Diffusion> Groupe::_diffuser(std::vector<Changement> cibles, bool preuve) {
  auto recus = std::make_shared<std::vector<bool>>(cibles.size(), false);
  const bool avec_mot_de_passe = preuve && !_cle_arbitre().empty();
  std::vector<Envoi> envois;
  for (std::size_t i = 0; i < cibles.size(); ++i)
    envois.push_back([this, i, recus, cible = cibles[i], avec_mot_de_passe] {
      return [](Groupe* g, std::shared_ptr<std::vector<bool>> r, std::size_t n, Changement c,
                bool avec) -> asio::awaitable<void> {
        std::string defi;
        if (avec) defi = (co_await g->_defier(c.id, c.adresse)).defi;
        (*r)[n] = co_await g->_remettre(std::move(c.id), std::move(c.adresse), std::string("/groupe/annonce"),
                                        std::move(c.annonce), std::move(defi));
      }(this, recus, i, cible, avec_mot_de_passe);
    });
  co_await ensemble(std::move(envois));
  Diffusion d;
  for (std::size_t i = 0; i < cibles.size(); ++i)
    if ((*recus)[i])
      d.recus.insert(cibles[i].id);
    else
      d.a_remettre.push_back(std::move(cibles[i]));
  co_return d;
}

std::vector<std::string> Diffusion::manques() const {
  std::vector<std::string> noms;
  for (const auto& c : a_remettre) noms.push_back(c.nom);
  return noms;
}

void Groupe::_passer_au_code(const std::string& code_groupe, const Diffusion& envoi) {
  std::lock_guard verrou(_verrou);
  a_remettre_ = envoi.a_remettre;
  if (code_groupe == code) return;
  code_precedent = code;
  code = code_groupe;
  // Those that took the change hold the new code; the others still get the previous one.
  confirmes = envoi.recus;
  passes.clear();
}

// A member that missed the change while on line would keep the previous code, and the group would
// accept that code for good: it gets the change again each round until it takes it.
asio::awaitable<void> Groupe::_remettre_changements() {
  std::vector<Changement> cibles;
  {
    std::lock_guard verrou(_verrou);
    std::erase_if(a_remettre_,
                  [this](const Changement& c) { return !_membre(c.id) || confirmes.contains(c.id); });
    for (auto& c : a_remettre_) {
      c.adresse = _membre(c.id)->adresse;  // where it is now
      if (!c.adresse.empty()) cibles.push_back(c);
    }
  }
  if (cibles.empty()) co_return;
  const auto envoyes = cibles;
  const auto envoi = co_await _diffuser(std::move(cibles), true);
  std::lock_guard verrou(_verrou);
  std::vector<std::string> noms;
  for (const auto& e : envoyes) {
    if (!envoi.recus.contains(e.id)) continue;
    // Another change made meanwhile replaced this one: what it missed stays to be handed on.
    const auto pris = std::erase_if(
        a_remettre_, [&](const Changement& c) { return c.id == e.id && c.annonce == e.annonce; });
    if (pris == 0) continue;
    noms.push_back(e.nom);
    if (!code_precedent.empty() && e.annonce["groupe"].contains("code_chiffre")) confirmes.insert(e.id);
  }
  if (!noms.empty())
    journal.info(
        fmt::format("Groupe « {} » : changement remis à {}", texte_sur(nom), texte_sur(joindre(noms))));
}

asio::awaitable<std::vector<std::string>> Groupe::modifier(std::string nom_groupe, std::string code_groupe,
                                                           std::string membre) {
  verifier_enregistrables(
      {{"Nom du groupe", nom_groupe}, {"Code du groupe", code_groupe}, {"Nom de ce serveur", membre}});
  verifier_code(code_groupe);
  std::vector<Changement> cibles;
  const auto cle_arbitre = _cle_arbitre();
  {
    std::lock_guard verrou(_verrou);
    if (id.empty()) throw Refus(HORS_GROUPE);
    const auto voulu = common3::xni::minuscules(membre);
    for (const auto& m : membres)
      if (common3::xni::minuscules(m.nom) == voulu)
        throw Refus("Le nom « " + membre + " » est déjà pris dans le groupe : en choisir un autre.");
    _sans_nouveau_code(code_groupe != code);
    // A change still under way does not hold up this one, which replaces it.
    if (nom_groupe != nom || code_groupe != code) {
      cibles = _changements(nom_groupe, code_groupe, Json::array());
      _acte_de_changement(nom_groupe, code_groupe, Json::array(), cle_arbitre, cibles);
    }
  }
  const auto envoi = co_await _diffuser(std::move(cibles), true);
  const auto manques = envoi.manques();
  {
    std::lock_guard verrou(_verrou);
    _passer_au_code(code_groupe, envoi);
    nom = nom_groupe;
    moi.nom = membre;
    _enregistrer();
    _verifier_passage();
  }
  journal.info(fmt::format("Groupe « {} » : infos modifiées{}", texte_sur(nom_groupe),
                           manques.empty() ? "" : " (non reçues par " + joindre(manques) + ")"));
  co_return manques;
}

asio::awaitable<std::vector<std::string>> Groupe::retirer(std::vector<std::string> quis,
                                                          std::string code_groupe) {
  std::vector<Changement> cibles;
  std::vector<std::string> retires;
  std::string nom_groupe;
  verifier_code(code_groupe);
  const auto cle_arbitre = _cle_arbitre();
  {
    std::lock_guard verrou(_verrou);
    if (id.empty()) throw Refus(HORS_GROUPE);
    Json ids = Json::array();
    for (const auto& qui : quis) {
      const auto voulu = common3::xni::minuscules(qui);
      const auto it = std::find_if(membres.begin(), membres.end(), [&](const Membre& m) {
        return m.id == qui || common3::xni::minuscules(m.nom) == voulu;
      });
      if (it == membres.end()) throw Refus("Membre « " + qui + " » inconnu dans le groupe.");
      ids.push_back(it->id);
    }
    if (ids.empty()) throw Refus("Aucun membre à retirer.");
    if (code_groupe.empty() || code_groupe == code)
      throw Refus("Nouveau code du groupe requis : le membre retiré connaît le code actuel.");
    // A removal waits for no one: a member that cannot take the new code now goes too, and comes back
    // through admission.
    for (const auto& m : membres)
      if ((m.etat != EN_LIGNE || m.chiffrement.empty()) &&
          std::find(ids.begin(), ids.end(), m.id) == ids.end())
        ids.push_back(m.id);
    nom_groupe = nom;
    cibles = _changements(nom, code_groupe, ids);
    _acte_de_changement(nom, code_groupe, ids, cle_arbitre, cibles);
    // Gone at once: their requests are refused from now on, under either code.
    for (const auto& i : ids) {
      if (const Membre* m = _membre(i.get<std::string>())) retires.push_back(m->nom);
      _oublier(i.get<std::string>(), moi.nom);
    }
    _enregistrer();
  }
  const auto envoi = co_await _diffuser(std::move(cibles), true);
  const auto manques = envoi.manques();
  {
    std::lock_guard verrou(_verrou);
    _passer_au_code(code_groupe, envoi);
    _enregistrer();
    _verifier_passage();
  }
  journal.info(fmt::format("Groupe « {} » : {} {}, nouveau code envoyé aux autres membres{}",
                           texte_sur(nom_groupe), texte_sur(joindre(retires)),
                           retires.size() > 1 ? "retirés" : "retiré",
                           manques.empty() ? "" : " (non reçu par " + joindre(manques) + ")"));
  co_return manques;
}

asio::awaitable<void> Groupe::quitter() {
  std::string nom_groupe;
  Json public_moi;
  Json en_plus = Json::object();
  {
    std::lock_guard verrou(_verrou);
    if (id.empty()) co_return;
    _refuser_quitter_si_plus_recent();
    nom_groupe = nom;
    public_moi = moi.public_();
    // Told another companion answers as this PC: only this one leaves, whatever a member saw of the two.
    if (!doubles_dits_.empty()) en_plus = {{"reste", doubles_dits_.begin()->second}, {"quitte", true}};
  }
  // The rights our logins gave end on every member, one off line now included: as logouts in the group's
  // list, which the members hand on among themselves once we are gone. The referee stays one here.
  std::vector<Envoi> sorties;
  for (const auto& client : _connexions_d_ici())
    sorties.push_back([this, client] { return diffuser_arbitre(client, false); });
  co_await ensemble(std::move(sorties));
  co_await _annoncer(std::string("depart"), public_moi, std::set<std::string>{}, std::move(en_plus));
  {
    std::lock_guard verrou(_verrou);
    _quitter_ici();
    quitte_ = nom_groupe;
  }
  journal.info(fmt::format("Groupe « {} » quitté", texte_sur(nom_groupe)));
}

void Groupe::quitter_hors_ligne() {
  std::string nom_groupe;
  {
    std::lock_guard verrou(_verrou);
    if (id.empty()) return;
    _refuser_quitter_si_plus_recent();
    nom_groupe = nom;
    auto etat = std::make_shared<EtatGroupe>(_etat_fichier());
    etat->depart = true;
    _quitter_ici();
    // Kept in the state file for the departure only: the members would keep this PC's grants else.
    if (!fichier.empty()) try {
        ecrire_etat_groupe(fichier, *etat);
        depart_differe_ = std::move(etat);
      } catch (const std::exception& e) {
        journal.erreur(fmt::format("Groupe : écriture de {} impossible ({})", fichier, e.what()));
      }
  }
  journal.info(
      fmt::format("Groupe « {} » quitté (serveur arrêté : les autres membres en sont prévenus au "
                  "prochain démarrage du serveur)",
                  texte_sur(nom_groupe)));
}

asio::awaitable<void> Groupe::_envoyer_depart_differe() {
  std::string nom_groupe;
  {
    std::lock_guard verrou(_verrou);
    const auto etat = depart_differe_;
    if (!etat || !id.empty()) co_return;
    id = etat->id;
    nom = etat->nom;
    code = etat->code;
    code_precedent = etat->code_precedent;
    cle_privee = etat->cle_privee;
    moi = etat->moi;
    membres = etat->membres;
    lieu_ = etat->lieu;
    nom_groupe = nom;
  }
  journal.info(fmt::format("Groupe « {} » : départ envoyé aux autres membres au démarrage du serveur",
                           texte_sur(nom_groupe)));
  co_await quitter();
}

void Groupe::_quitter_ici() {
  std::lock_guard verrou(_verrou);
  // The members' logouts reach us no more: the rights their logins granted here end now.
  std::set<std::string> auteurs;
  for (const auto& m : membres) auteurs.insert(m.id);
  for (const auto& [auteur, accords] : accordes_) auteurs.insert(auteur);
  for (const auto& auteur : auteurs) _finir_droits_de(auteur);
  id.clear();
  _enregistrer();
  _vider();
}

std::vector<std::string> Groupe::_connexions_d_ici() const {
  std::lock_guard verrou(_verrou);
  std::vector<std::string> clients;
  if (sessions_)
    for (const auto& client : sessions_->arbitres())
      if (connexion_tenue(client)) clients.push_back(client);
  return clients;
}

std::string Groupe::quitte() const {
  std::lock_guard verrou(_verrou);
  return quitte_;
}

}  // namespace qw::groupe
