#include "conteneur/fenetres/cadre.h"

#include "conteneur/fenetres/zone_fenetres.h"

#include <wx/app.h>
#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "application.h"
#include "texte_ui.h"

namespace qovi::conteneur {

using common3::ui::wx;

namespace {

constexpr int LARGEUR_BOUTON = 36;
const wxSize TAILLE_DEFAUT(560, 400);

struct Couleurs {
  wxColour fond, fond_bas, texte, bord;
};

Couleurs couleurs(bool actif) {
  if (actif)
    return {wxColour(0x2f, 0x6d, 0xb5), wxColour(0x25, 0x58, 0x96), *wxWHITE, wxColour(0x1c, 0x48, 0x7d)};
  return {wxColour(0xe6, 0xe9, 0xee), wxColour(0xd9, 0xdd, 0xe4), wxColour(0x4a, 0x4f, 0x57),
          wxColour(0xa9, 0xb0, 0xbb)};
}

bool est_bouton(Cadre::Zone z) {
  return z == Cadre::Zone::reduire || z == Cadre::Zone::agrandir || z == Cadre::Zone::fermer;
}

}  // namespace

Cadre::Cadre(ZoneFenetres* zone, const wxString& titre, long style)
    : wxWindow(zone, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN),
      zone_(zone),
      titre_(titre),
      style_(style) {
  Hide();
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  const auto decale = 26 * static_cast<int>(zone->pile_.size() % 8);
  SetSize(wxRect(wxPoint(decale, decale), TAILLE_DEFAUT));
  normal_ = GetRect();
  Bind(wxEVT_PAINT, &Cadre::dessiner, this);
  Bind(wxEVT_LEFT_DOWN, &Cadre::appui_gauche, this);
  Bind(wxEVT_LEFT_DCLICK, &Cadre::double_clic, this);
  Bind(wxEVT_LEFT_UP, &Cadre::relache_gauche, this);
  Bind(wxEVT_MOTION, &Cadre::mouvement, this);
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) { clic_droit(e, false); });
  Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& e) { clic_droit(e, true); });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
    if (geste_ == Geste::aucun && survol_ != Zone::client) {
      survol_ = Zone::client;
      Refresh();
    }
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { geste_ = Geste::aucun; });
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) {
    Layout();
    Refresh();
  });
  // The toolkit may give the first focus to a control of a hidden window (the free pane at start).
  Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
    e.Skip();
    if (IsShown() && !est_actif()) Activate();
  });
  zone_->inscrire(this);
}

Cadre::~Cadre() {
  if (HasCapture()) ReleaseMouse();
  zone_->oublier(this);
}

void Cadre::SetTitle(const wxString& titre) {
  titre_ = titre;
  RefreshRect(rect_zone(Zone::titre));
}

void Cadre::SetIcons(const wxIconBundle& icones) {
  const auto icone = icones.GetIcon(wxSize(16, 16), wxIconBundle::FALLBACK_NEAREST_LARGER);
  icone_ = icone.IsOk() ? wxBitmap(icone) : wxBitmap();
  Refresh();
}

bool Cadre::est_actif() const { return zone_->actif_ == this; }

void Cadre::Activate() { zone_->activer(this); }

void Cadre::montrer_contenu(bool montrer) {
  for (auto* enfant : GetChildren()) enfant->Show(montrer);
}

void Cadre::Iconize(bool reduire) {
  if (reduire == reduit_) return;
  if (reduire) {
    if (!agrandi_) normal_ = GetRect();
    reduit_ = true;
    montrer_contenu(false);
    SetSize(zone_->place_reduite(this));
    if (est_actif()) zone_->activer_suivant(this);
  } else {
    reduit_ = false;
    montrer_contenu(true);
    if (agrandi_)
      placer_agrandi();
    else
      SetSize(normal_);
  }
  zone_->replacer();
  Refresh();
}

void Cadre::Maximize(bool agrandir) {
  if (!agrandir) return Restore();
  if (reduit_) {
    reduit_ = false;
    montrer_contenu(true);
  } else if (!agrandi_) {
    normal_ = GetRect();
  }
  agrandi_ = true;
  placer_agrandi();
  zone_->replacer();
  Refresh();
}

void Cadre::Restore() {
  if (!reduit_ && !agrandi_) return;
  if (reduit_) {
    reduit_ = false;
    montrer_contenu(true);
  }
  agrandi_ = false;
  SetSize(normal_);
  zone_->replacer();
  Refresh();
}

// The enlarge button: a reduced window comes back as it was, an enlarged one to its normal size.
void Cadre::basculer_taille() {
  if (reduit_)
    Iconize(false);
  else if (agrandi_)
    Restore();
  else
    Maximize();
}

