#include "commun/rondes.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "commun/commande.h"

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

std::string sans_resultats_attendus(std::string texte, std::int64_t ronde) {
  if (ronde < 1) return texte;
  // Columns of a round block on a player line: colour at 97, result at 99 for round 1, ten more per round.
  const std::size_t resultat = 98 + 10 * static_cast<std::size_t>(ronde - 1), couleur = resultat - 2;
  for (std::size_t debut = 0; debut < texte.size();) {
    std::size_t fin = texte.find('\n', debut);
    if (fin == std::string::npos) fin = texte.size();
    const std::size_t longueur = fin > debut && texte[fin - 1] == '\r' ? fin - 1 - debut : fin - debut;
    const std::string_view ligne(texte.data() + debut, longueur);
    if (ligne.starts_with("001") && resultat < ligne.size() && ligne[resultat] == '?' &&
        std::string_view("wWbB").find(ligne[couleur]) != std::string_view::npos)
      texte[debut + resultat] = '=';
    debut = fin + 1;
  }
  return texte;
}

}  // namespace tolvane
