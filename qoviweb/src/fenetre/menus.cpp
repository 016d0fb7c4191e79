// The menu bar, the tool bar and the two lists of recent events.
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "aides/mode_badge.h"
#include "avis/noms_accessibles_gtk.h"
#include "fenetre.h"
#include "images/icones.h"
#include "possession.h"
#include "config.h"
#include "environs/recents.h"
#include "environs/reglages_qovi.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::wx;

namespace {

// Must stay above the tables: several of them concatenate it, and objects at namespace scope in
// one source file are initialised in the order they are written.
const std::string SITE(SITE_EVENEMENTS);

// One menu line. nom is the key for both the command identifier and the icon; in libelle, & marks
// the mnemonic letter and the text after the tab is the keyboard shortcut. coche asks for a check
// item.
struct Entree {
  std::string nom, libelle, aide;
  bool coche = false;
};
using Menu = std::vector<Entree>;  // an empty name is a separator

const Menu FICHIER = {
    {"options", "O&ptions...",
     "Réglages de l'arbitre : port, WebSocket, visionneuse, appareils (qoviweb.xni)"},
    {"config", "&Editer la configuration (qoviweb.xni)",
     "Port, WebSocket, visionneuse : relus au prochain Démarrer"},
    {},
    {"qovi", "&Ouvrir qovi", "Lancer qovi, ou ramener sa fenêtre s'il est ouvert"},
    {},
    {"quitter", "&Quitter\tAlt+F4", ""},
};
// The event menu is split in two tables because the submenu of recent events, filled at run time,
// goes between them.
const Menu EVENEMENT_HAUT = {
    {"nouvel_evenement", "&Nouvel événement...",
     "Créer un event.xni ; une fois enregistré, qoviweb propose de le charger"},
    {"ouvrir", "&Ouvrir un événement...\tCtrl+O", "Charger un fichier event.xni"},
};
// The leading empty entry draws the separator under the recent events submenu.
const Menu EVENEMENT_BAS = {
    {},
    {"afficher_evenement", "&Afficher l'événement...",
     "Page Événement de l'événement chargé, en consultation (tournois, joueurs, règles)"},
    {"evenement", "&Modifier...",
     "Page Événement de l'événement chargé, directement en modification (tournois, couleurs, délais, "
     "connexions, règles) ; rechargé à l'enregistrement"},
    {"emplacement", "Ouvrir l'&emplacement de l'événement",
     "Explorateur Windows sur le dossier de l'événement, event.xni sélectionné"},
    {"recharger", "Rec&harger l'événement\tCtrl+R",
     "Relire event.xni et rouvrir ses tournois (tournois ajoutés ou retirés, fichiers remplacés) ; pauses "
     "gardées"},
    {},
    {"publier", "&Publier...\tCtrl+P",
     "Envoyer l'événement sur " + SITE + " et les tournois sur le site fédéral"},
    {"voir_brisquel", "&Voir sur " + SITE,
     "Page publique de l'événement sur " + SITE + ", dans le navigateur ([brisquel] event_id)"},
};
// "pause" and "annonce" are check items: their tick shows a state, unlike the one-shot commands
// around them.
const Menu SERVEUR = {
    {"demarrer", "&Démarrer\tF5", "Démarrer le serveur web"},
    {"arreter", "&Arrêter\tShift+F5", "Arrêter le serveur web"},
    {},
    {"pause", "Tout mettre en &pause\tF8",
     "Tous les tournois en pause (ou tous repris) : plus d'affichage ni de saisie sur les appareils (rondes, "
     "pointage, fiches des joueurs)",
     true},
    {"pause_tournois", "Pause par &tournoi...\tCtrl+F8",
     "Choisir les tournois en pause (les autres continuent) ; chaque PC du groupe gère ses tournois"},
    {},
    {"annonce", "A&nnonce sur les pages",
     "Bandeau orange en haut des pages : texte du fichier annonce.txt de l'événement", true},
    {"editer_annonce", "&Modifier l'annonce...",
     "Ouvrir annonce.txt (dossier de l'événement) ; vide ou « # » en tête : pas d'annonce"},
    {},
    {"effacer", "&Effacer les messages", "Vider la fenêtre des messages"},
};
const Menu AIDE = {
    {"navigateur", "Ouvrir dans le &navigateur", "Page d'accueil de qoviweb sur ce PC"},
    {"qrcode", "&QR code de l'adresse...",
     "Adresse de qoviweb à scanner par les téléphones et tablettes (aussi : clic sur l'adresse de la barre "
     "d'état)"},
    {},
    {"apropos", "À &propos de qoviweb...", ""},
};

// One tool bar button, with an empty name for a separator as in the menus. nom is looked up in the
// same identifiers, so a button and the menu entry of the same name send the same command.
struct Outil {
  std::string nom, libelle, aide;
  wxItemKind genre = wxITEM_NORMAL;
};
// The two drop-down tools work differently: the arrow of "ouvrir" opens a menu attached by
// maj_recents, while that of "pause" is handled by an event bound in creer_barre_outils.
const std::vector<Outil> OUTILS = {
    {"ouvrir", "Ouvrir", "Ouvrir un événement (flèche : récents)", wxITEM_DROPDOWN},
    {"config", "Configuration", "Editer la configuration (qoviweb.xni)"},
    {"recharger", "Recharger", "Recharger l'événement (Ctrl+R)"},
    {},
    {"demarrer", "Démarrer", "Démarrer le serveur (F5)"},
    {"arreter", "Arrêter", "Arrêter le serveur (Maj+F5)"},
    {"pause", "Pause", "Pause (F8) : tout en pause, ou tout reprendre ; flèche : choisir les tournois",
     wxITEM_DROPDOWN},
    {},
    {"publier", "Publier", "Publier sur " + SITE + " et le site fédéral (Ctrl+P)"},
    {"navigateur", "Navigateur", "Ouvrir dans le navigateur"},
    {"qrcode", "QR code", "QR code de l'adresse, pour les téléphones et tablettes"},
    {},
    {"qovi", "qovi", "Ouvrir qovi"},
};

}  // namespace

