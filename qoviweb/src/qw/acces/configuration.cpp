// Pauses and the configuration record of /api/config.
#include <algorithm>

#include "acces/acces.h"
#include "acces/fil/thread_acces.h"

namespace qw {

bool Acces::pause() const {
  // Both sets are held for the whole test, so they cannot change or vanish while being compared.
  const auto tags = this->tags();
  const auto pauses = this->pauses();
  // `all_of` is true for an empty range: without the first test, a server with no tournament would
  // count as paused.
  return !tags->empty() &&
         std::all_of(tags->begin(), tags->end(), [&](const auto& t) { return pauses->contains(t); });
}

void Acces::pause(bool oui) {
  const auto tags = this->tags();
  // Replaces the whole set: resuming also lifts the pauses set on single tournaments.
  definir_pauses(oui ? EnsembleTags(tags->begin(), tags->end()) : EnsembleTags());
}

bool Acces::en_pause(const std::string& tag) const { return pauses()->contains(tag); }

void Acces::_refuser_si_pause(const std::string& tag) const {
  if (en_pause(tag)) throw EnPause(tag);
}

Tags Acces::tags_ouverts() {
  Tags tags;
  // Off the access thread the list is empty rather than an error.
  if (ThreadAcces* thread = ThreadAcces::courant()) {
    // Comes before the loop because a tournament reopened here is added to `thread->tournois` and
    // belongs in the list.
    _rouvrir_verrouilles();
    for (const auto& [tag, ouvert] : thread->tournois) tags.push_back(tag);
  }
  return tags;
}

Json Acces::_config_de_remplacement(const std::string& tag, const EnsembleTags& arbitre, const char* marque,
                                    const Json& valeur) {
  Json r;
  {
    // The lock covers only the copy; `r` is then changed freely without touching the remembered
    // record.
    std::lock_guard verrou(memo_mutex_);
    if (const auto it = configs_lues_.find(tag); it != configs_lues_.end()) r = it->second;
  }
  if (r.is_null()) {
    const auto ev = evenement();
    const TournoiOuvert* ouvert = ThreadAcces::courant() ? ThreadAcces::courant()->trouver(tag) : nullptr;
    r["tag"] = tag;
    r["nom"] = tag;
    r["couleur"] = ouvert ? ouvert->te->couleur : std::string();
    r["nbr_rondes"] = 0;
    r["protege"] = ev && !ev->groupe_mot_de_passe.empty();
    r["ordre"] = ev && ouvert ? ev->rang(*ouvert->te) : 0;
  }
  // Set again even on a remembered record, which carries the arbiter rights of the request that
  // stored it and the pause of that time.
  r["arbitre"] = arbitre.contains(tag);
  r["pause"] = en_pause(tag);
  r[marque] = valeur;
  return r;
}

Json Acces::_config(const EnsembleTags& arbitre) {
  const auto ev = evenement();
  Json tournois = Json::array();
  Json occupes = Json::array();
  for (const auto& tag : tags_ouverts()) {
    // One tournament held by another program leaves the others' configuration readable.
    try {
      tournois.push_back(_sur(tag, [&](const common3::TournoiEvenement& te, qovi::db::Tournoi& t) {
        t.load_info();
        Json r;
        r["tag"] = tag;
        r["nom"] = t.nom();
        r["couleur"] = te.couleur;
        r["nbr_rondes"] = t.nbr_rondes();
        r["protege"] = ev && !ev->groupe_mot_de_passe.empty();
        r["arbitre"] = arbitre.contains(tag);
        r["ordre"] = ev ? ev->rang(te) : 0;
        r["pause"] = en_pause(tag);
        std::lock_guard verrou(memo_mutex_);
        // Remembered so that `_config_de_remplacement` can still give name and rounds once the
        // file cannot be read.
        configs_lues_[tag] = r;
        return r;
      }));
    } catch (const Indisponible&) {
      tournois.push_back(_config_de_remplacement(tag, arbitre, "occupe", true));
      occupes.push_back(tag);
    } catch (const std::exception& e) {
      // Moved away, a pipe, written over: the others are still served, and the pages say which is away.
      if (!panne_du_fichier(e)) throw;
      // The record carries the sentence to show, where a busy tournament carries just true.
      tournois.push_back(_config_de_remplacement(tag, arbitre, "illisible", tournoi_illisible(tag)));
      occupes.push_back(tag);
    }
  }
  Json c;
  c["params"] = params();
  c["evenement"] = ev ? ev->nom : std::string();
  // Only 0 falls back to the default here, whereas the tables per page below must be above 0 to be
  // used.
  c["rafraichissement"] = ev && ev->page_refresh != 0 ? ev->page_refresh : RAFRAICHISSEMENT;
  c["tables_par_onglet"] = ev && ev->table_per_page > 0 ? ev->table_per_page : TABLES_PAR_ONGLET;
  c["pause"] = pause();
  c["annonce"] = _annonce();
  c["tournois"] = std::move(tournois);
  // Present only when a tournament could not be read; this key is what stops `Boost::terminer`
  // from keeping the answer.
  if (!occupes.empty()) c[OCCUPES] = std::move(occupes);
  return c;
}

}  // namespace qw
