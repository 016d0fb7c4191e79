// The edit panel: the name row, the five sub-tabs and the command row, and the form filled from an event.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

#include "aides_page.h"
#include "avis/onglets.h"
#include "evenement/tournois/aide_regles.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "evenement/controles/couleur_optionnelle.h"
#include "evenement/tournois/tournois_evenement.h"
#include "page_evenement.h"
#include "possession.h"

namespace common3::ui {

using namespace page;

// One row per number field: the member of the event, its key, label, unit and maximum. The table
// drives both the building and the filling of the form, so a new row appears in both. Keys must
// differ, since they index `reglages`, and the order here is the order on screen.
const std::vector<Reglage> REGLAGES_PAGE = {
    {&Evenement::auto_publish, "auto_publish", "Publication automatique :", "secondes", 86400},
    {&Evenement::page_refresh, "page_refresh", "Rafraîchissement des pages :", "secondes", 86400},
    {&Evenement::auto_save, "auto_save", "Sauvegarde automatique :", "secondes", 86400},
    {&Evenement::table_per_page, "table_per_page", "Tables par onglet (qoviweb) :", "tables", 500}};

// Display text only: the 600 s minimum is stated here, while the number fields themselves accept
// values from 0.
const char* const INFO_REGLAGES =
    "Publication : au minimum 600 s (10 min).\n"
    "Rafraîchissement des pages : 20 s par défaut.\n"
    "Sauvegarde : 600 = 10 min, 900 = 15 min ;\n"
    "par défaut, pas de sauvegarde.\n"
    "Tables par onglet : 0 = 20 par défaut.";

const char* const INFO_ARBITRE =
    "Connexion arbitre des pages web de qoviweb (saisie à distance), pour tous les tournois\n"
    "de l'événement et, dans un groupe de qoviweb, chez tous ses membres.\n"
    "Sans mot de passe, pas de connexion arbitre : seuls 1-0, X-X et 0-1 peuvent être saisis.\n"
    "Le mot de passe d'un tournoi (onglet Tournois) ne sert qu'à l'envoi sur le site fédéral.";

// The order of the rules counts in the examples too: a U10 player who reaches "U10 ; cat = U10"
// stops there, and "Open D ; cat = U08, U10, U12" below it then receives the U08 and U12 players.
const char* const INFO_INSCRIPTIONS =
    "Une règle par ligne : nom court du tournoi ; conditions.\n"
    "Toutes les conditions d'une règle doivent être remplies. La première règle qui convient\n"
    "donne le tournoi d'un inscrit ; sans règle qui convient, il reste en attente, à affecter\n"
    "à la main. Le point-virgule veut dire « et », la virgule veut dire « ou ».\n"
    "\n"
    "Conditions :\n"
    "   cat = U08, U10            catégorie U08 ou U10 (aussi : cat = Ppo, Pou)\n"
    "   sexe = F                  filles\n"
    "   elo >= 1600               aussi rapide, blitz ; < <= > >= = !=\n"
    "   billet ~ U10              le type de billet contient « U10 »\n"
    "   billet ~ fille, féminin   le type de billet contient « fille » ou « féminin »\n"
    "   tournoi ~ jeunes          le tournoi demandé contient « jeunes »\n"
    "                             (colonne Tournoi souhaité de l'import ; un nom court\n"
    "                             exact y donne le tournoi directement, sans les règles)\n"
    "   @jour ~ samedi            champ libre de l'import (nommé dans la fenêtre des colonnes) :\n"
    "   @age <= 12                texte avec ~ ou =, nombre avec < <= > >= = !=\n"
    "   reference = A             tournoi du joueur dans la référence d'affectation (code FFE) ;\n"
    "                             ces règles passent avant le tournoi demandé\n"
    "\n"
    "Annulation : ANNULE à la place du nom court, avec au moins une condition :\n"
    "   ANNULE ; @details ~ annulation\n"
    "                             à l'import, ce billet est traité comme annulé\n"
    "\n"
    "Exemples :\n"
    "   GP2A ; reference = A\n"
    "   U10 ; cat = U10\n"
    "   Open D ; cat = U08, U10, U12\n"
    "   Open A ; rapide >= 1600\n"
    "   Open B ; rapide >= 1200 ; rapide < 1600\n"
    "   Féminin ; sexe = F ; billet ~ féminin\n"
    "   Open J ; tournoi ~ jeunes ; cat = U08, U10\n"
    "   Open C   (sans condition : tous les autres)";

namespace {

constexpr const char* AIDE_NOM_COURT =
    "Préfixe des fichiers produits pour l'événement (statistiques, liste paramétrée...) : lettres sans "
    "accent, chiffres, « _ » et « - ». Vide : nom de l'événement sans accents ni espaces.";

// The grey comes from the system colours, so the note follows the desktop theme instead of a fixed
// shade.
wxStaticText* note_grise(wxWindow* parent, const wxString& texte) {
  auto* note = cree<wxStaticText>(parent, wxID_ANY, texte);
  note->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  return note;
}

// The height of -1 leaves the platform to choose it; only the width is fixed.
wxTextCtrl* texte(wxWindow* parent) {
  return cree<wxTextCtrl>(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(160, -1));
}

}  // namespace

// Builds the controls first and lays them out last: `_disposer_edition` places `nom`, `nom_court`
// and `onglets`, which must exist by then. Each tab's content is made by its own method on a panel
// created here.
void EvenementPage::_construire_edition() {
  edition = cree<wxPanel>(page_infos);
  nom = cree<wxTextCtrl>(edition, wxID_ANY, wxString(), wxDefaultPosition, wxSize(360, -1));
  nom->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { _noter(&e); });
  nom_court = cree<wxTextCtrl>(edition, wxID_ANY, wxString(), wxDefaultPosition, wxSize(130, -1));
  nom_court->SetMaxLength(NOM_COURT_MAX);
  nom_court->SetToolTip(tr(AIDE_NOM_COURT));
  nom_court->Bind(wxEVT_TEXT, &EvenementPage::_nom_court_saisi, this);
  onglets = cree<wxNotebook>(edition, wxID_ANY);
  marque = std::make_unique<MarqueOnglets>(onglets);
  std::vector<wxPanel*> pages;
  // Five panels, but the loop below adds only four as tabs: `_construire_affectation` adds the
  // fifth itself.
  for (int i = 0; i < 5; ++i) pages.push_back(cree<wxPanel>(onglets));
  _construire_tournois(pages[0]);
  _construire_reglages(pages[1]);
  _construire_publication(pages[2]);
  _construire_arbitre(pages[3]);
  // The first element is written as a `std::pair` so that the type of the list can be deduced; the
  // bare braces after it convert to that type.
  for (const auto& [i, titre_page] :
       {std::pair{0, "Tournois"}, {1, "Réglages"}, {2, "Publication"}, {3, "Arbitre"}})
    onglets->AddPage(pages[static_cast<std::size_t>(i)], tr(titre_page));
  // `event_id` exists only once `_construire_publication` has run. This is its second text
  // handler, and the latest bound is called first: without `Skip`, the earlier one would not run
  // and typing an identifier would not be noted as a change.
  event_id->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
    e.Skip();
    _etat_voir();
  });
  // Comes after the four other tabs are added, because it takes the last index and measures every
  // tab.
  _construire_affectation(pages[4]);
  _disposer_edition();
}

