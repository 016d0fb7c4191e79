// The small month calendar that opens under a round's calendar button: a click on a day of the month
// shown chooses it and closes the popup; moving to another month chooses nothing.
#pragma once

#include <wx/popupwin.h>

#include <functional>
#include <utility>

#include "tournament_create/dialogue/tournament_create_dialog.h"

class wxCalendarEvent;
class wxGenericCalendarCtrl;

namespace qovi::forms::tournament_create {

class Calendrier : public wxPopupTransientWindow {
 public:
  using Choix = std::function<void(const Date&)>;

  Calendrier(wxWindow* parent, const Date& date, Choix choisir);

  Choix choisir;
  wxGenericCalendarCtrl* cal = nullptr;
  std::pair<int, int> mois;  // (year, month 1-12) last seen

  Date _date() const;
  void _selection(wxCalendarEvent& evt);
  void _valider(wxCalendarEvent& evt);
};

}  // namespace qovi::forms::tournament_create
