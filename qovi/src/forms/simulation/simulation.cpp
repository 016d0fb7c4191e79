/*
 * Plays tournament rounds on a copy kept per tournament path, shared by the dialog and the tab's
 * button. Both get the copy from copie_de, which replaces one that no longer matches the open
 * tournament, then call jouer_suivante on it and read its standings. The name, seed and box are
 * stored apart from the copy, through retenir and lire_retenue, and an empty name there means that
 * nothing is retained.
 */
#include "simulation/simulation.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fmt/format.h>

#include <exception>
#include <map>
#include <memory>
#include <random>
#include <string_view>

#include "base/dialogues/fin_dialogue.h"
#include "classement/classement.h"
#include "export/editions/rapports.h"
#include "fenetre/resources.h"
#include "mainframe/cadre/main_frame.h"
#include "possession.h"
#include "texte_ui.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::simulation {

namespace fs = std::filesystem;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

// Copies live until the process ends or oublier_copie erases them. An entry may hold a null
// pointer: copie_de inserts the key before it builds the copy, so a constructor that throws leaves
// one behind.
std::map<fs::path, std::unique_ptr<Copie>>& copies() {
  static std::map<fs::path, std::unique_ptr<Copie>> c;
  return c;
}

constexpr std::string_view COPIE_PERIMEE =
    "Le tournoi a changé depuis la copie : la prochaine simulation repart du tournoi.";
constexpr std::string_view COPIE_REFAITE = "Copie refaite (le tournoi avait changé). ";

std::uint32_t graine_neuve() { return std::random_device()(); }

// "Pl. Nom Pts" rows of the copy's standings; empty while no round of the copy is complete.
std::vector<db::LigneClassement> lignes_copie(Copie& c, int& ronde) {
  // `ronde` is an output too: callers read 0 as "no complete round", which goes with an empty
  // list.
  ronde = c.tournoi().derniere_ronde_complete();
  if (ronde == 0) return {};
  return db::calcul_classement(c.tournoi()).lignes;
}

// {:g} drops trailing zeros and the comma replaces the point: 2.5 gives "2,5" and 3.0 gives "3".
std::string points(double v) {
  std::string s = fmt::format("{:g}", v);
  for (char& ch : s)
    if (ch == '.') ch = ',';
  return s;
}

}  // namespace

// The reference points into the map's entry, so it dies when oublier_copie is called or when a
// later call finds the copy outdated. Don't keep it across either.
Copie& copie_de(const db::Tournoi& tournoi, bool* refaite) {
  auto& c = copies()[tournoi.path()];
  const bool perimee = c && !c->a_jour(tournoi);
  if (perimee) c.reset();
  if (!c) c = std::make_unique<Copie>(tournoi);
  // Written only once the copy exists; if building it throws, the caller's flag keeps its value.
  if (refaite) *refaite = perimee;
  return *c;
}

void oublier_copie(const fs::path& chemin) { copies().erase(chemin); }

