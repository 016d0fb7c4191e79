// Bringing back the previous run: what the start-up choice is offered and what is opened of its answer,
// the event page after the tournaments, and after an abnormal end the files tested once before they open;
// then the program's start sequence that chains them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "essai/essai_ui.h"
#include "mainframe/cadre/lancement/demarrage.h"
#include "mainframe/cadre/essai_principale.h"
#include "mainframe/disposition/page_tournoi.h"
#include "saisie/attente.h"
#include "services/reglages/config.h"

namespace qovi::app::mainframe {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using json = nlohmann::ordered_json;
using Liste = std::vector<std::string>;

// The event page's opening, noted with the number of tournaments open when it came.
class EvenementNote : public HoteEvenement {
 public:
  std::optional<std::string> page_ouverte(MainFrame&) override { return std::nullopt; }
  bool fermer_evenement(MainFrame&, bool) override { return true; }
  void nouvel_evenement(MainFrame&) override {}
  void ouvrir_evenement(MainFrame& f, const std::optional<std::string>& chemin) override {
    ouverts.emplace_back(chemin.value_or(""), f.panels().size());
  }
  void action_evenement(MainFrame&, const std::string&) override {}
  void editer_evenement(MainFrame&) override {}
  bool evenement_actif(MainFrame&) override { return false; }
  void recharger_evenement(MainFrame&) override {}

  std::vector<std::pair<std::string, std::size_t>> ouverts;
};

// What the choice was offered.
struct Offre {
  Liste ouverts, recents;
  std::optional<std::string> evenement;
  bool evenement_ouvert = false;
};

class Reouverture : public essai::Principale {
 protected:
  void SetUp() override {
    Principale::SetUp();
    Modules m = modules_provisoires();
    m.choisir_tournois = [this](MainFrame&, const Liste& ouverts, const Liste& recents,
                                const std::optional<std::string>& evenement, bool evenement_ouvert) {
      offres.push_back({ouverts, recents, evenement, evenement_ouvert});
      return reponse;
    };
    m.controler_session = [this](MainFrame&, const std::string& trace) { sessions.push_back(trace); };
    m.controler_fichiers = [this](MainFrame&, const Liste& fichiers) {
      testes.push_back(fichiers);
      Liste retenus;
      for (const auto& f : fichiers)
        if (f != plante) retenus.push_back(f);
      return retenus;
    };
    m.evenements = evenement;
    definir_modules(m);
  }
  void TearDown() override {
    Principale::TearDown();
    definir_modules(modules_provisoires());
  }
  Liste ouverts() const {
    Liste noms;
    for (Page* p : frame->panels()) noms.push_back(dynamic_cast<PageTournoi&>(*p).nom_fichier());
    return noms;
  }

