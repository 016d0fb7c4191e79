#include "conteneur/onglets/conteneur_onglets.h"

#include <wx/aui/auibook.h>
#include <wx/clntdata.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>

#include "application.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::conteneur {

using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr long STYLE = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                       wxAUI_NB_CLOSE_ON_ALL_TABS | wxAUI_NB_MIDDLE_CLICK_CLOSE | wxAUI_NB_WINDOWLIST_BUTTON;
constexpr int BORD = 1;

// The mark `_qovi_dclick` of a tab bar, owned by the bar.
class MarqueDclick : public wxClientData {};

std::vector<wxAuiTabCtrl*> barres(wxAuiNotebook* nb) {
  std::vector<wxAuiTabCtrl*> liste;
  for (wxWindow* enfant : nb->GetChildren())
    if (auto* barre = wxDynamicCast(enfant, wxAuiTabCtrl)) liste.push_back(barre);
  return liste;
}

// A handler that outlives its container (the main window drops it before its windows) lets the event pass.
template <class E, class F>
auto relais(const std::shared_ptr<bool>& vivant, F action) {
  return [vivant = std::weak_ptr(vivant), action](E& evt) {
    if (vivant.expired())
      evt.Skip();
    else
      action(evt);
  };
}

}  // namespace

bool marque_dclick(const wxAuiTabCtrl* barre) {
  return dynamic_cast<const MarqueDclick*>(barre->GetClientObject()) != nullptr;
}

ConteneurOnglets::ConteneurOnglets(wxWindow* parent, Rappels r)
    : Conteneur(std::move(r)),
      nb(common3::ui::cree<wxAuiNotebook>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, STYLE)) {
  fenetre = nb;
  using E = wxAuiNotebookEvent;
  nb->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, relais<E>(vivant_, [this](E& evt) { _fermeture(evt); }));
  nb->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, relais<E>(vivant_, [this](E&) {
             if (!fusion_en_cours_) rappels.changement();
           }));
  nb->Bind(wxEVT_AUINOTEBOOK_TAB_RIGHT_UP, relais<E>(vivant_, [this](E& evt) { _clic_droit(evt); }));
  if (points_onglets().indicateur_onglets) points_onglets().indicateur_onglets(nb);
}

wxWindow* ConteneurOnglets::creer_parent(const std::string&) { return nb; }

void ConteneurOnglets::ajouter(Page* page, const std::string& titre, const std::string& infobulle,
                               bool selectionner) {
  nb->AddPage(page, wx(titre), selectionner);
  nb->SetPageToolTip(nb->GetPageIndex(page), wx(infobulle));
}

// The notebook lays a new page out only when idle, too late for the main window's own sizing.
void ConteneurOnglets::dimensionner(Page* page) {
  const wxSize taille = nb->GetClientSize();
  const int barre = nb->GetTabCtrlHeight();
  if (taille.x > 2 * BORD && taille.y > barre + BORD)
    page->SetSize(BORD, barre, taille.x - 2 * BORD, taille.y - barre - BORD);
}

void ConteneurOnglets::montrer(Page*, bool) {}

void ConteneurOnglets::retirer(Page* page) { nb->DeletePage(nb->GetPageIndex(page)); }

std::vector<Page*> ConteneurOnglets::pages() const {
  std::vector<Page*> liste;
  for (size_t i = 0; i < nb->GetPageCount(); ++i)
    if (!est_annexe(nb->GetPage(i))) liste.push_back(nb->GetPage(i));
  return liste;
}

Page* ConteneurOnglets::courant() const {
  Page* page = page_a(nb->GetSelection());
  return est_annexe(page) ? nullptr : page;
}

wxWindow* ConteneurOnglets::creer_parent_annexe(const std::string&) { return nb; }

void ConteneurOnglets::ajouter_annexe(Page* page, const std::string& titre, PeutFermer peut_fermer) {
  annexes[page] = std::move(peut_fermer);
  nb->AddPage(page, wx(titre), true);
  maj();
}

void ConteneurOnglets::retirer_annexe(Page* page) {
  annexes.erase(page);
  if (const int i = nb->GetPageIndex(page); i != wxNOT_FOUND) nb->DeletePage(i);
}

void ConteneurOnglets::montrer_annexe(Page* page) { selectionner(page); }

Page* ConteneurOnglets::annexe_active() const {
  Page* page = page_a(nb->GetSelection());
  return est_annexe(page) ? page : nullptr;
}

void ConteneurOnglets::titre_annexe(Page* page, const std::string& titre) {
  if (const int i = nb->GetPageIndex(page); i != wxNOT_FOUND) nb->SetPageText(i, wx(titre));
}

