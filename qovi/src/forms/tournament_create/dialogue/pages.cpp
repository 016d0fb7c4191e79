// What the dialog adds to the form: the tie-break page, the bye points, the table numbering, the rounds
// field, and the homologation buttons with the tournament password.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fmt/format.h>

#include "departages/dade_tiebreaks.h"
#include "departages/departages.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "fichier/stockage/schema.h"
#include "publication/parametres/parametres_publication.h"
#include "saisie/exempt.h"
#include "saisie/numerotation.h"
#include "tiebreak_rows/lignes_departages.h"
#include "possession.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "traduction.h"

namespace qovi::forms::tournament_create {

namespace {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

// Builds the controls the dialog adds to the generated form and gives them their first values.
// Each `_init_` method creates its widgets, keeps them in members of the dialog, and fills them
// from the source tournament, the INFO variables or a default. The `_choisir_` methods only set a
// value, so they can run again on widgets that already exist. Apart from the tie-break page, which
// has its own sizer, the widgets are made without a final place: `_disposer_generalites` reads the
// same members later and puts them in sizers, so these methods must have run by then.
std::string nombre(double points) { return fmt::format("{:g}", points); }

// The note belongs to `parent`, which destroys it; the caller only has to place it. The grey comes
// from the system theme, so it follows light and dark settings.
wxStaticText* note_grise(wxWindow* parent, const wxString& texte) {
  auto* note = cree<wxStaticText>(parent, wxID_ANY, texte);
  note->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  return note;
}

// Digits and editing keys only. Characters are judged by their Unicode value: on GTK an accented
// letter comes without a key code and would otherwise pass; Delete is an editing key, not a character.
void filtre_chiffres(wxKeyEvent& evt) {
  // Skipping the event hands the key on to the text field; an event that is not skipped ends here
  // and nothing is typed.
  const int k = evt.GetKeyCode();
  const int u = static_cast<int>(evt.GetUnicodeKey());
  // Ctrl and Alt combinations pass whatever the character, so that copy, paste and menu shortcuts
  // keep working. Shift alone does not count as a modifier here.
  bool passe = evt.HasModifiers();
  // With a character, the digits, the control codes below space (Backspace, Tab, Enter) and Delete
  // pass. Without one, the key code decides: codes from WXK_START up are the special keys such as
  // arrows, Home and End.
  if (u != WXK_NONE)
    passe = passe || u < WXK_SPACE || u == WXK_DELETE || (u >= '0' && u <= '9');
  else
    passe = passe || k < WXK_SPACE || k == WXK_DELETE || k >= WXK_START;
  if (passe) evt.Skip();
}

}  // namespace

// Puts one tie-break page in place of the form's three lists. `source` may be null, and only then
// are the INFO variables read.
void TournamentCreateDialog::_init_departages(const db::Tournoi* source, const Info& info) {
  for (int n = 1; n <= 3; ++n) {
    ctrl("ComboDep" + std::to_string(n))->Hide();
    // The labels of lists 1, 2 and 3 are Label5, Label6 and Label7, hence the offset of 4.
    ctrl("Label" + std::to_string(n + 4))->Hide();
  }
  auto* notebook = ctrl<wxNotebook>("TabTournoi");
  // The window name matters: `_masquer_onglets` compares page names with ONGLETS_VISIBLES to
  // decide which tabs stay.
  auto* page = cree<wxPanel>(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                             wx("TabDepartages"));
  lignes_dep = cree<LignesDepartages>(page);
  const wxString notes[] = {
      db::dade_tiebreaks::methode() == "dade"
          ? _("Mode de calcul (options de qovi, onglet Départages) : les départages de Dade sont calculés "
              "comme Dade (règles d'avant 2024), les autres selon les règles FIDE 2024.")
          : _("Mode de calcul (options de qovi, onglet Départages) : règles FIDE 2024 pour tous les "
              "départages."),
      _("Dade ne voit que les 3 premiers départages, et seulement ceux qu'il connaît ; les autres sont « "
        "Aucun » pour lui. qovi les garde dans son fichier .qovi.")};
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(lignes_dep, 0, wxALL, 12);
  for (const auto& texte : notes) {
    auto* note = note_grise(page, texte);
    // A static text does not break its lines by itself; without the wrap, the longest note would
    // set the width of the page and, through the notebook's best size, that of the dialog.
    note->Wrap(620);
    boite->Add(note, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  }
  page->SetSizer(boite);
  // Index 1 makes it the second tab. The page is complete with its sizer before the notebook takes
  // it.
  notebook->InsertPage(1, page, _("Départages"));
  if (source) {
    const auto lus = db::departages::lire(*source);
    _choisir_departages({lus.begin(), lus.end()});
  } else {
    // INFO has three tie-breaks. A missing variable still adds an empty entry, so that Dep3 stays
    // third when Dep2 is absent.
    std::vector<std::string> deps;
    for (const char* variable : {"Dep1", "Dep2", "Dep3"}) {
      const auto it = info.find(variable);
      deps.push_back(it == info.end() ? "" : it->second);
    }
    _choisir_departages(deps);
  }
}

// The rows use an empty string for "none" while the stored lists may use AUCUN, so that code is
// turned into an empty string here. Positions are kept: an empty entry in the middle is not closed
// up.
void TournamentCreateDialog::_choisir_departages(const std::vector<std::string>& deps) {
  std::vector<std::string> valeurs_lignes;
  for (const auto& dep : deps) valeurs_lignes.push_back(dep == db::departages::AUCUN ? "" : dep);
  lignes_dep->definir(valeurs_lignes);
}

std::vector<std::string> TournamentCreateDialog::departages() const { return lignes_dep->valeurs(); }

void TournamentCreateDialog::_init_exempt(const db::Tournoi* source) {
  auto* page = ctrl("TabGeneralites");
  lb_exempt = cree<wxStaticText>(page, wxID_ANY, _("Points de l'exempt :"));
  points_exempt = cree<wxChoice>(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                 wxDefaultValidator, wx("ChoixPointsExempt"));
  std::vector<Choix> choix;
  // The code of each entry is its points written by `nombre`: 1.0 gives "1" and 0.5 gives "0.5".
  for (const auto& c : db::exempt::CHOIX) choix.push_back({nombre(c.points), _(std::string(c.libelle))});
  fill_choice(points_exempt, choix, false);
  points_exempt->SetToolTip(_(
      "Points de l'exempt attribué par l'appariement : 1 point par défaut, comme Dade (règlement FIDE : les "
      "points d'une victoire, sauf règlement du tournoi). Dade reçoit le résultat qui donne ces points (1-F, "
      "1/2, 0-1). Changé en cours de tournoi : appliqué aussi aux exempts déjà attribués."));
  _choisir_exempt(source ? db::exempt::points(source->path()) : 1.0);
}

// The points must go through `nombre` as they did when the list was filled, since the entry is
// looked up by that text: "1.0" would not be the code "1".
void TournamentCreateDialog::_choisir_exempt(double points) { select_code(points_exempt, nombre(points)); }

void TournamentCreateDialog::_init_numerotation(const db::Tournoi* source) {
  auto* page = ctrl("TabGeneralites");
  // Without a source, the format is empty and the first table is 1.
  const auto [format, depart] =
      source ? db::numerotation::reglage(source->path()) : std::pair<std::string, int>{"", 1};
  lb_tables = cree<wxStaticText>(page, wxID_ANY, _("Format des tables :"));
  format_table = cree<wxTextCtrl>(page, wxID_ANY, wx(format), wxDefaultPosition, wxSize(70, -1), 0,
                                  wxDefaultValidator, wx("TextFormatTable"));
  format_table->SetMaxLength(9);
  format_table->SetToolTip(
      _("Vide : 1, 2... ; A : A1, A2... ; A999 : A001, A002... ; 999 : 001, 002...") + wx("\n") +
      _("Le nombre de 9 donne la largeur du numéro, complété par des zéros. Dade garde sa numérotation 1, 2, "
        "3..."));
  lb_depart = cree<wxStaticText>(page, wxID_ANY, _("Première table :"));
  depart_table =
      cree<wxSpinCtrl>(page, wxID_ANY, wxString(), wxDefaultPosition, wxSize(80, -1), wxSP_ARROW_KEYS, 1,
                       db::numerotation::DEPART_MAX, depart, wx("SpinDepartTable"));
  depart_table->SetToolTip(
      _("Numéro de la première table (101 : 101, 102...). Une table fixe se saisit avec son vrai numéro de "
        "salle."));
  apercu_table = cree<wxStaticText>(page, wxID_ANY, wxString(), wxDefaultPosition, wxSize(240, -1));
  // The handlers read the format, the spin and the preview label, so they are bound once all three
  // exist.
  format_table->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _maj_apercu_table(); });
  depart_table->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { _maj_apercu_table(); });
  // The arrows are followed through the spin event and typed digits through the text event, so the
  // preview keeps up with both.
  depart_table->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _maj_apercu_table(); });
  // The starting values came with the constructors, before anything was bound, so the first
  // preview is asked for here.
  _maj_apercu_table();
}

