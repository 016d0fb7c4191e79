/*
 * Shows the club standings settings in a dialog, checks and stores them, then has the main window
 * produce the page. The constructor fills the choices before montrer selects the stored codes in
 * them. On the way back, reglage gathers the fields and _valider turns the malus into a number
 * before writing. editer runs the dialog and asks for the report only after an accepted one.
 */
#include "club_standings/club_standings.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "base/dialogues/fin_dialogue.h"
#include "base/champs/choix_codes.h"
#include "club_standings/page_clubs.h"
#include "mainframe/cadre/main_frame.h"
#include "texte_ui.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::club_standings {

namespace cs = db::club_standings;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

// std::to_string writes six decimals: 1.5 becomes "1.500000", then "1.5", then "1,5". For 10 the
// cut stops at the point, which keeps the zero of "10", and the bare point is removed next.
std::string malus_texte(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.ends_with('.')) s.pop_back();
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// The form's widths were set for shorter words: each choice shows its longest entry whole, and the panel
// grows to hold it.
void choix_entiers(wxWindow* panneau, std::initializer_list<wxChoice*> choix) {
  // Widths only grow here. A choice at x = 206 and 300 wide has its right edge at 505, so the
  // panel needs 505 + 1 + 8 = 514, the 8 being the margin.
  wxSize minimum = panneau->GetMinSize();
  for (wxChoice* c : choix) {
    c->SetSize(wxSize(std::max(c->GetSize().x, c->GetBestSize().x), -1));
    minimum.x = std::max(minimum.x, c->GetRect().GetRight() + 1 + 8);
  }
  panneau->SetMinSize(minimum);
}

}  // namespace

ClubStandingsDialog::ClubStandingsDialog(wxWindow* parent, const db::Tournoi& tournoi)
    : DadeDialog(parent, "ClubStandings"), tournoi_(tournoi) {
  fill_choice(ctrl<wxChoice>("ComboPenalite"), choix_traduits(cs::PENALITES));
  fill_choice(ctrl<wxChoice>("ComboDepartage"), choix_traduits(cs::DEPARTAGES));
  // Must follow the filling, since the best size depends on the entries, and precede Fit, which
  // uses the new minimum.
  choix_entiers(panneau(), {ctrl<wxChoice>("ComboPenalite"), ctrl<wxChoice>("ComboDepartage")});
  Fit();
  montrer(cs::lire(tournoi));
  ctrl("CmdOk")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _valider(); });
  ctrl("CmdCancel")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
  SetEscapeId(ctrl("CmdCancel")->GetId());
  CentreOnParent();
}

void ClubStandingsDialog::montrer(const cs::Reglage& r) {
  // Capped at the field's own upper limit.
  ctrl<wxSpinCtrl>("NumericMax")->SetValue(std::min(r.max, 50));
  ctrl<wxSpinCtrl>("NumericMinF")->SetValue(r.min_f);
  ctrl<wxSpinCtrl>("NumericMinM")->SetValue(r.min_m);
  select_code(ctrl<wxChoice>("ComboPenalite"), r.penalite);
  ctrl<wxTextCtrl>("TextMalus")->ChangeValue(wx(malus_texte(r.malus)));
  select_code(ctrl<wxChoice>("ComboDepartage"), r.departage);
}

cs::Json ClubStandingsDialog::reglage() const {
  // Kept as text so that _valider can still tell a mistyped number from a valid one.
  std::string malus = utf8(ctrl<wxTextCtrl>("TextMalus")->GetValue());
  std::replace(malus.begin(), malus.end(), ',', '.');
  return {
      {"max", ctrl<wxSpinCtrl>("NumericMax")->GetValue()},
      {"min_f", ctrl<wxSpinCtrl>("NumericMinF")->GetValue()},
      {"min_m", ctrl<wxSpinCtrl>("NumericMinM")->GetValue()},
      {"penalite", selected_code(ctrl<wxChoice>("ComboPenalite")).value_or(std::string(cs::PENALITE_APRES))},
      {"malus", malus},
      {"departage",
       selected_code(ctrl<wxChoice>("ComboDepartage")).value_or(std::string(cs::DEPARTAGE_PLACE))}};
}

void ClubStandingsDialog::_valider() {
  cs::Json r = reglage();
  // The stored form would silently fall back to 1 point: the arbiter is told instead.
  const std::string malus = r["malus"].get<std::string>();
  // Receives how many characters stod used. "1,5x" arrives as "1.5x", of which 3 out of 4 are
  // read, so it is refused. An empty text makes stod throw; its size is 0 too, which is why lu ==
  // 0 is tested separately.
  std::size_t lu = 0;
  try {
    std::stod(malus, &lu);
  } catch (const std::logic_error&) {
    lu = 0;
  }
  if (lu == 0 || lu != malus.size()) return error(this, "Malus invalide : un nombre de points est attendu.");
  // Replaces the text, so the malus is stored as a JSON number.
  r["malus"] = std::stod(malus);
  try {
    cs::ecrire(tournoi_, r);
  } catch (const std::exception& e) {
    return error(this, e);
  }
  terminer(*this, wxID_OK);
}

void editer(app::mainframe::MainFrame& frame, wxWindow* page) {
  auto* onglet = dynamic_cast<TournoiPanel*>(page);
  if (!onglet) return;
  {
    // The inner block destroys the dialog before the report starts; a cancelled dialog produces no
    // page.
    ClubStandingsDialog dialogue(&frame, *onglet->t);
    if (dialogue.ShowModal() != wxID_OK) return;
  }
  frame.rapport(page, [](db::Tournoi& t) { return cs::club_standings_html(t); });
}

}  // namespace qovi::forms::club_standings
