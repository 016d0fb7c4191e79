/*
 * Draws a calendar icon and turns a double click on a day into text in a date field. The button
 * works out the opening day from the field's current text, then shows a popup calendar under the
 * field. The popup knows nothing of the field: it hands the day to the callback it was given and
 * closes. No date is kept between openings, since the field is read again at each click.
 */
#include "card_widgets/saisies/bouton_calendrier.h"

#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

#include "avis/noms_accessibles_gtk.h"
#include "card_widgets/textes/textes_carte.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::card_widgets {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

int epaisseur_trait(int taille) {
  return std::max(1, static_cast<int>(std::nearbyint(taille / 16.0)));  // FE_TONEAREST: halves to even
}

wxBitmap icone_calendrier(int taille) {
  const double s = taille / 16.0;
  wxBitmap image(taille, taille, 32);
  image.UseAlpha();
  {
    wxMemoryDC dc(image);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    // Clearing first sets the alpha to 0, so what the page does not cover stays transparent.
    gc->SetCompositionMode(wxCOMPOSITION_CLEAR);
    gc->DrawRectangle(0, 0, taille, taille);
    gc->SetCompositionMode(wxCOMPOSITION_OVER);

    gc->SetPen(wxPen(wxColour(90, 90, 90), epaisseur_trait(taille)));
    gc->SetBrush(*wxWHITE_BRUSH);
    gc->DrawRoundedRectangle(1.5 * s, 2.5 * s, 13 * s, 12 * s, 1.5 * s);
    gc->SetBrush(wxBrush(wxColour(210, 50, 50)));
    gc->DrawRectangle(1.5 * s, 2.5 * s, 13 * s, 3.5 * s);

    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(wxColour(110, 110, 110)));
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c)
        gc->DrawRectangle((3.5 + 2.6 * c) * s, (7.5 + 2.2 * r) * s, 1.6 * s, 1.4 * s);
    gc.reset();  // flushes the drawing into the bitmap
    dc.SelectObject(wxNullBitmap);
  }
  return image;
}

_PopupCalendrier::_PopupCalendrier(wxWindow* parent, const wxDateTime& date,
                                   std::function<void(const wxDateTime&)> choisir_)
    : wxPopupTransientWindow(parent, wxBORDER_SIMPLE), choisir(std::move(choisir_)) {
  calendrier = cree<wxGenericCalendarCtrl>(this, wxID_ANY, date, wxDefaultPosition, wxDefaultSize,
                                           wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS);
  calendrier->Bind(wxEVT_CALENDAR_DOUBLECLICKED, &_PopupCalendrier::_choisi, this);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(calendrier, 0);
  SetSizerAndFit(boite);
}

void _PopupCalendrier::_choisi(wxCalendarEvent& evt) {
  // The callback runs before Dismiss(), so the field already holds the day when the popup closes.
  choisir(evt.GetDate());
  Dismiss();
}

db::Date date_ouverture(const std::optional<std::string>& texte, const db::Date& jour) {
  if (const auto d = date_ou_none(texte)) return *d;
  // Capping the day avoids dates the earlier year may lack: 29/02/2028 gives 28/02/2013, and
  // 31/03/2026 gives 28/03/2011.
  return {jour.annee - 15, jour.mois, std::min(jour.jour, 28)};
}

BoutonCalendrier::BoutonCalendrier(wxWindow* parent, wxTextCtrl* champ_)
    : wxBitmapButton(parent, wxID_ANY, icone_calendrier(16), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      champ(champ_) {
  SetToolTip(wx("Choisir la date dans un calendrier"));
  common3::ui::nommer_bouton(this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ouvrir(); });
}

_PopupCalendrier* BoutonCalendrier::ouvrir() {
  const db::Date d = date_ouverture(utf8(champ->GetValue()), aujourdhui());
  // wxDateTime counts months from 0, so February, 2 in db::Date, is passed as 1.
  const wxDateTime date(static_cast<wxDateTime::wxDateTime_t>(d.jour),
                        static_cast<wxDateTime::Month>(d.mois - 1), d.annee);
  // The popup is a child of this button, so the captured `this` outlives it.
  auto* popup = cree<_PopupCalendrier>(this, date, [this](const wxDateTime& jour) { _ecrire(jour); });
  // With a width of 0 and the field's height, the popup lands just below the field, left edges
  // aligned.
  popup->Position(champ->GetScreenPosition(), wxSize(0, champ->GetSize().y));
  popup->Popup();
  return popup;
}

void BoutonCalendrier::_ecrire(const wxDateTime& date) {
  // SetValue(), unlike ChangeValue(), sends wxEVT_TEXT, so the field's handlers hear of the chosen
  // day as of a typed one.
  champ->SetValue(date.Format(wx("%d/%m/%Y")));
  champ->SetFocus();
}

}  // namespace qovi::forms::card_widgets
