/*
 * Gathers the option pages in one notebook and saves them with a single button. The constructor
 * reads qovi.xni into `doc`; when that fails the dialog still opens, the engine page works on the
 * empty `vide_`, and the save leaves that file alone. `_enregistrer` runs the checks that can
 * refuse first, then lets each page store its part, and writes the shared document last. The
 * dialog closes only after all of this has succeeded. Tabs are reached by code through `onglets`,
 * since their positions depend on which pages were created.
 */
#include "options/options_dialog.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/dialogues/fin_dialogue.h"
#include "appariement/configuration/parametres.h"
#include "avis/onglets.h"
#include "avis/onglets_gtk.h"
#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "base/dialogues/dialogue.h"
#include "options/donnees/page_base.h"
#include "options/donnees/page_donnees.h"
#include "fenetre/resources.h"
#include "menu/main_menu.h"
#include "options/moteur/page_moteur.h"
#include "player_search/commun/aides_recherche.h"
#include "possession.h"
#include "reference/reglages_xni.h"
#include "options/preferences/page_affichage.h"
#include "options/preferences/page_classement.h"
#include "options/preferences/page_langue.h"
#include "options/preferences/page_maj.h"
#include "options/preferences/page_raccourcis.h"
#include "options/preferences/page_rapports.h"
#include "services/langues/langues.h"
#include "services/paquet.h"
#include "services/reglages/config.h"
#include "services/reglages/qovi_xni.h"
#include "traduction.h"

namespace qovi::forms::options {

namespace fs = std::filesystem;
using common3::ui::cree;
using common3::ui::wx;

namespace {

// The tool tip of the control under the pointer, in grey under the notebook.
wxWindow* zone_aide_sizer(wxWindow* fenetre, wxSizer* sizer, int marge) {
  auto* texte = cree<wxStaticText>(fenetre, wxID_ANY, wxString());
  griser(texte);
  // Room for two lines is kept even when the text is empty, so the help can change without moving
  // the buttons below.
  texte->SetMinSize(wxSize(-1, 2 * texte->GetCharHeight()));
  sizer->Add(texte, 0, wxEXPAND | wxLEFT | wxRIGHT, marge);
  // `SetLabelText` shows an ampersand as it is, where `SetLabel` would take it as a shortcut mark.
  brancher_aide(fenetre, [texte](const std::string& aide) { texte->SetLabelText(wx(aide)); }, {texte});
  return texte;
}

}  // namespace

common3::XniFile ouvrir_app_xni() {
  // Creates the file when there is none, so that a first start has something to read.
  if (!db::reglages_presents(appariement::app_xni())) app::creer_qovi_xni();
  return db::lire_reglages(appariement::app_xni());
}

OptionsDialog::OptionsDialog(wxWindow* parent, int onglet, const std::optional<std::string>& provider)
    : wxDialog(parent, wxID_ANY, wx(std::string("Options de ") + app::TITRE), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  SetIcons(app::resources::ressources().app_icons());
  try {
    doc = ouvrir_app_xni();
  } catch (const std::exception& e) {
    // Unreadable, unparsable or not UTF-8: the dialog still opens and leaves qovi.xni alone.
    error(parent, db::reglages_illisibles(appariement::app_xni()).string() + " :\n" + e.what(), "Options");
  }
  nb = cree<wxNotebook>(this, wxID_ANY);
  // The page keeps a reference to the document it receives, so `doc` must not be reset or replaced
  // while the page exists.
  moteur = cree<PageMoteur>(nb, doc ? *doc : vide_);
  nb->AddPage(moteur, wx("Appariements"));
  base = cree<PageBase>(nb, provider);
  nb->AddPage(base, wx("Base de référence"));
  raccourcis = cree<PageRaccourcis>(nb);
  nb->AddPage(raccourcis, wx("Raccourcis"));
  // Without the right menu or a second language the page is not created and `langue` stays null.
  // Code that uses it has to test it first.
  if (app::menu::menu_supra() && app::i18n::plusieurs_langues()) {
    langue = cree<PageLangue>(nb);
    nb->AddPage(langue, _("Langue"));
  }
  classement = cree<PageClassement>(nb);
  nb->AddPage(classement, _("Départages"));
  rapports = cree<PageRapports>(nb);
  nb->AddPage(rapports, _("Editions"));
  affichage = cree<PageAffichage>(nb);
  nb->AddPage(affichage, _("Affichage"));
  marque_onglets = std::make_unique<common3::ui::MarqueOnglets>(nb);
  donnees = cree<PageDonnees>(nb);
  nb->AddPage(donnees, _("Données"));
  maj = cree<PageProgramUpdate>(nb);
  nb->AddPage(maj, _("Mises à jour"));
  // `langue` may be entered here as null; `montrer_onglet` allows for it.
  onglets = {{ONGLET_APPARIEMENTS, moteur},   {ONGLET_BASE, base},           {ONGLET_RACCOURCIS, raccourcis},
             {ONGLET_LANGUE, langue},         {ONGLET_AFFICHAGE, affichage}, {ONGLET_MAJ, maj},
             {ONGLET_CLASSEMENT, classement}, {ONGLET_RAPPORTS, rapports},   {ONGLET_DONNEES, donnees}};
  // Needs `onglets` filled, as it looks the page up there.
  montrer_onglet(onglet);

  auto* enregistrer = cree<wxButton>(this, wxID_OK, wx("Enregistrer"));
  // The handler does not call Skip, so the standard closing on wxID_OK does not take place: a
  // refused or failed save keeps the dialog open.
  enregistrer->Bind(wxEVT_BUTTON, &OptionsDialog::_enregistrer, this);
  enregistrer->SetDefault();
  chemin = cree<wxStaticText>(this, wxID_ANY, wxString());
  griser(chemin);
  nb->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    e.Skip();
    _maj_chemin();
  });
  // The first tab was selected before the handler was bound, so its file name has to be set by
  // hand.
  _maj_chemin();

  auto* bas = cree<wxBoxSizer>(wxHORIZONTAL);
  bas->Add(chemin, 1, wxALIGN_CENTER_VERTICAL);
  bas->Add(enregistrer, 0, wxLEFT, 12);
  bas->Add(cree<wxButton>(this, wxID_CANCEL, wx("Annuler")), 0, wxLEFT, 6);
  // Nine tabs are wider than any page: the dialog takes their width, or GTK hides the last ones.
  if (const auto onglets_gtk = common3::ui::largeur_onglets_gtk(nb))
    nb->SetMinSize(wxSize(std::max(nb->GetBestSize().x, *onglets_gtk + 16), -1));
  auto* principal = cree<wxBoxSizer>(wxVERTICAL);
  principal->Add(nb, 1, wxEXPAND | wxALL, 8);
  common3::ui::ajouter_bandeau(this, principal, std::nullopt, 10);
  aide = zone_aide_sizer(this, principal, 10);
  principal->Add(bas, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(principal);
  colorer_saisies(this);
  CentreOnParent();
}

