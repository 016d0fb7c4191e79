// The state display: enabled and ticked commands, state text and light, event and group field.
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <algorithm>

#include "environs/adresses.h"
#include "affichage/barre_etat.h"
#include "fenetre.h"
#include "groupe/membre.h"
#include "textes.h"

namespace qw::fenetre {

std::string Fenetre::adresse(const std::string& ip) const {
  const int port = serveur.port().value_or(static_cast<int>(reglages.port));
  return "http://" + ip + (port == 80 ? "" : ":" + std::to_string(port)) + "/";
}

std::vector<std::string> Fenetre::pages() const {
  std::vector<std::string> liste;
  for (const auto& ip : adresses_locales()) liste.push_back(adresse(ip));
  return liste;
}

// outil tells whether the command also has a toolbar button; pass false for one that is only in
// the menu.
void Fenetre::activer(const std::string& nom, bool oui, bool outil) {
  GetMenuBar()->Enable(ids.at(nom), oui);
  if (outil) barre_outils->EnableTool(ids.at(nom), oui);
}

void Fenetre::maj_etat() {
  const bool actif = serveur.actif();
  const bool pause = acces.pause();
  const auto ensemble = acces.pauses();
  const std::vector<std::string> pauses(ensemble->begin(), ensemble->end());  // a set: already sorted
  const auto ev = acces.evenement();
  const bool charge = ev != nullptr;

  // Starting stays possible on a running server while it is paused.
  activer("demarrer", !actif || pause);
  activer("arreter", actif);
  activer("navigateur", actif);
  activer("qrcode", actif);
  activer("ouvrir", !_chargement);
  activer("emplacement", charge, false);
  activer("recharger", charge && !_chargement);
  activer("pause_tournois", !acces.tags()->empty(), false);
  activer("publier", charge && !_chargement);
  activer("voir_brisquel", !publication.adresse_brisquel().empty(), false);
  GetMenuBar()->Check(ids.at("pause"), pause);
  GetMenuBar()->Check(ids.at("annonce"), acces.annonce_active());
  activer("editer_annonce", charge, false);

  std::string texte_etat;
  if (!actif) {
    texte_etat = "Arrêté (port " + std::to_string(reglages.port) + ")";
  } else {
    const std::string liste = joindre(pages(), "  ");
    if (pause)
      texte_etat = "EN PAUSE - " + liste;
    else if (!pauses.empty())
      texte_etat = "Pause : " + joindre(pauses, ", ") + " - " + liste;
    else
      texte_etat = "En service : " + liste;
  }
  std::string led = "marche";
  // A failure outranks the other states, so the light blinks whether the server runs or not.
  if (!_pannes.empty())
    led = "panne";
  else if (!actif)
    led = "arret";
  else if (!pauses.empty())
    led = "pause";
  barre_etat->set_voyant(led);
  barre_etat->set_etat(texte_etat, actif);
  maj_groupe();
  // surveiller calls this method back when its lists change. It stores the new lists first, so the
  // nested call finds nothing new and the recursion ends.
  surveiller();
}

void Fenetre::maj_groupe() {
  std::string texte = acces.nom_evenement();
  if (texte.empty()) texte = "Aucun événement";
  const auto instantane = groupe.instantane();
  const std::string id = instantane.value("id", "");
  if (!id.empty()) {
    // Both counts start at 1, for this companion itself on top of the listed members: three
    // members with two online give "3/4 en ligne".
    int en_ligne = 1, total = 1;
    for (const auto& m : instantane.value("membres", Json::array())) {
      ++total;
      if (m.value("etat", "") == groupe::EN_LIGNE) ++en_ligne;
    }
    texte += "  -  groupe " + instantane.value("nom", "") + " (" + std::to_string(en_ligne) + "/" +
             std::to_string(total) + " en ligne)";
  }
  barre_etat->set_evenement(texte);
}

// True only when the server runs, an event is loaded, no load is under way and no group is active
// yet.
bool Fenetre::groupe_libre() const {
  return serveur.actif() && acces.evenement() != nullptr && !_chargement && !groupe.actif();
}

}  // namespace qw::fenetre
