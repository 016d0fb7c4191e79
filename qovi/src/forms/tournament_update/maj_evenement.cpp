/*
 * Runs the federation update over all files of an event in phases: open every page, compute every
 * result, confirm the names once, copy the files that will change, then write them one by one. A
 * failure before the copies ends the whole run with nothing written. From the copies on, a failure
 * costs only its own file, which gets one line in the common report. Records point into the
 * results held by the Fichier vector, so that vector must not be resized or its results altered
 * once names are collected.
 */
#include "tournament_update/maj_evenement.h"

#include <wx/utils.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "base/base.h"
#include "ffe/ffe.h"
#include "fichier/tournoi.h"
#include "inscriptions/dialogues/pages_evenement.h"
#include "mainframe/cadre/main_frame.h"
#include "reference/ffe.h"
#include "sauvegarde/sauvegarde.h"
#include "registre/attente/inscription.h"
#include "tournament_update/calcul.h"
#include "tournament_update/choix_maj.h"
#include "tournament_update/maj_donnees.h"
#include "tournament_update/rapport.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::tournament_update {

namespace tu = app::tournament_update;

namespace {

// One file's state through the phases. calculer fills all but acceptes, which stays empty until
// the names are answered and then points into this same res. The page is not owned.
struct Fichier {
  std::string cle;
  TournoiPanel* page = nullptr;
  tu::Resultat res;
  Records acceptes;
};

// French plural ending: 0 and 1 take none, so 0 gives "0 joueur" and 2 gives "2 joueurs".
std::string s(std::size_t n) { return n > 1 ? "s" : ""; }

// The event's tournaments in its order, then the waiting list.
std::optional<std::vector<std::pair<std::string, TournoiPanel*>>> pages(app::mainframe::MainFrame& frame,
                                                                        const common3::Evenement& ev,
                                                                        const std::set<std::string>& noms) {
  // With the error code, a waiting list that is missing or cannot be examined is left out instead
  // of throwing.
  std::error_code ec;
  const std::string registre = ev.chemin_registre();
  const bool avec_registre = !registre.empty() && std::filesystem::is_regular_file(registre, ec);
  const auto trouvees = registration_import::pages_evenement(frame, ev, noms, avec_registre);
  if (!trouvees) return std::nullopt;
  std::vector<std::pair<std::string, TournoiPanel*>> r;
  for (const auto& [cle, page] : trouvees->entrees) {
    // Gives null if the page is not a tournament tab. One such page abandons the whole update,
    // since a partial list would leave files out.
    auto* onglet = dynamic_cast<TournoiPanel*>(page);
    if (!onglet) {
      error(&frame, "Tournois non ouverts : " + cle, TITRE_MAJ_EVENEMENT);
      return std::nullopt;
    }
    r.emplace_back(cle, onglet);
  }
  return r;
}

// Every file's result, or none after the error box: nothing is confirmed, copied or written then.
std::optional<std::vector<Fichier>> calculer(app::mainframe::MainFrame& frame,
                                             const std::vector<std::pair<std::string, TournoiPanel*>>& pages,
                                             db::BaseFFE& base, const Choix& choix) {
  std::vector<Fichier> fichiers;
  try {
    wxBusyCursor occupe;
    for (const auto& [cle, page] : pages) {
      if (page->t->modifie_ailleurs()) page->recharger();
      Fichier f{cle, page, tu::changements_ffe(*page->t, base, choix.vrai("maj_club")), {}};
      appliquer_fide_lent(*page->t, f.res, choix);
      // The results are moved while the vector grows. This is harmless because pointers to their
      // changes are taken later, when the vector is complete.
      fichiers.push_back(std::move(f));
    }
  } catch (const std::exception& e) {
    error(&frame, e, TITRE_MAJ_EVENEMENT);
    return std::nullopt;
  }
  return fichiers;
}

// The file's report section, or its failure line; the players it updated.
int ecrire(Fichier& f, const Records& refuses, const std::optional<std::string>& copie,
           std::vector<std::string>& lignes, const std::string& source) {
  // A file without accepted changes needs no copy, so a missing one is not a failure here and the
  // report section is still made.
  if (!f.acceptes.empty()) {
    if (!copie) {
      lignes.push_back("=== " + f.cle + " : sauvegarde impossible, aucune modification faite");
      return 0;
    }
    try {
      wxBusyCursor occupe;
      tu::appliquer(*f.page->t, f.acceptes);
    } catch (const std::exception& e) {
      lignes.push_back("=== " + f.cle + " : erreur " + e.what() + " (copie avant mise à jour : " + *copie +
                       ")");
      // The write is all or nothing, so a failed file adds 0 to the total.
      return 0;
    }
    f.page->rafraichir();
  }
  const int faits = comptes(f.acceptes);
  // refuses covers the whole event. Matching by address keeps the refusals that belong to this
  // file for its section.
  Records refuses_ici;
  for (const auto& c : f.res.changements)
    if (std::find(refuses.begin(), refuses.end(), &c) != refuses.end()) refuses_ici.push_back(&c);
  const std::string libelle = f.cle == db::registre::NOM_REGISTRE ? "Joueurs en attente" : f.cle;
  lignes.push_back("=== " + libelle + "\n" +
                   texte_rapport(TITRE_MAJ_EVENEMENT, source, f.res, faits, refuses_ici, copie));
  return faits;
}

}  // namespace

