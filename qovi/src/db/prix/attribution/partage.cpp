/*
 * Shares the money of the general line among players tied on points. The tied groups are first
 * rebuilt from the standings, then each pool is split into rounded shares, what the rounding
 * leaves is placed according to the settings, and the amounts are written back over the
 * distributed places. This runs after the distribution, whose record of non-cumulative prizes
 * tells which players still count in the general order. The settings also produce the text that
 * describes the mode.
 */
#include "prix/attribution/partage.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "prix/definition/valeurs.h"

namespace qovi::db::prix {

namespace {

// 0.29 / 0.01 falls just under 29 in binary, so truncating without this margin would give 0.28. It
// is far below a cent and cannot lift a real share.
constexpr double GARDE = 0.000000001;

double au_centime(double v) { return std::round(v * 100) / 100; }

double somme(const std::vector<double>& v, std::size_t n) {
  return std::accumulate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n), 0.0);
}

const Objet& reglages_de(const Objet& definition) {
  // Static because the function returns a reference, which must outlive the call.
  static const Objet DEFAUT = partage_defaut();
  const Objet& p = membre(definition, "partage");
  return est_vide(p) ? DEFAUT : p;
}

double nombre(const Objet& reglages, std::string_view cle, double defaut) {
  const Objet& v = membre(reglages, cle);
  return v.is_number() ? v.get<double>() : defaut;
}

// Shares of the first n players, the last ones set aside while a share stays under the minimum.
std::vector<double> parts(const GroupeExAequo& g, const ReglagesPartage& r) {
  // The pool stays whole when players are set aside, so their money goes to those who remain. For
  // 150 / 100 / 20 at 70 %, by tens with a minimum of 100, three players get 130, 90 and 40; two
  // then get 150 and 110.
  const double argent = somme(g.argent, g.argent.size());
  for (std::size_t n = g.joueurs.size();; --n) {
    std::vector<double> propres(n), parts(n);
    for (std::size_t k = 0; k < n; ++k) propres[k] = r.taux * g.argent[k];
    const double commune = (argent - somme(propres, n)) / static_cast<double>(n);
    for (std::size_t k = 0; k < n; ++k) parts[k] = _arrondir(propres[k] + commune, r.arrondi);
    // Stopping at one player keeps the division valid, and he is paid even if his share is under
    // the minimum.
    if (n == 1 || r.minimum == 0 || *std::min_element(parts.begin(), parts.end()) >= r.minimum) return parts;
  }
}

void distribuer_reste(std::vector<double>& parts, double argent, const ReglagesPartage& r) {
  double reste = au_centime(argent - somme(parts, parts.size()));
  if (r.reste == "premier") {
    parts[0] = au_centime(parts[0] + reste);
  } else if (r.reste == "repartir") {
    // With 170 shared by tens among three, each has 50 and 20 is left: the first two gain 10 each.
    const double pas = r.arrondi != 0 ? r.arrondi : 0.01;
    for (std::size_t k = 0; reste >= pas - GARDE; ++k) {
      auto& p = parts[k % parts.size()];
      p = au_centime(p + pas);
      reste = au_centime(reste - pas);
    }
    // Whatever is smaller than a step goes to the first player, so the whole pool is paid.
    parts[0] = au_centime(parts[0] + reste);
  }
}

}  // namespace

