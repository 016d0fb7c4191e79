/*
 * Gathers the cards of an event's tournaments and waiting list, then looks for one player entered
 * in several places. Cards are bucketed by identity key, only pairs within a bucket are compared,
 * sure matches are merged into groups, and doubtful pairs are kept aside until the merging is
 * done. The search for one given player reuses the same reading but compares his card with each
 * presence directly.
 */
#include "registre/rapprochement/presences.h"

#include <fmt/format.h>

#include <iterator>
#include <map>
#include <set>

#include "registre/attente/inscription.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/identite/identite.h"
#include "xni/unicode.h"

namespace qovi::db::registre {

namespace fs = std::filesystem;

namespace {

// Disjoint sets over positions in a list: two positions belong to one group exactly when they have
// the same root.
class Forets {
 public:
  explicit Forets(std::size_t n) : parent_(n) {
    for (std::size_t i = 0; i < n; ++i) parent_[i] = i;
  }
  std::size_t racine(std::size_t i) {
    while (parent_[i] != i) {
      // Each step links a node to its grandparent, which shortens later walks without changing any
      // root.
      parent_[i] = parent_[parent_[i]];
      i = parent_[i];
    }
    return i;
  }
  // Which root survives depends on the argument order, so a root identifies a group but says
  // nothing about its place in the list.
  void unir(std::size_t i, std::size_t j) { parent_[racine(i)] = racine(j); }

 private:
  std::vector<std::size_t> parent_;
};

}  // namespace

std::string Presence::nom_complet() const {
  // Trimming removes the joining space when one of the two names is missing.
  return std::string(
      common3::xni::trim(texte_vrai(champ(fiche, "Nom")) + " " + texte_vrai(champ(fiche, "Prenom"))));
}

LecturePresences lire_presences(const common3::Evenement& ev, const Ouverts& ouverts, bool avec_registre) {
  auto fichiers = fichiers_tournois(ev);
  std::error_code ec;
  // The waiting list is added only if its file exists, so its absence gives no message, unlike
  // that of a tournament.
  if (const std::string attente = chemin_registre(ev);
      avec_registre && !attente.empty() && fs::is_regular_file(attente, ec))
    fichiers.emplace_back(std::string(NOM_REGISTRE), attente);
  LecturePresences lu;
  for (const auto& [nom, chemin] : fichiers) {
    if (!fs::is_regular_file(chemin, ec)) {
      lu.messages.push_back(fmt::format("{} : fichier introuvable ({})", nom, chemin.string()));
      continue;
    }
    try {
      // Cards are collected per file first, so that a failure partway leaves none of that file's
      // presences in the result.
      std::vector<Presence> du_fichier;
      for (auto& [ref, fiche] : fiches_de(chemin, ouverts))
        du_fichier.push_back({nom, chemin.string(), ref, std::move(fiche)});
      std::move(du_fichier.begin(), du_fichier.end(), std::back_inserter(lu.presences));
    } catch (const std::exception& e) {
      lu.messages.push_back(fmt::format("{} : illisible ({})", nom, e.what()));
      lu.illisibles.push_back(nom);
    }
  }
  return lu;
}

std::pair<std::vector<Presence>, std::vector<std::string>> presences(const common3::Evenement& ev,
                                                                     const Ouverts& ouverts,
                                                                     bool avec_registre) {
  auto lu = lire_presences(ev, ouverts, avec_registre);
  return {std::move(lu.presences), std::move(lu.messages)};
}

std::pair<std::vector<std::vector<Presence>>, std::vector<std::vector<Presence>>> groupes_doublons(
    const std::vector<Presence>& liste) {
  Forets forets(liste.size());
  // The map iterates in key order; this list keeps the order of first appearance, which fixes the
  // order of the doubtful pairs and so which one of several is reported.
  std::vector<Cle> ordre_cles;
  std::map<Cle, std::vector<std::size_t>> par_cle;
  for (std::size_t i = 0; i < liste.size(); ++i)
    for (auto& c : cles(liste[i].fiche)) {
      auto [it, nouvelle] = par_cle.try_emplace(c);
      if (nouvelle) ordre_cles.push_back(c);
      it->second.push_back(i);
    }
  std::vector<std::pair<std::size_t, std::size_t>> peut_etre;
  // Two cards sharing several keys are compared once per key. That is harmless: joining twice
  // changes nothing, and a repeated doubtful pair is filtered out below.
  for (const auto& c : ordre_cles) {
    const auto& positions = par_cle[c];
    for (std::size_t a = 0; a < positions.size(); ++a)
      for (std::size_t b = a + 1; b < positions.size(); ++b) {
        const std::size_t i = positions[a], j = positions[b];
        const auto verdict = meme_joueur(liste[i].fiche, liste[j].fiche);
        if (verdict == OUI)
          forets.unir(i, j);
        else if (verdict == PEUT_ETRE)
          peut_etre.emplace_back(i, j);
      }
  }
  std::vector<std::vector<Presence>> groupes;
  std::map<std::size_t, std::size_t> groupe_de_racine;
  for (std::size_t i = 0; i < liste.size(); ++i) {
    // Groups are numbered by their first member in the list, whatever their root, so the result
    // follows the input order.
    auto [it, nouveau] = groupe_de_racine.try_emplace(forets.racine(i), groupes.size());
    if (nouveau) groupes.emplace_back();
    groupes[it->second].push_back(liste[i]);
  }
  std::vector<std::vector<Presence>> surs;
  for (auto& g : groupes)
    if (g.size() >= 2) surs.push_back(std::move(g));
  std::vector<std::vector<Presence>> douteux;
  std::set<std::pair<std::size_t, std::size_t>> vus;
  // This must wait until all sure matches are joined: a doubtful pair may turn out to be in one
  // group through a third card, and is then dropped.
  for (const auto& [i, j] : peut_etre) {
    const std::size_t ri = forets.racine(i), rj = forets.racine(j);
    if (ri == rj) continue;
    // Ordering the two roots makes (x, y) and (y, x) one entry. With cards d, F, a, where F and a
    // are joined by code, d/F is reported and d/a is not, since both link the same two groups.
    if (vus.insert(std::minmax(ri, rj)).second) douteux.push_back({liste[i], liste[j]});
  }
  return {std::move(surs), std::move(douteux)};
}

std::vector<Presence> inscrit_ailleurs(const common3::Evenement& ev, const Fiche& fiche,
                                       const Ouverts& ouverts, const std::vector<fs::path>& sauf) {
  std::set<std::string> exclus;
  // Both sides are normalised before comparison, so "./sous/../a.dade" excludes the same file as
  // its full path.
  for (const auto& p : sauf) exclus.insert(chemin_normalise(p));
  std::vector<Presence> trouvees;
  // Only OUI counts: a card with the same name but no proof is not returned.
  for (auto& p : presences(ev, ouverts).first)
    if (!exclus.contains(chemin_normalise(p.chemin)) && meme_joueur(p.fiche, fiche) == OUI)
      trouvees.push_back(std::move(p));
  return trouvees;
}

}  // namespace qovi::db::registre
