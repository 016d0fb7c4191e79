// Undo of player operations (additions, deletions, transfers between open tournaments).
#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "fichier/tournoi.h"

namespace qovi::db {

namespace {

// Keeps a tournament's undo list and plays its last entry backwards. New entries get their order
// from one process-wide counter, so the last undo of several open tournaments can be compared. A
// transfer folds the source's deletion and the target's addition into one entry shared by both
// lists, and a run of additions can be folded into a group. Undoing works on the back of the list,
// and the entry leaves it only once its rows are restored or removed.
std::atomic<std::uint64_t> compteur_ordre{0};

std::shared_ptr<Annulation> extraire_dernier(std::vector<std::shared_ptr<Annulation>>& l,
                                             const std::string& genre, int ref) {
  for (auto it = l.rbegin(); it != l.rend(); ++it)
    if ((*it)->genre == genre && (*it)->ref == ref) {
      auto a = *it;
      // A reverse iterator's base lies one past its element, so stepping on once gives the forward
      // iterator of the element found.
      l.erase(std::next(it).base());
      return a;
    }
  return nullptr;
}

}  // namespace

void Tournoi::enregistrer(std::shared_ptr<Annulation> a) {
  a->ordre = ++compteur_ordre;
  annulations.push_back(std::move(a));
}

void Tournoi::retirer_annulation(const Annulation* a) {
  annulations.erase(std::remove_if(annulations.begin(), annulations.end(),
                                   [a](const std::shared_ptr<Annulation>& x) { return x.get() == a; }),
                    annulations.end());
}

void Tournoi::noter_transfert(Tournoi& cible, int ref, int ref_cible) {
  auto t = std::make_shared<Annulation>();
  t->genre = "transfert";
  t->ref = ref;
  t->ref_cible = ref_cible;
  t->source = this;
  t->cible = &cible;
  // Without a recorded deletion colonnes stays empty, and defaire then puts nothing back in the
  // source.
  if (auto s = extraire_dernier(annulations, "suppression", ref)) {  // a move, not a copy
    t->colonnes = std::move(s->colonnes);
    t->ligne = std::move(s->ligne);
  }
  extraire_dernier(cible.annulations, "ajout", ref_cible);
  if (const Joueur* j = cible.joueur(ref_cible)) t->nom = j->nom_complet();
  enregistrer(t);
  // Pushed directly, since enregistrer would stamp the shared entry a second time.
  if (&cible != this) cible.annulations.push_back(t);
}

void Tournoi::regrouper_ajouts(std::size_t avant) {
  // With avant at 3, a list of 4 holds one new entry, which stays ungrouped.
  if (annulations.size() <= avant + 1) return;
  auto g = std::make_shared<Annulation>();
  g->genre = "groupe";
  g->groupe.assign(annulations.begin() + static_cast<std::ptrdiff_t>(avant), annulations.end());
  g->ref = g->groupe.front()->ref;
  annulations.resize(avant);
  enregistrer(g);
}

std::string Tournoi::libelle_annulation() const {
  if (annulations.empty()) return {};
  const Annulation& a = *annulations.back();
  if (a.genre == "ajout") return "Annuler l'ajout de " + a.nom;
  if (a.genre == "suppression") return "Annuler la suppression de " + a.nom;
  if (a.genre == "transfert") return "Annuler le transfert de " + a.nom;
  return "Annuler l'ajout de " + std::to_string(a.groupe.size()) + " joueurs";
}

std::uint64_t Tournoi::ordre_annulation() const {
  return annulations.empty() ? 0 : annulations.back()->ordre;
}

std::optional<int> Tournoi::defaire(Annulation& a) {
  if (a.genre == "ajout") {
    supprimer_ligne(a.ref);
    return std::nullopt;
  }
  if (a.genre == "suppression") return inserer_ligne(a.colonnes, a.ligne, a.ref);
  if (a.genre == "transfert") {
    // The target's row goes first: if its player is paired this throws before the source gets him
    // back.
    a.cible->supprimer_ligne(a.ref_cible);
    std::optional<int> ref;
    if (!a.colonnes.empty()) ref = a.source->inserer_ligne(a.colonnes, a.ligne, a.ref);
    Tournoi* autre = a.source == this ? a.cible : a.source;
    if (autre != this) autre->retirer_annulation(&a);
    return a.source == this ? ref : std::nullopt;
  }
  std::optional<int> premier;
  // Undone last to first, so premier ends as the ref of the earliest entry that gave one.
  for (auto it = a.groupe.rbegin(); it != a.groupe.rend(); ++it) {
    auto ref = defaire(**it);
    if (ref) premier = ref;
  }
  return premier;
}

std::optional<int> Tournoi::annuler() {
  if (annulations.empty()) throw std::invalid_argument("Rien à annuler");
  // This shared pointer keeps the entry alive; if defaire throws, the entry stays on the list.
  auto a = annulations.back();
  auto ref = defaire(*a);
  retirer_annulation(a.get());
  return ref;
}

}  // namespace qovi::db
