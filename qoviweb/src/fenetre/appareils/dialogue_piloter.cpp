/*
 * Builds the dialog that picks what the chosen devices will show: a notebook whose pages offer a
 * view, a tournament tab, a file, a photo folder, a text or settings. The constructor creates the
 * pages first, since the event handlers it binds afterwards use their controls. The six pages
 * built here take their starting values from a JSON memory, through readers that bring odd values
 * back into range. Page names tie the parts together: sorte() turns the current tab into its name,
 * and _maj() uses that name to label the OK button and to decide whether it can be pressed.
 */
#include "appareils/dialogue_piloter.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "appareils/page_reglages.h"
#include "appareils/vocabulaire.h"
#include "avis/onglets.h"
#include "champ_nombre.h"
#include "constantes.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

// Shared width of the file path, folder path and message fields, so that the three pages line up.
constexpr int LARGEUR_CHEMIN = 460;
// The five pages of an earlier layout, which kept the page shown as its index.
constexpr std::array<const char*, 5> ANCIENNES_PAGES = {"Pages", "Rondes", "Fichier", "Texte", "Réglages"};

// Readers of the memory: a missing key or a value of another type gives the default.
bool booleen(const json& m, const char* cle, bool defaut) {
  const auto it = m.find(cle);
  return it != m.end() && it->is_boolean() ? it->get<bool>() : defaut;
}
// Numbers kept by hand or by another version are brought into [min, max].
int entier(const json& m, const char* cle, int defaut, int min, int max) {
  // The fraction is dropped, then the bounds are applied while the value is still a double:
  // converting an out-of-range double to int is undefined. With bounds 2 and 600, 7.9 gives 7, 1
  // gives 2 and 1e12 gives 600.
  const auto it = m.find(cle);
  if (it == m.end() || !it->is_number()) return defaut;
  const double v = std::trunc(it->get<double>());
  return static_cast<int>(std::clamp(v, static_cast<double>(min), static_cast<double>(max)));
}

// Ticks the button whose position is kept under the key. With four buttons, a kept 9 ticks the
// last one (index 3), and a missing key ticks the first. The list needs at least one button, or
// the upper bound falls to -1, below the lower one. As a position is kept and not a label,
// reordering a table changes what an existing memory ticks.
void cocher(const std::vector<wxRadioButton*>& radios, const json& m, const char* cle) {
  radios[static_cast<std::size_t>(entier(m, cle, 0, 0, static_cast<int>(radios.size()) - 1))]->SetValue(true);
}

// Works with any table whose rows have a choix member; the labels keep the order of the rows,
// which the kept positions rely on.
template <class Table>
std::vector<std::string> choix_de(const Table& table) {
  std::vector<std::string> libelles;
  for (const auto& ligne : table) libelles.emplace_back(ligne.choix);
  return libelles;
}

// The grey comes from the system colours, so notes follow the user's theme.
wxStaticText* note(wxWindow* parent, const char* texte) {
  auto* t = cree<wxStaticText>(parent, wxID_ANY, wx(texte));
  t->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  return t;
}

wxBoxSizer* colonne_radios(const std::vector<wxRadioButton*>& radios, int bord) {
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  for (auto* r : radios) boite->Add(r, 0, wxBOTTOM, bord);
  return boite;
}

// "Tournoi :" and the list, "Onglet :" and the tab buttons.
wxFlexGridSizer* grille_onglets(wxWindow* page, wxWindow* liste, const std::vector<wxRadioButton*>& radios) {
  // Two columns filled row by row, so the order of the Add calls decides which label stands beside
  // which control.
  auto* grille = cree<wxFlexGridSizer>(2, 8, 8);
  grille->Add(cree<wxStaticText>(page, wxID_ANY, wx("Tournoi :")), 0, wxALIGN_CENTER_VERTICAL);
  grille->Add(liste, 0, wxALIGN_CENTER_VERTICAL);
  // Aligned to the top, with 2 pixels of shift, to sit beside the first radio button and not
  // halfway down the column.
  grille->Add(cree<wxStaticText>(page, wxID_ANY, wx("Onglet :")), 0, wxALIGN_TOP | wxTOP, 2);
  grille->Add(colonne_radios(radios, 4));
  return grille;
}

// The match is case-sensitive. A text that is no longer in the list, such as a tournament since
// closed, falls back to the first entry, so the list must not be empty.
void selectionner(wxChoice* liste, const std::string& texte) {
  const int i = liste->FindString(wx(texte), true);
  liste->SetSelection(i == wxNOT_FOUND ? 0 : i);
}

}  // namespace

