// The server options dialog: its fields and enable rules, what it gives back, the port's advice, and the
// window's options command round-tripping qoviweb.xni with only the changed lines rewritten.
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/tooltip.h>

#include <optional>
#include <sstream>

#include "essai/essai_ui.h"
#include "essai_fenetre.h"
#include "options/dialogue_options.h"
#include "possession.h"

namespace qw::fenetre {
namespace {

// A missing or an empty file both give an empty string.
std::string lire_fichier(const fs::path& chemin) {
  std::ifstream f(chemin);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Shows the dialog without ShowModal, so the test body goes on and can drive the controls
// directly. The destructor calls Destroy on the raw pointer, so an Ouvert must not be copied: the
// dialog would be destroyed twice.
struct Ouvert {
  explicit Ouvert(const config::Reglages& r)
      : d(common3::ui::cree<DialogueOptions>(nullptr, r, "/x/qoviweb.xni")) {
    d->Show();
    pomper(20ms);
  }
  ~Ouvert() { d->Destroy(); }
  DialogueOptions* operator->() { return d; }
  DialogueOptions* d;
};

// SetValue sends no event, so the click is completed by hand. The value changes first because the
// handler reads it; the event is processed before the function returns, so the enabled states can
// be checked on the next line.
void cliquer(wxCheckBox* boite) {
  boite->SetValue(!boite->GetValue());
  wxCommandEvent evt(wxEVT_CHECKBOX, boite->GetId());
  evt.SetEventObject(boite);
  boite->ProcessWindowEvent(evt);
}

TEST(DialogueOptions, ReglesDActivation) {
  demarrer();
  config::Reglages r;
  r.websocket = 0;
  r.boost_pointage = 0;
  r.boost_rondes = 0;
  Ouvert d(r);
  EXPECT_FALSE(d->surveillance->IsEnabled());
  EXPECT_FALSE(d->boost_delai->IsEnabled());
  cliquer(d->websocket);
  EXPECT_TRUE(d->surveillance->IsEnabled());
  cliquer(d->websocket);
  EXPECT_FALSE(d->surveillance->IsEnabled());
  cliquer(d->boost_rondes);
  EXPECT_TRUE(d->boost_delai->IsEnabled());
  // Swaps one boost for the other: rondes is on, pointage joins it, then rondes goes off. The
  // delay must stay enabled, since one boost is still ticked, until the last click removes that
  // one too.
  cliquer(d->boost_pointage);
  cliquer(d->boost_rondes);
  EXPECT_TRUE(d->boost_delai->IsEnabled());
  cliquer(d->boost_pointage);
  EXPECT_FALSE(d->boost_delai->IsEnabled());
}

TEST(DialogueOptions, ValeursRendues) {
  demarrer();
  config::Reglages r{8080, 0, 0, 2, 0, 1, 1, 0};
  Ouvert d(r);
  // A disabled field gives its value; a stored 2 comes back as 1.
  d->surveillance->SetValue(45);
  const config::Reglages attendu{8080, 0, 45, 1, 0, 1, 1, 0};
  EXPECT_EQ(d->reglages(), attendu);
  // Only 45 was entered. visionneuse went from 2 to 1 without a click, so a box nobody touched can
  // still appear among the changes.
  EXPECT_EQ(changements(r, d->reglages()),
            (std::vector<std::pair<std::string, std::int64_t>>{{"surveillance", 45}, {"visionneuse", 1}}));
  // The bounds come from champ: the port's maximum of 65535 gives it a minimum of 1, and the other
  // fields start at 0.
  EXPECT_EQ(d->port->GetMin(), 1);
  EXPECT_EQ(d->port->GetMax(), 65535);
  EXPECT_EQ(d->surveillance->GetMin(), 0);
  EXPECT_EQ(d->boost_delai->GetMax(), 3600);
  EXPECT_EQ(utf8(d->GetTitle()), "qoviweb - Options");
}

// Ports below 1024 stay accepted; the field says what they need on Linux.
TEST(DialogueOptions, PortReserveAccepteEtExplique) {
  demarrer();
  config::Reglages r;
  r.port = 80;
  Ouvert d(r);
  EXPECT_EQ(d->port->GetValue(), 80);
  d->port->SetValue(443);
  EXPECT_EQ(d->reglages().port, 443);
  const std::string aide = utf8(d->port->GetToolTip()->GetTip());
  EXPECT_TRUE(aide.starts_with("Port des pages web (80 : adresse sans numéro de port)")) << aide;
  for (const char* morceau : {"CAP_NET_BIND_SERVICE", "utilisateur privilégié", "à partir de 1024"})
    EXPECT_NE(aide.find(morceau), std::string::npos) << morceau;
  capturer(d.d, "qoviweb", "dialogue_options");
}

class OptionsFenetre : public FenetreEssai {
 protected:
  // Uneven spacing, comments, a key the dialog does not know and a second section: comparing the
  // whole text then reveals any line touched beyond the changed ones. There is no surveillance
  // key, which lets a test check the default.
  static constexpr const char* FICHIER =
      "# réglages de la salle\n"
      "[serveur]\n"
      "    port  = 8080   # la box du club\n"
      "    # commentaire gardé\n"
      "    websocket  = 1\n"
      "    visionneuse = 1\n"
      "    perso = 7\n"
      "[autre]\n"
      "    x = 1\n";
  void SetUp() override {
    // The base SetUp has to come first: the next line already uses `fenetre`.
    FenetreEssai::SetUp();
    std::ofstream(fenetre->xni) << FICHIER;
  }
};

TEST_F(OptionsFenetre, SeulesLesLignesChangeesReecrites) {
  Reponses reponses;
  config::Reglages vus;
  reponses.agir([&](wxDialog& d) {
    auto& o = dynamic_cast<DialogueOptions&>(d);
    // Taken before the edits below, so `vus` holds what the dialog showed from the file.
    vus = o.reglages();
    o.port->SetValue(8181);
    cliquer(o.visionneuse);
    return wxID_OK;
  });
  fenetre->options();
  ASSERT_EQ(reponses.vues.size(), 1u);  // the server is stopped: no restart offered
  EXPECT_EQ(vus.port, 8080);
  EXPECT_EQ(vus.surveillance, config::defaut("surveillance"));
  // The expected text is the original with two replacements of equal length, 4 and 15 characters;
  // everything else, the remark after the port included, must come back unchanged.
  std::string attendu = FICHIER;
  attendu.replace(attendu.find("8080"), 4, "8181");
  attendu.replace(attendu.find("visionneuse = 1"), 15, "visionneuse = 0");
  EXPECT_EQ(lire_fichier(fenetre->xni), attendu);
  EXPECT_EQ(config::lire(fenetre->xni).first.port, 8181);
  // The newline closing the expected text matters: it rules out a third pair after visionneuse.
  EXPECT_TRUE(attendre_message("Options enregistrées : port = 8181, visionneuse = 0\n")) << messages();
}

TEST_F(OptionsFenetre, AnnulerOuRienDeChangeNEcritRien) {
  Reponses reponses;
  reponses.agir([](wxDialog& d) {
    dynamic_cast<DialogueOptions&>(d).port->SetValue(9000);
    return wxID_CANCEL;
  });
  // The second opening is accepted untouched, which covers the other way to write nothing: OK with
  // an empty list of changes.
  reponses.repondre(wxID_OK);
  fenetre->options();
  fenetre->options();
  // One view per call: neither an error box nor a restart question followed.
  EXPECT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(lire_fichier(fenetre->xni), FICHIER);
  // An absence cannot be waited for, so events run for a moment before the log is searched.
  pomper(50ms);
  EXPECT_EQ(messages().find("Options enregistrées"), std::string::npos) << messages();
}

TEST_F(OptionsFenetre, EcritureImpossibleSignaleeSansRedemarrage) {
  regler_port(port_libre());
  ASSERT_TRUE(demarrer_serveur()) << messages();
  const auto port = fenetre->serveur.port();
  Reponses reponses;
  reponses.agir([&](wxDialog& d) {
    // The port has to differ, otherwise modifier_options would return before trying to write.
    dynamic_cast<DialogueOptions&>(d).port->SetValue(port_libre());
    // The file turns into a folder under the dialog: nothing can be written in its place.
    fs::remove(fenetre->xni);
    fs::create_directory(fenetre->xni);
    return wxID_OK;
  });
  reponses.repondre(wxID_OK);
  fenetre->options();
  ASSERT_EQ(reponses.vues.size(), 2u);  // the dialog and the error box, no restart question
  // Only the start is compared, because the rest is the text of the exception.
  EXPECT_TRUE(
      reponses.vues[1].message.starts_with("Écriture de " + fenetre->xni.string() + " impossible :\n"))
      << reponses.vues[1].message;
  EXPECT_TRUE(attendre_message("Options : écriture de " + fenetre->xni.string() + " impossible : "))
      << messages();
  EXPECT_EQ(messages().find("Options enregistrées"), std::string::npos) << messages();
  // The failed save left the server on the port it had before the dialog.
  EXPECT_EQ(fenetre->serveur.port(), port);
}

TEST_F(OptionsFenetre, ConfigurationAbsenteCreeeAvantLEditeur) {
  fs::remove(fenetre->xni);
  fenetre->editer_configuration();
  EXPECT_EQ(lire_fichier(fenetre->xni), std::string(config::MODELE));
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_EQ(bureau->demandes[0].quoi, "editeur");
  EXPECT_EQ(bureau->demandes[0].arguments, std::vector<std::string>{fenetre->xni.string()});
  EXPECT_TRUE(attendre_message("Configuration : " + fenetre->xni.string() + " (relue au prochain Démarrer)"));
  // An existing file is opened as it is.
  fenetre->editer_configuration();
  EXPECT_EQ(lire_fichier(fenetre->xni), std::string(config::MODELE));
  EXPECT_EQ(bureau->demandes.size(), 2u);
}

TEST_F(OptionsFenetre, ServeurEnMarcheRedemarrageOffert) {
  regler_port(port_libre());
  ASSERT_TRUE(demarrer_serveur()) << messages();
  // 0 means that no attempt was made yet. The server is already active at this point, so the loop
  // would not run at all if its condition looked at the server alone.
  int nouveau = 0;
  std::optional<Reponses> questions;
  // A free port may be taken by a test running beside this one before the restart binds it: another then.
  for (int essai = 0; essai < 3 && !(nouveau && fenetre->serveur.actif()); ++essai) {
    nouveau = port_libre();
    // Each attempt gets fresh answers, so the two views counted after the loop belong to the last
    // one: the dialog, then the restart question.
    questions.reset();
    questions.emplace();
    questions->agir([&](wxDialog& d) {
      dynamic_cast<DialogueOptions&>(d).port->SetValue(nouveau);
      return wxID_OK;
    });
    questions->repondre(wxID_YES);
    fenetre->options();
  }
  const Reponses& reponses = *questions;
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(reponses.vues[1].message,
            "Les options sont prises en compte au démarrage du serveur.\n\nRedémarrer le serveur maintenant "
            "?\n(les appareils se reconnectent d'eux-mêmes)");
  ASSERT_TRUE(fenetre->serveur.actif());
  EXPECT_EQ(fenetre->serveur.port(), nouveau);
}

// A restart asked from the options keeps the pause of every tournament: the phones stay out throughout,
// and the state file keeps the pauses it had.
TEST_F(OptionsFenetre, RedemarrageGardeLaPauseDeTousLesTournois) {
  ASSERT_TRUE(charger());
  regler_port(port_libre());
  ASSERT_TRUE(demarrer_serveur()) << messages();
  fenetre->basculer_pause();
  ASSERT_TRUE(fenetre->acces.pause());
  const auto pauses = config::lire_etat()["pauses"];
  // Without this check, two empty lists would satisfy the comparison made after the restart.
  ASSERT_FALSE(pauses.empty());
  const int nouveau = port_libre();
  Reponses reponses;
  reponses.agir([&](wxDialog& d) {
    dynamic_cast<DialogueOptions&>(d).port->SetValue(nouveau);
    return wxID_OK;
  });
  reponses.repondre(wxID_YES);
  fenetre->options();
  ASSERT_EQ(reponses.vues.size(), 2u);
  ASSERT_TRUE(fenetre->serveur.actif());
  EXPECT_EQ(fenetre->serveur.port(), nouveau);
  EXPECT_TRUE(fenetre->acces.pause());
  EXPECT_EQ(config::lire_etat()["pauses"], pauses);
  // Asked on the new port: the restarted server itself refuses the round, beyond what the window's
  // own pause flag says.
  EXPECT_EQ(statut_get("127.0.0.1", nouveau, "/api/ronde/A"), 503);
  EXPECT_TRUE(attendre_message("Options enregistrées : port = " + std::to_string(nouveau))) << messages();
  // Even a brief end of the pause during the restart would have left this message.
  EXPECT_EQ(messages().find("Fin de la pause"), std::string::npos) << messages();
}

}  // namespace
}  // namespace qw::fenetre