// Shows the numbering that the two fields would give, without storing anything.
void TournamentCreateDialog::_maj_apercu_table() {
  std::string format = utf8(format_table->GetValue());
  // Blanks around the format are dropped: " A " becomes "A". With blanks only, the first search
  // finds nothing and the whole text is erased, so it counts as an empty format.
  format.erase(0, format.find_first_not_of(" \t"));
  format.erase(format.find_last_not_of(" \t") + 1);
  const std::string apercu = db::numerotation::apercu(format, depart_table->GetValue());
  // An empty preview is how a refused format is recognised.
  if (apercu.empty()) return apercu_table->SetLabel(_("format invalide"));
  // Paired rounds keep their boards' numbers: the arbiter is told where the new ones start.
  const int suivante = tournoi ? tournoi->derniere_ronde() + 1 : 1;
  // With three rounds paired, `suivante` is 4 and the text ends in "dès la ronde 4". A new
  // tournament, or one with no round yet, gives 1 and the preview stands alone.
  apercu_table->SetLabel(suivante > 1 ? wx(apercu + " dès la ronde " + std::to_string(suivante))
                                      : wx(apercu));
}

// Puts a plain text field beside the form's spin, under the same parent. A missing count and a
// stored "0" both show as an empty field, meaning not chosen yet.
void TournamentCreateDialog::_init_rondes(const Info& info) {
  auto* spin = ctrl("UpDownNbrRondes");
  const auto it = info.find("NbrRondes");
  const std::string n = it == info.end() || it->second == "0" ? "" : it->second;
  rondes = cree<wxTextCtrl>(spin->GetParent(), wxID_ANY, wx(n), wxDefaultPosition, wxSize(32, -1), wxTE_RIGHT,
                            wxDefaultValidator, wx("TextNbrRondes"));
  rondes->SetMaxLength(2);
  wxString aide = _("Nombre de rondes (1 à {max})");
  // The maximum is put in after the translation, so the text looked up in the catalogue stays the
  // same whatever NB_RONDES_MAX is.
  aide.Replace(wx("{max}"), wx(std::to_string(db::NB_RONDES_MAX)));
  rondes->SetToolTip(aide);
  rondes->Bind(wxEVT_CHAR, &filtre_chiffres);
}