// When the caller gives no memory, the dialog's own empty object stands in for it: the pages then
// find no key and take their defaults.
DialoguePiloter::DialoguePiloter(wxWindow* parent, const std::vector<std::string>& noms,
                                 const std::vector<std::string>& tournois, const std::string& dossier,
                                 json* memoire_, bool websocket)
    : wxDialog(parent, wxID_ANY, wx(std::string(TITRE) + " - Piloter les appareils"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      propre_(json::object()),
      memoire(memoire_ ? *memoire_ : propre_) {
  auto* principal = cree<wxBoxSizer>(wxVERTICAL);
  std::string liste;
  for (const auto& n : noms) liste += (liste.empty() ? "" : ", ") + n;
  principal->Add(cree<wxStaticText>(this, wxID_ANY, wx("Appareil(s) : " + liste)), 0, wxALL, 12);

  classeur = cree<wxNotebook>(this, wxID_ANY);
  std::vector<wxPanel*> panneaux;
  // One panel for each name but the last: the settings page, added further down, is a window of
  // its own class. Writing i + 1 < size() avoids the unsigned wrap-around that size() - 1 would
  // give on an empty table.
  for (std::size_t i = 0; i + 1 < ONGLETS_PILOTER.size(); ++i) panneaux.push_back(cree<wxPanel>(classeur));
  _page_pages(panneaux[0]);
  _page_rondes(panneaux[1], tournois);
  _page_pointage(panneaux[2], tournois);
  _page_fichier(panneaux[3], dossier);
  _page_album(panneaux[4]);
  _page_texte(panneaux[5]);
  // The tabs must follow the order of ONGLETS_PILOTER, because sorte() and _premiere_page()
  // convert between a tab index and a name through that table.
  for (std::size_t i = 0; i < panneaux.size(); ++i) classeur->AddPage(panneaux[i], wx(ONGLETS_PILOTER[i]));
  // The page calls _maj() back. A call made before the buttons exist does no harm, as _maj()
  // returns when it finds no OK button.
  page_reglages = cree<PageReglages>(classeur, tournois, noms.size() == 1, [this] { _maj(); });
  classeur->AddPage(page_reglages, wx("Réglages"));
  marque = std::make_unique<common3::ui::MarqueOnglets>(classeur);
  principal->Add(classeur, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);

  if (!websocket)
    principal->Add(note(this,
                        "WebSocket désactivé (Fichier > Options...) : la page s'ouvrira au prochain "
                        "rafraîchissement de l'appareil (20 s au plus)."),
                   0, wxLEFT | wxRIGHT | wxTOP, 12);
  auto* boutons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
  // The buttons get their labels before the sizer is fitted, so their width counts in the size of
  // the dialog.
  FindWindow(wxID_OK)->SetLabel(wx("Afficher"));
  FindWindow(wxID_CANCEL)->SetLabel(wx("Annuler"));
  principal->Add(boutons, 0, wxEXPAND | wxALL, 12);
  SetSizerAndFit(principal);

  // The page is chosen before the handlers are bound, so this selection does not run _maj()
  // through them; the single call at the end sets the button's first state.
  _premiere_page();
  classeur->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& evt) {
    // Skip() lets the other handlers of the event run too.
    evt.Skip();
    _maj();
  });
  fichier->Bind(wxEVT_FILEPICKER_CHANGED, [this](wxFileDirPickerEvent&) { _maj(); });
  album->Bind(wxEVT_DIRPICKER_CHANGED, [this](wxFileDirPickerEvent&) { _maj(); });
  texte->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _maj(); });
  _maj();
  CentreOnParent();
}

// Defined here, where the type held by the marque pointer is complete, as its deletion requires.
DialoguePiloter::~DialoguePiloter() = default;

void DialoguePiloter::_page_pages(wxWindow* page) {
  std::vector<std::string> libelles;
  for (const auto& p : PAGES) libelles.emplace_back(p.libelle);
  pages = _radios(page, libelles);
  cocher(pages, memoire, "page");
  page->SetSizer(_marge(colonne_radios(pages, 6)));
}

void DialoguePiloter::_page_rondes(wxWindow* page, const std::vector<std::string>& tournois) {
  wxArrayString tags;
  for (const auto& t : tournois) tags.Add(wx(t));
  tournoi = cree<wxChoice>(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, tags);
  // Skipped for an empty list, where there is no entry 0 to fall back to.
  if (!tournois.empty()) selectionner(tournoi, texte_de(memoire, "tournoi"));
  onglets = _radios(page, choix_de(ONGLETS));
  cocher(onglets, memoire, "onglet");
  // With no tournament, a plain text takes the place of the list in the grid. The list still
  // exists but is hidden, because _maj() asks it for its count.
  wxWindow* liste = tournoi;
  if (tournois.empty()) {
    liste = cree<wxStaticText>(page, wxID_ANY, wx("aucun tournoi chargé"));
    tournoi->Hide();
  }
  page->SetSizer(_marge(grille_onglets(page, liste, onglets)));
}

