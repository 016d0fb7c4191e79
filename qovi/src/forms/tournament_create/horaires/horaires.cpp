// The "Rondes" page: one row per round over Dade's hidden schedule controls, and what typing in a row
// does (weekday, dustbin, copy into the hidden control that is saved).
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "aides/icones.h"
#include "fichier/formats.h"
#include "possession.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournament_create/horaires/outils.h"
#include "tournament_create/tables/tables.h"
#include "traduction.h"

namespace qovi::forms::tournament_create {

namespace {

using common3::ui::cree;
using common3::ui::wx;

// The number is put in after translation, because the catalogue is searched with the unfilled
// text: "Ronde {n} :" becomes "Ronde 3 :".
wxString avec_ronde(const char* modele, int r) {
  wxString texte = _(modele);
  texte.Replace(wx("{n}"), wx(std::to_string(r)));
  return texte;
}

// The width asked for, or what a value and the hint need where the toolkit pads its fields more.
int largeur(wxTextCtrl* champ, int voulue, const char* exemple) {
  // GTK shortens a hint that does not fit with room to spare: one more character's width.
  const int texte = std::max(champ->GetTextExtent(wx(exemple)).x, champ->GetTextExtent(champ->GetHint()).x) +
                    champ->GetTextExtent(wx("0")).x;
  // GetSizeFromTextSize adds the field's own borders to the text width; the width asked for acts
  // as a minimum.
  return std::max(voulue, champ->GetSizeFromTextSize(texte).GetWidth());
}

// The dustbin travels beside the row because it is stored apart, in `poubelles`, under the same
// round number.
struct Rangee {
  LigneHoraire l;
  wxBitmapButton* poubelle = nullptr;
};

// The row's buttons are squares as high as its date field and 2 pixels more.
Rangee creer_rangee(wxWindow* parent, int r, const wxBitmap& calendrier, const wxBitmap& poubelle) {
  // The order of creation is the Tab order: date, calendar, hour, then dustbin, although `ajouter`
  // places the dustbin first on the line.
  Rangee g;
  LigneHoraire& l = g.l;
  l.libelle = cree<wxStaticText>(parent, wxID_ANY, avec_ronde("Ronde {n} :", r));
  l.date = cree<wxTextCtrl>(parent, wxID_ANY);
  // The hint has to be set before `largeur` is called, since that function measures it.
  l.date->SetHint(_("jj/mm/aaaa"));
  l.date->SetInitialSize(wxSize(largeur(l.date, 84, "00/00/0000"), -1));
  l.date->SetToolTip(avec_ronde("Date de la ronde {n} (jj/mm/aaaa ; vide : pas de date)", r));
  const int h = l.date->GetSize().GetHeight() + 2;
  l.calendrier = cree<wxBitmapButton>(parent, wxID_ANY, calendrier, wxDefaultPosition, wxSize(h, h));
  l.calendrier->SetToolTip(_("Choisir la date dans le calendrier"));
  l.heure = cree<wxTextCtrl>(parent, wxID_ANY);
  l.heure->SetHint(_("hh:mm"));
  l.heure->SetInitialSize(wxSize(largeur(l.heure, 48, "00:00"), -1));
  l.heure->SetToolTip(avec_ronde("Heure de la ronde {n} (hh:mm, facultative)", r));
  l.jour = cree<wxStaticText>(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(70, -1));
  g.poubelle = cree<wxBitmapButton>(parent, wxID_ANY, poubelle, wxDefaultPosition, wxSize(h, h));
  g.poubelle->SetToolTip(avec_ronde("Effacer la date et l'heure de la ronde {n}", r));
  return g;
}

// Adds exactly six cells, one for each column of the grid; adding or removing one here means
// changing the column count in _preparer_horaires.
void ajouter(wxFlexGridSizer& grille, const Rangee& g) {
  const auto centre = wxALIGN_CENTER_VERTICAL;
  grille.Add(g.poubelle, 0, centre);
  grille.Add(g.l.libelle, 0, centre | wxALIGN_RIGHT);
  grille.Add(g.l.date, 0, centre);
  grille.Add(g.l.calendrier, 0, centre);
  grille.Add(g.l.heure, 0, centre);
  grille.Add(g.l.jour, 0, centre);
}

// The shown date and hour of a hidden control's text; unreadable text goes to the date as it is.
std::pair<std::string, std::string> champs_de(const std::string& texte) {
  std::optional<db::DateOuHeure> lu;
  try {
    lu = db::parse_date_heure(texte);
  } catch (const std::invalid_argument&) {
    // Keeping the raw text lets the user see and correct it, where an empty field would hide it.
    return {texte, ""};
  }
  if (!lu) return {"", ""};
  const db::DateHeure dh = date_heure_de(*lu);
  // 00:00 is shown as no hour, so midnight cannot be told from a date without a time. Other hours
  // take two digits: 9 and 5 give "09:05".
  const std::string heure = dh.heure || dh.minute ? fmt::format("{:02}:{:02}", dh.heure, dh.minute) : "";
  return {texte_date(date_de(*lu)), heure};
}

}  // namespace

void TournamentCreateDialog::_preparer_horaires() {
  auto* page = ctrl("TabHoraires");
  auto* carnet = ctrl<wxNotebook>("TabTournoi");
  for (size_t i = 0; i < carnet->GetPageCount(); ++i)
    if (carnet->GetPage(i) == page) carnet->SetPageText(i, _("Rondes"));
  // Hides the generated controls before the new ones are created on the same page, which would
  // otherwise vanish with them. The hidden text fields stay in use: the rows are filled from them
  // and written back to them.
  for (wxWindow* enfant : page->GetChildren()) enfant->Hide();

  liste_rondes = cree<wxScrolledWindow>(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
  liste_rondes->SetScrollRate(0, 20);
  auto* grille = cree<wxFlexGridSizer>(6, 6, 6);
  horaires.clear();
  poubelles.clear();
  const wxBitmap calendrier = common3::ui::icones::icone_calendrier();
  const wxBitmap poubelle = common3::ui::icones::icone_poubelle();
  for (int r = 1; r <= NB_RONDES_HORAIRES; ++r) {
    const Rangee g = creer_rangee(liste_rondes, r, calendrier, poubelle);
    // `r` is captured by value, so each button keeps the number of its own row.
    g.poubelle->Bind(wxEVT_BUTTON, [this, r](wxCommandEvent&) { _effacer_horaire(r); });
    poubelles[r] = g.poubelle;
    ajouter(*grille, g);
    horaires[r] = g.l;
    // The flag tells _horaire_change which field was typed in, as only a date may bring in the
    // hour of the round before.
    g.l.date->Bind(wxEVT_TEXT, [this, r](wxCommandEvent&) { _horaire_change(r, true); });
    g.l.heure->Bind(wxEVT_TEXT, [this, r](wxCommandEvent&) { _horaire_change(r, false); });
    g.l.calendrier->Bind(wxEVT_BUTTON, [this, r](wxCommandEvent&) { _ouvrir_calendrier(r); });
  }
  auto* cadre = cree<wxBoxSizer>(wxVERTICAL);
  cadre->Add(grille, 0, wxALL, 10);
  liste_rondes->SetSizer(cadre);

  bouton_verifier = cree<wxButton>(page, wxID_ANY, _("Vérifier..."));
  bouton_verifier->SetToolTip(
      _("Contrôle des horaires : dates illisibles, ordre des rondes, dates hors du tournoi, rondes appariées "
        "sans horaire"));
  bouton_verifier->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _afficher_verification(); });
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  // The list takes all the spare height and scrolls, so the button below it stays in view.
  colonne->Add(liste_rondes, 1, wxEXPAND);
  colonne->Add(bouton_verifier, 0, wxALL | wxALIGN_LEFT, 8);
  page->SetSizer(colonne);

