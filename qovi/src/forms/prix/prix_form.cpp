/*
 * Lays out the tournament prize window as a constant table and binds it to its title and size. The
 * window's code then finds each control by the name given in its row, as in
 * ctrl<wxTextCtrl>("TextPrix"), so a renamed row breaks that lookup at run time and not at compile
 * time.
 */
#include "prix/prix_form.h"

#include <wx/textctrl.h>

namespace qovi::forms::Prix {

namespace {

// Positions and sizes are absolute, so moving one row means shifting the rows under it: the
// preview text starts at 468, is 104 high and ends at 572, 12 above the two buttons at 584.
// LabelFamille starts empty because its text depends on the chosen line; wxST_NO_AUTORESIZE keeps
// its 416 width when that text changes.
constexpr Controle CONTROLES[] = {
    libelle(PANNEAU, "LabelAttribution", "Ex æquo du général :", {8, 13}, {150, 19}),
    liste(PANNEAU, "ComboAttribution", {164, 8}, {140, -1}),
    libelle(PANNEAU, "LabelTaux", "Part gardée (Hort, %) :", {312, 13}, {160, 19}),
    nombre(PANNEAU, "NumericTaux", {478, 8}, {120, -1}, 0, 100, 50),
    libelle(PANNEAU, "LabelReste", "Reste du partage :", {8, 45}, {150, 19}),
    liste(PANNEAU, "ComboReste", {164, 40}, {240, -1}),
    zone(PANNEAU, "ZoneLignes", {8, 74}, {664, 186}),
    libelle(PANNEAU, "LabelType", "Nouvelle ligne :", {8, 275}, {150, 19}),
    liste(PANNEAU, "ComboType", {164, 270}, {140, -1}),
    bouton(PANNEAU, "BtAjouter", "Ajouter", {312, 269}),
    bouton(PANNEAU, "BtSupprimer", "Supprimer la ligne", {412, 269}),
    cadre(PANNEAU, "GroupLigne", "Ligne choisie", {8, 304}, {664, 116}),
    libelle(PANNEAU, "LabelPrix", "Prix :", {16, 329}, {60, 19}),
    texte(PANNEAU, "TextPrix", {82, 324}, {460, -1}).avec_aide("200 + coupe / 100 / 5x30 / coupe"),
    case_a_cocher(PANNEAU, "CheckCumul", "Cumulable", {556, 326}, {110, 20}),
    libelle(PANNEAU, "LabelZone", "Zone :", {16, 361}, {60, 19}),
    texte(PANNEAU, "TextZone", {82, 356}, {160, -1}),
    libelle(PANNEAU, "LabelMin", "Elo de :", {250, 361}, {60, 19}),
    texte(PANNEAU, "TextMin", {316, 356}, {70, -1}, wxTE_RIGHT),
    libelle(PANNEAU, "LabelMax", "à :", {390, 361}, {30, 19}),
    texte(PANNEAU, "TextMax", {426, 356}, {70, -1}, wxTE_RIGHT),
    libelle(PANNEAU, "LabelEtendue", "Jusqu'à :", {16, 393}, {60, 19}),
    liste(PANNEAU, "ComboEtendue", {82, 388}, {160, -1}),
    libelle(PANNEAU, "LabelFamille", "", {250, 393}, {416, 19}, wxALIGN_LEFT | wxST_NO_AUTORESIZE),
    libelle(PANNEAU, "LabelApercu", "Attribution sur le classement actuel :", {8, 438}, {260, 19},
            wxALIGN_LEFT),
    bouton(PANNEAU, "BtApercu", "Aperçu", {580, 430}),
    texte(PANNEAU, "TextApercu", {8, 468}, {664, 104}, wxTE_MULTILINE | wxTE_READONLY),
    bouton(PANNEAU, "CmdSave", "Enregistrer", {8, 584}),
    bouton(PANNEAU, "CmdCancel", "Annuler", {108, 584}),
};

}  // namespace

// The extern declaration in the header gives this object external linkage; a namespace-scope const
// would otherwise stay private to this unit.
const Formulaire FORMULAIRE{"Prix", TITRE, TAILLE, CONTROLES};

}  // namespace qovi::forms::Prix
