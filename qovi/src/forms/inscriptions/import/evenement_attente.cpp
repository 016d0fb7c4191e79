/*
 * Finds the event an import works on and makes sure that it has a waiting-list file. The event
 * comes from the active tournament, the open event page or a file dialog, in that order. When the
 * waiting-list file is missing, a name is asked for until the event accepts it, then the file is
 * created, noted in the event and filled from the tournaments. The caller's event object is
 * changed along the way and gets its former name back if no file came into being.
 */
#include "inscriptions/import/evenement_attente.h"

#include <system_error>

#include <fmt/format.h>

#include "registre/evenements/evenement_fichier.h"
#include "registre/rapprochement/rapprochement.h"
#include "services/paquet.h"
#include "xni_document.h"

namespace qovi::forms::registration_import {

namespace fs = std::filesystem;

namespace {

// The error code keeps a path that cannot be examined from throwing: it counts as missing.
bool existe(const fs::path& chemin) {
  std::error_code ec;
  return !chemin.empty() && fs::exists(chemin, ec);
}

// Two empty paths are not the same file, so events that were never saved do not match each other.
bool meme_fichier(const std::string& a, const std::string& b) {
  return !a.empty() && !b.empty() && reg::chemin_normalise(a) == reg::chemin_normalise(b);
}

std::optional<common3::Evenement> evenement_choisi(Fenetre& f, const std::string& dossier) {
  const auto chemin = f.choisir_fichier(
      {"Choisir l'événement", dossier, std::string(common3::NOM_FICHIER), "Événement (*.xni)|*.xni;*.XNI"});
  if (!chemin) return std::nullopt;
  try {
    return common3::lire(*chemin);
  } catch (const std::exception& e) {
    // Any reading failure, a file that is not text included, is an unreadable event.
    f.erreur(fmt::format("Événement illisible :\n{}\n\n{}", *chemin, e.what()));
    return std::nullopt;
  }
}

// Creates the file and brings in the players already entered; the caller reports a failure.
void creer_registre(Fenetre& f, common3::Evenement& ev, const fs::path& chemin, const std::string& nom) {
  // The order matters: the file is created before the event file names it, and both are done
  // before the registry is opened and filled.
  reg::creer(ev, modele_vierge(f.modele_path(), f.ressource_modele()));
  ev.enregistrer_fichier_attente();
  // The open page may hold another copy of this event. It gets the name too, or it would go on
  // without the file just created.
  if (auto* page = f.evenement_ouvert(); page && page != &ev && meme_fichier(page->chemin, ev.chemin))
    page->fichier_attente = nom;
  reg::Registre registre(chemin);
  reg::rapprocher(registre, ev, f.tournois_par_chemin(), SOURCE_TOURNOI_EXISTANT);
}

}  // namespace

std::optional<common3::Evenement> choisir_evenement(Fenetre& f) {
  const auto actif = f.tournoi_actif();
  // An active tournament that belongs to no event falls through to the next choices, and its
  // folder still serves as the dialog's starting point.
  if (actif)
    if (auto ev = reg::evenement_de(*actif)) return ev;
  if (const auto* page = f.evenement_ouvert(); page && existe(page->chemin))
    return common3::lire(page->chemin);
  return evenement_choisi(f, actif ? actif->parent_path().string() : std::string());
}

reg::Modele modele_vierge(const std::string& modele_path, const std::optional<std::string>& ressource) {
  if (existe(modele_path)) return fs::path(modele_path);
  if (ressource && !ressource->empty()) return *ressource;
  return fs::path(modele_path);
}

std::optional<std::string> demander_fichier_attente(Fenetre& f, const common3::Evenement& ev) {
  const std::string titre = fmt::format("{} - Créer le fichier d'attente", app::TITRE);
  const std::string message = fmt::format(
      "L'événement « {} » n'a pas encore de fichier d'attente.\nIl reprend les joueurs déjà inscrits dans "
      "ses tournois.\n\nNom du fichier, à côté du fichier de l'événement :",
      ev.nom);
  std::string nom = ev.nom_attente_propose();
  for (;;) {
    const auto saisi = f.saisir_texte(titre, message, nom);
    if (!saisi) return std::nullopt;
    // The cleaned name replaces the proposal, so after a refusal the arbiter corrects his own
    // entry instead of starting again from the suggested one.
    nom = common3::nom_fichier_attente(*saisi);
    const std::string refus = ev.erreur_fichier_attente(nom);
    if (refus.empty()) return nom;
    f.avertir(refus, app::TITRE);
  }
}

std::optional<fs::path> assurer_registre(Fenetre& f, common3::Evenement& ev) {
  fs::path chemin = reg::chemin_registre(ev);
  if (existe(chemin)) return chemin;
  const std::string ancien = ev.fichier_attente;
  const auto nom = demander_fichier_attente(f, ev);
  if (!nom) return std::nullopt;
  // Must be set before the path is asked for again, since that path now has to lead to the new
  // name.
  ev.fichier_attente = *nom;
  chemin = reg::chemin_registre(ev);
  try {
    creer_registre(f, ev, chemin, *nom);
  } catch (const std::exception& e) {
    // A failure after the file was created, for instance while bringing in the players, keeps the
    // new name because the file exists. Only when there is no file does the old name return.
    if (!existe(chemin)) ev.fichier_attente = ancien;
    f.erreur(fmt::format("Création du fichier d'attente impossible :\n{}\n\n{}", chemin.string(), e.what()));
    return std::nullopt;
  }
  f.set_info(fmt::format("Fichier d'attente créé : {}", chemin.filename().string()));
  f.rafraichir_vue_plus_tard();
  return chemin;
}

}  // namespace qovi::forms::registration_import
