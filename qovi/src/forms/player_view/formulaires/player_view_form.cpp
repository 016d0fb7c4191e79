// Generated from Dade's read-only player form: ne pas modifier à la main.
#include "player_view/formulaires/player_view_form.h"

#include <wx/textctrl.h>

#include "base/formulaires/formulaires.h"

namespace qovi::forms::PlayerView {

namespace {

// Put on each text field of the table, joined with `wxTE_RIGHT` for TextRef. A read-only field,
// unlike a disabled one, still lets its text be selected and copied.
constexpr long LECTURE = wxTE_READONLY;

// Dade's names as they stand: the Elo line's label is LabelFide, the Blitz line's Label1.
constexpr Controle CONTROLES[] = {
    libelle(PANNEAU, "LabelRef", "Référence :", {3, 5}, {68, 19}),
    texte(PANNEAU, "TextRef", {75, 4}, {80, 20}, LECTURE | wxTE_RIGHT),
    libelle(PANNEAU, "LabelNrFFE", "Code FFE :", {6, 30}, {65, 19}),
    texte(PANNEAU, "TextNrFFE", {75, 29}, {80, 20}, LECTURE),
    libelle(PANNEAU, "LabelNom", "Nom :", {9, 54}, {62, 19}),
    texte(PANNEAU, "TextNom", {75, 54}, {185, 20}, LECTURE),
    libelle(PANNEAU, "LabelPrenom", "Prénom :", {2, 78}, {69, 19}),
    texte(PANNEAU, "TextPrenom", {75, 79}, {185, 20}, LECTURE),
    libelle(PANNEAU, "LabelFederation", "Fédération :", {3, 103}, {68, 19}),
    texte(PANNEAU, "TextFederation", {75, 104}, {68, 20}, LECTURE),
    libelle(PANNEAU, "LabelSexe", "Sexe :", {15, 127}, {56, 19}),
    texte(PANNEAU, "TextSexe", {75, 129}, {68, 20}, LECTURE),
    libelle(PANNEAU, "LabelNeLe", "Né le :", {146, 129}, {40, 19}),
    texte(PANNEAU, "TextNeLe", {192, 130}, {68, 20}, LECTURE),
    libelle(PANNEAU, "LabelCat", "Catégorie :", {9, 151}, {62, 19}),
    texte(PANNEAU, "TextCat", {75, 154}, {68, 20}, LECTURE),
    libelle(PANNEAU, "LabelFide", "Elo :", {20, 177}, {51, 19}),
    texte(PANNEAU, "TextFide", {119, 179}, {24, 20}, LECTURE),
    texte(PANNEAU, "TextElo", {75, 179}, {40, 20}, LECTURE),
    libelle(PANNEAU, "LabelRapide", "Rapide :", {23, 202}, {48, 19}),
    texte(PANNEAU, "TextRapide", {75, 204}, {40, 20}, LECTURE),
    libelle(PANNEAU, "LabelFideCode", "Fide ID :", {12, 255}, {59, 19}),
    texte(PANNEAU, "TextFideCode", {75, 254}, {97, 20}, LECTURE),
    libelle(PANNEAU, "LabelFideTitre", "Titre :", {141, 106}, {46, 19}),
    texte(PANNEAU, "TextFideTitre", {192, 105}, {68, 20}, LECTURE),
    libelle(PANNEAU, "LabelAffType", "Licence :", {185, 29}, {54, 19}),
    texte(PANNEAU, "TextAffType", {243, 29}, {17, 20}, LECTURE),
    libelle(PANNEAU, "LabelClub", "Club :", {20, 281}, {51, 19}),
    texte(PANNEAU, "TextClub", {75, 279}, {185, 20}, LECTURE),
    libelle(PANNEAU, "LabelLigue", "Ligue :", {17, 305}, {54, 19}),
    texte(PANNEAU, "TextLigue", {75, 304}, {33, 20}, LECTURE),
    bouton(PANNEAU, "CmdClose", "Fermer", {190, 189}),
    libelle(PANNEAU, "Label1", "Blitz :", {30, 229}, {41, 19}),
    texte(PANNEAU, "TextBlitz", {75, 229}, {40, 20}, LECTURE),
    texte(PANNEAU, "TextRapideFide", {119, 205}, {24, 20}, LECTURE),
    texte(PANNEAU, "TextBlitzFide", {119, 230}, {24, 20}, LECTURE),
};

}  // namespace

// The include of player_view_form.h gives this constant external linkage through its `extern`
// declaration. In this table each row names `PANNEAU` as its parent, so all positions count from
// the corner of the form: the widest fields end at 75 + 185 = 260, inside a width of 266, and the
// lowest at 304 + 20 = 324, inside a height of 334.
const Formulaire FORMULAIRE{"PlayerView", TITRE, TAILLE, CONTROLES};

// Controls are created in the order of the table, which is not the order on screen: the Blitz line
// and the rapid type come after the close button. Moving a row therefore changes the keyboard
// order and the index of every child after it.
wxWindow* construire(wxWindow* parent) { return construire_controles(parent, CONTROLES); }

}  // namespace qovi::forms::PlayerView
