// One member id, one companion: a copy of a member's folder answering under its id beside it (a cloned disk,
// the same path, a state file of before `lieu`, or one rewritten) is told apart by the token each start
// draws, and neither gets a write until an arbiter makes one of the two leave.
#include <boost/asio/awaitable.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "groupe/groupe.h"
#include "groupe/reseau/ensemble.h"
#include "journal.h"

namespace qw::groupe {

bool Groupe::_rien_de_perdu(const Releves& repond, const Releves& muet) {
  return std::all_of(muet.begin(), muet.end(), [&repond](const auto& tm) {
    const auto r = repond.find(tm.first);
    if (r == repond.end()) return tm.second.n == 0;
    const auto c = comparer(r->second, tm.second).rapport;
    return c == Rapport::meme || c == Rapport::en_avance;
  });
}

bool deux_instances(const std::optional<Presence>& tenue, const Presence& autre) {
  return tenue && tenue->signe && !tenue->instance.empty() && !autre.instance.empty() &&
         tenue->instance != autre.instance;
}

std::string Groupe::_adresse_de(const std::string& qui) const {
  std::lock_guard verrou(_verrou);
  const Membre* m = _membre(qui);
  return m ? m->adresse : std::string();
}

void Groupe::_noter_double(Membre& m, const std::string& autre) {
  m.double_adresse = autre;
  // Known of the two from this hold's rounds only.
  tenues_vues_.erase(m.id);
  muets_ecartes_.erase(m.id);
  _enregistrer();
  _signaler("double " + m.id + " " + autre,
            fmt::format(
                "Groupe : deux qoviweb répondent comme {0}, à {1} et à {2} (un dossier d'événement "
                "copié ?) : {2} refusé, aucun résultat n'est relayé à {0} ni pris par l'un des deux tant que "
                "l'arbitre n'a pas fait quitter le groupe au PC qui n'est pas {0}, pour le rejoindre comme "
                "nouveau PC",
                texte_sur(m.nom), m.adresse, autre));
}

bool Groupe::_depart_d_un_double(const std::string& qui, const std::string& adresse) {
  Membre* m = _membre(qui);
  if (!m || m->double_adresse.empty() || (adresse != m->adresse && adresse != m->double_adresse))
    return false;
  const auto parti = adresse;
  _finir_garde(*m, parti);
  journal.info(
      fmt::format("Groupe : le qoviweb de {} qui répondait aussi comme {} a quitté le groupe : {} reste "
                  "membre, à {}",
                  parti, texte_sur(m->nom), texte_sur(m->nom), m->adresse));
  return true;
}

Coroutine<bool> Groupe::_depart_d_un_autre(std::string qui, std::string adresse) {
  std::string groupe, tenue_la, cle;
  {
    std::lock_guard verrou(_verrou);
    const Membre* m = _membre(qui);
    if (!m || !m->double_adresse.empty() || m->adresse.empty() || m->adresse == adresse) co_return false;
    groupe = id;
    tenue_la = m->adresse;
    cle = m->cle;
  }
  const auto tenue = co_await _repond_a(tenue_la, groupe, qui, cle);
  if (!tenue || !tenue->signe) co_return false;
  std::lock_guard verrou(_verrou);
  const Membre* m = _membre(qui);
  journal.info(
      fmt::format("Groupe : départ de {} reçu de {} alors que {} y répond toujours : {} reste "
                  "membre, à {}",
                  texte_sur(m ? m->nom : qui), adresse, tenue_la, texte_sur(m ? m->nom : qui), tenue_la));
  co_return true;
}

Coroutine<void> Groupe::_revoir_doubles() {
  struct Tenu {
    std::string qui, tenue, autre, cle;
  };
  std::vector<Tenu> tenus;
  std::string groupe;
  {
    std::lock_guard verrou(_verrou);
    groupe = id;
    for (const auto& m : membres)
      if (!m.double_adresse.empty()) tenus.push_back({m.id, m.adresse, m.double_adresse, m.cle});
  }
  for (const auto& t : tenus) {
    const auto la = co_await _repond_a(t.tenue, groupe, t.qui, t.cle);
    const auto ici = co_await _repond_a(t.autre, groupe, t.qui, t.cle);
    std::lock_guard verrou(_verrou);
    Membre* m = _membre(t.qui);
    if (!m || m->cle != t.cle || m->adresse != t.tenue || m->double_adresse != t.autre) continue;
    if (la && la->signe && ici && ici->signe) _noter_fourche(*m, *la, *ici);
    std::string parti, pourquoi;
    if (la && la->signe && ici && ici->autre)
      parti = t.autre;
    else if (ici && ici->signe && la && la->autre)
      parti = t.tenue;
    else if (parti = _muet_a_ecarter(*m, la, ici); !parti.empty())
      pourquoi = fmt::format(
          " depuis {} tours, lui qui se tenait pour la copie, et celui de {} tient toutes les écritures "
          "connues de ses tournois",
          SILENCES_AVANT_ECART, parti == t.tenue ? t.autre : t.tenue);
    if (parti.empty()) continue;
    if (!pourquoi.empty()) muets_ecartes_[m->id] = parti;
    _finir_garde(*m, parti);
    journal.info(fmt::format("Groupe : le qoviweb de {} ne répond plus comme {}{} : {} reste membre, à {}",
                             parti, texte_sur(m->nom), pourquoi, texte_sur(m->nom), m->adresse));
  }
  co_await _revoir_muets_ecartes();
}

std::string Groupe::_muet_a_ecarter(Membre& m, const std::optional<Presence>& la,
                                    const std::optional<Presence>& ici) {
  auto& vue = tenues_vues_[m.id];
  // The claim and what its maker last held are kept with the state file: a restart still ends the hold.
  const auto claim = [&vue] {
    const auto r = vue.releves.find(vue.se_tient);
    return vue.se_tient + (r == vue.releves.end() ? std::string() : en_json(r->second, false).dump());
  };
  const auto avant = claim();
  for (const auto& [adresse, p] : {std::pair(m.adresse, &la), std::pair(m.double_adresse, &ici)}) {
    if (!*p || !(*p)->signe) continue;
    if ((*p)->releves) vue.releves[adresse] = *(*p)->releves;
    // Only the one that found the other at its own recorded address says it: each of its starts asks
    // there again, so back, it holds itself before it takes anything. The other never gains by it.
    const auto& autre = adresse == m.adresse ? m.double_adresse : m.adresse;
    if ((*p)->se_tient == autre)
      vue.se_tient = adresse;
    else if (vue.se_tient == adresse)
      vue.se_tient.clear();
  }
  if (claim() != avant) _enregistrer();
  if (vue.se_tient.empty()) return {};
  const bool c_est_la = vue.se_tient == m.adresse;
  const auto& muet = c_est_la ? la : ici;
  const auto& repond = c_est_la ? ici : la;
  if (muet && muet->signe) {
    vue.silences = 0;
    return {};
  }
  if (++vue.silences < SILENCES_AVANT_ECART || !repond || !repond->signe || !repond->releves) return {};
  // Its part ends only where none of the writes it was last seen holding, nor any the group knows of the
  // member, would be lost.
  const auto vus = vue.releves.find(vue.se_tient);
  if (vus == vue.releves.end() || !_rien_de_perdu(*repond->releves, vus->second)) return {};
  if (const auto g = releves_membres_.find(m.id);
      g != releves_membres_.end() && !_rien_de_perdu(*repond->releves, g->second))
    return {};
  return vue.se_tient;
}

void Groupe::_finir_garde(Membre& m, const std::string& parti) {
  if (parti == m.adresse) m.adresse = m.double_adresse;
  m.double_adresse.clear();
  _oublier_etat_connu(m.id);
  tenues_vues_.erase(m.id);
  // Seen twice again later, it is said again as any new double.
  for (const auto* genre : {"double ", "fourche "})
    std::erase_if(signales_, [&](const std::string& c) { return c.starts_with(genre + m.id + " "); });
  _enregistrer();
}

Coroutine<void> Groupe::_revoir_muets_ecartes() {
  struct Ecarte {
    std::string qui, tenue, muet, cle;
  };
  std::vector<Ecarte> ecartes;
  std::string groupe;
  {
    std::lock_guard verrou(_verrou);
    groupe = id;
    for (const auto& [qui, muet] : muets_ecartes_)
      if (const Membre* m = _membre(qui); m && m->double_adresse.empty() && !m->adresse.empty())
        ecartes.push_back({qui, m->adresse, muet, m->cle});
  }
  for (const auto& e : ecartes) {
    const auto revenu = co_await _repond_a(e.muet, groupe, e.qui, e.cle);
    if (!revenu || (!revenu->signe && !revenu->autre)) continue;
    std::optional<Presence> tenue;
    if (revenu->signe) tenue = co_await _repond_a(e.tenue, groupe, e.qui, e.cle);
    std::lock_guard verrou(_verrou);
    Membre* m = _membre(e.qui);
    const auto it = muets_ecartes_.find(e.qui);
    if (!m || m->cle != e.cle || m->adresse != e.tenue || !m->double_adresse.empty() ||
        it == muets_ecartes_.end() || it->second != e.muet)
      continue;
    // Back beside the member: held again, as any double; gone from the group: nothing more to ask.
    if (revenu->autre) {
      muets_ecartes_.erase(it);
      _enregistrer();
    } else if (deux_instances(tenue, *revenu))
      _noter_double(*m, e.muet);
  }
}

std::optional<std::string> Groupe::_double_refuse(const Requete& requete) const {
  std::lock_guard verrou(_verrou);
  const Membre* m = _membre(requete.entete(H_MEMBRE));
  const auto de = adresse_expediteur(requete.ip, requete.entete(H_PORT));
  if (!m || de == m->adresse) return std::nullopt;
  // The companion the arbiter said is not that member stays refused once the hold ended: answered as the
  // member, it would take results until it hears the decision.
  const auto e = adresses_ecartees_.find(m->id);
  const auto muet = muets_ecartes_.find(m->id);
  if (m->double_adresse.empty() && (e == adresses_ecartees_.end() || !e->second.contains(de)) &&
      (muet == muets_ecartes_.end() || muet->second != de))
    return std::nullopt;
  return m->adresse;
}

Json Groupe::_refus_double(const std::string& id_membre, const std::string& tenue) const {
  std::lock_guard verrou(_verrou);
  Json r = {{"erreur", DOUBLE}, {"adresse", tenue}, {"heure", horloge()}};
  if (auto f = _fourche_pour_l_autre(id_membre); !f.is_null()) r["fourche"] = std::move(f);
  // With the decision that made it the copy: the members that ended the hold hand it no entry, the
  // member it copies saying it holds them all.
  for (const auto& a : actes_)
    if (texte_de(a, "genre") == "garde" && texte_de(a, "membre") == id_membre &&
        texte_de(a, "adresse") == tenue)
      r["acte"] = a;
  return r;
}

void Groupe::_refuser_si_double(const std::string& id_membre) const {
  std::lock_guard verrou(_verrou);
  if (const auto a = etats_anciens_.find(id_membre); a != etats_anciens_.end())
    throw Refus(a->second + " Résultat refusé, prévenez l'arbitre. / Result refused, tell the referee.");
  const Membre* m = _membre(id_membre);
  if (!m || m->double_adresse.empty()) return;
  throw Refus(
      fmt::format("Deux PC répondent comme {0} (un dossier d'événement copié) : résultat refusé, prévenez "
                  "l'arbitre. / Two "
                  "PCs answer as {0} (a copied event folder): result refused, tell the referee.",
                  texte_sur(m->nom)));
}

void Groupe::_double_dit(const std::string& par, const std::string& adresse) {
  std::lock_guard verrou(_verrou);
  if (adresse.empty() || !adresse_valide(adresse)) {
    fourches_dites_.erase(par);
    if (doubles_dits_.erase(par)) {
      const Membre* m = _membre(par);
      journal.info(fmt::format("Groupe : {} ne voit plus d'autre qoviweb répondre comme ce PC ({})",
                               texte_sur(m ? m->nom : par), texte_sur(moi.nom)));
    }
    return;
  }
  doubles_dits_[par] = adresse;
  const Membre* m = _membre(par);
  _signaler(
      "double dit " + par + " " + adresse,
      fmt::format("Groupe : {} voit un autre qoviweb répondre comme ce PC ({}) à {} : l'un des deux sert "
                  "une copie du dossier d'événement de l'autre ; sur le PC qui n'est pas {}, quitter le "
                  "groupe puis le rejoindre comme nouveau PC",
                  texte_sur(m ? m->nom : par), texte_sur(moi.nom), adresse, texte_sur(moi.nom)));
}

std::string Groupe::_avis_doubles() const {
  std::lock_guard verrou(_verrou);
  std::string texte;
  // Where the two files were compared, their words say which PC to act on: "the one that is not X" would
  // read the same on both.
  const auto ajouter = [&texte](const std::string& pc, const std::string& ou, bool compares,
                                const std::string& mots) {
    if (!texte.empty()) texte += "\n";
    texte += fmt::format(
        "⚠ Deux qoviweb répondent comme « {0} » ({1}) : l'un des deux sert une copie du dossier d'événement "
        "de l'autre ;\naucun résultat n'est relayé à « {0} » ni pris par l'un des deux tant que l'arbitre "
        "n'a pas choisi. ",
        pc, ou);
    if (!compares)
      texte += fmt::format(
          "Sur le PC qui n'est pas « {0} » : « Quitter le groupe »,\npuis « Rejoindre un groupe... » comme "
          "nouveau PC ; ou, sur n'importe quel PC du groupe, « Lever la garde... » en\nchoisissant l'adresse "
          "de « {0} » (l'autre sert alors une copie).",
          pc);
    else
      texte += fmt::format(
          "Le PC qui quitte le groupe le rejoint ensuite comme nouveau PC (« Rejoindre un groupe... ») "
          ";\nou, "
          "sur n'importe quel PC du groupe, « Lever la garde... » en choisissant l'adresse de « {0} » "
          "(l'autre "
          "sert alors une copie).",
          pc);
    if (!mots.empty()) texte += "\n" + mots;
  };
  for (const auto& m : membres)
    if (!m.double_adresse.empty()) {
      const auto mots = _texte_fourches(m.id);
      ajouter(m.nom, fmt::format("à {} et à {}", m.adresse, m.double_adresse), !mots.empty(), mots);
    }
  const auto mots_ici = doubles_dits_.empty() ? std::string() : _texte_fourches(moi.id);
  for (auto it = doubles_dits_.begin(); it != doubles_dits_.end(); ++it) {
    const Membre* m = _membre(it->first);
    // This PC's own comparison is told once, under the first member that said it.
    ajouter(moi.nom,
            fmt::format("ce PC, et un autre à {}, selon {}", it->second,
                        it->first == moi.id ? std::string("ce PC")
                        : m                 ? m->nom
                                            : it->first),
            !mots_ici.empty(), it == doubles_dits_.begin() ? mots_ici : std::string());
  }
  return texte;
}

Coroutine<void> Groupe::_verifier_demarrage() {
  std::string adresse, groupe, qui, cle;
  {
    std::lock_guard verrou(_verrou);
    adresse = moi.adresse;
    groupe = id;
    qui = moi.id;
    cle = moi.cle;
  }
  if (adresse.empty()) co_return;
  // Our own start answers with our token; no answer proves nothing (the PC copied may be off): this PC
  // then serves away from the address it is known at, and asks there again each round.
  const auto la = co_await _repond_a(adresse, groupe, qui, cle);
  {
    std::lock_guard verrou(_verrou);
    adresse_a_revoir_ = !la || !la->signe;
  }
  if (!la || !la->signe || la->instance.empty() || la->instance == instance_) co_return;
  // Judged on the files, not on who answers there: a start holding writes the other lacks is no copy of
  // it (the other may be an older copy put at our address). Both are then held until the arbiter chooses.
  if (la->releves) {
    std::lock_guard verrou(_verrou);
    auto tournois = comparer_releves(releves_, *la->releves);
    const bool a_nous = std::any_of(tournois.begin(), tournois.end(),
                                    [](const Json& t) { return t["ici"].value("depuis", 0LL) > 0; });
    if (a_nous && id == groupe && moi.id == qui) {
      _se_tenir(adresse, std::move(tournois));
      journal.erreur(fmt::format(
          "Groupe : un autre qoviweb répond comme ce PC ({}) à {}, l'adresse où ce PC est membre, mais ce PC "
          "tient des écritures qu'il n'a pas : ce PC n'en est pas la copie ; résultats et pointages refusés "
          "sur les deux tant que l'arbitre n'a pas choisi. {}",
          texte_sur(moi.nom), adresse, _texte_fourches(moi.id)));
      co_return;
    }
  }
  // This start steps aside: a member that took it for that member while the other was off reaches the
  // other again, one that holds the other keeps it.
  std::vector<Envoi> envois;
  {
    std::lock_guard verrou(_verrou);
    if (id != groupe || moi.id != qui) co_return;
    const Json corps = {{"type", "depart"}, {"membre", moi.public_()}, {"reste", adresse}};
    for (const auto& m : membres)
      if (!m.adresse.empty())
        envois.push_back([this, id_membre = m.id, a = m.adresse, corps]() -> asio::awaitable<void> {
          return [](Groupe* g, std::string im, std::string a, Json c) -> asio::awaitable<void> {
            co_await g->_remettre(std::move(im), std::move(a), std::string("/groupe/annonce"), std::move(c));
          }(this, id_membre, a, corps);
        });
  }
  co_await ensemble(std::move(envois));
  std::lock_guard verrou(_verrou);
  if (id == groupe && moi.id == qui) _devenir_copie(adresse);
}

Coroutine<bool> Groupe::_depart_vers(std::string qui, std::string adresse, std::string reste, bool quitte) {
  std::string groupe, cle;
  {
    std::lock_guard verrou(_verrou);
    const Membre* m = _membre(qui);
    if (!m || !adresse_valide(reste) || reste == adresse) co_return false;
    groupe = id;
    cle = m->cle;
  }
  // Taken only where a companion answers as that member: else it is a departure as any other.
  const auto la = co_await _repond_a(reste, groupe, qui, cle);
  std::lock_guard verrou(_verrou);
  Membre* m = _membre(qui);
  if (!m || m->cle != cle) co_return false;
  if (const auto muet = muets_ecartes_.find(qui); muet != muets_ecartes_.end() && muet->second == adresse) {
    muets_ecartes_.erase(muet);
    _enregistrer();
  }
  if (quitte && _depart_d_un_double(qui, adresse)) co_return true;
  if (!la || !la->signe) {
    if (!quitte || m->adresse != adresse || !m->double_adresse.empty()) co_return false;
    // Not seen twice here yet: the other one is asked there, and taken once it answers.
    adresses_proposees_[qui] = reste;
    journal.info(
        fmt::format("Groupe : le qoviweb de {} qui répondait aussi comme {} a quitté le groupe : {} "
                    "reste membre, attendu à {}",
                    adresse, texte_sur(m->nom), texte_sur(m->nom), reste));
    co_return true;
  }
  // The start that stepped aside is no address of that member's, whatever its requests proposed.
  _retirer_proposee(qui, adresse);
  if (m->adresse == adresse || m->double_adresse == adresse || m->double_adresse == reste) {
    m->adresse = reste;
    m->double_adresse.clear();
    _enregistrer();
  }
  journal.info(fmt::format(
      "Groupe : le qoviweb de {} qui répondait aussi comme {} {} : {} reste membre, à {}", adresse,
      texte_sur(m->nom), quitte ? "a quitté le groupe" : "sert une copie et s'est retiré", texte_sur(m->nom),
      m->adresse));
  co_return true;
}

void Groupe::_devenir_copie(const std::string& adresse) {
  const auto pc = texte_sur(moi.nom);
  auto texte = texte_copie(pc, texte_sur(nom), fmt::format("qui répond à {}", adresse));
  std::set<std::string> auteurs;
  for (const auto& m : membres) auteurs.insert(m.id);
  for (const auto& [auteur, accords] : accordes_) auteurs.insert(auteur);
  for (const auto& auteur : auteurs) _finir_droits_de(auteur);
  // The state file stays as it is: the arbiter's choice decides what becomes of it.
  _vider();
  copie_ = std::move(texte);
  copie_de_ = pc;
  auto ligne = "Groupe : " + copie_;
  std::replace(ligne.begin(), ligne.end(), '\n', ' ');
  journal.erreur(ligne);
}

Json Groupe::_gardes() const {
  std::lock_guard verrou(_verrou);
  Json r = Json::array();
  for (const auto& m : membres)
    if (!m.double_adresse.empty())
      r.push_back({{"id", m.id}, {"nom", m.nom}, {"adresses", {m.adresse, m.double_adresse}}});
  if (!doubles_dits_.empty()) {
    std::set<std::string> adresses;
    if (!moi.adresse.empty()) adresses.insert(moi.adresse);
    for (const auto& [par, adresse] : doubles_dits_) adresses.insert(adresse);
    r.push_back({{"id", moi.id}, {"nom", moi.nom}, {"adresses", adresses}});
  }
  return r;
}

void Groupe::_appliquer_garde(const std::string& membre, const std::string& adresse, const std::string& par) {
  if (membre == moi.id) {
    // Told the other companion is this member: this one serves a copy, its arbiter to choose what next.
    const bool autre = std::any_of(doubles_dits_.begin(), doubles_dits_.end(),
                                   [&adresse](const auto& d) { return d.second == adresse; });
    // Made at the next round: this entry is read among others, whose lists a copy's start empties.
    if (autre) {
      garde_perdue_ = adresse;
      return;
    }
    if (std::exchange(doubles_dits_, {}).empty()) return;
    journal.info(fmt::format("Groupe : ce PC est {} (décision de l'arbitre sur {})", texte_sur(moi.nom),
                             texte_sur(par)));
    return;
  }
  Membre* m = _membre(membre);
  // The arbiter's word is the member's address: what a silence set aside there is taken back.
  if (const auto muet = muets_ecartes_.find(membre);
      muet != muets_ecartes_.end() && muet->second == adresse) {
    muets_ecartes_.erase(muet);
    _enregistrer();
  }
  if (!m || m->double_adresse.empty() || (adresse != m->adresse && adresse != m->double_adresse)) return;
  const auto autre = adresse == m->adresse ? m->double_adresse : m->adresse;
  _finir_garde(*m, autre);
  _retirer_proposee(membre, autre);
  adresses_ecartees_[membre].insert(autre);
  journal.info(fmt::format("Groupe : {} est le qoviweb de {}, pas celui de {} (décision de l'arbitre sur {})",
                           texte_sur(m->nom), adresse, autre, texte_sur(par)));
  _enregistrer();
}

std::string Groupe::avis_tenus() const {
  std::lock_guard verrou(_verrou);
  std::map<std::string, std::vector<std::string>> par_membre;
  std::map<std::string, std::string> fourches_par_membre;
  for (const auto& [tag, m] : _tenants())
    if (!m->double_adresse.empty()) {
      par_membre[m->nom].push_back(tag);
      if (const auto f = fourches_.find(m->id); f != fourches_.end() && f->second.is_array())
        for (const auto& t : f->second)
          if (texte_de(t, "tag") == tag && texte_de(t, "rapport") != "meme")
            fourches_par_membre[m->nom] += fmt::format(
                " Tournoi {} : {} écriture(s) à {}, {} à {} depuis que les deux se sont séparés.", tag,
                t["ici"].value("depuis", 0LL), m->adresse, t["la"].value("depuis", 0LL), m->double_adresse);
    }
  std::string texte;
  for (const auto& [nom_membre, tags] : par_membre) {
    const auto liste = fmt::format("{}", fmt::join(tags, ", "));
    texte += fmt::format(
        "{}Deux PC répondent comme « {} » (un dossier d'événement copié) : résultats et pointages du tournoi "
        "{} refusés tant que l'arbitre n'a pas choisi, prévenez-le. / Two PCs answer as {} (a copied event "
        "folder): results and check-ins of tournament {} refused until the referee chooses, tell the "
        "referee.",
        texte.empty() ? "" : "\n", texte_sur(nom_membre), liste, texte_sur(nom_membre), liste);
    texte += fourches_par_membre[nom_membre];
  }
  return texte;
}

std::string Groupe::avis_double() const {
  std::lock_guard verrou(_verrou);
  if (doubles_dits_.empty() || id.empty()) return {};
  return fmt::format(
             "Deux PC répondent comme « {0} » (un dossier d'événement copié) : résultats et pointages "
             "refusés ici "
             "tant que l'arbitre n'a pas choisi, prévenez-le. / Two PCs answer as {0} (a copied event "
             "folder): "
             "results and check-ins refused here until the referee chooses, tell the referee.",
             texte_sur(moi.nom)) +
         _avis_fourche_court();
}

Coroutine<void> Groupe::_attendre_que(const bool Groupe::*fait) {
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(ATTENTE_VERIFICATION);
  for (;;) {
    {
      std::lock_guard verrou(_verrou);
      // Outside a group nothing is checked; the verdict waits for a departure this start sends, though.
      if (this->*fait || (id.empty() && fait == &Groupe::verifie_)) break;
    }
    if (std::chrono::steady_clock::now() >= fin)
      throw Indisponible(
          "Vérification du groupe en cours sur ce PC : réessayez dans un instant. / Group check under way "
          "on this PC: try again in a moment.");
    co_await _attendre(std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
  }
  // The start's verdict may have made this PC the copy while the write waited.
  refuser_si_copie();
}

Coroutine<void> Groupe::attendre_verdict() { co_await _attendre_que(&Groupe::juge_); }

Coroutine<void> Groupe::verifier_ecriture_locale(std::string tag) {
  co_await _attendre_que(&Groupe::verifie_);
  if (auto avis = avis_double(); !avis.empty()) throw Refus(std::move(avis));
  {
    std::lock_guard verrou(_verrou);
    if (!anciens_dits_.empty())
      throw Refus(anciens_dits_.begin()->second +
                  " Résultats et pointages refusés ici, prévenez l'arbitre. / Results and check-ins refused "
                  "here, tell the referee.");
  }
  _refuser_si_conteste(tag);
}

}  // namespace qw::groupe
