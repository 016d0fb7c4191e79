#pragma once
// The logging service of the suite: log object, log file, rendezvous with the viewer and its server.

#include "brislog/constantes.h"
#include "brislog/envoi/fichier.h"
#include "brislog/envoi/journal.h"
#include "brislog/json_ligne.h"
#include "brislog/liaison/rendezvous.h"
#include "brislog/reception/serveur.h"