// Creates the item under the identifier registered for nom and appends it; the menu then owns it,
// and the returned pointer is only for later access.
wxMenuItem* Fenetre::_element(wxMenu* menu, const std::string& nom, const std::string& libelle,
                              const std::string& aide, int genre) {
  // Brings the plain int back to a wxItemKind; a value other than wxITEM_CHECK gives a normal
  // item.
  const auto kind = genre == wxITEM_CHECK ? wxITEM_CHECK : wxITEM_NORMAL;
  auto* item = cree<wxMenuItem>(menu, ids.at(nom), wx(libelle), wx(aide), kind);
  // GTK check items carry no image: the toolkit's own tick tells a ticked entry from an unticked one.
  if (kind != wxITEM_CHECK) item->SetBitmap(icone(nom, wxSize(16, 16)));
  return menu->Append(item);
}

// Builds the menu bar from the tables. It must run before maj_recents, which uses the submenu and
// the item stored here.
void Fenetre::creer_menus() {
  // Entries are appended, so the order of the calls below is the order on screen.
  auto remplir = [this](wxMenu* menu, const Menu& entrees) {
    for (const auto& e : entrees) {
      if (e.nom.empty())
        menu->AppendSeparator();
      else
        _element(menu, e.nom, e.libelle, e.aide, e.coche ? wxITEM_CHECK : wxITEM_NORMAL);
    }
  };
  auto* barre = cree<wxMenuBar>();
  auto* fichier = cree<wxMenu>();
  remplir(fichier, FICHIER);
  auto* evenement = cree<wxMenu>();
  remplir(evenement, EVENEMENT_HAUT);
  // Left empty here and kept as a member, because its content is rebuilt each time the recent
  // events change.
  menu_recents = cree<wxMenu>();
  item_recents = evenement->AppendSubMenu(menu_recents, wx("Événements &récents"));
  remplir(evenement, EVENEMENT_BAS);
  auto* serveur_ = cree<wxMenu>();
  remplir(serveur_, SERVEUR);
  auto* aide = cree<wxMenu>();
  remplir(aide, AIDE);
  barre->Append(fichier, wx("&Fichier"));
  barre->Append(evenement, wx("É&vénement"));
  barre->Append(serveur_, wx("&Serveur"));
  barre->Append(aide, wx("&?"));
  // The frame takes ownership of the bar, and with it of the menus.
  SetMenuBar(barre);
}

