// The panel's construction, its layout, what starts a search and its reaction to a change of base.
#include "player_search/recherche/player_search_panel.h"

#include <wx/textctrl.h>

#include <algorithm>

#include "aides/indicateur.h"
#include "base/champs/aides_saisie.h"
#include "base/dialogues/dialogue.h"
#include "pasted_players/pasted_players.h"
#include "player_search/commun/aides_recherche.h"
#include "player_search/formulaire/player_search_form.h"
#include "possession.h"
#include "reference/ffe.h"
#include "status_strip/ffe_status_strip.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr const char* AIDE_LISTE =
    "Double-clic ou [V] : fiche du joueur ; [E] : inscrire la sélection (Ctrl ou Maj pour en sélectionner "
    "plusieurs) ; clic droit pour le menu ; glisser vers un tournoi pour y inscrire";

bool blanc(const wxString& texte) { return texte.Strip(wxString::both).empty(); }

}  // namespace

// The callbacks are moved into members, and an empty `tournois_` is replaced by a function
// returning an empty `Tournois`, so the member can be called without a test.
PlayerSearchPanel::PlayerSearchPanel(wxWindow* parent, Inscrire on_inscrire_,
                                     std::function<void(const std::string&)> on_base, ListeTournois tournois_)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wx("PlayerSearchPanel")),
      on_inscrire(std::move(on_inscrire_)),
      tournois(tournois_ ? std::move(tournois_) : [] { return Tournois{}; }),
      flags(24, 16, true, 0),
      timer(this) {
  SetSize(PlayerSearch::TAILLE);
  PlayerSearch::construire(this);
  status = cree<app::FFEStatusStrip>(this, std::move(on_base));
  aide = commentaire_bas(this);
  ajuster_libelles({{ctrl("LbFiltreNom"), filtre_nom()}, {ctrl("LbFiltrePrenom"), filtre_prenom()}});

  // The form's placeholder gives the list its position and size, so both are read before it is
  // destroyed.
  wxWindow* place = ctrl("PanelJr");
  liste =
      cree<player_search::ListeJoueurs>(this, wxID_ANY, place->GetPosition(), place->GetSize(), wxLC_REPORT);
  place->Destroy();
  // SetImageList does not take ownership: `flags` stays a member of the panel, and the indices
  // kept in `flag_index` point into it.
  liste->SetImageList(&flags, wxIMAGE_LIST_SMALL);
  for (int i = 0; i < static_cast<int>(COLONNES.size()); ++i)
    liste->InsertColumn(i, wx(COLONNES[i].titre), wxLIST_FORMAT_LEFT, COLONNES[i].largeur);
  liste->SetToolTip(wx(AIDE_LISTE));

  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { chercher(); }, timer.GetId());
  filtre_nom()->Bind(wxEVT_TEXT, &PlayerSearchPanel::_on_text, this);
  filtre_prenom()->Bind(wxEVT_TEXT, &PlayerSearchPanel::_on_text, this);
  // A char hook reaches the focused window first and then climbs to its parents, so the panel sees
  // Enter before the filter field handles it.
  Bind(wxEVT_CHAR_HOOK, &PlayerSearchPanel::_on_filtre_key, this);
  colorer_saisies(this);

  liste->Bind(wxEVT_LEFT_DCLICK, &PlayerSearchPanel::_on_double_clic, this);
  liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, &PlayerSearchPanel::_on_activation, this);
  raccourcis_sans_bip(liste, [this](wxKeyEvent& evt) { _on_key(evt); });
  liste->Bind(wxEVT_CONTEXT_MENU, &PlayerSearchPanel::_on_context, this);
  liste->Bind(wxEVT_LIST_BEGIN_DRAG, &PlayerSearchPanel::_glisser, this);
  liste->copie = [this] { return db::pasted_players::texte(selections()); };
  indicateur(liste);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& evt) { _on_size(&evt); });
}

