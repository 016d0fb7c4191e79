// Another event in place of the shown one, and leaving the page: one gate asks about unsaved changes.
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>

#include "aides_page.h"
#include "choix_fichiers.h"
#include "evenement/constantes_page.h"
#include "page_evenement.h"

namespace common3::ui {

using namespace page;

// The path joins the recent events only after a successful read, because lire leaves by exception
// before that call.
std::optional<Evenement> lire_ou_signaler(Hote& hote, wxWindow* parent, const std::string& chemin) {
  try {
    Evenement ev = lire(chemin);
    hote.ajouter_recent(chemin);
    return ev;
  } catch (const std::runtime_error& e) {  // file system, event file, and undecodable text alike
    hote.erreur(parent, traduit("Lecture impossible :") + "\n" + chemin + "\n\n" + e.what());
  }
  return std::nullopt;
}

// True means the caller may replace the event or close the page. Answering yes gives the result of
// the save, so a save that returns false also keeps the page as it is. Any answer other than yes
// or no counts as cancel.
bool EvenementPage::_abandonner_si_besoin() {
  if (!_modifie) return true;
  switch (_question(traduit("Enregistrer les modifications de l'événement ?"), wxYES_NO | wxCANCEL)) {
    case wxYES:
      return _enregistrer(false);
    case wxNO:
      return true;
    default:
      return false;
  }
}

void EvenementPage::_ouvrir() {
  if (!_abandonner_si_besoin()) return;
  const auto choisi =
      choix_fichiers().ouvrir(this, {traduit("Ouvrir un événement"), ev.dossier(), "", FILTRE_XNI});
  if (!choisi) return;
  // When the read fails, the error has already been shown and the current event stays in place.
  if (auto lu = lire_ou_signaler(hote, this, choisi->string())) _charger(std::move(*lu));
}

// The menu is rebuilt on each drop-down, so files that have disappeared since are left out, and
// the numbering counts only the entries shown.
void EvenementPage::_menu_recents(wxCommandEvent& evt) {
  auto menu = std::make_unique<wxMenu>();
  int numero = 0;
  for (const auto& recent : hote.recents()) {
    if (!fichier_existe(recent)) continue;
    wxString libelle = wx(recent);
    // A single "&" would mark a keyboard shortcut and vanish from the label, so those in the path
    // are doubled. The one added before the number is meant as a shortcut.
    libelle.Replace(wx("&"), wx("&&"));
    auto* article = menu->Append(wxID_ANY, wx("&" + std::to_string(++numero) + " ") + libelle);
    // The path is captured by copy: the handler runs long after this loop has ended.
    menu->Bind(
        wxEVT_MENU, [this, recent](wxCommandEvent&) { _ouvrir_recent(recent); }, article->GetId());
  }
  if (numero == 0) menu->Append(wxID_ANY, tr("(aucun)"))->Enable(false);
  outils->SetDropdownMenu(outil_ouvrir->GetId(), menu.release());  // the tool bar owns its menu
  // Without Skip the tool bar would take the event as handled and not open the menu just attached.
  evt.Skip();
}

void EvenementPage::_ouvrir_recent(const std::string& chemin_ev) {
  if (!_abandonner_si_besoin()) return;
  if (auto lu = lire_ou_signaler(hote, this, chemin_ev)) _charger(std::move(*lu));
}

// False means that the user chose to stay, or that the save was not completed; nouvel is then
// dropped and the shown event remains.
bool EvenementPage::charger_evenement(Evenement nouvel) {
  if (!_abandonner_si_besoin()) return false;
  _charger(std::move(nouvel));
  return true;
}

void EvenementPage::fermer() {
  if (peut_fermer()) hote.fermer(this);
}

}  // namespace common3::ui
