#include "avis/onglets.h"

#include <wx/notebook.h>
#include <wx/settings.h>

#include <algorithm>

#include "application.h"
#include "avis/apropos.h"
#include "avis/onglets_gtk.h"
#include "possession.h"

namespace common3::ui {

const std::map<bool, wxColour> CONTOUR_ONGLETS = {
    {false, wxColour(148, 163, 184)},
    {true, wxColour(100, 116, 139)},
};

void onglets_etroits(wxNotebook* nb, std::optional<int> marge) {
  if (marge) nb->SetPadding(wxSize(*marge, 3));
}

std::vector<wxRect> segments_contour(const std::vector<wxRect>& rects, int i, int largeur) {
  const wxRect& rect = rects.at(i);
  const wxRect& r0 = rects.front();
  const int n = static_cast<int>(rects.size());
  const int base = rect.y + rect.height + 2;
  std::vector<int> bords{r0.x};
  for (int k = 1; k < n; ++k) bords.push_back(rects[k].x - 1);
  bords.push_back(rects.back().x + rects.back().width - 3);
  const int sel_g = rect.x - 2;
  const int sel_d = rect.x + rect.width + 1;

  std::vector<wxRect> segments;
  for (int k = 0; k < n; ++k) {
    if (k == i) continue;
    const int g = k == i + 1 ? sel_d : bords[k];
    const int d = k == i - 1 ? sel_g : bords[k + 1];
    segments.emplace_back(g, rects[k].y, d - g + 1, 1);
  }
  for (const int e : bords)
    if (e < sel_g || e > sel_d) segments.emplace_back(e, r0.y, 1, base - r0.y);
  segments.emplace_back(sel_g, rect.y - 2, sel_d - sel_g + 1, 1);
  segments.emplace_back(sel_g, rect.y - 2, 1, base - rect.y + 2);
  segments.emplace_back(sel_d, rect.y - 2, 1, base - rect.y + 2);
  segments.emplace_back(0, base, sel_g, 1);
  segments.emplace_back(sel_d + 1, base, largeur - sel_d - 1, 1);
  return segments;
}

MarqueOnglets::MarqueOnglets(wxNotebook* nb)
    : nb_(nb), marque_(cree<wxWindow>(nb->GetParent(), wxID_ANY, wxDefaultPosition, wxSize(0, 3))) {
  marque_->SetBackgroundColour(ORANGE);
  marque_->Hide();
  nb->Bind(wxEVT_SIZE, &MarqueOnglets::_on_size, this);
  nb->Bind(wxEVT_IDLE, &MarqueOnglets::_on_idle, this);
  nb->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &MarqueOnglets::_on_page, this);
}

MarqueOnglets::~MarqueOnglets() {
  if (!nb_) return;
  nb_->Unbind(wxEVT_SIZE, &MarqueOnglets::_on_size, this);
  nb_->Unbind(wxEVT_IDLE, &MarqueOnglets::_on_idle, this);
  nb_->Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &MarqueOnglets::_on_page, this);
}

void MarqueOnglets::_on_size(wxSizeEvent& evt) {
  evt.Skip();
  _differer();
}

// A sizer may move the notebook, and GTK lay its tabs out again, with no size event: the marks follow
// once the tab row is no longer where they were placed.
void MarqueOnglets::_on_idle(wxIdleEvent& evt) {
  evt.Skip();
  wxNotebook* nb = nb_.get();
  if (nb == nullptr || !nb->IsShownOnScreen()) return;
  const auto rect = _rect_onglet(nb->GetSelection());
  if (rect && (!place_ || std::pair(nb->GetPosition(), *rect) != *place_)) placer();
}

void MarqueOnglets::_on_page(wxBookCtrlEvent& evt) {
  evt.Skip();
  // A notebook inside a page reports its own page changes here too.
  if (evt.GetEventObject() == nb_.get()) _differer();
}

void MarqueOnglets::_differer() {
  std::weak_ptr<bool> vivante = vivante_;
  differer(nb_.get(), [this, vivante] {
    if (vivante.lock()) placer();
  });
}

std::vector<wxWindow*> MarqueOnglets::fenetres() const {
  std::vector<wxWindow*> liste{marque_};
  liste.insert(liste.end(), traits_.begin(), traits_.end());
  if (a_droite_) liste.push_back(a_droite_.get());
  return liste;
}

void MarqueOnglets::ajouter_a_droite(wxWindow* fenetre) {
  a_droite_ = fenetre;
  _differer();
}

std::optional<wxRect> MarqueOnglets::_rect_onglet(int i) const {
  return nb_ ? rect_onglet_gtk(nb_.get(), i) : std::nullopt;
}

void MarqueOnglets::_placer_a_droite(const std::optional<wxRect>& rect) {
  wxWindow* fenetre = a_droite_.get();
  if (fenetre == nullptr) return;
  if (!rect) {
    fenetre->Hide();
    return;
  }
  const wxPoint p = nb_->GetPosition();
  const int largeur = fenetre->GetBestSize().x;
  fenetre->SetSize(p.x + nb_->GetSize().x - largeur - 2, p.y + std::max(rect->y - 2, 0), largeur,
                   rect->height + 2);
  fenetre->Show();
  fenetre->Raise();
}

void MarqueOnglets::placer() {
  wxNotebook* nb = nb_.get();
  if (nb == nullptr) return;
  const int i = nb->GetSelection();
  const std::optional<wxRect> rect = i >= 0 && nb->IsShownOnScreen() ? _rect_onglet(i) : std::nullopt;
  _placer_a_droite(rect);
  if (!rect) {
    place_.reset();
    marque_->Hide();
    for (wxWindow* trait : traits_) trait->Hide();
    return;
  }
  // Noted also when a tab is out of sight (scrolled out): placed again only once the row changes.
  place_.emplace(nb->GetPosition(), *rect);
  std::vector<wxRect> rects;
  for (int k = 0; k < static_cast<int>(nb->GetPageCount()); ++k) {
    const auto r = _rect_onglet(k);
    if (!r) return;  // the marks stay where they were
    rects.push_back(*r);
  }
  const std::vector<wxRect> segments = segments_contour(rects, i, nb->GetSize().x);
  const wxColour couleur = CONTOUR_ONGLETS.at(wxSystemSettings::GetAppearance().IsDark());
  while (traits_.size() < segments.size())
    traits_.push_back(cree<wxWindow>(nb->GetParent(), wxID_ANY, wxDefaultPosition, wxSize(0, 0)));
  const wxPoint p = nb->GetPosition();
  for (std::size_t j = 0; j < traits_.size(); ++j) {
    wxWindow* trait = traits_[j];
    if (j >= segments.size()) {
      trait->Hide();
      continue;
    }
    const wxRect& s = segments[j];
    trait->SetBackgroundColour(couleur);
    trait->SetSize(p.x + s.x, p.y + s.y, std::max(s.width, 0), s.height, wxSIZE_ALLOW_MINUS_ONE);
    trait->Show();
    trait->Raise();
  }
  marque_->SetSize(p.x + rect->x + 2, p.y + rect->y + rect->height - 3, rect->width - 4, 3);
  marque_->Show();
  marque_->Raise();
}

}  // namespace common3::ui