void EvenementPage::_construire_tournois(wxWindow* page) {
  // Single selection, since modifying, removing and moving act on one line. Column 1 is given here
  // and to `colonne_souple` below, so both calls must change together if the columns move.
  liste = cree<wxListCtrl>(page, wxID_ANY, wxDefaultPosition, wxSize(largeur_liste(COLONNES, 1), 200),
                           wxLC_REPORT | wxLC_SINGLE_SEL);
  for (std::size_t i = 0; i < COLONNES.size(); ++i)
    liste->InsertColumn(static_cast<long>(i), tr(COLONNES[i].first), wxLIST_FORMAT_LEFT, COLONNES[i].second);
  entetes_entieres(liste);
  // The starting size becomes the minimum, so the layout cannot squeeze the list below the width
  // computed for its columns.
  liste->SetMinSize(liste->GetSize());
  colonne_souple(liste, 1);
  liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { _modifier(); });
  liste->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { _etat_boutons(); });
  // Losing the selection must update the buttons as well, or they would stay usable with no line
  // chosen.
  liste->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { _etat_boutons(); });

  // `selection` marks the commands that need a chosen line; their buttons go into
  // `boutons_selection`.
  struct Entree {
    const char* libelle;
    std::function<void()> action;
    bool selection;
  };
  std::vector<Entree> entrees{{"Ajouter des fichiers...", [this] { _ajouter_fichiers(); }, false}};
  // Decided once, while building: a host that receives this function later does not get the
  // button.
  if (hote.tournois_ouverts)
    entrees.push_back({"Ajouter les tournois ouverts", [this] { _ajouter_ouverts(); }, false});
  entrees.push_back({"Modifier...", [this] { _modifier(); }, true});
  entrees.push_back({"Retirer", [this] { _retirer(); }, true});
  entrees.push_back({"Monter", [this] { _deplacer(-1); }, true});
  entrees.push_back({"Descendre", [this] { _deplacer(1); }, true});
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  // Emptied first, so that no pointer to a button from an earlier build remains.
  boutons_selection.clear();
  for (auto& entree : entrees) {
    auto* bouton = cree<wxButton>(page, wxID_ANY, tr(entree.libelle));
    // The action is copied into the handler because `entrees` is local: a reference to it would be
    // dangling at the first click.
    bouton->Bind(wxEVT_BUTTON, [action = entree.action](wxCommandEvent&) { action(); });
    colonne->Add(bouton, 0, wxEXPAND | wxBOTTOM, 4);
    if (entree.selection) boutons_selection.push_back(bouton);
  }

  couleur_defaut = cree<Couleur>(page);
  couleur_defaut->case_->SetLabel(tr("Couleur par défaut :"));
  couleur_defaut->case_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _noter_couleur(); });
  couleur_defaut->choix->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& e) { _noter(&e); });
  auto* haut = cree<wxBoxSizer>(wxHORIZONTAL);
  haut->Add(liste, 1, wxEXPAND | wxRIGHT, 8);
  haut->Add(colonne, 0);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(haut, 1, wxEXPAND | wxALL, 8);
  wxString note =
      tr("Mot de passe {signe} : différent de celui rangé dans le tournoi (Modifier... pour le reprendre).");
  // Replaced after translation, so a translated text only has to keep the marker, and the sign
  // itself stays defined in one place.
  note.Replace(wx("{signe}"), wx(std::string(SIGNE_DIFFERENT)));
  boite->Add(note_grise(page, note), 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  boite->Add(couleur_defaut, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  page->SetSizer(boite);
}

// The colour can be chosen only while the box is ticked. `_remplir_formulaire` applies the same
// rule when it loads an event, where an empty colour means an unticked box.
void EvenementPage::_noter_couleur() {
  couleur_defaut->choix->Enable(couleur_defaut->case_->GetValue());
  _noter();
}

void EvenementPage::_construire_reglages(wxWindow* page) {
  // Cleared before filling, as the map holds plain pointers to the fields of this build.
  reglages.clear();
  auto* grille = cree<wxFlexGridSizer>(3, 8, 8);
  for (const auto& r : REGLAGES_PAGE) {
    auto* spin = cree<wxSpinCtrl>(page, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxSP_ARROW_KEYS, 0, r.maximum, 0);
    spin->SetInitialSize(wxSize(std::max(90, spin->GetBestSize().x), -1));  // GTK needs room for both arrows
    // Both events are needed: the arrows send the first, while typed digits may send only text
    // events until the field is left.
    spin->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& e) { _noter(&e); });
    spin->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { _noter(&e); });
    reglages[r.cle] = spin;
    grille->Add(cree<wxStaticText>(page, wxID_ANY, tr(r.libelle)), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(spin);
    grille->Add(cree<wxStaticText>(page, wxID_ANY, tr(r.unite)), 0, wxALIGN_CENTER_VERTICAL);
  }
  // The key must exist in `REGLAGES_PAGE`: for an unknown one, the brackets would insert a null
  // pointer, and the call on it would crash.
  reglages["auto_publish"]->SetToolTip(tr("Au minimum 600 secondes (10 minutes)"));
  reglages["table_per_page"]->SetToolTip(tr(
      "Page des rondes de qoviweb : nombre de tables par onglet (1-20, 21-40...) ; 0 : 20. Chaque appareil "
      "peut le changer pour lui seul (page Info de qoviweb)."));
  auto* boite = cree<wxBoxSizer>(wxHORIZONTAL);
  boite->Add(grille, 0, wxALL, 12);
  boite->Add(note_grise(page, tr(INFO_REGLAGES)), 1, wxTOP | wxRIGHT | wxBOTTOM | wxLEFT, 12);
  page->SetSizer(boite);
}

