/*
 * Shows the players and registrations of an event in a virtual list, and starts the actions on the
 * selected rows. A refresh reads the event and its files, builds `lignes`, then _afficher computes
 * `visibles`, the indices of the rows to show; the list asks for cells and colours through those
 * indices. Filters, search and sorting go back only as far as _afficher and do not rebuild
 * `lignes`. Because `visibles` points into `lignes`, it must be emptied before `lignes` is
 * replaced. Two one-shot timers handle a delayed refresh and a second request for a player's card.
 */
#include "event_players/vue/vue.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/wrapsizer.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
#include <tuple>

#include "affectation/affectation.h"
#include "base/base.h"
#include "event_players/lignes/construction.h"
#include "event_players/lignes/tournois_evenement.h"
#include "evenement/evenements.h"
#include "evenement/page/page_evenement.h"
#include "mainframe/cadre/main_frame.h"
#include "possession.h"
#include "registre/evenements/classement_evenement.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/evenements/fiches.h"
#include "registre/rapprochement/presences.h"
#include "texte_ui.h"

namespace qovi::forms::event_players {

namespace fs = std::filesystem;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr std::string_view TOOLTIP_MANQUANTS =
    "Seulement les joueurs dont le billet, venu d'un import précédent, est absent du dernier fichier importé "
    "(désinscrits de la billetterie ?) : à vérifier, à supprimer à la main (clic droit > Supprimer)";
constexpr std::string_view TOOLTIP_REAFFECTER =
    "Après correction des inscriptions (identification, classement, catégorie) : tournoi de chaque joueur "
    "recalculé (tournoi demandé, puis règles d'affectation) ; seuls ceux qui changent de tournoi sont "
    "transférés. Joueurs sélectionnés, sinon tous ceux de la liste affichée, sauf ceux qui restent à "
    "identifier et ceux placés à la main (clic droit > Rendre aux règles).";
constexpr std::string_view LEGENDE =
    "Rouge : doublon · orange : même joueur ? · bleu : en attente · gris : retiré.\n"
    "Double-clic : fiche (en attente : rapprochement avec la base FFE). Clic droit : affecter, identifier... "
    "Suppr : supprimer.";
constexpr std::string_view TOUS_LES_TOURNOIS = "Tous les tournois";

// A static inside the function is built on first use, so a module can install its entry during
// program start-up whatever the initialisation order.
ListeParametree& liste_parametree() {
  static ListeParametree entree;
  return entree;
}

// False for an empty path and for a file system error; it does not throw on a missing or
// unreachable file.
bool fichier_existe(const std::string& chemin) {
  std::error_code ec;
  return !chemin.empty() && fs::is_regular_file(chemin, ec);
}

}  // namespace

// Replaces any entry installed earlier. An empty function makes the command unavailable again,
// since custom_list tests it before calling.
void definir_liste_parametree(ListeParametree entree) { liste_parametree() = std::move(entree); }

// With wxLC_VIRTUAL the control stores no rows: it knows only the count given to SetItemCount and
// asks for text and attributes as it draws. The view must therefore outlive the list, which holds
// as the list is its child window.
ListeJoueurs::ListeJoueurs(wxWindow* parent, VueJoueurs& vue)
    : wxListView(parent, wxID_ANY, wxDefaultPosition, wxSize(560, 260), wxLC_REPORT | wxLC_VIRTUAL),
      vue_(vue) {}

wxString ListeJoueurs::OnGetItemText(long item, long col) const { return wx(vue_._texte(item, col)); }

wxItemAttr* ListeJoueurs::OnGetItemAttr(long item) const { return vue_._attribut(item); }

// ---- Construction and host hooks ----

