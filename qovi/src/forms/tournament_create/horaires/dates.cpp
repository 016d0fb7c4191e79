// Dates around the schedule: the tournament's start and end pickers, the date proposed to a round and
// the calendar that opens on it, and which round rows are shown.
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "fichier/formats.h"
#include "possession.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournament_create/horaires/calendrier.h"
#include "tournament_create/horaires/outils.h"

namespace qovi::forms::tournament_create {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

// Reads the pickers, not the hidden text fields, so _dates_avec_calendrier must have run before. A
// picker left empty gives no date.
std::pair<std::optional<Date>, std::optional<Date>> TournamentCreateDialog::_intervalle() {
  const auto date = [this](const char* nom) -> std::optional<Date> {
    const wxDateTime v = pickers.at(nom)->GetValue();
    return v.IsValid() ? std::optional(date_de(v)) : std::nullopt;
  };
  return {date("TextDateDebut"), date("TextDateFin")};
}

Date TournamentCreateDialog::_date_proposee(int r) {
  const auto [debut, fin] = _intervalle();
  std::optional<Date> candidate;
  // Takes the nearest earlier round whose date can be read, passing over blank and unreadable
  // ones. For round 1 the loop does not run.
  for (int k = r - 1; k >= 1 && !candidate; --k)
    candidate = _lire_date(utf8(horaires.at(k).date->GetValue()));
  if (!candidate) candidate = debut ? *debut : date_de(wxDateTime::Today());
  // The proposal is held within the tournament: with an end on 12/5, an earlier round on 14/5
  // proposes 12/5. The end is applied last, so it wins if it lies before the start.
  if (debut && *candidate < *debut) candidate = debut;
  if (fin && *candidate > *fin) candidate = fin;
  return *candidate;
}

void TournamentCreateDialog::_ouvrir_calendrier(int r) {
  const LigneHoraire& l = horaires.at(r);
  const auto lue = _lire_date(utf8(l.date->GetValue()));
  // A date already readable in the row is opened as it is, even outside the tournament's dates.
  const Date date = lue ? *lue : _date_proposee(r);
  // Each opening makes a new popup; the one before, dismissed by now, goes once its events are done.
  if (_calendrier) wxTheApp->ScheduleForDestruction(_calendrier);
  // The callback runs after this method has returned, so it captures the field's pointer by value.
  // SetValue sends a text event, which makes _horaire_change update the weekday and the saved
  // control.
  wxTextCtrl* champ = l.date;
  _calendrier = cree<Calendrier>(this, date, [champ](const Date& d) {
    champ->SetValue(wx(texte_date(d)));
    champ->SetFocus();
  });
  _calendrier->Position(l.calendrier->ClientToScreen(wxPoint(0, 0)),
                        wxSize(0, l.calendrier->GetSize().GetHeight()));
  _calendrier->Popup(_calendrier->cal);
}

// Rows beyond the number of rounds are hidden, not cleared, so their dates come back if the number
// grows again.
void TournamentCreateDialog::_afficher_rondes() {
  const int n = entier_ou_zero(utf8(rondes->GetValue()));
  for (const auto& [r, l] : horaires) {
    const bool visible = r <= n;
    for (wxWindow* w : {static_cast<wxWindow*>(l.libelle), static_cast<wxWindow*>(l.date),
                        static_cast<wxWindow*>(l.calendrier), static_cast<wxWindow*>(l.heure),
                        static_cast<wxWindow*>(l.jour), static_cast<wxWindow*>(poubelles.at(r))})
      w->Show(visible);
  }
  // Hidden rows take no room in the sizer; the scrolled area is recomputed to match the rows left.
  liste_rondes->FitInside();
  liste_rondes->Layout();
}

// Puts a date picker in place of each of the two text fields. The fields are hidden but kept, and
// _date_changee writes the pickers' dates back into them.
void TournamentCreateDialog::_dates_avec_calendrier() {
  pickers.clear();
  wxWindow* fin = ctrl("Label11");
  // Makes room for the wider pickers: the first ends at 112 + 100 = 212, the label runs from 214
  // to 288 and the second picker starts at 292.
  fin->SetSize(214, fin->GetPosition().y, 74, wxDefaultCoord);
  for (const auto& [nom, x] : {std::pair<std::string, int>{"TextDateDebut", 112}, {"TextDateFin", 292}}) {
    auto* texte = ctrl<wxTextCtrl>(nom);
    auto* picker = cree<wxDatePickerCtrl>(texte->GetParent(), wxID_ANY, wxDefaultDateTime,
                                          wxPoint(x, texte->GetPosition().y - 1), wxSize(100, -1),
                                          wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
    picker->SetToolTip(texte->GetToolTipText());
    const auto lu = db::parse_date(texte_rogne(texte->GetValue()));
    // The empty value is accepted only because the picker has wxDP_ALLOWNONE.
    picker->SetValue(lu ? wx_date(date_de(*lu)) : wxDefaultDateTime);
    texte->Hide();
    pickers[nom] = picker;
    // The name is copied into the handler, as the list being looped over is gone when the event
    // comes.
    picker->Bind(wxEVT_DATE_CHANGED, [this, nom = nom](wxDateEvent&) { _date_changee(nom); });
  }
  // Called once both pickers exist, since the handler looks up the two of them.
  _date_changee("TextDateDebut");
}

void TournamentCreateDialog::_date_changee(const std::string& name) {
  wxDatePickerCtrl* debut = pickers.at("TextDateDebut");
  wxDatePickerCtrl* fin = pickers.at("TextDateFin");
  const wxDateTime d = debut->GetValue();
  // A new start pulls along an end that is empty or earlier: start 5/6 with end 3/6 makes the end
  // 5/6. Changing the end never moves the start.
  if (name == "TextDateDebut" && d.IsValid() &&
      (!fin->GetValue().IsValid() || date_de(fin->GetValue()) < date_de(d)))
    fin->SetValue(d);
  // Both texts are rewritten because setting the end picker from code sends no event of its own.
  for (const auto& [nom, picker] : pickers) {
    const wxDateTime v = picker->GetValue();
    ctrl<wxTextCtrl>(nom)->ChangeValue(v.IsValid() ? wx(texte_date(date_de(v))) : wxString());
  }
}

}  // namespace qovi::forms::tournament_create
