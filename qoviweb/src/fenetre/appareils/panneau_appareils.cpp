/*
 * Shows the devices known to the sessions in a list refreshed by a timer, and sends pages,
 * settings or referee logouts to the chosen ones. `maj` rebuilds the data on each tick but touches
 * the list as little as it can, so that scrolling and checks aren't disturbed. Checks are held in
 * `coches` by identifier, not by row, and so survive a rebuild; `ids` links each row to its
 * device. For piloting, `afficher_page` settles the devices, `_choisir` runs the dialog and turns
 * its answer into a `Pilotage`, and the server then gets the order. Button states follow from
 * `coches` and `arbitres`, so `_boutons` must run after either changes.
 */
#include "appareils/panneau_appareils.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <tuple>

#include "actions/boites.h"
#include "appareils/dialogue_piloter.h"
#include "appareils/vocabulaire.h"
#include "config.h"
#include "constantes.h"
#include "fenetre.h"
#include "journal.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr const char* SANS_NOM = "(sans nom)";
constexpr int RELANCE = 500;

// Named devices first by lower-cased name (code points), then by identifier.
auto cle_tri(const json& a) {
  const std::string nom = texte_de(a, "nom");
  // False sorts before true, so a device named "zoe" comes before an unnamed one whatever its
  // identifier. The identifier settles equal names and keeps the rows from swapping between
  // refreshes.
  return std::make_tuple(nom.empty(), wx(nom).Lower().ToStdWstring(), texte_de(a, "id"));
}

// The cells must follow the order of COLONNES, with the name in column 0, where `selection` and
// `_remplir` read it. A count of requests that is missing or not a number shows as "0".
std::vector<std::string> ligne(const json& a, const Serveur& serveur) {
  const std::string nom = texte_de(a, "nom");
  const auto requetes = a.find("requetes");
  return {nom.empty() ? SANS_NOM : nom,
          texte_de(a, "id"),
          adresse_ip(a),
          a.value("arbitre", false) ? "oui" : "",
          heure(a.value("vu", 0.0)),
          requetes != a.end() && requetes->is_number() ? std::to_string(requetes->get<long long>()) : "0",
          page_affichee(a, &serveur)};
}

std::string joindre(const PanneauAppareils::Choisis& choisis) {
  std::string noms;
  for (const auto& c : choisis) noms += (noms.empty() ? "" : ", ") + c.second;
  return noms;
}

std::vector<std::string> identifiants(const PanneauAppareils::Choisis& choisis) {
  std::vector<std::string> ids;
  for (const auto& c : choisis) ids.push_back(c.first);
  return ids;
}

// Anything but an object under "piloter" is replaced by an empty object, because the dialog writes
// its choices into this value by key.
json memoire_gardee() {
  const auto etat = config::lire_etat();
  const auto it = etat.find("piloter");
  return it != etat.end() && it->is_object() ? *it : json::object();
}

}  // namespace

PanneauAppareils::PanneauAppareils(wxWindow* parent, Fenetre& principale_, ChangementNombre changement_)
    : Onglet(parent),
      principale(principale_),
      changement(std::move(changement_)),
      timer(this),
      relance_(this) {
  titre = cree<wxStaticText>(this, wxID_ANY, wxString());
  liste = cree<wxListCtrl>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
  liste->EnableCheckBoxes();
  for (std::size_t i = 0; i < COLONNES.size(); ++i) {
    const std::string t = COLONNES[i].titre;
    liste->InsertColumn(static_cast<long>(i), wx(t),
                        t == "Requêtes" ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, COLONNES[i].largeur);
  }
  auto* aide =
      cree<wxStaticText>(this, wxID_ANY,
                         wx("Cochez les appareils à piloter (double-clic : cet appareil seul). Le nom se "
                            "donne sur l'appareil : page Info (ⓘ)."));
  aide->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  afficher = cree<wxButton>(this, wxID_ANY, wx("Piloter..."));
  afficher->SetToolTip(wx(
      "Les appareils cochés ouvrent la page choisie : page simple, rondes (vidéoprojecteur : onglet Défil), "
      "fichier (page HTML, PDF, image...), album photo ou texte saisi"));
  afficher->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { afficher_page(); });
  bouton_deconnecter = cree<wxButton>(this, wxID_ANY, wx("Déconnecter l'arbitre"));
  bouton_deconnecter->SetToolTip(
      wx("Les appareils cochés connectés comme arbitre repassent en lecture seule (chez tous les membres du "
         "groupe)"));
  bouton_deconnecter->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { deconnecter(); });

  auto* rangee = cree<wxBoxSizer>(wxHORIZONTAL);
  rangee->Add(afficher, 0, wxRIGHT, 6);
  rangee->Add(bouton_deconnecter, 0, wxRIGHT, 12);
  rangee->Add(aide, 1, wxALIGN_CENTER_VERTICAL);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(titre, 0, wxALL, 8);
  boite->Add(liste, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  boite->Add(rangee, 0, wxEXPAND | wxALL, 8);
  SetSizer(boite);

  // Both timers send their events to this window and their ids tell them apart: one repeats every
  // MAJ, the other fires once after a disconnection.
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { maj(); }, timer.GetId());
  timer.Start(MAJ);
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { maj(); }, relance_.GetId());
  // Read from the state file once; later dialogs share this map by pointer and update it in place.
  memoire = memoire_gardee();
  liste->Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent& e) { _cocher(e.GetIndex(), true); });
  liste->Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent& e) { _cocher(e.GetIndex(), false); });
  // A double-click pilots that device alone and leaves the checks as they are. The row is tested
  // against `ids` before it is used as an index.
  liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
    const long i = e.GetIndex();
    if (i < 0 || i >= static_cast<long>(ids.size())) return;
    afficher_page(Choisis{{ids[static_cast<std::size_t>(i)], utf8(liste->GetItemText(i, 0))}});
  });
  // Comes last because the refresh uses the title, the list and both buttons.
  maj();
}

