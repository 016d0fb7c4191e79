/*
 * Makes a dry run of an event's assignment rules and tells the result as text. The rules are read
 * first, then the reference they need, and an error in either becomes the whole report. Every row
 * with a player then goes through tester, which adds to one shared Travail, and the section
 * functions print from those totals. They all append to the same vector of lines, so the order of
 * the calls in rapport_regles is the order of the text.
 */
#include "event_players/editions/rapport_regles.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "affectation/caracteres.h"
#include "assignment_reference/assignment_reference.h"
#include "reference/referentiel_texte.h"

namespace qovi::forms::event_players {

namespace {

using Reference = std::optional<db::assignment_reference::AssignmentReference>;

// Widths count characters, not bytes; a longer text is never cut.
std::string gauche(std::string_view texte, std::size_t largeur) {
  std::string r(texte);
  const std::size_t n = aff::caracteres(texte);
  if (n < largeur) r.append(largeur - n, ' ');
  return r;
}

// Right-aligned; a number wider than the column is printed whole and pushes the rest of the line.
std::string droite(std::size_t nombre, std::size_t largeur) { return fmt::format("{:>{}}", nombre, largeur); }

// The first `n` characters.
std::string debut(std::string_view texte, std::size_t n) {
  std::size_t i = 0;
  // Continuation bytes are neither counted nor a place to stop, so the cut falls just before a
  // character's first byte. For "Léa" and n = 2 the loop stops at "a", byte 3, and returns "Lé".
  for (std::size_t vus = 0; i < texte.size(); ++i) {
    if (!aff::suite_utf8(texte[i]) && vus++ == n) break;
  }
  return std::string(texte.substr(0, i));
}

// `avant` goes before every item, the separator only between items: "a" and "b" with ", " and "@"
// give "@a, @b".
std::string joindre(const std::vector<std::string>& textes, std::string_view sep,
                    std::string_view avant = "") {
  std::string r;
  for (std::size_t i = 0; i < textes.size(); ++i) {
    if (i) r += sep;
    r += avant;
    r += textes[i];
  }
  return r;
}

// Totals filled by tester, one player at a time. `usages` has one slot for each rule and must be
// sized beforehand. A player counts once as placed by a rule, by his request or by nothing, but a
// cancellation rule counts on top of that, so the column can add up to more than the number of
// players.
struct Travail {
  std::vector<std::size_t> usages;
  std::map<std::string, std::size_t> destinations;  // "" counts those who stay waiting
  std::vector<std::string> a_la_main, autres;
  std::size_t demandes = 0, sans_regle = 0, en_tournoi = 0, d_accord = 0, sans_cible = 0;
};

std::string ligne_joueur(const Ligne& lg, const db::Fiche& fiche, const std::string& cible,
                         std::string_view raison) {
  std::string nom =
      db::sans_espaces(db::texte(db::champ(fiche, "Nom")) + " " + db::texte(db::champ(fiche, "Prenom")));
  // Cutting at 28 and padding to 30 leaves at least two spaces after the name, however long it is.
  return gauche(debut(nom, 28), 30) + gauche(lg.tournoi, 12) + "règles : " + cible + " (" +
         std::string(raison) + ")";
}

// The target is chosen in this order: a reference rule, the tournament asked for, then any other
// rule that suits. A row without a registration is tested with an empty ticket and an empty
// request.
void tester(const Ligne& lg, const std::vector<aff::Regle>& regles, const Reference& reference,
            const std::map<std::string, std::string>& index, Travail& w) {
  const std::string billet = lg.ins ? lg.ins->TypeBillet : "";
  const std::string demande = lg.ins ? lg.ins->Souhait : "";
  const aff::Libres libres = libres_regles(lg);
  const db::Fiche fiche = lg.fiche();
  const auto* ref = reference ? &*reference : nullptr;
  // The request is trimmed and case-folded to match the keys of `index`, so " a " finds "A". An
  // empty or unknown request finds nothing and leaves the choice to the rules.
  auto it = index.find(db::plier_casse(db::sans_espaces(demande)));
  std::string demande_trouvee = it == index.end() ? "" : it->second;

  // A cancellation is only counted. The player still goes on to the placement rules and may add to
  // a second rule's count.
  if (auto annulation = aff::regle_annulation(regles, fiche, billet, demande, &libres, ref)) {
    // The first equal rule is the one returned: an earlier equal rule would have suited first.
    ++w.usages[static_cast<std::size_t>(std::find(regles.begin(), regles.end(), *annulation) -
                                        regles.begin())];
  }
  std::optional<std::size_t> position = aff::regle_reference(regles, fiche, billet, demande, &libres, ref);
  // A reference rule wins, so the request is forgotten; otherwise the player would also be counted
  // among the requests and sent to the wrong target.
  if (position)
    demande_trouvee.clear();
  else if (demande_trouvee.empty())
    position = aff::regle_pour(regles, fiche, billet, demande, &libres, ref);
  if (position) ++w.usages[*position];

  const std::string cible = !demande_trouvee.empty() ? demande_trouvee
                            : position               ? regles[*position].tournoi
                                                     : "";
  if (!demande_trouvee.empty())
    ++w.demandes;
  else if (!position)
    ++w.sans_regle;

  // Waiting players have no current tournament to compare with, so only where they would go is
  // counted, and the agreement totals below leave them out.
  if (lg.tournoi == reg::NOM_REGISTRE) {
    ++w.destinations[cible];
    return;
  }
  ++w.en_tournoi;
  if (cible.empty())
    ++w.sans_cible;
  else if (cible == lg.tournoi)
    ++w.d_accord;
  else {
    // `position` is set here: the target is not empty, so it came from a rule if not from the
    // request. Rules are numbered from 1, as in the table.
    const std::string raison =
        !demande_trouvee.empty() ? "demandé" : "règle " + std::to_string(*position + 1);
    (lg.place_a_la_main() ? w.a_la_main : w.autres).push_back(ligne_joueur(lg, fiche, cible, raison));
  }
}

void resume_reference(const Reference& reference, std::vector<std::string>& r) {
  if (!reference) return;
  r.push_back("Référence d'affectation : " + std::to_string(reference->size()) + " joueur(s).");
  if (!reference->ignores.empty())
    r.push_back("Codes non valables, ignorés : " + joindre(reference->ignores, ", "));
  if (!reference->conflits.empty())
    r.push_back("Plusieurs tournois à la même étape, non retenus : " + joindre(reference->conflits, ", "));
}

void champs_absents(const std::vector<aff::Regle>& regles, const std::vector<Ligne>& lignes,
                    std::vector<std::string>& r) {
  // With no rows, every free field named by the rules would be reported as missing.
  if (lignes.empty()) return;
  std::set<std::string, std::less<>> presents;
  // Rows without a player count too: a registration alone shows that the field exists.
  for (const auto& lg : lignes)
    for (const auto& [nom, valeur] : libres_regles(lg)) presents.insert(nom);
  std::vector<std::string> absents;
  for (const auto& nom : aff::champs_libres(regles))
    if (!presents.contains(nom)) absents.push_back(nom);
  if (!absents.empty())
    r.push_back("Champ libre qu'aucune inscription n'a (nom mal écrit, ou pas encore importé) : " +
                joindre(absents, ", ", aff::PREFIXE_LIBRE));
}

void table_regles(const std::vector<aff::Regle>& regles, const Travail& w, std::size_t presents,
                  std::vector<std::string>& r) {
  // The column fits the longest rule, in characters, plus two spaces. The five spaces before the
  // header match the rule number's width of 3 and the two spaces after it.
  std::size_t colonne = 0;
  for (const auto& regle : regles) colonne = std::max(colonne, aff::caracteres(regle.texte));
  colonne += 2;
  r.insert(r.end(), {"", "Joueurs de l'événement : " + std::to_string(presents), "",
                     "     " + gauche("Règle", colonne) + "Joueurs"});
  for (std::size_t i = 0; i < regles.size(); ++i) {
    std::string l = droite(i + 1, 3) + "  " + gauche(regles[i].texte, colonne) + droite(w.usages[i], 7);
    if (w.usages[i] == 0) l += "   jamais utilisée";
    if (regles[i].annulation) l += "   annulation (appliquée à l'import)";
    r.push_back(std::move(l));
  }
  // These labels may be longer than the column; gauche does not cut them, so their numbers then
  // move to the right.
  if (w.demandes)
    r.push_back("     " + gauche("tournoi demandé (nom court exact)", colonne) + droite(w.demandes, 7));
  r.push_back("     " + gauche("aucune règle ne convient", colonne) + droite(w.sans_regle, 7));
}

void section_attente(const Travail& w, std::vector<std::string>& r) {
  if (w.destinations.empty()) return;
  std::size_t total = 0;
  // Each waiting player was counted under exactly one destination, "" included, so the sum is
  // their number.
  for (const auto& [nom, n] : w.destinations) total += n;
  r.insert(r.end(), {"", "Joueurs en attente : " + std::to_string(total)});
  for (const auto& [nom, n] : w.destinations)
    if (!nom.empty()) r.push_back("   iraient dans " + nom + " : " + std::to_string(n));
  // The empty name sorts first in the map, so it is skipped above and told last here.
  if (auto it = w.destinations.find(""); it != w.destinations.end() && it->second)
    r.push_back("   resteraient en attente : " + std::to_string(it->second));
}

// The title gives the full count whatever the maximum. Two lines with a maximum of 1 print the
// first, then "... et 1 autre(s)".
void citer(const std::string& titre, const std::vector<std::string>& lignes, std::size_t maximum,
           std::vector<std::string>& r) {
  r.push_back("   " + titre + std::to_string(lignes.size()));
  for (std::size_t i = 0; i < lignes.size() && i < maximum; ++i) r.push_back("      " + lignes[i]);
  if (lignes.size() > maximum)
    r.push_back("      ... et " + std::to_string(lignes.size() - maximum) + " autre(s)");
}

void section_tournois(const Travail& w, std::size_t maximum, std::vector<std::string>& r) {
  if (!w.en_tournoi) return;
  r.insert(r.end(), {"", "Joueurs déjà dans un tournoi : " + std::to_string(w.en_tournoi),
                     "   d'accord avec les règles : " + std::to_string(w.d_accord),
                     "   sans règle qui convienne : " + std::to_string(w.sans_cible)});
  citer("placés à la main, gardés : ", w.a_la_main, maximum, r);
  citer("dans un autre tournoi selon les règles : ", w.autres, maximum, r);
}

}  // namespace

std::string rapport_regles(const std::vector<std::string>& textes, const std::vector<std::string>& tournois,
                           const std::vector<Ligne>& lignes, bool enregistre, std::size_t maximum,
                           const std::filesystem::path& chemin_reference) {
  if (textes.empty()) return "Aucune règle : les inscrits restent en attente, à affecter à la main.";
  std::vector<aff::Regle> regles;
  Reference reference;
  try {
    // The rules must be read first, since the reference is looked up from the parsed rules.
    regles = aff::lire_regles(textes, tournois);
    reference = db::assignment_reference::pour_regles(regles, chemin_reference);
  } catch (const std::invalid_argument& e) {
    return std::string("Règles incorrectes :\n\n   ") + e.what();
  }
  std::vector<std::string> r{"Règles : " + std::to_string(regles.size()) + ", écriture correcte."};
  resume_reference(reference, r);
  // Given all the rows, before those without a player are set aside, so that their free fields are
  // seen.
  champs_absents(regles, lignes, r);

  std::vector<const Ligne*> presents;
  for (const auto& lg : lignes)
    if (lg.presence) presents.push_back(&lg);
  if (presents.empty()) {
    r.insert(r.end(), {"", std::string("Pas de joueurs à tester") +
                               (enregistre ? "" : " (événement pas encore enregistré)") + "."});
    return joindre(r, "\n");
  }

  std::map<std::string, std::string> index;
  // When two names differ only by case, the later one replaces the earlier under the same key.
  for (const auto& nom : tournois) index.insert_or_assign(db::plier_casse(nom), nom);
  Travail w;
  // tester indexes this vector by rule position, so it needs its size before the first player.
  w.usages.assign(regles.size(), 0);
  for (const auto* lg : presents) tester(*lg, regles, reference, index, w);

  table_regles(regles, w, presents.size(), r);
  section_attente(w, r);
  section_tournois(w, maximum, r);
  r.insert(r.end(), {"",
                     "Rien n'est modifié : pour affecter, onglet Joueurs, clic droit > Affecter selon le "
                     "tournoi demandé et les règles."});
  return joindre(r, "\n");
}

}  // namespace qovi::forms::event_players
