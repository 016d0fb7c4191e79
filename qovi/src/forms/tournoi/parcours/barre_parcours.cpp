#include "tournoi/parcours/barre_parcours.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <string_view>
#include <vector>

#include "application.h"
#include "avis/noms_accessibles_gtk.h"
#include "avis/onglets.h"
#include "fenetre/resources.h"
#include "possession.h"
#include "services/paquet.h"
#include "simulation/simulation.h"
#include "texte_ui.h"
#include "tournoi/pages/rondes.h"
#include "tournoi/parcours/navigation.h"
#include "tournoi/parcours/placement.h"
#include "traduction.h"

namespace qovi::forms {

namespace {

using common3::ui::cree;
using common3::ui::wx;

const wxSize TAILLE_BOUTON(26, 22);
const wxSize TAILLE_SEPARATEUR(-1, 20);
constexpr int ICONE = 16;

struct BoutonBarre {
  std::string_view nom;
  std::optional<wxBitmap> image;  // none: a text button
  std::string_view infobulle;
};

wxSizerFlags flags(int cotes = 0, int bord = 1) {
  wxSizerFlags f(0);
  f.Align(wxALIGN_CENTER_VERTICAL);
  if (cotes != 0) f.Border(cotes, bord);
  return f;
}

wxStaticLine* separateur(wxWindow* barre, std::string_view nom = "") {
  return cree<wxStaticLine>(barre, wxID_ANY, wxDefaultPosition, TAILLE_SEPARATEUR, wxLI_VERTICAL,
                            wx(nom.empty() ? std::string_view(wxStaticLineNameStr) : nom));
}

wxButton* bouton_texte(wxWindow* barre, std::string_view nom, std::string_view libelle) {
  return cree<wxButton>(barre, wxID_ANY, wx(libelle), wxDefaultPosition, TAILLE_BOUTON, wxBU_EXACTFIT,
                        wxDefaultValidator, wx(nom));
}

wxWindow* bouton_image(wxWindow* barre, const BoutonBarre& b) {
  wxButton* bouton = b.image ? cree<wxBitmapButton>(barre, wxID_ANY, *b.image, wxDefaultPosition,
                                                    TAILLE_BOUTON, 0, wxDefaultValidator, wx(b.nom))
                             : bouton_texte(barre, b.nom, b.nom == "BtSimDesapparier" ? "✂" : "…");
  bouton->SetToolTip(_(std::string(b.infobulle)));
  common3::ui::nommer_bouton(bouton);
  return bouton;
}

// Each run of buttons starts without a gap on its left.
void ajouter_suite(wxWindow* barre, wxBoxSizer* rangee, const std::vector<BoutonBarre>& boutons) {
  bool premier = true;
  for (const BoutonBarre& b : boutons) {
    rangee->Add(bouton_image(barre, b), flags(premier ? 0 : wxLEFT));
    premier = false;
  }
}

wxBitmap art(const char* id) {
  return wxArtProvider::GetBitmap(wxASCII_STR(id), wxASCII_STR(wxART_BUTTON), wxSize(ICONE, ICONE));
}

wxBoxSizer* construire_groupe_simulation(wxWindow* barre) {
  auto* groupe = cree<wxBoxSizer>(wxHORIZONTAL);
  auto* moteur = cree<wxChoice>(barre, wxID_ANY, wxDefaultPosition, wxSize(110, -1), 0, nullptr, 0,
                                wxDefaultValidator, wx("ChoixMoteur"));
  moteur->SetToolTip(_("Moteur d'appariement (qovi.xni, pour tous les tournois)"));
  groupe->Add(moteur, flags());
  groupe->Add(bouton_image(barre, {"BtSimComparer", art(wxART_REPORT_VIEW), "Comparer les moteurs..."}),
              flags(wxLEFT));
  groupe->Add(separateur(barre), flags(wxLEFT | wxRIGHT, 6));
  ajouter_suite(barre, groupe,
                {{"BtSimDesapparier", std::nullopt, "Désapparier la ronde du tournoi (pas la simulation)"},
                 {"BtSimJouer", simulation::icone_de(ICONE), "Jouer la ronde avec la simulation"},
                 {"BtSimEffacer", art(wxART_DELETE),
                  "Effacer les résultats de la ronde du tournoi (pas la simulation)"},
                 {"BtSimFenetre", std::nullopt, "Simulation..."}});
  return groupe;
}

// GTK pads a choice so much that 84 px would cut "Ronde 12" short: never narrower than its longest entry.
void elargir_pour(wxChoice* choix, const wxString& texte) {
  choix->Append(texte);
  const int largeur = std::max(choix->GetSize().x, choix->GetBestSize().x);
  choix->Clear();
  choix->SetMinSize(wxSize(largeur, -1));
  choix->SetSize(wxSize(largeur, -1));
}

wxBitmap icone(std::string_view nom) { return app::resources::icone(nom, ICONE); }

}  // namespace

BarreParcours::BarreParcours(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wx("BarreParcours")) {}

BarreParcours* construire_barre_parcours(wxWindow* parent) {
  auto* barre = cree<BarreParcours>(parent);
  auto* rangee = cree<wxBoxSizer>(wxHORIZONTAL);
  barre->groupe_simulation = construire_groupe_simulation(barre);
  rangee->Add(barre->groupe_simulation, flags(wxRIGHT, 10));
  ajouter_suite(barre, rangee,
                {{"BtRdApparier", icone("BtApparier"), "Apparier la ronde"},
                 {"BtRdAlpha", icone("BtPairingsAlpha"), "Appariements par nom (édition)"},
                 {"BtRdTable", icone("BtPairingsTable"), "Appariements par table (édition)"}});
  rangee->Add(separateur(barre, "SepRdApparier"), flags(wxLEFT | wxRIGHT, 6));
  const std::size_t debut_parcours = rangee->GetItemCount();
  const auto bouton = [&](std::string_view nom, std::string_view libelle, std::string_view infobulle) {
    wxButton* b = bouton_texte(barre, nom, libelle);
    b->SetToolTip(_(std::string(infobulle)));
    rangee->Add(b, flags(rangee->GetItemCount() > debut_parcours ? wxLEFT : 0));
  };
  bouton("CmdFirstRound", "<<", "Aller à la première ronde");
  bouton("CmdPreviousRound", "<", "Aller à la Ronde précédente");
  auto* combo = cree<wxChoice>(barre, wxID_ANY, wxDefaultPosition, wxSize(84, -1), 0, nullptr, 0,
                               wxDefaultValidator, wx("ComboRonde"));
  elargir_pour(combo, _("Ronde ") + wx("88"));
  combo->SetToolTip(_("Ronde en cours"));
  rangee->Add(combo, flags(wxLEFT));
  bouton("CmdNextRound", ">", "Aller à la Ronde suivante");
  bouton("CmdLastRound", ">>", "Aller à la dernière ronde complète");
  barre->SetSizer(rangee);
  return barre;
}

void _maj_combo_ronde(wxChoice* choix, const db::Tournoi& t) {
  const int n = t.nbr_rondes();
  if (static_cast<int>(choix->GetCount()) != n) {
    wxArrayString libelles;
    for (int r = 1; r <= n; ++r) libelles.push_back(_("Ronde ") + wx(std::to_string(r)));
    choix->Set(libelles);
  }
  const int r = t.ronde_active();
  choix->SetSelection(r >= 1 && r <= n ? r - 1 : wxNOT_FOUND);
}

void maj_parcours(BarreParcours& barre, const db::Tournoi& t) {
  const BoutonsRonde actifs = boutons_ronde(t);
  barre.ctrl("CmdFirstRound")->Enable(actifs.premiere);
  barre.ctrl("CmdPreviousRound")->Enable(actifs.precedente);
  barre.ctrl("CmdNextRound")->Enable(actifs.suivante);
  barre.ctrl("CmdLastRound")->Enable(actifs.derniere);
  _maj_combo_ronde(barre.ctrl<wxChoice>("ComboRonde"), t);
}

namespace {

// The top of the page area in notebook coordinates: the height of the tab row. Measured on screen,
// since GTK gives a page's position relative to the page area itself.
int haut_pages(wxNotebook* pages) {
  wxWindow* page = pages->GetCurrentPage() ? pages->GetCurrentPage() : pages->GetPage(0);
  return page->GetScreenPosition().y - pages->GetScreenPosition().y;
}

void montrer_vues(BarreParcours& barre, bool montrer) {
  for (const char* nom : VUES_BARRE) barre.ctrl(nom)->Show(montrer);
}

void montrer_navigation(BarreParcours& barre, bool montrer) {
  for (const auto& paire : NAVIGATION_CEDANTE)
    for (const char* nom : paire) barre.ctrl(nom)->Show(montrer);
}

void placer_etiquette(wxStaticText* etiquette, wxNotebook* pages, int y0,
                      common3::ui::MarqueOnglets& onglets) {
  const auto rect = onglets._rect_onglet(static_cast<int>(pages->GetPageCount()) - 1);
  if (!rect) return;
  const wxSize taille = etiquette->GetBestSize();
  const wxPoint p = pages->GetPosition();
  const Point pos =
      position_etiquette({p.x, p.y}, y0, {rect->x, rect->y, rect->width, rect->height}, taille.y);
  etiquette->SetSize(pos.x, pos.y, taille.x, taille.y);
  etiquette->Show();
  etiquette->Raise();
}

}  // namespace

void _placer_barre(BarreParcours* barre, wxNotebook* pages, wxStaticText* etiquette,
                   common3::ui::MarqueOnglets* onglets) {
  if (barre == nullptr || pages == nullptr || barre->IsBeingDeleted() || pages->IsBeingDeleted()) return;
  if (pages->GetPageCount() == 0 || pages->GetSize().x <= 0) return;
  const wxPoint p = pages->GetPosition();
  const int y0 = haut_pages(pages);
  const auto place = [&] {
    // Hidden items take no room: the bar grows or shrinks to the left.
    barre->InvalidateBestSize();
    const wxSize taille = barre->GetBestSize();
    return std::pair{position_barre({p.x, p.y}, pages->GetSize().x, y0, taille.x, taille.y), taille};
  };
  montrer_vues(*barre, barre->vues_permises);
  montrer_navigation(*barre, true);
  auto [pos, taille] = place();
  const auto dernier =
      onglets ? onglets->_rect_onglet(static_cast<int>(pages->GetPageCount()) - 1) : std::nullopt;
  const Rectangle rect_dernier =
      dernier ? Rectangle{dernier->x, dernier->y, dernier->width, dernier->height} : Rectangle{};
  const auto couvre = [&] { return dernier && sur_les_onglets(pos.x, {p.x, p.y}, rect_dernier); };
  if (barre->vues_permises && couvre()) {
    montrer_vues(*barre, false);
    std::tie(pos, taille) = place();
  }
  for (const auto& paire : NAVIGATION_CEDANTE) {
    if (!couvre()) break;
    for (const char* nom : paire) barre->ctrl(nom)->Hide();
    std::tie(pos, taille) = place();
  }
  barre->SetSize(pos.x, pos.y, taille.x, taille.y);
  barre->Layout();
  barre->Show();
  barre->Raise();
  if (onglets == nullptr) return;
  if (etiquette != nullptr) placer_etiquette(etiquette, pages, y0, *onglets);
  onglets->placer();
}

void placer_barre_plus_tard(wxWindow* onglet, BarreParcours* barre, wxNotebook* pages,
                            wxStaticText* etiquette, common3::ui::MarqueOnglets* onglets) {
  common3::ui::differer(onglet, [=] { _placer_barre(barre, pages, etiquette, onglets); });
}

void lier_parcours(BarreParcours& barre, OngletRondes& o) {
  const auto lier = [&](std::string_view nom, auto action) {
    barre.ctrl(nom)->Bind(wxEVT_BUTTON, [&o, action](wxCommandEvent&) {
      o.relire_si_modifie();
      action(o);
    });
  };
  lier("CmdFirstRound", [](OngletRondes& o) { aller_ronde(o, 1); });
  lier("CmdPreviousRound", [](OngletRondes& o) { aller_ronde(o, o.t().ronde_active() - 1); });
  lier("CmdNextRound", [](OngletRondes& o) { ronde_suivante(o); });
  lier("CmdLastRound", [](OngletRondes& o) { derniere_ronde(o); });
  barre.ctrl<wxChoice>("ComboRonde")->Bind(wxEVT_CHOICE, [&o](wxCommandEvent& evt) {
    o.relire_si_modifie();
    aller_ronde(o, evt.GetSelection() + 1);
  });
}

bool demander_ronde(wxWindow* onglet, const std::string& question) {
  // A Return typed for something else must not move the round.
  wxMessageDialog boite(onglet, wx(question), wx(app::TITRE), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
  return boite.ShowModal() == wxID_YES;
}

}  // namespace qovi::forms
