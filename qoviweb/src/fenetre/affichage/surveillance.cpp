// The health monitor: failures of the server, the access thread and the publication, files changed on
// disk, and the click that repairs them.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>

#include "affichage/barre_etat.h"
#include "constantes.h"
#include "fenetre.h"
#include "journal.h"
#include "textes.h"

namespace qw::fenetre {

namespace {

// texte names the trouble and aide says what a click will do about it.
struct Signal {
  std::string texte, aide;
};

const std::string REDEMARRER = "Cliquer pour redémarrer le serveur";
const std::string RELANCER_ACCES = "Cliquer pour relancer l'accès aux tournois (nouvelles connexions)";

// ASCII lower case: the helps start with the only capital they hold.
std::string minuscules(std::string texte) {
  // tolower is undefined for negative values, which the bytes of accented letters are where char
  // is signed, hence the unsigned char parameter.
  std::transform(texte.begin(), texte.end(), texte.begin(), [](unsigned char c) { return std::tolower(c); });
  return texte;
}

bool contient(const std::vector<std::string>& liste, std::string_view cle) {
  return std::find(liste.begin(), liste.end(), cle) != liste.end();
}

}  // namespace

namespace {

// Turns a key from pannes or alertes into its wording. The last return serves "config" and would
// also take any key not tested above it.
Signal signal_de(Fenetre& f, const std::string& cle) {
  if (cle == "serveur") return {"Serveur web arrêté anormalement", REDEMARRER};
  if (cle == "serveur_fige") return {"Serveur web figé (ne répond plus)", REDEMARRER};
  if (cle == "taches")
    return {"Surveillance du serveur arrêtée : " + joindre(f.serveur.taches_arretees(), ", "), REDEMARRER};
  if (cle == "access") return {"Accès aux tournois bloqué", RELANCER_ACCES};
  if (cle == "access_arret") return {"Accès aux tournois arrêté anormalement", RELANCER_ACCES};
  if (cle == "publication")
    return {"Publication automatique arrêtée", "Cliquer pour relancer la publication automatique"};
  if (cle == "event") {
    // Events are not all called event.xni: the arbiter is told which file changed.
    const auto ev = f.acces.evenement();
    // With no event loaded there is no path to take a name from, so a generic file name is used.
    const std::string nom = ev ? std::filesystem::path(ev->chemin).filename().string() : "event.xni";
    return {nom + " modifié", "Cliquer pour recharger l'événement"};
  }
  return {"qoviweb.xni modifié", REDEMARRER};
}

// Lists at most one server failure, the gravest first: a dead server is not also reported as
// frozen. The access thread follows the same pattern, and its stop does not count while a load is
// under way.
std::vector<std::string> pannes(Fenetre& f) {
  std::vector<std::string> liste;
  if (f.serveur.actif()) {
    if (!f.serveur.vivant())
      liste.push_back("serveur");
    else if (f.serveur.pouls() > f.seuil_fige)
      liste.push_back("serveur_fige");
    else if (!f.serveur.taches_arretees().empty())
      liste.push_back("taches");
  }
  if (f.acces.bloque_depuis() > f.seuil_blocage)
    liste.push_back("access");
  else if (f.acces.arrete() && !f._chargement)
    liste.push_back("access_arret");
  if (f.publication.arretee()) liste.push_back("publication");
  return liste;
}

// Empty during a load, so the alerts on display go away at the next check and come back afterwards
// if their cause remains.
std::vector<std::string> alertes(Fenetre& f) {
  std::vector<std::string> liste;
  if (f._chargement) return liste;
  if (f.acces.evenement_modifie()) liste.push_back("event");
  if (f.serveur.actif() && config::signature(f.xni) != f.signature_config) liste.push_back("config");
  return liste;
}

}  // namespace

void Fenetre::surveiller() {
  auto nouvelles_pannes = pannes(*this);
  maj_groupe();
  auto nouvelles_alertes = alertes(*this);
  // Both functions list their keys in a fixed order, so an unchanged situation gives equal vectors
  // and nothing is logged or redrawn.
  if (nouvelles_pannes == _pannes && nouvelles_alertes == _alertes) return;
  // Worked out before _pannes is replaced, so that a lasting failure is logged once: going from
  // "access" to "access" and "publication" logs only the second.
  std::vector<std::string> apparues;
  for (const auto& p : nouvelles_pannes)
    if (!contient(_pannes, p)) apparues.push_back(p);
  _pannes = std::move(nouvelles_pannes);
  _alertes = std::move(nouvelles_alertes);

  auto decrire = [this](const std::vector<std::string>& cles, std::vector<std::string>& textes,
                        std::vector<std::string>& aides) {
    for (const auto& c : cles) {
      const auto s = signal_de(*this, c);
      textes.push_back(s.texte);
      aides.push_back(s.aide);
    }
  };
  std::vector<std::string> textes_pannes, aides_pannes, textes_alertes, aides_alertes;
  decrire(_pannes, textes_pannes, aides_pannes);
  decrire(_alertes, textes_alertes, aides_alertes);
  auto ligne = [](const std::string& texte, const std::string& aide) {
    return texte + " : " + minuscules(aide);
  };
  for (std::size_t i = 0; i < _pannes.size(); ++i)
    if (contient(apparues, _pannes[i])) journal.erreur(ligne(textes_pannes[i], aides_pannes[i]));
  std::vector<std::string> lignes_alertes;
  for (std::size_t i = 0; i < _alertes.size(); ++i) {
    lignes_alertes.push_back(ligne(textes_alertes[i], aides_alertes[i]));
    journal.info(lignes_alertes.back());
  }
  barre_etat->set_icone_alerte(!_alertes.empty(), joindre(lignes_alertes, "\n"));
  // The panel shows failures first, and alerts only when there are none. The icon set just above
  // announces the alerts in both cases.
  if (!_pannes.empty())
    barre_etat->set_alerte(joindre(textes_pannes, " - "), joindre(aides_pannes, "\n"), true);
  else
    barre_etat->set_alerte(joindre(textes_alertes, " - "), joindre(aides_alertes, "\n"), false);
  // Must come after the new lists are stored: maj_etat picks the light from _pannes and calls this
  // method again.
  maj_etat();
}

void Fenetre::clic_alerte() {
  // Failures are repaired alone; alerts present at the same time wait for a later click.
  if (!_pannes.empty()) {
    // A copy, because relancer_access refreshes the display and so may run surveiller, which
    // replaces _pannes while the tests below still need the keys.
    const auto pannes_ = _pannes;
    if (contient(pannes_, "access") || contient(pannes_, "access_arret")) relancer_access();
    if (contient(pannes_, "publication")) {
      publication.relancer();
      journal.info("Publication automatique relancée");
    }
    if (contient(pannes_, "serveur") || contient(pannes_, "serveur_fige") || contient(pannes_, "taches")) {
      serveur.arreter();
      demarrer();
    }
    return;
  }
  if (contient(_alertes, "config")) {
    arreter();
    demarrer();
  }
  if (contient(_alertes, "event"))
    if (const auto ev = acces.evenement()) charger(ev->chemin);
}

void Fenetre::relancer_access() {
  // _chargement also guards against a second relaunch or a load under way. It is set before the
  // thread starts, and maj_etat then disables the commands that depend on it.
  if (_chargement) return;
  _chargement = true;
  maj_etat();
  std::thread([this, vie = vie_] {
    pthread_setname_np(pthread_self(), "relance");
    // An exception leaving a thread's function would end the program. It is logged instead, and
    // _fin_chargement is posted whether the relaunch succeeded or not.
    try {
      acces.relancer();
    } catch (const std::exception& e) {
      journal.erreur(std::string("Relance de l'accès aux tournois impossible : ") + e.what());
    }
    poster(vie, [](Fenetre& f) { f._fin_chargement({}, false); });
  }).detach();
}

}  // namespace qw::fenetre