void Cadre::placer_agrandi() { SetSize(wxRect(wxPoint(0, 0), zone_->GetClientSize())); }

bool Cadre::fermer(bool forcer) {
  wxCloseEvent evt(wxEVT_CLOSE_WINDOW, GetId());
  evt.SetEventObject(this);
  evt.SetCanVeto(!forcer);
  const bool traite = GetEventHandler()->ProcessEvent(evt);
  if (evt.GetVeto()) return false;
  if (!traite && !IsBeingDeleted()) {
    // The caption's own click may still be on the stack: hide now, delete once the event is over.
    Hide();
    zone_->oublier(this);
    wxTheApp->ScheduleForDestruction(this);
  }
  return true;
}

// Geometry ------------------------------------------------------------------------------------------------

void Cadre::DoGetClientSize(int* largeur, int* hauteur) const {
  const auto taille = GetSize();
  if (largeur) *largeur = std::max(0, taille.x - 2 * BORD);
  if (hauteur) *hauteur = std::max(0, taille.y - 2 * BORD - HAUTEUR_TITRE);
}

void Cadre::DoSetClientSize(int largeur, int hauteur) {
  SetSize(largeur + 2 * BORD, hauteur + 2 * BORD + HAUTEUR_TITRE);
}

wxSize Cadre::DoGetBestSize() const {
  auto taille = GetSizer() ? GetSizer()->GetMinSize() : TAILLE_DEFAUT;
  return taille + wxSize(2 * BORD, 2 * BORD + HAUTEUR_TITRE);
}

bool Cadre::Layout() {
  if (!GetSizer()) return false;
  const auto client = GetClientSize();
  GetSizer()->SetDimension(wxPoint(BORD, BORD + HAUTEUR_TITRE), client);
  return true;
}

std::vector<Cadre::Zone> Cadre::boutons() const {
  std::vector<Zone> z;
  if (a(wxMINIMIZE_BOX)) z.push_back(Zone::reduire);
  if (a(wxMAXIMIZE_BOX)) z.push_back(Zone::agrandir);
  if (a(wxCLOSE_BOX)) z.push_back(Zone::fermer);
  return z;
}

wxRect Cadre::rect_zone(Zone zone) const {
  const auto taille = GetSize();
  const wxRect barre(BORD, BORD, taille.x - 2 * BORD, HAUTEUR_TITRE);
  const auto liste = boutons();
  const auto trouve = std::find(liste.begin(), liste.end(), zone);
  if (trouve != liste.end()) {
    const auto rang = static_cast<int>(liste.end() - trouve);  // 1 for the rightmost
    return wxRect(barre.GetRight() + 1 - rang * LARGEUR_BOUTON, barre.y, LARGEUR_BOUTON, barre.height);
  }
  switch (zone) {
    case Zone::icone:
      return icone_.IsOk() ? wxRect(barre.x + 6, barre.y + (HAUTEUR_TITRE - 16) / 2, 16, 16) : wxRect();
    case Zone::titre: {
      const auto droite = barre.GetRight() + 1 - static_cast<int>(liste.size()) * LARGEUR_BOUTON;
      return wxRect(barre.x, barre.y, std::max(0, droite - barre.x), barre.height);
    }
    case Zone::client:
      return wxRect(wxPoint(BORD, BORD + HAUTEUR_TITRE), GetClientSize());
    default:
      return wxRect();
  }
}

int Cadre::cote_bord(wxPoint p) const {
  if (reduit_ || agrandi_ || !a(wxRESIZE_BORDER)) return 0;
  const auto taille = GetSize();
  constexpr int coin = 12;  // corners are easier to catch a little along each side
  int cotes = 0;
  if (p.x < BORD) cotes |= wxLEFT;
  if (p.x >= taille.x - BORD) cotes |= wxRIGHT;
  if (p.y < BORD) cotes |= wxTOP;
  if (p.y >= taille.y - BORD) cotes |= wxBOTTOM;
  if (cotes & (wxTOP | wxBOTTOM)) {
    if (p.x < coin) cotes |= wxLEFT;
    if (p.x >= taille.x - coin) cotes |= wxRIGHT;
  } else if (cotes & (wxLEFT | wxRIGHT)) {
    if (p.y < coin) cotes |= wxTOP;
    if (p.y >= taille.y - coin) cotes |= wxBOTTOM;
  }
  return cotes;
}

