// The real window of the tests under the virtual X server, with the real server on loopback: an event of
// one tournament built from the blank model, a free port, the desktop stand-in.
#pragma once

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <fstream>
#include <memory>
#include <string>

#include "affichage/barre_etat.h"
#include "essai/essai_ui.h"
#include "fenetre.h"
#include "serveur/essai_serveur.h"
#include "texte_ui.h"

namespace qw::fenetre {

using namespace common3::ui::essai;
using common3::ui::utf8;
namespace fs = std::filesystem;
namespace asio = boost::asio;

// Window tests never look for a new version on the real update site.
inline config::Reglages reglages_essai() {
  config::Reglages r;
  r.verif_maj = 0;
  return r;
}

using essai::port_libre;
using essai::statut_get;

// The window's settings file of the tests: its port, and no look for a new version.
inline void ecrire_port(const fs::path& xni, int port) {
  std::ofstream(xni) << "[serveur]\nport = " << port << "\nverif_maj = 0\n";
}

// Starts the window's server. Another test may bind the free port chosen before the start: a new one is
// chosen then and handed to `regler`, which writes it where the window reads it. The log reaches the
// window after the start returns, so any failed start is tried again, its events pumped first so that
// a last failure shows every cause in the window's log.
template <class Regler>
bool demarrer_sur_port_libre(Fenetre& fenetre, Regler&& regler) {
  for (int essai = 0; essai < 5; ++essai) {
    fenetre.demarrer();
    if (fenetre.serveur.actif()) return true;
    pomper(std::chrono::milliseconds(50));
    regler(port_libre());
  }
  return false;
}

class FenetreEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    ev.ajouter_a_premiere_ronde();
    ev.ecrire();
    ev.fermer_modeles();
    fenetre = std::make_unique<Fenetre>(reglages_essai());
    fenetre->xni = ev.dossier / "qoviweb.xni";
    regler_port(port_libre());
    fenetre->Show();
    pomper(50ms);
  }
  void TearDown() override {
    fenetre->serveur.arreter();
    fenetre.reset();
    pomper(50ms);
  }

  void regler_port(int port) { ecrire_port(fenetre->xni, port); }
  bool demarrer_serveur() {
    return demarrer_sur_port_libre(*fenetre, [&](int port) { regler_port(port); });
  }
  bool charger() {
    fenetre->charger(ev.chemin_evenement());
    return attendre_que([&] { return !fenetre->_chargement && fenetre->acces.evenement(); }, 10s);
  }
  std::string messages() const { return utf8(fenetre->texte->GetValue()); }
  bool attendre_message(const std::string& morceau) {
    return attendre_que([&] { return messages().find(morceau) != std::string::npos; }, 5s);
  }
  wxColour couleur_de(const std::string& morceau) const {
    const auto i = fenetre->texte->GetValue().find(common3::ui::wx(morceau));
    wxTextAttr style;
    fenetre->texte->GetStyle(static_cast<long>(i) + 1, style);
    return style.GetTextColour();
  }
  std::string etat() const { return utf8(fenetre->barre_etat->GetStatusText(BarreEtat::ETAT)); }
  std::string voyant() const { return utf8(fenetre->barre_etat->voyant->GetToolTip()->GetTip()); }

  essai::EvenementEssai ev;
  BureauRemplace bureau;
  std::unique_ptr<Fenetre> fenetre;
};

}  // namespace qw::fenetre
