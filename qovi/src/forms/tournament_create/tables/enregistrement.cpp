// Saving the settings of an open tournament, each through the service that owns it and all in one write;
// for a new tournament only the check, the window that opened the dialog creating the file.
#include <wx/choice.h>
#include <wx/msgdlg.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acceleration/acceleration.h"
#include "coupe/coupe.h"
#include "departages/departages.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "fichier/tournoi.h"
#include "publication/parametres/parametres_publication.h"
#include "reference/complement.h"
#include "saisie/exempt.h"
#include "saisie/numerotation.h"
#include "saisie/saisies.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "traduction.h"

namespace qovi::forms::tournament_create {

namespace {

using common3::ui::utf8;
using common3::ui::wx;

std::string libelle_points(double points) {
  for (const auto& c : db::exempt::CHOIX)
    if (c.points == points) return utf8(_(std::string(c.libelle)));
  return fmt::format("{:g}", points);
}

// Only what differs from the file, all in one transaction.
void ecrire_infos(db::Tournoi& t, const Info& info) {
  Info changes;
  for (const auto& [variable, valeur] : info)
    if (t.info_de(variable).value_or("") != valeur) changes[variable] = valeur;
  if (!changes.empty()) t.set_infos(changes);
}

// Puts back in `objet` the keys `cles` as they stood in `avant`; says whether anything changed.
bool remettre_cles(db::complement::Objet& objet, const db::complement::Objet& avant,
                   const std::vector<std::string>& cles) {
  bool change = false;
  for (const std::string& cle : cles) {
    const auto a = avant.find(cle);
    if (a == avant.end()) {
      change = objet.erase(cle) > 0 || change;
    } else if (!objet.contains(cle) || objet[cle] != *a) {
      objet[cle] = *a;
      change = true;
    }
  }
  return change;
}

// The side-file keys the save writes, the password's secret file among them, as they stood before it:
// put back when the save fails after some of them, so that the settings stay as the tournament file's
// rolled-back write leaves them.
class CotesAvant {
 public:
  explicit CotesAvant(const std::filesystem::path& tournoi)
      : tournoi_(tournoi),
        avant_(db::complement::lire(tournoi)),
        secret_avant_(db::complement::lire(tournoi, true)) {}
  void remettre() const {
    db::complement::modifier(tournoi_,
                             [&](db::complement::Objet& j) { return remettre_cles(j, avant_, CLES); });
    db::complement::modifier(
        tournoi_,
        [&](db::complement::Objet& j) {
          return remettre_cles(j, secret_avant_, {std::string(db::publication::CLE_MDP)});
        },
        true);
  }

 private:
  inline static const std::vector<std::string> CLES = {std::string(db::exempt::CLE),
                                                       std::string(db::numerotation::CLE_FORMAT),
                                                       std::string(db::numerotation::CLE_DEPART),
                                                       db::acceleration::CLE,
                                                       db::acceleration::CLE_PERSO,
                                                       std::string(db::departages::CLE),
                                                       std::string(db::coupe::CLE)};
  std::filesystem::path tournoi_;
  db::complement::Objet avant_;
  db::complement::Objet secret_avant_;
};

}  // namespace

bool TournamentCreateDialog::_enregistrer_exempt(double points) {
  const auto a_changer = db::exempt::exempts_a_changer(*tournoi, points);
  if (a_changer.empty()) return true;
  std::vector<std::string> lignes;
  for (const auto& [ronde, joueur] : a_changer)
    lignes.push_back(fmt::format("ronde {} : {}", ronde, joueur->nom_complet()));
  std::string texte =
      utf8(_("{n} exempt(s) déjà attribué(s) passe(nt) à {points} :\n{detail}\n\nContinuer ?"));
  for (const auto& [cle, valeur] :
       {std::pair<std::string, std::string>{"{n}", std::to_string(a_changer.size())},
        {"{points}", libelle_points(points)},
        {"{detail}", fmt::format("{}", fmt::join(lignes, ", "))}})
    if (auto i = texte.find(cle); i != std::string::npos) texte.replace(i, cle.size(), valeur);
  wxMessageDialog question(this, wx(texte), GetTitle(), wxYES_NO | wxICON_QUESTION);
  return question.ShowModal() == wxID_YES;
}

// One write judged on the file as its lock finds it, before anything is written: another program's write
// since the tournament was read refuses it whole. The tournament file's changes go first, in the
// transaction; a failure after some side-file settings puts them back.
void TournamentCreateDialog::_enregistrer(const Valeurs& v) {
  const CotesAvant avant(tournoi->path());
  try {
    db::saisies::en_une_ecriture(
        *tournoi, {}, db::EcritureTournoi::SiModifie::refuser, [&](const db::saisies::Origine& origine) {
          ecrire_infos(*tournoi, v.info);
          db::exempt::appliquer(*tournoi, v.points_exempt, origine);
          db::numerotation::definir(tournoi->path(), v.table_format,
                                    db::Valeur(std::int64_t{v.table_depart}));
          db::acceleration::enregistrer_systeme(tournoi->path(), v.acceleration, v.acceleration_def);
          db::departages::ecrire(tournoi->path(), v.departages);
          db::coupe::definir(*tournoi, v.coupe.has_value(), v.coupe == "AR");
          if (mot_de_passe() != mdp_initial)
            db::publication::enregistrer_mot_de_passe_tournoi(tournoi->path(), mot_de_passe());
        });
  } catch (const db::FichierModifie&) {
    throw;
  } catch (...) {
    avant.remettre();
    throw;
  }
}

std::string TournamentCreateDialog::mot_de_passe() const { return utf8(mdp_ffe->GetValue()); }

void TournamentCreateDialog::on_save(wxCommandEvent&) {
  try {
    Valeurs v = valeurs();
    if (tournoi) {
      if (!_enregistrer_exempt(v.points_exempt)) return;
      _enregistrer(v);
    }
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
  } catch (const db::FichierModifie& e) {
    // Read again before the arbiter saves again, or the next save would be refused just the same.
    try {
      tournoi = relire();
    } catch (const std::exception&) {
      // The tab says what is wrong with the file when it reads it again.
    }
    error(this, e, _("Enregistrement d'un tournoi"));
  } catch (const std::exception& e) {
    error(this, e, _("Enregistrement d'un tournoi"));
  }
}

}  // namespace qovi::forms::tournament_create