void DialoguePiloter::_page_pointage(wxWindow* page, const std::vector<std::string>& tournois) {
  wxArrayString tags;
  // Placed first so that it is also the fallback of selectionner(): a kept tournament that is no
  // longer loaded leads to this entry.
  tags.Add(wx(TOUS_TOURNOIS));
  for (const auto& t : tournois) tags.Add(wx(t));
  tournoi_pointage = cree<wxChoice>(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, tags);
  const std::string garde = texte_de(memoire, "tournoi_pointage");
  selectionner(tournoi_pointage, garde.empty() ? std::string(TOUS_TOURNOIS) : garde);
  onglets_pointage = _radios(page, choix_de(ONGLETS_POINTAGE));
  cocher(onglets_pointage, memoire, "onglet_pointage");
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(grille_onglets(page, tournoi_pointage, onglets_pointage), 0, wxBOTTOM, 10);
  boite->Add(note(page, "La personne qui tient l'appareil peut ensuite changer d'onglet ou de tournoi."));
  page->SetSizer(_marge(boite));
}

void DialoguePiloter::_page_fichier(wxWindow* page, const std::string& dossier) {
  fichier = cree<wxFilePickerCtrl>(page, wxID_ANY, wx(texte_de(memoire, "fichier")), wx("Fichier à afficher"),
                                   wx(FILTRE_DOCUMENTS), wxDefaultPosition, wxSize(LARGEUR_CHEMIN, -1),
                                   wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL);
  if (!dossier.empty()) fichier->SetInitialDirectory(wx(dossier));
  fichier->GetPickerCtrl()->SetLabel(wx("Parcourir..."));
  fichier->SetToolTip(wx(
      "Par exemple une édition de qovi (dossier out du tournoi : classement, appariements...), un PDF, une "
      "image (plan de salle, affiche), un texte ou un CSV ; envoyé tel qu'il est au moment de l'envoi (20 Mo "
      "au plus)"));
  defilement_fichier =
      cree<wxCheckBox>(page, wxID_ANY, wx("Défilement vertical (le document défile lentement)"));
  defilement_fichier->SetValue(booleen(memoire, "defilement_fichier", true));
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(cree<wxStaticText>(page, wxID_ANY,
                                wx("Page HTML (par exemple une édition de qovi, dossier out du tournoi), "
                                   "PDF, image, texte ou CSV :")),
             0, wxBOTTOM, 4);
  boite->Add(fichier, 0, wxEXPAND | wxBOTTOM, 8);
  boite->Add(defilement_fichier);
  page->SetSizer(_marge(boite));
}

