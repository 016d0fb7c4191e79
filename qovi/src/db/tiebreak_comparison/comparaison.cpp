/*
 * Compares qovi's ranking with the one an external engine computes from the same tournament's TRF
 * file. _comparer translates the tie-breaks into engine ids, runs the engine again without any it
 * refuses, then matches its rows to qovi's through the pairing numbers. Differences in rank,
 * points and columns are stored row by row. The remarks come last because they explain those
 * differences and so need the finished rows. The lists of kept tie-breaks, headings and engine ids
 * share one index, so a column that cannot be compared keeps its place with an empty id.
 */
#include "tiebreak_comparison/comparaison.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>

#include "departages/dade_tiebreaks.h"
#include "departages/departages.h"
#include "departages/fide_tiebreak_codes.h"
#include "departages/performance.h"
#include "export/chemins.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::tiebreak_comparison {

namespace {

using Json = nlohmann::json;

// One row of the engine's answer. An absent field means the engine gave no usable value, which is
// different from zero.
struct RangMoteur {
  std::optional<int> rang;
  std::optional<double> points;
  // Keyed by the engine's tie-break id; ids without a numeric value are left out.
  std::map<std::string, double> valeurs;
};

struct Refus {
  std::string id;
  std::string raison;
};

// The engine's message for a failing tie-breaker: `tiebreaker "<id>" failed: <reason to end of line>`.
std::optional<Refus> refus_dans(std::string_view texte) {
  constexpr std::string_view debut = "tiebreaker \"";
  constexpr std::string_view milieu = "\" failed: ";
  // Goes on to the next occurrence when a quoted id is empty or is not followed by the failure
  // text, so another mention of a tie-breaker does not hide the real message. For example,
  // `tiebreaker "BH" failed: unrated player` gives "BH" and "unrated player".
  for (auto pos = texte.find(debut); pos != std::string_view::npos; pos = texte.find(debut, pos + 1)) {
    const auto id_debut = pos + debut.size();
    const auto id_fin = texte.find('"', id_debut);
    if (id_fin == std::string_view::npos || id_fin == id_debut ||
        texte.substr(id_fin, milieu.size()) != milieu)
      continue;
    const auto raison_debut = id_fin + milieu.size();
    const auto raison_fin = texte.find('\n', raison_debut);
    return Refus{std::string(texte.substr(id_debut, id_fin - id_debut)),
                 std::string(texte.substr(raison_debut, raison_fin == std::string_view::npos
                                                            ? std::string_view::npos
                                                            : raison_fin - raison_debut))};
  }
  return std::nullopt;
}

std::optional<double> nombre_json(const Json& v) {
  return v.is_number() ? std::optional<double>(v.get<double>()) : std::nullopt;
}

// Reads the answer leniently: wrong shapes are skipped instead of throwing. Without a usable
// "standings" array the map is empty, and every player then shows up as missing from the engine's
// ranking.
std::map<std::string, RangMoteur> classement_moteur(const Json& reponse) {
  std::map<std::string, RangMoteur> rangs;
  if (!reponse.is_object() || !reponse.contains("standings") || !reponse["standings"].is_array())
    return rangs;
  for (const auto& s : reponse["standings"]) {
    if (!s.is_object()) continue;
    RangMoteur r;
    if (auto rang = s.find("rank"); rang != s.end() && rang->is_number_integer()) r.rang = rang->get<int>();
    if (auto score = s.find("score"); score != s.end()) r.points = nombre_json(*score);
    if (auto tbs = s.find("tieBreakers"); tbs != s.end() && tbs->is_array())
      for (const auto& tb : *tbs)
        if (tb.is_object() && tb.contains("id") && tb["id"].is_string())
          if (auto v = nombre_json(tb.value("value", Json()))) r.valeurs[tb["id"].get<std::string>()] = *v;
    // The id may be text or a number; dump() turns the number 12 into "12", the form _comparer
    // looks up. If an id comes twice, the later row wins.
    const auto id = s.value("playerId", Json());
    rangs[id.is_string() ? id.get<std::string>() : id.dump()] = std::move(r);
  }
  return rangs;
}

// Runs the engine until it answers, leaving out each tie-break it refuses.
Json reponse_moteur(std::string_view commande, const std::string& trf, const std::vector<std::string>& ids,
                    std::string_view nom, std::string_view format_codes,
                    std::map<std::string, std::string>& refuses) {
  // Ends because every new turn adds one requested id to `refuses`. With BH and SB requested and
  // BH refused, the second run asks for SB alone.
  for (;;) {
    std::vector<std::string> demande;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(demande),
                 [&](const auto& id) { return !refuses.count(id); });
    auto r = _lancer(commande, trf, demande, nom, format_codes);
    if (r.reponse) return *r.reponse;
    auto refus = refus_dans(*r.erreur);
    // A refusal of an id that was not requested would not shorten the next request and the loop
    // would never end, so it is raised as an error, like a message that cannot be read.
    if (!refus || std::find(demande.begin(), demande.end(), refus->id) == demande.end())
      throw ComparaisonError(*r.erreur);
    // Kept for the caller, which clears the refused columns and explains them in the remarks.
    refuses[refus->id] = sans_espaces(refus->raison);
  }
}

