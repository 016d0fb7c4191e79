#include "publish_dialog/tournois_brisquel.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "evenement/hote.h"
#include "possession.h"
#include "texte_ui.h"
#include "web/site_brisquel/cible.h"

namespace common3::ui {

namespace {

const wxColour ROUGE_ETAT{190, 30, 30};

// The dialogs always name the standard site, whatever the client targets.

std::string texte_ligne(const TournoiSurSite& t) {
  std::string texte = t.tag + "  -  " + t.nom + "  (" + _heure(t.maj) + ")";
  if (!t.dans_evenement) texte += traduit("   [absent de l'événement]");
  return texte;
}

std::string compte(std::size_t n) {
  if (n == 0) return traduit("Aucun tournoi au format 2 sur ") + web::site_brisquel::nom_defaut();
  return std::to_string(n) + traduit(n > 1 ? " tournois" : " tournoi") + traduit(" sur ") +
         web::site_brisquel::nom_defaut();
}

}  // namespace

std::string _heure(const std::string& maj) {
  if (maj.size() < 16 || maj[4] != '-' || maj[10] != 'T') return maj;
  return maj.substr(8, 2) + "/" + maj.substr(5, 2) + " " + maj.substr(11, 5);
}

DialogueTournoisBrisquel::DialogueTournoisBrisquel(wxWindow* parent, ControleurPublication& publication_,
                                                   const std::string& titre_)
    : wxDialog(parent, wxID_ANY, wx(titre_ + traduit(" - Tournois sur ") + web::site_brisquel::nom_defaut()),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      publication(publication_),
      titre(titre_) {
  auto* aide = cree<wxStaticText>(
      this, wxID_ANY,
      wx(traduit("Cocher les tournois à retirer de la page de l'événement sur ") +
         web::site_brisquel::nom_defaut() + ".\n" +
         traduit(
             "Un tournoi encore dans l'événement (event.xni) serait renvoyé par la publication suivante.")));
  liste = cree<wxCheckListBox>(this, wxID_ANY, wxDefaultPosition, wxSize(640, 200));
  etat = cree<wxStaticText>(this, wxID_ANY, wxString());
  retirer = cree<wxButton>(this, wxID_ANY, wx(traduit("Retirer les tournois cochés")));
  auto* actualiser = cree<wxButton>(this, wxID_ANY, wx(traduit("Actualiser")));
  auto* fermer = cree<wxButton>(this, wxID_CANCEL, wx(traduit("Fermer")));

  auto* boutons = cree<wxBoxSizer>(wxHORIZONTAL);
  boutons->Add(retirer);
  boutons->AddSpacer(8);
  boutons->Add(actualiser);
  boutons->AddStretchSpacer();
  boutons->Add(fermer);
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(aide, 0, wxALL, 12);
  colonne->Add(liste, 1, wxEXPAND | wxLEFT | wxRIGHT, 12);
  colonne->Add(etat, 0, wxEXPAND | wxALL, 12);
  colonne->Add(boutons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(colonne);
  SetMinSize(GetSize());
  CentreOnParent();

  liste->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent&) { _maj_bouton(); });
  retirer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _retirer(); });
  actualiser->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _lire(); });
  _lire();
}

void DialogueTournoisBrisquel::_afficher(const std::vector<TournoiSurSite>& tournois_,
                                         const std::optional<std::string>& erreur) {
  tournois = tournois_;
  wxArrayString lignes;
  for (const auto& t : tournois) lignes.Add(wx(texte_ligne(t)));
  liste->Set(lignes);
  const bool echec = erreur && !erreur->empty();
  etat->SetForegroundColour(echec ? ROUGE_ETAT : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  etat->SetLabel(wx(echec ? *erreur : compte(tournois.size())));
  etat->Wrap(liste->GetSize().GetWidth());
  Layout();
  _maj_bouton();
}

void DialogueTournoisBrisquel::_maj_bouton() {
  wxArrayInt coches;
  retirer->Enable(liste->GetCheckedItems(coches) > 0);
}

void DialogueTournoisBrisquel::_lire() {
  ListeSurSite lu;
  {
    wxBusyCursor attente;
    lu = publication.tournois_brisquel();
  }
  _afficher(lu.lignes, lu.erreur);
}

std::string DialogueTournoisBrisquel::confirmation(const std::vector<const TournoiSurSite*>& coches) const {
  std::string texte = traduit("Retirer de ") + web::site_brisquel::nom_defaut() + " :\n";
  std::string encore;
  std::size_t n_encore = 0;
  for (const auto* t : coches) {
    texte += "\n  " + t->tag + "  -  " + t->nom;
    if (!t->dans_evenement) continue;
    encore += (n_encore++ ? ", " : "") + t->tag;
  }
  if (n_encore > 0)
    texte += "\n\n" + encore + traduit(" : encore dans l'événement (event.xni), renvoyé") +
             (n_encore > 1 ? "s" : "") + traduit(" par la publication suivante.");
  return texte;
}

void DialogueTournoisBrisquel::_retirer() {
  std::vector<const TournoiSurSite*> coches;
  std::vector<std::string> tags;
  for (unsigned i = 0; i < liste->GetCount() && i < tournois.size(); ++i)
    if (liste->IsChecked(i)) {
      coches.push_back(&tournois[i]);
      tags.push_back(tournois[i].tag);
    }
  if (coches.empty()) return;
  const wxString titre_boite = wx(titre + traduit(" - Retirer des tournois"));
  if (wxMessageBox(wx(confirmation(coches)), titre_boite, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) !=
      wxYES)
    return;
  ListeSurSite reste;
  {
    wxBusyCursor attente;
    reste = publication.retirer_brisquel(tags);
  }
  if (reste.erreur && !reste.erreur->empty()) {
    wxMessageBox(wx(*reste.erreur), titre_boite, wxOK | wxICON_WARNING, this);
    _lire();
    return;
  }
  _afficher(reste.lignes, std::nullopt);
}

}  // namespace common3::ui
