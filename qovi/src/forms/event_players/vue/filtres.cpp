/*
 * Chooses the rows the list shows, orders them and words the counts. `visibles` passes each row
 * through `_garder`, where every criterion must hold, then sorts the kept rows on the text of the
 * chosen column. It returns positions in the caller's vector, which stays untouched, so they are
 * valid only until that vector changes. No state is kept between calls.
 */
#include "event_players/vue/filtres.h"

#include <fmt/format.h>

#include <algorithm>

#include "affectation/affectation.h"

namespace qovi::forms::event_players {

bool garde_filtre(const Ligne& lg, std::string_view code) {
  if (code == "tous") return lg.sorte != "retire";
  if (code == "signales") return lg.sorte == "doublon" || lg.sorte == "douteux";
  if (code == "registre") return lg.presence && lg.tournoi == reg::NOM_REGISTRE;
  if (code == "identifier") return lg.presence && lg.a_identifier();
  if (code == "retires") return lg.sorte == "retire";
  // An empty status is no information and does not count. Any other text than exactly "payé" does,
  // including "Payé".
  if (code == "paiement") return lg.ins && !lg.ins->Paiement.empty() && lg.ins->Paiement != "payé";
  // An unknown code hides nothing.
  return true;
}

std::string texte_recherche(const Ligne& lg) {
  const auto v = lg.valeurs();
  // The spaces keep the fields apart and let a search run from the name into the first name, as in
  // "dupont eleonore".
  return db::affectation::simplifier(v[2] + " " + v[3] + " " + v[4] + " " + v[11]);
}

bool _garder(const Ligne& lg, const Criteres& c, const ForfaitsDe& forfaits) {
  if (!c.tournoi.empty() && lg.tournoi != c.tournoi) return false;
  if (c.joueurs != 0) {
    // These two filters reject a row without a player before `forfaits` is called. Higher indices
    // do call it for such a row, so the function must accept one.
    if ((c.joueurs == 1 || c.joueurs == 2) && !lg.presence) return false;
    const auto [general, ronde] = forfaits(lg);
    if (!db::filtre_fiche(lg.fiche(), c.joueurs, general, ronde)) return false;
  }
  if (c.manquants && !lg.manquant()) return false;
  if (!garde_filtre(lg, c.filtre)) return false;
  return c.texte.empty() || texte_recherche(lg).find(c.texte) != std::string::npos;
}

Tri tri_apres_clic(const Tri& tri, int col) {
  if (col <= 0) return tri;
  // A second click on the same column reverses the order; a new column starts ascending.
  return {col, col == tri.first ? !tri.second : false};
}

std::vector<std::size_t> visibles(const std::vector<Ligne>& lignes, const Criteres& c, const Tri& tri,
                                  std::string_view classement, const ForfaitsDe& forfaits) {
  // Each key is computed once, since `valeurs` builds all 13 texts. `tri.first` must be from 1 to
  // 13: column 3 reads index 2, and 0 would give an index far out of range.
  std::vector<std::pair<CleTri, std::size_t>> gardees;
  for (std::size_t i = 0; i < lignes.size(); ++i)
    if (_garder(lignes[i], c, forfaits))
      gardees.emplace_back(_cle_tri(lignes[i].valeurs(classement)[static_cast<std::size_t>(tri.first - 1)]),
                           i);
  // Equal keys keep the rows' order in both directions.
  std::stable_sort(gardees.begin(), gardees.end(), [&](const auto& a, const auto& b) {
    // Descending order swaps the operands. Negating the comparison would make equal keys each come
    // before the other, which the sort does not allow.
    return tri.second ? b.first < a.first : a.first < b.first;
  });
  std::vector<std::size_t> indices;
  for (const auto& [cle, i] : gardees) indices.push_back(i);
  return indices;
}

Comptes compter(const std::vector<Ligne>& lignes) {
  Comptes c;
  for (const auto& lg : lignes) {
    c.doublons += lg.sorte == "doublon";
    c.douteux += lg.sorte == "douteux";
    // Counted apart from the row kind, so a duplicate in the waiting list adds to both counts.
    c.en_attente += lg.presence && lg.tournoi == reg::NOM_REGISTRE;
    c.manquants += lg.manquant();
  }
  return c;
}

std::string texte_compte(std::size_t montres, std::size_t total, const Comptes& c) {
  return fmt::format("{} / {} lignes · doublons : {} · même joueur ? : {} · non affectés : {}", montres,
                     total, c.doublons, c.douteux, c.en_attente);
}

std::string libelle_manquants(std::size_t n) { return fmt::format("Manquants du dernier import ({})", n); }

}  // namespace qovi::forms::event_players