// Builds the tool bar from OUTILS, then an extra restart button in supra mode. It must run before
// maj_recents, which attaches the drop-down list to the "ouvrir" tool.
void Fenetre::creer_barre_outils() {
  barre_outils = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
  // Set before the tools are added and before Realize, which lays the bar out for this size.
  barre_outils->SetToolBitmapSize(TAILLE_ICONES);
  for (const auto& o : OUTILS) {
    if (o.nom.empty())
      barre_outils->AddSeparator();
    else
      barre_outils->AddTool(ids.at(o.nom), wx(o.libelle), icone(o.nom), wx(o.aide), o.genre);
  }
  // Only the arrow sends this event; the main part of the button sends the ordinary "pause"
  // command.
  Bind(
      wxEVT_TOOL_DROPDOWN, [this](wxCommandEvent&) { choisir_pauses(); }, ids.at("pause"));
  if (mode_supra()) {
    barre_outils->AddSeparator();
    barre_outils->AddTool(
        ids.at("redemarrer"), wx("Redémarrer"),
        common3::ui::mode_badge::marquer(icone("redemarrer"), "supra"),
        wx("Redémarrer qoviweb (même événement ; serveur arrêté puis relancé) (mode supra)"));
  }
  // wxWidgets needs this call once the tools are added, otherwise they may not appear.
  barre_outils->Realize();
  common3::ui::nommer_outils(barre_outils);
}

// Rebuilds both lists of recent events, the submenu and the drop-down of the "ouvrir" tool, from
// one reading of the settings. Each line gets its own identifier, and recents_ maps it to the
// path; handlers and map are emptied first, then filled again for the two menus.
void Fenetre::maj_recents() {
  const auto liste = config::recents();
  // Identifiers of removed entries may be handed out again: their paths must not survive.
  for (const auto& [id, chemin] : recents_) Unbind(wxEVT_MENU, &Fenetre::sur_recent, this, id);
  // Comes after the loop above, which needs the old identifiers to unbind their handlers.
  recents_.clear();
  // Serves both menus: it empties the one it is given and adds an item for each path. A path thus
  // has two identifiers in recents_, one in each menu.
  auto remplir = [this, &liste](wxMenu* menu) {
    while (menu->GetMenuItemCount() > 0) menu->Destroy(menu->FindItemByPosition(0));
    for (const auto& chemin : liste) {
      // wxID_ANY makes wxWidgets assign a free identifier, read back below with GetId. The help
      // text holds the path as stored, apart from the label.
      auto* item = cree<wxMenuItem>(menu, wxID_ANY, wx(libelle_recent(chemin)), wx(chemin));
      item->SetBitmap(icone("recent", wxSize(16, 16)));
      menu->Append(item);
      // Bound on the window: a drop-down menu's commands reach it through the tool bar.
      recents_[item->GetId()] = chemin;
      Bind(wxEVT_MENU, &Fenetre::sur_recent, this, item->GetId());
    }
    return menu;
  };
  remplir(menu_recents);
  // With no recent event the submenu is greyed out instead of opening empty.
  item_recents->Enable(!liste.empty());
  // A new menu is made at each update because the tool owns the one it receives and deletes it
  // when replaced.
  barre_outils->SetDropdownMenu(ids.at("ouvrir"), remplir(cree<wxMenu>()));
}

// An identifier absent from recents_ is ignored. The path is passed as a copy, so it stays valid
// even if the list is rebuilt, and the map entry erased, while the event opens.
void Fenetre::sur_recent(wxCommandEvent& evt) {
  const auto chemin = recents_.find(evt.GetId());
  if (chemin != recents_.end()) ouvrir_recent(std::string(chemin->second));
}

// Finds the help of a menu bar item, submenus included, so a recent event gives its path. The two
// special identifiers stand for no item, and an identifier unknown to the bar also gives an empty
// string.
std::string Fenetre::_aide_menu(int ident) const {
  if (ident == wxID_ANY || ident == wxID_NONE) return {};
  const wxMenuItem* item = GetMenuBar()->FindItem(ident);
  return item ? common3::ui::utf8(item->GetHelp()) : std::string();
}

}  // namespace qw::fenetre
