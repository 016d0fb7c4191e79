#pragma once
// The logging service of the suite: log object, log file, rendezvous with the viewer and its server.

#include "brislog/constantes.h"
#include "brislog/fichier.h"
#include "brislog/journal.h"
#include "brislog/json_ligne.h"
#include "brislog/rendezvous.h"
#include "brislog/serveur.h"