// Ends in one of three ways: same texts, the list isn't touched; same devices in the same order,
// just the changed cells are written; otherwise `_remplir` makes the rows again.
void PanneauAppareils::maj(bool forcer) {
  if (forcer) _signature.reset();
  const Serveur& serveur = principale.serveur;
  auto appareils = principale.sessions.appareils();
  std::stable_sort(appareils.begin(), appareils.end(),
                   [](const json& a, const json& b) { return cle_tri(a) < cle_tri(b); });
  Lignes lignes;
  Forme forme;
  int nommes = 0;
  // Rebuilt on each pass, before the early return. A change of referee also changes a cell text,
  // so the buttons are still updated in that case.
  arbitres.clear();
  for (const auto& a : appareils) {
    lignes.push_back(ligne(a, serveur));
    const bool nomme = !texte_de(a, "nom").empty();
    forme.emplace_back(texte_de(a, "id"), nomme);
    nommes += nomme;
    if (a.value("arbitre", false)) arbitres.insert(texte_de(a, "id"));
  }
  const int nombre = static_cast<int>(appareils.size());
  titre->SetLabel(wx(std::to_string(nombre) + " appareil(s) depuis le lancement, dont " +
                     std::to_string(nommes) + " avec un nom"));
  // `_nombre` starts empty, so the first refresh reports the count even when it is zero. It is
  // stored before the call, so a refresh started by the callback wouldn't report the same number
  // again.
  if (_nombre != nombre) {
    _nombre = nombre;
    if (changement) changement(nombre);
  }
  // An empty `_signature` equals no list of rows, which is how `forcer` and `deconnecter` get past
  // this test.
  if (_signature == lignes) return;
  _signature = lignes;
  // The form includes whether a device is named because the grey colour is set in `_remplir`
  // alone. A device that gets its first name changes the form, and its row is made again in the
  // normal colour.
  if (_forme == forme) {
    for (std::size_t i = 0; i < lignes.size(); ++i)
      for (std::size_t c = 0; c < lignes[i].size(); ++c)
        if (utf8(liste->GetItemText(static_cast<long>(i), static_cast<int>(c))) != lignes[i][c])
          liste->SetItem(static_cast<long>(i), static_cast<int>(c), wx(lignes[i][c]));
    _boutons();
    return;
  }
  _remplir(lignes, forme);
}

// Checks raised while the rows are made are not the user's.
void PanneauAppareils::_remplir(const Lignes& lignes, const Forme& forme) {
  // `CheckItem` below raises the same event as a click; this flag makes `_cocher` ignore it.
  _remplissage = true;
  liste->Freeze();
  liste->DeleteAllItems();
  // `ids` and `_forme` are replaced along with the rows: row n must stand for `ids[n]`, and the
  // next refresh compares with `_forme` to know whether it can keep the rows.
  ids.clear();
  for (const auto& [id, nomme] : forme) ids.push_back(id);
  _forme = forme;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const long n = static_cast<long>(i);
    liste->InsertItem(n, wx(lignes[i][0]));
    for (std::size_t c = 1; c < lignes[i].size(); ++c)
      liste->SetItem(n, static_cast<int>(c), wx(lignes[i][c]));
    if (lignes[i][0] == SANS_NOM)
      liste->SetItemTextColour(n, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    // The new rows start unchecked, so the checks are put back from `coches`.
    if (coches.contains(ids[i])) liste->CheckItem(n, true);
  }
  liste->Thaw();
  _remplissage = false;
  _boutons();
}

