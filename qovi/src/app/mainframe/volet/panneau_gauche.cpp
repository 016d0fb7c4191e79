/*
 * Shows, hides and switches the players pane, which sits either docked in the main window's body
 * or in a free window when places_.cadre_volet is set. The two toggles choose between
 * montrer_panneau_gauche() and cacher_panneau_gauche(), which both end in _maj_mini() so that the
 * tool strip and the main toolbar follow the pane's real state. Pages are prepared on demand, and
 * one that has just been built triggers a resize of the free window or a new layout of the body.
 * The free window's place is written to the configuration on hiding and read back at the next
 * showing.
 */
#include "mainframe/volet/panneau_gauche.h"

#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/notebook.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "application.h"
#include "avis/noms_accessibles_gtk.h"
#include "conteneur/fenetres/cadre.h"
#include "conteneur/fenetres/conteneur_fenetres.h"
#include "fenetre/resources.h"
#include "mainframe/disposition/page_tournoi.h"
#include "possession.h"
#include "services/barre_outils/dessins.h"
#include "services/barre_outils/main_toolbar.h"
#include "services/reglages/config.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

using common3::ui::wx;

namespace {

constexpr std::string_view OUVRIR = "Ouvrir le volet des joueurs";
constexpr std::string_view FERMER = "Fermer le volet des joueurs";
// The limit itself is refused: a stored side of 50 is dropped, 51 is kept.
constexpr int COTE_MIN_STOCKE = 50;

struct OutilPage {
  int page;
  std::string_view icone;  // empty: the stock find art
  std::string_view aide;
};

constexpr OutilPage OUTILS_PAGES[] = {
    {PAGE_BASE, "", "Rechercher un joueur dans la base FFE (F3)"},
    {PAGE_CLUBS, "BtClubs", "Base des clubs (F6)"},
    {PAGE_MANUEL, "BtJoueurCreer", "Ajouter un joueur manuellement (F5)"},
    {PAGE_FICHE, "BtFicheJoueur", "Fiche du joueur sélectionné"},
};

// An icon size absent from the table falls back on the entry for 16, which must stay there: at()
// throws without it.
int taille_mini() {
  const auto trouve = TAILLE_MINI.find(taille_icones());
  return trouve != TAILLE_MINI.end() ? trouve->second : TAILLE_MINI.at(16);
}

wxBitmapBundle art(const char* id, int t) {
  return wxArtProvider::GetBitmapBundle(wxASCII_STR(id), wxASCII_STR(wxART_TOOLBAR), wxSize(t, t));
}

// The packed icon; the card's is not shipped, so its drawing stands in for it.
wxBitmap icone_nommee(std::string_view nom, int taille) {
  const wxBitmap icone = resources::ressources().icone(nom, taille);
  // Any other icon that fails to load is returned invalid, as it came.
  if (icone.IsOk() || nom != "BtFicheJoueur") return icone;
  return icone_fiche_joueur(taille);
}

wxBitmapBundle image_outil(const OutilPage& outil, int t) {
  if (outil.icone.empty()) return art(wxART_FIND, t);
  // Two sizes, for instance 24 and 48 for t = 24, so that a double-density screen gets a drawing
  // of its own rather than a stretched one.
  return wxBitmapBundle::FromBitmaps(icone_nommee(outil.icone, t), icone_nommee(outil.icone, 2 * t));
}

// A stored place: exactly four integers, width and height above the minimum.
std::optional<wxRect> place_stockee(const nlohmann::ordered_json& valeur) {
  if (!valeur.is_array() || valeur.size() != 4) return std::nullopt;
  for (const auto& v : valeur)
    if (!v.is_number_integer()) return std::nullopt;
  // The position is not checked here; _ajuster_volet_libre() brings a window stored outside the
  // zone back into it.
  const wxRect r(valeur[0].get<int>(), valeur[1].get<int>(), valeur[2].get<int>(), valeur[3].get<int>());
  if (r.width <= COTE_MIN_STOCKE || r.height <= COTE_MIN_STOCKE) return std::nullopt;
  return r;
}

}  // namespace

PanneauGauche::PanneauGauche(Places places, VoletJoueurs& left) : places_(std::move(places)), left_(left) {
  left_.nb()->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &PanneauGauche::_volet_page_changee, this);
}

