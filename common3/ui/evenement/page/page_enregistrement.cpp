// The form read back into the event, saving it, the passwords handed to the tournaments, and the edit
// panel's commands that leave or need a saved event.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "aides_page.h"
#include "choix_fichiers.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "evenement/constantes_page.h"
#include "evenement/controles/couleur_optionnelle.h"
#include "page_evenement.h"

namespace common3::ui {

using namespace page;

namespace {

// Background of a refused short name; the edit mode test compares against the same three values.
const wxColour ROSE{255, 215, 215};

// Both overloads trim the text, so blanks typed around a value never reach the event.
std::string saisi(const wxTextCtrl* champ) { return sans_blancs(utf8(champ->GetValue())); }
std::string saisi(const ChampMotDePasse* champ) { return sans_blancs(utf8(champ->GetValue())); }

// Only the first occurrence is replaced, and a text without the marker comes back unchanged. The
// text is taken by value, so the caller's string is not altered.
std::string remplacer(std::string texte, const std::string& marque, const std::string& valeur) {
  if (const auto pos = texte.find(marque); pos != std::string::npos)
    texte.replace(pos, marque.size(), valeur);
  return texte;
}

}  // namespace

// Copies the fields into the event without checking them; the path and the tournament list are not
// form fields here and stay as they are.
void EvenementPage::_lire_saisie() {
  ev.nom = saisi(nom);
  ev.nom_court = saisi(nom_court);
  // Each table entry pairs a member of the event with the key of its spin control. An entry
  // without a matching control makes at() throw.
  for (const auto& r : REGLAGES_PAGE) ev.*r.champ = reglages.at(r.cle)->GetValue();
  ev.couleur_defaut = couleur_defaut->valeur();
  ev.event_id = saisi(event_id);
  ev.event_pass = saisi(event_pass);
  ev.json_complet = json_complet->GetValue();
  ev.dorvik_id = saisi(dorvik_id);
  ev.dorvik_pass = saisi(dorvik_pass);
  ev.dorvik_codeweb = saisi(dorvik_codeweb);
  ev.groupe_mot_de_passe = saisi(mdp_arbitre);
  ev.exclusif = exclusif->GetValue();
  // One rule per line, blank lines dropped: "A", an empty line and "B" give two rules.
  ev.regles_affectation = lignes_non_vides(utf8(regles->GetValue()));
  // These controls exist only with some hosts. Without them the event keeps the values it was
  // loaded with, instead of having them erased by a save.
  if (assignment_reference) {
    ev.assignment_reference = saisi(assignment_reference);
    ev.noter_regle = noter_regle->GetValue();
  }
}

void EvenementPage::_nom_court_saisi(wxCommandEvent& evt) {
  // The colour follows each keystroke; _noter then marks the page and lets the event continue to
  // the control.
  _colorer_nom_court();
  _noter(&evt);
}

void EvenementPage::_colorer_nom_court() {
  const std::string message = erreur_nom_court(saisi(nom_court));
  const wxColour normale = hote.couleur_saisie();
  // Three cases: pink for an error, the host's input colour if it defines a valid one, otherwise
  // the null colour, which gives the control its default back.
  nom_court->SetBackgroundColour(!message.empty() ? ROSE : normale.IsOk() ? normale : wxNullColour);
  nom_court->SetToolTip(
      !message.empty()
          ? wx(message)
          : tr("Préfixe des fichiers produits pour l'événement (statistiques, liste paramétrée...) : lettres "
               "sans accent, chiffres, « _ » et « - ». Vide : nom de l'événement sans accents ni espaces."));
  nom_court->Refresh();
}

void EvenementPage::_choisir_reference() {
  const auto choisi = choix_fichiers().ouvrir(this, {traduit("Référence d'affectation"), ev.dossier(), "",
                                                     traduit("Excel ou CSV (*.xlsx;*.csv)|*.xlsx;*.csv")});
  // The path is stored relative to the event where possible, and SetValue sends the same event as
  // typing would. A cancelled dialog changes nothing.
  if (choisi) assignment_reference->SetValue(wx(ev.fichier_relatif(choisi->string())));
}

std::optional<std::string> EvenementPage::_demander_fichier(bool sous) {
  // A plain save of an event that already has a path asks nothing; an empty result further down
  // means the user cancelled.
  if (!sous && !ev.chemin.empty()) return ev.chemin;
  std::string dossier = ev.dossier();
  // An event without a folder opens the dialog beside its first tournament, where the event file
  // most likely belongs.
  if (dossier.empty() && !ev.tournois.empty())
    dossier = std::filesystem::absolute(ev.tournois.front().fichier).parent_path().string();
  const std::string propose =
      ev.chemin.empty() ? std::string(NOM_FICHIER) : std::filesystem::path(ev.chemin).filename().string();
  const auto choisi =
      choix_fichiers().enregistrer(this, {traduit("Enregistrer l'événement"), dossier, propose, FILTRE_XNI});
  if (!choisi) return std::nullopt;
  return choisi->string();
}

// The stored tournament paths keep naming the same files from the new folder; so does a relative
// assignment reference whose file exists.
void EvenementPage::_reancrer(const std::string& cible) {
  // The full paths must be resolved before the event's path changes, because chemin_tournoi works
  // from the current folder; afterwards the relative names would point elsewhere.
  std::vector<std::string> complets;
  for (const auto& t : ev.tournois) complets.push_back(ev.chemin_tournoi(t));
  const std::string reference = ev.chemin_reference();
  // A reference that resolves to its own text is already absolute and needs no change, and one
  // whose file is not found keeps the text as typed.
  const bool reference_relative = !ev.chemin.empty() && !ev.assignment_reference.empty() &&
                                  reference != ev.assignment_reference && fichier_existe(reference);
  ev.chemin = cible;
  for (std::size_t i = 0; i < ev.tournois.size(); ++i)
    ev.tournois[i].fichier = ev.fichier_relatif(complets[i]);
  if (reference_relative) ev.assignment_reference = ev.fichier_relatif(reference);
}

bool EvenementPage::_enregistrer(bool sous) {
  // The form is read first, so what was typed is in the event even when the save is then refused,
  // cancelled or fails. The result is true only once the file is written.
  _lire_saisie();
  if (const std::string message = erreur_nom_court(ev.nom_court); !message.empty()) {
    hote.erreur(this, message);
    nom_court->SetFocus();
    return false;
  }
  const auto cible = _demander_fichier(sous);
  if (!cible) return false;
  // True when the path came from the dialog, which is when the folder may have changed and the
  // relative paths need rewriting.
  const bool dialogue = sous || ev.chemin.empty();
  // This copy must come before _reancrer, since it is what restores the old paths if writing
  // fails.
  const Evenement avant = ev;
  if (dialogue) _reancrer(*cible);
  _signaler_collisions();
  try {
    ev.enregistrer(*cible);
  } catch (const std::runtime_error& e) {  // file system and event file alike
    // The next plain save must not silently aim at the path that just failed.
    ev.chemin = avant.chemin;
    // Only the path fields go back; the values read from the form are kept for the next attempt.
    ev.tournois = avant.tournois;
    ev.assignment_reference = avant.assignment_reference;
    hote.erreur(this, traduit("Enregistrement impossible :") + "\n" + *cible + "\n\n" + e.what());
    return false;
  }
  hote.ajouter_recent(*cible);
  // Passwords are handed over only after the event file is written, so a failed save leaves the
  // tournaments untouched.
  _mots_de_passe_vers_tournois();
  hote.enregistre(*cible);
  modifie(false);
  _titre();
  // The list is rebuilt because its paths may have been rewritten; the current row is passed on to
  // stay selected.
  _remplir(liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
  // ChangeValue sends no event; SetValue would mark the page as modified just after it was saved.
  if (assignment_reference) assignment_reference->ChangeValue(wx(ev.assignment_reference));
  _remplir_infos();
  _maj_onglets();
  if (barre_regles)
    if (auto* suivi = dynamic_cast<SuiviEvenement*>(barre_regles)) suivi->changer_evenement(ev);
  hote.statut(remplacer(traduit("Événement enregistré : {fichier}"), "{fichier}", *cible));
  return true;
}

void EvenementPage::_mots_de_passe_vers_tournois() {
  std::vector<std::string> ranges;
  std::vector<std::string> echecs;
  for (const auto& t : ev.tournois) {
    const std::string chemin_t = ev.chemin_tournoi(t);
    const std::string mdp = mot_de_passe_valable(t.mot_de_passe);
    // Tournaments without a valid password or whose file is absent are passed over without a
    // message.
    if (mdp.empty() || !fichier_existe(chemin_t)) continue;
    // Whatever goes wrong with one tournament, the event itself is saved: the others still get theirs.
    try {
      // A false result puts the tournament in neither list: nothing was stored, but it is not
      // reported as a failure.
      if (hote.ranger_mot_de_passe(chemin_t, mdp)) ranges.push_back(t.nom);
    } catch (const std::exception& e) {
      echecs.push_back(t.nom + " : " + e.what());
    }
  }
  if (!ranges.empty())
    hote.statut(
        remplacer(traduit("Mot de passe rangé dans le tournoi : {noms}"), "{noms}", joindre(ranges, ", ")));
  if (!echecs.empty())
    hote.erreur(this, traduit("Mot de passe non rangé dans le tournoi :") + "\n\n" + joindre(echecs, "\n"));
}

int EvenementPage::_question(const std::string& texte, long boutons) {
  return wxMessageBox(wx(texte), wx(hote.titre + " - " + traduit("Événement")), boutons | wxICON_QUESTION,
                      this);
}

void EvenementPage::_terminer() {
  // A new event has no view to go back to: its Fermer closes the page, as the tab's cross does. The page
  // goes once the button's click has returned.
  if (!enregistre()) {
    if (peut_fermer())
      CallAfter([this, vivante = std::weak_ptr<bool>(vivante_)] {
        if (!vivante.expired()) hote.fermer(this);
      });
    return;
  }
  if (_modifie) {
    const int reponse =
        _question(traduit("Enregistrer les modifications de l'événement ?"), wxYES_NO | wxCANCEL);
    if (reponse == wxCANCEL) return;
    // A save that is refused, cancelled or fails leaves the user in edit mode with the changes
    // intact.
    if (reponse == wxYES && !_enregistrer(false)) return;
    if (reponse == wxNO) {
      // Answering no drops the changes by rereading the file; _charger then chooses the mode. If
      // the file has vanished or cannot be read, the page starts on a new event.
      std::optional<Evenement> relu = enregistre() ? lire_ou_signaler(hote, this, ev.chemin) : std::nullopt;
      _charger(relu ? std::move(*relu) : nouveau());
      return;
    }
  }
  if (enregistre()) {
    mode_edition = false;
    _afficher_mode();
  }
}

bool EvenementPage::exiger_enregistrement(const std::string& action) {
  // Nothing is asked when the file exists and no change is pending. On false, the caller must give
  // up its action: the user declined or the save did not succeed.
  if (!_modifie && enregistre()) return true;
  const std::string question = remplacer(
      traduit("L'événement doit être enregistré avant : {action}. L'enregistrer ?"), "{action}", action);
  if (_question(question, wxYES_NO) != wxYES) return false;
  return _enregistrer(false);
}

void EvenementPage::_enregistrer_et_charger() {
  // The host's confirmation comes before the save, so refusing it writes nothing.
  if (!hote.confirmer_chargement(this)) return;
  if (!_enregistrer(false)) return;
  // The path is read after the save, which is what sets it for a new event.
  hote.charger(ev.chemin);
  bouton_charger->Hide();
  Layout();
}

}  // namespace common3::ui
