#include "base/formulaires/formulaires.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "base/champs/saisie_limitee.h"
#include "base/formulaires/exemple.h"
#include "club_search/formulaire/club_search_form.h"
#include "club_standings/club_standings_form.h"
#include "player_search/formulaire/player_search_form.h"
#include "player_view/formulaires/player_form.h"
#include "player_view/formulaires/player_view_form.h"
#include "prix/prix_form.h"
#include "simulation/simulation_form.h"
#include "tournament_create/formulaire/tournament_create_form.h"
#include "possession.h"
#include "texte_ui.h"
#include "traduction.h"

namespace qovi::forms {

namespace {

using common3::ui::cree;
using common3::ui::wx;

constexpr const Formulaire* FORMULAIRES[] = {
    &Exemple::FORMULAIRE,       &TournamentCreate::FORMULAIRE,
    &PlayerForm::FORMULAIRE,    &PlayerView::FORMULAIRE,
    &PlayerSearch::FORMULAIRE,  &ClubSearch::FORMULAIRE,
    &ClubStandings::FORMULAIRE, &Prix::FORMULAIRE,
    &Simulation::FORMULAIRE,
};

// An empty text stays empty: the empty key of a catalogue is its header.
wxString texte_montre(const Controle& c) {
  if (!*c.texte || (c.options & TEXTE_BRUT)) return wx(c.texte);
  return _(c.texte);
}

wxWindow* creer(const Controle& c, wxWindow* parent) {
  const wxString nom = wx(c.nom);
  switch (c.sorte) {
    case Sorte::onglets:
      return cree<wxNotebook>(parent, wxID_ANY, c.pos, c.taille, c.style, nom);
    case Sorte::page: {
      auto* onglets = dynamic_cast<wxNotebook*>(parent);
      if (!onglets)
        throw std::logic_error(fmt::format("La page « {} » n'est pas posée sur des onglets", c.nom));
      auto* page = cree<wxPanel>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, nom);
      onglets->AddPage(page, texte_montre(c), false);
      return page;
    }
    case Sorte::libelle:
      return cree<wxStaticText>(parent, wxID_ANY, texte_montre(c), c.pos, c.taille, c.style, nom);
    case Sorte::texte:
      return cree<wxTextCtrl>(parent, wxID_ANY, wx(c.texte), c.pos, c.taille, c.style, wxDefaultValidator,
                              nom);
    case Sorte::liste: {
      wxArrayString choix;
      for (const char* ch : c.choix) choix.Add(_(ch));
      return cree<wxChoice>(parent, wxID_ANY, c.pos, c.taille, choix, c.style, wxDefaultValidator, nom);
    }
    case Sorte::nombre:
      return cree<wxSpinCtrl>(parent, wxID_ANY, wxString(), c.pos, c.taille, wxSP_ARROW_KEYS | c.style,
                              c.minimum, c.maximum, c.valeur, nom);
    case Sorte::cadre:
      return cree<wxStaticBox>(parent, wxID_ANY, texte_montre(c), c.pos, c.taille, c.style, nom);
    case Sorte::bouton:
      return cree<wxButton>(parent, wxID_ANY, texte_montre(c), c.pos, c.taille, c.style, wxDefaultValidator,
                            nom);
    case Sorte::case_a_cocher:
      return cree<wxCheckBox>(parent, wxID_ANY, texte_montre(c), c.pos, c.taille, c.style, wxDefaultValidator,
                              nom);
    case Sorte::zone:
      return cree<wxPanel>(parent, wxID_ANY, c.pos, c.taille, wxTAB_TRAVERSAL | c.style, nom);
  }
  throw std::logic_error(fmt::format("Sorte de contrôle inconnue pour « {} »", c.nom));
}

void regler(const Controle& c, wxWindow* fenetre) {
  if (c.longueur_max > 0) {
    if (auto* champ = dynamic_cast<wxTextCtrl*>(fenetre)) limiter_frappe(champ, c.longueur_max);
  }
  if (c.options & DESACTIVE) fenetre->Enable(false);
  if (*c.aide) fenetre->SetToolTip(_(c.aide));
}

}  // namespace

std::span<const Formulaire* const> formulaires() { return FORMULAIRES; }

const Formulaire& formulaire(std::string_view nom) {
  for (const Formulaire* f : FORMULAIRES)
    if (nom == f->nom) return *f;
  throw std::runtime_error(fmt::format("Formulaire inconnu : « {} »", nom));
}

wxWindow* construire_controles(wxWindow* panneau, std::span<const Controle> controles) {
  std::map<std::string, wxWindow*, std::less<>> conteneurs;
  for (const Controle& c : controles) {
    wxWindow* parent = panneau;
    if (*c.parent) {
      const auto trouve = conteneurs.find(std::string_view(c.parent));
      if (trouve == conteneurs.end())
        throw std::logic_error(
            fmt::format("Le parent « {} » de « {} » n'est pas créé avant lui", c.parent, c.nom));
      parent = trouve->second;
    }
    wxWindow* fenetre = creer(c, parent);
    regler(c, fenetre);
    if (c.sorte == Sorte::onglets || c.sorte == Sorte::page || c.sorte == Sorte::zone)
      conteneurs[c.nom] = fenetre;
  }
  return panneau;
}

wxWindow* construire_formulaire(wxWindow* panneau, std::string_view nom) {
  const Formulaire& f = formulaire(nom);
  panneau->SetSize(f.taille);
  return construire_controles(panneau, f.controles);
}

}  // namespace qovi::forms
