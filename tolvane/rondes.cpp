#include "rondes.h"

#include <algorithm>

#include <fmt/format.h>

#include "commande.h"

namespace tolvane {

std::int64_t rondes_du_document(const matchloom::trf::Document& document) {
  std::size_t n = 0;
  for (const auto& p : document.Players) n = std::max(n, p.Rounds.size());
  return static_cast<std::int64_t>(n);
}

matchloom::trf::Document couper_apres(matchloom::trf::Document document, std::int64_t ronde) {
  if (ronde > rondes_du_document(document)) {
    throw Erreur(fmt::format("le fichier ne contient pas la ronde {}", ronde));
  }
  for (auto& p : document.Players) {
    if (static_cast<std::int64_t>(p.Rounds.size()) > ronde) p.Rounds.resize(static_cast<std::size_t>(ronde));
  }
  return document;
}

}  // namespace tolvane
