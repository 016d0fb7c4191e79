#include "tournoi/listes/colonnes.h"

#include <stdexcept>

#include <fmt/format.h>

#include "berger/berger.h"
#include "coupe/coupe.h"
#include "export/editions/feuilles_appariement.h"
#include "tournoi/listes/attributs.h"

namespace qovi::forms {

const TableColonnes COLS_JOUEURS = {
    {"", 0},
    {"Ref", 40},
    {"Pts", LARGEUR_PTS},
    {"Nom", 110},
    {"Prénom", 80},
    {"Elo", 56},
    {"", 30},
    {"Né le", 74},
    {"Cat", 40},
    {"Sexe", 48},
    {"Ok", 30},
    {"Payé", 42},
    {"Commentaire", 199},
    {"Club", 180},
    {"Ligue", 46},
    {"Fédération", 74},
    {"N°", 34},
    {"Ty", 30},
    {"Tirage", 50},
};
const TableColonnes COLS_INDISPO = {{"ST", 34}, {"Nom", 100}, {"Prénom", 70}, {"Pts", LARGEUR_PTS}};
const TableColonnes COLS_PAIRINGS = {
    {"Ech.", 38},   {"Ref", 34},          {"Pts", LARGEUR_PTS}, {"Blancs", 150}, {"Res.", 34},
    {"Noirs", 150}, {"Pts", LARGEUR_PTS}, {"Ref", 34},          {"Place", 44},
};
const std::set<int> CENTRE_JOUEURS = {C_NUM, C_NELE, C_CAT, C_SEXE, C_OK, C_TYPE, C_TIRAGE};
const std::set<int> CENTRE_PAIRINGS = {4};

PlanColonnes::PlanColonnes(const TableColonnes& defs, std::set<int> centre)
    : defs_(&defs), centre_(std::move(centre)) {}

bool PlanColonnes::afficher(const std::vector<int>& ids, const Titres& titres) {
  for (int c : ids)
    if (c < 0 || static_cast<std::size_t>(c) >= defs_->size())
      throw std::out_of_range(fmt::format("Colonne inconnue : {}", c));
  auto sig = std::make_pair(ids, titres);
  if (sig_ == sig) return false;
  sig_ = std::move(sig);
  vis_ = ids;
  titres_ = titres;
  pos_.clear();
  for (std::size_t n = 0; n < ids.size(); ++n) pos_[ids[n]] = static_cast<int>(n);
  return true;
}

std::optional<int> PlanColonnes::logique(int phys) const {
  if (phys < 0 || static_cast<std::size_t>(phys) >= vis_.size()) return std::nullopt;
  return vis_[static_cast<std::size_t>(phys)];
}

std::optional<int> PlanColonnes::position(int logique) const {
  auto it = pos_.find(logique);
  return it == pos_.end() ? std::nullopt : std::optional<int>(it->second);
}

std::vector<ColonneAffichee> PlanColonnes::colonnes() const {
  std::vector<ColonneAffichee> res;
  for (int c : vis_) {
    const auto& d = (*defs_)[static_cast<std::size_t>(c)];
    auto t = titres_.find(c);
    res.push_back(
        {c, t != titres_.end() ? t->second : std::string(d.titre), d.largeur, centre_.count(c) > 0});
  }
  return res;
}

std::vector<int> PlanColonnes::positions_pts() const {
  std::vector<int> res;
  for (std::size_t p = 0; p < vis_.size(); ++p)
    if ((*defs_)[static_cast<std::size_t>(vis_[p])].titre == "Pts") res.push_back(static_cast<int>(p));
  return res;
}

ChoixColonnes choisir_colonnes(const db::Tournoi& t) {
  ChoixColonnes c;
  c.titres = {{C_ELO, classement(t.info)}};
  const bool tirage = db::coupe::est_coupe(t) || db::berger::est_toutes_rondes(t);
  c.joueurs = {0, C_NUM, C_REF};
  if (tirage) c.joueurs.push_back(C_TIRAGE);
  for (int id : {C_PTS, C_NOM, C_PRENOM, C_ELO, C_TYPE, C_FED}) c.joueurs.push_back(id);
  for (int id = C_NELE; id <= C_DERNIERE; ++id) c.joueurs.push_back(id);
  c.dispo = {0, C_PTS, C_NOM, C_PRENOM, C_ELO};
  c.tables = {0, 2, 3, 4, 5, 6};
  const int r = t.ronde_active();
  if (r > 0 && db::_colonne_fx(t.appariements(r))) c.tables.push_back(P_PLACE);
  return c;
}

}  // namespace qovi::forms