// Defined here, where `MarqueOnglets` is a complete type, as destroying `marque_onglets` requires.
OptionsDialog::~OptionsDialog() = default;

// An unknown code, or a page that was not created, leads to the first tab instead of failing. The
// position is looked up through the page, so adding or removing a tab does not shift the codes.
void OptionsDialog::montrer_onglet(int onglet) {
  const auto it = onglets.find(onglet);
  const int position = it != onglets.end() && it->second ? nb->FindPage(it->second) : wxNOT_FOUND;
  nb->SetSelection(position == wxNOT_FOUND ? 0 : position);
}

// The engine and data pages save to the user's qovi.xni, the others to the configuration file; the
// label names the one for the current tab.
void OptionsDialog::_maj_chemin() {
  wxWindow* page = nb->GetCurrentPage();
  const bool xni = page == moteur || page == donnees;
  chemin->SetLabel(wx("Fichier : " + (xni ? app::xni_utilisateur() : app::chemin_config()).string()));
}

// A user without the federation base is warned once: "Ignorer" is kept with the path it answered for,
// and only another missing path asks again.
constexpr const char* BASE_ABSENTE_IGNOREE = "base_absente_ignoree";

// True means that the save may go on, false that the user wants to see the base tab.
bool OptionsDialog::_ignorer_base_absente() {
  if (app::config().get(BASE_ABSENTE_IGNOREE) == base->path()) return true;
  wxString texte =
      _("Base Locale introuvable :\n{chemin}\n\nLa recherche de joueurs et de clubs ne fonctionnera "
        "pas.\nAller à l'onglet Base de référence ?");
  // The path is inserted after translation, so every translated text must keep the `{chemin}`
  // mark.
  texte.Replace(wx("{chemin}"), base->path().empty() ? _("(aucun fichier choisi)") : wx(base->path()));
  wxMessageDialog boite(this, texte, wx(titre_options()), wxYES_NO | wxICON_WARNING);
  boite.SetYesNoLabels(_("&Oui"), _("&Ignorer"));
  if (boite.ShowModal() == wxID_YES) return false;
  app::config().set(BASE_ABSENTE_IGNOREE, base->path());
  return true;
}

void OptionsDialog::_enregistrer(wxCommandEvent&) {
  // Comes before the other checks. The user is taken to the tab where the base can be chosen, and
  // nothing has been saved yet.
  if (base->absente() && !_ignorer_base_absente()) {
    montrer_onglet(ONGLET_BASE);
    return;
  }
  try {
    // Every check that can refuse comes before anything is written or moved.
    if (doc) moteur->verifier();
    classement->verifier();
    // This page can refuse by returning false, so it goes before the pages that only store. It
    // works on the same document that the engine page completes below.
    if (doc && !donnees->enregistrer(*doc)) return;
    raccourcis->enregistrer();
    if (langue && langue->modifiee()) langue->enregistrer();
    if (affichage->modifiee()) affichage->enregistrer();
    maj->enregistrer();
    classement->enregistrer();
    rapports->enregistrer();
    // The engine page adds its values to the document already passed to the data page, and the
    // file is then written once with both.
    if (doc) {
      moteur->enregistrer(*doc);
      db::enregistrer_reglages(*doc, appariement::app_xni());
    }
  } catch (const std::invalid_argument& e) {
    return error(this, e, "Options");
  } catch (const std::system_error& e) {
    return error(this, e, "Options");
  } catch (const common3::XniError& e) {
    return error(this, e, "Options");
  }
  terminer(*this, wxID_OK);
}

bool OptionsDialog::base_modifiee() const { return base->modifiee(); }

// Compares the stored language with the one the page started from, so the answer becomes true once
// a different language has been saved. Without a language page it is false.
bool OptionsDialog::langue_modifiee() const { return langue && langue->initiale != langue_stockee(); }

}  // namespace qovi::forms::options