wxToolBar* PanneauGauche::_mini_barre(wxWindow* parent) {
  mini = common3::ui::cree<wxToolBar>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxTB_VERTICAL | wxTB_FLAT | wxTB_NODIVIDER);
  const int t = taille_mini();
  mini->SetToolBitmapSize(wxSize(t, t));
  outil_volet = wxWindow::NewControlId();
  // The strip starts with the closed pane's arrow and no page ticked; _maj_mini() sets the true
  // state afterwards.
  mini->AddTool(outil_volet, wxString(), _fleche_volet(false), wx(OUVRIR));
  places_.frame->Bind(
      wxEVT_TOOL, [this](wxCommandEvent&) { basculer_volet_gauche(); }, outil_volet);
  mini->AddSeparator();
  // Each call draws new ids, so those of an earlier strip must not stay in the map.
  mini_ids.clear();
  for (const auto& outil : OUTILS_PAGES) {
    const int id = wxWindow::NewControlId();
    // A check tool flips by itself when clicked; _maj_mini() then sets it again from the page
    // really shown.
    mini->AddTool(id, wxString(), image_outil(outil, t), wx(outil.aide), wxITEM_CHECK);
    mini_ids[outil.page] = id;
    places_.frame->Bind(
        wxEVT_TOOL, [this, page = outil.page](wxCommandEvent&) { basculer_panneau_gauche(page); }, id);
  }
  mini->Realize();
  common3::ui::nommer_outils(mini);
  return mini;
}

wxBitmapBundle PanneauGauche::_fleche_volet(bool ouvert) {
  return art(ouvert ? wxART_GO_BACK : wxART_GO_FORWARD, taille_mini());
}

// With a free window, its own visibility decides, whatever left_ says of itself.
bool PanneauGauche::volet_ouvert() const {
  return places_.cadre_volet ? places_.cadre_volet->IsShown() : left_.IsShown();
}

void PanneauGauche::montrer_panneau_gauche(int page_index) {
  // Prepared before anything is shown, so that the sizes computed below already count a page built
  // just now.
  const bool construite = left_.preparer(page_index);
  if (places_.cadre_volet) {
    // Read before the call that shows the window, which already adjusts one that was hidden.
    const bool deja = places_.cadre_volet->IsShown();
    _montrer_volet_libre();
    // A card built while the window was already up widens it, as a page change would.
    if (construite && deja) _ajuster_volet_libre();
  } else {
    left_.Show();
    _redessiner_corps();
  }
  left_.montrer(page_index);
  _maj_mini();
}

void PanneauGauche::cacher_panneau_gauche() {
  if (places_.cadre_volet) {
    // Must come before Hide(): the place of a hidden window is not stored.
    _memoriser_volet_libre();
    places_.cadre_volet->Hide();
  } else {
    left_.Hide();
    _redessiner_corps();
  }
  _maj_mini();
}

// With the pane open on page 2, asking for 2 closes it, while asking for 1 switches to 1 and
// leaves it open.
void PanneauGauche::basculer_panneau_gauche(int page_index) {
  if (volet_ouvert() && left_.nb()->GetSelection() == page_index)
    cacher_panneau_gauche();
  else
    montrer_panneau_gauche(page_index);
}

void PanneauGauche::basculer_volet_gauche() {
  // GetSelection() is -1 when the notebook has no selection; the first page is then asked for.
  if (volet_ouvert())
    cacher_panneau_gauche();
  else
    montrer_panneau_gauche(std::max(left_.nb()->GetSelection(), 0));
}

void PanneauGauche::_volet_page_changee(wxBookCtrlEvent& evt) {
  // Skipped first, so that the notebook's other handlers still receive the change.
  evt.Skip();
  // Nested notebooks' changes rise to this one too.
  if (evt.GetEventObject() == left_.nb() && left_.preparer(evt.GetSelection())) {
    if (places_.cadre_volet)
      _ajuster_volet_libre();
    else
      _redessiner_corps();
  }
  // _maj_mini() reads the selection when it runs, so after several quick changes the strip shows
  // the last page.
  common3::ui::differer(places_.frame, [this] { _maj_mini(); });
}