  std::pair<Liste, std::optional<std::string>> reponse;
  std::vector<Offre> offres;
  Liste sessions;
  std::vector<Liste> testes;
  std::string plante;
  std::shared_ptr<EvenementNote> evenement = std::make_shared<EvenementNote>();
};

// Nothing stored, or the dialog cancelled: the choice answers nothing, and nothing opens.
TEST_F(Reouverture, RienAOffrirOuAnnule) {
  construire();
  Reponses r;
  frame->rouvrir_espace_travail();
  pomper(50ms);
  ASSERT_EQ(offres.size(), 1u);
  EXPECT_TRUE(offres[0].ouverts.empty() && offres[0].recents.empty());
  EXPECT_FALSE(offres[0].evenement);
  EXPECT_FALSE(offres[0].evenement_ouvert);
  EXPECT_TRUE(frame->panels().empty());
  EXPECT_TRUE(evenement->ouverts.empty());
  EXPECT_TRUE(r.vues.empty());
}

// What the choice is offered, and a chosen file gone by the time of the opening left out silently.
TEST_F(Reouverture, FichierDisparuLaisseDeCote) {
  const Liste chemins = {tournoi("A"), tournoi("B"), tournoi("C")};
  config().set("open_files", json(Liste{chemins[0], chemins[1]}));
  config().add_last_file(chemins[2]);
  const Liste evenements = {(dossier / "dernier" / "event.xni").string(),
                            (dossier / "ancien" / "event.xni").string()};
  for (const auto& e : evenements) ecrire(e, "[evenement]\n");
  config().set("evenements_recents", json(evenements));
  construire();
  reponse = {chemins, std::nullopt};
  fs::remove(chemins[1]);
  Reponses r;
  frame->rouvrir_espace_travail();
  pomper(50ms);
  ASSERT_EQ(offres.size(), 1u);
  EXPECT_EQ(offres[0].ouverts, (Liste{chemins[0], chemins[1]}));
  EXPECT_EQ(offres[0].recents, Liste{chemins[2]});
  EXPECT_EQ(offres[0].evenement, evenements[0]);
  EXPECT_FALSE(offres[0].evenement_ouvert);
  EXPECT_EQ(ouverts(), (Liste{"A", "C"}));
  EXPECT_TRUE(r.vues.empty());
  EXPECT_TRUE(testes.empty());
}

// The event open at the last close is offered checked; kept, its page opens once the tournaments are open.
// Tournaments already open stay.
TEST_F(Reouverture, EvenementApresLesTournois) {
  const Liste chemins = {tournoi("A"), tournoi("B")};
  const std::string festival = (dossier / "festival" / "event.xni").string();
  ecrire(festival, "[evenement]\n");
  config().set("evenements_recents", json(Liste{festival}));
  config().set("evenement_ouvert", true);
  construire();
  frame->ouvrir(tournoi("D"), true);
  reponse = {chemins, festival};
  frame->rouvrir_espace_travail();
  ASSERT_EQ(offres.size(), 1u);
  EXPECT_EQ(offres[0].evenement, festival);
  EXPECT_TRUE(offres[0].evenement_ouvert);
  EXPECT_TRUE(evenement->ouverts.empty());
  pomper(50ms);
  EXPECT_EQ(ouverts(), (Liste{"D", "A", "B"}));
  using Ouvert = std::pair<std::string, std::size_t>;
  EXPECT_EQ(evenement->ouverts, std::vector<Ouvert>{Ouvert(festival, 3u)});
}

// After an abnormal end the first group opening with files tests them, once; one that makes the driver
// crash stays closed. A first reopening that keeps nothing leaves the test for the next group.
TEST_F(Reouverture, FichiersTestesUneFoisApresUnArretAnormal) {
  const Liste chemins = {tournoi("A"), tournoi("B"), tournoi("C")};
  plante = chemins[1];
  construire();
  frame->controler_session("Plantage : SIGSEGV");
  EXPECT_EQ(sessions, Liste{"Plantage : SIGSEGV"});
  frame->rouvrir_espace_travail();
  EXPECT_TRUE(testes.empty());
  EXPECT_TRUE(frame->_tester_fichiers);
  reponse = {{chemins[0], chemins[1]}, std::nullopt};
  frame->rouvrir_espace_travail();
  ASSERT_EQ(testes.size(), 1u);
  EXPECT_EQ(testes[0], (Liste{chemins[0], chemins[1]}));
  EXPECT_EQ(ouverts(), Liste{"A"});
  frame->ouvrir_plusieurs({chemins[1], chemins[2]});
  EXPECT_EQ(testes.size(), 1u);
  EXPECT_EQ(ouverts(), (Liste{"A", "B", "C"}));
}

// The program's start: the checks only after an abnormal end, then the command line's files, else the choice.
TEST_F(Reouverture, SequenceDeDemarrage) {
  const Liste chemins = {tournoi("A"), tournoi("B")};
  const struct {
    bool anormale;
    Liste ligne_de_commande;
    std::size_t sessions, offres, testes;
    Liste ouverts;
  } cas[] = {
      {false, {}, 0, 1, 0, {"A"}},
      {true, {}, 1, 1, 1, {"A"}},
      {false, {chemins[1]}, 0, 0, 0, {"B"}},
      {true, {chemins[1]}, 1, 0, 1, {"B"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.anormale << " " << c.ligne_de_commande.size());
    sessions.clear();
    offres.clear();
    testes.clear();
    reponse = {{chemins[0]}, std::nullopt};
    construire();
    demarrer(*frame, c.anormale, c.anormale ? "trace" : "", c.ligne_de_commande);
    EXPECT_EQ(sessions.size(), c.sessions);
    EXPECT_EQ(offres.size(), c.offres);
    EXPECT_EQ(testes.size(), c.testes);
    EXPECT_EQ(ouverts(), c.ouverts);
    ASSERT_TRUE(fermer_fenetre());
  }
}

// Journal lines an earlier run could keep only in the last-resort folder, and lines whose tournament file
// is gone, are named in a box at the start, before the choice of what to reopen.
TEST_F(Reouverture, SaisiesLaisseesNommeesAuDemarrage) {
  const fs::path utilisateur = dossier / "utilisateur", recours = dossier / "recours";
  db::saisies::dossier_attente = [&] { return utilisateur; };
  db::saisies::dossier_dernier_recours = [&] { return recours; };
  struct Remise {
    ~Remise() {
      db::saisies::dossier_attente = [] { return fs::path(); };
      db::saisies::dossier_dernier_recours = [] { return fs::path(); };
      db::saisies::_oublier_attente();
    }
  } remise;
  const std::string a = tournoi("A");
  const fs::path disparu = dossier / "cle_usb" / "B.qtf";
  ASSERT_TRUE(db::saisies::ecrire_attente(
      disparu, {{{.action = "resultat", .texte = "CHARLIE - DELTA 0-1"}, "qovi"}}));
  // The per-user folder cannot be written when A's line is kept.
  const fs::path bloque = dossier / "bloque";
  std::ofstream(bloque) << "";
  db::saisies::dossier_attente = [&] { return bloque / "dossier"; };
  ASSERT_TRUE(
      db::saisies::ecrire_attente(a, {{{.action = "resultat", .texte = "ALPHA - BRAVO 1-0"}, "qovi"}}));
  ASSERT_FALSE(fs::is_empty(recours));
  db::saisies::dossier_attente = [&] { return utilisateur; };

  construire();
  Reponses r;
  r.repondre(wxID_OK);
  demarrer(*frame, false, "", {});
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].titre, "Qovi - Journal des saisies");
  const std::string& m = r.vues[0].message;
  EXPECT_NE(m.find("2 saisie(s) d'une exécution précédente"), std::string::npos) << m;
  EXPECT_NE(m.find("« A.dade : ALPHA - BRAVO 1-0 »"), std::string::npos) << m;
  EXPECT_NE(m.find("« B.qtf : CHARLIE - DELTA 0-1 (tournoi introuvable : " + disparu.string() + ") »"),
            std::string::npos)
      << m;
  EXPECT_EQ(offres.size(), 1u);                        // then the choice, as always
  EXPECT_EQ(db::saisies::lire_attente(a).size(), 1u);  // moved to the per-user folder, still waiting
  EXPECT_TRUE(fs::is_empty(recours));
}

}  // namespace
}  // namespace qovi::app::mainframe
