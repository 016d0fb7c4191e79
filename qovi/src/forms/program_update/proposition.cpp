/*
 * Builds the window that announces a new version and returns the user's answer. The constructor
 * stacks the heading, the versions, the news, the notes link and the buttons, leaving out what the
 * version's data does not provide. Both buttons and the close box go through _fin, which stores
 * the answer in choix and ends the window; choisir wraps the modal run, hands the answer back and
 * destroys the dialog.
 */
#include "program_update/proposition.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "base/dialogues/fin_dialogue.h"
#include "bureau.h"
#include "possession.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "traduction.h"

namespace qovi::forms::program_update {

namespace pu = common3::web::program_update;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr int BORD = 12;

// A missing key and a value of another type both give "", so callers have a single case to test.
std::string texte(const InfoVersion& info, const char* cle) {
  const auto it = info.find(cle);
  return it != info.end() && it->is_string() ? it->get<std::string>() : "";
}

wxString remplacer(wxString modele, const std::string& cle, const std::string& valeur) {
  modele.Replace(wx("{" + cle + "}"), wx(valeur));
  return modele;
}

// Each item of "resume" by its text form, one a line behind "- ".
std::string resume(const InfoVersion& info) {
  const auto it = info.find("resume");
  if (it == info.end() || !it->is_array()) return "";
  std::string lignes;
  // Strings are taken as they are because dump would put quotes round them; 42 becomes "- 42". The
  // line break goes before each item but the first, so the text has no empty last line.
  for (const auto& item : *it)
    lignes += (lignes.empty() ? "- " : "\n- ") + (item.is_string() ? item.get<std::string>() : item.dump());
  return lignes;
}

}  // namespace

Proposition::Proposition(wxWindow* parent, const InfoVersion& info)
    : wxDialog(parent, wxID_ANY, wx(pu::titre(app::TITRE))) {
  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  auto* entete = cree<wxStaticText>(
      this, wxID_ANY, remplacer(_("Une nouvelle version de {titre} est disponible."), "titre", app::TITRE));
  entete->SetFont(entete->GetFont().Bold());
  racine->Add(entete, 0, wxALL, BORD);

  wxString versions = remplacer(
      remplacer(_("Version installée : {actuelle}\nNouvelle version : {nouvelle}"), "actuelle", app::NUMERO),
      "nouvelle", pu::libelle(info));
  if (const std::string date = texte(info, "date"); !date.empty())
    versions += remplacer(_(" du {date}"), "date", date);
  racine->Add(cree<wxStaticText>(this, wxID_ANY, versions), 0, wxLEFT | wxRIGHT | wxBOTTOM, BORD);
  ajouter_nouveautes(racine, info);

  if (const auto notes = pu::url_notes(info, app::NUMERO)) {
    auto* lien = cree<wxHyperlinkCtrl>(this, wxID_ANY, _("Voir le détail des évolutions"), wx(*notes));
    // The address is copied into the handler, as notes ends with this block and the click comes
    // later. Handling the event without Skip also keeps wxWidgets from opening the browser itself.
    lien->Bind(wxEVT_HYPERLINK,
               [adresse = *notes](wxHyperlinkEvent&) { common3::ui::bureau().ouvrir_adresse(adresse); });
    racine->Add(lien, 0, wxLEFT | wxRIGHT | wxBOTTOM, BORD);
  }
  const bool installable = pu::installable();
  if (!installable) {
    auto* note = cree<wxStaticText>(
        this, wxID_ANY,
        remplacer(
            _("Cette installation ne peut pas être mise à jour par {titre} : le fichier zip sera ouvert "
              "dans le navigateur."),
            "titre", app::TITRE));
    // Without wrapping, this long sentence would widen the whole window when it is fitted; 460 is
    // also the width of the news field.
    note->Wrap(460);
    note->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    racine->Add(note, 0, wxLEFT | wxRIGHT | wxBOTTOM, BORD);
  }

  telecharger =
      cree<wxButton>(this, wxID_ANY, installable ? _("&Télécharger la mise à jour") : _("&Télécharger"));
  plus_tard = cree<wxButton>(this, wxID_ANY, _("&Plus tard"));
  telecharger->SetDefault();
  telecharger->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _fin(pu::INSTALLER); });
  plus_tard->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _fin(pu::PLUS_TARD); });
  // Replaces the default closing of wxDialog so that the title bar's close box also leaves an
  // explicit answer.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { _fin(pu::PLUS_TARD); });
  // Escape presses no button and does not close the window.
  SetEscapeId(wxID_NONE);
  auto* boutons = cree<wxBoxSizer>(wxHORIZONTAL);
  boutons->Add(telecharger, 0, wxLEFT, 6);
  boutons->Add(plus_tard, 0, wxLEFT, 6);
  racine->Add(boutons, 0, wxALIGN_RIGHT | wxALL, BORD);

  // Fitted once everything has been added, then centred, since centring needs the final size.
  SetSizerAndFit(racine);
  CentreOnParent();
}

// Adds neither the heading nor the field when "resume" is missing, is not an array or is empty.
// The field alone has proportion 1, so it takes any extra height.
void Proposition::ajouter_nouveautes(wxSizer* racine, const InfoVersion& info) {
  const std::string lignes = resume(info);
  if (lignes.empty()) return;
  racine->Add(cree<wxStaticText>(this, wxID_ANY, _("Nouveautés :")), 0, wxLEFT | wxRIGHT, BORD);
  racine->Add(cree<wxTextCtrl>(this, wxID_ANY, wx(lignes), wxDefaultPosition, wxSize(460, 140),
                               wxTE_MULTILINE | wxTE_READONLY),
              1, wxEXPAND | wxALL, BORD);
}

// The answer is stored before the window ends, because choisir reads it as soon as ShowModal
// returns. The code is wxID_OK for either answer; only choix tells them apart.
void Proposition::_fin(Choix c) {
  choix = c;
  terminer(*this, wxID_OK);
}

// Usable once, on a dialog created on the heap: the answer is copied out before Destroy, and the
// caller must not touch the pointer afterwards.
Choix Proposition::choisir() {
  ShowModal();
  const Choix c = choix;
  Destroy();
  return c;
}

}  // namespace qovi::forms::program_update
