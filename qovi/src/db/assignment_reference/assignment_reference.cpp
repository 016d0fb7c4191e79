/*
 * Reads the reference file that gives a tournament letter to each federation code, and checks it
 * against the rules that need it. lire picks the CSV or the workbook reader; both end in lignes,
 * which turns a table into code, letter and stage. lire then keeps, for each code, the letter of
 * its highest stage, and sets aside codes that are malformed or have rival letters.
 * regles_evenement is the entry point for an event: it reads the rules first, and pour_regles
 * opens the file only if one of them uses "reference".
 */
#include "assignment_reference/assignment_reference.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <system_error>

#include "inscriptions/lecture/classeur/classeur.h"
#include "inscriptions/lecture/lecture.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::assignment_reference {

using affectation::simplifier;

namespace {

// Gives reader failures one common opening, whatever exception type they came as.
[[noreturn]] void illisible(const std::exception& e) {
  throw std::invalid_argument(fmt::format("référence d'affectation illisible : {}", e.what()));
}

// Position of the first heading whose simplified form is `cle`.
std::optional<std::size_t> colonne(const std::vector<std::string>& entetes, std::string_view cle) {
  auto it = std::find(entetes.begin(), entetes.end(), cle);
  if (it == entetes.end()) return std::nullopt;
  return static_cast<std::size_t>(it - entetes.begin());
}

// Lines are keyed by the heading as written in the file, hence table.colonnes and not the
// simplified headings. A line without that column yields the shared empty string, which is static
// so that the reference returned stays valid.
const std::string& cellule(const inscriptions::Table& table, const inscriptions::Ligne& ligne,
                           std::size_t i) {
  static const std::string vide;
  auto it = ligne.find(table.colonnes[i]);
  return it == ligne.end() ? vide : it->second;
}

// The highest stage met so far for a code, with the letters given at that stage. A set, so the
// same letter repeated is no conflict.
struct Meilleure {
  std::string code;
  double etape = 0;
  std::set<std::string> lettres;
};

}  // namespace

// The pointer is into codes_, so adding a code with associer may invalidate it.
const std::string* AssignmentReference::lettre(std::string_view code) const {
  auto it = index_.find(code);
  return it == index_.end() ? nullptr : &codes_[it->second].second;
}

void AssignmentReference::associer(std::string code, std::string lettre) {
  if (auto it = index_.find(code); it != index_.end()) {
    codes_[it->second].second = std::move(lettre);
    return;
  }
  // The index must be filled first: it copies code, which the next line moves away, and
  // codes_.size() is still the position the new pair will take.
  index_.emplace(code, codes_.size());
  codes_.emplace_back(std::move(code), std::move(lettre));
}