SimulationDialog::SimulationDialog(wxWindow* parent, TournoiPanel& onglet)
    : DadeDialog(parent, "Simulation"), onglet_(onglet) {
  auto* zone = ctrl("ZoneClassement");
  classement_ = cree<wxListCtrl>(zone, wxID_ANY, wxDefaultPosition, zone->GetSize(), wxLC_REPORT,
                                 wxDefaultValidator, wx("ListeClassement"));
  auto* sizer = cree<wxBoxSizer>(wxVERTICAL);
  sizer->Add(classement_, 1, wxEXPAND);
  zone->SetSizer(sizer);
  classement_->AppendColumn(wx("Pl"), wxLIST_FORMAT_RIGHT, 40);
  classement_->AppendColumn(wx("Nom"), wxLIST_FORMAT_LEFT, 300);
  classement_->AppendColumn(wx("Pts"), wxLIST_FORMAT_RIGHT, 60);

  // With nothing retained, the fields fall back to the name "Simulation", a random seed and a
  // ticked box.
  const Retenue r = lire_retenue(onglet.t->path());
  ctrl<wxTextCtrl>("TextNom")->ChangeValue(wx(r.nom.empty() ? "Simulation" : r.nom));
  ctrl<wxTextCtrl>("TextGraine")->ChangeValue(wx(std::to_string(r.nom.empty() ? graine_neuve() : r.graine)));
  ctrl<wxCheckBox>("CheckBoutons")->SetValue(r.nom.empty() || r.boutons);
  // Counted on the open tournament, not on the copy: 5 rounds with 3 complete allow 1 to 2. The
  // floor of 1 keeps the range valid when none remain.
  const int reste = onglet.t->nbr_rondes() - onglet.t->derniere_ronde_complete();
  ctrl<wxSpinCtrl>("NumericRondes")->SetRange(1, std::max(1, reste));
  ctrl<wxSpinCtrl>("NumericRondes")->SetValue(std::max(1, reste));
  ctrl("CmdDrop")->Enable(!r.nom.empty());

  ctrl("BtGraine")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    ctrl<wxTextCtrl>("TextGraine")->ChangeValue(wx(std::to_string(graine_neuve())));
  });
  ctrl("BtJouer")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _jouer(); });
  ctrl("BtRepartir")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _repartir(); });
  ctrl("CmdSave")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _retenir(); });
  ctrl("CmdDrop")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _abandonner(); });
  ctrl("CmdClose")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
  SetEscapeId(ctrl("CmdClose")->GetId());
  // Looked up with find, not copie_de, so that opening the window never builds a copy. An outdated
  // one is dropped here and announced at once; the next _jouer then finds none to replace and
  // leaves out the "Copie refaite" prefix.
  if (const auto it = copies().find(onglet.t->path()); it != copies().end() && it->second) {
    if (it->second->a_jour(*onglet.t)) {
      montrer_copie();
    } else {
      oublier_copie(onglet.t->path());
      ctrl("LabelEtat")->SetLabel(wx(COPIE_PERIMEE));
    }
  }
  CentreOnParent();
}

std::optional<std::uint32_t> SimulationDialog::graine() const {
  unsigned long v = 0;
  const wxString texte = ctrl<wxTextCtrl>("TextGraine")->GetValue().Strip(wxString::both);
  // The minus sign is refused by hand because C-style unsigned parsing accepts "-3" and wraps it
  // to a huge value. The upper bound matters where unsigned long has 64 bits: 99999999999 parses
  // there but exceeds 4294967295.
  if (texte.empty() || texte.StartsWith(wxASCII_STR("-")) || !texte.ToULong(&v) || v > 0xFFFFFFFFul)
    return std::nullopt;
  return static_cast<std::uint32_t>(v);
}

void SimulationDialog::_jouer() {
  const auto g = graine();
  if (!g) return error(this, "Graine invalide : un nombre entier positif est attendu.", "Simulation");
  bool refaite = false;
  try {
    wxBusyCursor occupe;
    Copie& c = copie_de(*onglet_.t, &refaite);
    // The copy can be ahead of the tournament, so fewer rounds than asked may remain; an empty
    // result ends the loop early.
    for (int n = ctrl<wxSpinCtrl>("NumericRondes")->GetValue(); n > 0; --n)
      if (!jouer_suivante(c.tournoi(), *g)) break;
  } catch (const std::exception& e) {
    error(this, e, "Simulation");
  }
  // Also reached after an error, so rounds completed before it still appear.
  montrer_copie(refaite);
}

void SimulationDialog::_repartir() {
  // Only forgets the copy; the next call to copie_de builds the new one.
  oublier_copie(onglet_.t->path());
  classement_->DeleteAllItems();
  ctrl("LabelEtat")->SetLabel(wxString());
}

