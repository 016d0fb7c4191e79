// The window that shows a tournament is sized to its Rondes tab before it is first shown: the main window
// in tab mode, the tournament's own window in window mode. The rectangles are computed by pure functions;
// `Dimensionneur` reads the page, the windows and the screen, applies them and retries while the page's
// measures are not ready.
#pragma once

#include <wx/gdicmn.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <list>
#include <memory>
#include <optional>

#include "conteneur/conteneur.h"
#include "mainframe/disposition/page_tournoi.h"

class wxTimer;

namespace qovi::app::mainframe {

inline constexpr int LARGEUR_MINI = 760;
inline constexpr int HAUTEUR_MINI_FENETRE = 200;
inline constexpr int DELAI_ESSAI_MS = 150;
inline constexpr int ESSAIS = 5;

// Tab mode: the main window's rectangle once `dl` is added to its width, within the work area `travail`;
// none when it keeps its rectangle (no difference).
std::optional<wxRect> taille_onglets(const wxRect& fenetre, const wxRect& travail, std::optional<int> dl);

// Window mode: the tournament window's rectangle (area coordinates) once `dl` and `dh` are applied, within
// the tournaments area of size `zone`.
wxRect taille_fenetres(const wxRect& fenetre, const wxSize& zone, std::optional<int> dl,
                       std::optional<int> dh);

// Sizes the windows of `frame`, whose central area `body` holds `conteneur`; window mode when the
// container is the windows container. Pending retries die with it.
class Dimensionneur {
 public:
  Dimensionneur(wxFrame* frame, wxWindow* body, conteneur::Conteneur& conteneur);
  ~Dimensionneur();
  Dimensionneur(const Dimensionneur&) = delete;
  Dimensionneur& operator=(const Dimensionneur&) = delete;

  void _ajuster_avant_affichage(conteneur::Page* page);
  void ajuster_largeur(conteneur::Page* page, int essais = ESSAIS);
  void _ajuster_taille(conteneur::Page* page);

  // Sizing requests still waiting for a retry.
  std::size_t relances_en_attente() const;

 private:
  bool mesures_pretes(PageTournoi& page) const;
  void forcer_disposition(conteneur::Page* page);
  void relancer(conteneur::Page* page, int essais);
  void ajuster_fenetre(conteneur::Page* page, PageTournoi& mesures);
  void ajuster_principale(PageTournoi& mesures);

  wxWeakRef<wxFrame> frame_;
  wxWindow* body_;
  conteneur::Conteneur& conteneur_;
  bool mode_fenetres_;
  std::list<std::unique_ptr<wxTimer>> relances_;
  wxTimer* en_cours_ = nullptr;  // the retry whose handler runs: not pruned under its own feet
};

}  // namespace qovi::app::mainframe