bool ConteneurOnglets::est_annexe(const Page* page) const { return page && annexes.contains(page); }

void ConteneurOnglets::selectionner(Page* page) { nb->SetSelection(nb->GetPageIndex(page)); }

std::string ConteneurOnglets::titre(Page* page) const {
  return utf8(nb->GetPageText(nb->GetPageIndex(page)));
}

void ConteneurOnglets::set_infobulle(Page* page, const std::string& texte) {
  nb->SetPageToolTip(nb->GetPageIndex(page), wx(texte));
}

Page* ConteneurOnglets::page_de(const wxWindow*) const { return nullptr; }

Page* ConteneurOnglets::page_au_point(wxPoint pos) const {
  Page* page = page_a(nb->HitTest(nb->ScreenToClient(pos)));
  return est_annexe(page) ? nullptr : page;
}

std::vector<Entree> ConteneurOnglets::entrees_fenetre(Page*) { return {}; }

// The notebook sends nothing for a double click on a tab, and makes new tab bars at each split.
void ConteneurOnglets::maj() {
  for (wxAuiTabCtrl* barre : barres(nb)) {
    if (marque_dclick(barre)) continue;
    barre->Bind(wxEVT_LEFT_DCLICK,
                relais<wxMouseEvent>(vivant_, [this, barre](wxMouseEvent& evt) { _dclick(barre, evt); }));
    barre->SetClientObject(common3::ui::cree<MarqueDclick>());
  }
}

void ConteneurOnglets::cascade() { fusionner_zones(); }

void ConteneurOnglets::mosaique(wxDirection direction) {
  fusionner_zones();
  // Each split selects the page it moves: the arbiter's page comes back in front afterwards.
  wxWindow* actif = nb->GetCurrentPage();
  for (size_t i = 1; i < nb->GetPageCount(); ++i) nb->Split(i, direction);
  if (actif) nb->SetSelection(nb->GetPageIndex(actif));
  if (points_onglets().actualiser) common3::ui::differer(nb, [nb = nb] { points_onglets().actualiser(nb); });
  maj();
}

void ConteneurOnglets::_fermeture(wxAuiNotebookEvent& evt) {
  Page* page = page_a(evt.GetSelection());
  if (est_annexe(page)) {
    if (!annexes.at(page)()) {
      evt.Veto();
      return;
    }
    annexes.erase(page);
  } else if (page) {
    rappels.fermeture(page);
  }
  evt.Skip();
}

void ConteneurOnglets::_clic_droit(wxAuiNotebookEvent& evt) {
  if (Page* page = page_a(evt.GetSelection())) rappels.menu(page, wxGetMousePosition());
}

void ConteneurOnglets::_dclick(wxAuiTabCtrl* tabctrl, wxMouseEvent& evt) {
  wxWindow* page = nullptr;
  tabctrl->TabHitTest(evt.GetPosition().x, evt.GetPosition().y, &page);
  if (!page || est_annexe(page) || nb->GetPageIndex(page) == wxNOT_FOUND) {
    evt.Skip();
    return;
  }
  selectionner(page);
  rappels.double_clic(page);
}

Page* ConteneurOnglets::page_a(int index) const {
  if (index < 0 || index >= static_cast<int>(nb->GetPageCount())) return nullptr;
  return nb->GetPage(index);
}

// wx 3.2 cannot merge zones: every page is taken out and put back, in order, with its text, tooltip,
// picture and the selection; the page changes this makes are not reported.
void ConteneurOnglets::fusionner_zones() {
  const auto bars = barres(nb);
  if (std::count_if(bars.begin(), bars.end(), [](auto* b) { return b->GetPageCount() > 0; }) < 2) return;
  struct Onglet {
    Page* page;
    wxString texte, infobulle;
    wxBitmap image;
  };
  std::vector<Onglet> onglets;
  for (size_t i = 0; i < nb->GetPageCount(); ++i)
    onglets.push_back({nb->GetPage(i), nb->GetPageText(i), nb->GetPageToolTip(i), nb->GetPageBitmap(i)});
  Page* choisie = page_a(nb->GetSelection());

  const wxWindowUpdateLocker gel(nb);
  fusion_en_cours_ = true;
  while (nb->GetPageCount() > 0) nb->RemovePage(nb->GetPageCount() - 1);
  for (const Onglet& o : onglets) {
    nb->AddPage(o.page, o.texte, false, o.image);
    nb->SetPageToolTip(nb->GetPageCount() - 1, o.infobulle);
  }
  if (choisie) nb->SetSelection(nb->GetPageIndex(choisie));
  fusion_en_cours_ = false;
}

}  // namespace qovi::conteneur