void EvenementPage::_construire_publication(wxWindow* page) {
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  using Fabrique = std::function<wxWindow*(wxWindow*)>;
  // Builds one titled frame and adds it to `boite` at once, so the order of the calls is the order
  // on screen. It returns the fields in the order of `champs`, which the casts below rely on.
  const auto cadre = [&](const wxString& titre_cadre,
                         const std::vector<std::pair<wxString, Fabrique>>& champs) {
    auto* sizer = cree<wxStaticBoxSizer>(wxVERTICAL, page, titre_cadre);
    auto* grille = cree<wxFlexGridSizer>(2, 8, 8);
    std::vector<wxWindow*> faits;
    for (const auto& [libelle, fabrique] : champs) {
      // The fields and labels are children of the static box, not of the page, as wxWidgets
      // advises for the content of a `wxStaticBoxSizer`.
      wxWindow* champ = fabrique(sizer->GetStaticBox());
      champ->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { _noter(&e); });
      grille->Add(cree<wxStaticText>(sizer->GetStaticBox(), wxID_ANY, libelle), 0, wxALIGN_CENTER_VERTICAL);
      grille->Add(champ);
      faits.push_back(champ);
    }
    sizer->Add(grille, 0, wxALL, 6);
    boite->Add(sizer, 0, wxLEFT | wxRIGHT | wxTOP, 12);
    return faits;
  };
  // The two kinds of field share one signature, so a frame can mix them in its list.
  const Fabrique champ_texte = [](wxWindow* parent) -> wxWindow* { return texte(parent); };
  const Fabrique champ_mdp = [](wxWindow* parent) -> wxWindow* { return cree<ChampMotDePasse>(parent); };

  auto brisquel = cadre(tr("Connexion à Brisquel"),
                        {{tr("Identifiant :"), champ_texte}, {tr("Mot de passe :"), champ_mdp}});
  // These casts are not checked at run time: index and type must match the list just above.
  // Reordering or inserting a field there means changing them here as well.
  event_id = static_cast<wxTextCtrl*>(brisquel[0]);
  event_pass = static_cast<ChampMotDePasse*>(brisquel[1]);
  json_complet = cree<wxCheckBox>(page, wxID_ANY, tr("Complet : fiche des joueurs et paramètres du tournoi"));
  json_complet->SetToolTip(tr(
      "Ajoute au fichier publié de chaque tournoi de quoi recréer le fichier Dade, sans les données privées "
      "(comme le fichier du site fédéral) ; les données privées vont dans un fichier t_<TAG>.priv.json, "
      "gardé sur ce PC et jamais envoyé. Décoché : fichier publié comme avant."));
  json_complet->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { _noter(&e); });
  // Added between the two calls to `cadre`, which places the box between the two connection
  // frames.
  boite->Add(json_complet, 0, wxLEFT | wxRIGHT | wxTOP, 18);
  auto dorvik = cadre(tr("Connexion à Dorvik"), {{tr("Identifiant :"), champ_texte},
                                                 {tr("Mot de passe :"), champ_mdp},
                                                 {tr("Code web :"), champ_texte}});
  // Same rule as for the first frame, with a third field: index 2 is the web code, a plain text
  // field.
  dorvik_id = static_cast<wxTextCtrl*>(dorvik[0]);
  dorvik_pass = static_cast<ChampMotDePasse*>(dorvik[1]);
  dorvik_codeweb = static_cast<wxTextCtrl*>(dorvik[2]);
  boite->AddSpacer(12);
  page->SetSizer(boite);
}

