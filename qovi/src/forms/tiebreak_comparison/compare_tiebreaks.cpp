/*
 * Runs the chosen engines on the tournament's standings and shows their results beside the
 * program's own. `compare_tiebreaks` asks for the choice, `executer` turns it into comparisons and
 * error texts, and the dialog displays the comparisons that succeeded. The dialog keeps its own
 * copy of them and indexes their rows by player, so that a table can ask `autres` for the same
 * player in each comparison. Its construction follows a strict order: header and check box,
 * notebook, tabs, filling, then sizing from the table widths.
 */
#include "tiebreak_comparison/compare_tiebreaks.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <optional>

#include "appariement/configuration/liste_moteurs.h"
#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "departages/departages.h"
#include "departages/fide_tiebreak_codes.h"
#include "export/editions/rapports.h"
#include "possession.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tiebreak_comparison/choix_departages.h"
#include "tiebreak_comparison/textes_comparaison.h"

namespace qovi::forms::compare_tiebreaks {

using common3::ui::cree;
using common3::ui::wx;
namespace tc = db::tiebreak_comparison;

namespace {

// Added after the failure texts, to tell the user where engines are declared and how to import
// one.
const char* const AIDE_MOTEURS =
    "Les moteurs des départages sont déclarés dans qovi.xni (clé departages_cmd, sections [tolvane] et "
    "[matchloom]) : Options > Appariements > Importer un moteur..., fichier install.xni du dossier "
    "engine/tolvane ou engine/matchloom.";
const wxColour ORANGE_ECARTS(180, 83, 9);
const wxColour VERT_IDENTIQUE(21, 128, 61);

// Without a colour the text keeps the default one. `style` serves the long TRF path, which is
// shortened in the middle.
wxStaticText* texte(wxWindow* parent, const std::string& t, std::optional<wxColour> couleur = std::nullopt,
                    bool gras = false, long style = 0) {
  auto* s = cree<wxStaticText>(parent, wxID_ANY, wx(t), wxDefaultPosition, wxDefaultSize, style);
  if (couleur) s->SetForegroundColour(*couleur);
  if (gras) s->SetFont(parent->GetFont().Bold());
  return s;
}

// Counts players, not differing cells: 0 gives the "aucun écart" sentence, 1 gives "1 joueur avec
// un écart", 2 gives "2 joueurs avec un écart".
std::string resume(const Comparaison& c) {
  const int n = c.nb_ecarts();
  if (n == 0) return c.moteur + " : aucun écart, même classement que qovi";
  return c.moteur + " : " + std::to_string(n) + " joueur" + (n > 1 ? "s" : "") + " avec un écart";
}

// An empty label is treated like a missing one, and the general label of the tie-break is used
// instead.
std::string titre_departage(const std::string& code) {
  const auto dade = db::fide_tiebreak_codes::libelle_dade(code);
  return dade && !dade->empty() ? *dade : db::departages::libelle(code);
}

}  // namespace

// The title reads `c.front()`, so `c` must not be empty. The base class is initialised before the
// members, hence the read comes before `c` is moved away.
CompareTiebreaksDialog::CompareTiebreaksDialog(wxWindow* parent, const db::Tournoi& tournoi,
                                               std::vector<Comparaison> c)
    : wxDialog(parent, wxID_ANY,
               wx(std::string(app::TITRE) + " - " + std::string(TITRE_FENETRE) + " (après la ronde " +
                  std::to_string(c.front().ronde) + ")"),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      comparaisons(std::move(c)) {
  // The maps point into the member `comparaisons`, which is const and so does not reallocate under
  // them. `par_ref_` keeps the same order as the comparisons, and `autres` relies on it.
  for (const auto& comparaison : comparaisons) {
    auto& index = par_ref_.emplace_back();
    for (const auto& l : comparaison.lignes) index[l.joueur->ref] = &l;
  }
  auto* sizer = cree<wxBoxSizer>(wxVERTICAL);
  // Creates `seuls`, which `_remplir` reads further down, so it has to come first.
  entete(sizer, tournoi);
  notebook = cree<wxNotebook>(this, wxID_ANY);
  sizer->Add(notebook, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  const wxColour gris = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  sizer->Add(texte(this, "Classement recalculé par chaque moteur sur le fichier TRF du classement :", gris),
             0, wxLEFT | wxRIGHT | wxTOP, 10);
  auto* trf = texte(this, comparaisons.front().trf, gris, false, wxST_ELLIPSIZE_MIDDLE);
  // The label may be shortened to fit the window; the tooltip gives the full path.
  trf->SetToolTip(wx(comparaisons.front().trf));
  sizer->Add(trf, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  sizer->Add(CreateStdDialogButtonSizer(wxCLOSE), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetEscapeId(wxID_CLOSE);
  // The button is looked up by its id, which works only once the sizer above has created it.
  FindWindow(wxID_CLOSE)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); });
  SetSizer(sizer);

  // Creates the pages that `_remplir` then goes through, and that the width is taken from.
  onglets();
  _remplir();
  int largeur = 0;
  for (const auto& [titre, tableau] : pages) largeur = std::max(largeur, tableau->largeur);
  // The widest table plus a margin, within bounds: a table of 585 gives 605, raised to 640, while
  // one of 775 gives 795.
  largeur = std::clamp(largeur + 20, 640, 1400);
  // A long remark goes on over several lines rather than past the edge of the window.
  for (auto* r : remarques_) r->Wrap(largeur - 40);
  SetSize(largeur, 680);
  CentreOnParent();
}

// Adds the title line, one coloured summary per engine, the remarks and the filter. The round and
// the number of players come from the first comparison.
void CompareTiebreaksDialog::entete(wxSizer* sizer, const db::Tournoi& tournoi) {
  const auto& premiere = comparaisons.front();
  const auto nom = tournoi.info.find("Nom");
  sizer->Add(
      texte(this,
            (nom != tournoi.info.end() ? nom->second : "") + " : classement après la ronde " +
                std::to_string(premiere.ronde) + ", " + std::to_string(premiere.lignes.size()) + " joueurs",
            std::nullopt, true),
      0, wxLEFT | wxRIGHT | wxTOP, 10);
  bool ecarts = false;
  for (const auto& c : comparaisons) {
    ecarts = ecarts || c.nb_ecarts() > 0;
    sizer->Add(texte(this, resume(c), c.nb_ecarts() > 0 ? ORANGE_ECARTS : VERT_IDENTIQUE, true), 0,
               wxLEFT | wxRIGHT | wxTOP, 10);
  }
  std::vector<std::string> vues;
  for (const auto& c : comparaisons)
    for (const auto& r : c.remarques) {
      // A remark shared by several engines is shown once, at its first place: "A, B" then "B, C"
      // gives A, B, C.
      if (std::find(vues.begin(), vues.end(), r) != vues.end()) continue;
      vues.push_back(r);
      remarques_.push_back(texte(this, "• " + r, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)));
      sizer->Add(remarques_.back(), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    }
  seuls = cree<wxCheckBox>(this, wxID_ANY, wx("Seulement les écarts"));
  // The filter starts on when an engine differs. With no difference it would empty the tables, so
  // it is off and greyed.
  seuls->SetValue(ecarts);
  seuls->Enable(ecarts);
  seuls->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _remplir(); });
  sizer->Add(seuls, 0, wxALL, 10);
}

