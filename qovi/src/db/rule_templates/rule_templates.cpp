/*
 * Turns rule models into one event's rules and back. appliquer cuts each rule at its first ";",
 * resolves the target through tournois_de and puts the short name found in its place; generaliser
 * does the reverse, replacing known short names by an age wildcard or a rank. The text after the
 * ";" passes through both ways unparsed. Reading, saving and exporting are handed to the generic
 * store in modeles, which GENRE supplies with what is particular to rule models.
 */
#include "rule_templates/rule_templates.h"

#include <fmt/format.h>

#include <limits>
#include <map>
#include <optional>

#include "affectation/affectation.h"
#include "rule_templates/joker.h"
#include "xni/motif.h"
#include "xni/unicode.h"

namespace qovi::db::rule_templates {

namespace {

using common3::xni::trim;

// A rule line cut at its first ";": the target, whether there was a ";", and the untouched rest.
struct Ligne {
  // Both views point into the text given to decouper, which must outlive them.
  std::string_view cible;
  bool separateur = false;
  std::string_view reste;
};

Ligne decouper(std::string_view texte) {
  const auto pv = texte.find(';');
  if (pv == std::string_view::npos) return {texte, false, {}};
  return {texte.substr(0, pv), true, texte.substr(pv + 1)};
}

// Spaces before the ";" are settled by the caller's target: "GP2A;elo>=1800" becomes "#1
// ;elo>=1800", with the rest unchanged.
std::string recoller(std::string_view cible, const Ligne& l) {
  std::string r(cible);
  if (l.separateur) r += " ;" + std::string(l.reste);
  return r;
}

// Decimal digits of any script, as \d takes them; none when the value does not fit.
std::optional<std::uint64_t> entier(std::string_view chiffres) {
  std::uint64_t n = 0;
  for (std::size_t i = 0; i < chiffres.size();) {
    const int d = common3::xni::valeur_chiffre(common3::xni::suivant(chiffres, i));
    // Tested before multiplying, so n * 10 + 9 still fits whatever the digit. A few values just
    // under the 64-bit maximum are refused as well.
    if (d < 0 || n > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return std::nullopt;
    n = n * 10 + static_cast<std::uint64_t>(d);
  }
  return n;
}

// Drops the last extension only: "C:\ev\open_u08.v2.dade" gives "open_u08.v2". Leading dots do not
// start an extension, so ".dade" stays whole. Without a dot, rfind gives npos, which is above
// debut, and substr keeps the full name.
std::string tige_fichier(std::string_view chemin) {
  const auto sep = chemin.find_last_of("/\\");
  std::string_view nom = sep == std::string_view::npos ? chemin : chemin.substr(sep + 1);
  const auto debut = nom.find_first_not_of('.');
  if (debut == std::string_view::npos) return std::string(nom);
  const auto point = nom.rfind('.');
  return std::string(point > debut ? nom.substr(0, point) : nom);
}

// Expects the "#" in front, which substr(1) skips. Ranks start at 1, so the range check must come
// before the index n - 1.
std::vector<std::string> par_rang(std::string_view rang, const Tournois& tournois) {
  const auto n = entier(rang.substr(1));
  if (!n || *n < 1 || *n > tournois.size()) return {};
  return {tournois[*n - 1].first};
}

// Pattern and candidates go through the same simplification, without which "*U08*" would miss
// "open_u08". A tournament that matches by both name and file is listed once.
std::vector<std::string> par_motif(std::string_view cible, const Tournois& tournois) {
  const std::string motif = affectation::simplifier(cible);
  std::vector<std::string> r;
  for (const auto& [nom, chemin] : tournois) {
    if (correspond_joker(motif, affectation::simplifier(nom)) ||
        correspond_joker(motif, affectation::simplifier(tige_fichier(chemin)))) {
      r.push_back(nom);
    }
  }
  return r;
}

std::string joindre(const std::vector<std::string>& noms) {
  std::string r;
  for (const auto& n : noms) r += (r.empty() ? "" : ", ") + n;
  return r;
}

// A short name that names an age category becomes a wildcard on it, any other a rank.
std::string reference(std::string_view nom, std::size_t rang) {
  static const common3::xni::Motif categorie_u(R"(U\s?(\d{1,2})\b)", PCRE2_CASELESS | PCRE2_UCP);
  // "Open u 8" gives "*U08*", padded to two digits. The closing word boundary keeps "U123" out,
  // but none is asked before the "U".
  if (const auto g = categorie_u.chercher(nom)) return fmt::format("*U{:02}*", entier((*g)[1]).value_or(0));
  return fmt::format("#{}", rang);
}

Modeles predefinis() {
  std::vector<std::string> jeunes;
  // Seven rules, from U08 to U20 in steps of two; {0:02} prints the same number in both places.
  for (int nn = 8; nn <= 20; nn += 2) jeunes.push_back(fmt::format("*U{0:02}* ; cat = U{0:02}", nn));
  Modeles r;
  for (Modele m : {_modele("Jeunes par catégorie", jeunes),
                   _modele("Grand Prix", {"#1 ; rapide >= 1600", "#2 ; rapide >= 1200", "#3 ; rapide >= 1000",
                                          "#4 ; cat = U08, U10, U12", "#3"}),
                   _modele("Deux tournois cadence lente (seuil Elo)", {"#1 ; elo >= 1800", "#2"})}) {
    r[m.nom] = m;
  }
  return r;
}

std::string simplifier_nom(std::string_view nom) { return affectation::simplifier(nom); }

// PREDEFINIS is passed as a function, not called, so the built-in models are not built while this
// constant is being set up.
const modeles::Genre<Modele> GENRE{FICHIER,      PREFIXE,        FORMAT,         PREDEFINIS,
                                   _lire_modele, _ecrire_modele, simplifier_nom, "regles"};

}  // namespace

// Built on the first call and then shared, so the reference stays valid for later callers.
const Modeles& PREDEFINIS() {
  static const Modeles m = predefinis();
  return m;
}

// Keeps the promise that rules are trimmed and none is empty. The name is stored as given;
// _ecrire_modele trims it.
Modele _modele(std::string nom, const std::vector<std::string>& regles) {
  Modele m{std::move(nom), {}};
  for (const auto& r : regles) {
    const std::string_view t = trim(r);
    if (!t.empty()) m.regles.emplace_back(t);
  }
  return m;
}

// Tries a rank first, then a wildcard, then an exact name. A rank out of range returns nothing and
// is not retried as a name. A target with brackets but no "*" or "?" is compared as a plain name.
std::vector<std::string> tournois_de(std::string_view cible, const Tournois& tournois) {
  static const common3::xni::Motif rang(R"(#\d+)", PCRE2_UCP);
  const std::string_view t = trim(cible);
  if (rang.correspond_entier(t)) return par_rang(t, tournois);
  if (t.find_first_of("*?") != std::string_view::npos) return par_motif(t, tournois);
  std::vector<std::string> r;
  for (const auto& [nom, chemin] : tournois) {
    if (nom == t) r.push_back(nom);
  }
  return r;
}

Application appliquer(const Modele& modele, const Tournois& tournois) {
  Application a;
  for (const std::string& texte : modele.regles) {
    const Ligne l = decouper(texte);
    const std::vector<std::string> noms = tournois_de(l.cible, tournois);
    if (noms.empty()) {
      // Asked only once no tournament was found, so a tournament that bears such a name takes
      // precedence. The line is kept exactly as written.
      if (affectation::est_annulation(l.cible)) {
        a.regles.push_back(texte);
      } else {
        a.remarques.push_back("« " + texte +
                              " » : aucun tournoi de l'événement ne correspond (règle laissée de côté)");
      }
      continue;
    }
    // Several matches are not an error: the first in the event's order is used and the remark
    // lists them all.
    if (noms.size() > 1) {
      a.remarques.push_back(
          fmt::format("« {} » : plusieurs tournois ({}), {} retenu", texte, joindre(noms), noms[0]));
    }
    a.regles.push_back(recoller(noms[0], l));
  }
  return a;
}

Modele generaliser(std::string nom, const std::vector<std::string>& regles, const Tournois& tournois) {
  std::map<std::string, std::size_t, std::less<>> rangs;
  // A name listed twice keeps its last rank, as the later entry overwrites the earlier one.
  for (std::size_t i = 0; i < tournois.size(); ++i) rangs[tournois[i].first] = i + 1;
  std::vector<std::string> lignes;
  for (const std::string& texte : regles) {
    const Ligne l = decouper(texte);
    const std::string_view cible = trim(l.cible);
    const auto it = rangs.find(cible);
    // A target that is not a short name of the event, such as a cancellation or an existing
    // wildcard, is kept apart from trimming. Blank lines come out empty here and are removed by
    // _modele.
    lignes.push_back(recoller(it == rangs.end() ? std::string(cible) : reference(cible, it->second), l));
  }
  return _modele(std::move(nom), lignes);
}

// The section name must be at least as long as PREFIXE, otherwise substr throws. A "regles" value
// that is no list gives a model without rules, not an error.
Modele _lire_modele(const common3::XniFile& doc, const std::string& section) {
  const common3::XniValue v = doc.get(section, "regles", common3::XniValue{}, true);
  return _modele(std::string(trim(std::string_view(section).substr(PREFIXE.size()))),
                 v.is_list() ? v.texts() : std::vector<std::string>{});
}

void _ecrire_modele(common3::XniFile& doc, const Modele& m) {
  const std::string section = std::string(PREFIXE) + std::string(trim(m.nom));
  // Removed first so that no other key of the old section survives beside the new rules.
  if (doc.has_section(section)) doc.remove_section(section);
  doc.set(section, "regles", common3::XniValue(m.regles));
}

std::filesystem::path chemin_fichier(const std::filesystem::path& xni) {
  return modeles::chemin_dans_donnees(xni, FICHIER);
}
bool nom_valide(std::string_view nom) { return modeles::nom_valide(GENRE, nom); }
std::string slug(std::string_view nom) { return modeles::slug(GENRE, nom); }
Modeles lire_fichier(const std::filesystem::path& chemin) { return modeles::lire_fichier(GENRE, chemin); }
Modeles lire(const std::filesystem::path& xni) { return modeles::lire(GENRE, xni); }
void enregistrer(const std::filesystem::path& xni, const Modele& modele) {
  modeles::enregistrer(GENRE, xni, modele);
}
void supprimer(const std::filesystem::path& xni, std::string_view nom) {
  modeles::supprimer(GENRE, xni, nom);
}
void exporter(const Modele& modele, const std::filesystem::path& chemin) {
  modeles::exporter(GENRE, modele, chemin);
}

}  // namespace qovi::db::rule_templates
