#include "template_bar/barre_modeles.h"

#include "choix_fichiers.h"
#include "mainframe/cadre/main_frame.h"
#include "qovidata/assurer.h"
#include "services/boites/boites.h"
#include "services/reglages/config.h"
#include "status_strip/main_status_strip.h"

namespace qovi::forms::template_bar::detail {

namespace fs = std::filesystem;
using common3::ui::wx;

fs::path app_xni() { return app::app_xni(); }

void statut(wxWindow* frame, const std::string& texte) {
  if (auto* f = dynamic_cast<app::mainframe::MainFrame*>(frame); f && f->status) f->status->set_info(texte);
}

void erreur(wxWindow* parent, const std::string& message, const std::string& titre) {
  wxMessageBox(wx(message), wx(titre), wxOK | wxICON_ERROR, parent);
}

std::optional<fs::path> assurer(wxWindow* parent) { return qovidata::assurer(parent); }

std::optional<fs::path> fichier_export(wxWindow* parent, const std::string& nom, const std::string& motifs) {
  return common3::ui::choix_fichiers().enregistrer(parent, {"Exporter le modèle", {}, nom, motifs});
}

std::optional<fs::path> fichier_import(wxWindow* parent, const std::string& motifs) {
  return common3::ui::choix_fichiers().ouvrir(parent, {"Importer des modèles", {}, "", motifs});
}

std::optional<std::string> saisir_nom(wxWindow* parent, const std::string& titre,
                                      const std::string& propose) {
  wxTextEntryDialog dialogue(parent, wx("Nom du modèle :"), wx(titre), wx(propose));
  if (dialogue.ShowModal() != wxID_OK) return std::nullopt;
  wxString nom = dialogue.GetValue();
  nom.Trim(true).Trim(false);
  return std::string(nom.utf8_str());
}

bool oui(wxWindow* parent, const std::string& texte, const std::string& titre, bool non_par_defaut) {
  const long style = wxYES_NO | wxICON_QUESTION | (non_par_defaut ? wxNO_DEFAULT : 0);
  return wxMessageBox(wx(texte), wx(titre), style, parent) == wxYES;
}

}  // namespace qovi::forms::template_bar::detail
