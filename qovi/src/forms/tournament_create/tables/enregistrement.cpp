// Saving the settings of an open tournament, each through the service that owns it; for a new
// tournament only the check, the window that opened the dialog creating the file.
#include <wx/choice.h>
#include <wx/msgdlg.h>

#include <fmt/format.h>

#include "acceleration/acceleration.h"
#include "coupe/coupe.h"
#include "departages/departages.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "fichier/tournoi.h"
#include "publication/parametres/parametres_publication.h"
#include "saisie/exempt.h"
#include "saisie/numerotation.h"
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

}  // namespace

bool TournamentCreateDialog::_enregistrer_exempt(double points) {
  const auto a_changer = db::exempt::exempts_a_changer(*tournoi, points);
  if (a_changer.empty()) {
    db::exempt::definir(tournoi->path(), points);
    return true;
  }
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
  if (question.ShowModal() != wxID_YES) return false;
  db::exempt::appliquer(*tournoi, points);
  return true;
}

std::string TournamentCreateDialog::mot_de_passe() const { return utf8(mdp_ffe->GetValue()); }

void TournamentCreateDialog::on_save(wxCommandEvent&) {
  try {
    Valeurs v = valeurs();
    if (tournoi) {
      if (!_enregistrer_exempt(v.points_exempt)) return;
      db::numerotation::definir(tournoi->path(), v.table_format, db::Valeur(std::int64_t{v.table_depart}));
      db::acceleration::enregistrer_systeme(tournoi->path(), v.acceleration, v.acceleration_def);
      db::departages::ecrire(tournoi->path(), v.departages);
      ecrire_infos(*tournoi, v.info);
      if (mot_de_passe() != mdp_initial)
        db::publication::enregistrer_mot_de_passe_tournoi(tournoi->path(), mot_de_passe());
      db::coupe::definir(*tournoi, v.coupe.has_value(), v.coupe == "AR");
    }
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
  } catch (const std::exception& e) {
    error(this, e, _("Enregistrement d'un tournoi"));
  }
}

}  // namespace qovi::forms::tournament_create
