#include "choix_fichiers.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include "texte_ui.h"

namespace common3::ui {

namespace {

std::unique_ptr<ChoixFichiers>& choix_actuel() {
  static std::unique_ptr<ChoixFichiers> choix = std::make_unique<ChoixFichiers>();
  return choix;
}

wxString motifs(const DemandeFichier& demande) {
  return demande.motifs.empty() ? wxString::FromAscii(wxFileSelectorDefaultWildcardStr) : wx(demande.motifs);
}

}  // namespace

std::optional<std::filesystem::path> ChoixFichiers::ouvrir(wxWindow* parent, const DemandeFichier& demande) {
  wxFileDialog dialogue(parent, wx(demande.titre), wx_chemin(demande.dossier), wxString(), motifs(demande),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialogue.ShowModal() != wxID_OK) return std::nullopt;
  return chemin(dialogue.GetPath());
}

std::vector<std::filesystem::path> ChoixFichiers::ouvrir_plusieurs(wxWindow* parent,
                                                                   const DemandeFichier& demande) {
  wxFileDialog dialogue(parent, wx(demande.titre), wx_chemin(demande.dossier), wxString(), motifs(demande),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
  std::vector<std::filesystem::path> choisis;
  if (dialogue.ShowModal() != wxID_OK) return choisis;
  wxArrayString chemins;
  dialogue.GetPaths(chemins);
  for (const auto& c : chemins) choisis.push_back(chemin(c));
  return choisis;
}

std::optional<std::filesystem::path> ChoixFichiers::enregistrer(wxWindow* parent,
                                                                const DemandeFichier& demande) {
  wxFileDialog dialogue(parent, wx(demande.titre), wx_chemin(demande.dossier), wx(demande.nom),
                        motifs(demande), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialogue.ShowModal() != wxID_OK) return std::nullopt;
  return chemin(dialogue.GetPath());
}

std::optional<std::filesystem::path> ChoixFichiers::dossier(wxWindow* parent, const DemandeFichier& demande) {
  wxDirDialog dialogue(parent, wx(demande.titre), wx_chemin(demande.dossier), wxDD_DEFAULT_STYLE);
  if (dialogue.ShowModal() != wxID_OK) return std::nullopt;
  return chemin(dialogue.GetPath());
}

ChoixFichiers& choix_fichiers() { return *choix_actuel(); }

std::unique_ptr<ChoixFichiers> remplacer_choix_fichiers(std::unique_ptr<ChoixFichiers> nouveau) {
  auto ancien = std::move(choix_actuel());
  choix_actuel() = nouveau ? std::move(nouveau) : std::make_unique<ChoixFichiers>();
  return ancien;
}

}  // namespace common3::ui
