/*
 * Produces small bitmaps by name from four sources: shapes drawn here, a miniature QR code, PNG
 * resources and the wxWidgets art provider. icone is the dispatcher: it settles the drawn and
 * special names first, then tries a resource file for a few names, and leaves the rest to the
 * stock table, whose lookup throws on an unknown name. Everything drawn by hand goes through
 * dessiner, which prepares a transparent canvas and runs a drawing callback on it.
 */
#include "images/icones.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "config.h"
#include "evenement/controles/icones_dessinees.h"
#include "images/qr.h"
#include "systeme/lancer.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::wx;

namespace {

using Dessin = std::function<void(wxGraphicsContext&)>;

// Runs dessin on a fully transparent bitmap of the given size; the callback must not keep the
// context, which is gone once this returns.
wxBitmap dessiner(wxSize taille, const Dessin& dessin) {
  wxBitmap bmp;
  bmp.Create(taille.x, taille.y, 32);
  // The 32-bit depth and the alpha channel go together: without them the transparent brush used by
  // Clear could not leave a see-through background.
  bmp.UseAlpha();
  wxMemoryDC dc(bmp);
  dc.SetBackground(wxBrush(wxColour(0, 0, 0, 0)));
  dc.Clear();
  {
    // The inner block destroys the graphics context, and so flushes its drawing, before the bitmap
    // is taken out of the memory DC.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    dessin(*gc);
  }
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

const std::map<std::string, std::string_view, std::less<>>& STOCK() {
  // Built once, on the first call. The transparent comparator std::less<> lets find take a
  // string_view without building a std::string.
  static const std::map<std::string, std::string_view, std::less<>> table = {
      {"ouvrir", wxART_FILE_OPEN},
      {"config", wxART_EDIT},
      {"quitter", wxART_QUIT},
      {"navigateur", wxART_GO_HOME},
      {"apropos", wxART_INFORMATION},
      {"effacer", wxART_DELETE},
      {"recent", wxART_NORMAL_FILE},
      {"messages", wxART_HELP_PAGE},
      {"emplacement", wxART_FOLDER_OPEN},
      {"groupe", wxART_REPORT_VIEW},
      {"tournois", wxART_NORMAL_FILE},
      {"creer_groupe", wxART_NEW},
      {"rejoindre_groupe", wxART_GO_FORWARD},
      {"quitter_groupe", wxART_GO_BACK},
      {"servir_copie_groupe", wxART_EXECUTABLE_FILE},
      {"infos_groupe", wxART_INFORMATION},
      {"retirer_groupe", wxART_DEL_BOOKMARK},
      {"admettre_groupe", wxART_ADD_BOOKMARK},
      {"confirmer_groupe", wxART_TICK_MARK},
      {"publier", wxART_GO_UP},
      {"appareils", wxART_LIST_VIEW},
      {"annonce", wxART_TIP},
      {"editer_annonce", wxART_EDIT},
      {"options", wxART_EXECUTABLE_FILE},
      {"voir_brisquel", wxART_GO_HOME},
      {"redemarrer", wxART_REDO},
      {"recharger", wxART_REDO},
      // The stock has no "new" entry under this name: the generic new-item image stands in.
      {"nouveau", wxART_NEW},
  };
  return table;
}

wxBitmap stock(std::string_view nom, wxSize taille) {
  const auto trouve = STOCK().find(nom);
  if (trouve == STOCK().end()) throw std::out_of_range("icône inconnue : " + std::string(nom));
  return wxArtProvider::GetBitmap(wx(trouve->second), wx(wxART_TOOLBAR), taille);
}

wxBitmap qrcode(wxSize taille) {
  wxImage image = bitmap_qr("qoviweb", taille.x, 1).ConvertToImage();
  // The code is 23 pixels across at one pixel a module, so a 16-pixel icon has to be scaled down,
  // with smoothing.
  if (image.GetWidth() > taille.x) return wxBitmap(image.Scale(taille.x, taille.y, wxIMAGE_QUALITY_HIGH));
  // Integer division puts an odd spare pixel at the right and bottom: for 24, (24 - 23) / 2 = 0,
  // and the white column and row are the last ones.
  const wxPoint coin((taille.x - image.GetWidth()) / 2, (taille.y - image.GetHeight()) / 2);
  image.Resize(taille, coin, 255, 255, 255);
  return wxBitmap(image);
}

// The resource PNG of `nom`, the @2x one above 16 pixels; none when neither loads.
std::optional<wxBitmap> ressource(std::string_view nom, wxSize taille) {
  namespace fs = std::filesystem;
  const std::string base(nom);
  fs::path chemin = config::RES / (base + (taille.x > 16 ? "@2x.png" : ".png"));
  std::error_code ec;
  // A missing @2x file falls back on the plain one, enlarged below if needed. The error_code
  // overload makes a file system error count as "not there" instead of throwing.
  if (!fs::is_regular_file(chemin, ec)) chemin = config::RES / (base + ".png");
  if (!fs::is_regular_file(chemin, ec)) return std::nullopt;
  wxImage image;
  {
    // Mutes the wxWidgets log for this block: an unreadable PNG is an ordinary case here, answered
    // by nullopt.
    wxLogNull silence;
    if (!image.LoadFile(common3::ui::wx_chemin(chemin), wxBITMAP_TYPE_PNG) || !image.IsOk())
      return std::nullopt;
  }
  if (image.GetSize() != taille) image.Rescale(taille.x, taille.y, wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image);
}

}  // namespace

wxBitmap _dessin(std::string_view forme, const wxColour& couleur, wxSize taille) {
  // m, a sixth of the width, sets the margins and bar widths, so the shapes follow the icon size.
  const double l = taille.x, h = taille.y, m = l / 6;
  return dessiner(taille, [&](wxGraphicsContext& gc) {
    gc.SetBrush(wxBrush(couleur));
    gc.SetPen(wxPen(couleur.ChangeLightness(70), 1));
    if (forme == "play") {
      wxGraphicsPath chemin = gc.CreatePath();
      chemin.MoveToPoint(1.5 * m, m);
      chemin.AddLineToPoint(l - m, h / 2);
      chemin.AddLineToPoint(1.5 * m, h - m);
      chemin.CloseSubpath();
      gc.DrawPath(chemin);
    } else if (forme == "stop") {
      gc.DrawRoundedRectangle(m, m, l - 2 * m, h - 2 * m, 2);
    } else {
      // For 24 pixels m is 4: the bars span 5.2 to 10.4 and 13.6 to 18.8, symmetric about the
      // centre with a clear gap at 12.
      gc.DrawRoundedRectangle(1.3 * m, m, 1.3 * m, h - 2 * m, 1);
      gc.DrawRoundedRectangle(l - 2.6 * m, m, 1.3 * m, h - 2 * m, 1);
    }
  });
}

wxBitmap icone(std::string_view nom, wxSize taille) {
  if (nom == "demarrer") return _dessin("play", wxColour(40, 160, 60), taille);
  if (nom == "arreter") return _dessin("stop", wxColour(200, 40, 40), taille);
  if (nom == "pause" || nom == "pause_tournois") return _dessin("pause", wxColour(240, 130, 0), taille);
  if (nom == "qrcode") return qrcode(taille);
  if (nom == "evenement" || nom == "afficher_evenement") return common3::ui::icone_eclair(taille.x);
  if (nom == "qovi") {
    // Without a program icon at this size, the stock image of "recent" is used.
    if (auto programme = common3::ui::icone("qovi", taille.x)) return *programme;
    return stock("recent", taille);
  }
  // The renaming must precede the next test, so that both names find the same resource file or
  // stock image.
  if (nom == "nouvel_evenement") nom = "nouveau";
  if (nom == "ouvrir" || nom == "options" || nom == "nouveau")
    if (auto fichier = ressource(nom, taille)) return *fichier;
  return stock(nom, taille);
}

wxBitmap cochee(const wxBitmap& bmp) {
  const wxSize taille = bmp.GetSize();
  return dessiner(taille, [&](wxGraphicsContext& gc) {
    gc.SetBrush(wxBrush(wxColour(204, 228, 247)));
    gc.SetPen(wxPen(wxColour(0, 120, 215)));
    // One pixel less each way keeps the right and bottom outline inside the bitmap.
    gc.DrawRoundedRectangle(0, 0, taille.x - 1, taille.y - 1, 2);
    // Drawn after the background, which therefore shows through the transparent pixels of bmp.
    gc.DrawBitmap(bmp, 0, 0, taille.x, taille.y);
  });
}

wxBitmap voyant(const wxColour& couleur, int taille) {
  return dessiner(wxSize(taille, taille), [&](wxGraphicsContext& gc) {
    gc.SetBrush(wxBrush(couleur));
    gc.SetPen(wxPen(couleur.ChangeLightness(60), 1));
    // Inset by one pixel on each side so that the outline is not cut at the frame.
    gc.DrawEllipse(1, 1, taille - 2, taille - 2);
  });
}

wxBitmap icone_alerte(bool panne) {
  return wxArtProvider::GetBitmap(wx(panne ? wxART_ERROR : wxART_WARNING), wx(wxART_OTHER), wxSize(16, 16));
}

}  // namespace qw::fenetre
