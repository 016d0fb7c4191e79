/*
 * Lays out the settings form as a constant table, which ClubStandingsDialog opens by name and
 * fills with values.
 */
#include "club_standings/club_standings_form.h"

#include <wx/textctrl.h>

namespace qovi::forms::ClubStandings {

namespace {

// The dialog finds its controls by these names, so a rename must be made in both places. The two
// choices have no entries here; the dialog adds them and may widen the fields. As placed, they end
// at 206 + 236 = 442, 8 short of the form's width.
constexpr Controle CONTROLES[] = {
    libelle(PANNEAU, "LabelMax", "Joueurs par équipe (au plus) :", {8, 15}, {190, 19}),
    nombre(PANNEAU, "NumericMax", {206, 10}, {120, -1}, 1, 50, 6),
    libelle(PANNEAU, "LabelMinF", "Filles au minimum :", {8, 49}, {190, 19}),
    nombre(PANNEAU, "NumericMinF", {206, 44}, {120, -1}, 0, 50, 2),
    libelle(PANNEAU, "LabelMinM", "Garçons au minimum :", {8, 83}, {190, 19}),
    nombre(PANNEAU, "NumericMinM", {206, 78}, {120, -1}, 0, 50, 2),
    libelle(PANNEAU, "LabelPenalite", "Équipe non conforme :", {8, 117}, {190, 19}),
    liste(PANNEAU, "ComboPenalite", {206, 112}, {236, -1}),
    libelle(PANNEAU, "LabelMalus", "Malus (points) :", {8, 151}, {190, 19}),
    texte(PANNEAU, "TextMalus", {206, 146}, {80, -1}, wxTE_RIGHT),
    libelle(PANNEAU, "LabelDepartage", "Départage des équipes :", {8, 185}, {190, 19}),
    liste(PANNEAU, "ComboDepartage", {206, 180}, {236, -1}),
    bouton(PANNEAU, "CmdOk", "Afficher le classement", {8, 214}),
    bouton(PANNEAU, "CmdCancel", "Annuler", {150, 214}),
};

}  // namespace

// The name must match the one the dialog passes to DadeDialog.
const Formulaire FORMULAIRE{"ClubStandings", TITRE, TAILLE, CONTROLES};

}  // namespace qovi::forms::ClubStandings
