#include "rejeu/avis_manques.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <fmt/format.h>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "export/journal.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "possession.h"
#include "rejeu/rejeu_dialog.h"
#include "services/journal/journal_app.h"
#include "texte_ui.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::rejeu {

using common3::ui::cree;
using common3::ui::wx;

namespace {

std::string cle(const db::rejeu::Manque& m) {
  return fmt::format("{}|{}|{}|{}", m.genre, m.ronde, m.qui, m.journal);
}

bool absente(const db::rejeu::Manque& m) { return m.non_rendu && m.fichier == db::rejeu::PARTIE_ABSENTE; }

// Another program's file that only differs from the writes, which the replay cannot give back: a colleague's
// correction maybe, not a loss. A game the file does not hold at all was not corrected.
bool corrigees_ailleurs(const std::vector<db::rejeu::Manque>& manques, db::rejeu::Venue venue) {
  return venue == db::rejeu::Venue::autre_fichier &&
         std::all_of(manques.begin(), manques.end(),
                     [](const auto& m) { return m.non_rendu.has_value() && !absente(m); });
}

// The line over the tab: how many writes are missing, and whether the replay gives them back. Those it
// does not, on a file another program wrote, differ from the file as the box said: left to the arbiter's
// choice in the replay, never advice to enter them again, which would undo a correction; a game the file
// lacks is named as such.
std::string texte_avis(const std::vector<db::rejeu::Manque>& manques, db::rejeu::Venue venue) {
  const auto non_rendus = static_cast<std::size_t>(
      std::count_if(manques.begin(), manques.end(), [](const auto& m) { return m.non_rendu.has_value(); }));
  const auto absentes = static_cast<std::size_t>(std::count_if(manques.begin(), manques.end(), absente));
  const bool ailleurs = venue == db::rejeu::Venue::autre_fichier;
  if (corrigees_ailleurs(manques, venue))
    return fmt::format(
        "⚠ {} : {} saisie(s) enregistrée(s) au journal des saisies diffère(nt) du fichier : "
        "le rejeu du journal les montre sans les cocher.",
        TITRE_CORRECTION, manques.size());
  std::string texte = fmt::format(
      "⚠ {} saisie(s) enregistrée(s) au journal des saisies manque(nt) au fichier", manques.size());
  const bool remises = non_rendus < manques.size();
  if (remises) texte += " : le rejeu du journal les remet";
  if (non_rendus == 0) return texte + ".";
  if (!ailleurs)
    return texte + fmt::format("{}{} à saisir à nouveau.", remises ? ", sauf " : " : ", non_rendus);
  std::vector<std::string> sauf;
  if (non_rendus > absentes)
    sauf.push_back(fmt::format("{} que le fichier a autrement (correction par un autre programme ?)",
                               non_rendus - absentes));
  if (absentes > 0)
    sauf.push_back(fmt::format("{} dont la partie manque au fichier (appariement différent)", absentes));
  texte += remises ? ", sauf " : " : ";
  for (std::size_t k = 0; k < sauf.size(); ++k) texte += (k ? " et " : "") + sauf[k];
  return texte + ".";
}

}  // namespace

AvisManques::AvisManques(TournoiPanel& onglet) : wxPanel(&onglet, wxID_ANY), onglet_(onglet) {
  SetName(wx("AvisManques"));
  SetBackgroundColour(common3::ui::STYLES.at(common3::ui::Niveau::ATTENTION).fond);
  texte = cree<wxStaticText>(this, wxID_ANY, wxString());
  texte->SetForegroundColour(common3::ui::STYLES.at(common3::ui::Niveau::ATTENTION).couleur);
  bouton_ = cree<wxButton>(this, wxID_ANY, wx("Rejouer le journal des saisies..."));
  bouton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { rejouer(); });
  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne->Add(texte, 1, wxALIGN_CENTER_VERTICAL | wxALL, MARGE_TEXTE);
  ligne->Add(bouton_, 0, wxALIGN_CENTER_VERTICAL | wxALL, MARGE_BOUTON);
  SetSizer(ligne);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    // The tab is laid out again once this size is taken, not from inside its own layout.
    if (replier()) CallAfter([this] { onglet_.Layout(); });
  });
  Hide();
}

// On a narrow tab (a small screen, the card pane open) the text goes on several lines rather than past the
// button.
bool AvisManques::replier() {
  const int largeur = GetClientSize().x - bouton_->GetSize().x - 2 * (MARGE_TEXTE + MARGE_BOUTON);
  if (complet_.empty() || largeur <= 0 || largeur == largeur_) return false;
  largeur_ = largeur;
  texte->SetLabel(wx(complet_));
  texte->Wrap(largeur);
  return true;
}

