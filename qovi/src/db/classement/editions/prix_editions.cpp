/*
 * Builds the HTML pages about a tournament's prizes: what is offered, who won, and the sheets the
 * winners sign. The winners page and the sheets start from _gains_prix, which normalises the
 * stored definition, computes the standings, runs the attribution and collects notices; each page
 * then turns that GainsPrix into table lines for _page_html. The list of prizes works from the
 * stored definition alone. Titles are threaded through successive _titres_prix calls, the group
 * returned by one being passed to the next. When there is nothing to print, RienAEditer is thrown
 * before the page is built.
 */
#include "classement/editions/prix_editions.h"

#include <algorithm>
#include <map>
#include <set>

#include "classement/editions/affichage.h"
#include "classement/editions/page_classement.h"
#include "export/editions/listes_joueurs.h"
#include "export/editions/rapports.h"
#include "prix/attribution/avis.h"
#include "prix/attribution/partage.h"
#include "prix/definition/lignes.h"
#include "prix/definition/normalisation.h"
#include "prix/definition/stockage.h"
#include "prix/definition/texte_prix.h"
#include "prix/definition/valeurs.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"
#include "statistiques/comites.h"

namespace qovi::db {

namespace {

constexpr const char* AUCUN_PRIX = "Aucun prix défini (menu Prix > Prix du tournoi)";

// Lets gains_prix_de leave the base alone when no line has the type "comite".
bool a_comites(const prix::Objet& definition) {
  for (const auto& l : prix::requis(definition, "lignes"))
    if (prix::texte_membre(l, "type") == "comite") return true;
  return false;
}

// Labels and players are paired by position, so comites() has to follow the order of
// liste_joueurs(). If the lengths differ, the surplus entries are ignored.
prix::Comites comites_de(const Tournoi& tournoi, BaseFFE& base) {
  const auto labels = comites(tournoi, base);
  const auto joueurs = tournoi.liste_joueurs();
  prix::Comites r;
  for (std::size_t i = 0; i < joueurs.size() && i < labels.size(); ++i) r[joueurs[i]->ref] = labels[i];
  return r;
}

// Which card field holds the type letter depends on the rating the tournament uses. A rating with
// no such field gives an empty type, which est_nc reads as unrated.
std::string type_cote(const Tournoi& tournoi, const Joueur& j) {
  const auto champ_type = libelle(CHAMP_TYPE_CLASSEMENT, tournoi.classement());
  return sans_espaces(champ_type ? texte_fiche(j, *champ_type) : "");
}

// Unrated: no type letter, or an estimated rating.
bool est_nc(const Tournoi& tournoi, const Joueur& j) {
  const std::string type = type_cote(tournoi, j);
  return type.empty() || type == "E";
}

// A rating that cannot be read counts as 0, which avis_de takes as no rating at all.
long long cote_de(const Tournoi& tournoi, const Joueur& j) {
  return entier(champ(j.fiche, tournoi.classement())).value_or(0);
}

// Reads the definition, the classement and the attribution of `g`, so gains_prix_de calls it last,
// once all three are filled.
std::vector<std::string> avis_de(const Tournoi& tournoi, const GainsPrix& g) {
  std::vector<std::string> r = prix::zones_sans_joueur(g.definition, g.classement);
  // A blank card's estimate left as it was names nobody: that player has no rating at all.
  std::vector<prix::CoteEcartee> ecartees;
  for (const auto& e : g.classement) {
    const long long c = cote_de(tournoi, *e.joueur);
    const std::string type = type_cote(tournoi, *e.joueur);
    // Keeps players who have a figure but count as unrated: type "E" with a rating other than
    // ELO_ESTIME, or a positive rating with no type letter.
    if (c > 0 && est_nc(tournoi, *e.joueur) && !(type == "E" && c == ELO_ESTIME))
      ecartees.push_back({e.joueur, c, type});
  }
  for (std::string texte :
       {prix::hors_tranches(g.definition, ecartees), prix::texte_reste(g.definition, g.attribution)})
    if (!texte.empty()) r.push_back(std::move(texte));
  return r;
}

// Gains name their line by its index in "lignes"; at() throws on an index out of range. The
// reference points into `g`, which must outlive it.
const prix::Objet& ligne_de(const GainsPrix& g, std::size_t indice) {
  return prix::requis(g.definition, "lignes").at(indice);
}

// An object alone is enough: a cup with an amount of 0 counts as received, a share of 0 without an
// object does not.
bool recu(const prix::Gain& g) { return g.montant != 0 || (g.prix && !g.prix->objet.empty()); }

// One row of the alphabetical sheet. Amounts are summed, while objects are kept as a list because
// they have no figure to add.
struct Gagnant {
  const Joueur* joueur;
  std::vector<std::string> descriptions;
  double total = 0;
  std::vector<std::string> objets;
};

// One row per gain, so a player with two prizes signs twice here. `imprimes` collects the refs of
// the players given a row, which tells the caller whether the sheet is empty.
LignesEdition lignes_par_prix(const GainsPrix& g, std::set<int>& imprimes) {
  LignesEdition lignes;
  std::optional<std::string> groupe;
  for (const auto& [indice, liste] : g.attribution.gains) {
    std::vector<const prix::Gain*> gardes;
    for (const auto& gain : liste)
      if (recu(gain)) gardes.push_back(&gain);
    // Tested before the titles are appended, otherwise a line nobody received would leave a title
    // with no rows under it.
    if (gardes.empty()) continue;
    groupe = _titres_prix(ligne_de(g, indice), groupe, lignes);
    for (const auto* gain : gardes) {
      imprimes.insert(gain->joueur->ref);
      lignes.push_back(Cellules{{"c", _texte_place(*gain)},
                                {"", gain->joueur->nom_complet()},
                                {"", texte_fiche(*gain->joueur, "Club")},
                                {"n", _texte_gain(*gain)},
                                {"sig", ""}});
    }
  }
  return lignes;
}

LignesEdition lignes_alphabetiques(const GainsPrix& g, std::set<int>& imprimes) {
  std::vector<Gagnant> gagnants;
  std::map<int, std::size_t> par_ref;
  for (const auto& [indice, liste] : g.attribution.gains)
    for (const auto& gain : liste) {
      if (!recu(gain)) continue;
      // Maps a ref to an index and not to a pointer, because push_back may move the elements. For
      // refs 7, 4, 7 the indexes are 0, 1, 0, and the third gain joins the first winner.
      auto [it, nouveau] = par_ref.emplace(gain.joueur->ref, gagnants.size());
      if (nouveau) gagnants.push_back({gain.joueur, {}, 0, {}});
      // Taken after the push_back, which could invalidate a reference obtained earlier.
      Gagnant& w = gagnants[it->second];
      w.descriptions.push_back(prix::libelle(*gain.ligne) + " " + _texte_place(gain));
      w.total += gain.montant;
      if (gain.prix && !gain.prix->objet.empty()) w.objets.push_back(gain.prix->objet);
    }
  // Lower-casing keeps capitals from affecting the order; the stable sort leaves namesakes in the
  // order of their first gain.
  std::stable_sort(gagnants.begin(), gagnants.end(), [](const Gagnant& a, const Gagnant& b) {
    return minuscules(a.joueur->nom_complet()) < minuscules(b.joueur->nom_complet());
  });
  LignesEdition lignes;
  for (const auto& w : gagnants) {
    imprimes.insert(w.joueur->ref);
    std::vector<std::string> morceaux;
    // A zero total is left out, so a winner of a cup alone reads "coupe", while 105 and a cup read
    // "105 € + coupe".
    if (w.total != 0) morceaux.push_back(prix::montant_texte(w.total) + " €");
    morceaux.insert(morceaux.end(), w.objets.begin(), w.objets.end());
    lignes.push_back(Cellules{{"", w.joueur->nom_complet()},
                              {"", texte_fiche(*w.joueur, "Club")},
                              {"", prix::joindre(w.descriptions, " ; ")},
                              {"n", prix::joindre(morceaux, " + ")},
                              {"sig", ""}});
  }
  return lignes;
}

}  // namespace

// The height applies to every td, so title rows need the second rule to get theirs back. It wins
// through its more specific selector.
const std::string STYLE_EMARGEMENT =
    "\n td { height: 5.4em; } td.sig { min-width: 16em; }\n"
    " tr.groupe td, tr.sous td { height: auto; }   /* titres : hauteur normale */\n";

GainsPrix _gains_prix(const Tournoi& tournoi, BaseFFE* base) {
  return gains_prix_de(tournoi, prix::lire(tournoi), base);
}

GainsPrix gains_prix_de(const Tournoi& tournoi, prix::Objet definition, BaseFFE* base) {
  GainsPrix r;
  // Must be in its final place before attribuer runs, since the gains point to lines inside this
  // object. Don't replace or edit it afterwards.
  r.definition = prix::normaliser(definition);
  const Classement cl = calcul_classement(tournoi);
  r.ronde = cl.ronde;
  r.remarques = cl.remarques;
  for (const auto& l : cl.lignes) r.classement.push_back({l.rang, l.joueur, l.points});
  const prix::Comites comites =
      base && a_comites(r.definition) ? comites_de(tournoi, *base) : prix::Comites{};
  // The callbacks spare the attribution from knowing the tournament's rating fields. The second
  // one always returns a value, 0 standing for a missing rating.
  r.attribution = prix::attribuer(
      r.definition, r.classement, [&](const Joueur& j) { return est_nc(tournoi, j); }, comites,
      [&](const Joueur& j) -> std::optional<long long> { return cote_de(tournoi, j); });
  r.avis = avis_de(tournoi, r);
  return r;
}

// The general and women's groups get no title of their own per line, so the women's "(cumulable)"
// mark goes on the group title; other types carry it on the line's title.
std::string _titres_prix(const prix::Objet& ligne, const std::optional<std::string>& groupe,
                         LignesEdition& lignes) {
  const std::string type = prix::texte_membre(ligne, "type");
  const std::string marque = prix::est_vide(prix::membre(ligne, "cumul")) ? "" : " (cumulable)";
  const std::string g = prix::groupe(type);
  // An empty `groupe` differs from any string, so the first line always gets its group title. Only
  // the previous group is known: one that returns after another is titled again.
  if (g != groupe) lignes.push_back(prix::libelle_groupe(g) + (type == "feminin" ? marque : ""));
  if (type != "general" && type != "feminin") lignes.push_back(SousTitre{prix::libelle(ligne) + marque, {}});
  return g;
}

std::string _texte_place(const prix::Gain& g) {
  return g.place && *g.place != 0 ? prix::libelle_place(*g.place) : "ex æquo";
}

std::string _texte_gain(const prix::Gain& g) {
  return g.texte() + (g.note.empty() ? "" : " (" + g.note + ")");
}

std::filesystem::path liste_prix_html(const Tournoi& tournoi) {
  const prix::Objet definition = prix::lire(tournoi);
  LignesEdition lignes;
  std::optional<std::string> groupe;
  double total = 0;
  for (const auto& [indice, ligne] : prix::lignes_actives(definition)) {
    const auto places = prix::analyser(prix::texte_de(prix::requis(*ligne, "prix")));
    if (places.empty()) continue;
    groupe = _titres_prix(*ligne, groupe, lignes);
    // Places count from 1 and the vector from 0: "300 + coupe / 200 / 105" fills places 1, 2 and
    // 3.
    for (std::size_t k = 0; k < places.size(); ++k)
      lignes.push_back(
          Cellules{{"c", prix::libelle_place(static_cast<long long>(k) + 1)}, {"", places[k].texte()}});
    total += prix::total(places);
  }
  // Tested before the total row is added, after which the list could never be empty.
  if (lignes.empty()) throw RienAEditer(AUCUN_PRIX);
  lignes.push_back(Cellules{{"", "Total"}, {"", prix::montant_texte(total) + " €"}});
  return _page_html(tournoi,
                    "Liste des prix (attribution du général : " + prix::texte_attribution(definition) + ")",
                    {"Place", "Dotation"}, lignes, "_Prix.htm");
}

std::filesystem::path palmares_html(const Tournoi& tournoi, BaseFFE* base) {
  const GainsPrix g = _gains_prix(tournoi, base);
  std::map<int, int> rangs;
  std::map<int, double> points;
  for (const auto& e : g.classement) {
    rangs[e.joueur->ref] = e.rang;
    points[e.joueur->ref] = e.points;
  }
  // Alerts and notices open the table as lines of their own, so they alone are enough for the page
  // to be printed.
  LignesEdition lignes(g.attribution.alertes.begin(), g.attribution.alertes.end());
  lignes.insert(lignes.end(), g.avis.begin(), g.avis.end());
  std::optional<std::string> groupe;
  for (const auto& [indice, liste] : g.attribution.gains) {
    groupe = _titres_prix(ligne_de(g, indice), groupe, lignes);
    // Unlike on the signature sheets, a line without a winner keeps its titles. The seven cells
    // match the seven headings.
    if (liste.empty())
      lignes.push_back(
          Cellules{{"", ""}, {"", ""}, {"", "non attribué"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}});
    for (const auto& gain : liste) {
      const int ref = gain.joueur->ref;
      // Without this test, operator[] would insert a 0 for a winner absent from the standings and
      // print it as a rank.
      const bool classe = rangs.count(ref) > 0;
      lignes.push_back(Cellules{{"c", _texte_place(gain)},
                                {"c", titre_fide(*gain.joueur)},
                                {"", gain.joueur->nom_complet()},
                                {"", texte_fiche(*gain.joueur, "Club")},
                                {"n", classe ? std::to_string(rangs[ref]) : ""},
                                {"n", classe ? _valeur(points[ref]) : ""},
                                {"", _texte_gain(gain)}});
    }
  }
  if (lignes.empty()) throw RienAEditer(AUCUN_PRIX);
  const std::string sous_titre = "Prix " + _titre_ronde(tournoi, g.ronde) +
                                 " (attribution du général : " + prix::texte_attribution(g.definition) + ")";
  return _page_html(tournoi, sous_titre, {"Place", "T", "Joueur", "Club", "Pl", "Pts", "Prix reçu"}, lignes,
                    "_Palmares.htm", {.marque = _incomplet(tournoi, g.ronde), .remarques = g.remarques});
}

std::filesystem::path emargement_prix_html(const Tournoi& tournoi, BaseFFE* base, bool par_prix) {
  const GainsPrix g = _gains_prix(tournoi, base);
  if (prix::requis(g.definition, "lignes").empty()) throw RienAEditer(AUCUN_PRIX);
  std::set<int> imprimes;
  const LignesEdition lignes = par_prix ? lignes_par_prix(g, imprimes) : lignes_alphabetiques(g, imprimes);
  if (imprimes.empty()) throw RienAEditer("Aucun prix attribué");
  // The headings must follow the order of the cells built by lignes_par_prix and
  // lignes_alphabetiques.
  const std::vector<std::string> entetes =
      par_prix ? std::vector<std::string>{"Place", "Joueur", "Club", "Reçu", "Date et signature"}
               : std::vector<std::string>{"Joueur", "Club", "Prix", "Reçu", "Date et signature"};
  const std::string sous_titre = std::string("Émargement des prix (") +
                                 (par_prix ? "ordre des prix" : "alphabétique") + ") " +
                                 _titre_ronde(tournoi, g.ronde);
  // Signature rows are taller, so a page takes a quarter of the usual lines: 12 give 3. The max
  // keeps at least one row where the integer division gives 0, as for 3 lines.
  return _page_html(tournoi, sous_titre, entetes, lignes,
                    par_prix ? "_EmargementPrix.htm" : "_Emargement.htm",
                    {.marque = _incomplet(tournoi, g.ronde),
                     .style = STYLE_EMARGEMENT,
                     .par_page = std::max(1, rapports().lignes / 4),
                     .remarques = g.remarques});
}

}  // namespace qovi::db
