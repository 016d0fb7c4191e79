#include "pairingchecker/points_fictifs.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <fmt/format.h>

#include "commun/commande.h"
#include "factory/factory.h"
#include "pairing/burstein/burstein.h"
#include "pairing/dutch/dutch.h"
#include "trf/conversion/state.h"

namespace tolvane {

namespace {

bool couvre(const matchloom::trf::AccelerationRecord& e, std::int64_t numero, std::int64_t ronde) {
  return e.FirstPlayer <= numero && numero <= e.LastPlayer && e.FirstRound <= ronde && ronde <= e.LastRound;
}

// Player IDs of a file are its start numbers.
std::int64_t numero_de(const std::string& id) {
  std::int64_t n = 0;
  const auto [fin, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
  return ec == std::errc() && fin == id.data() + id.size() ? n : 0;
}

bool points_dans_la_ronde(const Enregistrements250& enregistrements, std::int64_t ronde) {
  return std::any_of(enregistrements.begin(), enregistrements.end(), [ronde](const auto& e) {
    return matchloom::trf::recordVirtualPoints(e) != 0 && couvre(e, e.FirstPlayer, ronde);
  });
}

}  // namespace

matchloom::swisslib::VirtualPointsFunc points_fictifs(Enregistrements250 enregistrements) {
  return [enregistrements = std::move(enregistrements)](const std::string& id, std::int64_t ronde) {
    const std::int64_t numero = numero_de(id);
    double points = 0;
    for (const auto& e : enregistrements)
      if (couvre(e, numero, ronde)) points += matchloom::trf::recordVirtualPoints(e);
    return points;
  };
}

std::unique_ptr<matchloom::Pairer> nouveau_pairer(const matchloom::PairingSystem& systeme,
                                                  const matchloom::Options& options,
                                                  const Enregistrements250& enregistrements,
                                                  std::int64_t ronde) {
  if (enregistrements.empty()) return matchloom::factory::NewPairer(systeme, options);
  const auto canonique = matchloom::ParsePairingSystem(systeme);
  if (canonique == matchloom::PairingDutch) {
    auto o = matchloom::dutch::ParseOptions(options);
    o.VirtualPoints = points_fictifs(enregistrements);
    return matchloom::dutch::New(o);
  }
  if (canonique == matchloom::PairingBurstein) {
    auto o = matchloom::burstein::ParseOptions(options);
    o.VirtualPoints = points_fictifs(enregistrements);
    return matchloom::burstein::New(o);
  }
  if (points_dans_la_ronde(enregistrements, ronde))
    throw Erreur(
        fmt::format("le système {} ne prend pas les points fictifs (enregistrements 250)", canonique));
  return matchloom::factory::NewPairer(systeme, options);
}

}  // namespace tolvane
