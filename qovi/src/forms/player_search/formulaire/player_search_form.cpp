/*
 * Holds the player search form as one constant table, which both FORMULAIRE and construire use, so
 * the form described and the form built stay the same.
 */
#include "player_search/formulaire/player_search_form.h"

#include "base/formulaires/formulaires.h"

namespace qovi::forms::PlayerSearch {

namespace {

// The order of the rows is the order of the windows in the panel, which the form test checks.
constexpr Controle CONTROLES[] = {
    texte(PANNEAU, "FiltreNom", {99, 8}, {220, 20})
        .avec_aide("Nom (avec * pour une recherche partielle) ou Code du joueur puis [ENTREE]"),
    libelle(PANNEAU, "LbFiltreNom", "Nom ou Code :", {8, 9}, {88, 19}),
    texte(PANNEAU, "FiltrePrenom", {99, 32}, {220, 20})
        .avec_aide("Prénom à rechercher puis [ENTREE] (facultatif)"),
    libelle(PANNEAU, "LbFiltrePrenom", "Prénom :", {8, 33}, {88, 19}),
    zone(PANNEAU, "PanelJr", {8, 56}, {312, 280}),
};

}  // namespace

const Formulaire FORMULAIRE{"PlayerSearch", TITRE, TAILLE, CONTROLES};

wxWindow* construire(wxWindow* parent) { return construire_controles(parent, CONTROLES); }

}  // namespace qovi::forms::PlayerSearch
