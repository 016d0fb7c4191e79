#include "prix/prix_form.h"

#include <wx/textctrl.h>

namespace qovi::forms::Prix {

namespace {

constexpr Controle CONTROLES[] = {
    libelle(PANNEAU, "LabelAttribution", "Ex æquo du général :", {8, 13}, {150, 19}),
    liste(PANNEAU, "ComboAttribution", {164, 8}, {140, -1}),
    libelle(PANNEAU, "LabelTaux", "Part gardée (Hort, %) :", {312, 13}, {160, 19}),
    nombre(PANNEAU, "NumericTaux", {478, 8}, {120, -1}, 0, 100, 50),
    zone(PANNEAU, "ZoneLignes", {8, 40}, {664, 200}),
    libelle(PANNEAU, "LabelType", "Nouvelle ligne :", {8, 253}, {150, 19}),
    liste(PANNEAU, "ComboType", {164, 248}, {140, -1}),
    bouton(PANNEAU, "BtAjouter", "Ajouter", {312, 247}),
    bouton(PANNEAU, "BtSupprimer", "Supprimer la ligne", {412, 247}),
    cadre(PANNEAU, "GroupLigne", "Ligne choisie", {8, 280}, {664, 82}),
    libelle(PANNEAU, "LabelPrix", "Prix :", {16, 305}, {60, 19}),
    texte(PANNEAU, "TextPrix", {82, 300}, {460, -1}).avec_aide("200 + coupe / 100 / 5x30 / coupe"),
    case_a_cocher(PANNEAU, "CheckCumul", "Cumulable", {556, 302}, {110, 20}),
    libelle(PANNEAU, "LabelZone", "Zone :", {16, 337}, {60, 19}),
    texte(PANNEAU, "TextZone", {82, 332}, {160, -1}),
    libelle(PANNEAU, "LabelMin", "Elo de :", {250, 337}, {60, 19}),
    texte(PANNEAU, "TextMin", {316, 332}, {70, -1}, wxTE_RIGHT),
    libelle(PANNEAU, "LabelMax", "à :", {390, 337}, {30, 19}),
    texte(PANNEAU, "TextMax", {426, 332}, {70, -1}, wxTE_RIGHT),
    libelle(PANNEAU, "LabelApercu", "Attribution sur le classement actuel :", {8, 372}, {260, 19},
            wxALIGN_LEFT),
    texte(PANNEAU, "TextApercu", {8, 392}, {664, 96}, wxTE_MULTILINE | wxTE_READONLY),
    bouton(PANNEAU, "BtApercu", "Aperçu", {8, 494}),
    bouton(PANNEAU, "CmdSave", "Enregistrer", {100, 494}),
    bouton(PANNEAU, "CmdCancel", "Annuler", {200, 494}),
};

}  // namespace

const Formulaire FORMULAIRE{"Prix", TITRE, TAILLE, CONTROLES};

}  // namespace qovi::forms::Prix
