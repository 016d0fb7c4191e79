/*
 * Builds the statistics page: people are gathered from the tournaments without repeats, their
 * characteristics become lists of keys, and `_repartition` counts each list into a section.
 * Sections are then rendered as rows of a single three-column table, and those without a row are
 * left out. `Comptage` carries the counted players and the chosen rating through these steps, so
 * the average and the distributions of characteristics rest on the same people. The rating must be
 * resolved to its type column before `Comptage` is built.
 */
#include "statistiques/statistiques_html.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "export/chemins.h"
#include "export/editions/html_texte.h"
#include "export/editions/page_html.h"
#include "export/editions/rapports.h"
#include "reference/referentiel.h"
#include "statistiques/comites.h"
#include "statistiques/repartition.h"
#include "tirage/tirage.h"
#include "xni/unicode.h"

namespace qovi::db {

namespace {

using Compte = std::pair<const Tournoi*, const Joueur*>;

// `resume` may contain "{distincts}" and "{total}", filled in by `lignes_section` from the counts;
// when it is empty the section has no second heading row.
struct Section {
  std::string titre;
  std::string resume;
  Repartition repartition;
};

// The bar column takes its width from the constant that also scales the bars, so a row holding the
// whole total fills its cell.
const std::string STYLE_STATISTIQUES =
    " body { font-family: Segoe UI, Arial, sans-serif; font-size: 9pt; margin: 2em; color: #222; }\n"
    " h1 { font-size: 1.5em; margin-bottom: 0.2em; text-align: center; }\n"
    " p.info { color: #555; margin-top: 0; text-align: center; }\n"
    " table { border-collapse: collapse; margin: 0 auto; }\n"
    " td { padding: 1px 6px; white-space: nowrap; }\n"
    " td.k { text-align: right; }\n"
    " td.n { text-align: right; width: 3em; }\n"
    " tr.moy td { text-align: center; font-weight: bold; padding-bottom: 1em; }\n"
    " tr.t td { text-align: center; background: #eee; border: 1px solid #ccc; font-weight: bold; }\n"
    " tr.t + tr.t td { font-weight: normal; border-top: none; }\n"
    " tr.hors td { color: #777; font-style: italic; }\n"
    " td.b { width: " +
    std::to_string(LARGEUR_BARRE) +
    "px; }\n"
    " div.barre { height: 0.9em; background: #e8862a; -webkit-print-color-adjust: exact; print-color-adjust: "
    "exact; }\n"
    " tr { break-inside: avoid; page-break-inside: avoid; }\n"
    " @media print { body { margin: 0; } }\n";

std::string val(const Joueur& j, std::string_view colonne) {
  return std::string(common3::xni::trim(texte(champ(j.fiche, colonne))));
}

// Only ASCII letters change, which is enough to match codes such as "fra" or "m" entered in lower
// case.
std::string maj(const std::string& s) { return common3::xni::majuscules_ascii(s); }

// The label of a code, else the text itself.
std::string libelle_ou(Table table, const std::string& code, const std::string& sinon) {
  const auto l = libelle(table, code);
  return l ? std::string(*l) : sinon;
}

// Each person once, in the first tournament of the list that holds them.
std::vector<Compte> comptes(const std::vector<const Tournoi*>& tournois) {
  std::vector<Compte> paires;
  // Shared across all the tournaments, so the order of the list decides which tournament a
  // repeated person counts for, and which record supplies the rating, club and other values.
  std::set<tirage::Cle> vus;
  for (const Tournoi* t : tournois)
    for (const Joueur* j : t->liste_joueurs())
      if (vus.insert(tirage::cle_joueur(*t, *j)).second) paires.emplace_back(t, j);
  return paires;
}

// Labels are computed for whole tournaments, then picked out for the counted pairs. A player's
// `ref` is looked up within its own tournament's map, so equal refs in two tournaments do not mix.
std::vector<std::string> comites_tous(const std::vector<const Tournoi*>& tournois,
                                      const std::vector<Compte>& paires, BaseFFE& base) {
  std::map<const Tournoi*, std::map<int, std::string>> par_tournoi;
  for (const Tournoi* t : tournois) {
    const auto joueurs = t->liste_joueurs();
    const auto labels = comites(*t, base);
    // Relies on `comites` returning its labels in the order of `liste_joueurs`; a different order
    // would give players each other's committees.
    for (std::size_t i = 0; i < joueurs.size() && i < labels.size(); ++i)
      par_tournoi[t][joueurs[i]->ref] = labels[i];
  }
  std::vector<std::string> r;
  for (const auto& [t, j] : paires) {
    const auto& m = par_tournoi[t];
    const auto it = m.find(j->ref);
    r.push_back(it != m.end() ? it->second : "Comité inconnu");
  }
  return r;
}

std::string remplacer(std::string s, const std::string& motif, const std::string& par) {
  // The search resumes after the inserted text, so a replacement that contains the pattern is not
  // expanded again.
  for (auto p = s.find(motif); p != std::string::npos; p = s.find(motif, p + par.size()))
    s.replace(p, motif.size(), par);
  return s;
}

std::vector<std::string> lignes_section(const Section& s, std::optional<std::size_t> en_attente) {
  std::vector<std::string> l;
  l.push_back("<tr class=\"t\"><td colspan=3>" + echapper_html(s.titre) + "</td></tr>");
  int total = 0;
  // The total covers the counted keys, not all the players: empty keys were dropped by
  // `_repartition`. Four players of whom two have a title give a total of 2, and the title bars
  // are shares of those 2.
  for (const auto& [cle, n] : s.repartition) total += n;
  if (!s.resume.empty()) {
    std::string r = remplacer(s.resume, "{distincts}", std::to_string(s.repartition.size()));
    l.push_back("<tr class=\"t\"><td colspan=3>" +
                echapper_html(remplacer(r, "{total}", std::to_string(total))) + "</td></tr>");
  }
  // No division by zero here, since a row exists only with a count of at least 1. With 3 players
  // out of 4, the bar is 400 * 3 / 4 = 300 pixels.
  for (const auto& [cle, n] : s.repartition)
    l.push_back("<tr><td class=\"k\">" + echapper_html(cle) + "</td><td class=\"n\">" + std::to_string(n) +
                "</td><td class=\"b\"><div class=\"barre\" style=\"width:" +
                std::to_string(arrondi_pair(static_cast<double>(LARGEUR_BARRE) * n / total)) +
                "px\"></div></td></tr>");
  // The section is recognized by its exact title, which must stay identical to the one set in
  // `statistiques_html`. That section exists only for several tournaments, so a single tournament
  // never shows the waiting row; a count of 0 hides it too.
  if (s.titre == "Répartition par tournoi" && en_attente && *en_attente)
    l.push_back("<tr class=\"hors\"><td class=\"k\">En attente (hors statistiques)</td><td class=\"n\">" +
                std::to_string(*en_attente) + "</td><td></td></tr>");
  l.push_back("<tr class=\"vide\"><td colspan=3>&nbsp;</td></tr>");
  return l;
}

// The counted players, and how each characteristic is read from a player.
struct Comptage {
  std::vector<Compte> paires;
  std::string classement;
  std::string colonne_type;

