/*
 * Builds the engine tab and keeps its widgets in step with the engine settings held in memory by
 * `reglages`. Selecting an engine runs `_afficher`, which loads its three text fields and
 * refreshes the status line, the links and the control-engine notice. Typing goes the other way:
 * `_saisie` stores the fields under the selected engine at once, so switching to another engine
 * needs no separate step to keep the edits. The check boxes, the control list and the radio
 * buttons are read only when `enregistrer` gathers them for the save. The builders run in a fixed
 * order during construction, because later steps use widgets made by earlier ones.
 */
#include "options/moteur/page_moteur.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <system_error>

#include "appariement/configuration/parametres.h"
#include "options/commun.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "xni/unicode.h"

namespace qovi::forms::options {

namespace fs = std::filesystem;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

const wxColour ROUGE(220, 38, 38);

namespace {

// Status line colour when a program is named but no such file is found.
const wxColour ROUGE_ETAT(200, 40, 40);
constexpr int LARGEUR_CHAMP = 300;

const char* const AIDE_CONTROLE =
    "Après chaque appariement, et à l'ouverture du tournoi, ce moteur refait l'appariement de la ronde ; un "
    "écart avec le tournoi est signalé.\nAucun, ou programme introuvable : pas de contrôle.";
const char* const AIDE_APRES =
    "Coché (par défaut) : après chaque appariement, le moteur de contrôle refait celui de la ronde et le "
    "compare ; un écart est signalé.\nDécoché : pas de contrôle par le moteur (la cohérence des données "
    "reste "
    "vérifiée).";
const char* const AIDE_OUVERTURE =
    "Coché : à l'ouverture d'un tournoi, le moteur de contrôle refait l'appariement de la dernière ronde "
    "appariée (fait dans Dade ou modifié à la main) et le compare.\nDécoché (par défaut) : contrôle "
    "seulement "
    "après chaque appariement fait dans QOVI ; la cohérence des données est toujours vérifiée à l'ouverture.";
const char* const AIDE_IMPORTER =
    "Ajoute le moteur décrit par un fichier install.xni (livré dans le dossier du moteur, ex. "
    "engine/matchloom)"
    " : sa section est recopiée dans qovi.xni";
const char* const AIDE_JAVA =
    "Java est-il installé (JaVaFo en a besoin) ? Version trouvée, et programme (.jar) des moteurs qui "
    "l'utilisent";
const char* const AIDE_SUPPRIMER = "Supprimer ce moteur (sa section dans qovi.xni)";
const char* const AIDE_REINSTALLER =
    "Recopie de nouveau la configuration livrée avec le moteur (son fichier install.xni) : les réglages de "
    "sa "
    "section dans qovi.xni sont remplacés";
const char* const AIDE_DEPARTAGES =
    "Facultatif : commande du classement, si le moteur sait calculer les départages (Avancé > Comparer les "
    "départages).\n%1 : fichier TRF du classement ; %2 : départages demandés ; réponse en JSON (format de "
    "matchloom standings --json).";
const char* const AIDE_TROU =
    "Coché : chaque partie garde le numéro de sa place (ordre FIDE, ou tableau de Berger d'un toutes rondes) "
    ";"
    " celle qui part à sa table fixe laisse sa place vide.\nDécoché : les autres tables sont numérotées à la "
    "suite, sans trou.";
const char* const AIDE_FIXE =
    "Édition Appariements par table : place de la ligne d'une partie déplacée vers une table fixe (la "
    "colonne "
    "Fx donne sa place initiale). Sans trou dans la numérotation : toujours à son numéro de table.";
const char* const AIDE_COMMANDE =
    "%1 : fichier TRF de la ronde (out/<tournoi>_R<n>_<moteur>.trf)\n"
    "${program} : le programme ci-dessus ; ${ext}... : variables de la section [var]\n"
    "Le fichier produit par le moteur est celui qui suit -p ou -o dans la commande.\n"
    "Départages (facultatif) : %1 = fichier TRF du classement, %2 = départages demandés.";

// Drawn by wx, not by GTK: the theme's link colour would override the red of a deletion.
wxGenericHyperlinkCtrl* lien(wxWindow* parent, const char* libelle, const char* aide) {
  // The link carries no address and acts as a button. The handlers bound to it do not call Skip,
  // so wx takes the click as handled and does not go on to open a browser.
  auto* l = cree<wxGenericHyperlinkCtrl>(parent, wxID_ANY, wx(libelle), wxString(), wxDefaultPosition,
                                         wxDefaultSize, wxHL_ALIGN_LEFT | wxNO_BORDER);
  l->SetToolTip(wx(aide));
  return l;
}

}  // namespace

// Inside the initialiser list `doc` is the parameter, so `reglages` reads the caller's document.
// The page keeps only a reference to it.
PageMoteur::PageMoteur(wxWindow* parent, const common3::XniFile& doc)
    : wxPanel(parent, wxID_ANY), doc(doc), reglages(doc, appariement::app_xni(), app::dossier_moteurs()) {
  // `choix` comes first: `construire_grille` places it in its first row, and `_remplir_controle`
  // compares the control engine with its selection.
  choix = cree<wxChoice>(this, wxID_ANY);
  _lister(reglages.actuel);
  choix->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _afficher(); });

  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  racine->Add(construire_grille(), 0, wxEXPAND | wxALL, 12);
  // `etat` is created by `construire_grille`, so this line has to stay after the call above.
  racine->Add(etat, 0, wxLEFT | wxRIGHT, 12);
  auto* aide = cree<wxStaticText>(this, wxID_ANY, wx(AIDE_COMMANDE));
  griser(aide);
  racine->Add(aide, 0, wxALL, 12);
  racine->Add(construire_controle(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  racine->Add(construire_fixes(), 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
  SetSizer(racine);
  // Runs once every widget exists. It loads the selected engine, and through `_maj_controle` it
  // gives `apres` and `ouverture` their enabled state, which could not be set while the control
  // list was being filled.
  _afficher();
}

wxSizer* PageMoteur::construire_grille() {
  auto* nouveau = cree<wxButton>(this, wxID_ANY, wx("Nouveau moteur..."));
  auto* importer = cree<wxButton>(this, wxID_ANY, wx("Importer un moteur..."));
  importer->SetToolTip(wx(AIDE_IMPORTER));
  auto* java = cree<wxButton>(this, wxID_ANY, wx("Vérifier Java"));
  java->SetToolTip(wx(AIDE_JAVA));
  nouveau->Bind(wxEVT_BUTTON, &PageMoteur::_ajouter, this);
  importer->Bind(wxEVT_BUTTON, &PageMoteur::_importer, this);
  java->Bind(wxEVT_BUTTON, &PageMoteur::_verifier_java, this);

  // Deletion and reinstallation are links, placed at the end of the tie-break and command rows.
  // `_afficher` decides for each engine whether they are shown.
  supprimer = lien(this, "Supprimer le moteur", AIDE_SUPPRIMER);
  // Each of the three states has its own colour in wx, so setting only the normal one would let
  // the link change colour under the pointer or after a click.
  supprimer->SetNormalColour(ROUGE);
  supprimer->SetHoverColour(ROUGE);
  supprimer->SetVisitedColour(ROUGE);
  supprimer->Bind(wxEVT_HYPERLINK, &PageMoteur::_supprimer, this);
  reinstaller = lien(this, "Réinstaller", AIDE_REINSTALLER);
  reinstaller->Bind(wxEVT_HYPERLINK, &PageMoteur::_reinstaller, this);

  const wxSize largeur(LARGEUR_CHAMP, -1);
  program = cree<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, largeur);
  parcourir = cree<wxButton>(this, wxID_ANY, wx("Parcourir..."));
  command = cree<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, largeur);
  departages = cree<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, largeur);
  departages->SetToolTip(wx(AIDE_DEPARTAGES));
  // One handler serves the three fields, since `_saisie` stores them together. wxEVT_TEXT also
  // follows `SetValue`, which `_parcourir` relies on, but not `ChangeValue`, which `_afficher`
  // uses.
  for (wxTextCtrl* champ : {program, command, departages})
    champ->Bind(wxEVT_TEXT, &PageMoteur::_saisie, this);
  parcourir->Bind(wxEVT_BUTTON, &PageMoteur::_parcourir, this);
  etat = cree<wxStaticText>(this, wxID_ANY, wxString());
  // The controls that `_afficher` greys out for the built-in engine, which has no program or
  // command to set.
  zone_reglages = {program, parcourir, command, departages};

  auto* boutons = cree<wxBoxSizer>(wxHORIZONTAL);
  boutons->Add(nouveau, 0, wxRIGHT, 6);
  boutons->Add(importer, 0, wxRIGHT, 6);
  boutons->Add(java);
  auto* grille = cree<wxFlexGridSizer>(3, 8, 8);
  // Columns count from 0: the fields in the middle take the extra width, while labels and buttons
  // keep theirs.
  grille->AddGrowableCol(1);
  // Adds one row of exactly three cells, as the grid fills from left to right and a missing cell
  // would shift the rows below. The last cell is `fins` when a sizer is given, as for the three
  // buttons, and otherwise the single window `fin`.
  const auto ligne = [&](const char* libelle, wxWindow* champ, wxWindow* fin, wxSizer* fins = nullptr) {
    grille->Add(cree<wxStaticText>(this, wxID_ANY, wx(libelle)), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(champ, 0, wxEXPAND);
    if (fins)
      grille->Add(fins);
    else
      grille->Add(fin, 0, wxALIGN_CENTER_VERTICAL);
  };
  ligne("Moteur :", choix, nullptr, boutons);
  ligne("Programme :", program, parcourir);
  ligne("Commande :", command, reinstaller);
  ligne("Départages :", departages, supprimer);
  return grille;
}

