/*
 * Decides which referee entries still count, in two parts. The free functions are pure passes over
 * a list of entries: logouts are matched to logins by device, then ended or surplus entries are
 * marked for dropping, with nothing changed in the list itself. AttenteListe is a small state
 * machine: commencer arms it with the numbers to be proved, prouve and reponse gather evidence per
 * member, and the reply that completes the evidence disarms it. An entry must reach prouve before
 * the reply that relies on it reaches reponse.
 */
#include "groupe/droits/droits_arbitre.h"

#include <algorithm>

namespace qw::groupe {

namespace {

long long numero(const Json& a) { return a["numero"].get<long long>(); }

// The devices the logouts of a list name, looked up once per login rather than the list scanned again.
struct Sorties {
  explicit Sorties(const std::vector<Json>& actes) {
    for (const auto& a : actes)
      if (sortie_arbitre(a)) {
        // An empty digest stays out of the set, otherwise one logout without a digest would end
        // every login that lacks one.
        if (const auto appareil = texte_de(a, "appareil"); !appareil.empty()) appareils.insert(appareil);
        for (const auto& e : a["empreintes"]) empreintes.insert(e.get<std::string>());
      }
  }
  bool finit(const Json& connexion) const {
    if (appareils.contains(texte_de(connexion, "appareil"))) return true;
    return std::any_of(connexion["empreintes"].begin(), connexion["empreintes"].end(),
                       [this](const Json& e) { return empreintes.contains(e.get<std::string>()); });
  }
  std::set<std::string> appareils, empreintes;
};

}  // namespace

bool acte_arbitre(const Json& a) { return texte_de(a, "genre") == "arbitre"; }

bool sortie_arbitre(const Json& a) { return acte_arbitre(a) && !a["connecte"].get<bool>(); }

bool meme_appareil(const Json& a, const Json& b) {
  const auto appareil = texte_de(a, "appareil");
  // Two different digests do not settle it: the fingerprints are still compared.
  if (!appareil.empty() && appareil == texte_de(b, "appareil")) return true;
  return std::any_of(a["empreintes"].begin(), a["empreintes"].end(), [&b](const Json& e) {
    return std::find(b["empreintes"].begin(), b["empreintes"].end(), e) != b["empreintes"].end();
  });
}

bool connexion_finie(const Json& connexion, const std::vector<Json>& actes, double maintenant) {
  // The end is exclusive: a login whose "fin" equals `maintenant` is already over.
  return connexion["fin"].get<double>() <= maintenant ||
         std::any_of(actes.begin(), actes.end(),
                     [&](const Json& b) { return sortie_arbitre(b) && meme_appareil(connexion, b); });
}

bool connexion_en_cours(const std::vector<Json>& actes, const std::string& appareil, double maintenant) {
  if (appareil.empty()) return false;
  const Sorties sorties(actes);
  return std::any_of(actes.begin(), actes.end(), [&](const Json& a) {
    return acte_arbitre(a) && a["connecte"].get<bool>() && texte_de(a, "appareil") == appareil &&
           a["fin"].get<double>() > maintenant && !sorties.finit(a);
  });
}

bool sortie_a_diffuser(bool droits_ici, bool connexion_tenue) { return droits_ici || connexion_tenue; }

std::vector<bool> a_elaguer(const std::vector<Json>& actes, double maintenant, bool prouves) {
  std::vector<bool> r(actes.size(), false);
  std::map<std::string, long long> derniers;
  for (const auto& a : actes) {
    auto& d = derniers[texte_de(a, "auteur")];
    d = std::max(d, numero(a));
  }
  const auto dernier = [&](const Json& a) { return numero(a) == derniers[texte_de(a, "auteur")]; };
  if (prouves) {
    const Sorties sorties(actes);
    for (std::size_t i = 0; i < actes.size(); ++i) {
      const auto& a = actes[i];
      // An author's highest number is kept even when its login has ended.
      if (!acte_arbitre(a) || dernier(a)) continue;
      // With "fin" at 1000000, a login may go from 1000000, but a logout only from 1086400.
      r[i] = sortie_arbitre(a) ? a["fin"].get<double>() + JOUR <= maintenant
                               : a["fin"].get<double>() <= maintenant || sorties.finit(a);
    }
  }
  // What is left, per author, within its share: the oldest go first.
  std::map<std::string, std::pair<std::size_t, std::size_t>> par_auteur;  // (entries, bytes)
  // The newest entry weighs in its author's totals although the next loop never drops it.
  for (std::size_t i = 0; i < actes.size(); ++i)
    if (!r[i]) {
      auto& [nombre, octets] = par_auteur[texte_de(actes[i], "auteur")];
      ++nombre;
      octets += actes[i].dump().size();
    }
  // Entries go from the front of the list, so "oldest first" relies on the order of `actes`.
  // Without the password, an author with 203 small entries, newest last, loses the first three;
  // the running count is then 200 and the rest stay.
  for (std::size_t i = 0; i < actes.size(); ++i) {
    if (r[i] || dernier(actes[i])) continue;
    auto& [nombre, octets] = par_auteur[texte_de(actes[i], "auteur")];
    if ((prouves || nombre <= ACTES_PAR_AUTEUR) && octets <= OCTETS_PAR_AUTEUR) continue;
    r[i] = true;
    --nombre;
    octets -= actes[i].dump().size();
  }
  return r;
}

void AttenteListe::commencer(std::map<std::string, long long> tenus) {
  attend_ = true;
  // An author held at 0 has no entry anyone could hand back, so requiring its proof would block
  // couvre.
  std::erase_if(tenus, [](const auto& t) { return t.second <= 0; });
  tenus_ = std::move(tenus);
  preuves_.clear();
  toutes_.clear();
  // Reset here and not in arreter, so that levee still tells how the hold lifted once it is over.
  levee_.reset();
}

void AttenteListe::arreter() {
  attend_ = false;
  tenus_.clear();
  preuves_.clear();
  toutes_.clear();
}

std::map<std::string, long long> AttenteListe::vus_annonces(std::map<std::string, long long> vus) const {
  if (!attend_) return vus;
  // If the file held 7 and `vus` says 7, 6 is announced; a 9 stays 9.
  for (const auto& [auteur, n] : tenus_)
    if (auto it = vus.find(auteur); it != vus.end() && it->second <= n) it->second = n - 1;
  return vus;
}

void AttenteListe::prouve(const std::string& source, const std::string& auteur, long long n) {
  if (!attend_ || !tenus_.contains(auteur)) return;
  auto& p = preuves_[source][auteur];
  p = std::max(p, n);
}

bool AttenteListe::couvre(const std::string& source) const {
  const auto p = preuves_.find(source);
  // With nothing in `tenus_` this is true for any source, even one that proved nothing.
  return std::all_of(tenus_.begin(), tenus_.end(), [&](const auto& t) {
    if (p == preuves_.end()) return false;
    const auto it = p->second.find(t.first);
    return it != p->second.end() && it->second >= t.second;
  });
}

bool AttenteListe::reponse(const std::string& source, bool attend, bool toute, bool arbitre,
                           const std::set<std::string>& membres) {
  if (!attend_) return false;
  // The latest reply replaces the earlier one, so a partial reply withdraws a complete one.
  toutes_[source] = toute;
  if (toute && !attend && arbitre && couvre(source)) {
    // The empty set is excluded because all_of would be true for it and lift the hold with no
    // member heard.
    levee_ = source;
  } else if (!membres.empty() && std::all_of(membres.begin(), membres.end(), [this](const std::string& m) {
               const auto it = toutes_.find(m);
               return it != toutes_.end() && it->second;
             })) {
    levee_ = std::string();
  } else {
    return false;
  }
  arreter();
  return true;
}

// Proofs already given are kept; only the path needing every member has to wait for a new reply.
void AttenteListe::sans_reponse(const std::string& source) { toutes_.erase(source); }

void AttenteListe::oublier(const std::string& membre) {
  toutes_.erase(membre);
  preuves_.erase(membre);
  // Entries of a departed author no longer need proving, but the hold is only judged again at the
  // next reponse.
  tenus_.erase(membre);
}

std::vector<std::string> AttenteListe::attendus(const std::set<std::string>& membres) const {
  std::vector<std::string> r;
  if (!attend_) return r;
  for (const auto& m : membres)
    if (const auto it = toutes_.find(m); it == toutes_.end() || !it->second) r.push_back(m);
  return r;
}

}  // namespace qw::groupe
