/*
 * Edits a play-off rule held in `regle`, with the controls as a second copy of it. _afficher goes
 * from rule to controls and rebuilds the stage grid; _lire goes from controls to rule and leaves
 * the grid alone. Whatever changes the number of stages therefore calls _lire first, to keep
 * pending edits, then _afficher. After either one the model choice is set again to the name the
 * rule matches. The tournament's rule is written only by modifier_regle_tournoi, once its dialog
 * is gone.
 */
#include "cup_tiebreak/regle_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>

#include "application.h"
#include "base/dialogues/boites.h"
#include "coupe/coupe.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {

namespace ct = db::cup_tiebreak;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

// Upper limit of the games spinner, whose lower limit is 1. As _lire takes the count from that
// control, it bounds the rule too.
constexpr int MAX_PARTIES = 20;

// The radio buttons are created in the order of FINALS, so the index is also the selection:
// "arbitre" gives 1. An unknown key gives 0.
int position_final(const RegleDialog::Objet& regle) {
  for (std::size_t i = 0; i < ct::FINALS.size(); ++i)
    if (regle["final"] == std::string(ct::FINALS[i].cle)) return static_cast<int>(i);
  return 0;
}

}  // namespace

// The rule is normalised before _afficher reads its members, and construire comes before
// _afficher, which fills the controls it creates.
RegleDialog::RegleDialog(wxWindow* parent, const Objet& r, std::optional<bool> pour_tournoi)
    : Dialogue(parent, titre_boite("Coupe : règle de départage"), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      regle(ct::normaliser(r)) {
  construire(pour_tournoi);
  _afficher();
  CentreOnParent();
}

// Builds the lasting part of the dialog, once. Only the contents of `zone` are replaced later.
void RegleDialog::construire(std::optional<bool> pour_tournoi) {
  auto* tout = cree<wxBoxSizer>(wxVERTICAL);

  auto* ligne_modele = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne_modele->Add(cree<wxStaticText>(this, wxID_ANY, wx("Modèle :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                    6);
  modele = cree<wxChoice>(this, wxID_ANY);
  for (const auto& [nom, r] : cup_tiebreak::MODELES()) modele->Append(wx(nom));
  // Last and outside MODELES, so that a rule matching no model still has an entry to show.
  modele->Append(wx(cup_tiebreak::PERSONNALISE));
  modele->Bind(wxEVT_CHOICE, &RegleDialog::_choisir_modele, this);
  ligne_modele->Add(modele, 1);
  tout->Add(ligne_modele, 0, wxEXPAND | wxALL, 12);

  auto* boite = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Étapes (en cas d'égalité, étape suivante)"));
  // The controls inside the frame are children of the static box itself, as wxStaticBoxSizer
  // expects.
  zone = cree<wxPanel>(boite->GetStaticBox());
  boite->Add(zone, 1, wxEXPAND | wxALL, 4);
  auto* ajouter = cree<wxButton>(boite->GetStaticBox(), wxID_ANY, wx("Ajouter une étape"));
  ajouter->Bind(wxEVT_BUTTON, &RegleDialog::_ajouter, this);
  boite->Add(ajouter, 0, wxALL, 4);
  tout->Add(boite, 1, wxEXPAND | wxLEFT | wxRIGHT, 12);

  wxArrayString libelles;
  for (const auto& f : ct::FINALS) libelles.Add(wx(f.libelle));
  final = cree<wxRadioBox>(this, wxID_ANY, wx("Puis, toujours à égalité"), wxDefaultPosition, wxDefaultSize,
                           libelles, 1, wxRA_SPECIFY_COLS);
  final->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { _lire(); });
  tout->Add(final, 0, wxEXPAND | wxALL, 12);

  // Without this option `tournoi` stays null, which resultat reads as false.
  if (pour_tournoi) {
    tournoi = cree<wxCheckBox>(this, wxID_ANY, wx("Règle aussi des prochains départages du tournoi"));
    tournoi->SetValue(*pour_tournoi);
    tout->Add(tournoi, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  }
  tout->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 12);
  SetSizer(tout);
}

void RegleDialog::_afficher() {
  // Destroys the controls at once, so a handler of one of them must not call this directly;
  // _retirer defers it for that reason.
  zone->DestroyChildren();
  auto* grille = cree<wxFlexGridSizer>(4, 6, 8);
  grille->AddGrowableCol(0);
  for (const char* t : {"Libellé", "Parties", "Mort subite", ""})
    grille->Add(cree<wxStaticText>(zone, wxID_ANY, wx(t)));
  // The old pointers now lead to destroyed controls and must go before the next _lire.
  lignes.clear();
  const auto& etapes = regle["etapes"];
  for (std::size_t i = 0; i < etapes.size(); ++i) {
    const auto& e = etapes[i];
    auto* libelle = cree<wxTextCtrl>(zone, wxID_ANY, wx(e["libelle"].get<std::string>()), wxDefaultPosition,
                                     wxSize(160, -1));
    auto* parties = cree<wxSpinCtrl>(zone, wxID_ANY, wxString(), wxDefaultPosition, wxSize(60, -1),
                                     wxSP_ARROW_KEYS, 1, MAX_PARTIES, e["parties"].get<int>());
    // GTK draws its arrows outside 60 pixels: never narrower than the control needs.
    parties->SetMinSize(wxSize(std::max(60, parties->GetBestSize().x), -1));
    parties->SetToolTip(wx("Nombre de parties de l'étape (en mort subite : au plus)"));
    auto* mort = cree<wxCheckBox>(zone, wxID_ANY, wxString());
    mort->SetValue(e["mort_subite"].get<bool>());
    mort->SetToolTip(wx("La première partie gagnée qualifie"));
    auto* retirer =
        cree<wxButton>(zone, wxID_ANY, wx("Retirer"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // An edit updates the rule without rebuilding the grid, so the field being typed in survives.
    libelle->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _lire(); });
    parties->Bind(wxEVT_SPINCTRL, [this](wxCommandEvent&) { _lire(); });
    mort->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _lire(); });
    // The position is captured by value and holds until the next rebuild, which numbers the stages
    // anew.
    retirer->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { _retirer(i); });
    grille->Add(libelle, 0, wxEXPAND);
    grille->Add(parties, 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(mort, 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(retirer, 0, wxALIGN_CENTER_VERTICAL);
    lignes.emplace_back(libelle, parties, mort);
  }
  if (etapes.empty())
    grille->Add(cree<wxStaticText>(zone, wxID_ANY, wx("(aucune : désignation finale directement)")));
  // True deletes the previous sizer, which DestroyChildren leaves behind since it is not a window.
  zone->SetSizer(grille, true);
  final->SetSelection(position_final(regle));
  montrer_modele();
  Layout();
  Fit();
}

// Takes the stages from `lignes`, in grid order, and replaces the whole rule.
void RegleDialog::_lire() {
  Objet etapes = Objet::array();
  for (const auto& [libelle, parties, mort] : lignes)
    etapes.push_back(Objet{{"libelle", utf8(libelle->GetValue())},
                           {"parties", parties->GetValue()},
                           {"mort_subite", mort->GetValue()}});
  const int choisi = final->GetSelection();
  // No selection is -1 and would index outside FINALS; the first entry is taken.
  const auto& f = ct::FINALS[choisi >= 0 ? static_cast<std::size_t>(choisi) : 0];
  regle = ct::normaliser(Objet{{"etapes", etapes}, {"final", std::string(f.cle)}});
  montrer_modele();
}

// Setting the selection from code sends no event, so this does not come back through
// _choisir_modele.
void RegleDialog::montrer_modele() { modele->SetStringSelection(wx(cup_tiebreak::modele_de(regle))); }

// "Personnalisé" matches no model: the loop ends and the rule stays as it is.
void RegleDialog::_choisir_modele(wxCommandEvent&) {
  const std::string nom = utf8(modele->GetStringSelection());
  for (const auto& [n, r] : cup_tiebreak::MODELES())
    if (n == nom) {
      regle = r;  // a copy: edits never reach the model table
      _afficher();
      return;
    }
}

void RegleDialog::_ajouter(wxCommandEvent&) {
  // The rebuild starts from `regle`, so a value still only in a control would be lost without
  // this.
  _lire();
  // All three members are needed, since _afficher reads each of them with its type.
  regle["etapes"].push_back(Objet{{"libelle", "Blitz"}, {"parties", 2}, {"mort_subite", false}});
  _afficher();
}

// With stages A, B, C and k = 1, the pending edits are read, B is erased and A, C remain. The grid
// shows it only once the deferred rebuild has run.
void RegleDialog::_retirer(std::size_t k) {
  _lire();
  auto& etapes = regle["etapes"];
  if (k < etapes.size()) etapes.erase(etapes.begin() + static_cast<std::ptrdiff_t>(k));
  // The clicked button is among the controls the rebuild destroys.
  common3::ui::differer(this, [this] { _afficher(); });
}

// Reads the controls once more, so that a change that sent no event still reaches the caller.
std::pair<RegleDialog::Objet, bool> RegleDialog::resultat() {
  _lire();
  return {regle, tournoi && tournoi->GetValue()};
}

bool modifier_regle_tournoi(wxWindow* parent, db::Tournoi& t) {
  const auto actuelle = db::coupe::regle_departage(t);
  RegleDialog::Objet nouvelle;
  {
    // Gone before the write, whose error reaches the caller.
    RegleDialog dialogue(parent, actuelle);
    if (dialogue.ShowModal() != wxID_OK) return false;
    // The second value is dropped: this dialog has no tournament box, so it is false.
    nouvelle = dialogue.resultat().first;
  }
  db::coupe::ecrire_regle_departage(t, nouvelle);
  return true;
}

}  // namespace qovi::forms
