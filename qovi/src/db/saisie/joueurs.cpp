// Players' cards created and deleted, each journaled with the whole card, so that a replay onto an
// earlier copy gives the same card back under the same Ref before the lines that name it.
#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

#include "export/journal.h"
#include "saisie/numerotation.h"
#include "saisie/saisies.h"

namespace qovi::db::saisies {

namespace {

using Json = nlohmann::ordered_json;

Json json_de(const Valeur& v) {
  if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
  if (const auto* x = std::get_if<double>(&v)) return *x;
  return texte(v);  // texts, and dates in their stored form
}

Valeur valeur_de(const Json& j) {
  if (j.is_number_integer()) return j.get<std::int64_t>();
  if (j.is_number_float()) return j.get<double>();
  if (j.is_boolean()) return std::int64_t{j.get<bool>() ? 1 : 0};
  if (j.is_string()) return j.get<std::string>();
  throw std::invalid_argument("valeur de fiche illisible : " + j.dump());
}

EntreeJournal entree_carte(const Joueur& j, std::string_view action, std::string carte) {
  const bool cree = action == ACTION_INSCRIPTION;
  EntreeJournal e{.action = std::string(action),
                  .texte = j.nom_complet() + " : fiche " + (cree ? "créée" : "supprimée") + " (Ref " +
                           std::to_string(j.ref) + ")",
                  .blanc = j.ref};
  (cree ? e.apres : e.avant) = std::move(carte);
  return e;
}

// The tournaments an undo of `a` writes to.
void touches(const Annulation& a, std::set<Tournoi*>& r) {
  for (Tournoi* t : {a.source, a.cible})
    if (t) r.insert(t);
  for (const auto& membre : a.groupe) touches(*membre, r);
}

}  // namespace

std::string carte_journal(const Tournoi& t, const Joueur& j) {
  Json carte = Json::object();
  for (const auto& [colonne, v] : j.fiche)
    if (!est_nul(v)) carte[colonne] = json_de(v);
  // The text "A150" lives beside the file; the row only holds 150.
  if (const std::string fixe = numerotation::texte_fixe(t.path(), j); !fixe.empty()) carte["Fixe"] = fixe;
  return carte.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Fiche lire_carte_journal(std::string_view texte) {
  const Json carte = Json::parse(texte, nullptr, false);
  if (!carte.is_object()) throw std::invalid_argument("fiche illisible dans le journal");
  Fiche f;
  for (const auto& [colonne, v] : carte.items())
    if (!v.is_null()) f[colonne] = valeur_de(v);
  return f;
}

void noter_inscription(Tournoi& t, int ref, const Origine& origine) {
  const Joueur& j = joueur_de(t, ref);
  _noter(t, entree_carte(j, ACTION_INSCRIPTION, carte_journal(t, j)), origine);
  for (int r = 1; r <= t.nbr_rondes() && static_cast<std::size_t>(r) < j.parties.size(); ++r)
    if (const Partie& p = j.parties[static_cast<std::size_t>(r)]; p.cl != "R")
      _noter(t, _entree_absence(t, ref, r, "present", statut_absence(p)), origine);
}

namespace {

// The fixed board goes to the row as its number, its text beside the file.
int ecrire_carte(Tournoi& t, std::optional<int> ref, const Fiche& carte) {
  const auto [ligne, fixe] = numerotation::separer_fixe(carte);
  if (ref)
    t.recreer_joueur(*ref, ligne);
  else
    ref = t.ajouter_joueur(ligne);
  numerotation::noter_fixe(t.path(), *ref, fixe);
  return *ref;
}

}  // namespace

// A card and its lines are one step: a kill after its commit leaves a note whose lines land at the next
// start.
int inscrire(Tournoi& t, const Fiche& fiche, const Origine& origine) {
  int ref = 0;
  // A new card overwrites nothing: another program's write since the read stays.
  dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::laisser, [&](const Origine& o) {
    ref = ecrire_carte(t, std::nullopt, fiche);
    noter_inscription(t, ref, o);
  });
  return ref;
}

void recreer(Tournoi& t, int ref, const Fiche& carte, const Origine& origine) {
  dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::laisser, [&](const Origine& o) {
    ecrire_carte(t, ref, carte);
    noter_inscription(t, ref, o);
  });
}

void supprimer(Tournoi& t, int ref, const Origine& origine, bool annulable) {
  const Joueur j = joueur_de(t, ref);
  const std::string carte = carte_journal(t, j);
  dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::refuser, [&](const Origine& o) {
    t.supprimer_joueur(ref, annulable);
    _noter(t, entree_carte(j, ACTION_SUPPRESSION, carte), o);
  });
}

std::optional<int> annuler(Tournoi& t, const Origine& origine) {
  std::set<Tournoi*> tournois{&t};
  if (!t.annulations.empty()) touches(*t.annulations.back(), tournois);
  std::map<Tournoi*, std::map<int, Joueur>> avant;
  for (Tournoi* x : tournois) avant[x] = x->joueurs();
  const std::optional<int> ref = t.annuler();
  for (Tournoi* x : tournois) {
    const auto& joueurs = avant[x];
    for (const auto& [r, j] : joueurs)
      if (!x->joueur(r)) _noter(*x, entree_carte(j, ACTION_SUPPRESSION, carte_journal(*x, j)), origine);
    std::vector<int> nouveaux;
    for (const auto& [r, j] : x->joueurs())
      if (!joueurs.contains(r)) nouveaux.push_back(r);
    for (int r : nouveaux) noter_inscription(*x, r, origine);
  }
  return ref;
}

}  // namespace qovi::db::saisies
