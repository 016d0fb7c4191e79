// What the pilot dialog sends: the page address and its label, the file, text or album kept by the server
// first, or the settings; and the choices kept for the next opening.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <stdexcept>

#include "album/image/cache.h"
#include "appareils/dialogue_piloter.h"
#include "appareils/page_reglages.h"
#include "appareils/vocabulaire.h"
#include "config.h"
#include "constantes.h"
#include "reference/qovidata.h"
#include "serveur/serveur.h"
#include "systeme/qovidata_dialogue.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::utf8;

namespace {

// Gives an empty string when nothing is selected (index -1), so callers test the text and
// GetString never gets a negative index.
std::string selection(const wxChoice* liste) {
  const int i = liste->GetSelection();
  return i < 0 ? std::string() : utf8(liste->GetString(static_cast<unsigned>(i)));
}

// The trailing "&" lets "onglet=" follow directly in both cases: "?t=...&onglet=..." with a
// tournament, "?onglet=..." without one.
std::string requete_tournoi(const std::string& t) { return t.empty() ? "" : "t=" + encoder(t) + "&"; }

// With page "Rondes", tournament "Open" and short name "x" this gives "Rondes Open (x)"; without a
// tournament, "Rondes (x)".
std::string libelle(const char* page, const std::string& t, const char* court) {
  return std::string(page) + (t.empty() ? "" : " " + t) + " (" + court + ")";
}

std::optional<std::filesystem::path> qovidata(wxWindow* parent) {
  namespace q = qovi::db::qovidata;
  const common3::ui::LieuDonnees lieu{q::dossier, q::secours, q::definir};
  return common3::ui::assurer(parent, std::string(TITRE), config::QOVI_XNI, lieu);
}

}  // namespace

// Reads the controls, so the dialog object must still exist even though its modal loop has ended.
// Settings are returned without touching the server; the other kinds go through `_page`, which may
// first have the server keep a document.
Pilotage DialoguePiloter::action(Serveur& serveur) {
  const std::string s = sorte();
  if (s == "Réglages") {
    auto [reglages, resume] = page_reglages->reglages();
    return {"reglages", std::move(reglages), "Réglages : " + resume};
  }
  auto [adresse, texte_page] = _page(serveur, s);
  return {"page", adresse, texte_page};
}

std::pair<std::string, std::string> DialoguePiloter::_page(Serveur& serveur, const std::string& s) {
  if (s == "Pages") {
    // The button's position is the index into PAGES, so buttons and table must keep the same
    // order, and one button must be on. The two ONGLETS tables below depend on the same rule.
    const auto& p = PAGES[static_cast<std::size_t>(_choisi(pages))];
    return {p.chemin, p.libelle};
  }
  if (s == "Fichier")
    return serveur.envoyer_document(common3::ui::chemin(fichier->GetPath()), defilement_fichier->GetValue());
  if (s == "Album") return _album(serveur);
  if (s == "Pointage") {
    std::string t = selection(tournoi_pointage);
    // TOUS_TOURNOIS is a list entry, not a tournament: once cleared, neither the address nor the
    // label names one.
    if (t == TOUS_TOURNOIS) t.clear();
    const auto& o = ONGLETS_POINTAGE[static_cast<std::size_t>(_choisi(onglets_pointage))];
    return {"/pointage.html?" + requete_tournoi(t) + "onglet=" + o.code, libelle("Pointage", t, o.court)};
  }
  if (s == "Texte")
    return serveur.envoyer_texte(utf8(titre->GetValue()), utf8(texte->GetValue()),
                                 defilement_texte->GetValue());
  // No test here: a kind not matched above is handled as a round page.
  const std::string t = selection(tournoi);
  const auto& o = ONGLETS[static_cast<std::size_t>(_choisi(onglets))];
  return {"/ronde.html?" + requete_tournoi(t) + "onglet=" + o.code + (o.defilement ? "&defilement=1" : ""),
          libelle("Rondes", t, o.court)};
}

std::pair<std::string, std::string> DialoguePiloter::_album(Serveur& serveur) {
  const std::filesystem::path dossier = common3::ui::chemin(album->GetPath());
  // The cache tied to the photo folder is tried first; the QoviData folder is asked for only when
  // that one gives nothing.
  auto cache = cache_local(dossier);
  if (!cache) {
    const auto donnees = qovidata(this);
    // Thrown as invalid_argument because the panel's `_choisir` catches that type and shows the
    // text in a warning box.
    if (!donnees)
      throw std::invalid_argument(
          "Pas d'emplacement pour les aperçus des photos : on ne peut pas écrire dans le dossier des photos, "
          "et "
          "le dossier QoviData n'a pas été créé.");
    cache = cache_secours(*donnees, dossier);
  }
  return serveur.envoyer_album(dossier, *cache, album_duree->GetValue(), album_aleatoire->GetValue(),
                               album_legende->GetValue());
}

// Radio groups are kept by index, tournaments by their text. The check-in tournament is stored as
// shown, including the TOUS_TOURNOIS entry that `_page` clears.
void DialoguePiloter::garder() {
  memoire["classeur"] = sorte();
  memoire["page"] = _choisi(pages);
  memoire["album"] = utf8(album->GetPath());
  memoire["album_duree"] = album_duree->GetValue();
  memoire["album_aleatoire"] = album_aleatoire->GetValue();
  memoire["album_legende"] = album_legende->GetValue();
  memoire["tournoi"] = selection(tournoi);
  memoire["onglet"] = _choisi(onglets);
  memoire["tournoi_pointage"] = selection(tournoi_pointage);
  memoire["onglet_pointage"] = _choisi(onglets_pointage);
  memoire["fichier"] = utf8(fichier->GetPath());
  memoire["defilement_fichier"] = defilement_fichier->GetValue();
  memoire["titre"] = utf8(titre->GetValue());
  memoire["texte"] = utf8(texte->GetValue());
  memoire["defilement_texte"] = defilement_texte->GetValue();
  // The key "piloter" is the one the panel's `memoire_gardee` reads back at start-up.
  config::ecrire_etat({{"piloter", memoire}});
}

}  // namespace qw::fenetre