bool est_age(std::string_view d) { return libelle(departages::QOVI_SEULS, d).has_value(); }
bool est_dade(std::string_view d) { return libelle(dade_tiebreaks::CALCULES, d).has_value(); }

std::vector<std::string> remarques(const Tournoi& tournoi, const Comparaison& c,
                                   const std::vector<std::string>& gardes,
                                   const std::vector<std::optional<std::string>>& moteur, bool ids_vides,
                                   bool dade_dep, const std::map<std::string, std::string>& refuses,
                                   std::string_view nom) {
  // The remarks follow a fixed order: what was not compared first, then the known reasons for
  // differences.
  std::vector<std::string> out;
  std::vector<std::string> inconnus;
  // `moteur` may be shorter than `gardes`, so its size bounds the index. It still holds the ids of
  // refused tie-breaks, which separates "not computed" from "refused"; in c.departages both are
  // empty.
  for (std::size_t i = 0; i < moteur.size(); ++i)
    if (!moteur[i]) inconnus.push_back(departages::libelle(gardes[i]));
  if (!inconnus.empty())
    out.push_back(fmt::format("Non comparés ({} ne les calcule pas) : {}", nom, fmt::join(inconnus, ", ")));
  for (std::size_t i = 0; i < moteur.size(); ++i) {
    if (!moteur[i] || !refuses.count(*moteur[i])) continue;
    auto raison = refuses.at(*moteur[i]);
    // This reason gets an explanation in French; other reasons are quoted as the engine gave them.
    if (raison.find("unrated") != std::string::npos)
      raison = fmt::format(
          "un joueur non classé a joué ; la règle FIDE C.07 art. 10 l'écarte sauf règlement du tournoi, que "
          "{} ne "
          "permet pas de donner en ligne de commande",
          nom);
    out.push_back(
        fmt::format("{} non comparé : refusé par {} ({})", departages::libelle(gardes[i]), nom, raison));
  }
  if (ids_vides) out.emplace_back("Aucun départage comparable : seuls les points et les rangs sont comparés");
  if (dade_dep && std::any_of(gardes.begin(), gardes.end(), est_dade))
    out.push_back(
        fmt::format("Départages calculés comme Dade (règles d'avant 2024, options > Départages) : écarts "
                    "attendus avec {} "
                    "(règles FIDE 2024)",
                    nom));
  if (std::find(gardes.begin(), gardes.end(), "Performance") != gardes.end() &&
      performance::reglages(&tournoi).methode == "dade")
    out.push_back(fmt::format(
        "Performance méthode Dade (options > Départages) : écarts attendus avec la performance FIDE de {}",
        nom));
  // A criterion missing on the engine's side can reorder players that it leaves level, so ranks
  // may differ even where the compared columns agree.
  if (std::any_of(gardes.begin(), gardes.end(), est_age) || (dade_dep && !inconnus.empty()) ||
      !refuses.empty())
    out.push_back(fmt::format("Rangs : qovi départage aussi avec des critères que {} ignore", nom));
  const bool ecart_colonne =
      std::any_of(c.lignes.begin(), c.lignes.end(), [](const auto& l) { return !l.ecarts_colonnes.empty(); });
  // The TRF file is read only if some column differs; otherwise there is nothing to explain.
  if (ecart_colonne && rondes_non_jouees(c.trf))
    out.push_back(
        fmt::format("Rondes non jouées (gains et pertes par forfait, exempts, absences) : {} peut les "
                    "compter autrement que les "
                    "règles FIDE 2024 (adversaire fictif aux points du joueur), suivies par qovi et tolvane "
                    "; écarts attendus "
                    "sur les Buchholz, Sonneborn-Berger...",
                    nom));
  return out;
}

}  // namespace

