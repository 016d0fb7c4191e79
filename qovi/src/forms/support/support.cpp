#include "support/support.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <exception>
#include <fstream>
#include <iterator>

#include "base/dialogues/boites.h"
#include "choix_fichiers.h"
#include "mainframe/cadre/main_frame.h"
#include "possession.h"
#include "publication/envoi/copie_envoi.h"
#include "services/paquet.h"
#include "support/contenu.h"
#include "texte_ui.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::support {

namespace fs = std::filesystem;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr const char* TITRE = "Zip pour le support";

fs::path bureau() {
  const wxString d = wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Desktop);
  return d.empty() ? fs::path() : fs::path(utf8(d));
}

// The tournament without its players' private data; a failure is told, the rest still goes.
void joindre_tournoi(const db::Tournoi& t, std::vector<Membre>& membres,
                     std::vector<std::string>& remarques) {
  try {
    const auto copie = db::publication::copie_sans_donnees_privees(t.path());
    std::ifstream f(copie.chemin(), std::ios::binary);
    membres.push_back({"tournoi/" + t.path().filename().string(), {std::istreambuf_iterator<char>(f), {}}});
  } catch (const std::exception& e) {
    remarques.push_back(std::string("Tournoi non joint : ") + e.what());
  }
}

wxListBox* liste(wxWindow* parent, const std::vector<std::string>& lignes) {
  wxArrayString textes;
  for (const auto& l : lignes) textes.Add(wx(l));
  return cree<wxListBox>(parent, wxID_ANY, wxDefaultPosition, wxSize(420, lignes.size() > 1 ? 150 : -1),
                         textes);
}

}  // namespace

ContenuZip::ContenuZip(wxWindow* parent, const fs::path& zip, const std::vector<std::string>& noms,
                       const std::vector<std::string>& notes)
    : Dialogue(parent, titre_boite(TITRE)) {
  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  auto* chemin = cree<wxStaticText>(this, wxID_ANY, wx("Zip créé : " + zip.string()));
  chemin->SetFont(chemin->GetFont().Bold());
  racine->Add(chemin, 0, wxALL, 12);
  racine->Add(cree<wxStaticText>(this, wxID_ANY,
                                 wx("À envoyer au support. Il contient (mots de passe et clés retirés) :")),
              0, wxLEFT | wxRIGHT, 12);
  membres = liste(this, noms);
  racine->Add(membres, 1, wxEXPAND | wxALL, 12);
  remarques = liste(this, notes);
  remarques->Show(!notes.empty());
  racine->Add(remarques, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
  racine->Add(cree<wxButton>(this, wxID_OK, wx("OK")), 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizerAndFit(racine);
  CentreOnParent();
}

std::string texte_version() {
  return std::string(app::TITRE) + " " + app::NUMERO + "\n" + utf8(wxGetOsDescription()) + "\n" +
         utf8(wxString(wxVERSION_STRING)) + "\n";
}

void zip_support(app::mainframe::MainFrame& frame, wxWindow* page) {
  const std::string nom =
      "qovi_support_" + utf8(wxDateTime::Now().Format(wxASCII_STR("%Y%m%d_%H%M%S"))) + ".zip";
  const auto cible =
      common3::ui::choix_fichiers().enregistrer(&frame, {TITRE, bureau(), nom, "Archives zip (*.zip)|*.zip"});
  if (!cible) return;
  std::vector<std::string> remarques;
  std::vector<Membre> membres;
  try {
    wxBusyCursor occupe;
    membres = membres_programme(texte_version(), remarques);
    if (auto* onglet = dynamic_cast<TournoiPanel*>(page)) joindre_tournoi(*onglet->t, membres, remarques);
    ecrire_zip(*cible, membres);
  } catch (const std::exception& e) {
    return error(&frame, e, TITRE);
  }
  std::vector<std::string> noms;
  for (const auto& m : membres) noms.push_back(m.nom);
  ContenuZip(&frame, *cible, noms, remarques).ShowModal();
}

}  // namespace qovi::forms::support
