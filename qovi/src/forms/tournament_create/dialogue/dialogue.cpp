// The dialog's construction: where its first values come from, the form's lists, spins and text fields
// filled, then the set-up steps of each part in their fixed order; and its keys.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <charconv>
#include <set>

#include "acceleration/acceleration.h"
#include "avis/onglets.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "fenetre/window_geometry.h"
#include "fichier/formats.h"
#include "fichier/tournoi.h"
#include "tiebreak_rows/lignes_departages.h"
#include "possession.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournament_create/horaires/calendrier.h"
#include "tournament_create/tables/tables.h"
#include "tournament_create/tables/types.h"
#include "traduction.h"

namespace qovi::forms::tournament_create {

namespace {

using common3::ui::utf8;
using common3::ui::wx;

// Separates three outcomes: an empty text counts as 0, a text that is entirely an integer gives
// its value, and anything else gives nothing.
std::optional<int> entier_de(const std::string& texte) {
  if (texte.empty()) return 0;
  int n = 0;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
  // The conversion stops at the first foreign character, so the end must be checked too: "3.5"
  // reads 3 and leaves ".5", which is refused. A number too large for an int sets the error.
  if (erreur != std::errc() || fin != texte.data() + texte.size()) return std::nullopt;
  return n;
}

// An absent variable and an empty one look the same here. Code that must tell them apart looks in
// the map itself, as _remplir_spins does.
std::string valeur_info(const Info& info, const std::string& variable) {
  const auto it = info.find(variable);
  return it == info.end() ? "" : it->second;
}

// The starting values: the tournament's, else the defaults with today, over which a model's go.
Info valeurs_initiales(db::Tournoi* tournoi, db::Tournoi* modele) {
  // An edited tournament is taken as it stands, with no defaults added, and wins if a model is
  // given as well. The caller gets a copy of the variables.
  if (tournoi) return tournoi->info;
  Info info = DEFAUTS_NOUVEAU;
  info["DateDebut"] = utf8(wxDateTime::Today().Format(wx("%d/%m/%Y")));
  if (modele) {
    for (const auto& [variable, v] : modele->info)
      if (!NON_COPIEES.count(variable)) info[variable] = v;
    // Has to follow the loop, because it works from the merged values and replaces the stored
    // pairing. A model saved as "Standard" with a Baku acceleration gives "Baku" here.
    info["Pairing"] = db::acceleration::pairing(*modele, info);
  }
  return info;
}

// Distinct non-empty values of a player column, in character-code order.
std::vector<Choix> choix_joueurs(const db::Tournoi* source, const std::string& colonne) {
  // The set does both the sorting and the removal of duplicates. Without a source it stays empty,
  // and so does the list.
  std::set<std::string> vus;
  if (source)
    for (const auto* joueur : source->liste_joueurs())
      if (const auto it = joueur->fiche.find(colonne); it != joueur->fiche.end())
        if (auto texte = db::texte(it->second); !texte.empty()) vus.insert(std::move(texte));
  std::vector<Choix> choix;
  for (const auto& v : vus) choix.push_back({v, wx(v)});
  return choix;
}

std::string titre_dialogue(const db::Tournoi* tournoi, const db::Tournoi* modele, const Info& info) {
  if (modele && !tournoi) {
    std::string titre = utf8(_("Dupliquer : {nom}"));
    // The five characters of the marker are replaced by the name, so a translation has to keep
    // "{nom}" as it is: replace throws when find returns npos.
    titre.replace(titre.find("{nom}"), 5, modele->nom());
    return titre;
  }
  const std::string nom = valeur_info(info, "Nom");
  return nom.empty() ? "Création d'un Tournoi" : nom;
}

}  // namespace

// A tournament means editing, a model alone means duplicating, and neither means a new one. Both
// are kept as plain pointers, so the caller must keep them alive as long as the dialog.
TournamentCreateDialog::TournamentCreateDialog(wxWindow* parent, db::Tournoi* tournoi_, db::Tournoi* modele)
    : DadeDialog(parent, "TournamentCreate"), tournoi(tournoi_), modele_source(modele) {
  relire = [this] {
    tournoi->recharger();
    return tournoi;
  };
  const Info info = valeurs_initiales(tournoi, modele);
  SetTitle(wx(titre_dialogue(tournoi, modele, info)));
  // Collects the text fields that stand for a variable. It has to come before the steps that fill
  // them or bind their events, which go through this list.
  for (wxWindow* w : _descendants(this))
    if (dynamic_cast<wxTextCtrl*>(w))
      if (auto variable = variable_texte(utf8(w->GetName())))
        textes.emplace_back(utf8(w->GetName()), *variable);
  const db::Tournoi* source = tournoi ? tournoi : modele;
  for (const auto& entree : CHOIX) {
    auto* liste = ctrl<wxChoice>(entree.controle);
    if (entree.choix)
      fill_choice(liste, *entree.choix, false);
    else
      fill_choice(liste, choix_joueurs(source, entree.controle == "ComboPrixClub" ? "Club" : "Ligue"), false);
    // A variable that is absent selects with no code at all, whereas one stored empty selects with
    // the empty code.
    const auto it = info.find(entree.variable);
    select_code(liste, it == info.end() ? std::nullopt : std::optional(it->second));
  }
  _init_type(info);
  _init_rondes(info);
  _init_departages(source, info);
  _init_exempt(source);
  _init_numerotation(source);
  _remplir_spins(info);
  _remplir_textes(info);
  // The total is computed, not typed. Being read-only also keeps it out of _saisie, so a recount
  // does not pass for something the arbiter entered.
  ctrl<wxTextCtrl>("TextPrixTotal")->SetEditable(false);
  ctrl("TextCadence")->SetToolTip(_("Cadence de jeu (ex. 90' + 30\")"));
  _format_en_bas(info);
  _masquer_onglets();
  onglets = std::make_unique<common3::ui::MarqueOnglets>(ctrl<wxNotebook>("TabTournoi"));
  // Deferred to the event loop, so it runs once the constructor has finished laying out the pages.
  CallAfter([this] { onglets->placer(); });
  _dates_avec_calendrier();
  _boutons_homologation();
  _disposer_generalites();
  // Needed explicitly, because the fields were filled without text events and the handlers are
  // bound just below.
  _calculer_total();
  for (const auto& [nom, variable] : textes)
    if (nom.starts_with("TextPrix"))
      ctrl(nom)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _calculer_total(); });
  _lier_boutons();
  _placer();
  // Taken after the filling steps; any earlier, the dialog's own starting values would count as
  // typed text when it is closed.
  saisie_initiale_ = _saisie();
  if (tournoi) _noter_lecture();
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    e.Skip();
    if (e.IsShown())
      CallAfter([this] {
        // Checked again after the show event has been handled, and the size and position are set
        // anew only if the window ended up elsewhere.
        if (app::rect_a_l_ecran(*this) != place_) SetSize(place_);
      });
  });
}

