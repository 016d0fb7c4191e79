// The acceleration as an engine's input carries it: the tournament's fictitious points in the records the
// engine reads, or "XXS baku" for an engine that computes the Baku acceleration itself. The pairing run
// and the control of the round it made write it the same way, so that both pair on the same points.
#pragma once

#include <optional>
#include <string>

#include "appariement/configuration/constantes.h"
#include "export/trf26.h"
#include "fichier/tournoi.h"

namespace qovi::appariement {

// The refusal of an engine that cannot take the fictitious points of round `ronde` (the arbiter's text),
// or none when it can or the round has none.
std::optional<std::string> refus_acceleration(const db::Tournoi& tournoi, int ronde, const Moteur& moteur);

// The engine that pairs round `ronde`: the configured one, or the in-process engine, which applies every
// system's points, when the configured one would ignore them; `raison` then says why.
struct MoteurDeRonde {
  Moteur moteur;
  std::string raison;
  bool operator==(const MoteurDeRonde&) const = default;
};
MoteurDeRonde moteur_de_ronde(const db::Tournoi& tournoi, int ronde, const Moteur& configure);

// The fictitious points of round `ronde` into `options` in the form `moteur` reads; returns the lines to
// add after the writer's text. AppariementError for an engine that cannot take the points.
std::string acceleration_moteur(const db::Tournoi& tournoi, int ronde, const Moteur& moteur,
                                db::OptionsTrf26& options);

// The same for the in-process engine controlling a round that `principal` paired: "XXS baku" when
// `principal` computed the Baku acceleration, else the points as "250" records.
std::string acceleration_controle(const db::Tournoi& tournoi, int ronde, const Moteur& principal,
                                  db::OptionsTrf26& options);

}  // namespace qovi::appariement
