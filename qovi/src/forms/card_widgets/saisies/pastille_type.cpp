/*
 * Paints a type code as a coloured badge and lets the user change it by menu or by letter. The
 * value lives in the linked choice list, or in `code_` when there is none, and code() reads it
 * afresh. Menu items and letter keys both go through set_code(), which moves the list's selection,
 * sends wxEVT_CHOICE, then calls maj() for the tooltip and the repaint. The badge does not listen
 * to the list, so whoever changes the selection elsewhere must call maj().
 */
#include "card_widgets/saisies/pastille_type.h"

#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <cctype>

#include "avis/noms_accessibles_gtk.h"
#include "base/champs/choix_codes.h"
#include "card_widgets/constantes.h"
#include "card_widgets/textes/textes_carte.h"
#include "reference/referentiel.h"
#include "texte_ui.h"

namespace qovi::forms::card_widgets {

using common3::ui::wx;

namespace {

constexpr const char* AIDE_MODIFIABLE =
    "Type de classement : cliquer pour le changer (E estimé, N national, F Fide)";

std::string libelle_type(const std::string& code) {
  return std::string(db::libelle(db::ELO_TYPES, code).value_or(""));
}

// The code an entry stands for, read the only way the choice lists expose it: through the selection.
std::string code_entree(wxChoice* liste, int i) {
  // The probe moves the selection and puts it back, wxNOT_FOUND included. SetSelection() sends no
  // event, so the list's handlers do not notice.
  const int avant = liste->GetSelection();
  liste->SetSelection(i);
  const std::string code = selected_code(liste).value_or("");
  liste->SetSelection(avant);
  return code;
}

}  // namespace

PastilleType::PastilleType(wxWindow* parent, wxChoice* choix_, bool modifiable_, bool libelle_)
    : wxControl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      choix(choix_),
      modifiable(modifiable_),
      libelle(libelle_) {
  // wxAutoBufferedPaintDC requires this style; the paint handler then fills the whole background
  // itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(libelle ? wxSize(96, 20) : wxSize(22, 20));
  Bind(wxEVT_PAINT, &PastilleType::_dessiner, this);
  if (modifiable) {
    SetCursor(wxCursor(wxCURSOR_HAND));
    Bind(wxEVT_LEFT_DOWN, &PastilleType::_menu, this);
    Bind(wxEVT_KEY_DOWN, &PastilleType::_clavier, this);
    // The focus ring is drawn by _dessiner(), so gaining or losing the focus needs a repaint.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& evt) {
      evt.Skip();
      Refresh();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& evt) {
      evt.Skip();
      Refresh();
    });
    // This text lasts only on a badge with a label; without one, the maj() below replaces it at
    // once.
    SetToolTip(wx(AIDE_MODIFIABLE));
  }
  maj();
}

std::string PastilleType::code() const {
  if (!choix) return code_;
  if (choix->GetSelection() == wxNOT_FOUND) return {};
  return selected_code(choix).value_or("");
}

void PastilleType::set_code(const std::string& code) {
  if (choix) {
    // An unknown code leaves the selection alone and sends nothing, whereas the current code set
    // again does send the event again.
    for (unsigned i = 0; i < choix->GetCount(); ++i) {
      if (code_entree(choix, static_cast<int>(i)) != code) continue;
      choix->SetSelection(static_cast<int>(i));
      wxCommandEvent evt(wxEVT_CHOICE, choix->GetId());
      choix->ProcessWindowEvent(evt);
      break;
    }
  } else {
    code_ = code;
  }
  maj();
}

void PastilleType::maj() {
  if (!libelle) {
    const std::string c = code();
    const std::string nom = libelle_type(c);
    if (!nom.empty())
      SetToolTip(wx("Type : " + c + " - " + nom + (modifiable ? " (cliquer pour le changer)" : "")));
    else
      SetToolTip(wx("Type de classement"));
  }
  // Drawn by hand, it would read as a bare panel: what it does is said by its tooltip.
  if (modifiable) common3::ui::comme_bouton(this);
  Refresh();
}

void PastilleType::_dessiner(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  const std::string c = code();
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  const double h = GetClientSize().y;
  const auto trouve = COULEURS_TYPES.find(c);
  // A code without an entry in the table, the empty one included, takes the neutral colours.
  const CouleursType& couleurs = trouve != COULEURS_TYPES.end() ? trouve->second : COULEURS_SANS_TYPE;
  gc->SetBrush(wxBrush(wxColour(couleurs.fond[0], couleurs.fond[1], couleurs.fond[2])));
  gc->SetPen(*wxTRANSPARENT_PEN);
  // The badge scales with the control's height: 20 pixels high gives 22 wide, the minimum width
  // without a label.
  gc->DrawRoundedRectangle(0, 1, h + 2, h - 2, 4);

  gc->SetFont(GetFont().Bold(), wxColour(wx(couleurs.encre)));
  const wxString lettre = c.empty() ? wx("?") : wx(c);
  double tw = 0, th = 0;
  gc->GetTextExtent(lettre, &tw, &th);
  gc->DrawText(lettre, (h + 2 - tw) / 2, (h - th) / 2);
  if (HasFocus()) {
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    gc->SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 2));
    gc->DrawRoundedRectangle(1, 1, h, h - 2, 4);
  }

  if (libelle) {
    gc->SetFont(GetFont(), gris());
    const wxString nom = wx(libelle_type(c));
    gc->GetTextExtent(nom, &tw, &th);
    // The text starts 6 pixels after the badge, whose right edge is at h + 2.
    gc->DrawText(nom, h + 8, (h - th) / 2);
  }
}

std::unique_ptr<wxMenu> PastilleType::menu_types() {
  auto menu = std::make_unique<wxMenu>();
  const std::string actuel = code();
  for (const db::Paire& p : db::ELO_TYPES) {
    const std::string c(p.code);
    wxMenuItem* item = menu->AppendCheckItem(wxID_ANY, wx(c + " - " + std::string(p.libelle)));
    item->Check(c == actuel);
    // The code is captured by copy, as `c` ends with each turn of the loop.
    menu->Bind(
        wxEVT_MENU, [this, c](wxCommandEvent&) { set_code(c); }, item->GetId());
  }
  return menu;
}

void PastilleType::_menu(wxMouseEvent&) {
  SetFocus();
  _ouvrir_menu();
}

void PastilleType::_ouvrir_menu() {
  std::unique_ptr<wxMenu> menu = menu_types();
  // PopupMenu() returns once the menu is closed, so the local owner keeps it alive for as long as
  // it is shown.
  PopupMenu(menu.get(), 0, GetSize().y);
}

bool PastilleType::_touche(int code_touche) {
  if (code_touche == WXK_SPACE || code_touche == WXK_RETURN || code_touche == WXK_NUMPAD_ENTER) {
    _ouvrir_menu();
    return true;
  }
  // Special keys such as the arrows lie above the ASCII range, and std::toupper() is defined only
  // for unsigned char values and EOF.
  if (code_touche <= 0 || code_touche >= 128) return false;
  for (const db::Paire& p : db::ELO_TYPES) {
    const std::string c(p.code);
    if (c.size() == 1 && std::toupper(code_touche) == c[0]) {
      set_code(c);
      return true;
    }
  }
  return false;
}

void PastilleType::_clavier(wxKeyEvent& evt) {
  // Any modifier, Shift included, leaves the key to others, and so does a key the badge does not
  // use; Tab thus still moves the focus.
  if (evt.GetModifiers() != wxMOD_NONE || !_touche(evt.GetKeyCode())) evt.Skip();
}

}  // namespace qovi::forms::card_widgets
