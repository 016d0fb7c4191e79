/*
 * Draws three icons as vector paths, so that each size is rendered afresh instead of scaled from a
 * bitmap. Each function hands a drawing callback to icones::dessiner and returns its bitmap.
 * Coordinates are proportional to the size, while pen widths have a floor that keeps small icons
 * legible.
 */
#include "evenement/controles/icones_dessinees.h"

#include <wx/brush.h>
#include <wx/graphics.h>

#include <algorithm>
#include <memory>

#include "aides/icones.h"

namespace common3::ui {

namespace {
// `jonction` takes effect only when `jonction_donnee` is true; otherwise the pen keeps the
// toolkit's default join.
wxGraphicsPen stylo(wxGraphicsContext& gc, const wxColour& couleur, double largeur,
                    wxPenJoin jonction = wxJOIN_ROUND, bool jonction_donnee = false) {
  wxGraphicsPenInfo info(couleur, largeur);
  if (jonction_donnee) info.Join(jonction);
  return gc.CreatePen(info);
}
}  // namespace

wxBitmap icone_eclair(int taille) {
  return icones::dessiner(taille, [](wxGraphicsContext& gc, double, double k) {
    // Corners on a 16-unit grid, multiplied by k: with k at 2, the lower tip (5.6, 15.4) lands on
    // (11.2, 30.8).
    static const double points[][2] = {{9.6, 0.6},  {2.8, 9.0}, {7.2, 9.0}, {5.6, 15.4},
                                       {13.2, 6.2}, {8.6, 6.2}, {11.4, 0.6}};
    wxGraphicsPath eclair = gc.CreatePath();
    eclair.MoveToPoint(points[0][0] * k, points[0][1] * k);
    for (std::size_t i = 1; i < std::size(points); ++i)
      eclair.AddLineToPoint(points[i][0] * k, points[i][1] * k);
    eclair.CloseSubpath();
    // At k = 1 the width would be 0.9 and is raised to 1; at k = 2 it is 1.8.
    gc.SetPen(stylo(gc, wxColour(190, 120, 0), std::max(1.0, 0.9 * k), wxJOIN_ROUND, true));
    gc.SetBrush(gc.CreateBrush(wxBrush(wxColour(255, 210, 0))));
    gc.DrawPath(eclair);
  });
}

wxBitmap icone_oeil(int taille, bool barre, const wxColour& couleur) {
  return icones::dessiner(taille, [barre, couleur](wxGraphicsContext& gc, double t, double) {
    gc.SetPen(stylo(gc, couleur, std::max(t / 12, 1.0)));
    wxGraphicsPath amande = gc.CreatePath();
    amande.MoveToPoint(0.06 * t, 0.5 * t);
    // A quadratic curve reaches only halfway to its control point: the upper lid peaks at 0.275 t,
    // not 0.05 t.
    amande.AddQuadCurveToPoint(0.5 * t, 0.05 * t, 0.94 * t, 0.5 * t);
    amande.AddQuadCurveToPoint(0.5 * t, 0.95 * t, 0.06 * t, 0.5 * t);
    // Stroked only, so the white of the eye stays transparent.
    gc.StrokePath(amande);
    gc.SetBrush(gc.CreateBrush(wxBrush(couleur)));
    const double r = 0.13 * t;
    // DrawEllipse takes the top left corner and the full size, hence the shift by r. The current
    // pen outlines the pupil as well.
    gc.DrawEllipse(0.5 * t - r, 0.5 * t - r, 2 * r, 2 * r);
    if (barre) {
      gc.SetPen(stylo(gc, couleur, std::max(t / 9, 1.5)));
      gc.StrokeLine(0.15 * t, 0.88 * t, 0.85 * t, 0.12 * t);
    }
  });
}

wxBitmap icone_reprise(int taille, const wxColour& couleur) {
  return icones::dessiner(taille, [couleur](wxGraphicsContext& gc, double t, double) {
    gc.SetPen(stylo(gc, couleur, std::max(t / 8, 1.5)));
    // The shaft stops at 0.62 t, just short of the arrowhead's tip at 0.64 t.
    gc.StrokeLine(0.5 * t, 0.08 * t, 0.5 * t, 0.62 * t);
    wxGraphicsPath fleche = gc.CreatePath();
    fleche.MoveToPoint(0.24 * t, 0.38 * t);
    fleche.AddLineToPoint(0.5 * t, 0.64 * t);
    fleche.AddLineToPoint(0.76 * t, 0.38 * t);
    gc.StrokePath(fleche);
    // An open tray: the path is not closed, so no line crosses its top under the arrow.
    wxGraphicsPath plateau = gc.CreatePath();
    plateau.MoveToPoint(0.1 * t, 0.66 * t);
    plateau.AddLineToPoint(0.1 * t, 0.9 * t);
    plateau.AddLineToPoint(0.9 * t, 0.9 * t);
    plateau.AddLineToPoint(0.9 * t, 0.66 * t);
    gc.StrokePath(plateau);
  });
}

}  // namespace common3::ui
