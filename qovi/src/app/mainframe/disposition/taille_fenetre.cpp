#include "mainframe/disposition/taille_fenetre.h"

#include <wx/display.h>
#include <wx/timer.h>

#include <algorithm>

#include "conteneur/fenetres/conteneur_fenetres.h"
#include "fenetre/window_geometry.h"

namespace qovi::app::mainframe {

namespace {

bool difference(std::optional<int> d) { return d && *d != 0; }

PageTournoi* mesures_de(conteneur::Page* page) { return dynamic_cast<PageTournoi*>(page); }

}  // namespace

std::optional<wxRect> taille_onglets(const wxRect& fenetre, const wxRect& travail, std::optional<int> dl) {
  if (!difference(dl)) return std::nullopt;
  const int w = std::max(std::min(fenetre.width + *dl, travail.width), LARGEUR_MINI);
  const int x = std::min(std::max(fenetre.x, travail.x), travail.x + travail.width - w);
  return wxRect(x, fenetre.y, w, fenetre.height);
}

wxRect taille_fenetres(const wxRect& fenetre, const wxSize& zone, std::optional<int> dl,
                       std::optional<int> dh) {
  int w = fenetre.width;
  int h = fenetre.height;
  if (difference(dl)) w = std::max(std::min(w + *dl, zone.x), LARGEUR_MINI / 2);
  if (difference(dh)) h = std::max(std::min(h + *dh, zone.y), HAUTEUR_MINI_FENETRE);
  const int x = std::max(std::min(fenetre.x, zone.x - w), 0);
  const int y = std::max(std::min(fenetre.y, zone.y - h), 0);
  return {x, y, w, h};
}

Dimensionneur::Dimensionneur(wxFrame* frame, wxWindow* body, conteneur::Conteneur& conteneur)
    : frame_(frame),
      body_(body),
      conteneur_(conteneur),
      mode_fenetres_(dynamic_cast<conteneur::ConteneurFenetres*>(&conteneur) != nullptr) {}

Dimensionneur::~Dimensionneur() {
  for (auto& t : relances_) t->Stop();
}

std::size_t Dimensionneur::relances_en_attente() const {
  return static_cast<std::size_t>(
      std::count_if(relances_.begin(), relances_.end(), [](const auto& t) { return t->IsRunning(); }));
}

bool Dimensionneur::mesures_pretes(PageTournoi& page) const {
  return page.ecart_largeur().has_value() && (!mode_fenetres_ || page.ecart_hauteur().has_value());
}

void Dimensionneur::forcer_disposition(conteneur::Page* page) {
  if (body_) body_->Layout();
  conteneur_.dimensionner(page);
  page->Layout();
  if (PageTournoi* m = mesures_de(page)) m->_ajuster_sash();
}

void Dimensionneur::_ajuster_avant_affichage(conteneur::Page* page) {
  PageTournoi* mesures = mesures_de(page);
  if (!mesures) return;
  forcer_disposition(page);
  if (!mesures_pretes(*mesures)) {
    relancer(page, ESSAIS);
    return;
  }
  _ajuster_taille(page);
  forcer_disposition(page);
}

void Dimensionneur::ajuster_largeur(conteneur::Page* page, int essais) {
  PageTournoi* mesures = mesures_de(page);
  if (!mesures || !frame_) return;
  if (essais <= 0 || mesures_pretes(*mesures)) {
    _ajuster_taille(page);
    return;
  }
  relancer(page, essais - 1);
}

void Dimensionneur::relancer(conteneur::Page* page, int essais) {
  relances_.remove_if([this](const auto& t) { return t.get() != en_cours_ && !t->IsRunning(); });
  auto& minuterie = relances_.emplace_back(std::make_unique<wxTimer>());
  wxTimer* t = minuterie.get();
  t->Bind(wxEVT_TIMER, [this, t, cible = wxWeakRef<wxWindow>(page), essais](wxTimerEvent&) {
    en_cours_ = t;
    // A page closed meanwhile ends the chain.
    if (cible) ajuster_largeur(cible.get(), essais);
    en_cours_ = nullptr;
  });
  t->StartOnce(DELAI_ESSAI_MS);
}

void Dimensionneur::_ajuster_taille(conteneur::Page* page) {
  PageTournoi* mesures = mesures_de(page);
  if (!mesures || !frame_ || frame_->IsIconized()) return;
  if (mode_fenetres_)
    ajuster_fenetre(page, *mesures);
  else
    ajuster_principale(*mesures);
}

void Dimensionneur::ajuster_fenetre(conteneur::Page* page, PageTournoi& mesures) {
  const auto& cadres = static_cast<conteneur::ConteneurFenetres&>(conteneur_).cadres;
  const auto cadre = cadres.find(page);
  if (cadre == cadres.end() || !cadre->second || cadre->second->IsMaximized()) return;
  const wxRect rect =
      taille_fenetres(cadre->second->GetRect(), conteneur_.fenetre->GetClientSize(),
                      mesures.ecart_largeur(TABLES_FENETRE), mesures.ecart_hauteur(TABLES_FENETRE));
  cadre->second->SetSize(rect);
}

void Dimensionneur::ajuster_principale(PageTournoi& mesures) {
  if (frame_->IsMaximized()) return;
  const int ecran = wxDisplay::GetFromWindow(frame_.get());
  const wxRect travail = wxDisplay(ecran == wxNOT_FOUND ? 0u : static_cast<unsigned>(ecran)).GetClientArea();
  const wxRect fenetre = rect_a_l_ecran(*frame_);
  // Before the window manager has sized the window, the toolkit reports its bare natural size: a width
  // set on it would keep that height, a strip of menus and no tab.
  if (fenetre.height < HAUTEUR_MINI_FENETRE) return;
  if (const auto rect = taille_onglets(fenetre, travail, mesures.ecart_largeur())) frame_->SetSize(*rect);
}

}  // namespace qovi::app::mainframe
