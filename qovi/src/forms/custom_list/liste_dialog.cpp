/*
 * Builds the list dialog: the constructor settles which tournaments it works on, creates the model
 * bar, builds the controls and then has a starting model shown. The bar receives _lire and
 * _afficher as callbacks, which read the controls into a model and fill them from one. The order
 * counts: construire places the bar's sizer, so the bar must exist first, and _afficher
 * dereferences the controls, so remplir comes after construire. The box builders store their
 * controls in members shared with the reading, showing and column-moving methods, and return
 * sizers for construire to assemble.
 */
#include "custom_list/liste_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "custom_list/zone_aide.h"
#include "listes/colonnes.h"
#include "listes/creation.h"
#include "listes/lignes.h"
#include "services/paquet.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "texte_ui.h"

namespace qovi::forms::custom_list {

namespace {

namespace listes = db::listes;
using common3::ui::cree;
using common3::ui::wx;

// Upper bound of both Elo spin controls, so a higher limit cannot be typed or shown.
constexpr int ELO_MAX = 3500;

// The initialisers are positional: their order has to follow what Magasin expects.
template_bar::Magasin<Modele> magasin() {
  return {&listes::PREDEFINIS, &listes::lire,     &listes::lire_fichier, &listes::enregistrer,
          &listes::supprimer,  &listes::exporter, &listes::nom_valide,   &listes::chemin_fichier};
}

// Entries keep the order of `entrees`, so a selection index is a position in that vector. Nothing
// is selected here; that is left to _afficher.
wxChoice* choix(wxWindow* parent, const std::vector<std::string>& entrees, std::string_view aide = {}) {
  auto* c = cree<wxChoice>(parent, wxID_ANY);
  for (const auto& e : entrees) c->Append(wx(e));
  if (!aide.empty()) c->SetToolTip(wx(aide));
  return c;
}

// Labels in table order, after those of `avant`. One leading entry such as "(toutes)" shifts the
// table by one: its first row becomes entry 1, an offset that choisir_avec_aucun and
// code_avec_aucun take into account.
std::vector<std::string> libelles(db::Table table, std::vector<std::string> avant = {}) {
  for (const auto& p : table) avant.emplace_back(p.libelle);
  return avant;
}

wxStaticText* texte(wxWindow* parent, std::string_view t) {
  return cree<wxStaticText>(parent, wxID_ANY, wx(t));
}

// At its own width: narrower, GTK cuts its "+" button off.
wxSpinCtrl* nombre(wxWindow* parent, int maxi, std::string_view aide) {
  auto* s = cree<wxSpinCtrl>(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                             0, maxi, 0);
  s->SetToolTip(wx(aide));
  return s;
}

// "Libellé :" then the control, which takes the rest of the row when `etire`.
wxBoxSizer* rangee(wxWindow* libelle, wxWindow* controle, int marge, bool etire = true) {
  auto* r = cree<wxBoxSizer>(wxHORIZONTAL);
  r->Add(libelle, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, marge);
  r->Add(controle, etire ? 1 : 0);
  return r;
}

}  // namespace

// The handle is plain text before the label. `at` throws for a code that has no label, so each
// column code needs an entry in LIBELLES_COLONNES.
std::string ligne_colonne(const std::string& code) {
  return std::string(POIGNEE) + "  " + listes::LIBELLES_COLONNES().at(code);
}

ListeDialog::ListeDialog(wxWindow* frame, Hote hote_, Page page_, std::optional<std::vector<Page>> pages_,
                         const std::optional<std::string>& libelle_tous)
    : Dialogue(frame, wx(std::string(app::TITRE) + " - " + std::string(TITRE_FENETRE)),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      frame(frame),
      hote(std::move(hote_)),
      page(page_),
      evenement(pages_.has_value()) {
  // Pages passed in, even an empty vector, make this an event's dialog: `evenement` is then true
  // and _afficher ticks the all-tournaments box whatever the model says, provided there are at
  // least two pages.
  if (pages_) {
    pages = *pages_;
  } else {
    // Calling an empty std::function would throw, hence the test. Without open tournaments the
    // current page stands alone.
    pages = hote.tournois_ouverts ? hote.tournois_ouverts() : std::vector<Page>{};
    if (pages.empty()) pages = {page};
  }
  // The current page must be among the pages: with current page A and pages {B, C}, the result is
  // {A, B, C}.
  if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.insert(pages.begin(), page);
  // The last callback ignores the model it is handed: _afficher looks it up again by name in the
  // bar's modeles, so the name must already be there. The callbacks capture `this`, whose member
  // the bar is.
  barre = std::make_unique<BarreListes>(
      this, frame, magasin(), std::string(TITRE_FENETRE),
      "Modèle de liste : les prédéfinis (non modifiables) puis les vôtres, enregistrés dans "
      "QoviData/listes.xni",
      "Modèle de liste", ".liste.xni", [](std::string_view nom) { return listes::_slug(nom); },
      [this](const std::string& nom) { return _lire(nom); },
      [this](const std::string& nom, const Modele&) { _afficher(nom); });
  construire(libelle_tous);
  const auto dernier = app::config().get("custom_list");
  // The first predefined model is the fallback. The remembered name replaces it only if it is a
  // string and still names a model, because a model may have been deleted since and _afficher uses
  // `at` on the name.
  std::string premier = listes::PREDEFINIS().begin()->first;
  if (dernier.is_string() && modeles().find(dernier.get<std::string>()) != modeles().end())
    premier = dernier.get<std::string>();
  barre->remplir(premier);
  CentreOnParent();
}

void ListeDialog::construire(const std::optional<std::string>& libelle_tous) {
  titre = cree<wxTextCtrl>(this, wxID_ANY);
  titre->SetToolTip(wx("Titre de la liste, sous le nom du tournoi (vide : nom du modèle)"));
  auto* ligne_titre = rangee(texte(this, "Titre :"), titre, 6);
  // wxWidgets moves the keyboard focus in creation order by default, so the builders run in the
  // order in which their controls appear on screen, before any sizer is assembled.
  auto* tri = boite_tri();
  auto* filtres = boite_filtres();
  auto* gauche = colonne_gauche(libelle_tous);
  auto* droite = boite_colonnes();

  // colonne_gauche returns a sizer that already holds the grouping, output and page-break rows;
  // inserting at 0, 1 and 2 puts the title, sort and filters above them.
  gauche->Insert(0, ligne_titre, 0, wxEXPAND | wxBOTTOM, 8);
  gauche->Insert(1, tri, 0, wxEXPAND);
  gauche->Insert(2, filtres, 0, wxEXPAND | wxTOP, 8);
  auto* milieu = cree<wxBoxSizer>(wxHORIZONTAL);
  milieu->Add(gauche, 1, wxEXPAND);
  milieu->Add(droite, 0, wxEXPAND | wxLEFT, 12);

  auto* principal = cree<wxBoxSizer>(wxVERTICAL);
  principal->Add(barre->sizer, 0, wxEXPAND | wxALL, 12);
  principal->Add(milieu, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  zone_aide_sizer(this, principal, 2);
  auto* boutons = cree<wxStdDialogButtonSizer>();
  auto* creer = cree<wxButton>(this, wxID_OK, wx("Créer la &liste"));
  creer->SetDefault();
  // The event is not skipped, so the default handling of wxID_OK, which would close the dialog,
  // does not run.
  creer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _creer(); });
  boutons->AddButton(creer);
  boutons->AddButton(cree<wxButton>(this, wxID_CANCEL, wx("Fermer")));
  boutons->Realize();
  principal->Add(boutons, 0, wxEXPAND | wxALL, 12);
  SetSizerAndFit(principal);
  // The fitted size becomes the minimum: the user can enlarge the dialog but not cut its controls
  // off.
  SetMinSize(GetSize());
}

// Makes one row per sort key, stored in `tris` by rank. Entry 0 of a key is "(aucun)", so the
// first code of TRIS() is entry 1.
wxSizer* ListeDialog::boite_tri() {
  auto* boite = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Tri"));
  wxWindow* b = boite->GetStaticBox();
  std::vector<std::string> cles{"(aucun)"};
  for (const auto& cle : listes::TRIS()) cles.push_back(listes::LIBELLES_COLONNES().at(cle));
  auto* grille = cree<wxFlexGridSizer>(2, 4, 4);
  grille->AddGrowableCol(0);
  for (int k = 1; k <= listes::NB_TRIS; ++k) {
    const std::string aide =
        k == 1 ? "Première clé de tri"
               : "Clé de tri n° " + std::to_string(k) + " : à valeur égale sur les clés précédentes";
    // Entries follow SENS, so 0 is "asc" and 1 is "desc"; _afficher and _lire rely on these two
    // positions.
    std::vector<std::string> sens;
    for (const auto& [code, libelle] : SENS) sens.emplace_back(libelle);
    tris.emplace_back(
        choix(b, cles, aide),
        choix(b, sens,
              "Croissant (A à Z, plus petit d'abord) ou décroissant ; les cases vides restent en "
              "dernier"));
    grille->Add(tris.back().first, 0, wxEXPAND);
    grille->Add(tris.back().second);
  }
  boite->Add(grille, 1, wxEXPAND | wxALL, 6);
  return boite;
}

wxSizer* ListeDialog::boite_filtres() {
  auto* boite = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Filtres"));
  wxWindow* b = boite->GetStaticBox();
  // The labels come from FILTRES, whereas _afficher and _lire index CODES_FILTRES: both arrays
  // must keep the same order.
  std::vector<std::string> filtres(db::FILTRES.begin(), db::FILTRES.end());
  joueurs =
      choix(b, filtres,
            "Mêmes choix que le filtre de la barre d'outils, mais propres à la liste : enregistrés dans le "
            "modèle, sans lien avec le filtre choisi dans la barre (forfaits : à la ronde active de chaque "
            "tournoi)");
  cat_min = choix(b, libelles(db::CATEGORIES, {"(toutes)"}), "Catégorie la plus jeune retenue");
  cat_max = choix(b, libelles(db::CATEGORIES, {"(toutes)"}), "Catégorie la plus âgée retenue");
  sexe = choix(b, libelles(db::SEXES, {"(tous)"}));
  const char* aide_elo = "Classement du tournoi (Elo, Rapide ou Blitz) ; 0 : sans limite";
  elo_min = nombre(b, ELO_MAX, aide_elo);
  elo_max = nombre(b, ELO_MAX, aide_elo);
  // No "none" entry here, unlike the categories and the sex: the index is directly the row of
  // POINTES, and _lire reads it with code_a.
  pointes = choix(b, libelles(listes::POINTES));
  club = cree<wxTextCtrl>(b, wxID_ANY);
  club->SetToolTip(wx("Clubs dont le nom contient ce texte (vide : tous)"));

  auto* grille = cree<wxFlexGridSizer>(4, 6, 8);
  grille->AddGrowableCol(1);
  grille->AddGrowableCol(3);
  // The grid has four columns, so two label and control pairs share a row and the six pairs make
  // three rows. Columns 1 and 3, which hold the controls, take the spare width.
  const std::pair<const char*, wxWindow*> cases[] = {
      {"Catégories de", cat_min}, {"à", cat_max}, {"Elo de", elo_min}, {"à", elo_max}, {"Sexe", sexe},
      {"Pointés", pointes}};
  for (const auto& [libelle, controle] : cases) {
    grille->Add(texte(b, libelle), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(controle, 0, wxEXPAND);
  }
  boite->Add(rangee(texte(b, "Joueurs"), joueurs, 8), 0, wxEXPAND | wxALL, 6);
  boite->Add(grille, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  boite->Add(rangee(texte(b, "Club contient"), club, 8), 0, wxEXPAND | wxALL, 6);
  return boite;
}

wxSizer* ListeDialog::colonne_gauche(const std::optional<std::string>& libelle_tous) {
  std::vector<std::string> groupes;
  // cles_regroupements walks the same table, which is what lets an index in this choice stand for
  // a grouping key.
  for (const auto& [cle, r] : listes::REGROUPEMENTS()) groupes.push_back(r.libelle);
  regrouper =
      choix(this, groupes,
            "Un titre par groupe (avec son nombre de joueurs) ; numéros repris à 1 dans chaque groupe");
  const std::string libelle =
      libelle_tous && !libelle_tous->empty() ? *libelle_tous : std::string("Tous les tournois ouverts");
  tous = cree<wxCheckBox>(this, wxID_ANY, wx(libelle + " (" + std::to_string(pages.size()) + ")"));
  tous->SetToolTip(
      wx("Une seule liste pour les joueurs de tous les tournois ouverts (colonne ou regroupement "
         "« Tournoi » conseillés)"));
  // With a single tournament there is nothing to combine: the box is disabled, and _afficher
  // leaves it unticked.
  tous->Enable(pages.size() >= 2);
  auto* sortie = cree<wxBoxSizer>(wxHORIZONTAL);
  sortie->Add(texte(this, "Sortie :"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  for (const auto& p : listes::SORTIES) {
    // wxRB_GROUP on the first button starts the group that the following ones join, so choosing
    // one releases the others. `sorties` keeps the order of SORTIES, from which _lire gets the
    // code back.
    auto* r = cree<wxRadioButton>(this, wxID_ANY, wx(p.libelle), wxDefaultPosition, wxDefaultSize,
                                  sorties.empty() ? wxRB_GROUP : 0);
    r->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { _maj_saut(); });
    sorties.push_back(r);
    sortie->Add(r, 0, wxRIGHT, 12);
  }
  saut = choix(
      this, libelles(listes::SAUTS),
      "Comme les autres éditions : réglage d'Options > Éditions.\nÀ chaque groupe : une nouvelle page pour "
      "chaque titre du regroupement (sans regroupement : toutes les N lignes).");
  saut->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _maj_saut(); });
  lignes_page =
      nombre(this, listes::LIGNES_PAGE_MAX, "Nombre de lignes par page ; 0 : celui d'Options > Éditions");
  unite_lignes = texte(this, "lignes par page (0 : Options)");
  auto* ligne_saut = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne_saut->Add(texte(this, "Saut de page :"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  ligne_saut->Add(saut, 0, wxRIGHT, 8);
  ligne_saut->Add(lignes_page, 0, wxRIGHT, 6);
  ligne_saut->Add(unite_lignes, 0, wxALIGN_CENTER_VERTICAL);

  auto* gauche = cree<wxBoxSizer>(wxVERTICAL);
  gauche->Add(rangee(texte(this, "Regrouper par :"), regrouper, 6), 0, wxEXPAND | wxTOP, 10);
  gauche->Add(tous, 0, wxTOP, 10);
  gauche->Add(sortie, 0, wxTOP, 10);
  gauche->Add(ligne_saut, 0, wxTOP, 8);
  return gauche;
}

wxSizer* ListeDialog::boite_colonnes() {
  auto* boite = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Colonnes (cochées, dans cet ordre)"));
  wxWindow* b = boite->GetStaticBox();
  colonnes = cree<wxCheckListBox>(b, wxID_ANY);
  // These rows give GetBestSize real labels to measure below. _codes_colonnes is still empty at
  // this point; _afficher replaces the rows and fills it in the model's order.
  for (const auto& cle : listes::COLONNES()) colonnes->Append(wx(ligne_colonne(cle)));
  colonnes->SetToolTip(
      wx("Colonnes de la liste : cocher pour afficher ; glisser une ligne à sa place, ou Monter "
         "et Descendre, pour changer l'ordre"));
  // Room for all the rows without scrolling, at 1.3 times the character height each. With 10
  // columns and a height of 20, 10 * 20 * 13 / 10 + 8 gives 268. Multiplying first matters, as 13
  // / 10 alone is 1 in integers.
  const int n = static_cast<int>(listes::COLONNES().size());
  colonnes->SetMinSize(
      wxSize(colonnes->GetBestSize().GetWidth() + 24, n * colonnes->GetCharHeight() * 13 / 10 + 8));
  // The three handlers skip their events, so the list still does its own selecting and ticking
  // while the dialog follows the drag.
  colonnes->Bind(wxEVT_LEFT_DOWN, &ListeDialog::_glisser_debut, this);
  colonnes->Bind(wxEVT_MOTION, &ListeDialog::_glisser, this);
  colonnes->Bind(wxEVT_LEFT_UP, &ListeDialog::_glisser_fin, this);
  auto* monter = cree<wxButton>(b, wxID_ANY, wx("Monter"));
  auto* descendre = cree<wxButton>(b, wxID_ANY, wx("Descendre"));
  // The step is added to the selected row. At either end of the list the target falls outside and
  // _deplacer_vers does nothing.
  monter->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _deplacer(-1); });
  descendre->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _deplacer(+1); });
  auto* indication = texte(b, "Glisser une ligne avec la souris pour changer l'ordre");
  indication->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  auto* boutons = cree<wxBoxSizer>(wxHORIZONTAL);
  boutons->Add(monter);
  boutons->Add(descendre, 0, wxLEFT, 6);
  boite->Add(colonnes, 1, wxEXPAND | wxALL, 6);
  boite->Add(indication, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
  boite->Add(boutons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
  return boite;
}

}  // namespace qovi::forms::custom_list