void maj_donnees_evenement(app::mainframe::MainFrame& frame, const common3::Evenement& ev) {
  std::set<std::string> noms;
  for (const auto& t : ev.tournois) noms.insert(t.nom);
  if (noms.empty()) return error(&frame, "L'événement n'a pas de tournoi.", TITRE_MAJ_EVENEMENT);
  std::vector<std::string> cadences;
  for (const auto& [cadence, cle] : CLES_FIDE_LENT) cadences.push_back(cadence);
  const auto choix = demander_choix(&frame, nullptr, TITRE_MAJ_EVENEMENT, true, cadences);
  if (!choix) return;
  const auto base = app::ffe::base_ffe();
  if (!base)
    return error(&frame, "Base de référence FFE indisponible :\n" + app::ffe::derniere_erreur(),
                 TITRE_MAJ_EVENEMENT);
  const auto ouvertes = pages(frame, ev, noms);
  if (!ouvertes) return;
  auto fichiers = calculer(frame, *ouvertes, *base, *choix);
  if (!fichiers) return;

  Records differents;
  for (const Fichier& f : *fichiers)
    for (const auto* c : noms_differents(f.res)) differents.push_back(c);
  const Records refuses = confirmer_noms(&frame, differents);
  std::vector<wxWindow*> a_copier;
  for (Fichier& f : *fichiers) {
    f.acceptes = acceptes(f.res, refuses);
    // Listing only files about to change avoids copying untouched ones.
    if (!f.acceptes.empty()) a_copier.push_back(f.page);
  }
  // Keyed by page, so a copy is found whatever the order of the results. A failed copy has no
  // entry, which ecrire receives as nullopt.
  std::map<wxWindow*, std::string> copies;
  for (const sauvegarde::Resultat& c : sauvegarde::sauvegarder(a_copier, MOTIF_MAJ))
    if (c.fait()) copies[c.page] = c.chemin->string();

  int total = 0;
  std::vector<std::string> lignes;
  for (Fichier& f : *fichiers) {
    const auto copie = copies.find(f.page);
    total += ecrire(f, refuses, copie == copies.end() ? std::nullopt : std::optional(copie->second), lignes,
                    base->description());
  }
  std::string texte =
      fmt::format("{} : {} joueur{} mis à jour dans {} fichier{}\n\n", TITRE_MAJ_EVENEMENT, total,
                  s(static_cast<std::size_t>(total)), fichiers->size(), s(fichiers->size()));
  // The separator goes before each entry except the first, as the heading already ends with a
  // blank line.
  for (std::size_t i = 0; i < lignes.size(); ++i) texte += (i ? "\n" : "") + lignes[i];
  RapportDialog dialogue(&frame, TITRE_MAJ_EVENEMENT, texte);
  dialogue.ShowModal();
}

}  // namespace qovi::forms::tournament_update
