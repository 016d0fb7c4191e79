/*
 * Shows one tournament player on an editable card, tells whether it holds unsaved edits, and
 * writes the edited fields back. The card keeps a raw tournament pointer and a player number, and
 * looks the pointer up again among the open tabs before working with it. Loading fills the
 * controls, then takes a snapshot of what they read; an edit is a difference from that snapshot.
 * Moving to another player or letting go of the tournament offers to save first, which has to
 * happen while the old pointer and number are still in place.
 */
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
#include "avis/user_notices.h"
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
// As the tab says it when a write finds the file changed by another program.
constexpr const char* ECRITURE_DEPASSEE =
    "Tournoi rechargé (modifié par un autre programme) : vérifiez puis recommencez";

// A failed check counts as "unchanged": saving then goes on without a reload and relies on the
// comparison made by modifier_fiche.
bool modifie_ailleurs(const db::Tournoi& t) {
  try {
    return t.modifie_ailleurs();
  } catch (const std::exception&) {
    return false;  // the file may be locked by the other program for a moment
  }
}

}  // namespace

// Inside the main window, t is just compared by address with the tournaments of the tabs, so a
// pointer whose tab has closed gives null without being read. In any other window t comes back as
// it is, and its owner must keep it alive.
db::Tournoi* tournoi_ouvert(wxWindow* fenetre, db::Tournoi* t) {
  if (!t) return nullptr;
  const auto* cadre = dynamic_cast<const app::mainframe::MainFrame*>(wxGetTopLevelParent(fenetre));
  if (!cadre) return t;
  return page_de(fenetre, t) ? t : nullptr;
}

// The callback holds the bare window pointer, so the result must not outlive the card.
db::saisies::Origine origine_carte(wxWindow* carte) {
  return {"qovi", [carte](const std::string& texte) {
            common3::ui::informer(carte, texte, {}, common3::ui::Niveau::ATTENTION);
          }};
}

app::mainframe::PageTournoi* page_de(wxWindow* fenetre, const db::Tournoi* t) {
  const auto* cadre = dynamic_cast<const app::mainframe::MainFrame*>(wxGetTopLevelParent(fenetre));
  if (!t || !cadre) return nullptr;
  for (wxWindow* page : cadre->panels())
    if (app::mainframe::joueurs::tournoi_de(page) == t) return app::mainframe::joueurs::page_tournoi(page);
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
  // Command events climb from the controls to the panel, so one binding per type covers the fields
  // of all the pages.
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
  // Last, because vider uses fiche, onglets and message_vide.
  vider(false);
}

JoueurFichePanel::~JoueurFichePanel() {
  // The card's handlers go with the controls, before the card itself.
  DestroyChildren();
}

db::Tournoi* JoueurFichePanel::_tournoi() const {
  return tournoi_ouvert(const_cast<JoueurFichePanel*>(this), tournoi);
}

// Showing the same player again goes through rafraichir, which keeps what is being typed; the bye
// and unknown numbers empty the card.
void JoueurFichePanel::afficher(db::Tournoi* t, std::optional<int> ref_joueur) {
  if (!t || !ref_joueur || *ref_joueur == db::EXEMPT_REF || !t->joueur(*ref_joueur)) return vider(true);
  if (t == _tournoi() && ref_joueur == ref) return rafraichir(t);
  _proposer_enregistrement();
  tournoi = t;
  ref = ref_joueur;
  _charger();
}

// With demander false, unsaved edits are dropped without a question.
void JoueurFichePanel::vider(bool demander) {
  if (demander) _proposer_enregistrement();
  tournoi = nullptr;
  ref.reset();
  fiche->clear();
  rondes->DeleteAllItems();
  _reference.reset();
  _chargee.clear();
  _activer(false);
  maj_indicateur();
}

void JoueurFichePanel::rafraichir(db::Tournoi* t) {
  if (!t || t != _tournoi()) return;
  if (!ref || !t->joueur(*ref)) return vider(false);
  // With edits pending, reloading would overwrite them, so just the rounds list is brought up to
  // date.
  if (!modifiee()) return _charger();
  _fill_rondes();
}

// Call it while the tab still holds t, otherwise _tournoi() no longer finds it and nothing is
// done. During the call, _en_oubli keeps a save from asking the closing or reloading tab to reload
// again, and from filling the card anew.
void JoueurFichePanel::oublier(const db::Tournoi* t) {
  if (!t || t != _tournoi()) return;
  _en_oubli = true;
  vider(true);
  _en_oubli = false;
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
  // ChangeValue, unlike SetValue, sends no text event.
  ctrl<wxTextCtrl>("TextTableFixe")->ChangeValue(wx(db::numerotation::texte_fixe(t->path(), j)));
  fiche->valider();
  _fill_rondes();
  // Read back from the controls once they are all filled, not copied from j.fiche: a value the
  // controls give back in another form would otherwise count as an edit.
  _reference = _lire();
  // The stored record as loaded, which modifier_fiche receives as the state the user was shown.
  _chargee = j.fiche;
  maj_indicateur();
}