wxSizer* PageMoteur::construire_controle() {
  auto* boite = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Contrôle des appariements"));
  // The controls inside the frame take the static box as their parent, not the page.
  wxWindow* cadre = boite->GetStaticBox();
  controle = cree<wxChoice>(cadre, wxID_ANY);
  etat_controle = cree<wxStaticText>(cadre, wxID_ANY, wxString());
  griser(etat_controle);
  // `controle` and `etat_controle` must exist by now, but `apres` and `ouverture` are still null:
  // `_maj_controle`, called from here, tests them before use.
  _remplir_controle(reglages.controle);
  controle->SetToolTip(wx(AIDE_CONTROLE));
  controle->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _maj_controle(); });
  apres = cree<wxCheckBox>(cadre, wxID_ANY, wx("Après chaque appariement fait dans QOVI"));
  apres->SetValue(reglages.apres_initial);
  apres->SetToolTip(wx(AIDE_APRES));
  ouverture = cree<wxCheckBox>(cadre, wxID_ANY, wx("À l'ouverture d'un tournoi (dernière ronde appariée)"));
  ouverture->SetValue(reglages.ouverture_initial);
  ouverture->SetToolTip(wx(AIDE_OUVERTURE));

  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne->Add(cree<wxStaticText>(cadre, wxID_ANY, wx("Moteur :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  ligne->Add(controle, 0, wxRIGHT, 8);
  ligne->Add(etat_controle, 0, wxALIGN_CENTER_VERTICAL);
  boite->Add(ligne, 0, wxALL, 8);
  boite->Add(apres, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  boite->Add(ouverture, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  return boite;
}

wxSizer* PageMoteur::construire_fixes() {
  auto* boite = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Tables fixes (suisse et toutes rondes)"));
  wxWindow* cadre = boite->GetStaticBox();
  trou = cree<wxCheckBox>(cadre, wxID_ANY,
                          wx("Une table fixe laisse un trou dans la numérotation des autres tables"));
  trou->SetValue(reglages.trou_initial);
  trou->SetToolTip(wx(AIDE_TROU));
  trou->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _maj_fixe(); });
  etiquette_fixe =
      cree<wxStaticText>(cadre, wxID_ANY, wx("Édition par table, ligne d'une partie à table fixe :"));
  etiquette_fixe->SetToolTip(wx(AIDE_FIXE));
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  // wxRB_GROUP on the first button opens the group. The following ones get style 0 and join it, so
  // that choosing one clears the others.
  long style = wxRB_GROUP;
  for (const auto& [code, libelle] : appariement::AFFICHAGES_FIXE) {
    auto* bouton = cree<wxRadioButton>(cadre, wxID_ANY, wx(libelle), wxDefaultPosition, wxDefaultSize, style);
    style = 0;
    bouton->SetToolTip(wx(AIDE_FIXE));
    // Buttons are kept by their code, not by their label, because the code is what the settings
    // store.
    fixes[std::string(code)] = bouton;
    colonne->Add(bouton, 0, wxTOP, 4);
  }
  // `fixe_initial` has to be one of the codes just added, or `at` throws. Case is settled before
  // this point: a file that says `DOUBLE` arrives as `double`.
  fixes.at(reglages.fixe_initial)->SetValue(true);
  _maj_fixe();
  boite->Add(trou, 0, wxALL, 8);
  boite->Add(etiquette_fixe, 0, wxLEFT | wxRIGHT, 28);
  boite->Add(colonne, 0, wxLEFT | wxBOTTOM, 44);
  return boite;
}

// `Clear` also drops the selection. If `nom` is not among the engines nothing is selected and
// `moteur()` then returns an empty string, so callers pass a name that is still listed.
void PageMoteur::_lister(const std::string& nom) {
  choix->Clear();
  for (const auto& n : reglages.noms()) choix->Append(wx(n));
  const auto noms = reglages.noms();
  for (std::size_t i = 0; i < noms.size(); ++i)
    if (noms[i] == nom) choix->SetSelection(static_cast<int>(i));
}

std::string PageMoteur::moteur() const { return utf8(choix->GetStringSelection()); }

// The place of a moved game's row matters only when the numbering keeps a hole. Without one the
// buttons are greyed but keep their value, which `enregistrer` still saves.
void PageMoteur::_maj_fixe() {
  const bool actif = trou->GetValue();
  etiquette_fixe->Enable(actif);
  for (auto& [code, bouton] : fixes) bouton->Enable(actif);
}

// The current choice is read before `Clear` erases it. An empty argument with nothing selected, as
// on the first filling without a control engine, gives "Aucun".
void PageMoteur::_remplir_controle(const std::string& choisi) {
  std::string nom = choisi;
  if (nom.empty()) nom = utf8(controle->GetStringSelection());
  if (nom.empty()) nom = AUCUN_LIBELLE;
  controle->Clear();
  controle->Append(wx(AUCUN_LIBELLE));
  for (const auto& n : reglages.noms()) controle->Append(wx(n));
  // "Aucun" is at index 0 and the engines follow, so with `bbp` first in the settings it is found
  // at 1. A name that has left the settings, such as a deleted engine, falls back to 0. The `true`
  // asks for a case-sensitive match.
  const int i = reglages.contient(nom) ? controle->FindString(wx(nom), true) : 0;
  controle->SetSelection(i == wxNOT_FOUND ? 0 : i);
  _maj_controle();
}

// Depends on both lists, so it runs when either selection changes. Choosing the main engine as its
// own control shows a notice that no control takes place, except for the built-in engine, which
// may control itself.
void PageMoteur::_maj_controle() {
  const std::string nom = utf8(controle->GetStringSelection());
  etat_controle->SetLabel(nom == moteur() && nom != INTEGRE ? wx("même moteur : pas de contrôle")
                                                            : wxString());
  // With "Aucun" there is nothing to run, so both boxes are greyed without losing their ticks.
  for (wxCheckBox* c : {apres, ouverture})
    if (c) c->Enable(nom != AUCUN_LIBELLE);
  // The notice has just changed length, so its row has to be laid out again.
  Layout();
}

void PageMoteur::_afficher() {
  const std::string nom = moteur();
  const appariement::Reglage r = reglages.reglage(nom);
  // `ChangeValue` sends no text event. With `SetValue`, the first field set would run `_saisie`
  // and store this engine's program together with the previous engine's command.
  program->ChangeValue(wx(r.program));
  command->ChangeValue(wx(r.commande));
  departages->ChangeValue(wx(r.departages));
  const bool externe = nom != INTEGRE;
  for (wxWindow* w : zone_reglages) w->Enable(externe);
  supprimer->Show(externe);
  // Reinstalling needs the installation file delivered with the engine, so the link stays hidden
  // when `install_xni` finds none.
  reinstaller->Show(externe && !reglages.install_xni(nom).empty());
  Layout();
  _maj_etat();
  // The notice about using the same engine depends on the main selection as well, so it is worked
  // out again here.
  if (controle) _maj_controle();
}

// Runs at each change of text and stores the three fields together under the selected engine. Only
// `reglages` changes; the document is left alone until the save.
void PageMoteur::_saisie(wxCommandEvent&) {
  reglages.modifier(moteur(),
                    {utf8(program->GetValue()), utf8(command->GetValue()), utf8(departages->GetValue())});
  _maj_etat();
}

// The cases go from the most general to the most precise: the built-in engine needs no program, an
// empty field means that the command stands alone, and only then is the text resolved to a path
// and looked up. The first two keep the grey colour.
void PageMoteur::_maj_etat() {
  const std::string texte(common3::xni::trim(utf8(program->GetValue())));
  wxColour couleur = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  std::string ligne;
  if (moteur() == INTEGRE) {
    ligne = "Moteur intégré à qovi : aucun réglage nécessaire.";
  } else if (texte.empty()) {
    ligne = "Pas de programme indiqué (la commande seule est utilisée).";
  } else {
    // The engine name goes with the text because the path is resolved for that engine. The
    // resolved path is displayed, so the user sees which file was looked for.
    const std::string chemin = reglages.chemin(texte, moteur());
    std::error_code ec;
    // The form with an error code does not throw: a path that cannot be examined counts as not
    // found. A directory does too.
    const bool trouve = !chemin.empty() && fs::is_regular_file(chemin, ec);
    ligne = (trouve ? "Programme trouvé : " : "Programme introuvable : ") + chemin;
    couleur = trouve ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT) : ROUGE_ETAT;
  }
  etat->SetLabel(wx(ligne));
  etat->SetForegroundColour(couleur);
  Layout();
}

// Checks the selected engine only. The options dialog calls this before its first write, so a
// refusal leaves everything unsaved.
void PageMoteur::verifier() const { reglages.verifier(moteur()); }

// The program, command and tie-break fields are not read here, since `_saisie` has already put
// them in `reglages`. The engine and control choices are passed by the names displayed in the
// lists.
void PageMoteur::enregistrer(common3::XniFile& cible) const {
  appariement::Choix c;
  c.moteur = moteur();
  c.controle = utf8(controle->GetStringSelection());
  c.apres = apres->GetValue();
  c.ouverture = ouverture->GetValue();
  c.trou = trou->GetValue();
  // The buttons form one group, so the first one found set is the answer. With `double` set and
  // the hole ticked, the save writes `affichage_fixe = double` and `garder_table_trou = 1`.
  for (const auto& [code, libelle] : appariement::AFFICHAGES_FIXE)
    if (fixes.at(std::string(code))->GetValue()) {
      c.fixe = std::string(code);
      break;
    }
  reglages.enregistrer(cible, c);
}

}  // namespace qovi::forms::options
