#include "rejeu/ordre_des_saisies.h"

#include <algorithm>
#include <optional>

#include "rejeu/lignes_lues.h"

namespace qovi::db::rejeu {

namespace {

// Keys whose lines each say the value they found and the one they left.
bool chainable(Genre g) {
  return g != Genre::autre && g != Genre::appariement && g != Genre::desappariement &&
         g != Genre::inscription && g != Genre::suppression;
}

// The lines of one key within one second, in file order: chained so that each finds what the one before
// left, the first finding what none of the others left; none when they do not make one chain.
std::optional<std::vector<std::size_t>> chaine(const std::vector<Lecture>& lectures,
                                               std::vector<std::size_t> restantes) {
  const auto laissee = [&](std::size_t i) {
    return std::any_of(restantes.begin(), restantes.end(),
                       [&](std::size_t k) { return k != i && lectures[k].apres == lectures[i].avant; });
  };
  const auto premiere =
      std::find_if(restantes.begin(), restantes.end(), [&](std::size_t i) { return !laissee(i); });
  if (premiere == restantes.end()) return std::nullopt;
  std::vector<std::size_t> r{*premiere};
  restantes.erase(premiere);
  while (!restantes.empty()) {
    const auto suivante = std::find_if(restantes.begin(), restantes.end(), [&](std::size_t i) {
      return lectures[i].avant == lectures[r.back()].apres;
    });
    if (suivante == restantes.end()) return std::nullopt;
    r.push_back(*suivante);
    restantes.erase(suivante);
  }
  return r;
}

// Whether a line between a key's first and last places names one of its players: moving the key's lines
// past it could change what that line finds.
bool croise(const std::vector<Lecture>& lectures, std::vector<std::size_t>::iterator debut,
            const std::vector<std::size_t>& places) {
  const Lecture& l = lectures[debut[static_cast<std::ptrdiff_t>(places.front())]];
  for (std::size_t k = places.front(); k < places.back(); ++k) {
    const Lecture& autre = lectures[debut[static_cast<std::ptrdiff_t>(k)]];
    if (autre.cle == l.cle) continue;
    for (int ref : {autre.blanc, autre.noir})
      if (ref != 0 && (ref == l.blanc || ref == l.noir)) return true;
  }
  return false;
}

// Within the lines of one second, each key's lines take that key's places in the order of their chain.
void chainer_seconde(const std::vector<Lecture>& lectures, std::vector<std::size_t>::iterator debut,
                     std::vector<std::size_t>::iterator fin) {
  std::map<std::string, std::vector<std::size_t>> places;  // key -> places in the second, in order
  for (auto it = debut; it != fin; ++it)
    if (const Lecture& l = lectures[*it]; chainable(l.genre) && !l.cle.empty())
      places[l.cle].push_back(static_cast<std::size_t>(it - debut));
  for (const auto& [cle, p] : places) {
    if (p.size() < 2 || croise(lectures, debut, p)) continue;
    std::vector<std::size_t> lignes;
    for (std::size_t k : p) lignes.push_back(debut[static_cast<std::ptrdiff_t>(k)]);
    const auto c = chaine(lectures, lignes);
    if (!c) continue;
    for (std::size_t k = 0; k < p.size(); ++k) debut[static_cast<std::ptrdiff_t>(p[k])] = (*c)[k];
  }
}

}  // namespace

// The lines' indexes in the order the entries were made. A line that waited for the journal to be writable
// lands after later ones, and the desk and the companion each append theirs on their own schedule: lines go
// by their dates, and within one second by what each line says it found.
std::vector<std::size_t> ordre_des_saisies(const std::vector<LigneJournal>& lignes) {
  std::vector<std::size_t> ordre(lignes.size());
  for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::stable_sort(ordre.begin(), ordre.end(),
                   [&](std::size_t a, std::size_t b) { return lignes[a].date < lignes[b].date; });
  // A line its mark says was never written stays out of the chains: moved past its mark, it would be
  // taken for a stored entry.
  const std::vector<Lecture> lectures = lectures_de(lignes);
  for (auto debut = ordre.begin(); debut != ordre.end();) {
    const auto fin = std::find_if(debut, ordre.end(),
                                  [&](std::size_t i) { return lignes[i].date != lignes[*debut].date; });
    if (fin - debut > 1) chainer_seconde(lectures, debut, fin);
    debut = fin;
  }
  return ordre;
}

std::vector<LigneJournal> dans_l_ordre(const std::vector<LigneJournal>& lignes,
                                       const std::vector<std::size_t>& ordre) {
  std::vector<LigneJournal> r;
  r.reserve(ordre.size());
  for (std::size_t i : ordre) r.push_back(lignes[i]);
  return r;
}

}  // namespace qovi::db::rejeu