// Input that cannot be read gives no value. Against a valid snapshot that differs, so a card with
// a faulty field counts as modified.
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
  // The panel may sit inside a scrolling page, so this climbs to the ancestor whose parent is the
  // notebook; without one, just the button changes.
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
  // _sans_question is set while enregistrer makes the tab reload, which empties this card in the
  // middle of a save.
  if (_sans_question || !modifiee()) return;
  const db::Joueur* j = _tournoi()->joueur(*ref);
  const std::string nom = j ? j->nom_complet() : std::string();
  const std::string ailleurs =
      modifie_ailleurs(*_tournoi())
          ? "Un autre programme a écrit dans le tournoi entre-temps : seuls les champs "
            "changés sur la fiche seront enregistrés.\n"
          : "";
  wxMessageDialog question(
      this, wx("La fiche de " + nom + " a été modifiée.\n" + ailleurs + "Enregistrer les modifications ?"),
      wx(app::TITRE), wxYES_NO | wxICON_QUESTION);
  if (question.ShowModal() == wxID_YES) enregistrer();
}

// With a snapshot of A=1, B=2 and controls reading A=1, B=3, the result is B=3 alone. Without a
// snapshot, all the fields read are returned.
db::Fiche JoueurFichePanel::_champs_changes(const db::Fiche& lu) const {
  if (!_reference) return lu;
  db::Fiche changes;
  for (const auto& [colonne, valeur] : lu)
    if (db::champ(*_reference, colonne) != valeur) changes.emplace(colonne, valeur);
  return changes;
}

bool JoueurFichePanel::enregistrer() {
  db::Tournoi* t = _tournoi();
  if (!t || !ref) return false;
  // The number, the loaded record and the changes are copied now, because the reload below empties
  // the card and resets these members.
  const int moi = *ref;
  const db::Fiche chargee = _chargee;
  db::Fiche changes;
  try {
    changes = _champs_changes(fiche->read());
  } catch (const std::exception& e) {
    error(this, e);
    return false;
  }
  // Another program wrote: the tab reads the file first (the card empties meanwhile), so that its model
  // never hides that write; while the tab itself reloads or closes, the entry module reads the file.
  std::vector<std::string> ailleurs;
  try {
    if (app::mainframe::PageTournoi* page = page_de(this, t); page && !_en_oubli && modifie_ailleurs(*t)) {
      _sans_question = true;
      try {
        page->executer(app::mainframe::MethodePage::recharger);
      } catch (...) {
        _sans_question = false;
        throw;
      }
      _sans_question = false;
      // The reload may have replaced the model, so the old pointer must not be used past this
      // point; the player may also be gone from the new one.
      t = page->tournoi();
    }
    if (!t || !t->joueur(moi)) throw std::invalid_argument("Joueur inconnu : " + std::to_string(moi));
    ailleurs = db::saisies::modifier_fiche(*t, moi, chargee, changes, origine_carte(this));
  } catch (const std::exception& e) {
    error(this, e);
    return false;
  }
  // A non-empty result counts as not saved: the user is warned and the card filled again from the
  // model, replacing what was typed.
  if (!ailleurs.empty()) {
    common3::ui::informer(this, ECRITURE_DEPASSEE, {}, common3::ui::Niveau::ATTENTION);
    if (!_en_oubli) afficher_a_nouveau(t, moi);
    return false;
  }
  // If the card still shows this player, its controls already hold the saved values and a new
  // snapshot is enough. After a reload that emptied it, it is filled again.
  if (tournoi == t && ref == moi) {
    _reference = _lire();
    _chargee = t->joueurs().at(moi).fiche;
    maj_indicateur();
  } else if (!_en_oubli) {
    afficher_a_nouveau(t, moi);
  }
  if (on_change) on_change(*t);
  return true;
}

// Sets the members directly: afficher could ask about unsaved edits, or keep them if the player is
// the same.
void JoueurFichePanel::afficher_a_nouveau(db::Tournoi* t, int moi) {
  tournoi = t;
  ref = moi;
  _charger();
}

std::optional<std::string> JoueurFichePanel::_doublon(const std::string& champ,
                                                      const std::string& valeur) const {
  // The shown player's number is passed as the one to leave out, so his own code is no duplicate.
  return doublon_dans(_tournoi(), champ, valeur, ref);
}

void JoueurFichePanel::focus() {
  if (!_tournoi() || !ref) return;
  ctrl<wxNotebook>("TabJoueur")->SetSelection(0);
  ctrl("TextNom")->SetFocus();
}

}  // namespace qovi::forms