// Only an open tournament being edited brings its password; one made from a model starts with an
// empty field.
void TournamentCreateDialog::_boutons_homologation() {
  auto* page = ctrl("TabGeneralites");
  auto* homologation = ctrl("TextHomologation");
  homologation->SetMinSize(wxSize(80, -1));
  lb_mdp = cree<wxStaticText>(page, wxID_ANY, _("Mot de passe :"));
  mdp_ffe = cree<common3::ui::ChampMotDePasse>(page, 110);
  // ChangeValue, unlike SetValue, sends no text event, so filling the field does not pass for
  // typing.
  mdp_ffe->ChangeValue(tournoi ? wx(db::publication::mot_de_passe_tournoi(tournoi->path())) : wxString());
  mdp_ffe->SetToolTip(
      _("Mot de passe du tournoi sur le site d'administration de la FFE (publication) ; enregistré chiffré "
        "dans le fichier .priv du tournoi"));
  // Read back from the field, so that it equals what the field gives as long as nobody has touched
  // it.
  mdp_initial = utf8(mdp_ffe->GetValue());
  note_mdp = note_grise(page, _("(site FFE, facultatif)"));
  // Null is a normal state for both buttons: `ligne` and `_ordre_tabulation` skip them when they
  // are absent.
  bt_import = nullptr;
  bt_copie = nullptr;
  // Import and copy fill in a new tournament, so an edited one stops here without these buttons.
  if (tournoi) {
    homologation->SetToolTip(_("Numéro d'homologation FFE"));
    return;
  }
  bt_import = cree<wxButton>(page, wxID_ANY, _("Import FFE"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, wx("CmdFederationImport"));
  bt_import->SetToolTip(
      _("Remplir la fiche avec les informations du tournoi publiées sur le site fédéral (d'après le numéro "
        "d'homologation)"));
  bt_import->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _importer_ffe(); });
  bt_copie = cree<wxButton>(page, wxID_ANY, _("Copie..."), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, wx("CmdCopie"));
  bt_copie->SetToolTip(
      _("Reprendre toutes les caractéristiques d'un tournoi existant, sauf le numéro d'homologation"));
  bt_copie->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _copier(); });
  homologation->SetToolTip(
      _("Numéro d'homologation FFE (Import FFE : fiche du tournoi sur le site fédéral)"));
}

}  // namespace qovi::forms::tournament_create
