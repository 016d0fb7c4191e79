#include "services/barre_outils/main_toolbar.h"

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/srchctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <fmt/format.h>

#include "aides/mode_badge.h"
#include "possession.h"
#include "reference/referentiel.h"
#include "services/barre_outils/icones_outils.h"
#include "services/barre_outils/outils.h"
#include "services/langues/langues.h"
#include "services/reglages/config.h"
#include "services/reglages/recents.h"
#include "status_strip/barre_accessible_gtk.h"
#include "texte_ui.h"
#include "traduction.h"

namespace qovi::app {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr int LARGEUR_POINTEUR = 150;
constexpr std::string_view SUPRA = "supra";

}  // namespace

std::string libelle_fichier(std::size_t rang, const std::string& chemin) {
  const std::filesystem::path p(chemin);
  return fmt::format("&{} {}   ({})", rang + 1, p.stem().string(), p.parent_path().filename().string());
}

MainToolBar::MainToolBar(wxWindow* frame, Gestionnaire gestionnaire, bool supra)
    : wxToolBar(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER),
      gestionnaire_(std::move(gestionnaire)) {
  const int taille = taille_icones();
  SetToolBitmapSize(wxSize(taille, taille));
  _ajouter_outils(supra, taille);
  _ajouter_langue();
  for (std::size_t i = 0; i < recents::MAX_RECENTS; ++i) ids_fichiers_.push_back(NewControlId());
  _remplir_fichiers();
  Realize();
  nommer_outils(this);
  Bind(wxEVT_TOOL, &MainToolBar::_on_outil, this);
  set_etat(std::nullopt, false);
  if (auto* cadre = dynamic_cast<wxFrame*>(frame)) cadre->SetToolBar(this);
}

MainToolBar::~MainToolBar() {
  if (!cadre_) return;
  cadre_->Unbind(wxEVT_ACTIVATE, &MainToolBar::_sur_activation, this);
  cadre_->Unbind(wxEVT_MENU_CLOSE, &MainToolBar::_sur_fermeture_menu, this);
}

// The fields' tooltips are held back while the pointer rests where it was when the window got the
// keyboard back or a menu closed over the tool bar, until it moves; and they go when the window loses the
// keyboard. The toolkit would otherwise show one to a pointer that a closed dialog or menu left resting on
// a field, and keep it over the dialog that took the keyboard.
void MainToolBar::_bulle_au_mouvement() {
  cadre_ = wxGetTopLevelParent(this);
  if (!cadre_) return;
  cadre_->Bind(wxEVT_ACTIVATE, &MainToolBar::_sur_activation, this);
  cadre_->Bind(wxEVT_MENU_CLOSE, &MainToolBar::_sur_fermeture_menu, this);
  attente_bulle_.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (wxGetMousePosition() == pointeur_au_repos_) return;
    attente_bulle_.Stop();
    for (auto& [champ, texte] : std::exchange(bulles_retenues_, {})) champ->SetToolTip(texte);
  });
}

void MainToolBar::_retenir_bulle() {
  for (wxWindow* champ :
       {static_cast<wxWindow*>(pointeur), static_cast<wxWindow*>(filtre), static_cast<wxWindow*>(langue)})
    if (champ && champ->GetToolTip()) {
      bulles_retenues_.emplace_back(champ, champ->GetToolTipText());
      champ->UnsetToolTip();
    }
  pointeur_au_repos_ = wxGetMousePosition();
  attente_bulle_.Start(200);
}

void MainToolBar::_sur_activation(wxActivateEvent& evenement) {
  if (pointeur) {
    _retenir_bulle();
    if (!evenement.GetActive()) attente_bulle_.Stop();  // given back once the window is active again
  }
  evenement.Skip();
}

void MainToolBar::_sur_fermeture_menu(wxMenuEvent& evenement) {
  if (pointeur) _retenir_bulle();
  evenement.Skip();
}

void MainToolBar::_ajouter_outils(bool supra, int taille) {
  for (const auto& o : barre::OUTILS) {
    const bool reserve = barre::supra_seulement(o.nom);
    if (reserve && !supra) continue;
    if (o.separateur_avant && GetToolsCount() > 0) AddSeparator();
    wxBitmap image = barre::icone_outil(o.nom, taille);
    wxString aide = _(o.aide);
    if (reserve) {
      image = common3::ui::mode_badge::marquer(image, SUPRA, taille);
      aide += wx(common3::ui::mode_badge::aide(SUPRA));
    }
    const wxItemKind sorte = o.sorte == barre::Sorte::bascule     ? wxITEM_CHECK
                             : o.sorte == barre::Sorte::deroulant ? wxITEM_DROPDOWN
                                                                  : wxITEM_NORMAL;
    const int id = NewControlId();
    AddTool(id, wxString(), image, aide, sorte);
    noms_[id] = std::string(o.nom);
    if (sorte == wxITEM_CHECK) presses_[id] = false;
    if (o.nom == barre::CHAMPS_APRES) _ajouter_champs();
  }
}

