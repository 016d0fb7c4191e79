/*
 * Edits a copy of one event entry in a modal window and checks it when OK is pressed. The controls
 * hold the working state: tournoi() rebuilds the entry from them, and _valider tests that result
 * before letting the dialog close. Changes to the file or password field go through _maj_reprise,
 * which compares the typed password with the stored one and sets the icon, tooltip and state of
 * the take-back button. The stored password is cached with the path it was read from, so typing a
 * password does not reach the host again.
 */
#include "evenement/tournois/tournoi_dialogue.h"

#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <filesystem>
#include <system_error>

#include "avis/apropos.h"
#include "choix_fichiers.h"
#include "evenement/constantes_page.h"
#include "evenement/controles/icones_dessinees.h"
#include "evenement/tournois/tournois_evenement.h"
#include "evenement/tournois/validation_tournoi.h"
#include "possession.h"
#include "texte_ui.h"
#include "xni/unicode.h"

namespace common3::ui {

namespace {

wxString T(const char* texte) { return wx(traduit(texte)); }
std::string sans_blancs(const wxString& texte) { return std::string(xni::trim(utf8(texte))); }
std::string saisi(const wxTextCtrl* champ) { return sans_blancs(champ->GetValue()); }

const char* const INFO_ORDRE =
    "Place du tournoi dans tout l'événement, quand ses tournois sont répartis sur plusieurs PC (groupe de "
    "qoviweb) : par exemple 1 et 5 sur le premier PC, 3 et 9 sur le second. Ordre des tournois sur Brisquel "
    "et sur les tablettes. Vide : place dans la liste.";

}  // namespace

// The index must name an existing entry: at() throws std::out_of_range otherwise, before a control
// is created. The initializer of nom_initial reads the member ev, so ev has to stay declared
// before it in the class.
TournoiEvenementDialog::TournoiEvenementDialog(wxWindow* parent, Hote& hote_, const Evenement& ev_,
                                               std::size_t index_)
    : wxDialog(parent, wxID_ANY, wx(hote_.titre + " - " + traduit("Tournoi de l'événement"))),
      hote(hote_),
      ev(ev_),
      index(index_),
      nom_initial(ev.tournois.at(index).nom) {
  const TournoiEvenement& t = ev.tournois[index];
  nom = cree<wxTextCtrl>(this, wxID_ANY, wx(t.nom), wxDefaultPosition, wxSize(160, -1));
  fichier = cree<wxTextCtrl>(this, wxID_ANY, wx(t.fichier), wxDefaultPosition, wxSize(320, -1));
  parcourir_ = cree<wxButton>(this, wxID_ANY, T("Parcourir..."));
  numero = cree<wxTextCtrl>(this, wxID_ANY, wx(t.numero));
  numero->SetInitialSize(numero->GetSizeFromTextSize(numero->GetTextExtent(wx("0000000"))));
  numero->SetToolTip(T("Numéro d'homologation FFE du tournoi"));
  mdp = cree<ChampMotDePasse>(this);
  mdp->ChangeValue(wx(t.mot_de_passe));
  mdp->SetToolTip(T("Mot de passe du tournoi sur le site fédéral (vide : aucun)"));
  const int taille = FromDIP(16);
  icones_reprise[MDP_IDENTIQUE] = icone_reprise(taille, VERT);
  icones_reprise[MDP_DIFFERENT] = icone_reprise(taille, ORANGE);
  icones_reprise[MDP_ABSENT] = icone_reprise(taille, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  reprise = cree<wxBitmapButton>(this, wxID_ANY, icones_reprise[MDP_ABSENT], wxDefaultPosition, wxDefaultSize,
                                 wxBORDER_NONE);
  // The button is disabled only in the MDP_ABSENT state, so one disabled bitmap is enough.
  reprise->SetBitmapDisabled(icones_reprise[MDP_ABSENT]);
  // An order of 0 means none and is shown as an empty field, which tournoi() turns back into 0.
  ordre = cree<wxTextCtrl>(this, wxID_ANY, t.ordre != 0 ? wx(std::to_string(t.ordre)) : wxString(),
                           wxDefaultPosition, wxSize(60, -1));
  ordre->SetToolTip(T(INFO_ORDRE));
  affiche = cree<wxCheckBox>(this, wxID_ANY, T("Afficher sur le site fédéral"));
  affiche->SetValue(t.affiche);
  couleur = cree<Couleur>(this, t.couleur);

  parcourir_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _parcourir(); });
  reprise->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _reprendre(); });
  mdp->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _maj_reprise(); });
  fichier->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _maj_reprise(); });
  _disposer();
  // This handler runs before wxDialog's own handling of OK, and so decides whether the dialog may
  // close.
  Bind(wxEVT_BUTTON, &TournoiEvenementDialog::_valider, this, wxID_OK);
  hote.colorer_saisies(this, {nom, fichier});
  // The initial values were set before the handlers were bound, so the button's first state has to
  // be computed here.
  _maj_reprise();
}

