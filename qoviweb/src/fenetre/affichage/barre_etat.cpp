/*
 * Builds a five-field status bar and lays child windows, bitmaps and a panel, over its text
 * fields. Base widths live in largeurs, and _placer puts the children back on their fields after a
 * resize or a change that can shift them. The first call of aide saves the state text, the event
 * text and the panel's visibility, then turns the bar into one wide help field. Until fin_aide,
 * set_etat, set_evenement and set_alerte record what they would show in that saved copy, so
 * fin_aide brings back the latest values. Clicks leave through the two callbacks given to the
 * constructor.
 */
#include "affichage/barre_etat.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <wx/tooltip.h>

#include <algorithm>
#include <map>

#include "constantes.h"
#include "images/icones.h"
#include "possession.h"
#include "images/qr.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

std::string texte_champ(const wxStatusBar& barre, int champ) { return utf8(barre.GetStatusText(champ)); }

// Mouse events do not climb from a child window to its parent, so a window laid over the bar needs
// its own handler and cursor. The callback is captured by value and so outlives the reference
// passed in.
void sur_relache(wxWindow* fenetre, const BarreEtat::Rappel& rappel) {
  fenetre->Bind(wxEVT_LEFT_UP, [rappel](wxMouseEvent&) { rappel(); });
  fenetre->SetCursor(wxCursor(wxCURSOR_HAND));
}

}  // namespace

BarreEtat::BarreEtat(wxWindow* parent, Rappel clic_alerte, Rappel clic_adresse_)
    : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE & ~(wxSTB_SHOW_TIPS | wxSTB_SIZEGRIP)),
      clic_adresse(std::move(clic_adresse_)) {
  SetFieldsCount(5);
  // Positive widths are pixels, negative ones shares of what is left: with 700 pixels left, -3, -2
  // and -2 give 300, 200 and 200. The last field is measured from its text, plus a margin of 20.
  largeurs = {46, -3, -2, -2, largeur_texte(std::string(NUMERO)) + 20};
  appliquer(largeurs);
  SetStatusText(wx(NUMERO), VERSION);

  voyant = cree<wxStaticBitmap>(this, wxID_ANY, fenetre::voyant(VOYANTS.at("arret")));
  icone_qr = cree<wxStaticBitmap>(this, wxID_ANY, bitmap_qr("qoviweb", 21, 0));
  sur_relache(icone_qr, [this] { clic_adresse(); });
  icone_qr->SetToolTip(wx("QR code de l'adresse, pour les téléphones et tablettes"));
  icone_qr->Hide();
  icone_alerte = cree<wxStaticBitmap>(this, wxID_ANY, fenetre::icone_alerte(false));
  sur_relache(icone_alerte, clic_alerte);
  icone_alerte->Hide();

  alerte = cree<wxPanel>(this);
  alerte->SetBackgroundColour(JAUNE_ALERTE);
  icone_panneau = cree<wxStaticBitmap>(alerte, wxID_ANY, fenetre::icone_alerte(false));
  texte_alerte = cree<wxStaticText>(alerte, wxID_ANY, wxString());
  texte_alerte->SetForegroundColour(*wxBLACK);
  auto* boite = cree<wxBoxSizer>(wxHORIZONTAL);
  boite->Add(icone_panneau, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
  boite->Add(texte_alerte, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  alerte->SetSizer(boite);
  for (wxWindow* w : std::initializer_list<wxWindow*>{alerte, icone_panneau, texte_alerte})
    sur_relache(w, clic_alerte);
  alerte->Hide();

  _clignotement.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { _clignoter(); });
  // Bound after the children are created, because _placer dereferences them. Skip lets the base
  // class handle the resize too.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& evt) {
    evt.Skip();
    _placer();
  });
  Bind(wxEVT_LEFT_UP, &BarreEtat::_clic, this);
  Bind(wxEVT_MOTION, &BarreEtat::_survol, this);
  _placer();
}

void BarreEtat::appliquer(const std::array<int, 5>& l) { SetStatusWidths(5, l.data()); }

int BarreEtat::largeur_texte(const std::string& texte) const { return GetTextExtent(wx(texte)).x; }

// Child windows do not follow the fields, so positions are worked out again from GetFieldRect.
// Icons are centred in height: 16 pixels in a field of 22 start (22 - 16) / 2 = 3 pixels down.
void BarreEtat::_placer() {
  wxRect r;
  GetFieldRect(VOYANT, r);
  const wxSize v = voyant->GetSize(), a = icone_alerte->GetSize();
  voyant->Move(r.x + 5, r.y + (r.height - v.y) / 2);
  icone_alerte->Move(r.x + 5 + v.x + 5, r.y + (r.height - a.y) / 2);
  GetFieldRect(ETAT, r);
  icone_qr->Move(r.x + 3, r.y + (r.height - icone_qr->GetSize().y) / 2);
  GetFieldRect(ALERTE, r);
  alerte->SetSize(r.Deflate(1));
  alerte->Layout();
}

// The whole field counts, the blank right of the text included, as long as the last set_etat made
// it clickable.
bool BarreEtat::_sur_adresse(const wxPoint& pos) const {
  if (!adresse_cliquable) return false;
  wxRect r;
  GetFieldRect(ETAT, r);
  return r.Contains(pos);
}