void MainToolBar::_ajouter_champs() {
  AddSeparator();
  pointeur = cree<wxSearchCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(LARGEUR_POINTEUR, -1),
                                wxTE_PROCESS_ENTER);
  pointeur->SetName(wx(barre::POINTEUR_NOM));
  pointeur->SetDescriptiveText(_("Chercher un joueur"));
  pointeur->SetToolTip(_("Chercher un joueur [F4]"));
  pointeur->ShowCancelButton(true);
  _bulle_au_mouvement();
  AddControl(pointeur);
  pointeur->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    saisie_en_cours = true;
    _envoyer(barre::FILTRE_JOUEUR);
    _envoyer(barre::POINTEUR_NOM);
    saisie_en_cours = false;
  });
  pointeur->Bind(wxEVT_SEARCH, [this](wxCommandEvent&) { _envoyer(barre::POINTEUR_NOM); });
  pointeur->Bind(wxEVT_SEARCH_CANCEL, [this](wxCommandEvent&) { pointeur->Clear(); });

  wxArrayString libelles;
  for (const auto filtre_db : db::FILTRES) libelles.Add(_(std::string(filtre_db)));
  filtre = cree<wxChoice>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, libelles);
  filtre->SetName(wx(barre::FILTRE_JOUEUR));
  filtre->SetSelection(0);
  filtre->SetToolTip(_("Joueurs montrés dans les listes"));
  AddControl(filtre);
  filtre->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _envoyer(barre::FILTRE_JOUEUR); });
}

void MainToolBar::_ajouter_langue() {
  if (!i18n::plusieurs_langues()) return;
  const auto codes = i18n::codes_offerts();
  wxArrayString libelles;
  for (const auto& code : codes) libelles.Add(wx(i18n::libelle(code)));
  langue = cree<wxChoice>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, libelles);
  langue->SetName(wx("Langue"));
  langue->SetToolTip(_("Langue de l'interface, au prochain lancement"));
  const auto position = std::find(codes.begin(), codes.end(), i18n::langue_preferee());
  langue->SetSelection(position == codes.end() ? 0 : static_cast<int>(position - codes.begin()));
  AddSeparator();
  AddControl(langue);
  langue->Bind(wxEVT_CHOICE, [this, codes](wxCommandEvent& evenement) {
    const int i = evenement.GetSelection();
    if (i < 0 || static_cast<std::size_t>(i) >= codes.size()) return;
    config().set("langue", codes[static_cast<std::size_t>(i)]);
    config().save();
    if (langue_changee) langue_changee();
  });
}

void MainToolBar::_envoyer(std::string_view id) {
  if (gestionnaire_) gestionnaire_(std::string(id));
}

void MainToolBar::_on_outil(wxCommandEvent& evenement) {
  const int id = evenement.GetId();
  const auto rang = std::find(ids_fichiers_.begin(), ids_fichiers_.end(), id);
  if (rang != ids_fichiers_.end()) {
    _envoyer(std::string(barre::PREFIXE_RECENT) + std::to_string(rang - ids_fichiers_.begin() + 1));
    return;
  }
  const auto nom = noms_.find(id);
  if (nom == noms_.end()) {
    evenement.Skip();
    return;
  }
  // The toolkit flips a two-state tool on a click; its state follows the main window, not the click.
  if (const auto presse = presses_.find(id); presse != presses_.end()) ToggleTool(id, presse->second);
  _envoyer(nom->second);
}

int MainToolBar::id_de(std::string_view nom) const {
  for (const auto& [id, n] : noms_)
    if (n == nom) return id;
  return wxID_NONE;
}

bool MainToolBar::est_actif(std::string_view nom) const {
  const int id = id_de(nom);
  return id != wxID_NONE && GetToolEnabled(id);
}

bool MainToolBar::est_presse(std::string_view nom) const {
  const int id = id_de(nom);
  return id != wxID_NONE && GetToolState(id);
}

void MainToolBar::toggle(std::string_view nom, bool presse) {
  const int id = id_de(nom);
  const auto it = presses_.find(id);
  if (it == presses_.end()) return;
  it->second = presse;
  if (GetToolState(id) != presse) ToggleTool(id, presse);
}

void MainToolBar::montrer_evenement(bool actif) { toggle("BtEvenement", actif); }

void MainToolBar::set_etat(const std::optional<std::string>& etat, bool recharger) {
  for (const auto& [id, nom] : noms_) {
    const bool actif = barre::active(barre::outil(nom)->condition, etat, recharger);
    if (GetToolEnabled(id) != actif) EnableTool(id, actif);
  }
  const bool champs = etat.has_value();
  if (pointeur->IsEnabled() != champs) pointeur->Enable(champs);
  if (filtre->IsEnabled() != champs) filtre->Enable(champs);
}

void MainToolBar::aide(std::string_view nom, const wxString& texte) {
  const int id = id_de(nom);
  if (id != wxID_NONE && GetToolShortHelp(id) != texte) SetToolShortHelp(id, texte);
}

void MainToolBar::set_fichiers(const std::vector<std::string>& chemins) {
  std::vector<std::string> montres(
      chemins.begin(),
      chemins.begin() + static_cast<std::ptrdiff_t>(std::min(chemins.size(), recents::MAX_RECENTS)));
  if (montres == fichiers_) return;
  fichiers_ = std::move(montres);
  _remplir_fichiers();
}

void MainToolBar::_remplir_fichiers() {
  auto* menu = cree<wxMenu>();
  for (std::size_t i = 0; i < fichiers_.size(); ++i)
    menu->Append(ids_fichiers_[i], wx(libelle_fichier(i, fichiers_[i])), wx(fichiers_[i]));
  if (fichiers_.empty()) menu->Append(wxID_ANY, _("Aucun tournoi récent"))->Enable(false);
  SetDropdownMenu(id_de("BtOuvrir"), menu);
}

wxMenu* MainToolBar::menu_fichiers() {
  wxToolBarToolBase* outil = FindById(id_de("BtOuvrir"));
  return outil ? outil->GetDropdownMenu() : nullptr;
}

int MainToolBar::id_fichier(std::size_t rang) const {
  return rang < ids_fichiers_.size() ? ids_fichiers_[rang] : wxID_NONE;
}

}  // namespace qovi::app