VueJoueurs::VueJoueurs(wxWindow* parent, std::unique_ptr<Principale> frame_, common3::Evenement ev_,
                       bool charger)
    : wxPanel(parent), frame(std::move(frame_)), ev(std::move(ev_)) {
  // The controls must exist first: the columns go into `liste`, and lier and disposer use the
  // pointers set here.
  construire_controles();
  for (std::size_t i = 0; i < COLONNES.size(); ++i)
    liste->InsertColumn(static_cast<long>(i), wx(COLONNES[i].first), wxLIST_FORMAT_LEFT, COLONNES[i].second);
  // One attribute per row kind is built once and kept, because the list is given pointers to them
  // rather than copies.
  for (const auto& [sorte, c] : COULEURS) {
    wxItemAttr attr;
    attr.SetBackgroundColour(wxColour(c.rouge, c.vert, c.bleu));
    _attrs.emplace(std::string(sorte), attr);
  }
  lier();
  disposer();
  minuterie_fiche_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    // The page is held by a weak reference, which turns null if the page is destroyed before the
    // timer fires.
    if (page_fiche_) frame->ouvrir_fiche(page_fiche_.get(), ref_fiche_);
  });
  minuterie_rafraichir_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { rafraichir(); });
  if (charger) rafraichir();
}

void VueJoueurs::construire_controles() {
  filtre = cree<wxChoice>(this, wxID_ANY);
  // Entries follow the order of FILTRES, since criteres() finds the code from the selected index.
  // The tournament choice stays empty until remplir_tournois fills it.
  for (const auto& [code, libelle] : FILTRES) filtre->Append(wx(libelle));
  filtre->SetSelection(0);
  tournoi = cree<wxChoice>(this, wxID_ANY);
  filtre_joueurs = cree<wxChoice>(this, wxID_ANY);
  for (const auto& libelle : FILTRES_BARRE) filtre_joueurs->Append(wx(libelle));
  filtre_joueurs->SetSelection(0);
  for (wxWindow* choix : {static_cast<wxWindow*>(filtre), static_cast<wxWindow*>(tournoi),
                          static_cast<wxWindow*>(filtre_joueurs)})
    sans_molette(choix);
  recherche = cree<wxSearchCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, -1));
  recherche->SetDescriptiveText(wx("Rechercher"));
  recherche->ShowCancelButton(true);
  compte = cree<wxStaticText>(this, wxID_ANY, wxString());
  manquants = cree<wxCheckBox>(this, wxID_ANY, wx("Manquants du dernier import"));
  manquants->SetToolTip(wx(TOOLTIP_MANQUANTS));
  bouton_reaffecter = cree<wxButton>(this, wxID_ANY, wx("Réaffecter..."));
  bouton_reaffecter->SetToolTip(wx(TOOLTIP_REAFFECTER));
  liste = cree<ListeJoueurs>(this, *this);
  erreurs = cree<wxStaticText>(this, wxID_ANY, wxString());
  erreurs->SetForegroundColour(wxColour(190, 30, 30));
  legende = cree<wxStaticText>(this, wxID_ANY, wx(LEGENDE));
  legende->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
}

void VueJoueurs::lier() {
  // One handler serves every filter: _afficher reads all the controls again, so it need not know
  // which one changed.
  auto afficher = [this](wxCommandEvent&) { _afficher(); };
  filtre->Bind(wxEVT_CHOICE, afficher);
  tournoi->Bind(wxEVT_CHOICE, afficher);
  filtre_joueurs->Bind(wxEVT_CHOICE, afficher);
  recherche->Bind(wxEVT_TEXT, afficher);
  manquants->Bind(wxEVT_CHECKBOX, afficher);
  bouton_reaffecter->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { reaffecter(); });
  liste->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { _trier(e); });
  liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { _double_clic(); });
  liste->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) { _menu(e); });
  liste->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { _touche(e); });
}