std::vector<GroupeExAequo> _groupes_general(const std::vector<Gain>& places, const ClassementPrix& classement,
                                            const NonCumul& non_cumul, std::size_t k_gen) {
  ClassementPrix ordre;
  for (const auto& e : classement) {
    auto it = non_cumul.find(e.joueur->ref);
    // Holders of another line's non-cumulative prize were passed over for the general places.
    // Leaving them out makes `ordre[p]` the winner of `places[p]`.
    if (it == non_cumul.end() || it->second == k_gen) ordre.push_back(e);
  }
  std::vector<GroupeExAequo> groupes;
  for (std::size_t i = 0; i < places.size() && i < ordre.size();) {
    std::size_t j = i;
    while (j + 1 < ordre.size() && ordre[j + 1].points == ordre[i].points) ++j;
    GroupeExAequo g;
    // The tie may run past the last place handed out; those players join with 0 of their own and
    // so take part in the pool.
    for (std::size_t p = i; p <= j; ++p) {
      const bool dotee = p < places.size() && places[p].prix;
      g.joueurs.push_back(ordre[p]);
      g.argent.push_back(dotee ? places[p].prix->montant.value_or(0) : 0);
      g.positions.push_back(p);
    }
    // A lone player or a pool without money needs no sharing, and the places keep their planned
    // amounts.
    if (j > i && somme(g.argent, g.argent.size()) > 0) groupes.push_back(std::move(g));
    i = j + 1;
  }
  return groupes;
}

ReglagesPartage _reglages_partage(const Objet& definition) {
  const Objet& r = reglages_de(definition);
  ReglagesPartage p;
  // Outside "Hort" the rate stays 0, which makes the shares equal.
  if (requis(definition, "attribution") == "Hort") p.taux = nombre(r, "taux", 50) / 100;
  p.arrondi = nombre(r, "arrondi", 0);
  p.minimum = nombre(r, "minimum", 0);
  if (const Objet& reste = membre(r, "reste"); reste.is_string()) p.reste = reste.get<std::string>();
  return p;
}

double _arrondir(double v, double pas) {
  const double p = pas != 0 ? pas : 0.01;
  return au_centime(std::trunc((v + GARDE) / p) * p);
}

std::vector<Gain> _partager(std::vector<Gain> places, const std::vector<GroupeExAequo>& groupes,
                            const ReglagesPartage& reglages) {
  std::vector<Gain> ajouts;
  for (const auto& g : groupes) {
    auto p = parts(g, reglages);
    distribuer_reste(p, somme(g.argent, g.argent.size()), reglages);
    const std::string note = "part sous le minimum de " + montant_texte(reglages.minimum) + " €";
    for (std::size_t k = 0; k < g.joueurs.size(); ++k) {
      const bool garde = k < p.size();
      if (g.positions[k] < places.size()) {
        // Only the amount and the note change: `prix` stays, so a player set aside keeps the
        // object of his place.
        Gain& gain = places[g.positions[k]];
        gain.montant = garde ? p[k] : 0;
        gain.note = garde ? "" : note;
      } else if (garde) {
        // `places` cannot be empty here, because a group starts at a place handed out.
        ajouts.push_back({places.front().ligne, std::nullopt, g.joueurs[k].joueur, std::nullopt, p[k], ""});
      }
    }
  }
  places.insert(places.end(), ajouts.begin(), ajouts.end());
  return places;
}

std::string texte_attribution(const Objet& definition) {
  // A missing or unknown mode throws instead of giving an empty text.
  const std::string mode = texte_de(requis(definition, "attribution"));
  const std::string label = libelle_requis(LIBELLES_ATTRIBUTION, mode);
  if (mode == "A la Place") return label;
  const Objet& r = reglages_de(definition);
  std::vector<std::string> morceaux;
  if (mode == "Hort") morceaux.push_back(texte_de(requis(r, "taux")) + " % à la place");
  if (const Objet& a = membre(r, "arrondi"); !est_vide(a))
    morceaux.push_back(a == 1 ? "arrondi à l'euro" : "arrondi à la dizaine");
  if (const Objet& m = membre(r, "minimum"); !est_vide(m))
    morceaux.push_back("minimum " + montant_texte(m.is_number() ? m.get<double>() : 0) + " €");
  if (const std::string reste = texte_membre(r, "reste"); !reste.empty() && reste != "aucun")
    morceaux.push_back("reste " + libelle_requis(RESTES, reste));
  if (morceaux.empty()) return label;
  return label + " (" + joindre(morceaux, ", ") + ")";
}

}  // namespace qovi::db::prix
