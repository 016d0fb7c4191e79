/*
 * Shows a month calendar in a popup and hands the chosen day to a callback. Each selection event
 * compares the new date's year and month with `mois`: if they are equal the day is chosen and the
 * popup dismissed, otherwise `mois` is updated and the popup stays open. A double click chooses
 * without that comparison.
 */
#include "tournament_create/horaires/calendrier.h"

#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/sizer.h>

#include "possession.h"
#include "tournament_create/horaires/outils.h"

namespace qovi::forms::tournament_create {

using common3::ui::cree;

// The generic control draws month arrows only with the sequential selection (else a month list and a year
// field).
Calendrier::Calendrier(wxWindow* parent, const Date& date, Choix choisir_)
    : wxPopupTransientWindow(parent, wxBORDER_SIMPLE),
      choisir(std::move(choisir_)),
      mois(date.annee, date.mois) {
  cal = cree<wxGenericCalendarCtrl>(
      this, wxID_ANY, wx_date(date), wxDefaultPosition, wxDefaultSize,
      wxCAL_MONDAY_FIRST | wxCAL_SHOW_SURROUNDING_WEEKS | wxCAL_SEQUENTIAL_MONTH_SELECTION);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(cal, 0);
  SetSizerAndFit(boite);
  cal->Bind(wxEVT_CALENDAR_SEL_CHANGED, &Calendrier::_selection, this);
  cal->Bind(wxEVT_CALENDAR_DOUBLECLICKED, &Calendrier::_valider, this);
}

Date Calendrier::_date() const { return date_de(cal->GetDate()); }

void Calendrier::_selection(wxCalendarEvent& evt) {
  const Date d = _date();
  // Page Down from 14/3/2025 gives 14/4/2025: another month, so only `mois` changes. Right then
  // gives 15/4/2025, which matches and is chosen.
  if (std::pair(d.annee, d.mois) == mois)
    _valider(evt);
  else
    mois = {d.annee, d.mois};
}

void Calendrier::_valider(wxCalendarEvent&) {
  choisir(_date());
  Dismiss();
}

}  // namespace qovi::forms::tournament_create
