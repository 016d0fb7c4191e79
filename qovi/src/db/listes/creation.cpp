/*
 * Turns a list model into a file on disk. creer selects the players, builds their lines and
 * chooses the destination, then writes a CSV file or passes the lines to the page builder. Both
 * outputs share the lines and the headings of entetes, so a change to a column shows in both.
 * _destination, _slug and _evenement settle the heading and the file name, which depend on how
 * many tournaments are listed and on their event.
 */
#include "listes/creation.h"

#include "classement/editions/csv.h"
#include "export/chemins.h"
#include "export/editions/page_html.h"
#include "export/editions/rapports.h"
#include "listes/colonnes.h"
#include "listes/lignes.h"
#include "listes/selection.h"
#include "registre/evenements/evenement_fichier.h"
#include "xni/unicode.h"

namespace qovi::db::listes {

namespace {

namespace fs = std::filesystem;

constexpr Paire sorties[] = {{"html", "Page HTML (comme les autres éditions)"}, {"csv", "CSV (tableur)"}};

// The separator is added once the result holds something, so empty texts at the start leave none:
// "" and "a" give "a".
std::string joindre(const std::vector<std::string>& textes, std::string_view separateur) {
  std::string r;
  for (const auto& t : textes) r += (r.empty() ? "" : std::string(separateur)) + t;
  return r;
}

// With grouping, the header and each record start with one more field. It is pushed before the
// cells, so index c still means the same column in cellules and nombres.
void ecrire_fichier_csv(const fs::path& chemin, const Modele& modele, const std::vector<Ligne>& lignes,
                        const Tournoi& courant) {
  const bool groupe = !modele.regrouper.empty();
  std::vector<LigneCsv> enregistrements;
  LigneCsv entete;
  if (groupe) entete.push_back(REGROUPEMENTS().at(modele.regrouper).libelle);
  for (auto& e : entetes(modele, courant)) entete.push_back(std::move(e));
  enregistrements.push_back(std::move(entete));
  // The columns the pages align right are the numbers.
  std::vector<bool> nombres;
  // "nr" is tested first because CHAMPS has no such key and at() would throw.
  for (const std::string& cle : modele.colonnes)
    nombres.push_back(cle == COLONNE_NR || CHAMPS().at(cle).alignement == "n");
  for (const Ligne& l : lignes) {
    LigneCsv champs;
    if (groupe) champs.push_back(l.titre.value_or(""));
    // A cell beyond the model's columns is written as text, without reading past the end of
    // nombres.
    for (std::size_t c = 0; c < l.cellules.size(); ++c)
      champs.push_back(c < nombres.size() && nombres[c] ? CelluleCsv::nombre(l.cellules[c]) : l.cellules[c]);
    enregistrements.push_back(std::move(champs));
  }
  ecrire_csv(chemin, enregistrements);
}

fs::path page(const Modele& modele, const Paires& paires, const std::vector<Ligne>& lignes,
              const Tournoi& courant, const std::optional<std::string>& nom, const fs::path& sans_extension) {
  std::string titre = !modele.titre.empty() ? modele.titre
                      : !modele.nom.empty() ? modele.nom
                                            : std::string(TITRE_DEFAUT);
  std::vector<std::string> precisions;
  if (modele.joueurs != "tous") {
    // The two tables run in parallel: the label has the index of its code. A code that is not
    // found adds no label, and the title keeps the count alone, as in "Liste des participants (12
    // joueurs)".
    for (std::size_t i = 0; i < CODES_FILTRES.size(); ++i)
      if (CODES_FILTRES[i] == modele.joueurs) precisions.emplace_back(FILTRES[i]);
  }
  precisions.push_back(std::to_string(paires.size()) + " joueurs");
  const auto [saut, par_page] = saut_de_page(modele);
  OptionsPage options;
  options.nom = nom;
  // The extension is appended to the text, since replace_extension would cut a name holding a dot:
  // "Open.A" would become "Open.htm".
  options.chemin = fs::path(sans_extension.string() + ".htm");
  options.saut = saut;
  options.par_page = par_page;
  return _page_html(courant, titre + " (" + joindre(precisions, ", ") + ")", entetes(modele, courant),
                    rendu_html(modele, lignes), "", options);
}

}  // namespace

const Table SORTIES = sorties;

// The column and player checks come before any writing, so a refused list leaves an existing file
// as it was. The committees are prepared before the lines because the "comite" column asks for
// them; a model that does not use them passes empty entries.
fs::path creer(const Modele& modele, const Entrees& entrees, const Tournoi& courant, BaseFFE* base) {
  if (modele.colonnes.empty()) throw RienAEditer("Aucune colonne choisie");
  vider_noms_courts();
  preparer_comites(utilise_comite(modele) ? entrees : Entrees{}, base);
  std::vector<const Tournoi*> tournois;
  for (const auto& e : entrees) tournois.push_back(e.first);
  const Paires paires = selection(modele, entrees);
  if (paires.empty()) throw RienAEditer("Aucun joueur ne correspond à cette liste (vérifier les filtres)");
  const std::vector<Ligne> lignes = _lignes(modele, paires, tournois);
  // The model's name comes first for the file, its title first for the heading. If the chosen text
  // cleans to nothing, the suffix is "_Liste_parametree".
  const auto [nom, sans_extension] =
      _destination(tournois, courant, "_" + _slug(modele.nom.empty() ? modele.titre : modele.nom));
  // Any other output code gives the page, "html" included.
  if (modele.sortie == "csv") {
    const fs::path chemin = sans_extension.string() + ".csv";
    ecrire_fichier_csv(chemin, modele, lignes, courant);
    return chemin;
  }
  return page(modele, paires, lignes, courant, nom, sans_extension);
}

// A key that is neither "nr" nor in CHAMPS makes at() throw.
std::vector<std::string> entetes(const Modele& modele, const Tournoi& courant) {
  std::vector<std::string> r;
  for (const std::string& cle : modele.colonnes)
    r.push_back(cle == COLONNE_NR     ? "Nr"
                : cle == "classement" ? courant.classement()
                                      : std::string(CHAMPS().at(cle).entete));
  return r;
}

// With several tournaments the heading is the event's name, or the tournaments' names joined when
// that is blank. The file still takes the event's prefix in that case; without an event,
// "Tournois" and "_Liste_clubs" give "Tournois_Liste_clubs".
std::pair<std::optional<std::string>, fs::path> _destination(const std::vector<const Tournoi*>& tournois,
                                                             const Tournoi& courant,
                                                             std::string_view suffixe) {
  const fs::path dossier = dossier_out(courant);
  if (tournois.size() <= 1) return {std::nullopt, dossier / (courant.nom_fichier() + std::string(suffixe))};
  const auto ev = _evenement(courant);
  std::string nom = ev ? std::string(common3::xni::trim(ev->nom)) : "";
  if (nom.empty()) {
    std::vector<std::string> noms;
    for (const Tournoi* t : tournois) noms.push_back(t->nom());
    nom = "Tournois : " + joindre(noms, ", ");
  }
  return {nom, dossier / ((ev ? ev->prefixe_fichiers() : std::string("Tournois")) + std::string(suffixe))};
}

// The test ignores case, so "Liste" is not put twice; the text itself keeps its capitals.
std::string _slug(std::string_view texte) {
  const std::string a = _ascii(texte, "parametree");
  return common3::xni::minuscules_ascii(a).starts_with("liste") ? a : "Liste_" + a;
}

std::string _ascii(std::string_view texte, std::string_view defaut) {
  const std::string r = common3::nettoyer_nom_fichier(texte, 40);
  return r.empty() ? std::string(defaut) : r;
}

// A failed look-up counts as no event, so it costs the list its event name but does not stop it.
std::optional<common3::Evenement> _evenement(const Tournoi& tournoi) {
  try {
    return registre::evenement_de(tournoi.path());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A blank name and no event both give "", so the caller cannot tell them apart.
std::string nom_evenement(const Tournoi& tournoi) {
  const auto ev = _evenement(tournoi);
  return ev ? std::string(common3::xni::trim(ev->nom)) : "";
}

}  // namespace qovi::db::listes
