/*
 * Looks up result codes, scores and status labels by linear search in the small constant tables,
 * with a defined answer for a key that is not there.
 */
#include "acces/base/constantes.h"

#include <algorithm>

namespace qw {

namespace {

template <class Table, class Cle>
auto chercher(const Table& table, const Cle& cle) {
  return std::find_if(table.begin(), table.end(), [&](const auto& p) { return p.first == cle; });
}

}  // namespace

std::optional<int> res_web(std::string_view texte) {
  const auto it = chercher(RES_WEB, texte);
  if (it == RES_WEB.end()) return std::nullopt;
  return it->second;
}

std::string_view web_res(int code) {
  // Tested apart because RES_WEB leaves this code out, which keeps res_web from accepting its
  // text.
  if (code == RES_ZERO_ZERO) return "0-0";
  const auto it =
      std::find_if(RES_WEB.begin(), RES_WEB.end(), [&](const auto& p) { return p.second == code; });
  return it == RES_WEB.end() ? std::string_view() : it->first;
}

std::string_view res_joueur(int code) {
  const auto it = chercher(RES_JOUEUR, code);
  return it == RES_JOUEUR.end() ? std::string_view() : it->second;
}

// An unknown status comes back unchanged, as a view of the caller's own characters, which must
// outlive it.
std::string_view libelle_statut(std::string_view statut) {
  const auto it = chercher(LIBELLES_STATUT, statut);
  return it == LIBELLES_STATUT.end() ? statut : it->second;
}

}  // namespace qw