// The tie-breaks of the first comparison decide the tabs, and `k` indexes the same tie-break in
// the others. Their lists must therefore run parallel; `at(k)` throws on a shorter one.
void CompareTiebreaksDialog::onglets() {
  const auto lignes = [this](const LigneComparaison& x) { return autres(x); };
  pages.emplace_back("Classement", _onglet_classement(notebook, comparaisons, lignes));
  const auto& departages = comparaisons.front().departages;
  for (std::size_t k = 0; k < departages.size(); ++k) {
    std::string titre = titre_departage(departages[k].valeur);
    // The mark appears when no engine at all has a counterpart; one engine computing the tie-break
    // is enough to drop it.
    if (std::none_of(comparaisons.begin(), comparaisons.end(),
                     [k](const Comparaison& c) { return c.departages.at(k).moteur.has_value(); }))
      titre += " (non comparé)";
    pages.emplace_back(titre, _onglet_departage(notebook, comparaisons, lignes, k));
  }
  // The count goes on the tab alone, while `pages` keeps the plain title.
  for (const auto& [titre, tableau] : pages) {
    const int n = tableau->nb_ecarts();
    notebook->AddPage(tableau, wx(n ? titre + " (" + std::to_string(n) + ")" : titre));
  }
}

// One entry per comparison, in their order, null where that engine's rows lack the player.
// Dropping the nulls would shift the engines' columns.
std::vector<const LigneComparaison*> CompareTiebreaksDialog::autres(const LigneComparaison& x) const {
  std::vector<const LigneComparaison*> r;
  for (const auto& index : par_ref_) {
    const auto i = index.find(x.joueur->ref);
    r.push_back(i != index.end() ? i->second : nullptr);
  }
  return r;
}

