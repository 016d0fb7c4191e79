/*
 * Asks for the Billetweb settings, downloads the attendee list and passes the file on to the
 * caller's import. `importer_billetweb` drives the sequence: it reads the remembered settings, has
 * `demander` show the dialog, stores the confirmed values if asked, downloads, then calls
 * `importer` with the file's path. An event without a path, a cancelled dialog or an I/O error
 * ends the run before the import.
 */
#include "inscriptions/dialogues/billetweb_dialog.h"

#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <system_error>

#include "base/base.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "inscriptions/import/vocabulaire.h"
#include "mainframe/cadre/main_frame.h"
#include "possession.h"
#include "services/paquet.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"
#include "traduction.h"
#include "web/chiffre/chiffre.h"
#include "web/reseau/erreurs.h"
#include "xni/unicode.h"

namespace qovi::forms::registration_import {

namespace {

using common3::ui::cree;
using common3::ui::wx;
namespace billetweb = db::billetweb;

std::string sans_blancs(const wxString& texte) {
  return std::string(common3::xni::trim(common3::ui::utf8(texte)));
}

// The form base's boxes put the program's title in front of the word they are given.
std::string mot_titre_import() {
  const std::string prefixe = std::string(app::TITRE) + " - ";
  const std::string& titre = TITRE_IMPORT();
  // The cut keeps the program's title from showing twice in a box; a title without the prefix is
  // returned whole.
  return titre.starts_with(prefixe) ? titre.substr(prefixe.size()) : titre;
}

struct ChoixBilletweb {
  billetweb::Reglages reglages;
  bool memoriser = false;
};

// The settings confirmed by "Télécharger"; none otherwise.
std::optional<ChoixBilletweb> demander(wxWindow* parent, const billetweb::Reglages& memorises) {
  BilletwebDialog dialogue(parent, memorises.event, memorises.user, memorises.cle);
  if (dialogue.ShowModal() != wxID_OK) return std::nullopt;
  // The controls are read after the modal loop, while `dialogue` is still in scope. A disabled box
  // counts as unticked whatever its value.
  return ChoixBilletweb{dialogue.valeurs(),
                        dialogue.memoriser->IsEnabled() && dialogue.memoriser->GetValue()};
}

}  // namespace

BilletwebDialog::BilletwebDialog(wxWindow* parent, const std::string& numero, const std::string& identifiant,
                                 const std::string& cle_api)
    : Dialogue(parent, wx(TITRE_IMPORT() + " : Billetweb")) {
  event = cree<wxTextCtrl>(this, wxID_ANY, wx(numero), wxDefaultPosition, wxSize(140, -1));
  event->SetToolTip(_("Numéro de l'événement sur Billetweb (dans l'adresse de sa page d'administration)"));
  user = cree<wxTextCtrl>(this, wxID_ANY, wx(identifiant), wxDefaultPosition, wxSize(140, -1));
  user->SetToolTip(_("Identifiant d'utilisateur de l'API (back-office Billetweb, page API)"));
  cle = cree<common3::ui::ChampMotDePasse>(this, 260);
  cle->ChangeValue(wx(cle_api));
  memoriser =
      cree<wxCheckBox>(this, wxID_ANY, _("Mémoriser pour cet événement (clé chiffrée, fichier privé)"));
  memoriser->SetValue(true);
  if (!common3::web::chiffre::pieces_presentes()) {
    // Said before the download, which then goes on without remembering anything.
    raison = common3::web::chiffre::ChiffrementIndisponible().what();
    memoriser->SetValue(false);
    memoriser->Disable();
    memoriser->SetToolTip(wx(raison));
  }
  // Comes last: it places the controls created above and shows `raison` only if it has been filled
  // by then.
  _disposer();
}

void BilletwebDialog::_disposer() {
  auto* grille = cree<wxFlexGridSizer>(2, 8, 8);
  // Adds two cells, label then field, so one call makes one row of the two-column grid.
  const auto ligne = [&](const wxString& libelle, wxWindow* champ) {
    grille->Add(cree<wxStaticText>(this, wxID_ANY, libelle), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(champ);
  };
  ligne(_("N° de l'événement :"), event);
  ligne(_("Identifiant :"), user);
  ligne(_("Clé d'API :"), cle);

  auto* aide = cree<wxStaticText>(
      this, wxID_ANY,
      _("La liste des participants est téléchargée, gardée dans le dossier out de l'événement, puis importée "
        "comme un fichier."));
  aide->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));

  wxStdDialogButtonSizer* boutons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
  // Only the label changes: the button still ends the dialog with wxID_OK, which `demander` tests.
  boutons->GetAffirmativeButton()->SetLabel(_("Télécharger"));

  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(grille, 0, wxALL, 12);
  boite->Add(memoriser, 0, wxLEFT | wxRIGHT, 12);
  if (!raison.empty()) {
    auto* pourquoi = cree<wxStaticText>(this, wxID_ANY, wx(raison));
    // Wrapped before the sizer measures it, so that a long reason does not widen the dialog to a
    // single line of text.
    pourquoi->Wrap(420);
    pourquoi->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    boite->Add(pourquoi, 0, wxLEFT | wxRIGHT | wxTOP, 12);
  }
  boite->Add(aide, 0, wxALL, 12);
  boite->Add(boutons, 0, wxEXPAND | wxALL, 12);
  SetSizerAndFit(boite);
  CentreOnParent();
}

std::vector<wxWindow*> BilletwebDialog::champs_obligatoires() {
  return {event, user, cle->masque, cle->clair};
}

billetweb::Reglages BilletwebDialog::valeurs() const {
  // The order matters: `importer_billetweb` unpacks the three values by position as event, user
  // and key.
  return {sans_blancs(event->GetValue()), sans_blancs(user->GetValue()), sans_blancs(cle->GetValue())};
}

void importer_billetweb(app::mainframe::MainFrame& frame, common3::Evenement& ev, const Importer& importer) {
  // The `out` folder that receives the list lies beside the event's file, so an event without a
  // path is turned away before the dialog opens.
  if (ev.chemin.empty()) {
    error(&frame, "Enregistrez d'abord l'événement.");
    return;
  }
  const auto choix = demander(&frame, billetweb::lire_reglages(ev));
  if (!choix) return;
  const auto& [event, user, cle] = choix->reglages;
  billetweb::Telechargement fait;
  try {
    // Stored before the download, so that a refused request still leaves the typed values to
    // prefill the next attempt.
    if (choix->memoriser) billetweb::ecrire_reglages(ev, event, user, cle);
    // Destroyed on leaving the try block, so the normal cursor is back before a handler opens its
    // error box.
    wxBusyCursor occupe;
    fait = billetweb::telecharger(ev, event, user, cle);
  } catch (const common3::web::ErreurEntreeSortie& e) {
    error(&frame, e, mot_titre_import());
    return;
  } catch (const std::system_error& e) {  // the settings file or the list not writable
    error(&frame, e, mot_titre_import());
    return;
  }
  // Set before the import, which therefore starts with the download's result already on the status
  // line.
  frame.status->set_info("Billetweb : " + std::to_string(fait.nombre) + " participant(s) téléchargé(s) (" +
                         fait.path.filename().string() + ")");
  importer(frame, ev, fait.path);
}

}  // namespace qovi::forms::registration_import
