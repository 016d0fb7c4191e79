/*
 * Counts and trims the rounds of a parsed document, and edits raw TRF text ahead of parsing.
 * couper_apres measures the document with rondes_du_document before cutting anything.
 * sans_resultats_attendus swaps one byte for another, so columns and line lengths do not move.
 */
#include "commun/rondes.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "commun/commande.h"
#include "trf/text/fields.h"

namespace tolvane {

std::int64_t rondes_du_document(const matchloom::trf::Document& document) {
  std::size_t n = 0;
  // The longest list decides, as players may have fewer round blocks than others; with no players
  // the result is 0.
  for (const auto& p : document.Players) n = std::max(n, p.Rounds.size());
  return static_cast<std::int64_t>(n);
}

matchloom::trf::Document couper_apres(matchloom::trf::Document document, std::int64_t ronde) {
  if (ronde > rondes_du_document(document)) {
    throw Erreur(fmt::format("le fichier ne contient pas la ronde {}", ronde));
  }
  for (auto& p : document.Players) {
    // Only longer lists are resized, because resize would pad a shorter one with blank rounds.
    if (static_cast<std::int64_t>(p.Rounds.size()) > ronde) p.Rounds.resize(static_cast<std::size_t>(ronde));
  }
  return document;
}

std::string sans_resultats_attendus(std::string texte, std::int64_t ronde) {
  // Also keeps `ronde - 1` below from going negative before its cast to an unsigned type.
  if (ronde < 1) return texte;
  // Columns of a round block on a player line: colour at 97, result at 99 for round 1, ten more per round;
  // characters of a UTF-8 file, bytes of any other, as the reader counts them.
  const std::size_t resultat = 99 + 10 * static_cast<std::size_t>(ronde - 1), couleur = resultat - 2;
  const auto unite = matchloom::trf::IsUTF8(texte) ? matchloom::trf::ColumnUnit::Characters
                                                   : matchloom::trf::ColumnUnit::Bytes;
  for (std::size_t debut = 0; debut < texte.size();) {
    std::size_t fin = texte.find('\n', debut);
    if (fin == std::string::npos) fin = texte.size();
    // A carriage return before the newline is left out of the columns.
    const std::size_t longueur = fin > debut && texte[fin - 1] == '\r' ? fin - 1 - debut : fin - debut;
    const matchloom::trf::Columns ligne(std::string_view(texte.data() + debut, longueur), unite);
    // For round 3 the result is at column 119 and the colour at 117. The view points into `texte`,
    // so its address gives the byte to overwrite even when accented letters make columns and bytes
    // differ.
    const auto r = ligne.cols(resultat, resultat);
    if (ligne.bytes().starts_with("001") && r == "?" &&
        std::string_view("wWbB").find(ligne.cols(couleur, couleur)) != std::string_view::npos)
      texte[static_cast<std::size_t>(r.data() - texte.data())] = '=';
    debut = fin + 1;
  }
  return texte;
}

}  // namespace tolvane
