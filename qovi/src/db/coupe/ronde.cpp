#include "ronde.h"

#include <string>
#include <vector>

#include "coupe/eliminations.h"
#include "coupe/entiers.h"
#include "coupe/tableau.h"
#include "export/journal.h"
#include "saisie/saisies.h"

namespace qovi::db::coupe {

namespace {

void ecrire_tables(Tournoi& t, int ronde, const Objet& tables, const saisies::Origine& origine) {
  auto record = reglages(t).value_or(Objet::object());
  Objet toutes =
      record.contains("tables") && record["tables"].is_object() ? record["tables"] : Objet::object();
  toutes[std::to_string(ronde)] = tables;
  regler(t, Objet{{"tables", toutes}}, origine);
}

}  // namespace

int apparier_ronde(Tournoi& t, int ronde, const std::map<std::string, std::string>& infos) {
  if (auto texte = probleme(t)) throw std::invalid_argument(*texte);
  // The list first: an undecided match or an incomplete draw then leaves the file untouched.
  auto liste = appariements_ronde(t, ronde);
  const std::optional<std::string> nbr_rondes_avant = t.info_de("NbrRondes");
  std::map<std::string, std::string> infos_avant;
  for (const auto& [variable, valeur] : infos) infos_avant[variable] = t.info_de(variable).value_or("");
  const int voulu = nb_rondes(t);
  const bool nbr_rondes = ronde == 1 && t.nbr_rondes() != voulu;
  std::map<int, std::string> statuts;  // the jokers' statuses before the round, for the journal
  Objet tables = Objet::object();
  try {
    EcritureTournoi tx(t);
    if (!infos.empty()) t.set_infos(infos);
    if (nbr_rondes) t.set_info("NbrRondes", std::to_string(voulu));
    t.set_ronde_active(ronde);
    maj_eliminations(t);
    std::vector<std::pair<int, int>> paires;
    std::map<int, int> jokers;
    for (const Table& e : liste) {
      if (!e.noir) {
        jokers[e.blanc] = 6;
        if (const Joueur* j = t.joueur(e.blanc); j && static_cast<std::size_t>(ronde) < j->parties.size())
          statuts[e.blanc] = statut_absence(j->parties[static_cast<std::size_t>(ronde)]);
        continue;
      }
      paires.emplace_back(e.blanc, *e.noir);
      tables[std::to_string(e.blanc)] = e.table;
    }
    t.apparier_ronde(ronde, paires, jokers, true);
    // The lines and the draw's boards land with the round: one step.
    saisies::en_une_ecriture(t, {}, EcritureTournoi::SiModifie::laisser, [&](const saisies::Origine& o) {
      // The number of rounds first: a replay pairs the round into a tournament that has it.
      if (nbr_rondes) saisies::noter_info(t, "NbrRondes", nbr_rondes_avant.value_or(""), o);
      for (const auto& [variable, avant] : infos_avant) saisies::noter_info(t, variable, avant, o);
      saisies::noter_appariement(t, ronde, o);
      saisies::noter_jokers(t, ronde, statuts, o);
      ecrire_tables(t, ronde, tables, o);
    });
    tx.valider();
  } catch (...) {
    try {
      // The rollback took the file back: memory follows it.
      t.relire();
    } catch (...) {
      // The error that stopped the round is the one the caller gets.
    }
    throw;
  }
  return static_cast<int>(liste.size());
}

std::vector<std::string> remarques_tirage(const Tournoi& t) {
  std::map<int, int> par_numero;
  for (const auto& [ref, numero] : lire_numeros(t)) par_numero[numero] = ref;
  std::vector<std::string> lignes;
  for (const auto& [numero, ref] : par_numero)
    if (t.joueurs().count(ref) && retire_avant_ronde1(t, ref))
      lignes.push_back(t.joueurs().at(ref).nom_complet() +
                       " : retiré avant la ronde 1, laissé hors du tirage");
  return lignes;
}

std::optional<std::map<int, int>> tables_ronde(CheminTournoi t, int ronde) {
  auto record = reglages(t).value_or(Objet::object());
  if (!record.contains("tables") || !record["tables"].is_object()) return std::nullopt;
  const Objet& toutes = record["tables"];
  auto it = toutes.find(std::to_string(ronde));
  if (it == toutes.end() || !it->is_object()) return std::nullopt;
  return entiers_json(*it);
}

}  // namespace qovi::db::coupe
