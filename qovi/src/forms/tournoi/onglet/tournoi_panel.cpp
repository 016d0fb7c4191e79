/*
 * Builds the tab's controls, wires its lists, and handles its notebook pages. construire does the
 * work in a fixed order: the controls first, then the bars and lists that use them, then the first
 * page and the round. Pages are found by window name through _index_page, because the draw page
 * comes and goes and shifts the positions. A page change made by the user passes through _on_page,
 * which refreshes or moves to a round, while montrer_page changes the page silently. The list
 * objects share one image list, where drapeau adds flags as they are needed.
 */
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/listes_vue/selection_liste.h"

#include <wx/artprov.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/renderer.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "aides/help_widgets.h"
#include "application.h"
#include "base/dialogues/dialogue.h"
#include "boucles_modales.h"
#include "avis/noms_accessibles_gtk.h"
#include "avis/onglets.h"
#include "berger/panneau_tirage.h"
#include "fenetre/resources.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "possession.h"
#include "rejeu/avis_manques.h"
#include "status_strip/tournoi_status_strip.h"
#include "texte_ui.h"
#include "tournoi/listes/colonnes.h"
#include "tournoi/listes_vue/entetes.h"
#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/arbre.h"
#include "tournoi/onglet/rondes_onglet.h"
#include "tournoi/onglet/actions_onglet.h"
#include "tournoi/pages/constantes.h"
#include "tournoi/pages/rondes.h"
#include "tournoi/vues/barre_progression.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::wx;

namespace {

constexpr int PERIODE_FICHIER_MS = 2000;

// A transparent 24 x 16 image holding the native check box, centred.
wxBitmap _case_a_cocher(wxWindow* liste, bool coche) {
  wxBitmap bmp(24, 16, 32);
  bmp.UseAlpha();
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxTRANSPARENT_BRUSH);
  dc.Clear();
  const wxSize natif = wxRendererNative::Get().GetCheckBoxSize(liste);
  // A box larger than 16 pixels is cut to the bitmap's height. A 13 x 13 box is drawn at x = (24 -
  // 13) / 2 = 5 and y = (16 - 13) / 2 = 1.
  const int w = std::min(natif.x, 16), h = std::min(natif.y, 16);
  wxRendererNative::Get().DrawCheckBox(liste, dc, wxRect((24 - w) / 2, (16 - h) / 2, w, h),
                                       coche ? static_cast<int>(wxCONTROL_CHECKED) : 0);
  // The bitmap must leave the DC before it is used elsewhere, here in the image list.
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

}  // namespace

// The timer is given this panel as owner, so its ticks arrive here, but it starts only in
// construire.
TournoiPanel::TournoiPanel(wxWindow* parent, std::unique_ptr<db::Tournoi> tournoi,
                           app::mainframe::HoteOnglet& hote)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wx("TournoiPanel")),
      t(std::move(tournoi)),
      frame(hote),
      timer_fichier(this) {}