void AvisManques::montrer(const std::vector<db::rejeu::Manque>& manques) {
  journal_ = db::signature_fichier(db::chemin_journal(onglet_.t->path()));
  // A write given back and lost again is named again.
  std::set<std::string> restent;
  for (const auto& m : manques)
    if (dites_.contains(cle(m))) restent.insert(cle(m));
  dites_ = std::move(restent);
  if (manques.empty() && !IsShown()) return;
  if (!manques.empty()) {
    // At the tab's opening, a file our restore did not bring was changed by another program.
    if (!venue_)
      venue_ = db::rejeu::restauration_annoncee(*onglet_.t) ? db::rejeu::Venue::restauration
                                                            : db::rejeu::Venue::autre_fichier;
    complet_ = texte_avis(manques, *venue_);
    largeur_ = -1;
    texte->SetLabel(wx(complet_));
    SetToolTip(wx(complet_ + db::rejeu::liste_manques(manques)));
  }
  Show(!manques.empty());
  onglet_.Layout();
  if (IsShown() && replier()) onglet_.Layout();
}

void AvisManques::apres_relecture(const db::rejeu::Resultats& avant, db::Identite lue_avant,
                                  const db::Lieu& lieu_avant, db::rejeu::Venue venue,
                                  const std::string& comment) {
  db::Tournoi& t = *onglet_.t;
  std::vector<db::rejeu::Manque> manques;
  try {
    manques = db::rejeu::constater_relecture(t, avant, lue_avant, db::SOURCE_QOVI, venue, lieu_avant);
  } catch (const std::exception& e) {
    app::journal().avertissement(t.nom_fichier() + " : journal des saisies non complété (" + e.what() + ")");
  }
  if (!manques.empty()) venue_ = venue;
  montrer(manques);
  if (venue == db::rejeu::Venue::autre_fichier) dire_autre_tournoi(lue_avant);
  bool nouveau = false;
  for (const auto& m : manques) nouveau = dites_.insert(cle(m)).second || nouveau;
  if (!nouveau) return;
  const std::string texte = db::rejeu::texte_manques(
      venue == db::rejeu::Venue::autre_fichier ? db::rejeu::remplace_par_un_autre(t, manques) : comment,
      manques, venue);
  app::journal().avertissement(texte);
  onglet_.frame.informer_statut(texte.substr(0, texte.find('\n')));
  wxMessageDialog boite(&onglet_, wx(texte),
                        titre_boite(corrigees_ailleurs(manques, venue) ? TITRE_CORRECTION : TITRE_MANQUES),
                        wxYES_NO | wxICON_WARNING);
  boite.SetYesNoLabels(wx("Rejouer le journal"), wx("Plus tard"));
  if (boite.ShowModal() == wxID_YES) rejouer();
}

// Another tournament's file put in place of this one: what it lost, and the way back.
void AvisManques::dire_autre_tournoi(db::Identite lue_avant) {
  std::string texte;
  try {
    texte = db::rejeu::autre_tournoi_en_place(*onglet_.t, lue_avant);
  } catch (const std::exception& e) {
    app::journal().avertissement(onglet_.t->nom_fichier() + " : journal des saisies illisible (" + e.what() +
                                 ")");
  }
  if (texte.empty()) return;
  app::journal().avertissement(texte);
  onglet_.frame.informer_statut(texte.substr(0, texte.find('\n')));
  wxMessageDialog boite(&onglet_, wx(texte), titre_boite("Autre tournoi"), wxOK | wxICON_WARNING);
  boite.ShowModal();
}

// Another tournament's file put in place while no program of ours ran: told by the line, its text whole in
// the tip and the application's journal.
void AvisManques::dire_autre_a_l_ouverture() {
  const std::string autre = db::rejeu::autre_tournoi_a_l_ouverture(*onglet_.t);
  if (autre.empty()) return;
  app::journal().avertissement(autre);
  complet_ = "⚠ " + autre.substr(0, autre.find('\n'));
  largeur_ = -1;
  texte->SetLabel(wx(complet_));
  SetToolTip(wx(autre));
  Show();
  onglet_.Layout();
}

// What the replay gave back is judged at once.
void AvisManques::rejouer() {
  rejouer_journal(wxGetTopLevelParent(&onglet_), &onglet_);
  journal_ = {};
  suivre();
}

void AvisManques::suivre() {
  if (!IsShown() || !onglet_.t) return;
  const db::Tournoi& t = *onglet_.t;
  const auto chemin = db::chemin_journal(t.path());
  if (db::signature_fichier(chemin) == journal_) return;
  juger();
}

void AvisManques::juger() {
  const db::Tournoi& t = *onglet_.t;
  try {
    const auto manques = db::rejeu::manques(t, db::lire_journal(t));
    montrer(manques);
    for (const auto& m : manques) dites_.insert(cle(m));  // told by the line: no box for them later
    if (manques.empty() && !ouverture_jugee_) dire_autre_a_l_ouverture();
    ouverture_jugee_ = true;
  } catch (const std::exception&) {
    // A journal that cannot be read now is judged at the next look.
  }
}

}  // namespace qovi::forms::rejeu