void BarreEtat::set_etat(const std::string& texte, bool cliquable) {
  adresse_cliquable = cliquable;
  std::string affiche = texte;
  if (cliquable) {
    // The floor of 1 keeps the division below defined should a space measure 0.
    const int espace = std::max(largeur_texte(" "), 1);
    // Rounded up, so that the spaces cover at least the icon and 6 pixels: a 21-pixel icon and
    // 4-pixel spaces give (21 + 6 + 3) / 4 = 7 spaces, 28 pixels.
    const int n = (icone_qr->GetSize().x + 6 + espace - 1) / espace;
    affiche = std::string(static_cast<std::size_t>(n), ' ') + texte;
  }
  // The QR icon is left alone here: adresse_cliquable is already up to date and fin_aide shows or
  // hides the icon from it.
  if (_aide) {
    _aide->first = affiche;
    return;
  }
  SetStatusText(wx(affiche), ETAT);
  if (icone_qr->IsShown() != cliquable) {
    icone_qr->Show(cliquable);
    _placer();
  }
}

void BarreEtat::aide(const std::string& texte) {
  // Only the first call saves. On later ones the fields already hold help text, which would
  // replace the real state.
  if (!_aide) {
    _aide = std::pair{texte_champ(*this, ETAT), alerte->IsShown()};
    _evenement = texte_champ(*this, EVENEMENT);
    SetStatusText(wxString(), EVENEMENT);
    appliquer({largeurs[0], -1, 0, 0, largeurs[4]});
    icone_qr->Hide();
    alerte->Hide();
  }
  SetStatusText(texte.empty() ? wxString() : wx(" " + texte), ETAT);
}

void BarreEtat::fin_aide() {
  if (!_aide) return;
  // A copy, since reset destroys the pair held in _aide.
  const auto [texte, panneau] = *_aide;
  _aide.reset();
  appliquer(largeurs);
  SetStatusText(wx(texte), ETAT);
  SetStatusText(wx(_evenement), EVENEMENT);
  icone_qr->Show(adresse_cliquable);
  alerte->Show(panneau);
  _placer();
}

void BarreEtat::_clic(wxMouseEvent& evt) {
  evt.Skip();
  if (_sur_adresse(evt.GetPosition())) clic_adresse();
}

void BarreEtat::_survol(wxMouseEvent& evt) {
  evt.Skip();
  const bool dessus = _sur_adresse(evt.GetPosition());
  SetCursor(wxCursor(dessus ? wxCURSOR_HAND : wxCURSOR_ARROW));
  const wxString voulue =
      dessus ? wx("Cliquer : QR code de l'adresse, pour les téléphones et tablettes") : wxString();
  const wxToolTip* actuelle = GetToolTip();
  // Motion events come in streams, so the tip is touched only when its text has to change.
  if ((actuelle ? actuelle->GetTip() : wxString()) != voulue) {
    if (voulue.empty())
      UnsetToolTip();
    else
      SetToolTip(voulue);
  }
}

void BarreEtat::set_version(const std::optional<std::string>& nouvelle) {
  std::string texte(NUMERO);
  if (nouvelle && !nouvelle->empty()) texte += " (" + *nouvelle + " disponible)";
  largeurs[VERSION] = largeur_texte(texte) + 20;
  appliquer(largeurs);
  SetStatusText(wx(texte), VERSION);
  _placer();
}

void BarreEtat::set_evenement(const std::string& texte) {
  if (_aide) {
    _evenement = texte;
    return;
  }
  if (texte_champ(*this, EVENEMENT) != texte) SetStatusText(wx(texte), EVENEMENT);
}

void BarreEtat::set_voyant(const std::string& etat) {
  static const std::map<std::string, std::string, std::less<>> AIDES = {
      {"marche", "Serveur en marche"},
      {"arret", "Serveur arrêté"},
      {"pause", "Serveur en marche, rondes en pause"},
      {"panne", "Panne : voir le panneau rouge"},
  };
  if (etat == "panne") {
    // Start on a running timer begins the interval anew; repeated calls with "panne" would then
    // hold back the blink.
    if (!_clignotement.IsRunning()) _clignotement.Start(CLIGNOTEMENT);
  } else {
    _clignotement.Stop();
  }
  const auto aide = AIDES.find(etat);
  // An unknown state ends any blinking but keeps the current picture and tip.
  if (aide == AIDES.end()) return;
  voyant->SetBitmap(fenetre::voyant(VOYANTS.at(etat == "panne" ? "arret" : etat)));
  voyant->SetToolTip(wx(aide->second));
}

void BarreEtat::_clignoter() {
  _allume = !_allume;
  voyant->SetBitmap(fenetre::voyant(_allume ? VOYANTS.at("arret") : VOYANT_ETEINT));
}

void BarreEtat::set_icone_alerte(bool oui, const std::string& aide) {
  if (aide.empty())
    icone_alerte->UnsetToolTip();
  else
    icone_alerte->SetToolTip(wx(aide));
  icone_alerte->Show(oui);
  _placer();
}

void BarreEtat::set_alerte(const std::string& texte, const std::string& aide, bool panne) {
  alerte->SetBackgroundColour(panne ? ROUGE_PANNE : JAUNE_ALERTE);
  texte_alerte->SetForegroundColour(panne ? *wxWHITE : *wxBLACK);
  texte_alerte->SetLabel(wx(texte));
  icone_panneau->SetBitmap(fenetre::icone_alerte(panne));
  for (wxWindow* w : std::initializer_list<wxWindow*>{alerte, icone_panneau, texte_alerte}) {
    if (aide.empty())
      w->UnsetToolTip();
    else
      w->SetToolTip(wx(aide));
  }
  // Colours, label and tips are already set, as the panel is hidden during help; only its
  // visibility has to wait.
  if (_aide) {
    _aide->second = !texte.empty();
    return;
  }
  alerte->Show(!texte.empty());
  alerte->Refresh();
  _placer();
}

}  // namespace qw::fenetre