Cadre::Zone Cadre::zone_en(wxPoint p) const {
  if (cote_bord(p)) return Zone::bord;
  for (auto z : boutons())
    if (rect_zone(z).Contains(p)) return z;
  if (rect_zone(Zone::icone).Contains(p)) return Zone::icone;
  if (rect_zone(Zone::titre).Contains(p)) return Zone::titre;
  return rect_zone(Zone::client).Contains(p) ? Zone::client : Zone::bord;
}

// Drawing -------------------------------------------------------------------------------------------------

void Cadre::dessiner(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const auto c = couleurs(est_actif());
  const wxRect tout(GetSize());
  dc.SetPen(wxPen(c.bord));
  dc.SetBrush(wxBrush(c.fond_bas));
  dc.DrawRectangle(tout);
  const auto barre = wxRect(BORD, BORD, tout.width - 2 * BORD, HAUTEUR_TITRE);
  dc.GradientFillLinear(wxRect(1, 1, tout.width - 2, BORD + HAUTEUR_TITRE - 1), c.fond, c.fond_bas, wxSOUTH);
  dc.SetBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  dc.SetPen(*wxTRANSPARENT_PEN);
  if (!reduit_) dc.DrawRectangle(rect_zone(Zone::client));

  auto x = barre.x + 8;
  if (icone_.IsOk()) {
    const auto r = rect_zone(Zone::icone);
    dc.DrawBitmap(icone_, r.GetPosition(), true);
    x = r.GetRight() + 7;
  }
  auto police = GetFont();
  police.SetWeight(est_actif() ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  dc.SetFont(police);
  dc.SetTextForeground(c.texte);
  const auto titre = rect_zone(Zone::titre);
  const wxRect texte(x, barre.y, std::max(0, titre.GetRight() - x - 4), barre.height);
  dc.SetClippingRegion(texte);
  dc.DrawLabel(wxControl::Ellipsize(titre_, dc, wxELLIPSIZE_END, texte.width), texte,
               wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  dc.DestroyClippingRegion();
  for (auto b : boutons()) dessiner_bouton(dc, b, est_actif());
}

void Cadre::dessiner_bouton(wxDC& dc, Zone bouton, bool actif) const {
  const auto r = rect_zone(bouton);
  const bool presse = presse_ == bouton && geste_ == Geste::bouton;
  if (survol_ == bouton || presse) {
    const auto fond = bouton == Zone::fermer ? wxColour(0xd9, 0x2b, 0x2b)
                      : actif                ? wxColour(0x4a, 0x86, 0xcc)
                                             : wxColour(0xc4, 0xca, 0xd3);
    dc.SetBrush(wxBrush(presse ? fond.ChangeLightness(85) : fond));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(r.Deflate(1, 3));
  }
  const auto trait = (survol_ == bouton && bouton == Zone::fermer) ? *wxWHITE : couleurs(actif).texte;
  dc.SetPen(wxPen(trait, 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const auto m = wxPoint(r.x + r.width / 2, r.y + r.height / 2);
  constexpr int d = 5;
  switch (bouton) {
    case Zone::reduire:
      dc.DrawLine(m.x - d, m.y + d - 1, m.x + d + 1, m.y + d - 1);
      break;
    case Zone::agrandir:
      if (agrandi_ || reduit_) {  // two overlapping panes: back to the former size
        dc.SetPen(wxPen(trait, 1));
        dc.DrawRectangle(m.x - d + 2, m.y - d, 2 * d - 1, 2 * d - 1);
        dc.SetBrush(wxBrush(couleurs(actif).fond));
        dc.DrawRectangle(m.x - d, m.y - d + 3, 2 * d - 1, 2 * d - 1);
      } else {
        dc.DrawRectangle(m.x - d, m.y - d, 2 * d + 1, 2 * d + 1);
      }
      break;
    case Zone::fermer:
      dc.DrawLine(m.x - d, m.y - d, m.x + d + 1, m.y + d + 1);
      dc.DrawLine(m.x - d, m.y + d, m.x + d + 1, m.y - d - 1);
      break;
    default:
      break;
  }
}

// Mouse ---------------------------------------------------------------------------------------------------

void Cadre::appui_gauche(wxMouseEvent& e) {
  const auto p = e.GetPosition();
  const auto z = zone_en(p);
  if (!est_actif()) Activate();
  depart_souris_ = ClientToScreen(p);
  depart_rect_ = GetRect();
  if (est_bouton(z)) {
    geste_ = Geste::bouton;
    presse_ = z;
    Refresh();
  } else if (z == Zone::bord) {
    cotes_ = cote_bord(p);
    geste_ = cotes_ ? Geste::redimensionner : Geste::aucun;
  } else if ((z == Zone::titre || z == Zone::icone) && !agrandi_ && !reduit_) {
    geste_ = Geste::deplacer;
  }
  if (geste_ != Geste::aucun && !HasCapture()) CaptureMouse();
}

void Cadre::mouvement(wxMouseEvent& e) {
  const auto p = e.GetPosition();
  if (geste_ == Geste::aucun) {
    const auto z = zone_en(p);
    const auto survol = est_bouton(z) ? z : Zone::client;
    if (survol != survol_) {
      survol_ = survol;
      Refresh();
    }
    const auto cotes = cote_bord(p);
    const bool horiz = cotes & (wxLEFT | wxRIGHT), vert = cotes & (wxTOP | wxBOTTOM);
    const bool diag1 = (cotes & wxLEFT && cotes & wxTOP) || (cotes & wxRIGHT && cotes & wxBOTTOM);
    SetCursor(horiz && vert ? wxCursor(diag1 ? wxCURSOR_SIZENWSE : wxCURSOR_SIZENESW)
              : horiz       ? wxCursor(wxCURSOR_SIZEWE)
              : vert        ? wxCursor(wxCURSOR_SIZENS)
                            : wxNullCursor);
    return;
  }
  const auto d = ClientToScreen(p) - depart_souris_;
  if (geste_ == Geste::deplacer) {
    auto pos = depart_rect_.GetPosition() + d;
    pos.y = std::max(0, pos.y);  // the caption stays within reach
    Move(pos);
  } else if (geste_ == Geste::redimensionner) {
    auto r = depart_rect_;
    const auto min_h = 2 * BORD + HAUTEUR_TITRE + 40;
    if (cotes_ & wxLEFT) r.SetLeft(std::min(r.GetLeft() + d.x, r.GetRight() - LARGEUR_MIN_CADRE));
    if (cotes_ & wxRIGHT) r.SetRight(std::max(r.GetRight() + d.x, r.GetLeft() + LARGEUR_MIN_CADRE));
    if (cotes_ & wxTOP) r.SetTop(std::max(0, std::min(r.GetTop() + d.y, r.GetBottom() - min_h)));
    if (cotes_ & wxBOTTOM) r.SetBottom(std::max(r.GetBottom() + d.y, r.GetTop() + min_h));
    SetSize(r);
  }
}

void Cadre::relache_gauche(wxMouseEvent& e) {
  const auto geste = geste_;
  const auto presse = presse_;
  fin_geste();
  if (geste != Geste::bouton || zone_en(e.GetPosition()) != presse) return;
  switch (presse) {
    case Zone::reduire:
      Iconize(!reduit_);
      break;
    case Zone::agrandir:
      basculer_taille();
      break;
    case Zone::fermer:
      fermer();
      break;
    default:
      break;
  }
}

void Cadre::fin_geste() {
  if (HasCapture()) ReleaseMouse();
  geste_ = Geste::aucun;
  presse_ = Zone::client;
  Refresh();
}

void Cadre::double_clic(wxMouseEvent& e) {
  const auto z = zone_en(e.GetPosition());
  if (z == Zone::titre && (reduit_ || a(wxMAXIMIZE_BOX))) basculer_taille();
}

void Cadre::clic_droit(wxMouseEvent& e, bool relache) {
  const auto p = e.GetPosition();
  const auto z = zone_en(p);
  if (z == Zone::client) return e.Skip();
  if (crochet_ && crochet_(z, relache, ClientToScreen(p))) return;
  if (relache && (z == Zone::titre || z == Zone::icone)) menu_systeme(p);
}

// The window's own menu, as a system menu offers it: reduce, enlarge or restore, close.
void Cadre::menu_systeme(wxPoint local) {
  wxMenu menu;
  const auto id_reduire = wxWindow::NewControlId(), id_taille = wxWindow::NewControlId();
  if (a(wxMINIMIZE_BOX) && !reduit_) menu.Append(id_reduire, wx("Réd&uire"));
  if (agrandi_ || reduit_)
    menu.Append(id_taille, wx("&Restaurer"));
  else if (a(wxMAXIMIZE_BOX))
    menu.Append(id_taille, wx("A&grandir"));
  if (menu.GetMenuItemCount()) menu.AppendSeparator();
  menu.Append(wxID_CLOSE, wx("&Fermer"));
  const auto choix = GetPopupMenuSelectionFromUser(menu, local);
  common3::ui::differer(this, [this, choix, id_reduire, id_taille] {
    if (choix == id_reduire)
      Iconize();
    else if (choix == id_taille)
      basculer_taille();
    else if (choix == wxID_CLOSE)
      fermer();
  });
}

}  // namespace qovi::conteneur
