// A calendar icon beside a date typed freely as dd/mm/yyyy: a click opens a month calendar under the
// field, a double click on a day writes it into the field. The field stays the only holder of the value.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/datetime.h>
#include <wx/popupwin.h>

#include <functional>
#include <optional>
#include <string>

#include "fichier/odbc/valeur.h"

class wxGenericCalendarCtrl;
class wxCalendarEvent;
class wxTextCtrl;

namespace qovi::forms::card_widgets {

// A page with a red band and a grid of days, `taille` pixels square, transparent around it.
wxBitmap icone_calendrier(int taille = 16);
// The pen of the drawing: the scale rounded half to even, at least one pixel.
int epaisseur_trait(int taille);

class _PopupCalendrier : public wxPopupTransientWindow {
 public:
  _PopupCalendrier(wxWindow* parent, const wxDateTime& date, std::function<void(const wxDateTime&)> choisir);

  wxGenericCalendarCtrl* calendrier;  // the generic control, as every calendar of the program

 private:
  void _choisi(wxCalendarEvent& evt);

  std::function<void(const wxDateTime&)> choisir;
};

class BoutonCalendrier : public wxBitmapButton {
 public:
  BoutonCalendrier(wxWindow* parent, wxTextCtrl* champ);

  // Opens the calendar under the field and returns it (its parent, the button, owns it).
  _PopupCalendrier* ouvrir();
  void _ecrire(const wxDateTime& date);

  wxTextCtrl* champ;
};

// The day the calendar opens on: the date in the field, else the same day fifteen years before `jour`
// (the 28th at most, so that it exists).
db::Date date_ouverture(const std::optional<std::string>& texte, const db::Date& jour);

}  // namespace qovi::forms::card_widgets
