#include "player_form/panneaux/joueur_fiche_panel.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <stdexcept>

#include "application.h"
#include "avis/onglets.h"
#include "base/champs/disposition.h"
#include "base/dialogues/boites.h"
#include "base/dialogues/dialogue.h"
#include "base/formulaires/formulaires.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "player_form/fiche/fiche_joueur.h"
#include "player_form/panneaux/doublon.h"
#include "player_form/panneaux/zone_aide.h"
#include "player_search/commun/aides_recherche.h"
#include "possession.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"
#include "saisie/numerotation.h"
#include "saisie/saisies.h"
#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr const char* PAGE = "Joueur";
constexpr const char* PAGE_MODIFIEE = "Joueur ●";

}  // namespace

db::Tournoi* tournoi_ouvert(wxWindow* fenetre, db::Tournoi* t) {
  if (!t) return nullptr;
  const auto* cadre = dynamic_cast<const app::mainframe::MainFrame*>(wxGetTopLevelParent(fenetre));
  if (!cadre) return t;
  for (wxWindow* page : cadre->panels())
    if (app::mainframe::joueurs::tournoi_de(page) == t) return t;
  return nullptr;
}

JoueurFichePanel::JoueurFichePanel(wxWindow* parent, Changement on_change_)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wx("JoueurFichePanel")),
      on_change(std::move(on_change_)) {
  construire_formulaire(this, "PlayerForm");
  fiche = std::make_unique<FicheJoueur>(
      this, [this](const std::string& champ, const std::string& valeur) { return _doublon(champ, valeur); },
      true, true);
  // After the control's own handling, so that the indicator reads the new value.
  const auto differer_indicateur = [this](wxCommandEvent& evt) {
    evt.Skip();
    common3::ui::differer(this, [this] { maj_indicateur(); });
  };
  for (const auto& type : {wxEVT_TEXT, wxEVT_CHOICE, wxEVT_CHECKBOX, wxEVT_COMBOBOX})
    Bind(type, differer_indicateur);
  _init_tab_tournoi();
  onglets = std::make_unique<common3::ui::MarqueOnglets>(ctrl<wxNotebook>("TabJoueur"));

  auto* enregistrer_ = ctrl<wxButton>("CmdSave");
  enregistrer_->SetToolTip(wx("Enregistrer les modifications de la fiche"));
  auto* annuler = ctrl<wxButton>("CmdClose");
  annuler->SetLabel(wx("Annuler"));
  annuler->SetToolTip(wx("Annuler les modifications (recharger la fiche)"));
  ranger_boutons_bas(this);
  enregistrer_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { enregistrer(); });
  annuler->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _charger(); });

  fiche->obligatoires = {"TextNom"};
  colorer_saisies(this, {ctrl("TextNom")});
  message_vide = cree<wxStaticText>(this, wxID_ANY,
                                    wx("Aucun joueur sélectionné.\n\nSélectionnez un joueur dans le tournoi\n"
                                       "(double-clic ou touche M pour ouvrir sa fiche)."),
                                    wxPoint(16, 16));
  message_vide->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  aide = zone_aide(this);
  vider(false);
}

JoueurFichePanel::~JoueurFichePanel() {
  // The card's handlers go with the controls, before the card itself.
  DestroyChildren();
}

db::Tournoi* JoueurFichePanel::_tournoi() const {
  return tournoi_ouvert(const_cast<JoueurFichePanel*>(this), tournoi);
}

void JoueurFichePanel::afficher(db::Tournoi* t, std::optional<int> ref_joueur) {
  if (!t || !ref_joueur || *ref_joueur == db::EXEMPT_REF || !t->joueur(*ref_joueur)) return vider(true);
  if (t == _tournoi() && ref_joueur == ref) return rafraichir(t);
  _proposer_enregistrement();
  tournoi = t;
  ref = ref_joueur;
  _charger();
}

void JoueurFichePanel::vider(bool demander) {
  if (demander) _proposer_enregistrement();
  tournoi = nullptr;
  ref.reset();
  fiche->clear();
  rondes->DeleteAllItems();
  _reference.reset();
  _activer(false);
  maj_indicateur();
}