void VueJoueurs::disposer() {
  // A narrow tab (the player card open) moves the last controls to a second row instead of crushing them.
  auto* haut = cree<wxWrapSizer>(wxHORIZONTAL);
  haut->Add(filtre, 0, wxRIGHT, 6);
  haut->Add(tournoi, 0, wxRIGHT, 6);
  haut->Add(filtre_joueurs, 0, wxRIGHT, 6);
  haut->Add(recherche, 0, wxRIGHT, 12);
  haut->Add(manquants, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  haut->Add(bouton_reaffecter, 0, wxALIGN_CENTER_VERTICAL);
  auto* tout = cree<wxBoxSizer>(wxVERTICAL);
  tout->Add(haut, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  // The list alone has a stretch factor, so it takes the spare height while the texts below keep
  // their own.
  tout->Add(liste, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  tout->Add(compte, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  tout->Add(erreurs, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  tout->Add(legende, 0, wxALL, 10);
  SetSizer(tout);
  SetMinSize(wxSize(520, 320));
}

void VueJoueurs::changer_evenement(const common3::Evenement& nouvel) {
  ev = nouvel;
  rafraichir();
}

void VueJoueurs::custom_list() {
  // The dialog needs a first page, so the command ends when entrer yields no tournament. The
  // tournaments are closed only after the dialog's entry has returned, as it works on these
  // pointers.
  TournoisEvenement tournois(*frame, ev, true);
  const auto pages = tournois.entrer();
  if (pages.empty()) return;
  if (!liste_parametree()) return frame->not_available();
  liste_parametree()(*frame, pages.front(), pages, "Tous les tournois de l'événement");
  tournois.fermer();
}

// Empty means no restriction: entry 0, no selection, or a choice not filled yet. With tournaments
// A and B and a waiting list, the codes are "", A, B and NOM_REGISTRE, so selection 2 gives B and
// 3 gives the waiting list.
std::string VueJoueurs::_tournoi_choisi() const {
  const int i = tournoi->GetCount() ? tournoi->GetSelection() : -1;
  if (i > 0 && _choix_tournois && static_cast<std::size_t>(i) < _choix_tournois->size())
    return (*_choix_tournois)[static_cast<std::size_t>(i)];
  return {};
}

// ---- Refresh ----

std::map<std::string, db::Signature> VueJoueurs::signatures() const {
  std::vector<fs::path> chemins;
  for (const auto& [nom, chemin] : reg::fichiers_tournois(ev)) chemins.push_back(chemin);
  if (const std::string attente = reg::chemin_registre(ev); !attente.empty()) chemins.emplace_back(attente);
  std::map<std::string, db::Signature> r;
  // Keys are normalised paths, so adding or removing a tournament in the event changes the map and
  // counts as a modification, just like a changed file.
  for (const fs::path& chemin : chemins) r[reg::chemin_normalise(chemin)] = db::signature_fichier(chemin);
  return r;
}

void VueJoueurs::rafraichir_si_modifie() {
  if (signatures() != lus_) rafraichir();
}

void VueJoueurs::rafraichir() {
  // The event is read again first, because the signatures and the reading below depend on its
  // tournaments. If it cannot be read again, the copy in memory is kept.
  if (!ev.chemin.empty())
    if (auto relu = reg::relire_evenement(ev.chemin)) ev = *relu;
  // Signatures are taken before the files are read. A write that lands during the reading then
  // differs at the next check and causes another refresh; taken afterwards, it would go unnoticed.
  lus_ = signatures();
  // The cache belongs to the previous reading; kept, it would go on giving old answers for files
  // that have changed.
  _forfaits.clear();
  const bool registre = fichier_existe(reg::chemin_registre(ev));
  Lecture lu;
  {
    // The inner block ends the busy cursor as soon as the reading is over.
    wxBusyCursor occupe;
    lu = lire(registre);
  }
  std::string texte_erreurs;
  for (const auto& m : lu.messages) texte_erreurs += (texte_erreurs.empty() ? "" : "\n") + m;
  erreurs->SetLabel(wx(texte_erreurs));
  visibles.clear();  // the rows they point at are replaced
  liste->SetItemCount(0);
  lignes = _construire(ev, lu.presences, lu.inscriptions);
  // The tournament choice is rebuilt before _afficher, which reads its selection to filter the
  // rows.
  remplir_tournois(registre);
  _afficher();
  Layout();
  frame->maj_etat();
}

VueJoueurs::Lecture VueJoueurs::lire(bool registre) {
  Lecture lu;
  const reg::Ouverts ouverts = frame->tournois_par_chemin();
  // A failure here costs only the rating kind: it falls back to "Elo" and the players are still
  // listed.
  try {
    classement = reg::classement_evenement(ev, ouverts);
  } catch (const std::exception&) {
    classement.clear();
  }
  if (classement.empty()) classement = "Elo";
  wxListItem colonne;
  // The mask limits the change to the header text, so the column keeps its width.
  colonne.SetMask(wxLIST_MASK_TEXT);
  liste->GetColumn(COL_CLASSEMENT, colonne);
  colonne.SetText(wx(classement));
  liste->SetColumn(COL_CLASSEMENT, colonne);
  std::tie(lu.presences, lu.messages) = reg::presences(ev, ouverts);
  if (!registre) return lu;
  try {
    auto fichier = frame->registre_ouvert(ev);
    // The file was there when rafraichir tested it but may have gone since. The exception is
    // caught just below and becomes a message, so the players already read are still shown.
    if (!fichier) throw std::runtime_error("fichier introuvable");
    lu.inscriptions = fichier->inscriptions();
  } catch (const std::exception& e) {
    lu.inscriptions.clear();
    lu.messages.push_back(std::string("Fichier d'attente illisible : ") + e.what());
  }
  return lu;
}

void VueJoueurs::remplir_tournois(bool avec_registre) {
  // The current choice is noted by name before the codes are replaced, because its index may move.
  // If B was at index 2 and A leaves the event, B is selected again at index 1; a name no longer
  // present falls back to entry 0.
  const std::string avant = _tournoi_choisi();
  std::vector<std::string> codes{""};
  wxArrayString libelles;
  libelles.Add(wx(TOUS_LES_TOURNOIS));
  for (const auto& t : ev.tournois) {
    codes.push_back(t.nom);
    libelles.Add(wx(t.nom));
  }
  if (avec_registre) {
    codes.emplace_back(reg::NOM_REGISTRE);
    libelles.Add(wx(reg::NOM_REGISTRE));
  }
  // Codes and labels are built in step, one for one, and replaced together, as _tournoi_choisi
  // uses the selected index in the codes.
  _choix_tournois = codes;
  tournoi->Set(libelles);
  const auto it = std::find(codes.begin(), codes.end(), avant);
  tournoi->SetSelection(it == codes.end() ? 0 : static_cast<int>(it - codes.begin()));
}

// A row without a player, or one in the waiting list, gives two false flags without reading
// anything. Otherwise the tournament's map is loaded once per path and kept until the next
// refresh.
std::pair<bool, bool> VueJoueurs::_forfaits_de(const Ligne& lg) {
  if (!lg.presence || lg.tournoi == reg::NOM_REGISTRE) return {false, false};
  const std::string& chemin = lg.presence->chemin;
  auto it = _forfaits.find(chemin);
  if (it == _forfaits.end()) {
    std::shared_ptr<const reg::Forfaits> carte;
    try {
      carte = reg::forfaits_de(chemin, frame->tournois_par_chemin());
    } catch (const std::exception&) {
    }
    // A failed reading is stored as an empty map, so the file is not tried again for each of its
    // rows; its players get two false flags.
    if (!carte) carte = std::make_shared<const reg::Forfaits>();
    it = _forfaits.emplace(chemin, std::move(carte)).first;
  }
  const auto joueur = it->second->find(lg.presence->ref);
  return joueur == it->second->end() ? std::pair{false, false} : joueur->second;
}

// ---- Display, sorting, selection ----

Criteres VueJoueurs::criteres() const {
  Criteres c;
  const int i = filtre->GetSelection();
  // A choice with no selection reports -1, which is taken as the first filter; the player filter
  // below does the same with std::max.
  c.filtre = FILTRES[i >= 0 ? static_cast<std::size_t>(i) : 0].first;
  c.tournoi = _tournoi_choisi();
  c.joueurs = std::max(filtre_joueurs->GetSelection(), 0);
  c.texte = db::affectation::simplifier(utf8(recherche->GetValue()));
  c.manquants = manquants->GetValue();
  return c;
}

void VueJoueurs::_afficher() {
  // The qualified name is needed because the member `visibles` hides the function of that name.
  // The forfeits are passed as a callback, so a tournament's file is consulted only if the
  // filtering or sorting asks for it.
  visibles = event_players::visibles(lignes, criteres(), tri, classement,
                                     [this](const Ligne& lg) { return _forfaits_de(lg); });
  liste->SetItemCount(static_cast<long>(visibles.size()));
  // The number of rows may be unchanged while their content or order differs, so a redraw is asked
  // for explicitly.
  liste->Refresh();
  // Counts are taken over all the rows, not just those shown, so they do not vary with the
  // filters.
  const Comptes c = compter(lignes);
  manquants->SetLabel(wx(libelle_manquants(c.manquants)));
  compte->SetLabel(wx(texte_compte(visibles.size(), lignes.size(), c)));
  Layout();
}

std::string VueJoueurs::_texte(long item, long col) const {
  // The row is checked against `visibles` because the control may ask for one while the contents
  // are being replaced.
  if (item < 0 || static_cast<std::size_t>(item) >= visibles.size()) return {};
  // Column 0 is the position on screen, not a property of the player, so it follows the sort: item
  // 4 shows 5. Columns 1 to 13 read values 0 to 12, so column 3 shows the value at index 2.
  if (col == 0) return std::to_string(item + 1);
  if (col < 1 || col > 13) return {};
  return lignes[visibles[static_cast<std::size_t>(item)]].valeurs(
      classement)[static_cast<std::size_t>(col - 1)];
}

wxItemAttr* VueJoueurs::_attribut(long item) const {
  if (item < 0 || static_cast<std::size_t>(item) >= visibles.size()) return nullptr;
  const auto it = _attrs.find(lignes[visibles[static_cast<std::size_t>(item)]].sorte);
  // Null leaves the row in the default colours. The const_cast is there because wxWidgets wants a
  // non-const pointer from a const method; the target stays valid as `_attrs` is filled only in
  // the constructor.
  return it == _attrs.end() ? nullptr : const_cast<wxItemAttr*>(&it->second);
}

void VueJoueurs::_trier(wxListEvent& evt) {
  const int col = evt.GetColumn();
  // The number column cannot be sorted, and a click beyond the last column arrives as -1.
  if (col <= 0) return;
  tri = tri_apres_clic(tri, col);
  _afficher();
}

// Rows are returned as copies, in display order, so an action can keep using them after a refresh
// has replaced `lignes`.
std::vector<Ligne> VueJoueurs::selection() const {
  std::vector<Ligne> choisies;
  for (long i = liste->GetFirstSelected(); i >= 0; i = liste->GetNextSelected(i))
    if (static_cast<std::size_t>(i) < visibles.size())
      choisies.push_back(lignes[visibles[static_cast<std::size_t>(i)]]);
  return choisies;
}

namespace {

// Removes registrations that have no player, so callers can dereference `presence` on what is
// left.
std::vector<Ligne> avec_joueur(std::vector<Ligne> lignes) {
  std::erase_if(lignes, [](const Ligne& lg) { return !lg.presence; });
  return lignes;
}

}  // namespace

void VueJoueurs::_touche(wxKeyEvent& evt) {
  const int code = evt.GetKeyCode();
  // Delete is consumed even when the selection holds no player. Other keys, and Delete with a
  // modifier, are skipped on to the list, which needs them for its own navigation.
  if ((code == WXK_DELETE || code == WXK_NUMPAD_DELETE) && !evt.HasAnyModifiers()) {
    if (const auto joueurs = avec_joueur(selection()); !joueurs.empty()) supprimer(joueurs);
    return;
  }
  evt.Skip();
}

// May be null when the file could not be opened, so callers have to test the result.
wxWindow* VueJoueurs::_page(const fs::path& chemin) {
  if (wxWindow* page = frame->page_de_fichier(chemin)) return page;
  return frame->ouvrir(chemin);
}

void VueJoueurs::_double_clic() {
  const auto joueurs = avec_joueur(selection());
  // A single waiting player goes to identification instead of his card. Other selections go to
  // ouvrir_fiche, which does nothing unless exactly one player is selected.
  if (joueurs.size() == 1 && joueurs.front().tournoi == reg::NOM_REGISTRE) return identifier(joueurs.front());
  ouvrir_fiche();
}

void VueJoueurs::ouvrir_fiche() {
  const auto joueurs = avec_joueur(selection());
  if (joueurs.size() != 1) return;
  const reg::Presence& p = *joueurs.front().presence;
  wxWindow* page = frame->page_de_fichier(p.chemin);
  const bool neuve = !page;
  if (neuve) {
    page = frame->ouvrir(p.chemin);
    if (!page) return;
    // Opening a file brings its page to the front, so this tab is put forward again before the
    // card is shown.
    frame->montrer_annexe(this);
  }
  frame->ouvrir_fiche(page, p.ref);
  // For a page just opened, the card is requested a second time after DELAI_FICHE_MS. The page and
  // player are kept in members because the timer fires after this method has returned.
  if (neuve) {
    page_fiche_ = page;
    ref_fiche_ = p.ref;
    minuterie_fiche_.StartOnce(DELAI_FICHE_MS);
  }
}

// Starting a running timer restarts its delay, so a burst of calls ends in one refresh, 1200 ms
// after the last of them.
void VueJoueurs::rafraichir_plus_tard() { minuterie_rafraichir_.StartOnce(DELAI_RAFRAICHIR_MS); }

// ---- Module functions ----

namespace {

// Null when the installed events module is not EvenementsQovi, or when it gives no page for this
// frame.
common3::ui::EvenementPage* page_evenement(app::mainframe::MainFrame& frame) {
  auto* evenements = dynamic_cast<EvenementsQovi*>(app::mainframe::modules().evenements.get());
  return evenements ? evenements->page(frame) : nullptr;
}

// Depth-first search below the window, which must not be null; the first view found wins.
VueJoueurs* vue_de(wxWindow* fenetre) {
  for (wxWindow* enfant : fenetre->GetChildren()) {
    if (auto* vue = dynamic_cast<VueJoueurs*>(enfant)) return vue;
    if (auto* vue = vue_de(enfant)) return vue;
  }
  return nullptr;
}

}  // namespace

wxWindow* creer_vue(wxWindow* page, wxWindow* parent) {
  auto* frame = dynamic_cast<app::mainframe::MainFrame*>(wxGetTopLevelParent(parent));
  // The view needs the main window to open pages and transfer players, so a parent placed in
  // another top-level window is refused with an exception.
  if (!frame) throw std::logic_error("la vue des joueurs de l'événement demande la fenêtre principale");
  auto* p = dynamic_cast<common3::ui::EvenementPage*>(page);
  // A page of another type gives the view a new event instead of its own. The final false skips
  // the initial reading; changer_evenement does it later.
  return cree<VueJoueurs>(parent, principale(*frame), p ? p->ev : common3::nouveau(), false);
}

VueJoueurs* vue_ouverte(app::mainframe::MainFrame& frame) {
  auto* page = page_evenement(frame);
  return page ? vue_de(page) : nullptr;
}

void rafraichir_vue(app::mainframe::MainFrame& frame) {
  auto* page = page_evenement(frame);
  // Nothing is read for an event that has not been saved yet.
  if (!page || !page->enregistre()) return;
  if (auto* vue = vue_de(page)) vue->rafraichir();
  // The followers are told even when the page contains no players view, and they receive the
  // page's own event.
  for (auto* suiveur : page->suiveurs) suiveur->changer_evenement(page->ev);
}

}  // namespace qovi::forms::event_players