PlayerSearchPanel::~PlayerSearchPanel() {
  timer.Stop();
  // Members are destroyed before the base class deletes the child windows, so the list would
  // outlive `flags` and keep a pointer to it if it were not detached here.
  liste->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

wxTextCtrl* PlayerSearchPanel::filtre_nom() const { return ctrl<wxTextCtrl>("FiltreNom"); }
wxTextCtrl* PlayerSearchPanel::filtre_prenom() const { return ctrl<wxTextCtrl>("FiltrePrenom"); }

// Lays out from the bottom up: status strip, help, then the list in what remains. With h = 560, a
// strip of 24 and a help of 30, the help spans 502 to 532 and the list ends at 496, 6 pixels above
// it. The minima win in a small panel: a filter never gets narrower than 60. `evt` is null when
// the layout is asked for directly.
void PlayerSearchPanel::_on_size(wxSizeEvent* evt) {
  const wxSize client = GetClientSize();
  const int w = client.GetWidth();
  const int h = client.GetHeight();
  for (wxTextCtrl* filtre : {filtre_nom(), filtre_prenom()})
    filtre->SetSize(std::max(w - filtre->GetPosition().x - 13, 60), -1);
  const int hs = status->GetBestSize().GetHeight();
  status->SetSize(0, h - hs, w, hs);
  const wxPoint p = liste->GetPosition();
  const int ha = aide->placer(p.x, h - hs - 4, w - 2 * p.x);
  liste->SetSize(std::max(w - p.x - 4, 100), std::max(h - p.y - hs - ha - 10, 60));
  if (evt) evt->Skip();
}

void PlayerSearchPanel::_on_text(wxCommandEvent&) {
  // StartOnce restarts a running timer, so keystrokes at 0 and 200 ms give one search at 500 ms.
  // In server mode typing starts nothing.
  if (!net) timer.StartOnce(DELAI_MS);
}

void PlayerSearchPanel::_on_filtre_key(wxKeyEvent& evt) {
  const int code = evt.GetKeyCode();
  const wxWindow* focus = FindFocus();
  if ((code == WXK_RETURN || code == WXK_NUMPAD_ENTER) &&
      (focus == filtre_nom() || focus == filtre_prenom())) {
    // Stopping the timer keeps a pending delayed search from repeating this one. The key is
    // consumed here; any other key, or Enter outside the filters, is skipped so that the list
    // still receives it.
    timer.Stop();
    chercher();
    return;
  }
  evt.Skip();
}

// `net` is stored first because the help text, the tooltips and `_on_text` depend on it. The
// layout is redone right after the help text changes, since the help's height decides where the
// list ends. A null base is accepted: it gives an empty description and no search.
void PlayerSearchPanel::database_update(const std::shared_ptr<db::BaseFFE>& base, bool net_) {
  net = net_;
  aide->set_texte(aide_recherche(net));
  _on_size(nullptr);
  const std::string description = base ? base->description() : std::string();
  const bool vieille = !net && perimee(base ? base->date() : std::nullopt);
  status->set_database(description, net, vieille);
  const std::string suffixe = net ? " - Entrée pour chercher" : "";
  filtre_nom()->SetToolTip(wx("Nom, code FFE ou code FIDE" + suffixe));
  filtre_prenom()->SetToolTip(wx("Prénom (avec le nom, ou seul si le nom est vide)" + suffixe));
  // The help is wired once, however often the base changes. The lambda reads `net` when it runs,
  // so an empty text brings back the help of the current mode.
  if (!_aide_branchee.value_or(false)) {
    _aide_branchee = true;
    brancher_aide(
        this,
        [this](const std::string& texte) { aide->set_texte(texte.empty() ? aide_recherche(net) : texte); },
        {aide->fenetre()});
  }
  // The rows came from the former base. They are cleared before searching because `chercher`
  // leaves the list as it is when it fails. Filters holding only blanks start no search.
  vider_liste();
  if (base && (!blanc(filtre_nom()->GetValue()) || !blanc(filtre_prenom()->GetValue()))) chercher();
}

void PlayerSearchPanel::focus() {
  filtre_nom()->SetFocus();
  filtre_nom()->SelectAll();
}

void PlayerSearchPanel::effacer() {
  timer.Stop();
  // ChangeValue sends no text event, unlike SetValue, so clearing the fields does not restart the
  // timer just stopped.
  filtre_nom()->ChangeValue(wxString());
  filtre_prenom()->ChangeValue(wxString());
  vider_liste();
  filtre_nom()->SetFocus();
}

// Both are emptied together because row i of the list stands for `resultats[i]`.
void PlayerSearchPanel::vider_liste() {
  resultats.clear();
  liste->DeleteAllItems();
}

}  // namespace qovi::forms
