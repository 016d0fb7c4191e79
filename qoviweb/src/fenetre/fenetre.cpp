/*
 * Builds the main window, gives each command name an identifier bound to its action, and carries
 * calls from other threads over to the window thread. The constructor makes identifiers first,
 * then menus, tool bar, tabs and status bar, and only then starts the timers, binds the commands
 * and subscribes to the journal. Hooks that may fire on another thread hold the weak `vie_` and go
 * through `poster()`, which drops their action once the window is gone. Tab labels, whether from
 * the device count or the group panel, all go through `_libelle_onglet()`.
 */
#include "fenetre.h"

#include <wx/accel.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "application.h"
#include "avis/onglets.h"
#include "affichage/barre_etat.h"
#include "aire_de_travail.h"
#include "actions/boites.h"
#include "constantes.h"
#include "images/icones.h"
#include "journal.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::wx;

// Every name used with `ids.at()` must be listed here, since a missing one throws. "recents" gets
// an identifier but has no action in `lier_commandes()`.
const std::vector<std::string> COMMANDES = {
    "ouvrir",
    "recents",
    "emplacement",
    "config",
    "qovi",
    "quitter",
    "demarrer",
    "arreter",
    "pause",
    "navigateur",
    "apropos",
    "effacer",
    "groupe",
    "publier",
    "voir_brisquel",
    "appareils",
    "annonce",
    "editer_annonce",
    "options",
    "evenement",
    "nouvel_evenement",
    "afficher_evenement",
    "qrcode",
    "redemarrer",
    "pause_tournois",
    "recharger",
};

namespace {

std::string titre() {
  if (!config::autre_xni()) return std::string(TITRE);
  return std::string(TITRE) + " - " + config::xni().string();
}

// The banner is off only when the stored state holds the boolean false: `{"annonce": false}` gives
// false, while a missing key or a value of another type gives true.
bool annonce_au_depart() {
  const auto etat = config::lire_etat();
  const auto a = etat.find("annonce");
  return !(a != etat.end() && a->is_boolean() && !a->get<bool>());
}

}  // namespace

// Members are initialised in the order the header declares them: `acces` before the services that
// take it, and `soi_` before `vie_`, which is made from it.
Fenetre::Fenetre(config::Reglages reglages_)
    : wxFrame(nullptr, wxID_ANY, wx(titre()), wxDefaultPosition, wxSize(900, 560)),
      reglages(reglages_),
      groupe(acces),
      serveur(acces, sessions, groupe),
      publication(acces),
      soi_(std::make_shared<Fenetre* const>(this)),
      vie_(soi_) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(config::ICONE, ec)) {
    // Mutes wxWidgets' own error messages for this block only; an icon file that cannot be loaded
    // leaves the bundle empty and `SetIcons` is skipped.
    wxLogNull silence;
    icones = wxIconBundle(common3::ui::wx_chemin(config::ICONE), wxBITMAP_TYPE_ANY);
  }
  if (!icones.IsEmpty()) SetIcons(icones);
  // The hook may be called on the server's thread, so it captures the weak reference instead of
  // `this` and copies the text for the later call.
  groupe.alerte = [vie = vie_](const std::string& texte) {
    poster(vie, [texte](Fenetre& f) { f.boite_groupe(texte); });
  };
  groupe.sur_annonce = [vie = vie_](bool active) {
    poster(vie, [active](Fenetre& f) { f._annonce_reprise(active); });
  };
  acces.definir_annonce_active(annonce_au_depart());
  charger_groupe = [this](const common3::Evenement& ev) { groupe.charger_evenement(ev); };

  // Must precede the menus, tool bar and tabs: the accelerators already look up "appareils" and
  // "groupe" in `ids`.
  for (const auto& nom : COMMANDES) ids[nom] = wxWindow::NewControlId();
  creer_menus();
  creer_barre_outils();
  construire_onglets();

  barre_etat = cree<BarreEtat>(
      this, [this] { clic_alerte(); }, [this] { afficher_qr(); });
  SetStatusBar(barre_etat);
  // Stops the frame from writing menu help into a pane by itself; the two handlers below show and
  // end it through `barre_etat`.
  SetStatusBarPane(-1);
  Bind(wxEVT_MENU_HIGHLIGHT, [this](wxMenuEvent& evt) { barre_etat->aide(_aide_menu(evt.GetMenuId())); });
  Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& evt) {
    evt.Skip();
    barre_etat->fin_aide();
  });

  signature_config = config::signature(config::xni());
  verification.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { surveiller(); });
  verification.Start(VERIFICATION);
  minuterie_version.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { verifier_version(); });
  minuterie_version.Start(PERIODE_VERSION);
  // A repeating timer first fires after a whole period, so this one-shot timer sets the delay of
  // the first check separately.
  premiere_version_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { verifier_version(); });
  premiere_version_.StartOnce(PREMIERE_VERSION);
  Bind(wxEVT_CLOSE_WINDOW, &Fenetre::on_close, this);
  lier_commandes();
  // The journal never forgets a subscriber: it holds the window only weakly.
  journal.abonner([vie = vie_](const std::string& niveau, const std::string& ligne) {
    // Both strings are copied because the references are no longer valid when the posted action
    // runs.
    poster(vie, [niveau, ligne](Fenetre& f) { f._ajouter(niveau, ligne); });
  });
  maj_recents();
  maj_etat();
  dans_l_aire_de_travail(*this);
}

