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
#include "evenement/page/page_evenement.h"
#include "possession.h"
#include "reference/complement.h"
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

std::string octets_fichier(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// The tournament without its players' private data, and its side file without secrets (the private
// file never goes); a failure is told, the rest still goes.
void joindre_tournoi(const fs::path& tournoi, const std::string& dossier, std::vector<Membre>& membres,
                     std::vector<std::string>& remarques) {
  try {
    const auto copie = db::publication::copie_sans_donnees_privees(tournoi);
    const Masques masques = masquer_info(copie.chemin());
    membres.push_back({dossier + tournoi.filename().string(), octets_fichier(copie.chemin()), masques});
  } catch (const std::exception& e) {
    remarques.push_back("Tournoi " + tournoi.filename().string() + " non joint : " + e.what());
    return;
  }
  const fs::path annexe = db::complement::chemin(tournoi);
  if (std::error_code ec; !fs::is_regular_file(annexe, ec)) return;
  try {
    Membre membre{dossier + annexe.filename().string(), "", {}};
    membre.contenu = json_sans_secrets(octets_fichier(annexe), &membre.masques);
    membres.push_back(std::move(membre));
  } catch (const std::invalid_argument&) {
    remarques.push_back(annexe.filename().string() + " illisible : non joint");
  }
}

// The tournament of the tab shown, or every tournament of the event shown, each in a folder of its own.
void joindre_tournois(wxWindow* page, std::vector<Membre>& membres, std::vector<std::string>& remarques) {
  if (auto* onglet = dynamic_cast<TournoiPanel*>(page))
    return joindre_tournoi(onglet->t->path(), "tournoi/", membres, remarques);
  if (auto* evenement = dynamic_cast<common3::ui::EvenementPage*>(page)) {
    const auto& ev = evenement->ev;
    for (std::size_t i = 0; i < ev.tournois.size(); ++i)
      joindre_tournoi(ev.chemin_tournoi(ev.tournois[i]), "tournois/" + std::to_string(i + 1) + "/", membres,
                      remarques);
    if (!ev.tournois.empty()) return;
  }
  remarques.push_back(
      "Aucun tournoi joint : affichez l'onglet du tournoi ou la page de l'événement concerné.");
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
    joindre_tournois(page, membres, remarques);
    ecrire_zip(*cible, membres);
  } catch (const std::exception& e) {
    return error(&frame, e, TITRE);
  }
  std::vector<std::string> noms;
  for (const auto& m : membres) noms.push_back(ligne_membre(m));
  ContenuZip(&frame, *cible, noms, remarques).ShowModal();
}

}  // namespace qovi::forms::support