void PanneauGauche::_redessiner_corps() {
  if (auto* gauche = places_.gauche) {
    // The cached best size goes first; otherwise the layouts that follow would still use the width
    // from before the page was built.
    gauche->InvalidateBestSize();
    gauche->Layout();
  }
  places_.body->Layout();
  for (auto* page : places_.panels()) {
    page->Layout();
    // Once the new sizes hold; a page closed by then is skipped.
    common3::ui::differer(page, [page] {
      if (auto* tournoi = dynamic_cast<PageTournoi*>(page)) tournoi->_placer_barre();
    });
  }
  // Nothing of the pane or of the moved areas may stay on screen.
  places_.body->Refresh();
  // Repaints at once instead of waiting for the next paint event.
  places_.body->Update();
}

void PanneauGauche::_maj_mini() {
  // No strip has been made until _mini_barre() runs; the main toolbar's button is left alone as
  // well.
  if (!mini) return;
  const bool ouvert = volet_ouvert();
  const int page = left_.nb()->GetSelection();
  // At most one tool stays ticked, and none when the pane is closed, even though the notebook
  // keeps its selection.
  for (const auto& [p, id] : mini_ids) mini->ToggleTool(id, ouvert && p == page);
  mini->SetToolNormalBitmap(outil_volet, _fleche_volet(ouvert));
  mini->SetToolShortHelp(outil_volet, wx(ouvert ? FERMER : OUVRIR));
  common3::ui::nommer_outils(mini);
  places_.toolbar.toggle("BtBaseJoueurs", ouvert);
}

// Free pane window ----------------------------------------------------------------------------------------

int PanneauGauche::largeur_volet() const {
  // A minimum width never set reads as -1; the width the contents need is used instead.
  const int largeur = left_.GetMinSize().x;
  return largeur >= 0 ? largeur : left_.GetEffectiveMinSize().x;
}

void PanneauGauche::_montrer_volet_libre() {
  auto* cadre = places_.cadre_volet;
  // A window already up keeps its place and is only brought forward.
  if (!cadre->IsShown()) {
    const auto zone = places_.zone->GetClientSize();
    if (const auto r = place_stockee(config().get("volet_fenetre"))) {
      // Without this flag, a coordinate of -1 would mean "leave as is" instead of a real position
      // just past the edge.
      cadre->SetSize(r->x, r->y, r->width, r->height, wxSIZE_ALLOW_MINUS_ONE);
    } else {
      cadre->Move(0, 0, wxSIZE_ALLOW_MINUS_ONE);
      // A zone 700 high gives 660, and one 320 high gives the floor of 300; the adjustment below
      // then cuts whatever exceeds the zone.
      cadre->SetClientSize(largeur_volet(), std::max(zone.y - 40, 300));
    }
    _ajuster_volet_libre();
    cadre->Show();
  }
  cadre->Activate();
}

void PanneauGauche::_ajuster_volet_libre() {
  auto* cadre = places_.cadre_volet;
  cadre->Layout();
  const int largeur = largeur_volet();
  const auto client = cadre->GetClientSize();
  if (client.x < largeur) cadre->SetClientSize(largeur, client.y);
  const auto zone = places_.zone->GetClientSize();
  // Read after the widening above, so that the wider window is the one fitted into the zone.
  const auto r = cadre->GetRect();
  const int w = std::min(r.width, zone.x), h = std::min(r.height, zone.y);
  // In a zone 800 wide, a window 300 wide at x = 700 moves to 500. In a zone 250 wide it is cut to
  // 250 and placed at 0.
  const int x = std::max(0, std::min(r.x, zone.x - w)), y = std::max(0, std::min(r.y, zone.y - h));
  if (wxRect(x, y, w, h) != r) cadre->SetSize(x, y, w, h, wxSIZE_ALLOW_MINUS_ONE);
}

void PanneauGauche::_memoriser_volet_libre() {
  auto* cadre = places_.cadre_volet;
  // An iconized window's rectangle is not its working place, so the last one stored is kept.
  if (!cadre || !cadre->IsShown() || cadre->IsIconized()) return;
  const auto r = cadre->GetRect();
  config().set("volet_fenetre", nlohmann::ordered_json::array({r.x, r.y, r.width, r.height}));
}

void PanneauGauche::_fermeture_volet_libre(wxCloseEvent& evt) {
  // When the application is ending or the close cannot be refused, the default handling goes on
  // and destroys the window. Otherwise closing only hides it, so the pane inside survives and its
  // place is stored.
  if ((places_.fenetres && places_.fenetres->fin) || !evt.CanVeto()) {
    evt.Skip();
    return;
  }
  evt.Veto();
  cacher_panneau_gauche();
}

}  // namespace qovi::app::mainframe
