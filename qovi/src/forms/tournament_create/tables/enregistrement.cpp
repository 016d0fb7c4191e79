// Saving the settings of an open tournament, each through the service that owns it and all in one write;
// for a new tournament only the check, the window that opened the dialog creating the file.
#include <wx/choice.h>
#include <wx/msgdlg.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "acceleration/acceleration.h"
#include "coupe/coupe.h"
#include "departages/departages.h"
#include "libelles_reglages/libelles.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "fichier/tournoi.h"
#include "publication/parametres/parametres_publication.h"
#include "reference/complement.h"
#include "saisie/exempt.h"
#include "saisie/numerotation.h"
#include "saisie/saisies.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournament_create/tables/types.h"
#include "traduction.h"

namespace qovi::forms::tournament_create {

namespace {

using common3::ui::utf8;
using common3::ui::wx;

std::string texte_departages(const std::vector<std::string>& deps) {
  std::vector<std::string> t;
  for (const auto& d : deps) t.push_back(db::libelles_reglages::departage(d));
  while (!t.empty() && t.back() == db::departages::AUCUN) t.pop_back();
  return t.empty() ? std::string(db::departages::AUCUN) : fmt::format("{}", fmt::join(t, ", "));
}

// The type as its list names it; the arbiter's own system also by its definition, after a line end that the
// box does not show.
std::string texte_type(const CodeType& code, const std::optional<nlohmann::ordered_json>& definition) {
  std::string t = libelle_code(code);
  if (code.second == db::acceleration::PERSO && definition && !definition->empty())
    t += " « " + definition->value("nom", std::string()) + " »\n" + definition->dump();
  return t;
}

const std::string POINTS = "Points de l'exempt";
const std::string FORMAT = "Format des tables";
const std::string DEPART = "Première table";
const std::string DEPARTAGES = "Départages";
const std::string TYPE = "Type";
const std::string MOT_DE_PASSE = "Mot de passe";

// INFO variables that are part of a setting of several fields, judged and written with it.
const std::map<std::string, std::string> PARTIE_DE = {
    {"Genre", TYPE}, {"Pairing", TYPE}, {"Dep1", DEPARTAGES}, {"Dep2", DEPARTAGES}, {"Dep3", DEPARTAGES}};

const std::string& reglage_de(const std::string& variable) {
  const auto it = PARTIE_DE.find(variable);
  return it == PARTIE_DE.end() ? variable : it->second;
}

// A setting and its value as the dialog words them.
std::string nom_montre(const std::string& nom) { return db::libelles_reglages::nom(nom); }
std::string valeur_montree(const std::string& nom, const std::string& valeur) {
  if (nom == TYPE) return valeur.substr(0, valeur.find('\n'));
  if (nom == POINTS || nom == DEPARTAGES || nom == FORMAT || nom == DEPART)
    return valeur.empty() ? "(vide)" : valeur;
  return db::libelles_reglages::valeur(nom, valeur);
}

// The byes a change of their points rewrites, as the question lists them.
std::vector<std::string> exempts_changes(const db::Tournoi& t, double points) {
  std::vector<std::string> r;
  for (const auto& [ronde, joueur] : db::exempt::exempts_a_changer(t, points))
    r.push_back(fmt::format("ronde {} : {}", ronde, joueur->nom_complet()));
  return r;
}

// Another program gave or changed a bye since the arbiter approved the list: nothing written.
struct ExemptsModifies : std::runtime_error {
  explicit ExemptsModifies(std::vector<std::string> l)
      : std::runtime_error("Exempts modifiés par un autre programme"), lignes(std::move(l)) {}
  std::vector<std::string> lignes;
};

// Another program changed settings the arbiter changed too, since the dialog read them: nothing written.
struct ReglagesModifies : std::runtime_error {
  explicit ReglagesModifies(std::vector<std::string> n)
      : std::runtime_error("Réglages modifiés par un autre programme"), noms(std::move(n)) {}
  std::vector<std::string> noms;
};

}  // namespace

std::map<std::string, std::string> TournamentCreateDialog::_reglages_fichier(const db::Tournoi& t) {
  std::map<std::string, std::string> r;
  for (const auto& [variable, valeur] : t.info)
    if (!PARTIE_DE.contains(variable)) r[variable] = valeur;
  const auto& path = t.path();
  r[POINTS] = db::libelles_reglages::points(db::exempt::points(path));
  const auto [format, depart] = db::numerotation::reglage(path);
  r[FORMAT] = format;
  r[DEPART] = std::to_string(depart);
  const auto deps = db::departages::lire(t);
  r[DEPARTAGES] = texte_departages({deps.begin(), deps.end()});
  std::optional<nlohmann::ordered_json> perso;
  if (const auto cote = db::complement::lire(path); cote.contains(db::acceleration::CLE_PERSO))
    perso = cote[db::acceleration::CLE_PERSO];
  r[TYPE] = texte_type(code_type(t.info, &t), perso);
  r[MOT_DE_PASSE] = db::publication::mot_de_passe_tournoi(path);
  return r;
}

std::map<std::string, std::string> TournamentCreateDialog::_reglages_dialogue(const Valeurs& v) const {
  std::map<std::string, std::string> r;
  for (const auto& [variable, valeur] : v.info)
    if (!PARTIE_DE.contains(variable)) r[variable] = valeur;
  r[POINTS] = db::libelles_reglages::points(v.points_exempt);
  r[FORMAT] = v.table_format;
  r[DEPART] = std::to_string(v.table_depart);
  r[DEPARTAGES] = texte_departages(v.departages);
  const CodeType code = v.coupe ? CodeType{"Coupe", *v.coupe} : CodeType{v.info.at("Genre"), v.acceleration};
  r[TYPE] = texte_type(code, v.acceleration_def);
  r[MOT_DE_PASSE] = mot_de_passe();
  return r;
}

void TournamentCreateDialog::_noter_lecture() {
  fichier_lu_ = _reglages_fichier(*tournoi);
  try {
    dialogue_lu_ = _reglages_dialogue(valeurs());
  } catch (const std::exception&) {
    // Fields the file fills with what the dialog refuses: each is then saved when it differs from the file.
    dialogue_lu_ = fichier_lu_;
  }
}

std::set<std::string> TournamentCreateDialog::_changes(
    const std::map<std::string, std::string>& dialogue) const {
  std::set<std::string> r;
  for (const auto& [nom, valeur] : dialogue) {
    const auto lu = dialogue_lu_.find(nom);
    if (lu == dialogue_lu_.end() ? !valeur.empty() : lu->second != valeur) r.insert(nom);
  }
  return r;
}

bool TournamentCreateDialog::_enregistrer_exempt(const std::vector<std::string>& lignes, double points) {
  exempts_acceptes_ = lignes;
  if (lignes.empty()) return true;
  std::string texte =
      utf8(_("{n} exempt(s) déjà attribué(s) passe(nt) à {points} :\n{detail}\n\nContinuer ?"));
  for (const auto& [cle, valeur] : {std::pair<std::string, std::string>{"{n}", std::to_string(lignes.size())},
                                    {"{points}", db::libelles_reglages::points(points)},
                                    {"{detail}", fmt::format("{}", fmt::join(lignes, ", "))}})
    if (auto i = texte.find(cle); i != std::string::npos) texte.replace(i, cle.size(), valeur);
  wxMessageDialog question(this, wx(texte), GetTitle(), wxYES_NO | wxICON_QUESTION);
  return question.ShowModal() == wxID_YES;
}

// One write on the file as its lock finds it, of the settings the arbiter changed only: another program's
// write is no reason to refuse, unless it changed one of those same settings since the dialog read them.
void TournamentCreateDialog::_enregistrer(const Valeurs& v) {
  const auto dialogue = _reglages_dialogue(v);
  const auto changes = _changes(dialogue);
  const auto change = [&](const std::string& nom) { return changes.contains(nom); };
  // A model of its own, read under the lock: the tab's, which its lists show, is read again once closed.
  db::Tournoi t(tournoi->path());
  db::saisies::en_une_ecriture(
      t, {}, db::EcritureTournoi::SiModifie::recharger, [&](const db::saisies::Origine& origine) {
        const auto fichier = _reglages_fichier(t);
        std::vector<std::string> conflits;
        for (const std::string& nom : changes) {
          const auto maintenant = fichier.find(nom);
          const std::string actuel = maintenant == fichier.end() ? "" : maintenant->second;
          const auto lu = fichier_lu_.find(nom);
          if (actuel != (lu == fichier_lu_.end() ? "" : lu->second) && actuel != dialogue.at(nom))
            conflits.push_back(nom);
        }
        if (!conflits.empty()) throw ReglagesModifies(conflits);
        // The byes the file holds now are the ones the arbiter must have seen.
        if (change(POINTS))
          if (auto lignes = exempts_changes(t, v.points_exempt); lignes != exempts_acceptes_)
            throw ExemptsModifies(std::move(lignes));
        const auto annexe_avant = db::complement::lire(t.path());
        Info infos, avant;
        for (const auto& [variable, valeur] : v.info)
          if (change(reglage_de(variable)) && t.info_de(variable).value_or("") != valeur) {
            infos[variable] = valeur;
            avant[variable] = t.info_de(variable).value_or("");
          }
        if (!infos.empty()) t.set_infos(infos);
        for (const auto& [variable, valeur] : avant)
          if (db::saisies::info_journalisee(variable)) db::saisies::noter_info(t, variable, valeur, origine);
        if (change(POINTS)) db::exempt::appliquer(t, v.points_exempt, origine);
        if (change(FORMAT) || change(DEPART))
          db::numerotation::definir(
              t.path(), change(FORMAT) ? v.table_format : fichier.at(FORMAT),
              db::Valeur(std::int64_t{change(DEPART) ? v.table_depart : std::stoi(fichier.at(DEPART))}));
        if (change(TYPE)) {
          db::acceleration::enregistrer_systeme(t.path(), v.acceleration, v.acceleration_def);
          db::coupe::definir(t, v.coupe.has_value(), v.coupe == "AR");
        }
        if (change(DEPARTAGES)) db::departages::ecrire(t.path(), v.departages);
        if (change(MOT_DE_PASSE)) db::publication::enregistrer_mot_de_passe_tournoi(t.path(), mot_de_passe());
        db::saisies::noter_reglages(t, annexe_avant, origine);
      });
  annexes_enregistrees_ = std::ranges::any_of(std::array{&POINTS, &FORMAT, &DEPART, &DEPARTAGES, &TYPE},
                                              [&](const std::string* nom) { return change(*nom); });
}

// The fields of `noms` take the file's values, which become what later changes are judged against.
void TournamentCreateDialog::_prendre_du_fichier(const std::set<std::string>& noms) {
  if (noms.empty()) return;
  const auto fichier = _reglages_fichier(*tournoi);
  const auto pris = [&](const std::string& nom) { return noms.contains(nom); };
  const std::set<std::string> annexes = {POINTS, FORMAT, DEPART, DEPARTAGES, TYPE, MOT_DE_PASSE};
  InfoAppliquee a;
  for (const std::string& nom : noms)
    if (!annexes.contains(nom)) a.info[nom] = fichier.contains(nom) ? fichier.at(nom) : "";
  if (pris(TYPE)) {
    for (const char* variable : {"Genre", "Pairing"})
      a.info[variable] = tournoi->info_de(variable).value_or("");
    const auto cote = db::complement::lire(tournoi->path());
    const auto perso = cote.find(db::acceleration::CLE_PERSO);
    acc_perso.reset();
    if (perso != cote.end() && perso->is_object()) acc_perso = *perso;
  }
  if (pris(POINTS)) a.points_exempt = db::exempt::points(tournoi->path());
  if (pris(FORMAT) || pris(DEPART)) a.tables = db::numerotation::reglage(tournoi->path());
  if (pris(DEPARTAGES)) {
    const auto deps = db::departages::lire(*tournoi);
    a.departages = std::vector<std::string>(deps.begin(), deps.end());
  }
  _appliquer(a);
  if (pris(MOT_DE_PASSE)) mdp_ffe->ChangeValue(wx(fichier.at(MOT_DE_PASSE)));
  std::map<std::string, std::string> champs;
  try {
    champs = _reglages_dialogue(valeurs());
  } catch (const std::exception&) {
    champs = fichier;
  }
  for (const std::string& nom : noms) {
    fichier_lu_[nom] = fichier.contains(nom) ? fichier.at(nom) : "";
    dialogue_lu_[nom] = champs.contains(nom) ? champs.at(nom) : "";
  }
}

// The fields the arbiter did not change take what another program wrote since the dialog read them.
void TournamentCreateDialog::_rafraichir() {
  std::set<std::string> changes;
  try {
    changes = _changes(_reglages_dialogue(valeurs()));
  } catch (const std::exception&) {
    return;  // the fields cannot be told apart from the file's: left as they are
  }
  std::set<std::string> autres;
  for (const auto& [nom, valeur] : _reglages_fichier(*tournoi)) {
    const auto lu = fichier_lu_.find(nom);
    if (!changes.contains(nom) && (lu == fichier_lu_.end() || lu->second != valeur)) autres.insert(nom);
  }
  _prendre_du_fichier(autres);
}

// Names the settings both changed, with both values: true when the arbiter keeps his. Either way the file's
// value is the new start; refused, his fields take it.
bool TournamentCreateDialog::_garder_les_siens(const std::vector<std::string>& noms, const Valeurs& v) {
  const auto fichier = _reglages_fichier(*tournoi);
  const auto dialogue = _reglages_dialogue(v);
  std::string detail;
  for (const std::string& nom : noms) {
    const std::string actuel = fichier.contains(nom) ? fichier.at(nom) : "";
    if (nom == MOT_DE_PASSE)
      detail += "\n- " + nom;
    else
      detail += fmt::format("\n- {} : « {} » dans le fichier, « {} » ici", nom_montre(nom),
                            valeur_montree(nom, actuel), valeur_montree(nom, dialogue.at(nom)));
  }
  const std::string texte =
      "Un autre programme a modifié ces réglages depuis l'ouverture de la fenêtre :" + detail +
      "\n\nEnregistrer vos valeurs à la place des siennes ?\n(Non : les siennes sont "
      "reprises dans la fenêtre et rien n'est enregistré.)";
  wxMessageDialog question(this, wx(texte), GetTitle(), wxYES_NO | wxICON_QUESTION);
  if (question.ShowModal() == wxID_YES) {
    for (const std::string& nom : noms) fichier_lu_[nom] = fichier.contains(nom) ? fichier.at(nom) : "";
    return true;
  }
  _prendre_du_fichier({noms.begin(), noms.end()});
  return false;
}

std::string TournamentCreateDialog::mot_de_passe() const { return utf8(mdp_ffe->GetValue()); }

void TournamentCreateDialog::on_save(wxCommandEvent&) {
  try {
    Valeurs v = valeurs();
    if (tournoi) {
      if (_changes(_reglages_dialogue(v)).contains(POINTS) &&
          !_enregistrer_exempt(exempts_changes(*tournoi, v.points_exempt), v.points_exempt))
        return;
      for (;;) {
        try {
          _enregistrer(v);
          break;
        } catch (const ExemptsModifies& e) {
          if (!_enregistrer_exempt(e.lignes, v.points_exempt)) return;
        } catch (const ReglagesModifies& e) {
          tournoi = relire();
          if (_garder_les_siens(e.noms, v)) continue;
          _rafraichir();
          return;
        }
      }
    }
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
  } catch (const std::exception& e) {
    if (tournoi) try {
        tournoi = relire();
        _rafraichir();
      } catch (const std::exception&) {
        // The tab says what is wrong with the file when it reads it again.
      }
    error(this, e, _("Enregistrement d'un tournoi"));
  }
}

}  // namespace qovi::forms::tournament_create
