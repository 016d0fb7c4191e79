#include "player_search/volet/players_pane.h"

#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "avis/onglets.h"
#include "avis/onglets_gtk.h"
#include "base/dialogues/boites.h"
#include "club_search/club_search_panel.h"
#include "player_form/panneaux/joueur_fiche_panel.h"
#include "player_form/panneaux/player_form_panel.h"
#include "mainframe/cadre/main_frame.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::wx;
// Not the whole namespace: its Formulaire would hide the forms' own in the files compiled after this one.
using players_pane::Carte;
using players_pane::Createurs;
using players_pane::Defilant;
using players_pane::Fiche;
using players_pane::LARGEUR_RECHERCHE;
using players_pane::PAGE_BASE;
using players_pane::PAGE_CLUBS;
using players_pane::PAGE_FICHE;
using players_pane::PAGE_MANUEL;
using players_pane::Rappels;
using players_pane::Saisie;

namespace players_pane {

Defilant::Defilant(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL) {
  // A horizontal rate of 0 turns off sideways scrolling; the vertical step is 16 pixels.
  SetScrollRate(0, 16);
}

wxWindow* Defilant::contenir(wxWindow* panneau) {
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(panneau, 0, wxEXPAND);
  SetSizer(boite);
  // The width leaves room for the scroll bar beside the panel: 300 plus a bar of 16 gives 316. The
  // height is only 100, so a taller form scrolls instead of stretching the pane.
  SetMinSize(
      wxSize(panneau->GetMinSize().GetWidth() + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), 100));
  return panneau;
}

Createurs createurs_programme() {
  return {
      [](wxWindow* zone, const Rappels& r) -> wxWindow* {
        return cree<PlayerFormPanel>(zone, r.on_inscrire_manuel, r.tournois);
      },
      [](wxWindow* zone, const Rappels& r) -> wxWindow* {
        return cree<JoueurFichePanel>(zone, r.on_fiche_change);
      },
  };
}

// Returns a reference to the stored action, so assigning to it replaces the action. `creer` looks
// it up at each call, and a replacement therefore also applies to panes already created.
InscrireFFE& inscrire_ffe() {
  static InscrireFFE action = [](app::mainframe::MainFrame& frame, const std::vector<db::Fiche>& joueurs,
                                 wxWindow* page) { frame.inscrire_ffe(joueurs, page); };
  return action;
}

// The callbacks hold the frame by reference, so it must outlive the pane.
app::mainframe::VoletJoueurs* creer(wxWindow* parent, app::mainframe::MainFrame& frame) {
  Rappels rappels;
  rappels.on_inscrire_ffe = [&frame](const std::vector<db::Fiche>& joueurs, wxWindow* page) {
    inscrire_ffe()(frame, joueurs, page);
  };
  rappels.on_inscrire_manuel = [&frame](const db::Fiche& fiche) { return frame.inscrire_manuel(fiche); };
  rappels.on_base = [&frame](const std::string& commande) { frame.on_menu(commande); };
  rappels.on_fiche_change = [&frame](db::Tournoi& t) { frame._fiche_modifiee(t); };
  rappels.tournois = [&frame] { return frame.tournois_ouverts(); };
  return cree<PlayersPane>(parent, std::move(rappels));
}

}  // namespace players_pane

