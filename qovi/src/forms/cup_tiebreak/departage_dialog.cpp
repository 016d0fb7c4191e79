/*
 * Lets the arbiter enter the play-off of one tied match on a working copy of its record, `depart`.
 * The constructor loads the stored record, or starts one from the tournament's rule, builds the
 * fixed frame once, then calls `_afficher`. That method recreates the contents of `zone` from
 * `depart` and ends with `_lire`, which takes the entries shown back into `depart`. `saisies`,
 * `qualifie` and `motif` point to controls inside `zone`, so they hold until the next `_afficher`.
 * `departager` calls `enregistrer` once the dialog has closed on OK.
 */
#include "cup_tiebreak/departage_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fmt/format.h>

#include <map>
#include <stdexcept>

#include "base/dialogues/boites.h"
#include "coupe/coupe.h"
#include "coupe/tableau.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {

namespace ct = db::cup_tiebreak;
using common3::ui::cree;
using common3::ui::wx;
using cup_tiebreak::membre;

namespace {

// Gives a shared null value for an index past the end or a value that is not a list, so a record
// with missing stages or games can be read without checks by the caller.
const DepartageDialog::Objet& element(const DepartageDialog::Objet& tableau, std::size_t i) {
  static const DepartageDialog::Objet vide;
  return tableau.is_array() && i < tableau.size() ? tableau[i] : vide;
}

// Gives "4  Name" when the player has a draw number and the name alone otherwise, with outer
// blanks removed. A reference unknown to the tournament throws, which stops the dialog from being
// built.
std::string nom_affiche(const db::Tournoi& t, const std::map<int, int>& numeros, int ref) {
  const db::Joueur* j = t.joueur(ref);
  if (!j) throw std::invalid_argument(fmt::format("Coupe : le joueur {} n'est pas du tournoi", ref));
  const auto n = numeros.find(ref);
  std::string nom =
      n == numeros.end() ? j->nom_complet() : fmt::format("{}  {}", n->second, j->nom_complet());
  const auto debut = nom.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  // The length runs from the first to the last non-blank inclusive: for "  Ana " these are 2 and
  // 4, so 3 characters.
  return nom.substr(debut, nom.find_last_not_of(' ') - debut + 1);
}

wxStaticText* gras(wxWindow* parent, const std::string& texte) {
  auto* s = cree<wxStaticText>(parent, wxID_ANY, wx(texte));
  s->SetFont(s->GetFont().Bold());
  // GTK measures the bold font only once shown.
  s->SetMinSize(s->GetTextExtent(s->GetLabel()));
  return s;
}

}  // namespace

