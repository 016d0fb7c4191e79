/*
 * Carries out on the main window what the import asks of its surroundings: files, questions,
 * messages, progress, tournament pages and the two large dialogs. Its dialogs have the main window
 * as parent, and a cancelled one comes back as an empty optional or false, so the import can stop
 * without knowing about wxWidgets. Opened pages are handed out as plain pointers to wrappers that
 * this object owns, so it must outlive their use.
 */
#include "inscriptions/fenetre/fenetre_programme.h"

#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <stdexcept>

#include "base/base.h"
#include "choix_fichiers.h"
#include "event_players/vue/vue.h"
#include "evenement/evenements.h"
#include "ffe/ffe.h"
#include "fenetre/resources.h"
#include "inscriptions/dialogues/correspondance_dialog.h"
#include "inscriptions/dialogues/pages_evenement.h"
#include "inscriptions/dialogues/verification_dialog.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/disposition/page_tournoi.h"
#include "services/reglages/config.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::forms::registration_import {

namespace fs = std::filesystem;
using app::mainframe::MainFrame;
using app::mainframe::PageTournoi;
using common3::ui::utf8;
using common3::ui::wx;

// Presents a tournament page of the window as a page of the import. It holds a reference, so the
// page must stay open while the wrapper is used. The tournament is looked up at each call rather
// than remembered, and a page without one throws instead of giving a null reference.
class FenetreProgramme::PageOnglet : public Page {
 public:
  explicit PageOnglet(PageTournoi& page) : page_(page) {}
  db::Tournoi& t() override {
    db::Tournoi* t = page_.tournoi();
    if (!t) throw std::logic_error("page sans tournoi ouvert : " + page_.path());
    return *t;
  }
  void rafraichir() override { page_.executer(app::mainframe::MethodePage::rafraichir); }

 private:
  PageTournoi& page_;
};

namespace {

class ProgressionFenetre : public Progression {
 public:
  ProgressionFenetre(wxWindow* parent, const std::string& message, int maximum)
      : dialogue_(wx(TITRE_IMPORT()), wx(message), maximum, parent,
                  wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME) {}
  // False means that the arbiter pressed the abort button, which `wxPD_CAN_ABORT` provides; the
  // caller has to stop by itself.
  bool mettre_a_jour(int valeur, const std::string& message) override {
    return dialogue_.Update(valeur, wx(message));
  }

 private:
  wxProgressDialog dialogue_;
};

}  // namespace

FenetreProgramme::FenetreProgramme(MainFrame& frame) : frame_(frame) {}
// Defaulted here, where PageOnglet is complete, because a `unique_ptr` cannot delete a type that
// is only declared.
FenetreProgramme::~FenetreProgramme() = default;

// With no current page, or one that is not a tournament, the cast gives null and there is no
// active tournament.
std::optional<fs::path> FenetreProgramme::tournoi_actif() {
  auto* page = dynamic_cast<PageTournoi*>(frame_.courant());
  if (!page) return std::nullopt;
  return fs::path(page->path());
}

// Null when the events module is of another kind or has no page in this window. Otherwise the
// pointer leads to the event held by the page itself: changes reach the open event, and it must
// not be kept after the page closes.
common3::Evenement* FenetreProgramme::evenement_ouvert() {
  auto* evenements = dynamic_cast<EvenementsQovi*>(app::mainframe::modules().evenements.get());
  auto* page = evenements ? evenements->page(frame_) : nullptr;
  return page ? &page->ev : nullptr;
}

std::optional<std::string> FenetreProgramme::choisir_fichier(const DialogueFichier& d) {
  const auto choisi = common3::ui::choix_fichiers().ouvrir(&frame_, {d.titre, d.dossier, d.nom, d.filtre});
  if (!choisi) return std::nullopt;
  return choisi->string();
}

std::optional<std::string> FenetreProgramme::saisir_texte(const std::string& titre,
                                                          const std::string& message,
                                                          const std::string& valeur) {
  wxTextEntryDialog dialogue(&frame_, wx(message), wx(titre), wx(valeur));
  // An empty text confirmed with OK is returned as an empty string, which differs from giving up.
  if (dialogue.ShowModal() != wxID_OK) return std::nullopt;
  return utf8(dialogue.GetValue());
}

void FenetreProgramme::avertir(const std::string& message, const std::string& titre) {
  wxMessageBox(wx(message), wx(titre), wxOK | wxICON_WARNING, &frame_);
}

void FenetreProgramme::erreur(const std::string& message) { error(&frame_, message); }

reg::Ouverts FenetreProgramme::tournois_par_chemin() { return frame_.tournois_par_chemin(); }

