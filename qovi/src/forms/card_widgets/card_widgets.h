// The widgets that dress the generated player forms as cards. The values stay in the forms' own controls
// (hidden choice lists among them); the widgets only show them and change them through those controls.
#pragma once

#include "card_widgets/saisies/bouton_calendrier.h"
#include "card_widgets/saisies/choix_clavier.h"
#include "card_widgets/constantes.h"
#include "card_widgets/textes/en_tete.h"
#include "card_widgets/disposition/grille_sections.h"
#include "card_widgets/disposition/liens_carte.h"
#include "card_widgets/saisies/liste_recherche.h"
#include "card_widgets/saisies/pastille_type.h"
#include "card_widgets/textes/textes_carte.h"
