// Which engine pairs and which controls, as qovi.xni names them. Nothing is kept between calls: a
// change of the file applies from the next call on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "appariement/configuration/constantes.h"
#include "xni_document.h"

namespace qovi::appariement {

using Cles = std::vector<std::string>;
inline const Cles CLES_COMMANDE = {CLE_COMMANDE, ANCIENNE_CLE_COMMANDE};

// The command line of a section, not trimmed; `raw`: as written, references and program untouched.
std::optional<std::string> commande_moteur(const common3::XniFile& doc, const std::string& section,
                                           bool raw = false, const Cles& cles = CLES_COMMANDE);
// The section's program as a full path; a relative one starts from the folder of qovi.xni.
std::optional<std::string> programme_moteur(const common3::XniFile& doc, const std::string& section);

Moteur moteur();
std::string nom_controle(const common3::XniFile& doc);
// None when nothing controls; a faulty control setting only disables the control.
std::optional<Moteur> moteur_controle();
std::string nom_moteur();
std::string libelle_moteurs();
// "250", "XXA", "NON" or "BAKU".
std::string format_acceleration(const std::string& nom, const std::string& commande);

// Shared by the readers of qovi.xni.
// The document, or none when no regular file lies at the settings path.
std::optional<common3::XniFile> _ouvrir_xni();
// A scalar value as text; empty for an absent value, a list or a map.
std::string _texte(const common3::XniValue& v);
// An XniError as the runner reports it: the file's path, " :", a line feed and the reader's text.
AppariementError _erreur_xni(const common3::XniError& e);

}  // namespace qovi::appariement