void TournoiPanel::construire() {
  actions_ = std::make_unique<Actions>(*this);
  // This comes before everything that calls GetSizer() or looks a control up by name with ctrl.
  construire_tournoi(this);
  status = cree<app::TournoiStatusStrip>(this);
  GetSizer()->Add(status, 0, wxEXPAND);
  manques = cree<rejeu::AvisManques>(*this);
  // Position 0 puts the notice above the pages, while the status strip was added at the end.
  GetSizer()->Insert(0, manques, 0, wxEXPAND);
  manques->juger();  // a loss the arbiter left for later is still told after a restart
  pages = ctrl<wxNotebook>("Pages");
  _icones_onglets();
  tirage = cree<berger::PanneauTirage>(pages, *this);
  // The draw panel is a child of the notebook but not yet a page; it stays hidden until
  // _maj_onglet_tirage inserts it.
  tirage->Hide();
  onglets = std::make_unique<common3::ui::MarqueOnglets>(pages);

  li = ctrl<wxListCtrl>("ZoneIndisponibles");
  const bool sombre = wxSystemSettings::GetAppearance().IsDark();
  // For ChangeLightness 100 means unchanged: 112 lightens a dark background a little and 80
  // darkens a light one, so the zone stands out in both themes.
  li->SetBackgroundColour(
      wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW).ChangeLightness(sombre ? 112 : 80));
  l_ins = ctrl<wxListCtrl>("ListeInscrits");
  l_dispo = ctrl<wxListCtrl>("ZoneJoueurs");
  lp = ctrl<wxListCtrl>("ZonePairings");
  sb_ins = _barre_zone(ctrl("PageJoueurs"));
  construire_parcours();

  split_ext = ctrl<wxSplitterWindow>("SplitTables");
  split_int = ctrl<wxSplitterWindow>("SplitJoueurs");
  pz1 = ctrl("PanelZone1");
  pz2 = ctrl("PanelZone2");
  pz3 = ctrl("PanelZone3");
  pz12 = ctrl("PanelZones12");
  sb1 = _barre_zone(pz1);
  sb2 = _barre_zone(pz2);
  sb1_prefixe = aide_barre(sb1, DESCRIPTION_ZONE1);
  sb12 = _barre_zone(pz12, {-1, -1});
  sb12_prefixe = aide_barre(sb12, DESCRIPTION_ZONE1, 1);
  disposer_zones();
  sb3 = _barre_zone(pz3, {-1, 220});
  sr_texte = cree<wxStaticText>(sb3, wxID_ANY, wx("SR : 0"));
  sr_gauge = cree<BarreProgression>(sb3);
  sb3->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    _placer_sr();
  });

  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { _verifier_fichier(); }, timer_fichier.GetId());
  common3::ui::installer_compteur_modal();  // before this tab's first box
  timer_fichier.Start(PERIODE_FICHIER_MS);
  split_ext->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    if (split_ext->IsSplit() && split_ext->GetClientSize().x > 0)
      common3::ui::differer(this, [this] { _ajuster_sash(); });
  });

  // The two boxes must go in first and in this order: images.coche below refers to them as 0
  // (unticked) and 1 (ticked).
  flags.Add(_case_a_cocher(l_ins, false));
  flags.Add(_case_a_cocher(l_ins, true));
  const auto rafraichir_tout = [this] { rafraichir(); };
  for (bool ins : {true, false}) {
    wxListCtrl* lst = ins ? l_ins : l_dispo;
    // SetImageList leaves ownership with the caller, so both lists can share this member.
    lst->SetImageList(&flags, wxIMAGE_LIST_SMALL);
    auto liste = std::make_unique<ListeJoueurs>(lst, ins, rafraichir_tout);
    liste->images.coche = {0, 1};
    liste->images.drapeau = [this](const std::string& federation) { return drapeau(federation); };
    // Zone 2 writes to its own bar and to the common one, since only one of them shows, depending
    // on whether the zones are stacked.
    liste->barres = ins ? std::vector<wxStatusBar*>{sb_ins} : std::vector<wxStatusBar*>{sb2, sb12};
    listes_joueurs[ins] = std::move(liste);
    entetes_joueurs[ins] = std::make_unique<EnteteFiltre>(lst);
  }
  liste_indispo = std::make_unique<ListeIndispo>(li, rafraichir_tout);
  liste_indispo->barres = {{sb1, 0, sb1_prefixe}, {sb12, 1, sb12_prefixe}};
  liste_tables = std::make_unique<ListeTables>(lp, rafraichir_tout);
  liste_tables->barres = {sb3};
  liste_tables->maj_sr = [this](const ComptesTables& c) { _maj_sr(c.parties, c.resultats); };
  // A long list's last rows come after the refresh: the points columns are measured again then.
  const auto largeurs = [this] {
    // The layout is redone only when a column really changed width.
    if (_ajuster_pts_au_texte()) _suivre_largeurs();
  };
  for (bool ins : {true, false}) listes_joueurs.at(ins)->apres_remplissage = largeurs;
  liste_tables->apres_remplissage = largeurs;
  entete_indispo = std::make_unique<EnteteFiltre>(li);
  entete_tables = std::make_unique<EnteteFiltre>(lp);
  bold = l_ins->GetFont().Bold();

  lier_evenements();
  lier_actions();
  stats = _init_stats(ctrl<wxScrolledWindow>(PAGE_STATS));
  infos = _init_infos(ctrl<wxScrolledWindow>(PAGE_INFOS), [this] { frame.editer_tournoi(*this); });
  ouvrir_premiere_page();
  // Bound after the first page is chosen, so that building the tab does not run _on_page.
  pages->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &TournoiPanel::_on_page, this);
  colorer_saisies(this);
  // No page event was handled so far, so the round's display is brought in line explicitly.
  changement_ronde();
}

