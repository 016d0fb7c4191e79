// Publishing the event on demand, in the background, and opening its public page.
#include <wx/textctrl.h>
#include <wx/msgdlg.h>
#include <wx/app.h>
#include <wx/utils.h>

#include "aides_page.h"
#include "avis/user_notices.h"
#include "bureau.h"
#include "page_evenement.h"
#include "web/site_brisquel/cible.h"

namespace common3::ui {

using namespace page;

namespace {

// Created on first use, so a program may install its dialog during static initialisation. It stays
// empty until then, which _publier tests.
DialoguePublication& dialogue_publier() {
  static DialoguePublication dialogue;
  return dialogue;
}

}  // namespace

// Returning the previous dialog lets a caller put it back afterwards.
DialoguePublication definir_dialogue_publier(DialoguePublication dialogue) {
  return std::exchange(dialogue_publier(), std::move(dialogue));
}

// Allows one publication at a time. The flag is set just before the launch and cleared by _publie,
// or by the handler in _publier when the launch throws.
void EvenementPage::publier() {
  if (publication_en_cours) {
    hote.erreur(this, traduit("Une publication est déjà en cours."));
    return;
  }
  _publier();
}

void EvenementPage::_publier() {
  // The event must be saved before anything is prepared from it.
  if (!exiger_enregistrement(traduit("la publication"))) return;
  bool lance = false;
  try {
    auto publication = hote.publication(ev);
    if (!dialogue_publier()) {
      hote.erreur(this, traduit("Le choix des tournois à publier n'est pas disponible dans ce programme."));
      return;
    }
    const auto choix = dialogue_publier()(this, *publication, hote.titre);
    // Cancelling and confirming with no tournament for either site end the same way, before the
    // flag and the busy cursor are set.
    if (!choix || (choix->site.empty() && choix->ffe.empty())) return;
    publication_en_cours = true;
    hote.statut(traduit("Publication en cours..."));
    wxBeginBusyCursor();
    // Tells the handler below that the busy cursor has begun. An exception from an earlier step,
    // such as hote.publication, must not end a cursor that was never started.
    lance = true;
    // The completion may come after the page is gone: it only posts, and the posted call checks.
    publication->lancer(choix->site, choix->ffe,
                        [page = wxWeakRef<EvenementPage>(this),
                         vivante = std::weak_ptr<bool>(vivante_)](ResultatsPublication resultats) {
                          wxTheApp->CallAfter([page, vivante, resultats = std::move(resultats)] {
                            // Comes before the check because the busy cursor belongs to the whole
                            // application: it has to be ended even if the page has been destroyed
                            // meanwhile.
                            wxEndBusyCursor();
                            if (vivante.expired() || !page) return;
                            page->_publie(resultats);
                          });
                        });
  } catch (const std::exception& e) {
    // A run that could not start never completes: nothing else would end the busy cursor.
    if (lance) {
      wxEndBusyCursor();
      publication_en_cours = false;
    }
    hote.erreur(this, e.what());
  }
}

// Runs on the UI thread through CallAfter. One failed result is enough to make the whole run a
// failure, and the user then gets every line marked ✓ or ✗, so what did succeed stays visible. A
// full success goes through the lighter notice.
void EvenementPage::_publie(const ResultatsPublication& resultats) {
  // Cleared before any message is shown, so a new publication can be started from then on.
  publication_en_cours = false;
  bool reussi = true;
  std::vector<std::string> textes;
  std::vector<std::string> lignes;
  for (const auto& [ok, texte] : resultats) {
    reussi = reussi && ok;
    textes.push_back(texte);
    lignes.push_back((ok ? "✓ " : "✗ ") + texte);
  }
  if (reussi) {
    informer(this, traduit("Publication terminée"), textes, Niveau::REUSSI);
  } else {
    wxMessageBox(wx(joindre(lignes, "\n")), wx(hote.titre + " - " + traduit("Publier")),
                 wxOK | wxICON_WARNING, this);
  }
  hote.statut(traduit(reussi ? "Publication terminée" : "Publication : erreurs (voir le message)"));
}

void EvenementPage::voir() {
  // The field is consulted when the event holds no identifier, so one typed in the form but not
  // yet stored is accepted too.
  const std::string id = sans_blancs(ev.event_id.empty() ? utf8(event_id->GetValue()) : ev.event_id);
  if (id.empty()) {
    hote.erreur(this, traduit("L'événement n'a pas d'identifiant ") + web::site_brisquel::nom() +
                          traduit(" (Modifier, sous-onglet Publication)."));
    return;
  }
  _voir();
}

void EvenementPage::_voir() {
  const std::string adresse = web::site_brisquel::adresse_evenement(sans_blancs(utf8(event_id->GetValue())));
  if (adresse.empty()) return;
  // The target may be a local folder and not a web site: a "file:" address is turned back into a
  // path and opened as a folder, any other goes out as an address.
  if (adresse.starts_with("file:"))
    bureau().ouvrir_dossier(web::site_brisquel::_chemin_fichier(adresse));
  else
    bureau().ouvrir_adresse(adresse);
}

}  // namespace common3::ui
