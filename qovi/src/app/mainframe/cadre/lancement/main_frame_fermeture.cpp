// The close of the main window and the hand-over from a second launch.
#include <wx/event.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <functional>

#include "conteneur/fenetres/conteneur_fenetres.h"
#include "fenetre/window_geometry.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/disposition/page_tournoi.h"
#include "mainframe/volet/panneau_gauche.h"
#include "saisie/saisies.h"
#include "services/boites/boites.h"
#include "services/journal/journal_app.h"
#include "services/reglages/config.h"
#include "systeme/instance.h"
#include "systeme/touches_serveur.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

namespace {

nlohmann::ordered_json tournois_ouverts_json(const std::vector<Page*>& pages) {
  nlohmann::ordered_json ouverts = nlohmann::ordered_json::array();
  for (Page* page : pages)
    if (auto* p = dynamic_cast<PageTournoi*>(page)) ouverts.push_back(p->path());
  return ouverts;
}

// A window manager keeps Alt+F4 for itself and turns it into a close request, the same as its close box's:
// the keys held when it sent the request tell the two apart. Those the key events handled so far say are
// held, since the request may be handled after the keys are up; those held now where they are not followed.
bool alt_f4(const std::function<bool(wxKeyCode)>& tenue) {
  return tenue(WXK_F4) && tenue(WXK_ALT) && !tenue(WXK_CONTROL) && !tenue(WXK_SHIFT);
}

bool alt_f4_enfoncees() {
  return alt_f4([](wxKeyCode k) { return common3::ui::touche_tenue(k).value_or(false); }) ||
         alt_f4([](wxKeyCode k) { return wxGetKeyState(k); });
}

// Entries that neither the journal nor the per-user folder could take live only in this run: quitting
// loses their journal lines (the tournament keeps them), which the arbiter decides knowingly.
bool quitter_sans_journal(wxWindow* parent) {
  const std::vector<std::string> perdues = db::saisies::saisies_en_memoire_seulement();
  if (perdues.empty()) return true;
  std::string liste;
  for (const std::string& p : perdues) liste += "\n« " + p + " »";
  const std::string texte =
      std::to_string(perdues.size()) +
      " saisie(s) ne sont pas dans le journal des saisies et ne sont gardées qu'en mémoire (ni le journal ni "
      "le "
      "dossier de l'utilisateur ne peuvent être écrits) :" +
      liste +
      "\n\nElles sont enregistrées dans le tournoi, mais un rejeu du journal après une restauration ne les "
      "aura pas. Quitter quand même ?";
  journal().avertissement(texte);
  wxMessageDialog question(parent, common3::ui::wx(texte), titre_boite("Quitter"),
                           wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
  const bool quitter = question.ShowModal() == wxID_YES;
  if (quitter) journal().avertissement("Quitté sans ces saisies au journal :" + liste);
  return quitter;
}

}  // namespace

void MainFrame::suivre_espace_travail() {
  espace_suivi_ = true;
  noter_espace_travail();
}

void MainFrame::noter_espace_travail() {
  if (!espace_suivi_ || fermeture_ || !modules_.evenements) return;
  const std::optional<std::string> evenement = evenements().page_ouverte(*this);
  _ecrire_espace_travail(tournois_ouverts_json(panels()), evenement && !evenement->empty());
}

void MainFrame::_ecrire_espace_travail(const nlohmann::ordered_json& ouverts, bool evenement_ouvert) {
  Config& preferences = config();
  preferences.set("open_files", ouverts);
  preferences.set("evenement_ouvert", evenement_ouvert);
  nlohmann::ordered_json espace = nlohmann::ordered_json::object();
  for (const char* cle : {"open_files", "evenement_ouvert", "last_files", "last_dirs", "evenements_recents"})
    espace[cle] = preferences.get(cle);
  if (espace == espace_ecrit_) return;
  try {
    preferences.save();
    espace_ecrit_ = std::move(espace);
  } catch (const std::exception& e) {
    // The arbiter's work goes on; the next change tries again.
    journal().erreur(std::string("Espace de travail non enregistré : ") + e.what());
  }
}

void MainFrame::on_close(wxCloseEvent& evt) {
  // Alt+F4 does not close the main window, whoever takes the key.
  if (evt.CanVeto() && alt_f4_enfoncees()) {
    evt.Veto();
    return;
  }
  if (evt.CanVeto() && !quitter_sans_journal(this)) {
    evt.Veto();
    return;
  }
  const std::optional<std::string> evenement = evenements().page_ouverte(*this);
  const bool evenement_ouvert = evenement && !evenement->empty();
  if (!evenements().fermer_evenement(*this, evt.CanVeto())) {
    evt.Veto();
    return;
  }
  // Players placed by hand must reach their event's registry before the tournaments close.
  if (_registre_minuterie.IsRunning()) _synchroniser_registres();
  if (auto* fenetres = dynamic_cast<conteneur::ConteneurFenetres*>(conteneur.get())) {
    volet->_memoriser_volet_libre();
    fenetres->fin = true;
  }
  if (!IsIconized()) {
    const wxRect r = rect_normal(*this);
    config().set("window", nlohmann::ordered_json::array({r.x, r.y, r.width, r.height, IsMaximized()}));
  }
  espace_ecrit_ = nullptr;  // the window's place is saved even when nothing else changed
  _ecrire_espace_travail(tournois_ouverts_json(panels()), evenement_ouvert);
  fermeture_ = true;
  for (Page* page : panels()) _liberer(page);
  modules_.fermer_base();
  if (!redemarrage.relancer_si_demande([this] {
        if (instance) instance->liberer();
        if (ceder_session) ceder_session();
      }) &&
      instance)
    instance->fermer();
  evt.Skip();
}

void MainFrame::recevoir_instance(const std::vector<std::filesystem::path>& fichiers) {
  if (IsIconized()) Iconize(false);
  Show();
  Raise();
  if (fichiers.empty()) return;
  std::vector<std::string> chemins;
  for (const auto& f : fichiers) chemins.push_back(f.string());
  ouvrir_plusieurs(chemins);
}

namespace {

std::vector<std::string> textes(const nlohmann::ordered_json& liste) {
  std::vector<std::string> r;
  if (liste.is_array())
    for (const auto& c : liste)
      if (c.is_string()) r.push_back(c.get<std::string>());
  return r;
}

std::vector<std::string> existants(std::vector<std::string> chemins) {
  std::erase_if(chemins, [](const std::string& c) {
    std::error_code ec;
    return !std::filesystem::is_regular_file(c, ec);
  });
  return chemins;
}

}  // namespace

void MainFrame::controler_session(const std::string& trace) {
  modules_.controler_session(*this, trace);
  _tester_fichiers = true;
}

// The arbiter chooses among the tournaments open at the last close, the recent ones and the last event;
// without the choice module, the tournaments open at the last close that still exist.
void MainFrame::rouvrir_espace_travail() {
  const std::vector<std::string> ouverts =
      textes(config().get("open_files", nlohmann::ordered_json::array()));
  if (!modules_.choisir_tournois) {
    ouvrir_plusieurs(existants(ouverts));
    return;
  }
  const std::vector<std::string> evenements =
      textes(config().get("evenements_recents", nlohmann::ordered_json::array()));
  const nlohmann::ordered_json ouvert = config().get("evenement_ouvert", false);
  const auto [fichiers, evenement] = modules_.choisir_tournois(
      *this, ouverts, textes(config().get("last_files", nlohmann::ordered_json::array())),
      evenements.empty() ? std::nullopt : std::optional(evenements.front()),
      ouvert.is_boolean() && ouvert.get<bool>());
  ouvrir_plusieurs(existants(fichiers));
  if (evenement) CallAfter([this, chemin = *evenement] { ouvrir_evenement(chemin); });
}

}  // namespace qovi::app::mainframe