// The round after the last complete one (at most the last) becomes the active round; a read-only
// tournament keeps it in memory.
void TournoiPanel::ouvrir_premiere_page() { montrer_page(ouverture(*t)); }

OngletActions& TournoiPanel::actions() { return *actions_; }

std::string TournoiPanel::nom_fichier() const { return t->nom_fichier(); }
std::string TournoiPanel::path() const { return t->path().string(); }

// The timer stops before the tournament closes, so no later tick checks a closed file.
void TournoiPanel::fermer() {
  timer_fichier.Stop();
  t->close();
}

// Returns the flag's place in the image list, loading each code once. With the two boxes at 0 and
// 1, the first flag added gets 2, and asking for it again finds 2 in flag_index. An empty
// federation shares the entry of FRA.
int TournoiPanel::drapeau(const std::string& federation) {
  const std::string code = federation.empty() ? "FRA" : federation;
  if (const auto it = flag_index.find(code); it != flag_index.end()) return it->second;
  const int i = flags.Add(app::resources::flag(code));
  flag_index[code] = i;
  return i;
}

// Pages ---------------------------------------------------------------------------------------------------

void TournoiPanel::_icones_onglets() {
  // Draws the same icon at three sizes, so that the bundle can serve several display scales.
  const auto paquet = [](auto dessiner) {
    wxVector<wxBitmap> bitmaps;
    for (int taille : {16, 24, 32}) bitmaps.push_back(dessiner(taille));
    return wxBitmapBundle::FromBitmaps(bitmaps);
  };
  // The order of the images must agree with the IMAGE_ constants, which are used as indexes into
  // this vector.
  wxVector<wxBitmapBundle> images;
  images.push_back(wxArtProvider::GetBitmapBundle(wxASCII_STR(wxART_INFORMATION), wxASCII_STR(wxART_OTHER),
                                                  wxSize(16, 16)));
  images.push_back(paquet([](int t) { return app::resources::icone_de(t); }));
  images.push_back(paquet([](int t) { return app::resources::icone("BtStats", t); }));
  pages->SetImages(images);
  for (const auto& [nom, image] : {std::pair{PAGE_INFOS, IMAGE_INFOS}, std::pair{PAGE_STATS, IMAGE_STATS}})
    pages->SetPageImage(static_cast<size_t>(_index_page(nom)), image);
  _nommer_onglets();
  common3::ui::onglets_etroits(pages);
  // The lambda keeps the last text set, so the tooltip is touched only when the pointer reaches a
  // tab with another text. The optional starts without a value, which differs even from an empty
  // text, so the first move always sets the state.
  pages->Bind(wxEVT_MOTION, [this, infobulle = std::optional<std::string>()](wxMouseEvent& e) mutable {
    e.Skip();
    const int i = pages->HitTest(e.GetPosition());
    std::string texte;
    if (i >= 0)
      if (const auto it = INFOBULLES_ONGLETS.find(common3::ui::utf8(pages->GetPage(i)->GetName()));
          it != INFOBULLES_ONGLETS.end())
        texte = it->second;
    if (infobulle == texte) return;
    infobulle = texte;
    if (texte.empty())
      pages->UnsetToolTip();
    else
      pages->SetToolTip(wx(texte));
  });
}

