/*
 * Gives the shared page its fallback behaviour when a program overrides nothing, and holds the
 * translation used for its texts. Most defaults do nothing or return an empty answer, while icons,
 * error boxes and input colours have real implementations. Opening a tournament and publishing
 * throw, since they have no neutral result to return. The translation is one value for the whole
 * process, replaced by definir_traduction and looked up again at each traduit call.
 */
#include "hote.h"

#include <wx/artprov.h>
#include <wx/msgdlg.h>

#include <map>
#include <stdexcept>

#include "aides/input_colours.h"
#include "texte_ui.h"

namespace common3::ui {

namespace {
// A local static is built on first use, so a call made during another file's static initialisation
// still finds it. Access to the stored function is not locked.
std::function<std::string(const std::string&)>& traduction() {
  static std::function<std::string(const std::string&)> fonction;
  return fonction;
}
}  // namespace

void definir_traduction(std::function<std::string(const std::string&)> fonction) {
  traduction() = std::move(fonction);
}

std::string traduit(const std::string& texte) {
  const auto& fonction = traduction();
  return fonction ? fonction(texte) : texte;
}

wxBitmap Hote::icone(const std::string& nom, int taille) {
  // Only these two names are known here; at() throws std::out_of_range for another one, so a host
  // with more icons must override this.
  static const std::map<std::string, std::string_view> ARTS{{"nouveau", wxART_NEW},
                                                            {"ouvrir", wxART_FILE_OPEN}};
  return wxArtProvider::GetBitmap(wx(ARTS.at(nom)), wx(wxART_TOOLBAR), wxSize(taille, taille));
}

std::vector<std::string> Hote::recents() { return {}; }
void Hote::ajouter_recent(const std::string&) {}

void Hote::erreur(wxWindow* parent, const std::string& texte) {
  // The title is read at each call, so a host may change `titre` at run time.
  wxMessageBox(wx(texte), wx(titre), wxOK | wxICON_ERROR, parent);
}

void Hote::statut(const std::string&) {}

std::unique_ptr<TournoiLu> Hote::ouvrir_tournoi(const std::string&) {
  throw std::logic_error("Ouverture de tournoi non disponible dans ce programme.");
}

std::string Hote::mot_de_passe(const TournoiLu&) { return ""; }
// False tells the caller that nothing was stored.
bool Hote::ranger_mot_de_passe(const std::string&, const std::string&) { return false; }
std::string Hote::dossier_tournois() { return ""; }

std::shared_ptr<PublicationEvenement> Hote::publication(const Evenement&) {
  throw std::logic_error("Publication non disponible dans ce programme.");
}

bool Hote::est_charge(const std::string&) { return false; }
// Agrees by default, so loading goes ahead without a question.
bool Hote::confirmer_chargement(wxWindow*) { return true; }
void Hote::enregistre(const std::string&) {}
void Hote::titre_change(wxWindow*) {}
void Hote::fermer(wxWindow*) {}

std::vector<std::pair<std::string, wxWindow*>> Hote::onglets_supplementaires(wxWindow*, wxWindow*) {
  return {};
}

// No value means the count is unknown, which differs from a tournament with 0 players.
std::optional<int> Hote::nb_joueurs(const std::string&) { return std::nullopt; }
std::vector<std::string> Hote::infos_evenement(const Evenement&) { return {}; }

void Hote::colorer_saisies(wxWindow* fenetre, const std::vector<wxWindow*>& obligatoires) {
  input_colours::colorer_saisies(fenetre, obligatoires);
}

wxColour Hote::couleur_saisie() { return input_colours::couleur_saisie(); }
std::optional<std::string> Hote::homologation(const std::string&) { return std::nullopt; }
wxWindow* Hote::barre_regles(wxWindow*, wxWindow*) { return nullptr; }
wxWindow* Hote::bouton_titre(wxWindow*, wxWindow*) { return nullptr; }

}  // namespace common3::ui