// Counts rows, so a player with several differences counts once.
int Comparaison::nb_ecarts() const {
  return static_cast<int>(
      std::count_if(lignes.begin(), lignes.end(), [](const auto& l) { return l.ecart(); }));
}

// Codes on the rating scale may differ by a whole point, so 2100 and 2101 are equal for "TPR"; for
// the others 0.001 merely absorbs rounding.
double tolerance(std::string_view base) {
  for (std::string_view b : {"TPR", "PTP", "APRO", "APPO", "ARO"})
    if (base == b) return 1.0;
  return 0.001;
}

std::optional<double> _nombre(std::string_view texte) {
  std::string t(sans_espaces(texte));
  // std::from_chars accepts neither a decimal comma nor a leading plus, so "+3,5" is first turned
  // into "3.5".
  std::replace(t.begin(), t.end(), ',', '.');
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  double x = 0;
  auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
  // The whole text must be a number: "3,5 pts" gives none rather than 3.5.
  if (t.empty() || ec != std::errc() || fin != t.data() + t.size()) return std::nullopt;
  return x;
}

std::optional<double> _nombre(const ValeurDepartage& v) {
  if (texte_departage(v)) return std::nullopt;
  return nombre_departage(v);
}

bool _egal(std::optional<double> a, std::optional<double> b, double tol) {
  // Two missing values agree; a value on one side alone is a difference.
  if (!a || !b) return !a && !b;
  return std::fabs(*a - *b) <= tol;
}

Comparaison comparer(const Tournoi& tournoi, std::string_view commande, std::optional<int> ronde,
                     std::string_view nom, const std::optional<std::vector<std::string>>& departages,
                     std::string_view format_codes) {
  // Checked before the ranking is computed, so a missing engine is reported without that work.
  if (commande.empty())
    throw ComparaisonError(
        "Aucun moteur ne calcule les départages (clé departages_cmd d'une section d'qovi.xni, comme "
        "[matchloom])");
  return _comparer(tournoi, calcul_classement(tournoi, ronde, departages), commande, nom, departages,
                   format_codes);
}

Comparaison _comparer(const Tournoi& tournoi, const Classement& cl, std::string_view commande,
                      std::string_view nom, const std::optional<std::vector<std::string>>& departages,
                      std::string_view format_codes) {
  Comparaison c;
  c.ronde = cl.ronde;
  c.trf = _chemin(tournoi, _suffixe_trf(cl.ronde)).string();
  c.moteur = std::string(nom);
  const bool dade_dep = dade_tiebreaks::methode() == "dade";
  std::vector<std::string> valeurs;
  // A list given by the caller replaces the tournament's own. An empty list is valid and leaves
  // points and ranks to compare.
  if (departages) {
    valeurs = *departages;
  } else {
    const auto lues = departages::lire(tournoi);
    valeurs.assign(lues.begin(), lues.end());
  }
  const auto gardes = _departages_gardes(tournoi, valeurs, dade_dep);
  // Each kept tie-break is paired with a heading; the shorter list sets the limit so that both can
  // be indexed.
  const auto n = std::min(gardes.size(), cl.entetes.size());
  std::vector<std::optional<std::string>> moteur;
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < n; ++i) {
    // `moteur` keeps an empty entry for a tie-break without an engine id, to stay aligned with the
    // columns, whereas `ids` holds just those to request.
    moteur.push_back(
        pour_moteur(fide_tiebreak_codes::code_fide(gardes[i], tournoi.nbr_rondes()), format_codes));
    if (moteur.back()) ids.push_back(*moteur.back());
  }
  std::map<std::string, std::string> refuses;
  // Has to run before the columns are built, because it fills `refuses`, which the next loop
  // reads.
  const auto rangs = classement_moteur(reponse_moteur(commande, c.trf, ids, nom, format_codes, refuses));
  for (std::size_t i = 0; i < n; ++i)
    c.departages.push_back(
        {gardes[i], cl.entetes[i], moteur[i] && refuses.count(*moteur[i]) ? std::nullopt : moteur[i]});

  // Rows are matched by pairing number, since the engine does not know qovi's Refs.
  const auto tpn = tournoi.tpn();
  // Stands in for a player the engine did not return. Its rank and points are absent, so both are
  // reported as differences.
  static const RangMoteur absent;
  for (const auto& l : cl.lignes) {
    auto cid = tpn.find(l.joueur->ref);
    auto it = cid == tpn.end() ? rangs.end() : rangs.find(std::to_string(cid->second));
    const RangMoteur& m = it == rangs.end() ? absent : it->second;
    Ligne ligne{l.joueur, l.rang, l.points, m.rang, m.points, {}, {}, {}};
    for (std::size_t i = 0; i < l.valeurs.size() && i < c.departages.size(); ++i) {
      std::optional<double> v;
      if (const auto& id = c.departages[i].moteur)
        if (auto x = m.valeurs.find(*id); x != m.valeurs.end()) v = x->second;
      ligne.valeurs.emplace_back(l.valeurs[i], v);
    }
    // An absent engine rank is never equal to a rank, so it counts as a difference.
    if (ligne.rang_mtl != std::optional<int>(l.rang)) ligne.ecarts.insert("rang");
    if (!_egal(l.points, m.points)) ligne.ecarts.insert("points");
    for (std::size_t i = 0; i < ligne.valeurs.size(); ++i) {
      // Without an engine id there is no value to set against qovi's, and an unsupported or
      // refused column would otherwise be marked on every row that has a number.
      if (!c.departages[i].moteur) continue;
      const auto code = fide_tiebreak_codes::code_de(c.departages[i].valeur).value_or("");
      // The tolerance depends on the base code alone, so it is split from the rest first.
      const auto base = fide_tiebreak_codes::decomposer(code).first;
      if (!_egal(_nombre(ligne.valeurs[i].first), ligne.valeurs[i].second, tolerance(base)))
        ligne.ecarts_colonnes.insert(i);
    }
    c.lignes.push_back(std::move(ligne));
  }
  c.remarques = remarques(tournoi, c, gardes, moteur, ids.empty(), dade_dep, refuses, nom);
  return c;
}