void DialoguePiloter::_page_album(wxWindow* page) {
  album = cree<wxDirPickerCtrl>(page, wxID_ANY, wx(texte_de(memoire, "album")), wx("Dossier des photos"),
                                wxDefaultPosition, wxSize(LARGEUR_CHEMIN, -1),
                                wxDIRP_DIR_MUST_EXIST | wxDIRP_USE_TEXTCTRL);
  album->GetPickerCtrl()->SetLabel(wx("Parcourir..."));
  album->SetToolTip(
      wx("Photos jpg, png, gif, webp du dossier ; lu en direct : une photo ajoutée entre dans le "
         "diaporama au tour suivant"));
  // The control and the reader share the bounds 2 to 600; change them together. A kept 900 shows
  // as 600.
  album_duree = cree<wxSpinCtrl>(page, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 2, 600, entier(memoire, "album_duree", 8, 2, 600));
  largeur_champ_nombre(album_duree, 70);
  album_aleatoire = cree<wxCheckBox>(page, wxID_ANY, wx("Ordre aléatoire"));
  album_aleatoire->SetValue(booleen(memoire, "album_aleatoire", false));
  album_legende = cree<wxCheckBox>(page, wxID_ANY, wx("Nom de la photo en légende"));
  album_legende->SetValue(booleen(memoire, "album_legende", false));
  auto* aide =
      note(page,
           "Les photos sont réduites pour les appareils, une seule fois : aperçus gardés dans le dossier "
           "caché .qoviweb_album du dossier des photos (dans QoviData si l'on ne peut pas y écrire).");
  // Wrapped by hand, as a long label on one line would widen the whole dialog.
  aide->Wrap(470);
  auto* duree = cree<wxBoxSizer>(wxHORIZONTAL);
  duree->Add(cree<wxStaticText>(page, wxID_ANY, wx("Durée de chaque photo :")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  duree->Add(album_duree, 0, wxRIGHT, 6);
  duree->Add(cree<wxStaticText>(page, wxID_ANY, wx("secondes")), 0, wxALIGN_CENTER_VERTICAL);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(cree<wxStaticText>(page, wxID_ANY, wx("Dossier des photos :")), 0, wxBOTTOM, 4);
  boite->Add(album, 0, wxEXPAND | wxBOTTOM, 8);
  boite->Add(duree, 0, wxBOTTOM, 8);
  boite->Add(album_aleatoire, 0, wxBOTTOM, 4);
  boite->Add(album_legende, 0, wxBOTTOM, 10);
  boite->Add(aide);
  page->SetSizer(_marge(boite));
}

void DialoguePiloter::_page_texte(wxWindow* page) {
  titre =
      cree<wxTextCtrl>(page, wxID_ANY, wx(texte_de(memoire, "titre")), wxDefaultPosition, wxSize(360, -1));
  // The hint is grey text shown while the field is empty; it is not part of the value.
  titre->SetHint(wx("Message"));
  texte = cree<wxTextCtrl>(page, wxID_ANY, wx(texte_de(memoire, "texte")), wxDefaultPosition,
                           wxSize(LARGEUR_CHEMIN, 160), wxTE_MULTILINE);
  texte->SetToolTip(wx("HTML (<h1>, <p>, <b>, <table>...) ou texte simple : retours à la ligne gardés"));
  defilement_texte =
      cree<wxCheckBox>(page, wxID_ANY, wx("Défilement vertical (si le texte dépasse l'écran)"));
  defilement_texte->SetValue(booleen(memoire, "defilement_texte", false));
  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne->Add(cree<wxStaticText>(page, wxID_ANY, wx("Titre :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  ligne->Add(titre, 1);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(ligne, 0, wxEXPAND | wxBOTTOM, 8);
  boite->Add(texte, 1, wxEXPAND | wxBOTTOM, 6);
  boite->Add(note(page,
                  "HTML ou texte simple, affiché dans le corps de la page ; le titre va dans l'en-tête de "
                  "qoviweb."),
             0, wxBOTTOM, 8);
  boite->Add(defilement_texte);
  page->SetSizer(_marge(boite));
}

// The page of the last closing; an index kept by an earlier version names a page of its layout.
void DialoguePiloter::_premiere_page() {
  // A name is used as it is, while an older index goes through ANCIENNES_PAGES: 2 meant "Fichier",
  // whose panel now stands at index 3. A boolean is read as 0 or 1.
  std::string nom = "Rondes";
  if (const auto it = memoire.find("classeur"); it != memoire.end()) {
    if (it->is_boolean())
      nom = ANCIENNES_PAGES[it->get<bool>() ? 1 : 0];
    else if (it->is_number())
      nom = ANCIENNES_PAGES[static_cast<std::size_t>(entier(memoire, "classeur", 1, 0, 4))];
    else if (it->is_string())
      nom = it->get<std::string>();
  }
  // A name that is not in the table opens index 1, the panel filled by _page_rondes().
  const auto p = std::find(ONGLETS_PILOTER.begin(), ONGLETS_PILOTER.end(), nom);
  classeur->SetSelection(p == ONGLETS_PILOTER.end() ? 1
                                                    : static_cast<std::size_t>(p - ONGLETS_PILOTER.begin()));
}

// Puts a 12 pixel border around the content of a page; the content stretches with the page.
wxSizer* DialoguePiloter::_marge(wxSizer* contenu) {
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(contenu, 1, wxEXPAND | wxALL, 12);
  return boite;
}

// Gives an empty string when no page is selected (index -1); _maj() then leaves the button
// enabled.
std::string DialoguePiloter::sorte() const {
  const int i = classeur->GetSelection();
  return i < 0 ? std::string() : ONGLETS_PILOTER[static_cast<std::size_t>(i)];
}

// Runs at each page change and at each edit of the file, folder or text. A page without a test
// below keeps the button enabled, since one of its radio buttons is ticked from the start.
void DialoguePiloter::_maj() {
  auto* ok = FindWindow(wxID_OK);
  if (!ok) return;
  const std::string s = sorte();
  ok->SetLabel(wx(s == "Réglages" ? "Appliquer" : "Afficher"));
  // With an error code, is_directory() returns false on a failure instead of throwing, so a
  // half-typed folder path just disables the button.
  std::error_code ec;
  bool actif = true;
  if (s == "Rondes")
    actif = tournoi->GetCount() > 0;
  else if (s == "Fichier")
    actif = !fichier->GetPath().empty();
  else if (s == "Album")
    actif = std::filesystem::is_directory(common3::ui::chemin(album->GetPath()), ec);
  else if (s == "Texte")
    actif = !texte->GetValue().Strip(wxString::both).empty();
  else if (s == "Réglages")
    actif = !page_reglages->reglages().first.empty();
  ok->Enable(actif);
}

}  // namespace qw::fenetre