bool code_ffe(std::string_view code) {
  // The size is tested first, so code[0] exists. "A12345" passes; "a12345" does not, which is why
  // lines go through code() beforehand.
  return code.size() == 6 && code[0] >= 'A' && code[0] <= 'Z' &&
         code.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

std::string code(std::string_view v) { return majuscules(sans_espaces(v)); }

std::vector<LigneReference> lignes(std::string_view origine, const inscriptions::Table& table) {
  std::vector<std::string> entetes;
  for (const std::string& c : table.colonnes) entetes.push_back(simplifier(c));
  const auto col_code = colonne(entetes, "nrffe");
  if (!col_code) throw std::invalid_argument(fmt::format("{} : colonne NrFFE absente", origine));
  const auto col_lettre = colonne(entetes, "tournoiabc");
  if (!col_lettre) throw std::invalid_argument(fmt::format("{} : colonne TournoiABC absente", origine));
  const auto col_etape = colonne(entetes, "noetape");

  std::vector<LigneReference> r;
  for (const inscriptions::Ligne& ligne : table.lignes) {
    LigneReference l{code(cellule(table, ligne, *col_code)), code(cellule(table, ligne, *col_lettre))};
    // Lines lacking a code or a letter are dropped here without a trace; they do not appear in
    // ignores.
    if (l.code.empty() || l.lettre.empty()) continue;
    // A missing or unreadable stage counts as 0, so any line with a positive stage takes
    // precedence over it.
    if (col_etape) l.etape = affectation::nombre(cellule(table, ligne, *col_etape)).value_or(0);
    r.push_back(std::move(l));
  }
  return r;
}

std::vector<LigneReference> lignes_csv(const std::filesystem::path& chemin) {
  inscriptions::Table table;
  try {
    table = inscriptions::lire_fichier(chemin);
  } catch (const std::invalid_argument& e) {
    illisible(e);
  } catch (const std::system_error& e) {
    illisible(e);
  }
  // Outside the try, so that a missing column is reported under the file's name without the
  // "illisible" opening.
  return lignes(chemin.filename().string(), table);
}

std::vector<LigneReference> lignes_classeur(const std::filesystem::path& chemin) {
  std::vector<std::string> feuilles;
  try {
    feuilles = inscriptions::feuilles_classeur(chemin);
  } catch (const std::invalid_argument& e) {
    illisible(e);
  } catch (const std::system_error& e) {
    illisible(e);
  }
  // Of two sheets with the same simplified name, the later one counts.
  const std::string* joueurs = nullptr;
  for (const std::string& f : feuilles)
    if (simplifier(f) == ONGLET_JOUEURS) joueurs = &f;
  if (!joueurs) throw std::invalid_argument("onglet Joueurs absent de la référence d'affectation");

  inscriptions::Tableau tableau;
  inscriptions::lire_classeur(chemin, tableau, *joueurs);
  // An empty sheet becomes a table without headings, which lignes then refuses for its missing
  // NrFFE column.
  const inscriptions::Table table = tableau.vide() ? inscriptions::Table{} : std::move(tableau).fin();
  return lignes(fmt::format("onglet « {} »", *joueurs), table);
}

AssignmentReference lire(const std::filesystem::path& chemin) {
  std::error_code ec;
  // With the error code this overload does not throw: a folder, a missing file or a failed access
  // all end in the same message.
  if (!std::filesystem::is_regular_file(chemin, ec))
    throw std::invalid_argument(fmt::format("référence d'affectation introuvable : {}", chemin.string()));
  const std::string extension = minuscules(chemin.extension().string());
  // The extension is compared in lower case, so ".CSV" counts too. Whatever is not in the list is
  // read as a workbook.
  const bool csv = std::find(EXTENSIONS_CSV.begin(), EXTENSIONS_CSV.end(), extension) != EXTENSIONS_CSV.end();
  const std::vector<LigneReference> lues = csv ? lignes_csv(chemin) : lignes_classeur(chemin);

  AssignmentReference reference;
  std::vector<Meilleure> meilleures;
  std::map<std::string, std::size_t, std::less<>> index;
  for (const LigneReference& l : lues) {
    if (!code_ffe(l.code)) {
      // Added once per line, so a malformed code that comes back is listed again.
      reference.ignores.push_back(l.code);
      continue;
    }
    auto [it, nouveau] = index.try_emplace(l.code, meilleures.size());
    if (nouveau) meilleures.push_back({l.code, l.etape, {}});
    Meilleure& m = meilleures[it->second];
    // A higher stage wipes the letters of the lower ones, and the next line then adds its own, so
    // the order of the two matters. For one code with stage 1 A, stage 2 B, stage 2 C, the set
    // goes {A}, {B}, {B, C}: a conflict. A later line of stage 1 would change nothing.
    if (l.etape > m.etape) m = {l.code, l.etape, {}};
    if (l.etape == m.etape) m.lettres.insert(l.lettre);
  }
  for (const Meilleure& m : meilleures) {
    if (m.lettres.size() == 1)
      reference.associer(m.code, *m.lettres.begin());
    else
      reference.conflits.push_back(m.code);
  }
  return reference;
}

std::optional<AssignmentReference> pour_regles(const std::vector<affectation::Regle>& regles,
                                               const std::filesystem::path& chemin) {
  std::set<std::string> lettres;
  for (const affectation::Regle& r : regles)
    for (const affectation::Condition& c : r.conditions)
      if (c.champ == "reference") {
        // condition stores a set of strings for "reference"; std::get would throw on a value of
        // another type.
        const auto& v = std::get<std::set<std::string>>(c.valeur);
        lettres.insert(v.begin(), v.end());
      }
  if (lettres.empty()) return std::nullopt;
  if (chemin.empty())
    throw std::invalid_argument(
        "une règle utilise « reference » mais aucune référence d'affectation n'est indiquée");
  AssignmentReference reference = lire(chemin);
  std::set<std::string> manquantes = lettres;
  // codes() leaves out the conflicting codes, so a letter carried by those alone is still reported
  // as missing.
  for (const auto& [code, lettre] : reference.codes()) manquantes.erase(lettre);
  if (!manquantes.empty())
    throw std::invalid_argument(
        fmt::format("tournoi absent de la référence d'affectation : {}", fmt::join(manquantes, ", ")));
  return reference;
}

ReglesEvenement regles_evenement(const common3::Evenement& ev) {
  std::vector<std::string> noms;
  for (const auto& t : ev.tournois) noms.push_back(t.nom);
  ReglesEvenement r;
  // Passing the names makes a rule for a tournament outside the event fail here, before the
  // reference file is looked at.
  r.regles = affectation::lire_regles(ev.regles_affectation, noms);
  r.reference = pour_regles(r.regles, ev.chemin_reference());
  return r;
}

}  // namespace qovi::db::assignment_reference
