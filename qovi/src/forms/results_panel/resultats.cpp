/*
 * Builds the panel's column of controls from tables of labels, tooltips and icons, and connects no
 * click. `construire` stacks the fold button, the two tables frames, one frame per player context
 * and the clear-round button, then returns the frames, buttons and target labels for the caller to
 * drive. Result and table buttons are identified by window name, which ActionBouton maps to a
 * keyboard action; player buttons are returned as pairs of action and button. An empty entry in a
 * table stands for a gap.
 */
#include "results_panel/resultats.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <stdexcept>

#include "avis/noms_accessibles_gtk.h"
#include "clavier/raccourcis.h"
#include "possession.h"
#include "services/barre_outils/dessins.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::wx;

// The order is the one on screen. The number in each name is the result code, and ActionBouton
// rebuilds the same name from that code, so the two must stay in step.
const std::vector<EntreeTable> BOUTONS_RESULTAT = {
    BoutonTable{"BtRes3", "1-0", "Gain Blanc"},
    BoutonTable{"BtRes2", "1/2", "Nulle"},
    BoutonTable{"BtRes1", "0-1", "Gain Noir"},
    std::nullopt,
    BoutonTable{"BtRes6", "1-F", "Gain Blanc Forfait"},
    BoutonTable{"BtRes4", "F-1", "Gain Noir Forfait"},
    BoutonTable{"BtRes5", "F-F", "Double Forfait"},
    BoutonTable{"BtRes7", "0-0", "Zéro partout : partie jouée, perdue par les deux joueurs"},
    std::nullopt,
    BoutonTable{"BtRes0", "Effacer", "Sans résultat"},
};

// ActionBouton repeats these three names: renaming a button here alone would lose its keyboard
// action.
const std::vector<EntreeTable> BOUTONS_TABLE = {
    BoutonTable{"BtPermuter", "⇄", "Permuter : inverser les couleurs"},
    BoutonTable{"BtDesapparier", "✂", "Désapparier la table"},
    BoutonTable{"BtDepartage", "⚖", "Coupe : départage de l'égalité"},
};