// Goes through copie_de, so it builds a copy if none exists. `refaite` must come from the caller,
// whose own call has already replaced the outdated copy.
void SimulationDialog::montrer_copie(bool refaite) {
  classement_->DeleteAllItems();
  int ronde = 0;
  std::vector<db::LigneClassement> lignes;
  try {
    lignes = lignes_copie(copie_de(*onglet_.t), ronde);
  } catch (const std::exception& e) {
    ctrl("LabelEtat")->SetLabel(wx(e.what()));
    return;
  }
  long n = 0;
  for (const auto& l : lignes) {
    classement_->InsertItem(n, wx(std::to_string(l.rang)));
    classement_->SetItem(n, 1, wx(l.joueur->nom_complet()));
    classement_->SetItem(n, 2, wx(points(l.points)));
    ++n;
  }
  const std::string etat = ronde ? fmt::format("Classement de la copie après la ronde {}", ronde)
                                 : std::string("Aucune ronde complète sur la copie");
  ctrl("LabelEtat")->SetLabel(wx(refaite ? std::string(COPIE_REFAITE) + etat : etat));
}

void SimulationDialog::_retenir() {
  Retenue r;
  r.nom = utf8(ctrl<wxTextCtrl>("TextNom")->GetValue().Strip(wxString::both));
  if (r.nom.empty()) return error(this, "Nom de la simulation manquant.", "Simulation");
  const auto g = graine();
  if (!g) return error(this, "Graine invalide : un nombre entier positif est attendu.", "Simulation");
  r.graine = *g;
  r.boutons = ctrl<wxCheckBox>("CheckBoutons")->GetValue();
  try {
    retenir(onglet_.t->path(), r);
  } catch (const std::exception& e) {
    // Returning here keeps the window open with its fields intact when storing fails.
    return error(this, e, "Simulation");
  }
  onglet_.maj_boutons_simulation();
  terminer(*this, wxID_OK);
}

void SimulationDialog::_abandonner() {
  try {
    // A default Retenue has an empty name, which clears the retained simulation. The copy is
    // forgotten only after this succeeds.
    retenir(onglet_.t->path(), Retenue{});
  } catch (const std::exception& e) {
    return error(this, e, "Simulation");
  }
  oublier_copie(onglet_.t->path());
  onglet_.maj_boutons_simulation();
  terminer(*this, wxID_OK);
}

bool boutons_visibles(const db::Tournoi& tournoi) {
  const Retenue r = lire_retenue(tournoi.path());
  return !r.nom.empty() && r.boutons;
}

std::string nom_montre(const db::Tournoi& tournoi) {
  const Retenue r = lire_retenue(tournoi.path());
  return r.boutons ? r.nom : "";
}

void simuler(app::mainframe::MainFrame& frame, wxWindow* page) {
  // A null page or one of another kind gives null here, and the command does nothing.
  auto* onglet = dynamic_cast<TournoiPanel*>(page);
  if (!onglet) return;
  SimulationDialog dialogue(&frame, *onglet);
  dialogue.ShowModal();
}

void jouer_ronde(TournoiPanel& onglet) {
  const Retenue r = lire_retenue(onglet.t->path());
  if (r.nom.empty()) return error(&onglet, "Aucune simulation retenue pour ce tournoi.", "Simulation");
  std::optional<int> ronde;
  std::vector<db::LigneClassement> lignes;
  bool refaite = false;
  try {
    wxBusyCursor occupe;
    Copie& c = copie_de(*onglet.t, &refaite);
    // Empty when the copy has no round left to play, which is told below as a message, not an
    // error.
    ronde = jouer_suivante(c.tournoi(), r.graine);
    if (ronde) lignes = db::calcul_classement(c.tournoi()).lignes;
  } catch (const std::exception& e) {
    return error(&onglet, e, "Simulation");
  }
  if (!ronde)
    return informer_boite(&onglet,
                          "Simulation « " + r.nom + " » : toutes les rondes de la copie sont jouées.");
  std::vector<std::string> tete;
  for (const auto& l : lignes) {
    // The message lists at most the first five rows of the standings.
    if (tete.size() == 5) break;
    tete.push_back(fmt::format("{}. {} {}", l.rang, l.joueur->nom_complet(), points(l.points)));
  }
  informer_boite(&onglet,
                 fmt::format("Simulation « {} » : ronde {} jouée sur la copie.{}", r.nom, *ronde,
                             refaite ? " Copie refaite : le tournoi avait changé." : ""),
                 tete);
}

wxBitmap icone_de(int taille) { return app::resources::icone_de(taille); }

}  // namespace qovi::forms::simulation
