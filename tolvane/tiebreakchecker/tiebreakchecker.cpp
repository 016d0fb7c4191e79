#include "tiebreakchecker/tiebreakchecker.h"

#include <cmath>

#include "commun/rondes.h"
#include "factory/factory.h"
#include "standings/standings.h"
#include "tiebreakchecker/departages.h"

namespace tolvane {

namespace {

// Whole values are written without a fraction.
Json nombre(double v) {
  if (std::trunc(v) == v && std::abs(v) < 1e15) return static_cast<std::int64_t>(v);
  return v;
}

}  // namespace

void tiebreakchecker::read_command_line() {
  ligne_ = lire_ligne_commande({argv_.begin() + (argv_.empty() ? 0 : 1), argv_.end()});
  if (ligne_.fichier.empty()) throw Erreur("aucun fichier TRF (option -i)");
  if (!ligne_.ronde) throw Erreur("aucune ronde (option -n)");
  if (!ligne_.codes) throw Erreur("aucun départage (option -t)");
  if (ligne_.appariement || ligne_.controle || ligne_.conversion) {
    throw Erreur("les options -p, -c et --trf2json ne servent pas au calcul des départages");
  }
}

void tiebreakchecker::prepare_tournament() {
  const auto& document = *document_;
  etat_ = couper_apres(document, *ligne_.ronde).ToTournamentState();
  departages_.clear();
  for (const auto& code : *ligne_.codes) {
    departages_.push_back(departage(code, document.EffectiveTotalRounds()));
  }
}

void tiebreakchecker::do_checker() {
  auto& etat = *etat_;
  const auto scorer = matchloom::factory::NewScorer(matchloom::ScoringStandard, etat.ScoringConfig.Options);
  const auto lignes = matchloom::standings::Build(matchloom::Context(), &etat, scorer.get(), departages_);
  Json competiteurs = Json::array();
  for (const auto& l : lignes) {
    Json valeurs = Json::array();
    for (const auto& v : l.TieBreakers) valeurs.push_back(nombre(v.Value));
    competiteurs.push_back({{"cid", std::stoll(l.PlayerID)}, {"rank", l.Rank}, {"tiebreakScore", valeurs}});
  }
  chessfile->result["competitors"] = std::move(competiteurs);
}

std::unique_ptr<tiebreakchecker> calculer_departages(std::vector<std::string> argv, std::ostream& sortie) {
  const std::string fichier = valeur_option(argv, "-i");
  auto c = std::make_unique<tiebreakchecker>(std::move(argv), sortie);
  executer_etapes<tiebreakchecker>(
      *c, {
              {&tiebreakchecker::read_command_line, 500, "Ligne de commande invalide"},
              {&tiebreakchecker::read_input_file, 502, "Erreur de lecture du fichier : " + fichier},
              {&tiebreakchecker::prepare_tournament, 501, "Paramètre invalide"},
              {&tiebreakchecker::do_checker, 481, "Erreur pendant le calcul des départages"},
          });
  return c;
}

}  // namespace tolvane
