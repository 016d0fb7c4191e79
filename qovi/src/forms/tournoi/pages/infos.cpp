#include "tournoi/pages/infos.h"

#include <fmt/format.h>

#include "coupe/coupe.h"
#include "departages/departages.h"
#include "departages/fide_tiebreak_codes.h"

namespace qovi::forms {

namespace {

// A cut chosen by the number of rounds reads as the cut it is in this tournament ("Buchholz Cut-1").
std::string libelle_departage(const std::string& dep, int nbr_rondes) {
  namespace codes = db::fide_tiebreak_codes;
  const auto reel = codes::code_fide(dep, nbr_rondes);
  if (reel && reel != codes::code_de(dep)) return codes::libelle(*reel);
  return db::departages::libelle(dep);
}

std::string departages_texte(const db::Tournoi& t) {
  std::string texte;
  for (const auto& dep : db::departages::lire(t)) {
    if (dep.empty()) continue;
    if (!texte.empty()) texte += ", ";
    texte += libelle_departage(dep, t.nbr_rondes());
  }
  return texte.empty() ? std::string(db::departages::AUCUN) : texte;
}

std::string variable(const db::Tournoi& t, std::string_view cle, const ChoixInfos& choix) {
  auto it = t.info.find(std::string(cle));
  const std::string valeur = it == t.info.end() ? "" : it->second;
  if (auto liste = choix.find(cle); liste != choix.end())
    if (auto code = liste->second.find(valeur); code != liste->second.end()) return code->second;
  return valeur;
}

}  // namespace

std::string _etat_rondes(const db::Tournoi& t) {
  if (t.derniere_ronde() == 0) return "aucune ronde appariée";
  const int r = t.ronde_en_cours();
  if (t.etat_ronde(r) != "Termine") return fmt::format("ronde en cours : {}", r);
  if (t.derniere_ronde_complete() >= t.nbr_rondes()) return "tournoi terminé";
  return fmt::format("ronde {} terminée", r);
}

std::vector<ValeurInfos> _remplir_infos(const db::Tournoi& t, const std::string& type,
                                        const ChoixInfos& choix) {
  const bool coupe = db::coupe::est_coupe(t);
  std::vector<ValeurInfos> valeurs;
  for (const auto& [libelle, cle] : INFOS) {
    ValeurInfos v{cle, ""};
    if (cle == "_fichier")
      v.texte = t.path().string();
    else if (cle == "_rondes")
      v.texte = fmt::format("{}  ({})", t.nbr_rondes(), _etat_rondes(t));
    else if (cle == "_type")
      v.texte = type;
    else if (cle == "_departages")
      v.texte = departages_texte(t);
    else if (cle == "_joueurs")
      v.texte = std::to_string(t.liste_joueurs().size());
    else if (cle == "_coupe") {
      v.visible = coupe;
      if (coupe) v.texte = db::coupe::resume(t);
    } else
      v.texte = variable(t, cle, choix);
    valeurs.push_back(std::move(v));
  }
  return valeurs;
}

}  // namespace qovi::forms