void EvenementPage::_construire_arbitre(wxWindow* page) {
  mdp_arbitre = cree<ChampMotDePasse>(page);
  mdp_arbitre->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { _noter(&e); });
  const wxString aide =
      tr("Connexion arbitre de la saisie à distance, pour tous les tournois de l'événement (vide : pas de "
         "connexion arbitre)");
  // The field is made of two controls, masked and readable. Each needs the tooltip, since one set
  // on the first would not show over the second.
  mdp_arbitre->masque->SetToolTip(aide);
  mdp_arbitre->clair->SetToolTip(aide);
  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne->Add(cree<wxStaticText>(page, wxID_ANY, tr("Mot de passe arbitre :")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  ligne->Add(mdp_arbitre, 0, wxALIGN_CENTER_VERTICAL);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(ligne, 0, wxALL, 12);
  boite->Add(note_grise(page, tr(INFO_ARBITRE)), 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  page->SetSizer(boite);
}

// Unlike the other tab builders, this one adds its own page to the notebook, then records its
// index and sets the size of the whole notebook. It must therefore run last.
void EvenementPage::_construire_affectation(wxWindow* page) {
  exclusif =
      cree<wxCheckBox>(page, wxID_ANY, tr("Un joueur ne joue qu'un seul tournoi de l'événement (exclusif)"));
  exclusif->SetToolTip(
      tr("Coché : un joueur inscrit dans deux tournois est un doublon, signalé par qovi. Décoché : un joueur "
         "peut jouer plusieurs tournois (Open et Blitz du soir)."));
  exclusif->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { _noter(&e); });
  // No wrapping, so that a line on screen is a line of the text: each one is a separate rule.
  regles = cree<wxTextCtrl>(page, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 110),
                            wxTE_MULTILINE | wxTE_DONTWRAP);
  regles->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { _noter(&e); });
  auto* aide = cree<wxButton>(page, wxID_ANY, tr("Aide..."));
  aide->SetToolTip(tr("Écriture des règles : conditions, exemples"));
  aide->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    afficher_aide(this, hote.titre + " - " + traduit("Règles d'affectation"), traduit(INFO_INSCRIPTIONS));
  });
  // Stays null when the host cannot check rules, and the heading row below then leaves the button
  // out.
  wxButton* verifier = nullptr;
  if (hote.verifier_regles) {
    verifier = cree<wxButton>(page, wxID_ANY, tr("Vérifier..."));
    verifier->SetToolTip(
        tr("Contrôle l'écriture des règles saisies (même non enregistrées) et montre ce qu'elles donnent sur "
           "les joueurs de l'événement"));
    verifier->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // Reads the field at the moment of the click, not the event, so rules that are typed but not
      // saved are checked. Empty lines are dropped.
      hote.verifier_regles(this, lignes_non_vides(utf8(regles->GetValue())));
    });
  }
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(exclusif, 0, wxALL, 12);
  // The host may give no bar, in which case the result is null and nothing is added.
  barre_regles = hote.barre_regles(this, page);
  if (barre_regles) boite->Add(barre_regles, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  auto* entete = cree<wxBoxSizer>(wxHORIZONTAL);
  entete->Add(cree<wxStaticText>(page, wxID_ANY, tr("Règles d'affectation des inscrits :")), 1,
              wxALIGN_CENTER_VERTICAL);
  if (verifier) entete->Add(verifier, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  entete->Add(aide, 0, wxALIGN_CENTER_VERTICAL);
  boite->Add(entete, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
  boite->Add(regles, 1, wxEXPAND | wxALL, 12);
  // Without a checker these fields are not built, which is why `_remplir_formulaire` tests
  // `assignment_reference` before using it.
  if (hote.verifier_regles) _construire_reference(page, boite);
  page->SetSizer(boite);
  onglets->AddPage(page, tr("Affectation"));
  // Has to follow `AddPage`: the tab just added is the last one. With four tabs before it, the
  // count is 5 and the index 4.
  SOUS_ONGLET_INSCRIPTIONS = static_cast<int>(onglets->GetPageCount()) - 1;

  wxSize plus_grande;
  bool mesuree = false;
  for (std::size_t i = 0; i < onglets->GetPageCount(); ++i)
    if (auto* sizer = onglets->GetPage(i)->GetSizer()) {
      // `IncTo` keeps the larger value of each dimension separately: tabs of 500 x 200 and 300 x
      // 400 give 500 x 400, and the notebook then gets a minimum of 516 x 440. The sizers must be
      // set on their pages before this loop.
      plus_grande.IncTo(sizer->GetMinSize());
      mesuree = true;
    }
  if (mesuree) onglets->SetMinSize(wxSize(plus_grande.x + 16, plus_grande.y + 40));
}

// Only with a host that checks the rules: the assignment reference file and the rule noted in comments.
void EvenementPage::_construire_reference(wxWindow* page, wxSizer* boite) {
  // Created before the reference field but shown under it: the order on screen comes from the two
  // `Add` calls at the end.
  noter_regle = cree<wxCheckBox>(page, wxID_ANY, tr("Ajouter la règle appliquée au commentaire du joueur"));
  noter_regle->SetToolTip(
      tr("À l'affectation, le texte de la règle est ajouté au début du commentaire, suivi d'une barre "
         "verticale « | »"));
  noter_regle->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { _noter(&e); });
  assignment_reference = cree<wxTextCtrl>(page, wxID_ANY);
  assignment_reference->SetToolTip(
      tr("Fichier xlsx (onglet Joueurs) ou csv, colonnes NrFFE, TournoiABC et NoEtape (facultative), lu "
         "par les règles « reference = A »"));
  assignment_reference->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { _noter(&e); });
  auto* parcourir = cree<wxButton>(page, wxID_ANY, tr("Parcourir..."));
  parcourir->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _choisir_reference(); });
  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne->Add(cree<wxStaticText>(page, wxID_ANY, tr("Référence d'affectation :")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  ligne->Add(assignment_reference, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  ligne->Add(parcourir, 0, wxALIGN_CENTER_VERTICAL);
  // `boite` is the caller's sizer and already holds the rules, so these two rows go below them.
  // The caller attaches it to the page afterwards.
  boite->Add(ligne, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  boite->Add(noter_regle, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
}

// Last step of the building: it places controls that already exist and creates only the labels and
// the command row. The sizer is attached to `edition` at the end, once it holds its three parts.
void EvenementPage::_disposer_edition() {
  auto* ligne_nom = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne_nom->Add(cree<wxStaticText>(edition, wxID_ANY, tr("Nom :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  ligne_nom->Add(nom, 1, wxALIGN_CENTER_VERTICAL);
  ligne_nom->Add(cree<wxStaticText>(edition, wxID_ANY, tr("Nom court :")), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 8);
  ligne_nom->Add(nom_court, 0, wxALIGN_CENTER_VERTICAL);

  // `aide` may be null, for a button without a tooltip. The action is moved into the handler,
  // which then owns it for the life of the button.
  const auto bouton = [this](int id, const char* libelle, const char* aide, std::function<void()> action) {
    auto* b = cree<wxButton>(edition, id, tr(libelle));
    if (aide) b->SetToolTip(tr(aide));
    b->Bind(wxEVT_BUTTON, [action = std::move(action)](wxCommandEvent&) { action(); });
    return b;
  };
  auto* enregistrer = bouton(wxID_SAVE, "Enregistrer", nullptr, [this] { _enregistrer(false); });
  auto* sous = bouton(wxID_ANY, "Enregistrer sous...", nullptr, [this] { _enregistrer(true); });
  // The doubled "&" shows a single one; alone, it would turn the next character into a shortcut
  // key.
  auto* et_fermer =
      bouton(wxID_ANY, "Enregistrer && Fermer", "Enregistrer, puis revenir à la consultation", [this] {
        // Closes only after a successful save. If the save is refused or the file dialog is
        // cancelled, the page stays in edit mode with what was typed.
        if (_enregistrer(false)) _terminer();
      });
  // Its help follows the event: `_afficher_mode`.
  bouton_terminer = bouton(wxID_ANY, "Fermer", nullptr, [this] { _terminer(); });
  // Null means that the host cannot load an event. The row below skips it, and other code must
  // test it before use.
  bouton_charger = nullptr;
  if (hote.charger) {
    bouton_charger =
        bouton(wxID_ANY, "Enregistrer et charger", nullptr, [this] { _enregistrer_et_charger(); });
    wxString aide =
        tr("Enregistrer cet événement et le charger dans {appli} à la place de l'événement actuel");
    aide.Replace(wx("{appli}"), wx(hote.appli));
    bouton_charger->SetToolTip(aide);
  }
  auto* commandes = cree<wxBoxSizer>(wxHORIZONTAL);
  // The stretching space comes first and pushes the buttons to the right edge.
  commandes->AddStretchSpacer();
  for (wxButton* b : {bouton_charger, enregistrer, sous, et_fermer, bouton_terminer})
    if (b) commandes->Add(b, 0, wxLEFT, 6);

  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(ligne_nom, 0, wxEXPAND | wxALL, 10);
  // The notebook alone has a proportion of 1, so it takes all the extra height while the name row
  // and the commands keep theirs.
  boite->Add(onglets, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  boite->Add(commandes, 0, wxEXPAND | wxALL, 10);
  edition->SetSizer(boite);
}

// Filling never marks the event modified: change events are not emitted, and `_charger` clears the mark last.
void EvenementPage::_remplir_formulaire() {
  nom->ChangeValue(wx(ev.nom));
  nom_court->ChangeValue(wx(ev.nom_court));
  // Called by hand because `ChangeValue` does not trigger `_nom_court_saisi`: otherwise the field
  // would keep the colour left by the previous content.
  _colorer_nom_court();
  // `champ` is a pointer to a member, so the first row reads `ev.auto_publish` into the field
  // stored under that key. `at` throws on an unknown key instead of inserting a null pointer.
  for (const auto& r : REGLAGES_PAGE) reglages.at(r.cle)->SetValue(static_cast<int>(ev.*r.champ));
  couleur_defaut->case_->SetValue(!ev.couleur_defaut.empty());
  // Setting a check box from code sends no event, so `_noter_couleur` does not run and the picker
  // has to be enabled or disabled here.
  couleur_defaut->choix->Enable(!ev.couleur_defaut.empty());
  // With an empty colour the picker keeps the one it last showed, but it is disabled and the
  // unticked box tells that none is set.
  if (!ev.couleur_defaut.empty()) couleur_defaut->choix->SetColour(wxColour(wx(ev.couleur_defaut)));
  event_id->ChangeValue(wx(ev.event_id));
  event_pass->ChangeValue(wx(ev.event_pass));
  json_complet->SetValue(ev.json_complet);
  dorvik_id->ChangeValue(wx(ev.dorvik_id));
  dorvik_pass->ChangeValue(wx(ev.dorvik_pass));
  dorvik_codeweb->ChangeValue(wx(ev.dorvik_codeweb));
  // The names differ: the arbiter password on screen is `groupe_mot_de_passe` in the event.
  mdp_arbitre->ChangeValue(wx(ev.groupe_mot_de_passe));
  exclusif->SetValue(ev.exclusif);
  // One rule per line, the form that the checking button splits again with `lignes_non_vides`.
  regles->ChangeValue(wx(joindre(ev.regles_affectation, "\n")));
  // Both fields are created together in `_construire_reference`, so one test covers the two.
  if (assignment_reference) {
    assignment_reference->ChangeValue(wx(ev.assignment_reference));
    noter_regle->SetValue(ev.noter_regle);
  }
}

}  // namespace common3::ui