void FenetreProgramme::set_info(const std::string& texte) {
  if (frame_.status) frame_.status->set_info(texte);
}

// Once the current command has returned to the loop; nothing when the window has gone.
void FenetreProgramme::rafraichir_vue_plus_tard() {
  // Captures the window and not this object, which may be a local of the command and already
  // destroyed when the loop runs the call.
  frame_.CallAfter([frame = wxWeakRef<MainFrame>(&frame_)] {
    if (frame) event_players::rafraichir_vue(*frame);
  });
}

std::string FenetreProgramme::modele_path() { return app::config()["modele_path"].get<std::string>(); }

std::optional<std::string> FenetreProgramme::ressource_modele() {
  return app::resources::lire(app::resources::MODELE);
}

// Opens the pages, the waiting list included, and returns them by name. When the opening fails the
// result is empty, and no wrapper has been made.
std::optional<Pages> FenetreProgramme::ouvrir_pages(const common3::Evenement& ev,
                                                    const std::set<std::string>& noms) {
  const auto ouvertes = pages_evenement(frame_, ev, noms, true);
  if (!ouvertes) return std::nullopt;
  Pages pages;
  for (const auto& [nom, fenetre] : ouvertes->entrees) {
    auto* page = dynamic_cast<PageTournoi*>(fenetre);
    if (!page) throw std::logic_error("page de tournoi attendue : " + nom);
    // The wrappers are separate heap objects, so pointers already given out stay good when
    // `pages_` grows. A later call adds new wrappers and leaves the earlier ones in place.
    pages[nom] = pages_.emplace_back(std::make_unique<PageOnglet>(*page)).get();
  }
  return pages;
}

std::unique_ptr<reg::Registre> FenetreProgramme::registre_ouvert(const common3::Evenement& ev) {
  return frame_.registre_ouvert(ev);
}

void FenetreProgramme::maj_etat() { frame_.maj_etat(); }

void FenetreProgramme::rafraichir_vue() { event_players::rafraichir_vue(frame_); }

// wxWidgets counts these calls, so each `true` needs its own `false` before the normal cursor
// returns.
void FenetreProgramme::curseur_occupe(bool occupe) {
  if (occupe)
    wxBeginBusyCursor();
  else
    wxEndBusyCursor();
}

void FenetreProgramme::rapport(const std::string& message, bool avertissement) {
  wxMessageBox(wx(message), wx(TITRE_IMPORT()), wxOK | (avertissement ? wxICON_WARNING : wxICON_INFORMATION),
               &frame_);
}

// Any answer other than Yes counts as no. The default button decides what a plain Enter does, so
// the caller can make the cautious answer the easy one.
bool FenetreProgramme::question(const std::string& message, bool oui_par_defaut) {
  wxMessageDialog dialogue(&frame_, wx(message), wx(TITRE_IMPORT()),
                           wxYES_NO | wxICON_WARNING | (oui_par_defaut ? wxYES_DEFAULT : wxNO_DEFAULT));
  return dialogue.ShowModal() == wxID_YES;
}

// The caller owns the result, and the progress window closes when it is destroyed.
std::unique_ptr<Progression> FenetreProgramme::progression(const std::string& message, int maximum) {
  return std::make_unique<ProgressionFenetre>(&frame_, message, maximum);
}

std::shared_ptr<db::BaseFFE> FenetreProgramme::base_ffe() { return app::ffe::base_ffe(); }

std::string FenetreProgramme::derniere_erreur() { return app::ffe::derniere_erreur(); }

fs::path FenetreProgramme::app_xni() { return app::app_xni(); }

std::optional<CorrespondanceChoisie> DialoguesProgramme::correspondance(
    const DemandeCorrespondance& demande) {
  CorrespondanceDialog dialogue(&frame_, &frame_, demande.table.colonnes, demande.table.lignes,
                                demande.initial, demande.devinee, demande.derniere);
  if (dialogue.ShowModal() != wxID_OK) return std::nullopt;
  // Read while the dialog still exists; the three results travel together as values.
  return CorrespondanceChoisie{dialogue.correspondance(), dialogue.modele_utilise(), dialogue.type_cotes()};
}

// False means only that the import was not confirmed: the lines in `v` keep the choices made
// before the cancellation.
bool DialoguesProgramme::verification(const Verification& v) {
  VerificationDialog dialogue(&frame_, v.lignes, v.ev, v.regles, v.base, v.index_presences, v.par_billet,
                              &v.supprimes, v.reference, v.noms);
  return dialogue.ShowModal() == wxID_OK;
}

}  // namespace qovi::forms::registration_import
