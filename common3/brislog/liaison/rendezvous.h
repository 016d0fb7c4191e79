#pragma once
// How a logging program and the one viewer of a user find each other on this machine.

#include "brislog/constantes.h"
#include "brislog/json_ligne.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common3 {

// The log folder (brisquel/logs in the per-user application-data folder), fixed at its first use.
const std::filesystem::path& dossier_secours();
// The viewer's port file, visionneuse.json in the log folder.
const std::filesystem::path& fichier_port();

// Creates the folder and its missing parents readable by this user only; an existing folder is no error.
void creer_dossier_prive(const std::filesystem::path& dossier);

std::string niveau_valide(std::string_view niveau, std::string_view defaut = NIVEAU_VISIONNEUSE);
std::string maintenant();

std::optional<int> port_impose();
std::optional<Enregistrement> lire_port();
void enregistrer_port(int port);
void oublier_port();
// The port to try now: the imposed one, else the one of this user's port file. Never a guessed default,
// which could belong to another user's viewer.
std::optional<int> port_visionneuse();

std::optional<std::vector<std::string>> commande_visionneuse();
// Starts the viewer; this process ends it at arreter_visionneuses_lancees().
bool lancer_visionneuse(bool cachee = false, bool icone = false);
// Asks every viewer this process started, and still running, to end (the program that started it quits).
void arreter_visionneuses_lancees();

// Starts a program in a session of its own, without waiting for it; false when it could not be started.
bool lancer_detache(const std::vector<std::string>& commande);
// The same, with a descriptor of the started process (-1 when none could be had); the caller closes it.
bool lancer_detache(const std::vector<std::string>& commande, int& descripteur);

}  // namespace common3