// Goes through the rows, not `coches`, so the result follows the order on screen and leaves out a
// checked identifier that is no longer listed. The name is the shown text, "(sans nom)" for an
// unnamed device.
PanneauAppareils::Choisis PanneauAppareils::selection() const {
  Choisis choisis;
  for (std::size_t n = 0; n < ids.size(); ++n)
    if (coches.contains(ids[n]))
      choisis.emplace_back(ids[n], utf8(liste->GetItemText(static_cast<long>(n), 0)));
  return choisis;
}

void PanneauAppareils::_cocher(long i, bool oui) {
  if (_remplissage || i < 0 || i >= static_cast<long>(ids.size())) return;
  const std::string& id = ids[static_cast<std::size_t>(i)];
  if (oui)
    coches.insert(id);
  else
    coches.erase(id);
  _boutons();
}

void PanneauAppareils::_boutons() {
  afficher->Enable(!selection().empty());
  // One referee among the checked devices is enough to enable the button; `deconnecter` then
  // leaves out the others.
  bouton_deconnecter->Enable(std::any_of(coches.begin(), coches.end(),
                                         [this](const std::string& id) { return arbitres.contains(id); }));
}

void PanneauAppareils::deconnecter() {
  Choisis choisis;
  // The list can be refreshed while the question is open, so the devices are settled beforehand:
  // those named in the question are those disconnected.
  for (auto& c : selection())
    if (arbitres.contains(c.first)) choisis.push_back(std::move(c));
  if (choisis.empty()) return;
  const std::string noms = joindre(choisis);
  const std::string question =
      "Déconnecter l'arbitre sur : " + noms +
      " ?\n\nCes appareils repassent en lecture seule (dans tout le groupe) ; le mot de "
      "passe arbitre est redemandé.";
  if (boite(this, question, std::string(TITRE) + " - Déconnecter l'arbitre",
            wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) != wxID_YES)
    return;
  principale.serveur.deconnecter_arbitres(identifiants(choisis));
  journal.info("Appareils : arbitre déconnecté sur " + noms);
  // The refresh half a second later then compares all cells with the list, even if the texts are
  // the same as before.
  _signature.reset();
  relance_.StartOnce(RELANCE);
}

// The dialog, gone before anything is sent: the choice, or none when cancelled or refused.
std::optional<Pilotage> PanneauAppareils::_choisir(const Choisis& choisis) {
  auto& serveur = principale.serveur;
  std::vector<std::string> tournois;
  if (const auto tags = principale.acces.tags()) tournois = *tags;
  // Remote tournaments are added after the local ones, and a tag known to both appears once.
  for (const auto& t : principale.groupe.tags_distants())
    if (std::find(tournois.begin(), tournois.end(), t) == tournois.end()) tournois.push_back(t);
  std::string dossier;
  if (const auto ev = principale.acces.evenement())
    dossier = std::filesystem::path(ev->chemin).parent_path().string();
  std::vector<std::string> noms;
  for (const auto& c : choisis) noms.push_back(c.second);

  // The dialog refers to `memoire` directly, so `garder` changes the panel's own map. While the
  // server is inactive, the last argument is true whatever `serveur.websocket` says.
  DialoguePiloter dialogue(this, noms, tournois, dossier, &memoire, !serveur.actif() || serveur.websocket);
  const bool ok = dialogue.ShowModal() == wxID_OK;
  // Called before the result is tested, so a cancelled dialog also keeps its choices for the next
  // opening.
  dialogue.garder();
  if (!ok) return std::nullopt;
  std::string refus;
  try {
    // Must run while `dialogue` still exists, since it reads the controls. Of what it may throw,
    // the two types caught here become a warning and an empty result; others pass through to the
    // caller.
    return dialogue.action(serveur);
  } catch (const std::invalid_argument& e) {
    refus = e.what();
  } catch (const std::system_error& e) {
    refus = e.what();
  }
  boite(this, "Page impossible à envoyer :\n" + refus, std::string(TITRE) + " - Piloter les appareils",
        wxOK | wxICON_WARNING);
  return std::nullopt;
}

void PanneauAppareils::afficher_page(std::optional<Choisis> choisis) {
  // A double-click passes its own device; the button passes none and takes the checked ones.
  if (!choisis) choisis = selection();
  if (choisis->empty()) return;
  const auto p = _choisir(*choisis);
  if (!p) return;
  auto& serveur = principale.serveur;
  const auto clients = identifiants(*choisis);
  // The kind decides how `quoi` is read: a settings map is passed on as json, while for a page it
  // holds the address as a string.
  if (p->sorte == "reglages") {
    serveur.regler(clients, p->quoi);
    journal.info("Appareils : " + p->libelle + ", envoyés à " + joindre(*choisis));
  } else {
    serveur.afficher(clients, p->quoi.get<std::string>(), p->libelle);
    journal.info("Appareils : " + p->libelle + " demandée à " + joindre(*choisis));
  }
  // Forced, so the list is compared at once instead of waiting for a change in the texts.
  maj(true);
}

}  // namespace qw::fenetre