Fenetre::~Fenetre() {
  // Expires `vie_` first, so actions still queued find no window. The children then go while the
  // members their callbacks use still exist; left to the base class, they would outlive those
  // members.
  soi_.reset();
  DestroyChildren();
}

void Fenetre::poster(const Vie& vie, std::function<void(Fenetre&)> action) {
  // This early test merely avoids useless queuing. The `lock()` inside the queued call decides,
  // because the window can end between the two; it runs on the window thread, where the window is
  // also destroyed. Even when called from that thread, the action is deferred, not run at once.
  if (vie.expired() || !wxTheApp) return;
  wxTheApp->CallAfter([vie, action = std::move(action)] {
    if (auto f = vie.lock()) common3::ui::proteger([&] { action(**f); }, *f);
  });
}

void Fenetre::boite_groupe(const std::string& texte) {
  avertir(this, texte, std::string(TITRE) + " - mot de passe arbitre");
}

void Fenetre::construire_onglets() {
  auto* racine = cree<wxPanel>(this);
  onglets = cree<wxNotebook>(racine, wxID_ANY);
  auto* images = cree<wxImageList>(16, 16);
  // The order gives the image indexes 0 to 3 passed to `AddPage` below.
  for (const char* nom : {"messages", "tournois", "appareils", "groupe"})
    images->Add(icone(nom, wxSize(16, 16)));
  // The notebook takes ownership of the list and deletes it.
  onglets->AssignImageList(images);

  auto* page = cree<wxPanel>(onglets);
  texte = cree<wxTextCtrl>(page, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_BESTWRAP);
  texte->SetFont(
      wxFont(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wx("Consolas")));
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(texte, 1, wxEXPAND | wxALL, 4);
  page->SetSizer(boite);
  onglets->AddPage(page, wx("Messages"), false, 0);

  auto& g = greffons();
  panneau_tournois = g.panneau_tournois(onglets, *this);
  onglets->AddPage(panneau_tournois, wx("Tournois"), false, 1);
  // Bound once `panneau_tournois` is set, so a page change caused by a later `AddPage` finds it.
  // `Skip()` leaves the event to the notebook's own handling too.
  onglets->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& evt) {
    evt.Skip();
    panneau_tournois->maj(true);
  });
  // `appareils` is assigned only after its page is added: a count reported while the panel is
  // being built finds it null and is ignored.
  Onglet* devices = g.panneau_appareils(onglets, *this, [this](int n) { _onglet_appareils(n); });
  onglets->AddPage(devices, wx("Appareils"), false, 2);
  appareils = devices;
  panneau_groupe =
      g.panneau_groupe(onglets, *this, [this](wxWindow* p, const std::string& l) { _libelle_onglet(p, l); });
  onglets->AddPage(panneau_groupe, wx("Groupe"), false, 3);

  wxAcceleratorEntry entrees[2];
  entrees[0].Set(wxACCEL_CTRL | wxACCEL_SHIFT, 65, ids.at("appareils"));
  entrees[1].Set(wxACCEL_CTRL, 71, ids.at("groupe"));
  SetAcceleratorTable(wxAcceleratorTable(2, entrees));
  marque_onglets = std::make_unique<common3::ui::MarqueOnglets>(onglets);
  auto* principal = cree<wxBoxSizer>(wxVERTICAL);
  principal->Add(onglets, 1, wxEXPAND | wxTOP, 3);
  racine->SetSizer(principal);
  // Comes after `marque_onglets` is created, because `_libelle_onglet()` ignores labels before
  // that; with no device the tab reads "Appareils (0)".
  _onglet_appareils(static_cast<int>(sessions.appareils().size()));
}

