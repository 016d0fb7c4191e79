/*
 * Builds the tab's windows from the outside in: the notebook, its pages, then the splitters and
 * lists of the rounds page. Each window is created under its final parent and given a name, by
 * which it can be found afterwards, since construire_tournoi() returns nothing. Small helpers make
 * the splitters and stretch a single child over its parent.
 */
#include "tournoi/onglet/arbre.h"

#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::wx;

namespace {

// In pixels; the sash cannot be dragged to leave a pane smaller than this.
constexpr int PANE_MINI = 80;
constexpr long STYLE_SPLIT = wxSP_LIVE_UPDATE | wxSP_3DSASH;

// Proportion 1 makes the child take the full height, and wxEXPAND the full width.
void seul(wxWindow* parent, wxWindow* enfant, int drapeaux = wxEXPAND, int bord = 0) {
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(enfant, 1, drapeaux, bord);
  parent->SetSizer(boite);
}

// `gravite` is the share of a resize that goes to the first pane. With 0.35, a window 100 pixels
// wider gives 35 to the left pane and 65 to the right; with 0.0 the right pane takes it all.
wxSplitterWindow* separateur(wxWindow* parent, std::string_view nom, double gravite) {
  auto* s = cree<wxSplitterWindow>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, STYLE_SPLIT, wx(nom));
  s->SetMinimumPaneSize(PANE_MINI);
  s->SetSashGravity(gravite);
  return s;
}

}  // namespace

std::pair<wxPanel*, wxListCtrl*> _zone(wxWindow* parent, std::string_view nom_panel,
                                       std::string_view nom_liste, long style) {
  auto* panel =
      cree<wxPanel>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wx(nom_panel));
  // `style` is added to the report style. Without wxLC_SINGLE_SEL the list accepts a multiple
  // selection.
  auto* liste = cree<wxListCtrl>(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | style,
                                 wxDefaultValidator, wx(nom_liste));
  seul(panel, liste);
  return {panel, liste};
}

// The order of the AddPage() calls fixes the page indexes: PageInfos 0, PageJoueurs 1, PageRondes
// 2, PageStats 3. The first and last are added with an empty title.
void construire_tournoi(wxPanel* panel) {
  auto* pages = cree<wxNotebook>(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wx("Pages"));
  pages->AddPage(
      cree<wxScrolledWindow>(pages, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL, wx("PageInfos")),
      wxString());

  auto* joueurs =
      cree<wxPanel>(pages, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wx("PageJoueurs"));
  seul(joueurs, cree<wxListCtrl>(joueurs, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT,
                                 wxDefaultValidator, wx("ListeInscrits")));
  pages->AddPage(joueurs, wx("Joueurs"));

  auto* rondes =
      cree<wxPanel>(pages, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wx("PageRondes"));
  auto* tables = separateur(rondes, "SplitTables", 0.0);
  auto* zones12 =
      cree<wxPanel>(tables, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wx("PanelZones12"));
  // This splitter lies inside the left pane of the outer one, so zones 1 and 2 share whatever
  // width zone 3 leaves them.
  auto* split_joueurs = separateur(zones12, "SplitJoueurs", 0.35);
  auto [zone1, li] = _zone(split_joueurs, "PanelZone1", "ZoneIndisponibles");
  auto [zone2, l_dispo] = _zone(split_joueurs, "PanelZone2", "ZoneJoueurs");
  split_joueurs->SplitVertically(zone1, zone2);
  seul(zones12, split_joueurs);
  // Several tables may be selected (Ctrl+A, then Ctrl+C copies the round); commands act on the first.
  auto [zone3, lp] = _zone(tables, "PanelZone3", "ZonePairings");
  tables->SplitVertically(zones12, zone3);
  seul(rondes, tables, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  pages->AddPage(rondes, wx("Rondes"));

  pages->AddPage(cree<wxScrolledWindow>(pages, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxVSCROLL | wxHSCROLL, wx("PageStats")),
                 wxString());
  seul(panel, pages, wxEXPAND | wxALL, 4);
}

}  // namespace qovi::forms
