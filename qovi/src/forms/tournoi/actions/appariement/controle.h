// What the tab tells after a pairing and on demand: the paired round checked for coherence and paired
// again by the control engine, why a round has nothing to pair, and the tournament's consistency report.
// None of them changes a pairing.
#pragma once

#include <optional>
#include <string>

class wxWindow;

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

class OngletActions;

// `ouverture`: the tournament was just opened (other wording, fewer findings open the window);
// `moteur` false: the coherence checks alone.
void controler_appariement(OngletActions& o, int r, bool ouverture = false, bool moteur = true);

// A clear text when round `r` has nothing to pair, none otherwise.
std::optional<std::string> _rien_a_apparier(const db::Tournoi& t, int r, bool complementaire);

// "ouverture": the quiet check of the last paired round; anything else: the full report.
void controler_coherence(OngletActions& o, const std::string& quand = "menu");

// An engine's name as the arbiter reads it ("le moteur INTERNE" for the in-process engine).
std::string nom_affiche(const std::string& nom);

// A modal report in a fixed-pitch, read-only text, titled with the program title and `titre`.
void montrer_rapport(wxWindow* parent, const std::string& titre, const std::string& texte);

}  // namespace qovi::forms