void Fenetre::lier_commandes() {
  const std::map<std::string, std::function<void()>> table = {
      {"ouvrir", [this] { choisir_evenement(); }},
      {"emplacement", [this] { ouvrir_emplacement(); }},
      {"config", [this] { editer_configuration(); }},
      {"qovi", [this] { ouvrir_qovi(); }},
      {"quitter", [this] { Close(); }},
      {"demarrer", [this] { demarrer(); }},
      {"arreter", [this] { arreter(); }},
      {"pause", [this] { basculer_pause(); }},
      {"navigateur", [this] { ouvrir_navigateur(); }},
      {"qrcode", [this] { afficher_qr(); }},
      {"apropos", [this] { a_propos(); }},
      {"effacer", [this] { texte->Clear(); }},
      {"groupe", [this] { afficher_groupe(); }},
      {"publier", [this] { publier(); }},
      {"appareils", [this] { afficher_appareils(); }},
      {"annonce", [this] { basculer_annonce(); }},
      {"editer_annonce", [this] { editer_annonce(); }},
      {"options", [this] { options(); }},
      {"voir_brisquel", [this] { voir_brisquel(); }},
      {"evenement", [this] { editer_evenement(true); }},
      {"nouvel_evenement", [this] { nouvel_evenement(); }},
      {"afficher_evenement", [this] { editer_evenement(false); }},
      {"redemarrer", [this] { redemarrer(); }},
      {"pause_tournois", [this] { choisir_pauses(); }},
      {"recharger", [this] { recharger(); }},
  };
  // Each handler keeps its own copy of the action, as `table` ends with this method. Menu items
  // and accelerators share an identifier, so one binding serves both.
  for (const auto& [nom, action] : table)
    Bind(
        wxEVT_MENU, [action](wxCommandEvent&) { action(); }, ids.at(nom));
}

void Fenetre::_onglet_appareils(int nombre) {
  if (!appareils) return;
  _libelle_onglet(appareils, "Appareils (" + std::to_string(nombre) + ")");
}

void Fenetre::_libelle_onglet(wxWindow* page, const std::string& libelle) {
  if (!marque_onglets) return;
  const int i = onglets->FindPage(page);
  if (i == wxNOT_FOUND) return;
  onglets->SetPageText(static_cast<size_t>(i), wx(libelle));
  // The marks are placed again in a later turn of the event loop, after the new label is set.
  poster([](Fenetre& f) { f.marque_onglets->placer(); });
}

void Fenetre::informer_barre(const std::string& texte, const std::vector<std::string>& remarques,
                             std::optional<common3::ui::Niveau> niveau) {
  common3::ui::montrer_dans_barre(barre_etat, BarreEtat::ETAT, texte, remarques, niveau);
  // The logged line comes back through the journal subscription and so reaches the message pane as
  // well, a little later.
  journal.info(common3::ui::texte_complet(texte, remarques));
}

void Fenetre::afficher_groupe() {
  onglets->SetSelection(static_cast<size_t>(onglets->FindPage(panneau_groupe)));
}
void Fenetre::afficher_appareils() {
  onglets->SetSelection(static_cast<size_t>(onglets->FindPage(appareils)));
}

}  // namespace qw::fenetre