namespace {

// A button with text and no icon.
EntreeJoueur texte(std::string action, std::string libelle, std::string infobulle) {
  return ActionJoueur{std::move(action), std::move(libelle), std::move(infobulle), std::nullopt};
}
// A button with an icon and no text, so its tooltip carries the meaning. `nom` must be one of the
// drawings known to `_icone`.
EntreeJoueur icone(std::string action, std::string infobulle, std::string nom) {
  return ActionJoueur{std::move(action), std::nullopt, std::move(infobulle), std::move(nom)};
}

// Adds a control under what the frame already holds: one border between neighbours, not two.
void ajouter(wxStaticBoxSizer* sizer, wxWindow* controle) {
  // Headers and gaps count as items, so the full border is used just for the first control of a
  // frame without a header.
  const int cotes = sizer->GetItemCount() > 0 ? (wxLEFT | wxRIGHT | wxBOTTOM) : wxALL;
  sizer->Add(controle, 0, wxEXPAND | cotes, MARGE);
}

wxStaticText* cible_joueurs(wxStaticBox* boite) {
  // Without wxST_NO_AUTORESIZE, each new name would resize the label, and a long one could spill
  // out of the frame.
  auto* lb = cree<wxStaticText>(boite, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  // The font is reduced before the minimum height is computed, because GetCharHeight measures the
  // current font.
  lb->SetFont(lb->GetFont().Scaled(0.85f));
  // Two lines even while empty: last name over first name.
  lb->SetMinSize(wxSize(-1, 2 * lb->GetCharHeight() + 2));
  return lb;
}

// The box's own best width leaves out the room its title takes beside the frame's corners: without it, a
// column of narrow buttons cuts the title.
void titre_entier(wxStaticBoxSizer* sizer) {
  wxStaticBox* boite = sizer->GetStaticBox();
  int haut = 0, cote = 0;
  boite->GetBordersForSizer(&haut, &cote);
  const int titre = boite->GetTextExtent(boite->GetLabel()).x;
  // A 50-pixel title with 5-pixel side borders and 8-pixel characters asks for 50 + 10 + 16 = 76
  // pixels. The -1 leaves the height to the contents.
  sizer->SetMinSize(wxSize(titre + 2 * cote + 2 * boite->GetCharWidth(), -1));
}

}  // namespace

// The order of the contexts is that of the frames in the column, and the order of the actions is
// that of the buttons. Keys in brackets are fixed text. An action may appear in several frames,
// where the context tells its buttons apart.
const std::vector<std::pair<std::string, CadreJoueurs>> ACTIONS_JOUEURS = {
    {"dispo",
     {"Joueur",
      {
          texte("apparier_B", "Blancs", "Apparier avec les Blancs [B]"),
          texte("apparier_N", "Noirs", "Apparier avec les Noirs [N]"),
          texte("apparier_X", "Exempt", "Apparier avec l'exempt [X]"),
          std::nullopt,
          icone("forfait_ronde", "Forfait pour la ronde en cours", "relax"),
          icone("forfait_general", "Forfait général [F]", "fuite"),
          std::nullopt,
          texte("bye1", "Bye 1", "Bye 1 point (joker) [4]"),
          texte("bye_demi", "Bye ½", "Bye ½ point (joker) [6]"),
      }}},
    {"indispo",
     {"Absent",
      {
          texte("retour_ronde", "Retour", "Retour pour la ronde en cours [R]"),
          std::nullopt,
          texte("bye1", "Bye 1", "Bye 1 point (joker) [4]"),
          texte("bye_demi", "Bye ½", "Bye ½ point (joker) [6]"),
          icone("bye_forfait", "Forfait (0 point) à la place du bye", "relax"),
          std::nullopt,
          icone("forfait_general", "Forfait général", "fuite"),
          icone("retour_definitif", "Retour définitif", "retour"),
      }}},
    {"joueurs",
     {"Inscrit",
      {
          icone("forfait_general", "Forfait général [F]", "fuite"),
          icone("retour_definitif", "Retour définitif [R]", "retour"),
          std::nullopt,
          icone("forfait_non_pointes", "Forfait général des joueurs non pointés...", "non_pointes"),
      }}},
};

// The map is built once, at the first call, and then shared, so ACTION_DU_CODE is not read before
// the first use. Code 3, for example, gives the entry "BtRes3".
const std::map<std::string, std::string>& ActionBouton::operator*() const {
  static const std::map<std::string, std::string> actions = [] {
    std::map<std::string, std::string> a;
    for (const auto& [code, action] : app::ACTION_DU_CODE) a["BtRes" + std::to_string(code)] = action;
    a["BtPermuter"] = "permuter";
    a["BtDesapparier"] = "desapparier";
    a["BtDepartage"] = "departage";
    return a;
  }();
  return actions;
}

wxBitmap _icone(const std::string& nom, int taille) {
  using Dessin = wxBitmap (*)(int);
  static const std::map<std::string, Dessin> dessins = {
      {"relax", &app::icone_relax},
      {"fuite", &app::icone_fuite},
      {"retour", &app::icone_retour},
      {"non_pointes", &app::icone_non_pointes},
  };
  // An unknown name throws std::out_of_range rather than giving an empty bitmap.
  return dessins.at(nom)(taille);
}

wxStaticBoxSizer* _cadre(wxWindow* parent, const std::string& titre, const std::vector<EntreeTable>& boutons,
                         const Entete& entete) {
  auto* sizer = cree<wxStaticBoxSizer>(wxVERTICAL, parent, wx(titre));
  titre_entier(sizer);
  wxStaticBox* boite = sizer->GetStaticBox();
  // The header is made by the callback, which receives the static box so as to use it as the
  // parent, like the buttons below.
  if (entete) sizer->Add(entete(boite), 0, wxEXPAND | wxALL, MARGE);
  for (const auto& entree : boutons) {
    if (!entree) {
      sizer->AddSpacer(4);
      continue;
    }
    // The last argument is the window name, by which the button can be found later.
    auto* b = cree<wxButton>(boite, wxID_ANY, wx(entree->libelle), wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT, wxDefaultValidator, wx(entree->nom));
    b->SetToolTip(wx(entree->infobulle));
    ajouter(sizer, b);
  }
  return sizer;
}

CadreConstruit _cadre_joueurs(wxWindow* parent, const std::string& titre,
                              const std::vector<EntreeJoueur>& boutons) {
  CadreConstruit c;
  c.sizer = cree<wxStaticBoxSizer>(wxVERTICAL, parent, wx(titre));
  titre_entier(c.sizer);
  wxStaticBox* boite = c.sizer->GetStaticBox();
  c.cible = cible_joueurs(boite);
  c.sizer->Add(c.cible, 0, wxEXPAND | wxALL, MARGE);
  for (const auto& entree : boutons) {
    if (!entree) {
      c.sizer->AddSpacer(4);
      continue;
    }
    auto* b = cree<wxButton>(boite, wxID_ANY, wx(entree->libelle.value_or("")), wxDefaultPosition,
                             wxDefaultSize, wxBU_EXACTFIT);
    // The 22 is in device-independent pixels: at a scale of 150% the drawing is made 33 pixels
    // wide.
    if (entree->icone) b->SetBitmap(_icone(*entree->icone, parent->FromDIP(22)));
    b->SetToolTip(wx(entree->infobulle));
    common3::ui::nommer_bouton(b);
    ajouter(c.sizer, b);
    // Gaps add no pair, so positions here do not match those in the table of entries.
    c.paires.emplace_back(entree->action, b);
  }
  return c;
}

namespace {

wxWindow* entete_table(wxStaticBox* boite) {
  return cree<wxStaticText>(boite, wxID_ANY, wx("Table -"), wxDefaultPosition, wxDefaultSize,
                            wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, wx("LbTable"));
}

wxBoxSizer* partie_basse(wxPanel* panel) {
  auto* bas = cree<wxBoxSizer>(wxVERTICAL);
  auto art =
      wxArtProvider::GetBitmapBundle(wxASCII_STR(wxART_DELETE), wxASCII_STR(wxART_BUTTON), wxSize(16, 16));
  auto* b = cree<wxBitmapButton>(panel, wxID_ANY, art, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                                 wxDefaultValidator, wx("BtResRonde"));
  b->SetCursor(wxCursor(wxCURSOR_HAND));
  b->SetToolTip(wx("Effacer tous les résultats de la ronde affichée"));
  common3::ui::nommer_bouton(b);
  bas->Add(b, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 6);
  return bas;
}

}  // namespace

Construction construire(wxPanel* panel) {
  Construction c;
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  // Created without image or tooltip: both depend on whether the panel is folded, which is not
  // known here.
  auto* volet = cree<wxBitmapButton>(panel, wxID_ANY, wxBitmapBundle(), wxDefaultPosition, wxDefaultSize,
                                     wxBORDER_NONE, wxDefaultValidator, wx("BtVolet"));
  volet->SetCursor(wxCursor(wxCURSOR_HAND));
  colonne->Add(volet, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);

  auto* resultat = _cadre(panel, "Résultat", BOUTONS_RESULTAT, entete_table);
  auto* table = _cadre(panel, "Table", BOUTONS_TABLE);
  colonne->Add(resultat, 0, wxEXPAND | wxALL, MARGE);
  // No top border, since the result frame above already leaves its margin.
  colonne->Add(table, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, MARGE);
  c.cadres[CONTEXTE_TABLES] = {resultat, table};

  for (const auto& [ctx, cadre] : ACTIONS_JOUEURS) {
    auto construit = _cadre_joueurs(panel, cadre.titre, cadre.actions);
    c.cibles[ctx] = construit.cible;
    // The buttons are moved out of `construit`, but its sizer is a separate member and can still
    // be used below.
    c.boutons[ctx] = std::move(construit.paires);
    colonne->Add(construit.sizer, 0, wxEXPAND | wxALL, MARGE);
    c.cadres[ctx] = {construit.sizer};
  }

  // Takes the free height, which keeps the lower part at the bottom whichever frames are shown.
  colonne->AddStretchSpacer();
  c.bas = partie_basse(panel);
  colonne->Add(c.bas, 0, wxEXPAND);
  // The panel now owns the column and the sizers in it, so the pointers in the result are for use,
  // not for deletion. All the frames are still visible at this point, and choosing which to show
  // is left to the caller.
  panel->SetSizer(colonne);
  return c;
}

}  // namespace qovi::forms
