/*
 * Describes the simulation window as a constant table of controls, which FORMULAIRE joins to the
 * title and size. SimulationDialog looks controls up by the names given here, so a renamed one
 * must change in both places.
 */
#include "simulation/simulation_form.h"

#include <wx/textctrl.h>

namespace qovi::forms::Simulation {

namespace {

// LabelEtat starts empty and ZoneClassement is a bare area: the dialog fills the first and creates
// its list inside the second. NumericRondes' 1 to 99 is narrowed when the dialog opens.
constexpr Controle CONTROLES[] = {
    libelle(PANNEAU, "LabelNom", "Nom :", {8, 13}, {110, 19}),
    texte(PANNEAU, "TextNom", {124, 8}, {200, -1}).longueur(40),
    libelle(PANNEAU, "LabelGraine", "Graine :", {8, 45}, {110, 19}),
    texte(PANNEAU, "TextGraine", {124, 40}, {110, -1}, wxTE_RIGHT)
        .avec_aide("La même graine redonne les mêmes résultats"),
    bouton(PANNEAU, "BtGraine", "Nouvelle graine", {242, 39}),
    libelle(PANNEAU, "LabelRondes", "Rondes à jouer :", {8, 77}, {110, 19}),
    nombre(PANNEAU, "NumericRondes", {124, 72}, {120, -1}, 1, 99, 1),
    bouton(PANNEAU, "BtJouer", "Jouer sur la copie", {252, 71}),
    bouton(PANNEAU, "BtRepartir", "Repartir du tournoi", {400, 71}),
    libelle(PANNEAU, "LabelEtat", "", {8, 108}, {544, 19}, wxALIGN_LEFT | wxST_NO_AUTORESIZE),
    zone(PANNEAU, "ZoneClassement", {8, 130}, {544, 200}),
    case_a_cocher(PANNEAU, "CheckBoutons", "Boutons de simulation dans l'onglet", {8, 340}, {300, 20}),
    bouton(PANNEAU, "CmdSave", "Retenir", {8, 370}),
    bouton(PANNEAU, "CmdDrop", "Abandonner", {100, 370}),
    bouton(PANNEAU, "CmdClose", "Fermer", {200, 370}),
};

}  // namespace

const Formulaire FORMULAIRE{"Simulation", TITRE, TAILLE, CONTROLES};

}  // namespace qovi::forms::Simulation