// The tabs drawn as an icon alone are read by a screen reader under their tooltip's text.
void TournoiPanel::_nommer_onglets() {
  for (const auto& [nom, infobulle] : INFOBULLES_ONGLETS)
    if (const int i = _index_page(nom); i >= 0)
      common3::ui::nommer_onglet(pages, static_cast<size_t>(i), std::string(infobulle));
}

// Gives the current position, or -1 when no page has that name; do not keep it across an insertion
// or removal.
int TournoiPanel::_index_page(std::string_view nom) const {
  for (size_t i = 0; i < pages->GetPageCount(); ++i)
    if (common3::ui::utf8(pages->GetPage(i)->GetName()) == nom) return static_cast<int>(i);
  return -1;
}

std::string TournoiPanel::page() const {
  wxWindow* courante = pages->GetCurrentPage();
  return courante ? common3::ui::utf8(courante->GetName()) : std::string();
}

void TournoiPanel::montrer_page(std::string_view nom) {
  const int i = _index_page(nom);
  // ChangeSelection sends no page event, so _on_page does not run and the caller must refresh what
  // it needs. An unknown name or the current page changes nothing.
  if (i >= 0 && i != pages->GetSelection()) pages->ChangeSelection(static_cast<size_t>(i));
}

void TournoiPanel::_maj_onglet_tirage() {
  const bool voulu = berger::mode_tirage(*t).has_value();
  const int i = _index_page(PAGE_TIRAGE);
  // Nothing to do when the wish and the state agree: no draw wanted and i = -1 gives false ==
  // false.
  if (voulu == (i >= 0)) return;
  if (voulu) {
    // The page goes just after Infos, and false keeps the current page selected.
    pages->InsertPage(static_cast<size_t>(_index_page(PAGE_INFOS) + 1), tirage, wxString(), false,
                      IMAGE_TIRAGE);
    tirage->Show();  // GTK does not switch to a hidden page
  } else {
    // The page is left before it is removed, so Infos takes over rather than whichever page the
    // notebook would pick.
    if (page() == PAGE_TIRAGE) montrer_page(PAGE_INFOS);
    // RemovePage detaches the panel without destroying it, so it can be inserted again later.
    pages->RemovePage(static_cast<size_t>(i));
    tirage->Hide();
  }
  // Accessible names are set by position, and the positions have just shifted.
  _nommer_onglets();
  // A tab more or less in the row: the bar may cover it now, or have room again.
  common3::ui::differer(this, [this] {
    _placer_barre();
    onglets->placer();
  });
}

bool TournoiPanel::inscrits() const { return page() == PAGE_JOUEURS; }
// On any page but Joueurs this is the list of zone 2. rows_j makes the same choice, so a row
// number of lj() indexes rows_j().
wxListCtrl* TournoiPanel::lj() const { return inscrits() ? l_ins : l_dispo; }
const std::vector<int>& TournoiPanel::rows_j() const { return listes_joueurs.at(inscrits())->rows(); }

void TournoiPanel::_on_page(wxBookCtrlEvent& evt) {
  evt.Skip();
  // Book events travel up from child windows, so one from a book nested in a page could arrive
  // here.
  if (evt.GetEventObject() != pages) return;
  // The rounds page does not stay on round 0 when the tournament has rounds: aller_ronde(1) is
  // called in place of the refresh.
  if (page() == PAGE_RONDES && t->ronde_active() == 0 && t->nbr_rondes() != 0) {
    aller_ronde(1);
  } else {
    rafraichir();
    // Focus waits until the notebook has finished its own page change.
    if (page() == PAGE_JOUEURS) common3::ui::differer(this, [this] { focus_liste_joueurs(); });
  }
  frame.maj_volet(this);
}

void TournoiPanel::focus_liste_joueurs() {
  // Checked again because the call may be deferred and the user may have left the page meanwhile.
  if (page() != PAGE_JOUEURS || l_ins->GetItemCount() == 0) return;
  // An existing selection is kept; row 0 is taken only when no row is selected.
  if (premier_selectionne(l_ins) < 0) {
    l_ins->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  l_ins->SetFocus();
}

}  // namespace qovi::forms
