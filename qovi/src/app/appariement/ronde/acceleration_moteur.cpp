/*
 * Decides whether an engine can take a round's fictitious points and puts them into the export
 * options in the form it reads. The refusal test serves twice: `moteur_de_ronde` uses it to fall
 * back on the in-process engine, and `acceleration_moteur` throws on it if such an engine is
 * passed all the same. Both writing functions modify `options`, so they must run before the text
 * is written, and the string they return goes after that text.
 */
#include "appariement/ronde/acceleration_moteur.h"

#include <fmt/format.h>

#include "acceleration/acceleration.h"
#include "appariement/configuration/choix_moteur.h"

namespace qovi::appariement {

namespace {

bool baku_par_le_moteur(const db::Tournoi& tournoi, std::string_view format) {
  return format == "BAKU" && db::acceleration::systeme(tournoi) == "Baku";
}

bool avec_points(const db::acceleration::PointsFictifs& points) {
  // One non-zero value is enough; a table holding only zeros counts as no acceleration, so no
  // engine is refused for it.
  for (const auto& [ref, valeurs] : points)
    for (double v : valeurs)
      if (v != 0) return true;
  return false;
}

}  // namespace

// Past the accelerated rounds the file still carries theirs: an engine that ignores them counts those
// rounds' floats on real scores, and its round would not be the one the tournament's report pairs.
std::optional<std::string> refus_acceleration(const db::Tournoi& tournoi, int ronde, const Moteur& moteur) {
  const auto format = format_acceleration(moteur.nom, moteur.commande);
  if (format != "NON" && format != "BAKU") return std::nullopt;
  // A BAKU engine passes under the Baku system whatever the points; under another system it passes
  // only if they are all zero.
  if (baku_par_le_moteur(tournoi, format) || !avec_points(db::acceleration::points_fictifs(tournoi, ronde)))
    return std::nullopt;
  if (format == "NON") return moteur.nom + " ne prend pas en compte les points fictifs (tournoi accéléré)";
  auto nom = db::acceleration::libelle(tournoi);
  return fmt::format("{} ne prend pas en compte les points fictifs du système {} (seulement Baku)",
                     moteur.nom, nom.empty() ? "accéléré" : nom);
}

MoteurDeRonde moteur_de_ronde(const db::Tournoi& tournoi, int ronde, const Moteur& configure) {
  auto refus = refus_acceleration(tournoi, ronde, configure);
  if (!refus) return {configure, ""};
  return {Moteur{INTERNE, MOTEUR_DEFAUT, std::nullopt}, *refus};
}

std::string acceleration_moteur(const db::Tournoi& tournoi, int ronde, const Moteur& moteur,
                                db::OptionsTrf26& options) {
  options.acceleration = db::acceleration::points_fictifs(tournoi, ronde);
  options.format_acceleration = format_acceleration(moteur.nom, moteur.commande);
  // Kept because the option is overwritten below while the last line still tests the engine's own
  // format.
  const auto format = options.format_acceleration;
  if (format != "NON" && format != "BAKU") return "";
  if (auto refus = refus_acceleration(tournoi, ronde, moteur)) throw AppariementError(*refus);
  // Past the refusal, the points are either all zero or computed by the engine itself, so none go
  // out as records.
  options.acceleration.clear();
  options.format_acceleration = "XXA";
  return baku_par_le_moteur(tournoi, format) ? std::string(db::LIGNE_BAKU) + "\r\n" : "";
}

std::string acceleration_controle(const db::Tournoi& tournoi, int ronde, const Moteur& principal,
                                  db::OptionsTrf26& options) {
  options.format_acceleration = "250";
  // The form follows `principal`, not the engine doing the control.
  if (baku_par_le_moteur(tournoi, format_acceleration(principal.nom, principal.commande))) {
    options.acceleration.clear();
    return std::string(db::LIGNE_BAKU) + "\r\n";
  }
  // The records of the tournament's report, rounds 1 to `ronde`: a round paired on other points fails.
  options.acceleration = db::acceleration::points_fictifs(tournoi, ronde);
  return "";
}

}  // namespace qovi::appariement
