// A child window of our own desktop (`ZoneFenetres`), with a drawn caption: moved, resized, reduced,
// enlarged and raised with the mouse.
#pragma once

#include <wx/iconbndl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <functional>
#include <vector>

namespace qovi::conteneur {

class ZoneFenetres;

// One child window of the desktop. Its caption and border are drawn on the window itself; its client
// area (what `GetClientSize` reports and the sizer fills) lies inside them.
class Cadre : public wxWindow {
 public:
  // The parts of the caption and border, as a hit test gives them.
  enum class Zone { client, titre, icone, reduire, agrandir, fermer, bord };
  // Sees a right button press (`relache` false) or release on the caption before the window does;
  // true keeps it from the window's own menu.
  using Crochet = std::function<bool(Zone zone, bool relache, wxPoint ecran)>;

  static constexpr int HAUTEUR_TITRE = 28;
  static constexpr int BORD = 4;
  static constexpr int LARGEUR_MIN_CADRE = 160;

  // `style`: the frame styles `wxMINIMIZE_BOX`, `wxMAXIMIZE_BOX`, `wxCLOSE_BOX`, `wxRESIZE_BORDER`.
  Cadre(ZoneFenetres* zone, const wxString& titre, long style = wxDEFAULT_FRAME_STYLE);
  ~Cadre() override;

  void SetTitle(const wxString& titre);
  wxString GetTitle() const { return titre_; }
  // As for a top-level window, the label is the title.
  void SetLabel(const wxString& titre) override { SetTitle(titre); }
  wxString GetLabel() const override { return titre_; }
  void SetIcons(const wxIconBundle& icones);

  void Iconize(bool reduire = true);
  bool IsIconized() const { return reduit_; }
  void Maximize(bool agrandir = true);
  bool IsMaximized() const { return agrandi_; }
  void Restore();
  void Activate();
  bool est_actif() const;
  // The user's closing: a `wxEVT_CLOSE_WINDOW` that handlers may veto; left unhandled, the window goes.
  bool fermer(bool forcer = false);

  bool a_crochet() const { return static_cast<bool>(crochet_); }
  void poser_crochet(Crochet crochet) { crochet_ = std::move(crochet); }

  Zone zone_en(wxPoint local) const;
  wxRect rect_zone(Zone zone) const;  // window coordinates; empty for a part the window lacks
  bool Layout() override;

 protected:
  void DoGetClientSize(int* largeur, int* hauteur) const override;
  void DoSetClientSize(int largeur, int hauteur) override;
  wxSize DoGetBestSize() const override;

 private:
  friend class ZoneFenetres;
  enum class Geste { aucun, deplacer, redimensionner, bouton };

  bool a(long drapeau) const { return (style_ & drapeau) != 0; }
  std::vector<Zone> boutons() const;
  void dessiner(wxPaintEvent&);
  void dessiner_bouton(wxDC& dc, Zone bouton, bool actif) const;
  void appui_gauche(wxMouseEvent& e);
  void mouvement(wxMouseEvent& e);
  void relache_gauche(wxMouseEvent& e);
  void clic_droit(wxMouseEvent& e, bool relache);
  void double_clic(wxMouseEvent& e);
  void fin_geste();
  void menu_systeme(wxPoint local);
  void basculer_taille();
  void placer_agrandi();
  void montrer_contenu(bool montrer);
  int cote_bord(wxPoint local) const;  // wxLEFT | wxRIGHT | wxTOP | wxBOTTOM bits under the point

  ZoneFenetres* zone_;
  wxString titre_;
  wxBitmap icone_;
  long style_;
  bool reduit_ = false;
  bool agrandi_ = false;
  wxRect normal_;
  Crochet crochet_;
  Geste geste_ = Geste::aucun;
  int cotes_ = 0;
  Zone survol_ = Zone::client;
  Zone presse_ = Zone::client;
  wxPoint depart_souris_;
  wxRect depart_rect_;
};

}  // namespace qovi::conteneur