  _horaires_depuis_textes();
  rondes->Bind(wxEVT_TEXT, [this](wxCommandEvent& evt) {
    // Skip lets the event continue to other handlers of the rounds field.
    evt.Skip();
    _afficher_rondes();
  });
  // No event has come yet, so the first display is asked for here.
  _afficher_rondes();
}

// Blank and unreadable text both give no date; a caller that must tell them apart checks for blank
// text itself. An hour in the text is accepted and dropped.
std::optional<Date> TournamentCreateDialog::_lire_date(const std::string& texte) {
  std::optional<db::DateOuHeure> lu;
  try {
    lu = db::parse_date_heure(texte_rogne(wx(texte)));
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
  if (!lu) return std::nullopt;
  return date_de(*lu);
}

void TournamentCreateDialog::_horaires_depuis_textes() {
  // While this guard lives, _horaire_change returns at once, so filling the rows does not write
  // back to the hidden controls. The destructor lowers the flag even if reading a row throws. It
  // sets false and does not restore the former value, so guards must not be nested.
  struct Garde {
    bool& drapeau;
    explicit Garde(bool& d) : drapeau(d) { drapeau = true; }
    ~Garde() { drapeau = false; }
  } garde(_recopie);
  for (auto& [r, l] : horaires) {
    const auto [date, heure] = champs_de(texte_rogne(ctrl<wxTextCtrl>(nom_horaire(r))->GetValue()));
    l.date->ChangeValue(wx(date));
    l.heure->ChangeValue(wx(heure));
    // ChangeValue sends no text event, so the weekday and the dustbin have to be refreshed by
    // hand.
    _maj_jour(r);
  }
}

void TournamentCreateDialog::_maj_jour(int r) {
  const LigneHoraire& l = horaires.at(r);
  const std::string t = texte_rogne(l.date->GetValue());
  const auto d = _lire_date(t);
  // Three outcomes: the weekday for a readable date, nothing for a blank field, and a red "?" for
  // text that cannot be read. JOURS is indexed by wxWidgets' weekday, in which Sunday is 0.
  if (d)
    l.jour->SetLabel(_(JOURS[wx_date(*d).GetWeekDay()]));
  else
    l.jour->SetLabel(t.empty() ? wxString() : wx("?"));
  l.jour->SetForegroundColour(!t.empty() && !d ? *wxRED : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  l.jour->Refresh();
  // An hour alone is enough to enable the dustbin, though it is not saved without a date.
  poubelles.at(r)->Enable(!t.empty() || !texte_rogne(l.heure->GetValue()).empty());
}

void TournamentCreateDialog::_effacer_horaire(int r) {
  const LigneHoraire& l = horaires.at(r);
  // The hour is cleared silently first; setting the date then sends the event, and _horaire_change
  // finds both fields empty. In the reverse order it would still see the old hour and leave the
  // dustbin enabled.
  l.heure->ChangeValue(wxString());
  l.date->SetValue(wxString());
  l.date->SetFocus();
}

void TournamentCreateDialog::_horaire_change(int r, bool date_changee) {
  if (_recopie) return;
  const LigneHoraire& l = horaires.at(r);
  const std::string d = texte_rogne(l.date->GetValue());
  // A date typed in a row without an hour takes the hour of the round before: with 14:30 in round
  // 2, dating round 3 fills in 14:30. An hour already there is kept, and `r > 1` keeps the lookup
  // of the previous row within the map.
  if (date_changee && !d.empty() && texte_rogne(l.heure->GetValue()).empty() && r > 1) {
    const std::string precedente = texte_rogne(horaires.at(r - 1).heure->GetValue());
    if (!precedente.empty()) l.heure->ChangeValue(wx(precedente));
  }
  const std::string h = texte_rogne(l.heure->GetValue());
  // The hidden control receives "date hour", trimmed so that a missing hour leaves no trailing
  // space. Without a date it is emptied, even if an hour is typed. Unreadable text is copied as
  // well.
  ctrl<wxTextCtrl>(nom_horaire(r))->ChangeValue(d.empty() ? wxString() : wx(texte_rogne(wx(d + " " + h))));
  _maj_jour(r);
}

}  // namespace qovi::forms::tournament_create
