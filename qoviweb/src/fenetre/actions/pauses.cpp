// Tournaments in pause, kept per event in the state file, and the page banner.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "bureau.h"
#include "fenetre.h"
#include "journal.h"
#include "textes.h"

namespace qw::fenetre {

namespace {

// A std::set iterates in order, so the names come out sorted without further work.
std::string liste_triee(const std::set<std::string>& tags) {
  return joindre({tags.begin(), tags.end()}, ", ");
}

// The tags of a that are missing from b. The order of the arguments matters: appliquer_pauses
// calls it both ways, once for the pauses that begin and once for those that end.
std::set<std::string> difference(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::set<std::string> reste;
  for (const auto& t : a)
    if (!b.contains(t)) reste.insert(t);
  return reste;
}

}  // namespace

void Fenetre::basculer_pause() {
  acces.pause(!acces.pause());
  // The state is read again after the change, so the message tells what acces now holds.
  journal.info(acces.pause()
                   ? "Tous les tournois en pause : plus d'affichage ni de saisie (rondes, pointage, joueurs)"
                   : "Fin de la pause : tous les tournois reprennent");
  garder_pauses();
  maj_etat();
}

void Fenetre::choisir_pauses() {
  // Links each tournament name to its file for the dialog. A served tag that the event does not
  // list is still offered, with an empty file name.
  std::map<std::string, std::string> fichiers;
  if (const auto ev = acces.evenement())
    for (const auto& t : ev->tournois) fichiers[t.nom] = t.fichier;
  LignesPauses lignes;
  for (const auto& tag : *acces.tags()) lignes.emplace_back(tag, fichiers.contains(tag) ? fichiers[tag] : "");
  const auto choix = greffons().dialogue_pauses(*this, lignes, *acces.pauses());
  if (choix) appliquer_pauses(*choix);
}

void Fenetre::basculer_pause_tournoi(const std::string& tag) {
  auto pauses = *acces.pauses();
  // erase returns 0 when the tag was not there, in which case it is added. From {A}, toggling A
  // gives an empty set and toggling B gives {A, B}.
  if (!pauses.erase(tag)) pauses.insert(tag);
  appliquer_pauses(pauses);
}

void Fenetre::appliquer_pauses(const std::set<std::string>& nouvelles) {
  // A copy, taken before definir_pauses: the differences below need the old set. Going from {A, B}
  // to {B, C} journals C as paused and A as resumed, and leaves B unmentioned. An identical set is
  // neither journaled nor written.
  const auto anciennes = *acces.pauses();
  if (nouvelles == anciennes) return;
  acces.definir_pauses(nouvelles);
  if (const auto debut = difference(nouvelles, anciennes); !debut.empty())
    journal.info("En pause : " + liste_triee(debut) + " (rondes, pointage, joueurs)");
  if (const auto fin = difference(anciennes, nouvelles); !fin.empty())
    journal.info("Fin de la pause : " + liste_triee(fin));
  garder_pauses();
  maj_etat();
}

void Fenetre::garder_pauses() {
  const auto ev = acces.evenement();
  if (!ev) return;
  const auto etat = config::lire_etat();
  // The state file keeps the pauses of several events, keyed by event path. The existing object is
  // read first so that the other events' entries survive; a missing or malformed value starts
  // again from an empty object. An event with no pause loses its key instead of keeping an empty
  // list.
  auto toutes = etat.contains("pauses") && etat["pauses"].is_object() ? etat["pauses"] : Json::object();
  const auto pauses = *acces.pauses();
  if (!pauses.empty())
    toutes[ev->chemin] = std::vector<std::string>(pauses.begin(), pauses.end());
  else
    toutes.erase(ev->chemin);
  config::ecrire_etat({{"pauses", toutes}});
}

// The path must be written exactly as garder_pauses stores it, as it is the lookup key; this is
// why _fin_chargement passes the loaded event's own path when there is one.
void Fenetre::restaurer_pauses(const std::filesystem::path& chemin) {
  const auto etat = config::lire_etat();
  std::set<std::string> gardees;
  if (etat.contains("pauses") && etat["pauses"].is_object() && etat["pauses"].contains(chemin.string()))
    for (const auto& t : etat["pauses"][chemin.string()])
      if (t.is_string()) gardees.insert(t.get<std::string>());
  const auto tags = *acces.tags();
  // Keeps only the tags still served, since a tournament may have been removed or renamed since.
  // The set is applied even when empty, which clears the pauses left by the previous event. The
  // state file is not rewritten here.
  std::set<std::string> pauses;
  for (const auto& t : gardees)
    if (std::find(tags.begin(), tags.end(), t) != tags.end()) pauses.insert(t);
  acces.definir_pauses(pauses);
  if (!pauses.empty()) journal.info("Tournois toujours en pause : " + liste_triee(pauses));
}

void Fenetre::basculer_annonce() {
  const bool active = !acces.annonce_active();
  acces.definir_annonce_active(active);
  config::ecrire_etat({{"annonce", active}});
  groupe.annonce_basculee();
  journal.info(std::string("Annonce sur les pages : ") +
               (active ? "activée (annonce.txt de l'événement)" : "désactivée"));
  maj_etat();
}

// Unlike basculer_annonce, this touches neither acces nor the group: it only records the state and
// refreshes the display.
void Fenetre::_annonce_reprise(bool active) {
  config::ecrire_etat({{"annonce", active}});
  maj_etat();
}

void Fenetre::editer_annonce() {
  const auto chemin = acces.chemin_annonce();
  if (!chemin) return;
  // Called before the editor opens, while the file still holds the text prior to the change.
  acces.sauver_annonce("avant modification");
  std::error_code ec;
  // The file is created only if absent, because opening an existing one this way would empty it.
  if (!std::filesystem::exists(*chemin, ec)) {
    std::ofstream fichier(*chemin);
    if (!fichier) {
      journal.erreur("Annonce : " + chemin->string() + " non créé (" + std::strerror(errno) + ")");
      return;
    }
  }
  common3::ui::bureau().ouvrir_editeur(*chemin);
  journal.info("Annonce : " + chemin->string() + " (affichée au prochain rafraîchissement des pages" +
               (acces.annonce_active() ? "" : " si l'annonce est activée") + ")");
}

}  // namespace qw::fenetre