void TournoiEvenementDialog::_disposer() {
  const auto libelle = [this](const char* texte) { return cree<wxStaticText>(this, wxID_ANY, T(texte)); };
  auto* grille = cree<wxFlexGridSizer>(2, 8, 8);
  grille->AddGrowableCol(1);
  // Takes a wxObject because a field is either a window or a sizer holding several. Whatever is
  // not a sizer is cast to wxWindow unchecked, so pass nothing else.
  const auto rangee = [&](const char* texte, wxObject* champ, int drapeaux) {
    grille->Add(libelle(texte), 0, wxALIGN_CENTER_VERTICAL);
    if (auto* sizer = dynamic_cast<wxSizer*>(champ))
      grille->Add(sizer, 0, drapeaux);
    else
      grille->Add(static_cast<wxWindow*>(champ), 0, drapeaux);
  };
  auto* ligne_fichier = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne_fichier->Add(fichier, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  ligne_fichier->Add(parcourir_, 0, wxALIGN_CENTER_VERTICAL);
  auto* ligne_mdp = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne_mdp->Add(mdp, 0, wxALIGN_CENTER_VERTICAL);
  ligne_mdp->Add(reprise, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  rangee("Nom court :", nom, wxEXPAND);
  rangee("Fichier :", ligne_fichier, wxEXPAND);
  rangee("N° d'homologation :", numero, wxALIGN_CENTER_VERTICAL);
  rangee("Mot de passe :", ligne_mdp, wxEXPAND);
  rangee("Ordre :", ordre, wxALIGN_CENTER_VERTICAL);
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(grille, 0, wxEXPAND | wxALL, 12);
  colonne->Add(affiche, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  colonne->Add(couleur, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  colonne->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 12);
  SetSizerAndFit(colonne);
  CentreOnParent();
}

// Text fields are trimmed. An unreadable order such as "7a" becomes 0, just like an empty one,
// which is why _valider also hands the raw text to the checks.
TournoiEvenement TournoiEvenementDialog::tournoi() const {
  return TournoiEvenement(saisi(nom), saisi(fichier), saisi(numero), sans_blancs(mdp->GetValue()),
                          affiche->GetValue(), couleur->valeur(), ordre_saisi(utf8(ordre->GetValue())));
}

// The cache is keyed by the resolved path, so the stored password is looked up again only when the
// file field leads to another path. The returned reference lasts until such a change replaces the
// pair.
const std::pair<std::string, std::string>& TournoiEvenementDialog::_mot_de_passe_range() {
  const std::string chemin = ev.chemin_tournoi(TournoiEvenement("", saisi(fichier)));
  if (!_range || _range->first != chemin) _range.emplace(chemin, mot_de_passe_range(hote, chemin));
  return *_range;
}

void TournoiEvenementDialog::_maj_reprise() {
  const auto [chemin, range] = _mot_de_passe_range();
  const std::string tape = sans_blancs(mdp->GetValue());
  const int etat = etat_mot_de_passe(tape, range);
  const char* bulle = nullptr;
  std::error_code erreur;
  // The order of the branches matters. Once the first two have failed, a different password is
  // known to be stored, so the later texts can offer it. With "abc" stored, "X" gets the warning
  // about publication, while "x" gets the plain "different" text.
  if (etat == MDP_ABSENT)
    bulle = std::filesystem::is_regular_file(chemin, erreur)
                ? "Aucun mot de passe rangé dans le tournoi : rien à reprendre"
                : "Fichier du tournoi introuvable : rien à reprendre";
  else if (etat == MDP_IDENTIQUE)
    bulle = "Identique au mot de passe rangé dans le tournoi";
  else if (tape.empty())
    bulle = "Un mot de passe est rangé dans le tournoi : cliquer pour le reprendre";
  else if (mot_de_passe_valable(tape).empty())
    bulle =
        "Ce mot de passe (X, ou commençant par _ ou -) empêche la publication sur le site fédéral ; un autre "
        "est rangé dans le tournoi : cliquer pour le reprendre (le tournoi sera alors publié)";
  else
    bulle = "Différent du mot de passe rangé dans le tournoi : cliquer pour le reprendre";
  reprise->SetBitmap(icones_reprise[etat]);
  reprise->Enable(etat != MDP_ABSENT);
  reprise->SetToolTip(T(bulle));
}

void TournoiEvenementDialog::_reprendre() {
  const std::string range = _mot_de_passe_range().second;
  // With nothing stored, what the user typed is kept instead of being erased.
  if (range.empty()) return;
  // ChangeValue sends no text event, so the button has to be refreshed explicitly.
  mdp->ChangeValue(wx(range));
  _maj_reprise();
}

void TournoiEvenementDialog::_parcourir() {
  const std::string dossier = ev.dossier();
  // An event without a folder starts the file chooser in the current directory.
  DemandeFichier demande{traduit("Fichier du tournoi"),
                         dossier.empty() ? std::filesystem::current_path() : std::filesystem::path(dossier),
                         "", FILTRE_DADE};
  // Cancelling gives no value and leaves the field as it was. SetValue, unlike ChangeValue, sends
  // a text event, and that makes _maj_reprise look at the new file.
  if (const auto choisi = choix_fichiers().ouvrir(this, demande))
    fichier->SetValue(wx(ev.fichier_relatif(choisi->string())));
}

// Returning without Skip() stops the OK event here and keeps the dialog open with its input. The
// announcement is information only: once it is dismissed, the OK goes through.
void TournoiEvenementDialog::_valider(wxCommandEvent& evt) {
  const TournoiEvenement t = tournoi();
  if (const auto refus = refus_tournoi(ev, index, t, utf8(ordre->GetValue()))) {
    hote.erreur(this, refus->texte);
    if (refus->vers_ordre) ordre->SetFocus();
    return;
  }
  if (const auto annonce = annonce_site(t, nom_initial))
    wxMessageBox(wx(*annonce), wx(hote.titre), wxOK | wxICON_INFORMATION, this);
  // Lets wxDialog's default handling of the button end the dialog.
  evt.Skip();
}

}  // namespace common3::ui