PlayersPane::PlayersPane(wxWindow* parent, Rappels rappels, Createurs createurs) : VoletJoueurs(parent) {
  nb_ = cree<wxNotebook>(this, wxID_ANY);
  recherche = cree<PlayerSearchPanel>(nb_, rappels.on_inscrire_ffe, rappels.on_base, rappels.tournois);
  clubs = cree<ClubSearchPanel>(
      nb_, [this](const db::Fiche& club) { _ecrire_club(club); }, rappels.on_base);
  _zones[PAGE_MANUEL] = cree<Defilant>(nb_);
  _zones[PAGE_FICHE] = cree<Defilant>(nb_);
  // The creators run after the constructor has returned, so they keep their own copies of the
  // callbacks.
  _creer[PAGE_MANUEL] = [saisie = createurs.saisie, rappels](wxWindow* zone) {
    return saisie(zone, rappels);
  };
  _creer[PAGE_FICHE] = [carte = createurs.carte, rappels](wxWindow* zone) { return carte(zone, rappels); };

  // `montrer` passes its page number straight to SetSelection, so the order of these calls must
  // match the values of the PAGE_ constants.
  nb_->AddPage(recherche, wx("Base FFE"));
  nb_->AddPage(clubs, wx("Clubs"));
  nb_->AddPage(_zones[PAGE_MANUEL], wx("Nouveau"));
  nb_->AddPage(_zones[PAGE_FICHE], wx("Joueur"));
  onglets = std::make_unique<common3::ui::MarqueOnglets>(nb_);

  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(nb_, 1, wxEXPAND | wxALL, 2);
  SetSizer(boite);
  for (wxWindow* recherche_ : {static_cast<wxWindow*>(recherche), static_cast<wxWindow*>(clubs)})
    recherche_->SetMinSize(wxSize(LARGEUR_RECHERCHE, recherche_->GetMinSize().GetHeight()));
  _ajuster_largeur();
}

PlayersPane::~PlayersPane() = default;

// Builds a form page on first use and returns true only then; a search page or a page already
// built gives false.
bool PlayersPane::preparer(int page) {
  const auto creer = _creer.find(page);
  if (creer == _creer.end() || _fiches.contains(page)) return false;
  Defilant* zone = _zones.at(page);
  _fiches[page] = zone->contenir(creer->second(zone));
  // The entry in `_fiches` is already set, so `fiche()` now returns the real card and not
  // `_attente`, whose tournament and reference are replayed into it.
  if (page == PAGE_FICHE && _attente.tournoi) fiche().afficher(_attente.tournoi, _attente.ref);
  _ajuster_largeur();
  return true;
}

// Preparing comes first because `_fiches.at` would throw for a form not yet built. Focus is given
// once the page is selected.
void PlayersPane::montrer(int page) {
  preparer(page);
  nb_->SetSelection(page);
  if (page == PAGE_BASE)
    recherche->focus();
  else if (page == PAGE_CLUBS)
    clubs->focus();
  else
    dynamic_cast<players_pane::Formulaire&>(*_fiches.at(page)).focus();
}

Saisie& PlayersPane::manuel() {
  preparer(PAGE_MANUEL);
  return dynamic_cast<Saisie&>(*_fiches.at(PAGE_MANUEL));
}

// The result changes once the card is built, so ask again instead of keeping the reference: an old
// one would still lead to `_attente`.
Fiche& PlayersPane::fiche() {
  const auto carte = _fiches.find(PAGE_FICHE);
  if (carte == _fiches.end()) return _attente;
  return dynamic_cast<Carte&>(*carte->second);
}

std::vector<PlayersPane::PanneauBase> PlayersPane::panneaux_base() {
  return {[this](const std::shared_ptr<db::BaseFFE>& base, bool reseau) {
            recherche->database_update(base, reseau);
          },
          [this](const std::shared_ptr<db::BaseFFE>& base, bool reseau) {
            clubs->database_update(base, reseau);
          }};
}

void PlayersPane::set_classement(const std::string& classement) { recherche->set_classement(classement); }

// `manuel()` builds the form if needed, so the club is already written when the page comes into
// view.
void PlayersPane::_ecrire_club(const db::Fiche& club) {
  manuel().set_club(club);
  montrer(PAGE_MANUEL);
}

// Takes the widest page minimum, or the tab row where its width is known, plus 16. Pages of 300
// and 316 with tabs of 340 give 356. The height of -1 sets no minimum.
void PlayersPane::_ajuster_largeur() {
  int largeur = -1;
  for (std::size_t i = 0; i < nb_->GetPageCount(); ++i)
    largeur = std::max(largeur, nb_->GetPage(i)->GetMinSize().GetWidth());
  // Every tab stays in sight, "Joueur" the last one included.
  if (const auto onglets = common3::ui::largeur_onglets_gtk(nb_)) largeur = std::max(largeur, *onglets);
  SetMinSize(wxSize(largeur + 16, -1));
}

}  // namespace qovi::forms
