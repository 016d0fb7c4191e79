// The access thread: order, errors, the 8-second bound of the server's wait, and the relaunch.
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "acces/essai_acces.h"

namespace qw {
namespace {

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

// An operation that holds the access thread until released.
class Barrage {
 public:
  Acces::Operation operation() {
    return [this] {
      entre_.set_value();
      libere_.wait();
      return Json("fini");
    };
  }
  void attendre_entree() { entre_.get_future().wait(); }
  void liberer() { libere_promesse_.set_value(); }

 private:
  std::promise<void> entre_;
  std::promise<void> libere_promesse_;
  std::shared_future<void> libere_ = libere_promesse_.get_future().share();
};

// Outcome of one `executer`.
struct Issue {
  std::promise<std::pair<std::exception_ptr, Json>> promesse;
  Acces::Fin fin() {
    return [this](std::exception_ptr e, Json r) { promesse.set_value({e, std::move(r)}); };
  }
};

std::string message(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  }
}

TEST(Fil, ErreurDeLOperationTelleQuelle) {
  Acces acces;
  Issue issue;
  acces.executer([]() -> Json { throw Refus("Non. / No."); }, issue.fin());
  auto [e, r] = issue.promesse.get_future().get();
  ASSERT_TRUE(e);
  EXPECT_THROW(std::rethrow_exception(e), Refus);
  EXPECT_EQ(message(e), "Non. / No.");
  // Even what usually ends a program reaches the caller, and the thread goes on.
  EXPECT_THROW(acces.appeler([]() -> Json { throw 42; }), int);
  EXPECT_EQ(acces.appeler([] { return Json(7); }), 7);
}

TEST(Fil, TroisDemandesDerriereUnBlocageRepondentBaseOccupee) {
  Acces acces;
  Barrage barrage;
  auto bloquee = acces.demander(barrage.operation());
  barrage.attendre_entree();
  std::atomic<int> executees{0};
  Issue issues[3];
  Horloge::time_point soumises[3];
  for (int i = 0; i < 3; ++i) {
    soumises[i] = Horloge::now();
    acces.executer([&] { return Json(++executees); }, issues[i].fin());
    std::this_thread::sleep_for(300ms);
  }
  for (int i = 0; i < 3; ++i) {
    auto [e, r] = issues[i].promesse.get_future().get();
    const auto apres = Horloge::now() - soumises[i];
    ASSERT_TRUE(e);
    EXPECT_THROW(std::rethrow_exception(e), Indisponible);
    EXPECT_EQ(message(e), std::string(BASE_OCCUPEE));
    EXPECT_GE(apres, 7900ms);
    EXPECT_LT(apres, 8800ms);
  }
  EXPECT_GT(acces.bloque_depuis(), 8.0);
  barrage.liberer();
  EXPECT_EQ(bloquee->attendre(5.0), "fini");
  EXPECT_EQ(acces.appeler([] { return Json("libre"); }), "libre");
  EXPECT_EQ(executees, 0);
  EXPECT_EQ(acces.bloque_depuis(), 0.0);
}

// A request already running when its delay runs out may be storing a device's write (a slow disk): it is
// answered by its own outcome, never told to be tried again; a request queued behind it is dropped and told
// busy.
TEST(Fil, UneDemandeEnCoursAuDelaiRepondSonIssue) {
  Acces acces;
  Barrage barrage;
  Issue en_cours, derriere;
  acces.executer(barrage.operation(), en_cours.fin());
  barrage.attendre_entree();
  std::atomic<bool> executee{false};
  acces.executer(
      [&] {
        executee = true;
        return Json();
      },
      derriere.fin());
  auto issue_en_cours = en_cours.promesse.get_future();
  // The one behind is told at its own delay, which comes after the running one's.
  auto [e, r] = derriere.promesse.get_future().get();
  ASSERT_TRUE(e);
  EXPECT_EQ(message(e), std::string(BASE_OCCUPEE));
  EXPECT_EQ(issue_en_cours.wait_for(0s), std::future_status::timeout);
  barrage.liberer();
  auto [e_en_cours, fini] = issue_en_cours.get();
  EXPECT_FALSE(e_en_cours);
  EXPECT_EQ(fini, "fini");
  EXPECT_EQ(acces.appeler([] { return Json("libre"); }), "libre");
  EXPECT_FALSE(executee);
}

TEST(Fil, AppelerAvecDelaiNAnnulePas) {
  Acces acces;
  Barrage barrage;
  acces.demander(barrage.operation());
  barrage.attendre_entree();
  std::atomic<bool> executee{false};
  EXPECT_THROW(acces.appeler(
                   [&] {
                     executee = true;
                     return Json();
                   },
                   0.2),
               DelaiDepasse);
  barrage.liberer();
  acces.appeler([] { return Json(); });
  EXPECT_TRUE(executee);
}

TEST(Fil, RelanceAnnuleLaFileEtRefuseLesTournoisDeLAncienFil) {
  essai::EvenementEssai ev;
  ev.ajouter("A", 5, {essai::carte("Alpha", 2000)});
  ev.fermer_modeles();
  ev.ecrire();
  Acces acces;
  acces.charger(ev.chemin_evenement());
  Barrage barrage;
  // The blocked operation will reach its tournament after the relaunch.
  std::promise<std::string> tardive;
  acces.demander([&] {
    barrage.operation()();
    try {
      acces._tournoi("A");
      tardive.set_value("servie");
    } catch (const Indisponible& e) {
      tardive.set_value(e.what());
    }
    return Json();
  });
  barrage.attendre_entree();
  std::atomic<bool> executee{false};
  auto en_file = acces.demander([&] {
    executee = true;
    return Json();
  });
  essai::EspionJournal::instance().vider();
  acces.relancer();
  EXPECT_EQ(en_file->etat(), Futur::Etat::annule);
  EXPECT_FALSE(acces.arrete());
  EXPECT_EQ(*acces.tags(), Tags{"A"});  // opened again on the new thread
  EXPECT_EQ(acces.appeler([&] { return Json(acces._tournoi("A").second->nom()); }), "Tournoi A");
  barrage.liberer();
  EXPECT_EQ(tardive.get_future().get(), std::string(BASE_OCCUPEE));
  EXPECT_FALSE(executee);
  EXPECT_EQ(essai::EspionJournal::instance().textes(ERREUR),
            std::vector<std::string>{"Accès aux tournois relancé (nouvelles connexions)"});
}

TEST(Fil, FermerSurUnFilBloque) {
  essai::EvenementEssai ev;
  ev.ajouter("A", 5, {essai::carte("Alpha", 2000)});
  ev.fermer_modeles();
  ev.ecrire();
  Acces acces;
  acces.charger(ev.chemin_evenement());
  Barrage barrage;
  acces.demander(barrage.operation());
  barrage.attendre_entree();
  essai::EspionJournal::instance().vider();
  const auto debut = Horloge::now();
  acces.fermer(0.5);
  EXPECT_LT(Horloge::now() - debut, 2s);
  EXPECT_EQ(acces.nom_evenement(), "");
  EXPECT_EQ(essai::EspionJournal::instance().textes(ERREUR),
            std::vector<std::string>{"Fermeture des connexions abandonnée : accès aux tournois bloqué"});
  barrage.liberer();
  acces.appeler([] { return Json(); });  // the close still ran once the thread came free
  EXPECT_TRUE(acces.tags()->empty());
}

TEST(Fil, HorsDuFilDAccesPasDeTournoi) {
  Acces acces;
  EXPECT_THROW(acces._tournoi("A"), std::logic_error);
  EXPECT_THROW(acces.appeler([&] { return acces.appeler([] { return Json(); }); }), std::logic_error);
}

TEST(Fil, BloqueDepuisCroit) {
  Acces acces;
  EXPECT_EQ(acces.bloque_depuis(), 0.0);
  Barrage barrage;
  acces.demander(barrage.operation());
  barrage.attendre_entree();
  const double d1 = acces.bloque_depuis();
  std::this_thread::sleep_for(50ms);
  EXPECT_GT(acces.bloque_depuis(), d1);
  barrage.liberer();
  acces.appeler([] { return Json(); });
  EXPECT_EQ(acces.bloque_depuis(), 0.0);
}

}  // namespace
}  // namespace qw