// Defined where the included headers complete MarqueOnglets, since the unique_ptr that owns it
// needs the full type to delete it.
TournamentCreateDialog::~TournamentCreateDialog() = default;

// A spin whose stored value it cannot show as it is keeps the form's value; the save leaves such a
// variable alone unless the arbiter changes the spin.
void TournamentCreateDialog::_remplir_spins(const Info& info) {
  for (const auto& [nom, variable] : SPINS) {
    auto* spin = ctrl<wxSpinCtrl>(nom);
    const auto n = entier_de(valeur_info(info, variable));
    // Unreadable text such as "trois" leaves the spin untouched. A number outside the limits is
    // still passed to the spin, and what the spin then shows is noted further down.
    if (!n || *n < spin->GetMin() || *n > spin->GetMax()) {
      // Recorded only for a variable that really exists: an absent one also reads as 0, but there
      // is no stored value to preserve.
      if (info.count(variable)) spins_ignores[nom] = spin->GetValue();
      if (!n) continue;
    }
    spin->SetValue(*n);
    // Read back after SetValue, because the spin may show another number than the one given. The
    // note must match what is displayed for a later change to be noticed.
    if (spins_ignores.count(nom)) spins_ignores[nom] = spin->GetValue();
  }
}

void TournamentCreateDialog::_remplir_textes(const Info& info) {
  for (const auto& [nom, variable] : textes) {
    std::string v = valeur_info(info, variable);
    // Round dates can be stored in another form: "2026-05-12 14:30:00" is shown as "12/05/2026
    // 14:30".
    if (variable.starts_with("DateRd")) v = db::format_date_heure(db::Valeur(v));
    ctrl<wxTextCtrl>(nom)->ChangeValue(wx(v));
  }
}

void TournamentCreateDialog::_lier_boutons() {
  auto* enregistrer = ctrl<wxButton>("CmdSave");
  auto* fermer = ctrl<wxButton>("CmdClose");
  enregistrer->SetToolTip(wx("Enregistrer (Ctrl+S)"));
  fermer->SetToolTip(wx("Fermer sans enregistrer (Échap)"));
  enregistrer->Bind(wxEVT_BUTTON, &TournamentCreateDialog::on_save, this);
  fermer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (_abandon_accepte()) EndModal(wxID_CANCEL);
  });
  // Escape now acts as a click on the close button, and so goes through the same question about
  // unsaved input.
  SetEscapeId(fermer->GetId());
  // The hook sees a key before the focused control does, so Ctrl+S works from any field.
  Bind(wxEVT_CHAR_HOOK, &TournamentCreateDialog::_on_key, this);
}

// Gathers the editable texts in window order. Two results can be compared position by position as
// long as the dialog's controls stay the same.
std::vector<std::string> TournamentCreateDialog::_saisie() {
  std::vector<std::string> saisie;
  for (wxWindow* w : _descendants(this))
    if (auto* texte = dynamic_cast<wxTextCtrl*>(w); texte && texte->IsEditable())
      saisie.push_back(utf8(texte->GetValue()));
  return saisie;
}

// Escape is one key away from everything typed for a new tournament: it asks first. An edited
// tournament keeps its file, so closing it loses nothing stored.
bool TournamentCreateDialog::_abandon_accepte() {
  if (tournoi || _saisie() == saisie_initiale_) return true;
  // "No" is the default button, so pressing Enter by reflex keeps the form open.
  wxMessageDialog question(this,
                           wx("Fermer sans créer le tournoi ? Ce qui a été saisi dans le formulaire sera "
                              "perdu."),
                           GetTitle(), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
  return question.ShowModal() == wxID_YES;
}

void TournamentCreateDialog::_on_key(wxKeyEvent& evt) {
  // 83 is the code of the letter S. Returning without Skip ends the key's journey here, even if
  // the save is refused.
  if (evt.ControlDown() && evt.GetKeyCode() == 83) {
    wxCommandEvent clic(wxEVT_BUTTON, ctrl("CmdSave")->GetId());
    on_save(clic);
    return;
  }
  // Other keys, Escape among them, must go on to their usual handling.
  evt.Skip();
}

std::vector<wxWindow*> TournamentCreateDialog::_descendants(wxWindow* win) {
  // Depth first, with a parent ahead of its children. The starting window itself is not in the
  // result.
  std::vector<wxWindow*> tous;
  for (wxWindow* enfant : win->GetChildren()) {
    tous.push_back(enfant);
    for (wxWindow* w : _descendants(enfant)) tous.push_back(w);
  }
  return tous;
}

}  // namespace qovi::forms::tournament_create
