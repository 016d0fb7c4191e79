#include "club_search/formulaire/club_search_form.h"

#include "base/formulaires/formulaires.h"

namespace qovi::forms::ClubSearch {

namespace {

constexpr Controle CONTROLES[] = {
    texte(PANNEAU, "FiltreCommune", {120, 6}, {196, 20})
        .avec_aide("Commune ou Code FFE du Club à rechercher puis [ENTREE]"),
    // Dade's own label text, replaced by the club search as soon as it takes the form over.
    libelle(PANNEAU, "LbFiltreNom", "Kommune ou Kode :", {8, 7}, {112, 19}),
    zone(PANNEAU, "PanelClub", {8, 36}, {308, 280})
        .avec_aide("Touche [Ecrire] pour copier le Club dans une fiche joueur"),
};

}  // namespace

const Formulaire FORMULAIRE{"ClubSearch", TITRE, TAILLE, CONTROLES};

wxWindow* construire(wxWindow* parent) { return construire_controles(parent, CONTROLES); }

}  // namespace qovi::forms::ClubSearch