void JoueurFichePanel::rafraichir(db::Tournoi* t) {
  if (!t || t != _tournoi()) return;
  if (!ref || !t->joueur(*ref)) return vider(false);
  if (!modifiee()) return _charger();
  _fill_rondes();
}

void JoueurFichePanel::oublier(const db::Tournoi* t) {
  if (t && t == _tournoi()) vider(true);
}

void JoueurFichePanel::_activer(bool actif) {
  const std::vector<wxWindow*> marques = onglets->fenetres();
  for (wxWindow* w : GetChildren()) {
    // Pop-ups of the card's widgets are top-level windows of their own.
    if (w == message_vide || w->IsTopLevel() || std::ranges::find(marques, w) != marques.end()) continue;
    w->Show(actif);
  }
  message_vide->Show(!actif);
  onglets->placer();
}

void JoueurFichePanel::_charger() {
  db::Tournoi* t = _tournoi();
  if (!t || !ref) return;
  _activer(true);
  const db::Joueur& j = t->joueurs().at(*ref);
  fiche->load(j.fiche, *ref);
  ctrl<wxTextCtrl>("TextTableFixe")->ChangeValue(wx(db::numerotation::texte_fixe(t->path(), j)));
  fiche->valider();
  _fill_rondes();
  _reference = _lire();
  maj_indicateur();
}

std::optional<db::Fiche> JoueurFichePanel::_lire() const {
  try {
    return fiche->read();
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

bool JoueurFichePanel::modifiee() const { return _tournoi() && _lire() != _reference; }

void JoueurFichePanel::maj_indicateur() {
  const bool m = modifiee();
  wxWindow* p = this;
  while (p->GetParent() && !dynamic_cast<wxBookCtrlBase*>(p->GetParent())) p = p->GetParent();
  if (auto* nb = dynamic_cast<wxBookCtrlBase*>(p->GetParent()); nb && nb->FindPage(p) != wxNOT_FOUND) {
    const wxString voulu = wx(m ? PAGE_MODIFIEE : PAGE);
    const auto page = static_cast<std::size_t>(nb->FindPage(p));
    if (nb->GetPageText(page) != voulu) nb->SetPageText(page, voulu);
  }
  auto* bouton = ctrl<wxButton>("CmdSave");
  wxFont police = bouton->GetFont();
  police.SetWeight(m ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  bouton->SetFont(police);
}

void JoueurFichePanel::_proposer_enregistrement() {
  if (!modifiee()) return;
  const db::Joueur* j = _tournoi()->joueur(*ref);
  const std::string nom = j ? j->nom_complet() : std::string();
  wxMessageDialog question(this,
                           wx("La fiche de " + nom + " a été modifiée.\nEnregistrer les modifications ?"),
                           wx(app::TITRE), wxYES_NO | wxICON_QUESTION);
  if (question.ShowModal() == wxID_YES) enregistrer();
}

bool JoueurFichePanel::enregistrer() {
  db::Tournoi* t = _tournoi();
  if (!t || !ref) return false;
  db::Fiche avant;
  try {
    const db::Joueur* j = t->joueur(*ref);
    if (!j) throw std::invalid_argument("Joueur inconnu : " + std::to_string(*ref));
    avant = j->fiche;
    // The fixed table goes to the row as its number and to the side file as its text (A150).
    const auto [ligne, texte_fixe] = db::numerotation::separer_fixe(fiche->read());
    t->modifier_joueur(*ref, ligne);
    db::numerotation::noter_fixe(t->path(), *ref, texte_fixe);
  } catch (const std::exception& e) {
    error(this, e);
    return false;
  }
  db::saisies::noter_fiche(*t, *ref, avant);
  _reference = _lire();
  maj_indicateur();
  if (on_change) on_change(*t);
  return true;
}

std::optional<std::string> JoueurFichePanel::_doublon(const std::string& champ,
                                                      const std::string& valeur) const {
  return doublon_dans(_tournoi(), champ, valeur, ref);
}

void JoueurFichePanel::focus() {
  if (!_tournoi() || !ref) return;
  ctrl<wxNotebook>("TabJoueur")->SetSelection(0);
  ctrl("TextNom")->SetFocus();
}

}  // namespace qovi::forms
