/*
 * Drives a foldable side pane that shows one context's frames at a time, with result and table
 * buttons and a shortened target label. The constructor wires the buttons to the caller's
 * callbacks, measures the widest context, then applies the stored folded state. After that,
 * contexte() selects the frames and enabled actions, afficher() reflects the current table, and
 * basculer() folds or unfolds. They share ctx, ouvert and departage_, which together decide what
 * is visible.
 */
#include "results_panel/resultat_panel.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <sstream>

#include "avis/infobulles_gtk.h"
#include "avis/noms_accessibles_gtk.h"
#include "clavier/raccourcis.h"
#include "services/reglages/config.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::wx;

namespace {

// Written by every basculer(), including the one that ends the constructor, so the default for an
// absent key applies only until then.
const std::string CLE_OUVERT = "volet_droit_ouvert";

// Absent means unfolded; any other stored value is taken as a truth value.
bool ouvert_prefere() {
  const auto& config = app::config();
  return config.get(CLE_OUVERT).is_null() || config.vrai(CLE_OUVERT);
}

// The arrow points the way the pane will move: right to fold an open one, left to unfold it.
wxBitmapBundle fleche(bool ouvert) {
  const char* art = ouvert ? wxART_GO_FORWARD : wxART_GO_BACK;
  return wxArtProvider::GetBitmapBundle(wxASCII_STR(art), wxASCII_STR(wxART_BUTTON), wxSize(16, 16));
}

}  // namespace

ResultatPanel::ResultatPanel(wxWindow* parent, SurResultat on_resultat_, SurTable on_permuter,
                             SurTable on_desapparier, SurTable on_effacer_ronde, SurAction on_action,
                             SurTable on_departage)
    : VoletResultats(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                     wx("ResultatPanel")) {
  auto c = construire(this);
  cadres = std::move(c.cadres);
  bas = c.bas;
  boutons = std::move(c.boutons);
  cibles = std::move(c.cibles);
  ctrl("BtVolet")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { basculer(); });
  on_resultat = std::move(on_resultat_);
  // Each handler copies its own code but reads on_resultat through this at click time.
  for (int code : CODES)
    ctrl("BtRes" + std::to_string(code))->Bind(wxEVT_BUTTON, [this, code](wxCommandEvent&) {
      if (on_resultat) on_resultat(code);
    });
  // The larger font must be set before _largeur_max() measures the frames.
  for (const char* nom : {"BtPermuter", "BtDesapparier", "BtDepartage"}) {
    auto* b = ctrl(nom);
    b->SetFont(b->GetFont().Scaled(1.4f));
  }
  lier("BtPermuter", std::move(on_permuter));
  lier("BtDesapparier", std::move(on_desapparier));
  lier("BtDepartage", std::move(on_departage));
  lier("BtResRonde", std::move(on_effacer_ronde));
  // on_action is copied into each handler, since several buttons share it.
  for (const auto& [ctx_, paires] : boutons)
    for (const auto& [action, bouton] : paires)
      bouton->Bind(wxEVT_BUTTON, [on_action, action](wxCommandEvent&) {
        if (on_action) on_action(action);
      });
  auto* entete = ctrl("LbTable");
  // Reserves two text lines for "Table\nN": with a character height of 15, 2 * 15 + 2 = 32 pixels.
  // The -1 leaves the width free.
  entete->SetMinSize(wxSize(-1, 2 * entete->GetCharHeight() + 2));
  maj_infobulles();
  // The pane lies along the right edge of the screen.
  common3::ui::infobulles_dans_l_ecran(this);
  // ctx must be valid before the measurement, which restores it at the end, and largeur must be
  // known before basculer() uses it as minimum width.
  ctx = CONTEXTE_TABLES;
  largeur = _largeur_max();
  afficher(std::nullopt);
  basculer(ouvert_prefere());
}

void ResultatPanel::lier(const std::string& nom, SurTable rappel) {
  ctrl(nom)->Bind(wxEVT_BUTTON, [rappel = std::move(rappel)](wxCommandEvent&) {
    if (rappel) rappel();
  });
}

// Shows each context in turn and keeps the greatest minimum width, so that switching context does
// not resize the pane. Ends with ctx shown, even if the pane is to be folded afterwards.
int ResultatPanel::_largeur_max() {
  int w = 0;
  for (const auto& [cle, _] : cadres) {
    _montrer(cle, true);
    w = std::max(w, GetSizer()->CalcMin().x);
  }
  _montrer(ctx, true);
  return w;
}

void ResultatPanel::_montrer(const std::string& ctx_, bool ouvert_) {
  wxSizer* colonne = GetSizer();
  for (const auto& [cle, liste] : cadres)
    for (auto* cadre : liste) colonne->Show(cadre, ouvert_ && cle == ctx_, true);
  // bas belongs to no context: it is hidden only when folded.
  colonne->Show(bas, ouvert_, true);
  // Applied last, so that showing the frames cannot bring this button back while departage_ is
  // false.
  if (ouvert_ && ctx_ == CONTEXTE_TABLES && !departage_) ctrl("BtDepartage")->Hide();
}

void ResultatPanel::montrer_departage() {
  const bool cadre_visible = ouvert && ctx == CONTEXTE_TABLES;
  ctrl("BtDepartage")->Show(cadre_visible && departage_);
}

