/*
 * Keeps, in the Extra object of a registration, the name of the tournament a player was placed in
 * by hand. The mark is checked on reading rather than cleared on every change: it counts only
 * while the registration is assigned and still lists that tournament.
 */
#include "registre/rapprochement/places_main.h"

#include <algorithm>

#include "xni/unicode.h"

namespace qovi::db::registre {

namespace {

std::string sans_blancs(std::string_view s) { return std::string(common3::xni::trim(s)); }

bool parmi(const std::vector<std::string>& noms, std::string_view nom) {
  return std::find(noms.begin(), noms.end(), nom) != noms.end();
}

}  // namespace

std::vector<std::string> tournois_de(const Inscription& ins) {
  std::vector<std::string> noms;
  std::string_view reste = ins.Tournoi;
  // An empty field still gives one name, the empty one, and "A," gives "A" and "".
  for (;;) {
    const auto virgule = reste.find(',');
    noms.push_back(sans_blancs(reste.substr(0, virgule)));
    if (virgule == std::string_view::npos) return noms;
    reste.remove_prefix(virgule + 1);
  }
}

std::string place_main(const Inscription& ins) {
  auto it = ins.Extra.is_object() ? ins.Extra.find(CLE_PLACE_MAIN) : ins.Extra.end();
  if (it == ins.Extra.end() || !it->is_string()) return "";
  const std::string marque = it->get<std::string>();
  // The empty mark is refused first because the name list of an empty Tournoi contains "" and
  // would match it.
  if (marque.empty() || ins.Etat != AFFECTE || !parmi(tournois_de(ins), marque)) return "";
  return marque;
}

void marquer_place_main(Inscription& ins, std::string_view tournoi) {
  // An Extra that is not an object, such as null, is replaced by an empty one; in an object the
  // other keys are kept.
  Carte extra = ins.Extra.is_object() ? ins.Extra : Carte::object();
  if (!tournoi.empty())
    extra[CLE_PLACE_MAIN] = std::string(tournoi);
  else
    extra.erase(CLE_PLACE_MAIN);
  ins.Extra = std::move(extra);
}

void noter_places_main(Registre& reg, const std::vector<std::pair<Fiche, std::string>>& places) {
  const std::vector<Inscription> liste = reg.inscriptions();
  for (const auto& [fiche, nom] : places) {
    auto ins = reg.inscription_de(fiche, &liste);
    // A card without a registration, or one not assigned to that tournament, is skipped without a
    // message, and nothing is saved for it.
    if (!ins || ins->Etat != AFFECTE || !parmi(tournois_de(*ins), nom)) continue;
    marquer_place_main(*ins, nom);
    ins->noter("placé à la main dans " + nom);
    reg.enregistrer(*ins);
  }
}

}  // namespace qovi::db::registre
