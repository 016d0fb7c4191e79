/*
 * Runs the configured engines one after another on the same round and collects each one's pairs or
 * error text, its duration and the board numbers. The round's boards are first copied out as
 * "Actuel", then replaced by unpaired records in memory, so that each engine starts from the same
 * state. Each list of pairs is also laid over those records for a moment to ask the tournament
 * model for its own numbering. Both replacements undo themselves on leaving their scope, the inner
 * one first.
 */
#include "appariement/ronde/comparaison.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <typeinfo>

#include "appariement/configuration/choix_moteur.h"
#include "appariement/configuration/liste_moteurs.h"
#include "appariement/configuration/parametres.h"
#include "appariement/ronde/verification.h"
#include "reference/referentiel.h"
#include "reference/reglages_xni.h"
#include "saisie/numerotation.h"

namespace qovi::appariement {

namespace fs = std::filesystem;

namespace {

CleTable cle(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

CleTable cle_de(const db::Appariement& a) { return cle(a.blanc->ref, a.noir ? a.noir->ref : db::EXEMPT_REF); }

db::Partie disponible() { return {"R", std::nullopt, 0, false}; }

// Records of the round replaced in memory only, each put back as it was whatever happens.
class Remplacements {
 public:
  // Keeps pointers to the tournament's players, so the model must outlive this object and not be
  // reloaded meanwhile. Players without a record for the round are left out, and replacing theirs
  // does nothing.
  Remplacements(db::Tournoi& t, int ronde) : ronde_(static_cast<std::size_t>(ronde)) {
    for (auto* j : t.liste_joueurs())
      if (ronde_ < j->parties.size()) joueurs_[j->ref] = j;
  }
  ~Remplacements() {
    for (const auto& [ref, partie] : anciennes_) joueurs_.at(ref)->parties[ronde_] = partie;
  }
  Remplacements(const Remplacements&) = delete;
  Remplacements& operator=(const Remplacements&) = delete;

  void remplacer(int ref, db::Partie nouvelle) {
    auto it = joueurs_.find(ref);
    if (it == joueurs_.end()) return;
    auto& partie = it->second->parties[ronde_];
    // try_emplace keeps the first record saved: a Ref replaced twice still gets back the one it
    // had at the start.
    anciennes_.try_emplace(ref, partie);
    partie = std::move(nouvelle);
  }

 private:
  std::size_t ronde_;
  std::map<int, db::Joueur*> joueurs_;
  std::map<int, db::Partie> anciennes_;
};

std::string nom_type(const std::exception& e) {
  int etat = 0;
  // __cxa_demangle allocates with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> nom(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &etat),
                                             std::free);
  return etat == 0 && nom ? nom.get() : typeid(e).name();
}

void verifier_programme(const Moteur& m) {
  if (m.commande.starts_with("@")) return;
  const common3::XniFile doc = db::lire_reglages(app_xni());
  auto programme = programme_moteur(doc, m.nom);
  // Sections that give no program pass: their command alone decides.
  if (programme && !fs::is_regular_file(*programme))
    throw AppariementError("Programme introuvable : " + *programme);
}

void essayer(db::Tournoi& tournoi, int ronde, const Moteur& m, Comparaison& c) {
  const auto debut = std::chrono::steady_clock::now();
  try {
    verifier_programme(m);
    auto paires = calculer(tournoi, ronde, false, m).first;
    auto tables = _tables(tournoi, ronde, paires);
    // Stored only once the boards are known too, so a failure in _tables leaves one error entry
    // and no pairs.
    c.resultats.emplace_back(m.nom, std::move(paires));
    c.tables.emplace_back(m.nom, std::move(tables));
  } catch (const AppariementError& e) {
    c.resultats.emplace_back(m.nom, e.what());
  } catch (const std::exception& e) {
    c.resultats.emplace_back(m.nom, nom_type(e) + " : " + e.what());
  }
  // Reached after a failure as well: each engine tried has a duration.
  c.durees.emplace_back(m.nom,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
}

}  // namespace

Tables _tables(db::Tournoi& tournoi, int ronde, const std::vector<PaireRefs>& paires) {
  // Starts one below the first board number: with 11 set, the engine's first two games get 11 and
  // 12, and a bye takes no number.
  int n = db::numerotation::reglage(tournoi.path()).second - 1;
  std::map<CleTable, int> moteur;
  for (const auto& [b, noir] : paires)
    if (noir != db::EXEMPT_REF) moteur[cle(b, noir)] = ++n;
  Tables tables;
  {
    Remplacements poses(tournoi, ronde);
    for (const auto& [b, noir] : paires) {
      poses.remplacer(b, {"B", noir, 0, true});
      if (noir != db::EXEMPT_REF) poses.remplacer(noir, {"N", b, 0, true});
    }
    // The boards the program would give these pairs now, not the order fixed for the round.
    for (const auto& a : tournoi.appariements_calcules(ronde)) {
      auto k = cle_de(a);
      auto it = moteur.find(k);
      tables.push_back({k, {it == moteur.end() ? std::nullopt : std::optional(it->second), a.board}});
    }
  }
  return tables;
}

Comparaison comparer(db::Tournoi& tournoi, int ronde, const std::optional<std::vector<std::string>>& noms) {
  _refuser_ronde(tournoi, ronde);
  _refuser_ronde_precedente(tournoi, ronde);
  Comparaison c;
  Tables actuel;
  for (const auto& a : tournoi.appariements(ronde)) {
    c.actuels.emplace_back(a.blanc->ref, a.noir ? a.noir->ref : db::EXEMPT_REF);
    actuel.push_back({cle_de(a), {std::nullopt, a.board}});
  }
  if (!c.actuels.empty()) c.tables.emplace_back("Actuel", std::move(actuel));
  Remplacements mis_de_cote(tournoi, ronde);
  // Only paired records are set aside; an absence stays, so that player is not offered to the
  // engines.
  for (const auto* j : tournoi.liste_joueurs())
    if (_partie(*j, ronde).appariee) mis_de_cote.remplacer(j->ref, disponible());
  _refuser_trop_peu(_disponibles(tournoi, ronde), ronde);
  for (const auto& m : moteurs()) {
    // The names only filter: the order stays that of the settings, and an unknown name adds
    // nothing.
    if (noms && std::find(noms->begin(), noms->end(), m.nom) == noms->end()) continue;
    essayer(tournoi, ronde, m, c);
  }
  return c;
}

}  // namespace qovi::appariement