  // The tournament's rating, else the standard one; 0 without either.
  std::int64_t note(const Joueur& j) const {
    // A rating of 0 is treated like a missing one: the loop goes on to "Elo" when the chosen
    // column holds nothing or 0.
    for (const std::string& c : {classement, std::string("Elo")})
      if (const auto v = entier(champ(j.fiche, c)).value_or(0)) return v;
    return 0;
  }
  std::string type_cote(const Joueur& j) const { return maj(val(j, colonne_type)); }
  // Gives one key per counted player, in the order of `paires`. Empty keys are kept here and
  // skipped at counting, which is how a player without a value leaves a distribution.
  template <class F>
  std::vector<std::string> cles(F f) const {
    std::vector<std::string> c;
    for (const auto& [t, j] : paires) c.push_back(f(*j));
    return c;
  }
};

// Label i belongs to `CATEGORIES[i]`; `par_caracteristique` relies on this match of positions. The
// same strings serve as keys and as the sort order, so both must come from this list.
std::vector<std::string> libelles_categories() {
  std::vector<std::string> l;
  for (const auto& [code, lib] : CATEGORIES)
    l.push_back(std::string(lib) + " (" + std::string(libelle(CATEGORIES_U, code).value_or("")) + ")");
  return l;
}

// The sections of the players' characteristics, titles to leagues.
std::vector<Section> par_caracteristique(const Comptage& c) {
  const auto categories = libelles_categories();
  const auto categorie = [&](const Joueur& j) {
    const std::string cat = val(j, "Cat");
    // Only the first three characters are compared, so "SenM" falls under the code "Sen" and loses
    // its last letter. An unrecognized text stays its own key and sorts after the listed
    // categories; an empty one is not counted.
    for (std::size_t i = 0; i < CATEGORIES.size(); ++i)
      if (cat.substr(0, 3) == CATEGORIES[i].code) return categories[i];
    return cat;
  };
  const auto code_ou = [](Table table, const std::string& colonne) {
    // Captures by copy, because the returned function is called after `code_ou` has returned and
    // its parameters are gone.
    return [=](const Joueur& j) { return libelle_ou(table, maj(val(j, colonne)), val(j, colonne)); };
  };
  const auto titre = [](const Joueur& j) {
    return libelle_ou(TITRES, code_titre(val(j, "FideTitre")), val(j, "FideTitre"));
  };
  const auto type = [&](const Joueur& j) {
    // A player without a type gets a visible label rather than an empty key, so this distribution
    // counts everyone, unlike titles or leagues.
    const std::string t = c.type_cote(j);
    return t.empty() ? "Non renseigné" : libelle_ou(TYPES_ELO, t, "Non renseigné");
  };
  const auto tranche = [&](const Joueur& j) {
    return _libelle_tranche(_tranche_elo(c.type_cote(j), c.note(j)));
  };
  // The order of this list is the order on the page. Most sections go by decreasing count, while
  // age categories follow the reference list and rating bands go from the unrated, then the
  // highest band, downwards.
  return {
      {"Répartition par titres", "{total} joueurs titrés", _repartition(c.cles(titre), "compteur")},
      {"Répartition par type de classement " + c.classement, "", _repartition(c.cles(type), "compteur")},
      {"Répartition par catégorie d'âge", "", _repartition(c.cles(categorie), categories)},
      {"Répartition par sexes", "", _repartition(c.cles(code_ou(SEXES, "Sexe")), "compteur")},
      {"Répartition par tranche " + c.classement, "", _repartition(c.cles(tranche), "nom")},
      {"Répartition par fédération", "{distincts} fédérations représentées",
       _repartition(c.cles(code_ou(FEDERATIONS, "Federation")), "compteur")},
      {"Répartition par ligues", "{distincts} ligues représentées",
       _repartition(c.cles(code_ou(LIGUES, "Ligue")), "compteur")},
  };
}

// Halves to the even integer; empty without a player.
std::string moyenne(const Comptage& c) {
  if (c.paires.empty()) return "";
  double somme = 0;
  // Players without a rating weigh in as 0: 2450, 1500, 1450 and 0 average to 5400 / 4 = 1350.
  for (const auto& [t, j] : c.paires) somme += static_cast<double>(c.note(*j));
  return std::to_string(arrondi_pair(somme / static_cast<double>(c.paires.size())));
}

std::string document(const std::string& titre, const std::string& info,
                     const std::vector<std::string>& lignes) {
  // `titre` is escaped here but `info` is inserted as it stands; the caller builds it from counts
  // and fixed words.
  std::string d =
      "<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\">\n<title>Statistiques</title>\n"
      "<style>\n" +
      STYLE_STATISTIQUES + _css_arbitre() + "</style></head><body>\n<h1>" + echapper_html(titre) +
      "</h1>\n<p class=\"info\">" + info + "</p>\n<table>\n";
  for (std::size_t i = 0; i < lignes.size(); ++i) d += (i ? "\n" : "") + lignes[i];
  return d + "\n</table>\n</body></html>\n";
}

}  // namespace

std::filesystem::path statistiques_html(const Tournoi& tournoi, BaseFFE* base,
                                        const std::vector<Tournoi*>& liste,
                                        const std::map<std::string, std::string>& noms,
                                        const std::optional<std::string>& titre,
                                        std::optional<std::size_t> en_attente,
                                        const std::filesystem::path& chemin) {
  std::vector<const Tournoi*> tournois(liste.begin(), liste.end());
  // Even when a list is given, `tournoi` still decides the rating, the default title and the
  // default output path.
  if (tournois.empty()) tournois = {&tournoi};
  const bool plusieurs = tournois.size() > 1;
  const std::string classement = tournoi.classement();
  const auto colonne_type = libelle(CHAMP_TYPE_CLASSEMENT, classement);
  // Thrown before anything is written, so an unknown rating leaves no page behind.
  if (!colonne_type) throw std::out_of_range("Classement inconnu : " + classement);
  const Comptage c{comptes(tournois), classement, std::string(*colonne_type)};

  std::vector<Section> sections;
  if (plusieurs) {
    const auto nom_tournoi = [&](const Tournoi* t) {
      const auto it = noms.find(t->path().string());
      return it != noms.end() && !it->second.empty() ? it->second : t->nom();
    };
    // Keys and order go through the same naming function, so rows follow the list of tournaments.
    // Two tournaments with the same name share a row, and one whose players were all counted
    // earlier has none.
    std::vector<std::string> cles, ordre;
    for (const auto& [t, j] : c.paires) cles.push_back(nom_tournoi(t));
    for (const Tournoi* t : tournois) ordre.push_back(nom_tournoi(t));
    sections.push_back({"Répartition par tournoi", "{distincts} tournois", _repartition(cles, ordre)});
  }
  for (auto& s : par_caracteristique(c)) sections.push_back(std::move(s));
  // Without a base the distribution is empty, and the loop over the sections below then omits the
  // heading as well.
  sections.push_back(
      {"Répartition par comités", "{distincts} comités représentés",
       base ? _repartition(comites_tous(tournois, c.paires, *base), "compteur") : Repartition{}});
  sections.push_back({"Répartition par clubs", "{distincts} clubs représentés",
                      _repartition(c.cles([](const Joueur& j) { return val(j, "Club"); }), "compteur")});

  std::vector<std::string> lignes = {"<tr class=\"moy\"><td colspan=3>Moyenne " + echapper_html(classement) +
                                     " : " + moyenne(c) + "</td></tr>"};
  for (const auto& s : sections)
    if (!s.repartition.empty())
      for (auto& l : lignes_section(s, en_attente)) lignes.push_back(std::move(l));
  const std::string info = "Statistiques (" + std::to_string(c.paires.size()) + " joueurs" +
                           (plusieurs ? ", " + std::to_string(tournois.size()) + " tournois" : "") + ")";

  // An explicit path wins over the default name, whose suffix depends on the number of
  // tournaments.
  const std::filesystem::path sortie =
      !chemin.empty() ? chemin : _chemin(tournoi, plusieurs ? "_StEvenement.htm" : "_St.htm");
  ecrire_document(sortie, document(titre && !titre->empty() ? *titre : tournoi.nom(), info, lignes));
  return sortie;
}

}  // namespace qovi::db
