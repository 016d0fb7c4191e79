// The event registry: the events of files, their tournaments and players, the waiting-list file
// with its registrations, player identity, and the reconciliation of registrations with the
// tournaments. One header for callers that use several of its parts.
#pragma once

#include "registre/attente/fichier_attente.h"
#include "registre/attente/inscription.h"
#include "registre/evenements/classement_evenement.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/evenements/fiches.h"
#include "registre/evenements/forfaits.h"
#include "registre/identite/identite.h"