// Without a value the state is inverted; with one it is imposed, and everything is reapplied even
// if unchanged.
void ResultatPanel::basculer(std::optional<bool> ouvert_) {
  const bool o = ouvert_.value_or(!ouvert);
  _montrer(ctx, o);
  // Folded, the minimum width is dropped so that the pane can shrink.
  SetMinSize(o ? wxSize(largeur, -1) : wxDefaultSize);
  auto* volet = ctrl<wxBitmapButton>("BtVolet");
  volet->SetBitmap(fleche(o));
  volet->SetToolTip(wx(o ? "Fermer le volet" : "Ouvrir le volet"));
  common3::ui::nommer_bouton(volet);
  ouvert = o;
  app::config().set(CLE_OUVERT, o);
  Layout();
  // The pane's width has changed, so the parent must share out its space again.
  if (GetParent()) GetParent()->Layout();
}

void ResultatPanel::contexte(const std::optional<std::string>& ctx_,
                             const std::map<std::string, bool>& actifs, const CibleVolet& cible, bool actif) {
  // An absent or unknown context falls back to the tables one.
  const std::string c = ctx_ && cadres.contains(*ctx_) ? *ctx_ : CONTEXTE_TABLES;
  if (auto it = boutons.find(c); it != boutons.end())
    for (const auto& [action, bouton] : it->second) {
      auto a = actifs.find(action);
      // An action missing from actifs is disabled, just like one mapped to false.
      bouton->Enable(actif && a != actifs.end() && a->second);
    }
  if (c != ctx) {
    ctx = c;
    // While folded, only ctx is recorded; the next unfolding shows the right frames.
    if (ouvert) {
      _montrer(ctx, true);
      Layout();
    }
  }
  // Done after the layout above, because _cible() shortens the text to the label's current width.
  if (auto it = cibles.find(c); it != cibles.end()) _cible(it->second, cible.first, cible.second, actif);
}

void ResultatPanel::_cible(wxStaticText* lb, const std::string& texte,
                           const std::optional<std::string>& infobulle, bool actif) {
  wxString resultat = wx(texte);
  const int w = lb->GetSize().x - 1;
  // A label not yet given a width receives the whole text.
  if (w > 0) {
    wxClientDC dc(lb);
    dc.SetFont(lb->GetFont());
    std::istringstream lignes(texte);
    std::string ligne;
    wxString court;
    // Each line is shortened separately, so a long first line does not swallow the next one.
    for (bool premiere = true; std::getline(lignes, ligne); premiere = false) {
      if (!premiere) court += wx("\n");
      court += wxControl::Ellipsize(wx(ligne), dc, wxELLIPSIZE_END, w, wxELLIPSIZE_FLAGS_NONE);
    }
    // getline() drops a final newline: "A\n" yields just "A", and the newline is put back here.
    if (!texte.empty() && texte.back() == '\n') court += wx("\n");
    resultat = court;
  }
  // Player names are shown as written: an "&" is no mnemonic.
  if (lb->GetLabelText() != resultat) lb->SetLabelText(resultat);
  if (infobulle)
    lb->SetToolTip(wx(*infobulle));
  else
    lb->UnsetToolTip();
  lb->Enable(actif);
}

// Reads the keys from the configuration at each call, so it must be called again for a changed
// shortcut to appear.
void ResultatPanel::maj_infobulles() {
  for (const auto* liste : {&BOUTONS_RESULTAT, &BOUTONS_TABLE})
    for (const auto& entree : *liste) {
      if (!entree) continue;
      const std::string touche = app::libelle(app::config(), ACTION_BOUTON->at(entree->nom));
      ctrl(entree->nom)->SetToolTip(wx(entree->infobulle + " " + touche));
      common3::ui::nommer_bouton(ctrl(entree->nom));  // a sign alone ("⇄") is named again with its key
    }
}

void ResultatPanel::afficher(const std::optional<db::Appariement>& appariement, bool actif,
                             std::optional<bool> departage) {
  // Without a noir there is no game to score or swap, but the pairing can still be undone below.
  const bool jouable = actif && appariement && appariement->noir;
  auto* entete = ctrl<wxStaticText>("LbTable");
  if (!appariement) {
    entete->SetLabelText(wx("Table\n-"));
    entete->UnsetToolTip();
  } else {
    entete->SetLabelText(wx("Table\n" + appariement->no_table));
    const auto nom = [](const db::Joueur* j) { return j ? j->nom_complet() : std::string(); };
    const std::string adversaire = appariement->noir ? nom(appariement->noir) : "EXEMPT";
    entete->SetToolTip(wx(nom(appariement->blanc) + " - " + adversaire));
  }
  for (int code : CODES) ctrl("BtRes" + std::to_string(code))->Enable(jouable);
  ctrl("BtPermuter")->Enable(jouable);
  ctrl("BtDesapparier")->Enable(actif && appariement.has_value());
  // departage has three states: absent hides the button, false shows it greyed, true enables it if
  // actif also holds. The field is kept for later calls to _montrer().
  departage_ = departage.has_value();
  montrer_departage();
  ctrl("BtDepartage")->Enable(actif && departage.value_or(false));
  entete->Enable(actif);
  Layout();
}

}  // namespace qovi::forms
