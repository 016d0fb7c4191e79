// The members' own signed records: what a PC joining through one member is handed of the others, and
// how it makes sure of each at its address before it sends that member anything.
#include <fmt/format.h>

#include <memory>
#include <set>

#include "groupe/groupe.h"
#include "groupe/reseau/ensemble.h"
#include "groupe/reseau/signature.h"
#include "hachage.h"
#include "journal.h"

namespace qw::groupe {

namespace {

constexpr std::size_t DEFI_MAX = 64;

// The records a presentation carries, bound to its signature; nothing for one without (a member of before).
std::string empreinte_releves(const Json& releves) {
  return "\nreleves " + sha256_hexa(releves.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The record of member `id_membre` in group `groupe`, when it is well formed and signed by the key it names.
bool fiche_valide(const Json& f, const std::string& groupe, const std::string& id_membre) {
  if (!f.is_object() || texte_de(f, "groupe") != groupe || texte_de(f, "id") != id_membre) return false;
  const auto cle = texte_de(f, "cle");
  const auto adresse = texte_de(f, "adresse");
  if (!cle_identite_valide(cle) || !adresse_valide(adresse)) return false;
  return verifier_membre(cle,
                         texte_fiche(groupe, id_membre, cle, texte_de(f, "chiffrement"), adresse, _entree(f)),
                         texte_de(f, "signature"));
}

// The public form of a member taken from its own record; only its name comes from the one handing it on.
Json depuis_fiche(const Json& f, const Json& donne) {
  return {{"id", texte_de(f, "id")},           {"nom", texte_de(donne, "nom")},
          {"adresse", texte_de(f, "adresse")}, {"entree", _entree(f)},
          {"cle", texte_de(f, "cle")},         {"chiffrement", texte_de(f, "chiffrement")}};
}

// The join's first step at `adresse`, asking the member there to sign our challenge.
DemandeHttp demande_defi(const std::string& adresse, const std::string& defi) {
  return demande_http(http::verb::get, adresse, "/groupe/rejoindre", Entetes{{std::string(H_DEFI), defi}},
                      std::nullopt, std::chrono::seconds(DELAI));
}

}  // namespace

Json Groupe::_ma_fiche() const {
  return {{"groupe", id},
          {"id", moi.id},
          {"cle", moi.cle},
          {"chiffrement", moi.chiffrement},
          {"adresse", moi.adresse},
          {"entree", moi.entree},
          {"signature", signature_membre(cle_privee, texte_fiche(id, moi.id, moi.cle, moi.chiffrement,
                                                                 moi.adresse, moi.entree))}};
}

Json Groupe::_presentation(const std::string& defi) const {
  std::lock_guard verrou(_verrou);
  if (id.empty()) throw Refus(HORS_GROUPE);
  Json p = {
      {"groupe", id}, {"membre", moi.id}, {"heure", horloge()}, {"cle", moi.cle}, {"instance", instance_}};
  if (!defi.empty() && defi.size() <= DEFI_MAX) {
    p["releves"] = en_json(_releves_frais(), true);
    auto signe = empreinte_releves(p["releves"]);
    // Said only against this PC: the members may then end the hold when it falls silent.
    if (const auto d = doubles_dits_.find(moi.id); d != doubles_dits_.end()) {
      p["se_tient"] = d->second;
      signe += "\nse_tient " + d->second;
    }
    p["signature"] = signature_membre(cle_privee, texte_presentation(id, moi.id, defi, instance_) + signe);
  }
  return p;
}

Coroutine<std::optional<Presence>> Groupe::_repond_a(std::string adresse, std::string groupe, std::string qui,
                                                     std::string cle) {
  const auto defi = nouveau_nonce();
  try {
    const auto r = co_await session().echanger(demande_defi(adresse, defi));
    const auto p = Json::parse(r.corps, nullptr, false);
    Presence presence;
    presence.autre = r.statut == 409 && p.is_object() && texte_de(p, "erreur") == HORS_GROUPE;
    if (r.statut != 200 || !p.is_object()) co_return presence;
    presence.autre = texte_de(p, "groupe") != groupe || texte_de(p, "membre") != qui;
    presence.instance = texte_de(p, "instance");
    auto signe = p.contains("releves") ? empreinte_releves(p["releves"]) : std::string();
    const auto se_tient = texte_de(p, "se_tient");
    if (p.contains("se_tient")) signe += "\nse_tient " + se_tient;
    presence.signe = texte_de(p, "groupe") == groupe && texte_de(p, "membre") == qui &&
                     texte_de(p, "cle") == cle &&
                     verifier_membre(cle, texte_presentation(groupe, qui, defi, presence.instance) + signe,
                                     texte_de(p, "signature"));
    if (presence.signe && p.contains("releves")) presence.releves = releves_de_json(p["releves"]);
    if (presence.signe) presence.se_tient = se_tient;
    co_return presence;
  } catch (const ErreurReseau&) {
    co_return std::nullopt;
  }
}

Coroutine<void> Groupe::_confirmer_adresses() {
  // Asked from a copy: while an answer is awaited, the entry stays, so that another round's second-hand
  // news cannot give a member handed on at our join an address it has not answered at.
  std::map<std::string, std::string> proposees;
  std::string groupe;
  {
    std::lock_guard verrou(_verrou);
    proposees = adresses_proposees_;
    groupe = id;
  }
  for (const auto& [qui, adresse] : proposees) {
    std::string cle;
    {
      std::lock_guard verrou(_verrou);
      if (const Membre* m = _membre(qui)) cle = m->cle;
      if (cle.empty()) _retirer_proposee(qui, adresse);
    }
    if (cle.empty()) continue;
    const auto presence = co_await _repond_a(adresse, groupe, qui, cle);
    const bool confirme = presence && presence->signe;
    // One id, one companion: the address we hold answering too, from a start of its own, is another one.
    std::optional<Presence> tenue;
    if (const auto tenue_la = _adresse_de(qui); confirme && !tenue_la.empty())
      tenue = co_await _repond_a(tenue_la, groupe, qui, cle);
    std::lock_guard verrou(_verrou);
    Membre* m = _membre(qui);
    if (!m || m->cle != cle) {
      _retirer_proposee(qui, adresse);
      continue;
    }
    // Withdrawn while asked (a start there stepped aside as a copy): what it answered then proves nothing.
    if (const auto p = adresses_proposees_.find(qui); p == adresses_proposees_.end() || p->second != adresse)
      continue;
    // A member handed on at our join, off line then: nothing goes to it until it answers there.
    const bool a_rejoindre = m->adresse.empty();
    if (confirme && deux_instances(tenue, *presence)) {
      _retirer_proposee(qui, adresse);
      if (m->double_adresse != adresse) _noter_double(*m, adresse);
    } else if (confirme && !m->double_adresse.empty()) {
      // Held while seen twice: the address we reach it at moves only by an arbiter's act.
      _retirer_proposee(qui, adresse);
    } else if (confirme) {
      journal.info(fmt::format("Groupe : {} désormais joint à {}", texte_sur(m->nom), adresse));
      m->adresse = adresse;
      _retirer_proposee(qui, adresse);
      _enregistrer();
    } else if (!a_rejoindre) {
      _retirer_proposee(qui, adresse);
      _signaler("adresse " + qui + " " + adresse,
                fmt::format("Groupe : {} a écrit depuis {} sans y répondre : adresse inchangée",
                            texte_sur(m->nom), adresse));
    }
    // Else not there yet, or someone else is: asked again next round, second-hand news giving it no address.
  }
}

void Groupe::_retirer_proposee(const std::string& qui, const std::string& adresse) {
  // A later proposal, made while this one was asked, is asked in its turn.
  if (const auto it = adresses_proposees_.find(qui); it != adresses_proposees_.end() && it->second == adresse)
    adresses_proposees_.erase(it);
}

void Groupe::_proposer_adresse(Membre& m, const std::string& adresse) {
  if (!adresse_valide(adresse) || adresse == m.adresse) return;
  if (const auto e = adresses_ecartees_.find(m.id);
      e != adresses_ecartees_.end() && e->second.contains(adresse))
    return;
  // Its first address is where it spoke from; a later one only once it answered there.
  if (m.adresse.empty())
    m.adresse = adresse;
  else
    adresses_proposees_[m.id] = adresse;
}

Coroutine<Json> Groupe::_confirmer_fiches(std::string groupe, std::string contacte, std::string cle_contacte,
                                          Json liste) {
  std::string mon_id;
  {
    std::lock_guard verrou(_verrou);
    mon_id = moi.id;
  }
  // Each candidate: its public form from its own record, and whether it answered at its address.
  auto candidats = std::make_shared<std::vector<std::pair<Json, std::optional<bool>>>>();
  Json gardes = Json::array();
  std::set<std::string> cles, ids;
  std::string par = contacte;
  for (const auto& d : liste)
    if (d.is_object() && texte_de(d, "id") == contacte) par = texte_de(d, "nom");
  for (const auto& d : liste) {
    if (!d.is_object()) continue;
    const auto qui = texte_de(d, "id");
    if (qui == contacte || qui == mon_id) {
      // The member that answered is known under the key that signed its reply, whatever it lists.
      Json soi = d;
      if (qui == contacte) cles.insert(soi["cle"] = cle_contacte);
      gardes.push_back(std::move(soi));
      continue;
    }
    // A member the answering one has not polled since its start has no record there yet: it is then
    // taken as listed, once it answers at that address under that key. A record that fails drops it.
    const Json& f = d.contains("fiche") ? d["fiche"] : d;
    const bool valide = d.contains("fiche") ? fiche_valide(f, groupe, qui)
                                            : cle_identite_valide(texte_de(d, "cle")) &&
                                                  adresse_valide(texte_de(d, "adresse"));
    // One key, one member: a record under another's key stands for no one else.
    if (!ids.insert(qui).second || !valide || !cles.insert(texte_de(f, "cle")).second) {
      journal.info(fmt::format("Groupe : {} ({}) donné par {} sans sa propre fiche signée : membre ignoré",
                               texte_sur(texte_de(d, "nom")), texte_sur(qui), texte_sur(par)));
      continue;
    }
    candidats->emplace_back(depuis_fiche(f, d), std::nullopt);
  }
  std::vector<Envoi> envois;
  for (std::size_t i = 0; i < candidats->size(); ++i)
    envois.push_back([this, candidats, i, groupe] {
      return [](Groupe* g, std::shared_ptr<std::vector<std::pair<Json, std::optional<bool>>>> c,
                std::size_t n, std::string gr) -> asio::awaitable<void> {
        const Json& m = (*c)[n].first;
        const auto p = co_await g->_repond_a(texte_de(m, "adresse"), std::move(gr), texte_de(m, "id"),
                                             texte_de(m, "cle"));
        if (p) (*c)[n].second = p->signe;
      }(this, candidats, i, groupe);
    });
  co_await ensemble(std::move(envois));
  for (auto& [m, confirme] : *candidats) {
    if (confirme.value_or(false)) {
      gardes.push_back(m);
      continue;
    }
    if (!confirme) {  // no answer there now: kept without an address until it answers
      m["a_confirmer"] = texte_de(m, "adresse");
      m["adresse"] = "";
      gardes.push_back(m);
      continue;
    }
    journal.info(fmt::format("Groupe : {} ({}) donné par {} non confirmé à son adresse {} : membre ignoré",
                             texte_sur(texte_de(m, "nom")), texte_sur(texte_de(m, "id")), texte_sur(par),
                             texte_de(m, "adresse")));
  }
  co_return gardes;
}

}  // namespace qw::groupe