// Looks for at least one round without a played game in the player lines. A file that cannot be
// opened gives false, so the remark is left out rather than the comparison failing.
bool rondes_non_jouees(const std::string& trf) {
  std::ifstream in(trf, std::ios::binary);
  if (!in) return false;
  auto blanc = [](char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' || ch == '\v';
  };
  auto un = [](const std::string& t, std::string_view parmi) {
    return t.size() == 1 && parmi.find(t[0]) != std::string_view::npos;
  };
  std::string ligne;
  while (std::getline(in, ligne)) {
    if (ligne.rfind("001", 0) != 0) continue;
    // Round blocks begin at the 92nd character.
    std::size_t i = 0;
    // Counts UTF-8 characters, not bytes: continuation bytes (10xxxxxx) are passed over. An "é"
    // earlier in the line takes two bytes and moves the start from byte index 91 to 92.
    for (std::size_t vus = 0; i < ligne.size(); ++i)
      if ((static_cast<unsigned char>(ligne[i]) & 0xC0) != 0x80 && vus++ == 91) break;
    if (i >= ligne.size()) continue;
    const std::string queue = ligne.substr(i);
    std::vector<std::pair<std::size_t, std::string>> mots;  // (start, word)
    for (std::size_t p = 0; p < queue.size();) {
      if (blanc(queue[p])) {
        ++p;
        continue;
      }
      std::size_t f = p;
      while (f < queue.size() && !blanc(queue[f])) ++f;
      mots.emplace_back(p, queue.substr(p, f - p));
      p = f;
    }
    for (std::size_t k = 0; k < mots.size(); ++k) {
      const auto& m = mots[k].second;
      // Tested before the length check below, so that a code among the last two words is still
      // seen. A word at the very start of the blocks is not taken for a result.
      if (mots[k].first > 0 && un(m, "FHZU")) return true;
      // The next tests read opponent, colour and result as three words in a row.
      if (k + 2 >= mots.size()) continue;
      const auto &couleur = mots[k + 1].second, &res = mots[k + 2].second;
      const bool chiffres = std::all_of(m.begin(), m.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
      if (m == "0000" && un(couleur, "wb-") && res.size() == 1) return true;
      // A real opponent with "+" or "-" is a forfeit: "12 w +" matches, while the played game "12
      // w 1" does not.
      if (chiffres && un(couleur, "wb") && un(res, "-+")) return true;
    }
  }
  return false;
}

}  // namespace qovi::db::tiebreak_comparison