void CompareTiebreaksDialog::_remplir() {
  for (const auto& [titre, tableau] : pages) tableau->remplir(seuls->GetValue());
}

namespace {

// The comparisons that succeeded and the failures' texts; none when the standings cannot be computed,
// which has been told already.
std::optional<std::pair<std::vector<Comparaison>, std::vector<std::string>>> executer(
    wxWindow* parent, const db::Tournoi& tournoi, const Moteurs& choisis,
    const std::optional<Departages>& departages) {
  std::vector<Comparaison> reussies;
  std::vector<std::string> erreurs;
  // The cursor is restored when this object is destroyed, whichever way the function is left.
  wxBusyCursor occupe;
  // Without any engine, one run without a command gives the comparison's own message.
  const Moteurs executions = choisis.empty() ? Moteurs{{"", ""}} : choisis;
  for (const auto& [nom, commande] : executions) {
    try {
      // An empty name occurs only in the run without a command, and "matchloom" then fills in for
      // both the name and the format.
      reussies.push_back(tc::comparer(tournoi, commande, std::nullopt, nom.empty() ? "matchloom" : nom,
                                      departages,
                                      nom.empty() ? "matchloom" : appariement::format_departages(nom)));
    } catch (const db::RienAEditer& e) {
      // Stops the whole loop: this error concerns the tournament's standings, which the other
      // engines would need as well.
      common3::ui::informer(parent, e.what(), {}, common3::ui::Niveau::ATTENTION);
      return std::nullopt;
    } catch (const tc::ComparaisonError& e) {
      // The engine's name is put in front only when several were chosen, as a single one leaves no
      // doubt.
      erreurs.push_back(!nom.empty() && choisis.size() >= 2 ? nom + " : " + e.what() : e.what());
    }
  }
  return std::pair{std::move(reussies), std::move(erreurs)};
}

}  // namespace

void compare_tiebreaks(wxWindow* parent, const db::Tournoi& tournoi) {
  const auto [choisis, departages] = choisir(parent, tournoi);
  // An empty choice has two causes, told apart by asking for the engines again. With none declared
  // the function goes on, so that the user gets an explanation.
  if (choisis.empty() && !moteurs().empty()) return;  // cancelled
  const auto resultats = executer(parent, tournoi, choisis, departages);
  if (!resultats) return;
  const auto& [reussies, erreurs] = *resultats;
  // Failures are shown together in one box before the results, and do not prevent the successful
  // engines from being displayed.
  if (!erreurs.empty()) {
    std::string message;
    for (const auto& e : erreurs) message += e + "\n\n";
    error(parent, message + AIDE_MOTEURS, std::string(TITRE_FENETRE));
  }
  // The dialog reads the first comparison, so it cannot be opened without one.
  if (reussies.empty()) return;
  CompareTiebreaksDialog dialogue(parent, tournoi, reussies);
  dialogue.ShowModal();
}

}  // namespace qovi::forms::compare_tiebreaks
