#include "ronde.h"

#include <string>
#include <vector>

#include "coupe/eliminations.h"
#include "coupe/entiers.h"
#include "coupe/tableau.h"
#include "saisie/saisies.h"

namespace qovi::db::coupe {

namespace {

// What one call wrote, to take it back on failure.
class Ecrits {
 public:
  explicit Ecrits(Tournoi& t, int ronde) : t_(t), ronde_(ronde) {}
  void nbr_rondes(const std::string& avant) { nbr_rondes_avant_ = avant; }
  void paire(int blanc) { paires_.push_back(blanc); }
  void joker(int ref, const Partie& avant) { jokers_.emplace_back(ref, avant); }

  // Best effort, newest first: the error that stopped the round is the one the caller gets.
  void defaire() noexcept {
    for (auto it = jokers_.rbegin(); it != jokers_.rend(); ++it)
      essayer([&] { t_._set_partie(it->first, ronde_, it->second.cl, it->second.adv, it->second.res); });
    for (auto it = paires_.rbegin(); it != paires_.rend(); ++it)
      essayer([&] { t_.desapparier(ronde_, *it); });
    if (nbr_rondes_avant_) essayer([&] { t_.set_info("NbrRondes", *nbr_rondes_avant_); });
  }

 private:
  template <class F>
  static void essayer(F f) noexcept {
    try {
      f();
    } catch (...) {
    }
  }
  Tournoi& t_;
  int ronde_;
  std::optional<std::string> nbr_rondes_avant_;
  std::vector<int> paires_;
  std::vector<std::pair<int, Partie>> jokers_;
};

void ecrire_tables(Tournoi& t, int ronde, const Objet& tables) {
  auto record = reglages(t).value_or(Objet::object());
  Objet toutes =
      record.contains("tables") && record["tables"].is_object() ? record["tables"] : Objet::object();
  toutes[std::to_string(ronde)] = tables;
  _ecrire_reglage(t, Objet{{"tables", toutes}});
}

}  // namespace

int apparier_ronde(Tournoi& t, int ronde) {
  if (auto texte = probleme(t)) throw std::invalid_argument(*texte);
  // The list first: an undecided match or an incomplete draw then leaves the file untouched.
  auto liste = appariements_ronde(t, ronde);
  Ecrits ecrits(t, ronde);
  try {
    int voulu = nb_rondes(t);
    if (ronde == 1 && t.nbr_rondes() != voulu) {
      ecrits.nbr_rondes(t.info_de("NbrRondes").value_or(""));
      t.set_info("NbrRondes", std::to_string(voulu));
    }
    maj_eliminations(t);
    Objet tables = Objet::object();
    for (const Table& e : liste) {
      if (!e.noir) {
        const Partie avant = t.joueurs().at(e.blanc).parties.at(static_cast<std::size_t>(ronde));
        t.joker(e.blanc, ronde, 6);
        ecrits.joker(e.blanc, avant);
        continue;
      }
      t.apparier(ronde, e.blanc, *e.noir);
      ecrits.paire(e.blanc);
      tables[std::to_string(e.blanc)] = e.table;
    }
    ecrire_tables(t, ronde, tables);
  } catch (...) {
    ecrits.defaire();
    throw;
  }
  saisies::noter_appariement(t, ronde);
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
