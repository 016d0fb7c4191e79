/*
 * Receives what is dropped on the main window: files to open, player cards to register, or players
 * of one tournament to move or copy to another. For the two player kinds the received format only
 * tells which kind arrived, and the players themselves come from the functions set by
 * definir_glisses. OnDragOver shows the effect while the mouse moves; on the drop, OnData fetches
 * the data and _recu checks the target again, then defers the work.
 */
#include "mainframe/joueurs/depot.h"

#include <wx/dataobj.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <string>

#include "application.h"
#include "mainframe/cadre/main_frame.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

using common3::ui::cree;
using common3::ui::wx;

namespace {

// Built on first use, so definir_glisses does not depend on the order in which static objects are
// initialized.
Glisses& sources() {
  static Glisses g;
  return g;
}

wxDataFormat format(std::string_view id) { return wxDataFormat(wx(std::string(id))); }

}  // namespace

void definir_glisses(Glisses glisses) { sources() = std::move(glisses); }
const Glisses& glisses() { return sources(); }

// The composite owns the objects added to it and the drop target owns the composite, so fichiers
// and donnees are plain pointers that must not be deleted here. Files are the preferred format.
_Depot::_Depot(MainFrame& f)
    : frame(f), fichiers(cree<wxFileDataObject>()), donnees(cree<wxDataObjectComposite>()) {
  donnees->Add(fichiers, true);
  donnees->Add(cree<wxCustomDataObject>(format(FORMAT_JOUEUR)));
  donnees->Add(cree<wxCustomDataObject>(format(FORMAT_JOUEUR_TOURNOI)));
  SetDataObject(donnees);
}

// The coordinates passed in are ignored: the tab is looked up from the mouse position on the
// screen.
Page* _Depot::_cible(wxCoord, wxCoord) const { return frame.tournoi_au_point(wxGetMousePosition()); }

bool _Depot::_copie() { return wxGetKeyState(WXK_CONTROL); }

wxDragResult _Depot::OnDragOver(wxCoord x, wxCoord y, wxDragResult defaut) {
  // Players dragged from a tournament are tested first. Their own page refuses them, and Ctrl
  // turns the move into a copy.
  if (const auto transfert = glisses().joueurs_tournoi_glisses()) {
    Page* cible = _cible(x, y);
    if (!cible || cible == transfert->first) return wxDragNone;
    return _copie() ? wxDragCopy : wxDragMove;
  }
  if (!glisses().joueur_glisse()) return defaut;
  return _cible(x, y) ? wxDragCopy : wxDragNone;
}

wxDragResult _Depot::OnData(wxCoord x, wxCoord y, wxDragResult defaut) {
  // GetData fills donnees; GetReceivedFormat and GetFilenames in _recu depend on it.
  if (!GetData()) return wxDragNone;
  return _recu(x, y, defaut);
}

// The work runs after the drop has completed, never inside the toolkit's drag loop.
wxDragResult _Depot::_recu(wxCoord x, wxCoord y, wxDragResult defaut) {
  const wxDataFormat recu = donnees->GetReceivedFormat();
  if (recu == format(FORMAT_JOUEUR_TOURNOI)) {
    const auto transfert = glisses().joueurs_tournoi_glisses();
    Page* page = _cible(x, y);
    if (!page || !transfert || page == transfert->first) return wxDragNone;
    // Read now, because the key may be released before the deferred work runs.
    const bool copie = _copie();
    // Either page may be closed in the meantime. The weak references then turn null and the
    // transfer is dropped.
    common3::ui::differer(&frame, [&f = frame, source = wxWeakRef<Page>(transfert->first),
                                   refs = transfert->second, cible = wxWeakRef<Page>(page), copie] {
      if (source && cible) f.transferer_joueurs(source.get(), refs, cible.get(), copie);
    });
    return copie ? wxDragCopy : wxDragMove;
  }
  if (recu == format(FORMAT_JOUEUR)) {
    const auto joueurs = glisses().joueur_glisse();
    Page* page = _cible(x, y);
    if (!page || !joueurs) return wxDragNone;
    // The players are copied into the closure, which runs after this function has returned.
    common3::ui::differer(&frame, [&f = frame, joueurs = *joueurs, cible = wxWeakRef<Page>(page)] {
      if (cible) f.inscrire_ffe(joueurs, cible.get());
    });
    return wxDragCopy;
  }
  std::vector<std::string> chemins;
  for (const wxString& nom : fichiers->GetFilenames()) chemins.push_back(common3::ui::utf8(nom));
  common3::ui::differer(&frame, [&f = frame, chemins] { f.ouvrir_plusieurs(chemins); });
  return defaut;
}

// The window takes ownership of its drop target and deletes it.
void installer_depot(MainFrame& frame) { frame.SetDropTarget(cree<_Depot>(frame)); }

}  // namespace qovi::app::mainframe