DepartageDialog::DepartageDialog(wxWindow* parent, db::Tournoi& tournoi, int tour_, int a_, int b_)
    : Dialogue(parent, titre_boite("Coupe : départage"), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      t(tournoi),
      tour(tour_),
      a(a_),
      b(b_) {
  auto stocke = db::coupe::departage(t, tour, a, b);
  // An empty record is treated like none at all.
  if (!stocke || stocke->empty()) stocke = Objet{{"regle", db::coupe::regle_departage(t)}};
  depart = *stocke;
  // A stored rule is normalised too, because `_afficher` reads its stages, labels and game counts
  // without checking them.
  depart["regle"] = ct::normaliser(membre(depart, "regle"));
  const auto numeros = db::coupe::numeros_valides(t).value_or(std::map<int, int>{});
  noms = {nom_affiche(t, numeros, a), nom_affiche(t, numeros, b)};
  // The frame comes first: `_afficher` needs the rule text, the rule button and `zone` to exist.
  construire();
  _afficher();
}

void DepartageDialog::construire() {
  auto* tout = cree<wxBoxSizer>(wxVERTICAL);
  tout->Add(gras(this, fmt::format("Tour {} : {}  -  {} (égalité)", tour, noms[0], noms[1])), 0, wxALL, 12);

  auto* ligne_regle = cree<wxBoxSizer>(wxHORIZONTAL);
  texte_regle = cree<wxStaticText>(this, wxID_ANY, wxString());
  ligne_regle->Add(texte_regle, 1, wxALIGN_CENTER_VERTICAL);
  bouton_regle = cree<wxButton>(this, wxID_ANY, wx("Modifier la règle..."));
  bouton_regle->SetToolTip(wx("Possible tant que rien n'est saisi : un départage commencé garde sa règle"));
  bouton_regle->Bind(wxEVT_BUTTON, &DepartageDialog::_modifier_regle, this);
  ligne_regle->Add(bouton_regle, 0, wxLEFT, 12);
  tout->Add(ligne_regle, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);

  zone = cree<wxPanel>(this);
  tout->Add(zone, 1, wxEXPAND | wxALL, 12);
  etat = gras(this, "");
  tout->Add(etat, 0, wxLEFT | wxRIGHT, 12);

  auto* boutons = cree<wxBoxSizer>(wxHORIZONTAL);
  auto* effacer = cree<wxButton>(this, wxID_ANY, wx("Effacer le départage"));
  effacer->Bind(wxEVT_BUTTON, &DepartageDialog::_effacer, this);
  boutons->Add(effacer);
  boutons->AddStretchSpacer();
  // The standard identifier makes wx close the dialog with wxID_OK; the saving itself is done by
  // `departager` afterwards.
  auto* ok = cree<wxButton>(this, wxID_OK, wx("Enregistrer"));
  ok->SetDefault();
  boutons->Add(ok, 0, wxRIGHT, 6);
  boutons->Add(cree<wxButton>(this, wxID_CANCEL, wx("Annuler")));
  tout->Add(boutons, 0, wxEXPAND | wxALL, 12);
  SetSizer(tout);
}

// Colours alternate from the last game of the match: if a had White there, b has White in games 0,
// 2 and 4, and a in games 1 and 3.
int DepartageDialog::_blancs_par_defaut(std::size_t k) const {
  const int ronde = db::coupe::rondes_du_tour(t, tour).back();
  // A round past the end of the tournament, an unknown player or a missing game all leave
  // `a_blanc` false, and a then starts with White. The tests before the index keep it in range.
  const db::Joueur* joueur = t.joueur(a);
  const bool a_blanc = ronde <= t.nbr_rondes() && joueur &&
                       static_cast<std::size_t>(ronde) < joueur->parties.size() &&
                       joueur->parties[static_cast<std::size_t>(ronde)].cl == "B";
  const int premier = a_blanc ? b : a;
  return k % 2 == 0 ? premier : (premier == a ? b : a);
}

void DepartageDialog::_afficher() {
  // This refers into `depart`, and an ordered_json map may move its entries when a key is added,
  // so it must not be used after `_lire`.
  const Objet& regle = depart["regle"];
  texte_regle->SetLabel(wx("Règle : " + ct::decrire(regle)));
  bouton_regle->Enable(!ct::commence(depart));
  // The old controls are deleted here, so the pointers kept to them are dead until they are
  // cleared or set again below.
  zone->DestroyChildren();
  auto* g = cree<wxFlexGridSizer>(3, 6, 10);
  g->AddGrowableCol(1);
  for (const char* entete : {"", "Blancs", "Résultat"})
    g->Add(cree<wxStaticText>(zone, wxID_ANY, wx(entete)));

  saisies.clear();
  const Objet& entrees = membre(depart, "etapes");
  // `k` is not reset between stages: two stages of 2 games use 0 to 3, and the Armageddon game
  // gets 4.
  std::size_t k = 0;
  const Objet& etapes = regle["etapes"];
  for (std::size_t i = 0; i < etapes.size(); ++i) {
    const Objet& jeux = element(entrees, i);
    const auto parties = static_cast<std::size_t>(etapes[i]["parties"].get<long long>());
    for (std::size_t j = 0; j < parties; ++j, ++k) {
      const std::string libelle =
          fmt::format("{}, partie {}", etapes[i]["libelle"].get<std::string>(), j + 1);
      _ligne(g, libelle, i, j, element(jeux, j), _blancs_par_defaut(k));
    }
  }
  const Objet& final = membre(depart, "final");
  // These stay null under an Armageddon rule, where no designation controls are created.
  qualifie = nullptr;
  motif = nullptr;
  if (regle["final"] == ct::ARMAGEDDON)
    _ligne(g, "Armageddon", std::nullopt, std::nullopt, final, _blancs_par_defaut(k));
  else
    ajouter_designation(g, final);
  zone->SetSizer(g, true);
  _lire();
  Layout();
  Fit();
}

void DepartageDialog::ajouter_designation(wxFlexGridSizer* g, const Objet& final) {
  g->Add(cree<wxStaticText>(zone, wxID_ANY, wx("Désignation par l'arbitre")), 0, wxALIGN_CENTER_VERTICAL);
  qualifie = cree<wxChoice>(zone, wxID_ANY);
  for (const std::string& texte : {std::string("(qualifié à désigner)"), noms[0], noms[1]})
    qualifie->Append(wx(texte));
  const Objet& q = membre(final, "qualifie");
  // A null or unknown qualifier selects the first entry, nobody designated yet.
  qualifie->SetSelection(q == a ? 1 : q == b ? 2 : 0);
  qualifie->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _lire(); });
  g->Add(qualifie, 0, wxEXPAND);
  // Fills the third column, so that the next label starts a new row of the grid.
  g->Add(0, 0);

  g->Add(cree<wxStaticText>(zone, wxID_ANY, wx("Motif")), 0, wxALIGN_CENTER_VERTICAL);
  const Objet& m = membre(final, "motif");
  // No handler is bound to the text: typing a reason does not refresh the state line, and the text
  // waits for the next reading.
  motif = cree<wxTextCtrl>(zone, wxID_ANY, m.is_string() ? wx(m.get<std::string>()) : wxString());
  motif->SetToolTip(wx("Facultatif : raison de la désignation (tirage au sort, règlement...)"));
  g->Add(motif, 0, wxEXPAND);
  g->Add(0, 0);
}

std::pair<bool, std::optional<int>> departager(wxWindow* parent, db::Tournoi& tournoi, int tour, int a,
                                               int b) {
  // On the stack: destroyed on every way out, errors included.
  DepartageDialog dialogue(parent, tournoi, tour, a, b);
  // After a cancel the first value is false. After a save it is true, and the qualifier may still
  // be none if the play-off is undecided.
  if (dialogue.ShowModal() != wxID_OK) return {false, std::nullopt};
  return {true, dialogue.enregistrer()};
}

}  // namespace qovi::forms
