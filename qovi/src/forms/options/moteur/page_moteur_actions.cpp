// The engine page's commands: browse for a program, a new engine, the Java check, importing and
// reinstalling from an installation file, deleting an engine.
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <stdexcept>
#include <system_error>

#include "appariement/configuration/java.h"
#include "appariement/configuration/parametres.h"
#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "choix_fichiers.h"
#include "options/moteur/page_moteur.h"
#include "options/commun.h"
#include "texte_ui.h"
#include "xni/unicode.h"

namespace qovi::forms::options {

namespace fs = std::filesystem;
using common3::ui::utf8;
using common3::ui::wx;

// The file box opens in the folder of the current program, resolved the same way as for the status
// line. When nothing resolves, the starting folder is left empty.
void PageMoteur::_parcourir(wxCommandEvent&) {
  const std::string actuel =
      reglages.chemin(std::string(common3::xni::trim(utf8(program->GetValue()))), moteur());
  common3::ui::DemandeFichier demande{"Programme du moteur d'appariement",
                                      actuel.empty() ? fs::path() : fs::path(actuel).parent_path(), "",
                                      "Programmes (*.exe;*.jar)|*.exe;*.jar|Tous les fichiers (*.*)|*.*"};
  // `SetValue`, not `ChangeValue`: the text event it sends runs `_saisie`, which stores the path
  // under the engine and refreshes the status line. A cancelled box returns nothing and leaves the
  // field as it was.
  if (const auto choisi = common3::ui::choix_fichiers().ouvrir(this, demande))
    program->SetValue(wx(fs::absolute(*choisi).string()));
}

void PageMoteur::_ajouter(wxCommandEvent&) {
  wxTextEntryDialog saisie(this, wx("Nom du moteur (nom de sa section dans qovi.xni) :"),
                           wx("Nouveau moteur"), wxString());
  if (saisie.ShowModal() != wxID_OK) return;
  std::string nom;
  try {
    // Returns the name to use or throws on a bad one: `  neuf ` becomes `neuf`, while `a=b` is
    // refused and nothing is added.
    nom = appariement::nom_moteur_valide(utf8(saisie.GetValue()));
  } catch (const std::invalid_argument& e) {
    error(this, e);
    return;
  }
  // When `ajouter` returns false the lists stay as they are, so no entry is doubled, and the name
  // is simply selected below.
  if (reglages.ajouter(nom)) {
    choix->Append(wx(nom));
    _remplir_controle();
  }
  // Selecting from code sends no wxEVT_CHOICE, so `_afficher` has to be called by hand.
  choix->SetStringSelection(wx(nom));
  _afficher();
}

void PageMoteur::_verifier_java(wxCommandEvent&) {
  appariement::VerificationJava v;
  {
    // The inner block ends the busy cursor before the result is shown. The check reads `doc`, not
    // the edits waiting in `reglages`.
    wxBusyCursor attente;
    v = appariement::verifier_java(doc);
  }
  common3::ui::informer(this, v.texte, v.remarques,
                        v.ok ? common3::ui::Niveau::REUSSI : common3::ui::Niveau::ATTENTION);
}

std::optional<common3::XniFile> PageMoteur::_lire_install(const fs::path& chemin) {
  try {
    return common3::XniFile(chemin.string());
  } catch (const std::runtime_error& e) {
    // Syntax, system and decoding errors alike: the file cannot serve.
    error(this, "Fichier illisible :\n" + chemin.string() + "\n\n" + e.what());
    return std::nullopt;
  }
}

void PageMoteur::_importer(wxCommandEvent&) {
  std::error_code ec;
  // Starts in the engines folder when it exists, otherwise beside qovi.xni. The error code keeps a
  // failed lookup from throwing.
  const fs::path depart =
      fs::is_directory(reglages.moteurs, ec) ? reglages.moteurs : reglages.xni.parent_path();
  const auto chemin = common3::ui::choix_fichiers().ouvrir(
      this, {"Importer un moteur (fichier install.xni)", depart, "",
             "Installation de moteur (install.xni)|install.xni|Fichiers xni (*.xni)|*.xni"});
  if (!chemin) return;
  const auto source = _lire_install(*chemin);
  if (!source) return;
  const auto sections = appariement::sections_moteur(*source);
  std::vector<std::string> importes;
  // A file may describe several engines. Each name already present is asked about separately, and
  // a refusal skips that one without stopping the others.
  for (const auto& nom : sections) {
    if (reglages.contient(nom) &&
        !demander(this, "Le moteur « " + nom +
                            " » existe déjà dans qovi.xni.\n\nRemplacer ses réglages par ceux de " +
                            chemin->filename().string() + " ?"))
      continue;
    reglages.installer(*source, *chemin, nom);
    importes.push_back(nom);
  }
  // Two different cases end here: a file without an engine section is an error worth a message,
  // while a user who refused every replacement already knows that nothing changed.
  if (importes.empty()) {
    if (sections.empty()) error(this, "Aucun moteur (section avec engine_cmd) dans :\n" + chemin->string());
    return;
  }
  // `moteur()` returns a copy, taken before `_lister` clears the list, so the selected engine
  // stays selected. `_afficher` is still needed, as the import may have replaced the settings of
  // the very engine shown.
  _lister(moteur());
  _remplir_controle();
  _afficher();
  common3::ui::informer(this,
                        "Moteur importé : " + joints(importes) +
                            " (Comparer les moteurs, moteur de contrôle ; le moteur principal ne change pas)."
                            " qovi.xni est mis à jour à l'enregistrement des options (OK).");
}

void PageMoteur::_reinstaller(wxCommandEvent&) {
  const std::string nom = moteur();
  const fs::path chemin = reglages.install_xni(nom);
  // Nothing to do for an engine without an installation file, for which `_afficher` hides the
  // link.
  if (chemin.empty()) return;
  if (!demander(
          this,
          "Réinstaller le moteur « " + nom +
              " » ?\n\nSa configuration dans qovi.xni sera remplacée par celle livrée avec le moteur :\n" +
              chemin.string()))
    return;
  const auto source = _lire_install(chemin);
  if (!source) return;
  // The same section name is replaced, so neither list changes and only the fields have to be
  // loaded again.
  reglages.installer(*source, chemin, nom);
  _afficher();
  common3::ui::informer(
      this, "Moteur réinstallé : " + nom + ". qovi.xni est mis à jour à l'enregistrement des options (OK).");
}

void PageMoteur::_supprimer(wxCommandEvent&) {
  const std::string nom = moteur();
  if (nom == INTEGRE) return;
  if (!demander(this, "Supprimer le moteur « " + nom + " » ?\n\nSa section [" + nom +
                          "] sera retirée de qovi.xni à l'enregistrement des options."))
    return;
  reglages.supprimer(nom);
  // The selection goes back to the engine in `actuel`, or to the built-in one if `actuel` is what
  // was just deleted. `_remplir_controle` then moves the control choice to "Aucun" if it named the
  // deleted engine.
  _lister(reglages.contient(reglages.actuel) ? reglages.actuel : INTEGRE);
  _remplir_controle();
  _afficher();
}

}  // namespace qovi::forms::options
