/*
 * Shows one event in a page that switches between a read-only view and an edit panel, both in the
 * first tab, with the host's own tabs beside it once the event file exists. The constructor builds
 * the controls before _charger fills them; later loads take the same path through the form, the
 * view and the tabs. The page's event, the modified flag and the current mode are the shared
 * state: the flag drives the star and title, the mode decides which panel is visible. Tournament
 * numbers and player counts come from the host, as does the opening of tournaments.
 */
#include "page_evenement.h"

#include <fmt/format.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "aides/icones.h"
#include "aides_page.h"
#include "avis/apropos.h"
#include "avis/noms_accessibles_gtk.h"
#include "avis/onglets.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {

using namespace page;

namespace {
// Text colour of a row whose number differs from the one in the tournament file.
const wxColour ORANGE_ECART{200, 110, 0};
}  // namespace

// The row filling and the number column's width use these positions as plain indices, so a column
// added or moved here must be followed there.
const std::vector<Colonne> EvenementPage::COLONNES_INFOS = {
    {"Nom court", 100}, {"Fichier", 250}, {"N° FFE", 60}, {"Joueurs", 60}, {"Site", 40}, {"Ordre", 50}};
// The password column comes fourth, so from there on the indices differ from those of the view's
// list.
const std::vector<Colonne> EvenementPage::COLONNES = {{"Nom court", 90},    {"Fichier", 210}, {"N° FFE", 60},
                                                      {"Mot de passe", 90}, {"Site", 40},     {"Couleur", 70},
                                                      {"Ordre", 50}};

