// The display order, the check marks, and the replay run.
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>

#include "base/dialogues/boites.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "rejeu/rejeu_dialog.h"
#include "rejeu/relecture.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/ecriture/sauvegarde.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms::rejeu {

using common3::ui::wx;

namespace {

wxString titre() { return wx(std::string(app::TITRE) + " - " + TITRE_FENETRE); }

// The journal sets no round: a tab that showed none shows the last round paired, never past the round
// being played (a round robin has them all paired). The file keeps its value, as at opening. The round
// selector and the zones follow the rounds the replay paired.
void montrer_derniere_ronde(TournoiPanel& page) {
  db::Tournoi& t = *page.t;
  if (t.ronde_active() == 0 && t.derniere_ronde() > 0) {
    t.garder_ronde_active(std::min(t.derniere_ronde(), t.derniere_ronde_complete() + 1));
    page.montrer_page(PAGE_RONDES);
  }
  page.changement_ronde();
}

}  // namespace

std::string texte_bilan(const db::rejeu::Bilan& b, const std::vector<std::string>& erreurs,
                        const std::vector<db::rejeu::Manque>& restent) {
  std::string texte =
      "Lignes appliquées : " + std::to_string(b.appliquees) + "\nDéjà faites : " + std::to_string(b.faites) +
      "\nIgnorées : " + std::to_string(b.ignorees) + "\nEn conflit : " + std::to_string(b.conflits.size());
  if (!b.conflits.empty()) {
    texte += "\n";
    for (std::size_t i = 0; i < b.conflits.size() && i < 10; ++i)
      texte += "\n- " + b.conflits[i].first.texte + " (" + b.conflits[i].second + ")";
  }
  if (!erreurs.empty()) {
    texte += "\n";
    for (std::size_t i = 0; i < erreurs.size() && i < 3; ++i) texte += "\n" + erreurs[i];
  }
  if (!restent.empty())
    texte += "\n\n" + std::to_string(restent.size()) +
             " saisie(s) enregistrée(s) au journal des saisies manque(nt) toujours au tournoi :" +
             db::rejeu::liste_manques(restent);
  return texte + std::string(NON_REJOUES);
}

void RejeuDialog::_clic_entete(wxListEvent& evt) {
  if (evt.GetColumn() != 0) return;
  recentes = !recentes;
  _afficher();
}

void RejeuDialog::_case(long i, bool oui) {
  if (_remplissage || i < 0 || static_cast<std::size_t>(i) >= vues.size()) return;
  const std::size_t k = vues[static_cast<std::size_t>(i)];
  if (oui)
    coches.insert(k);
  else
    coches.erase(k);
  _maj_bouton();
}

std::vector<long> RejeuDialog::_selection() const {
  std::vector<long> r;
  for (long i = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
       i = liste->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    r.push_back(i);
  return r;
}

// The list reports each change as a check event, which keeps `coches` in step.
void RejeuDialog::_cocher(bool oui, bool selection) {
  std::vector<long> rangs = selection ? _selection() : std::vector<long>();
  if (!selection)
    for (long i = 0; i < liste->GetItemCount(); ++i) rangs.push_back(i);
  for (long i : rangs) liste->CheckItem(i, oui);
}

void RejeuDialog::_rejouer() {
  const std::vector<std::size_t> cochees = _cochees();
  if (cochees.empty()) return;
  wxMessageDialog question(
      this,
      wx("Rejouer " + std::to_string(cochees.size()) + " ligne(s) du journal sur le tournoi " +
         t->nom_fichier() + " ?\n\nUne sauvegarde du tournoi est faite d'abord (auto_save)."),
      titre(), wxYES_NO | wxICON_QUESTION);
  if (question.ShowModal() != wxID_YES) return;
  if (!sauvegarder(page.actions(), "avant_rejeu", "le rejeu du journal")) return;
  std::vector<db::LigneJournal> choisies;
  for (std::size_t k : cochees) choisies.push_back(lignes[k]);
  std::vector<std::string> erreurs;
  std::optional<db::rejeu::Bilan> bilan;
  try {
    wxBusyCursor occupe;
    bilan = db::rejeu::rejouer(
        *t, choisies, [&erreurs](const std::string& e) { erreurs.push_back(e); }, provenance);
  } catch (const std::exception& e) {
    error(this, e, TITRE_FENETRE);
  }
  journaliser(page.actions(),
              "Rejeu du journal des saisies : " + std::to_string(cochees.size()) + " ligne(s)");
  montrer_derniere_ronde(page);
  page.frame.on_tournoi_change(page);
  if (auto* principale = dynamic_cast<app::mainframe::MainFrame*>(frame)) principale->maj_etat();
  if (bilan) {
    // The conflicts the list showed and the arbiter left unticked are conflicts all the same.
    for (std::size_t k = 0; k < lignes.size() && k < etats.size(); ++k)
      if (etats[k].etat == db::rejeu::CONFLIT && !coches.contains(k))
        bilan->conflits.emplace_back(
            lignes[k], "non cochée" + (etats[k].raison.empty() ? std::string() : " : " + etats[k].raison));
    // Only the tournament's own journal says what it must hold.
    std::vector<db::rejeu::Manque> restent;
    if (provenance == db::rejeu::Provenance::propre) try {
        restent = db::rejeu::manques(*page.t, db::lire_journal(*page.t));
      } catch (const std::exception&) {
      }
    wxMessageDialog resume(this, wx(texte_bilan(*bilan, erreurs, restent)), titre(),
                           wxOK | wxICON_INFORMATION);
    resume.ShowModal();
  }
  _lire();
}

}  // namespace qovi::forms::rejeu