EvenementPage::EvenementPage(wxWindow* parent, Hote& hote_, Evenement ev_)
    : wxPanel(parent), hote(hote_), ev(std::move(ev_)) {
  principal = cree<wxNotebook>(this, wxID_ANY);
  marque_principal = std::make_unique<MarqueOnglets>(principal);
  page_infos = cree<wxPanel>(principal);
  etoile =
      cree<wxStaticText>(page_infos, wxID_ANY, wx("*"), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
  etoile->SetForegroundColour(ORANGE);
  gras(etoile, 1.6);
  // The size is fixed while the label still holds the star. modifie(false) empties it just after,
  // and without this minimum the path beside it would shift when the star returns.
  etoile->SetMinSize(etoile->GetBestSize());
  etoile->SetToolTip(tr("Modifications non enregistrées"));
  // Needs the star to exist already, and also tells the host about the title.
  modifie(false);
  mode_edition = false;
  chemin = cree<wxStaticText>(page_infos, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxST_ELLIPSIZE_MIDDLE);
  chemin->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  consultation = cree<wxPanel>(page_infos);
  titre_nom = cree<wxStaticText>(consultation, wxID_ANY, wxString());
  gras(titre_nom, 1.3);
  // Without the host's file tools the toolbar stays null, which _disposer checks before placing
  // it.
  if (hote.outils_fichier) _construire_outils();
  _construire_consultation();
  _construire_edition();
  principal->AddPage(page_infos, tr("Infos"));
  onglets_enregistre = hote.onglets_supplementaires(this, principal);
  // The host's panels are created at once but kept hidden outside the notebook; _maj_onglets
  // inserts them when the event has a file.
  for (auto& [titre_onglet, panneau] : onglets_enregistre) panneau->Hide();
  _disposer();
  bouton_recharger =
      cree<wxButton>(this, wxID_ANY, tr("Recharger"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  bouton_recharger->SetBitmap(icones::icone_recharger(16));
  bouton_recharger->SetToolTip(
      tr("Relire l'événement et ses tournois : changements faits ailleurs (joueur pointé, ajouté, "
         "transféré...)"));
  bouton_recharger->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { recharger(); });
  marque_principal->ajouter_a_droite(bouton_recharger);
  // The parameter is taken by value, so the page's own event is copied before being moved back
  // into place.
  _charger(ev);
  // Measuring comes after loading, so that the sizes take account of filled controls.
  _mesurer_modes();
  Fit();
  hote.colorer_saisies(this);
}

// A unique_ptr member such as marque_principal needs its full type where the destructor is
// generated, which is here.
EvenementPage::~EvenementPage() = default;

void EvenementPage::_construire_outils() {
  outils = cree<wxToolBar>(page_infos, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  const int s = FromDIP(16);
  outils->SetToolBitmapSize(wxSize(s, s));
  const auto* outil_nouveau =
      outils->AddTool(wxID_ANY, wxString(), hote.icone("nouveau", s), tr("Nouvel événement"), wxITEM_NORMAL);
  outil_ouvrir = outils->AddTool(wxID_ANY, wxString(), hote.icone("ouvrir", s),
                                 tr("Ouvrir un événement (flèche : événements récents)"), wxITEM_DROPDOWN);
  // Realize has to follow the adding of tools, which do not appear in the bar before it.
  outils->Realize();
  nommer_outils(outils);
  // Both tools send the same event type, so each handler is bound to the id its tool received when
  // it was added.
  outils->Bind(
      wxEVT_TOOL, [this](wxCommandEvent&) { charger_evenement(nouveau()); }, outil_nouveau->GetId());
  outils->Bind(
      wxEVT_TOOL, [this](wxCommandEvent&) { _ouvrir(); }, outil_ouvrir->GetId());
  // The arrow of the dropdown tool has its own event, separate from a click on the tool itself.
  outils->Bind(wxEVT_TOOL_DROPDOWN, &EvenementPage::_menu_recents, this, outil_ouvrir->GetId());
}

void EvenementPage::_construire_consultation() {
  liste_infos =
      cree<wxListCtrl>(consultation, wxID_ANY, wxDefaultPosition,
                       wxSize(largeur_liste(COLONNES_INFOS, 1), 160), wxLC_REPORT | wxLC_SINGLE_SEL);
  for (std::size_t i = 0; i < COLONNES_INFOS.size(); ++i)
    liste_infos->InsertColumn(static_cast<long>(i), tr(COLONNES_INFOS[i].first), wxLIST_FORMAT_LEFT,
                              COLONNES_INFOS[i].second);
  // The headings are made to fit and the minimum size is taken before the file column, index 1, is
  // made flexible to absorb the remaining width.
  entetes_entieres(liste_infos);
  liste_infos->SetMinSize(liste_infos->GetSize());
  colonne_souple(liste_infos, 1);
  // Double-clicking a row does something only if the host can open tournaments.
  if (hote.ouvrir_tournois)
    liste_infos->Bind(wxEVT_LIST_ITEM_ACTIVATED, &EvenementPage::_ouvrir_un_tournoi, this);
  resume = cree<wxStaticText>(consultation, wxID_ANY, wxString());
  // Without wrapping, each rule stays on a single line, however long.
  regles_lues = cree<wxTextCtrl>(consultation, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 120),
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
  // Its parent is the tab, not the view panel, because it sits in the bar shared by both modes;
  // _afficher_mode therefore has to hide it separately.
  bouton_modifier = cree<wxButton>(page_infos, wxID_ANY, tr("Modifier"));
  gras(bouton_modifier);
  bouton_modifier->SetToolTip(
      tr("Modifier l'événement : nom, tournois, délais, publication, arbitre, inscriptions et règles "
         "d'affectation"));
  bouton_modifier->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { passer_edition(); });

  auto* ligne_titre = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne_titre->Add(titre_nom, 1, wxALIGN_CENTER_VERTICAL);
  bouton_titre = hote.bouton_titre(this, consultation);
  // The host may return no button, and the title then takes the whole row.
  if (bouton_titre) ligne_titre->Add(bouton_titre, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(ligne_titre, 0, wxEXPAND | wxALL, 10);
  boite->Add(liste_infos, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  boite->Add(cree<wxStaticText>(consultation, wxID_ANY, tr("Règles d'affectation des inscrits :")), 0,
             wxLEFT | wxRIGHT | wxTOP, 10);
  boite->Add(regles_lues, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  boite->Add(resume, 0, wxALL, 10);
  consultation->SetSizer(boite);
}

void EvenementPage::_disposer() {
  auto* barre = cree<wxBoxSizer>(wxHORIZONTAL);
  barre->Add(bouton_modifier, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  barre->Add(etoile, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  barre->Add(chemin, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
  if (outils) barre->Add(outils, 0, wxALIGN_CENTER_VERTICAL);
  auto* infos = cree<wxBoxSizer>(wxVERTICAL);
  infos->Add(barre, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  // View and edit panel both claim all the remaining height. Since a sizer gives no room to a
  // hidden window, the visible one gets it in full.
  infos->Add(consultation, 1, wxEXPAND);
  infos->Add(edition, 1, wxEXPAND);
  page_infos->SetSizer(infos);
  auto* page = cree<wxBoxSizer>(wxVERTICAL);
  page->Add(principal, 1, wxEXPAND | wxALL, 12);
  SetSizer(page);
}

// Switching modes must never ask for more room than the page has.
void EvenementPage::_mesurer_modes() {
  const bool garde = mode_edition;
  wxSize plus_grand;
  // Each mode is really displayed in turn, because hidden panels do not count in the best size.
  for (const bool m : {false, true}) {
    mode_edition = m;
    _afficher_mode();
    // Best sizes are cached; without clearing them from the inner windows up to the page, the
    // second measurement could return the first one's result.
    for (wxWindow* w : std::initializer_list<wxWindow*>{onglets, edition, consultation, principal, this})
      w->InvalidateBestSize();
    // Width and height grow separately: 600 by 400 and then 500 by 450 give 600 by 450.
    plus_grand.IncTo(GetBestSize());
  }
  mode_edition = garde;
  _afficher_mode();
  SetMinSize(plus_grand);
}

void EvenementPage::modifie(bool valeur) {
  _modifie = valeur;
  // The label is emptied rather than the control hidden, since its visibility belongs to the mode.
  etoile->SetLabel(valeur ? wx("*") : wxString());
  hote.titre_change(this);
}

std::string EvenementPage::titre() const { return traduit("Événement") + (_modifie ? " *" : ""); }

void EvenementPage::_noter(wxEvent* evt) {
  // A null event is accepted, for changes that do not come from a control. Skip lets the control's
  // normal handling go on.
  modifie(true);
  if (evt) evt->Skip();
}

void EvenementPage::_afficher_mode() {
  consultation->Show(!mode_edition);
  edition->Show(mode_edition);
  etoile->Show(mode_edition);
  bouton_modifier->Show(!mode_edition);
  // The tooltip depends on whether the file exists, because the same button goes back to the view
  // or closes the page.
  if (bouton_terminer)
    bouton_terminer->SetToolTip(
        enregistre()
            ? tr("Revenir à la consultation (les modifications non enregistrées sont enregistrées ou "
                 "abandonnées, au choix)")
            : tr("Fermer la page de l'événement (les modifications non enregistrées sont enregistrées "
                 "ou abandonnées, au choix)"));
  page_infos->Layout();
  // Placing the tab marks waits until pending events are handled, when the new layout is in
  // effect. The page may be gone by then, hence the check on the weak pointer.
  CallAfter([this, vivante = std::weak_ptr<bool>(vivante_)] {
    if (vivante.expired()) return;
    if (marque) marque->placer();
    marque_principal->placer();
  });
}

void EvenementPage::passer_edition(int sous_onglet) {
  mode_edition = true;
  _afficher_mode();
  // Another tab may be in front, so the one holding the edit panel is brought forward first.
  principal->SetSelection(0);
  // A negative or too large number leaves the current sub-tab as it is; the page still enters edit
  // mode.
  if (sous_onglet >= 0 && static_cast<std::size_t>(sous_onglet) < onglets->GetPageCount())
    onglets->SetSelection(static_cast<std::size_t>(sous_onglet));
  nom->SetFocus();
}

void EvenementPage::_titre() {
  chemin->SetLabel(ev.chemin.empty() ? tr("Nouvel événement (pas encore enregistré)") : wx(ev.chemin));
  chemin->SetToolTip(ev.chemin.empty() ? wxString() : wx(ev.chemin));
  if (ev.chemin.empty()) chemin->UnsetToolTip();
  // The load command is offered for an event without a path, or for one the host does not have
  // loaded at the moment.
  if (bouton_charger) bouton_charger->Show(ev.chemin.empty() || !hote.est_charge(ev.chemin));
  Layout();
}

// Saved means that the file exists on disk now, not just that a path is known: an event whose file
// was deleted counts as unsaved.
bool EvenementPage::enregistre() const { return fichier_existe(ev.chemin); }

void EvenementPage::_charger(Evenement nouvel) {
  ev = std::move(nouvel);
  // Filling the form may mark the page as modified, which is why modifie(false) comes later in
  // this sequence.
  _remplir_formulaire();
  if (barre_regles)
    if (auto* suivi = dynamic_cast<SuiviEvenement*>(barre_regles)) suivi->changer_evenement(ev);
  _etat_voir();
  _remplir();
  _titre();
  modifie(false);
  // An event without a file has nothing to consult and opens for editing. The mode must be set
  // before _remplir_infos, which applies it through _afficher_mode.
  mode_edition = !enregistre();
  _remplir_infos();
  _maj_onglets();
}

void EvenementPage::_maj_onglets() {
  const bool sauve = enregistre();
  std::vector<wxWindow*> pages;
  // The list is taken once, before tabs are added or removed; it serves only to tell which panels
  // were present.
  for (std::size_t i = 0; i < principal->GetPageCount(); ++i) pages.push_back(principal->GetPage(i));
  for (std::size_t k = 0; k < onglets_enregistre.size(); ++k) {
    const auto& [titre_onglet, panneau] = onglets_enregistre[k];
    const bool present = std::find(pages.begin(), pages.end(), panneau) != pages.end();
    if (sauve && !present) {
      panneau->Show();  // a hidden page can never be selected
      // The first tab keeps index 0, so panel k goes to k + 1. The minimum keeps the index within
      // the notebook if an earlier panel is not there.
      principal->InsertPage(std::min(k + 1, principal->GetPageCount()), panneau, wx(titre_onglet), false);
    }
    if (!sauve && present) {
      // RemovePage detaches the panel without destroying it, so it can be inserted again after a
      // save.
      principal->RemovePage(static_cast<std::size_t>(principal->FindPage(panneau)));
      panneau->Hide();
    }
    // Panels receive the event at each pass, including those already in place, since its content
    // may have changed.
    if (sauve)
      if (auto* suivi = dynamic_cast<SuiviEvenement*>(panneau)) suivi->changer_evenement(ev);
  }
  // Followers are told only about an event with a file. Otherwise the first tab is selected, the
  // host's tabs having just been withdrawn.
  if (sauve)
    for (auto* suiveur : suiveurs) suiveur->changer_evenement(ev);
  else
    principal->SetSelection(0);
}

void EvenementPage::recharger() {
  wxBusyCursor occupe;
  // The file is reread only in the view with no change pending, because rereading would replace
  // what is being typed. In the other cases the tournament data alone is refreshed.
  if (enregistre() && !mode_edition && !_modifie) {
    if (auto relu = lire_ou_signaler(hote, this, ev.chemin)) {
      _charger(std::move(*relu));
      // _charger has already passed the reread event to the tabs, so the refresh below would be
      // redundant.
      return;
    }
  }
  _remplir_infos();
  if (!enregistre()) return;
  for (auto& [titre_onglet, panneau] : onglets_enregistre)
    if (auto* onglet = dynamic_cast<OngletRafraichissable*>(panneau)) onglet->rafraichir();
}

bool EvenementPage::montrer_onglet(const std::string& titre) {
  // Tabs are found by their displayed title. The result is false for a host tab that is not
  // inserted yet, such as before the first save.
  for (std::size_t i = 0; i < principal->GetPageCount(); ++i)
    if (principal->GetPageText(i) == wx(titre)) {
      principal->SetSelection(i);
      return true;
    }
  return false;
}

void EvenementPage::_remplir_infos() {
  std::string titre = ev.nom.empty() ? traduit("(événement sans nom)") : ev.nom;
  if (!ev.nom_court.empty()) titre += "  (" + ev.nom_court + ")";
  titre_nom->SetLabel(wx(titre));
  liste_infos->DeleteAllItems();
  // Filled row by row with the names of tournaments whose number differs; it then decides the
  // column's width and adds a line to the summary.
  std::vector<std::string> ecarts;
  for (std::size_t i = 0; i < ev.tournois.size(); ++i)
    _remplir_ligne(static_cast<long>(i), ev.tournois[i], ecarts);
  _largeur_numeros(!ecarts.empty());
  resume->SetLabel(wx(_resume(ecarts)));
  const std::string regles = joindre(ev.regles_affectation, "\n");
  // ChangeValue sends no text event, so refreshing the view is not taken for a change by the user.
  regles_lues->ChangeValue(regles.empty()
                               ? tr("(aucune règle : les inscrits restent en attente, à affecter à la main)")
                               : wx(regles));
  if (bouton_titre)
    if (auto* suivi = dynamic_cast<SuiviEvenement*>(bouton_titre)) suivi->changer_evenement(ev);
  _afficher_mode();
  consultation->Layout();
}

void EvenementPage::_remplir_ligne(long i, const TournoiEvenement& t, std::vector<std::string>& ecarts) {
  const std::string chemin_t = ev.chemin_tournoi(t);
  const bool existe = fichier_existe(chemin_t);
  liste_infos->InsertItem(i, wx(t.nom));
  liste_infos->SetItem(i, 1, wx(t.fichier));
  const std::string numero = sans_blancs(t.numero);
  // The host is asked only about a file that exists; no answer is treated as no number.
  const std::string du_fichier = existe ? hote.homologation(chemin_t).value_or("") : "";
  std::string cellule = t.numero;
  // Both numbers must be present to be compared, and "_" is not treated as one. With 12344 in the
  // event and 12345 in the file the cell reads "12344 (fichier : 12345)"; with none in the event
  // it reads "(12345, du fichier)".
  if (!du_fichier.empty() && !numero.empty() && numero != "_" && du_fichier != numero) {
    // The pattern comes from the translations, so it can only be checked at run time; named
    // arguments let a translation change their order.
    cellule = fmt::format(fmt::runtime(traduit("{e} (fichier : {f})")), fmt::arg("e", numero),
                          fmt::arg("f", du_fichier));
    liste_infos->SetItemTextColour(i, ORANGE_ECART);
    ecarts.push_back(t.nom);
  } else if (!du_fichier.empty() && numero.empty()) {
    cellule = fmt::format(fmt::runtime(traduit("({f}, du fichier)")), fmt::arg("f", du_fichier));
  }
  liste_infos->SetItem(i, 2, wx(cellule));
  const std::optional<int> joueurs = existe ? hote.nb_joueurs(chemin_t) : std::nullopt;
  // An unknown count leaves the cell blank, which keeps it distinct from a tournament with 0
  // players.
  liste_infos->SetItem(i, 3, joueurs ? wx(std::to_string(*joueurs)) : wxString());
  liste_infos->SetItem(i, 4, tr(t.affiche ? "Oui" : "Non"));
  // Order 0 is shown as blank.
  liste_infos->SetItem(i, 5, t.ordre != 0 ? wx(std::to_string(t.ordre)) : wxString());
  if (!t.couleur.empty()) liste_infos->SetItemBackgroundColour(i, wxColour(wx(t.couleur)));
  if (!existe) liste_infos->SetItemTextColour(i, *wxRED);
}

// "12344 (fichier : 12345)" does not fit the number column: it widens while such a row is shown.
void EvenementPage::_largeur_numeros(bool ecart) {
  // The width never goes below the table's value or the heading's. With no differing number the
  // loop is skipped, so the column returns to that base.
  int largeur = std::max(COLONNES_INFOS[2].second, largeur_entete(liste_infos, 2));
  for (long i = 0; ecart && i < liste_infos->GetItemCount(); ++i)
    largeur = std::max(largeur, liste_infos->GetTextExtent(liste_infos->GetItemText(i, 2)).x + 16);
  liste_infos->SetColumnWidth(2, largeur);
  liste_infos->SendSizeEvent();  // the flexible column takes what is left
}

std::string EvenementPage::_resume(const std::vector<std::string>& ecarts) {
  std::vector<std::string> lignes{
      traduit(ev.exclusif ? "Exclusif : un joueur ne joue qu'un seul tournoi"
                          : "Non exclusif : un joueur peut jouer plusieurs tournois"),
      fmt::format(fmt::runtime(traduit("Règles d'affectation : {n}")),
                  fmt::arg("n", ev.regles_affectation.size()))};
  if (!ev.event_id.empty())
    lignes.push_back(fmt::format(fmt::runtime(traduit("Brisquel : {id}")), fmt::arg("id", ev.event_id)));
  // The host's lines come after the fixed ones and before the warning about differing numbers,
  // which stays last.
  for (auto& ligne : hote.infos_evenement(ev)) lignes.push_back(std::move(ligne));
  if (!ecarts.empty())
    lignes.push_back(fmt::format(
        fmt::runtime(
            traduit("N° d'homologation différent dans le fichier : {t} (le site fédéral reçoit celui de "
                    "l'événement, Brisquel affiche celui du fichier)")),
        fmt::arg("t", joindre(ecarts, ", "))));
  return joindre(lignes, "\n");
}

void EvenementPage::_ouvrir_un_tournoi(wxListEvent& evt) {
  const long i = evt.GetIndex();
  // The row number comes from the control, so it is checked against the event's list before being
  // used as an index.
  if (i < 0 || static_cast<std::size_t>(i) >= ev.tournois.size()) return;
  const std::string chemin_t = ev.chemin_tournoi(ev.tournois[static_cast<std::size_t>(i)]);
  // A row whose file is missing, shown in red, does nothing when activated.
  if (fichier_existe(chemin_t) && hote.ouvrir_tournois) hote.ouvrir_tournois({chemin_t});
}

}  // namespace common3::ui
