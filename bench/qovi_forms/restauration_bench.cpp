// How long the window stays without answering when Corrections > Restaurer une sauvegarde... lists the
// backups of a 5,000-player tournament (4,992 too, the field the desk was seen frozen on) whose one backup
// was taken before the file had an identity, so that only its players tell whether it is the tournament's:
// the judgement on the window's thread, as the list and then the click on Restaurer each ran it, against
// the list whose judgement runs on a thread of its own (the longest stretch the event loop waits, from the
// dialog's building to the last verdict shown); the click on Restaurer and the dialog's closing mid-read,
// the former way (the click read the copy, the closing waited for the copy being read) against the list's
// own (the click's question from what the judgement read, the read left to its thread). Needs an X display
// (DISPLAY); skipped without one.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "export/chemins.h"
#include "affichage.h"
#include "fichier/identite/identite.h"
#include "fichier/odbc/odbc.h"
#include "fichier/stockage/acces.h"
#include "fichier/tournoi.h"
#include "possession.h"
#include "restauration/copies.h"
#include "restauration/jugement.h"
#include "restauration/restauration.h"
#include "texte_ui.h"

namespace {

namespace fs = std::filesystem;
using common3::ui::cree;
using common3::ui::wx;
using Horloge = std::chrono::steady_clock;

using bench::affichage;

// `joueurs` players with licences, clubs and accented names, rounds 1-4 played; its backup without
// identity in its auto_save folder.
fs::path tournoi(int joueurs) {
  static std::map<int, fs::path> faits;
  if (const auto f = faits.find(joueurs); f != faits.end()) return f->second;
  std::string modele = (fs::temp_directory_path() / "qovi-bench-XXXXXX").string();
  const fs::path f = fs::path(::mkdtemp(modele.data())) / fmt::format("Open{}.dade", joueurs);
  qovi::db::creer_tournoi(f, {{"Nom", "Open"}, {"NbrRondes", "9"}, {"RondeActive", "5"}});
  {
    qovi::db::Connexion c = qovi::db::connect_access(f);
    qovi::db::Transaction tx(c);
    std::string colonnes = "Ref, Nom, Prenom, Elo, Federation, Club, NrFFE";
    for (int r = 1; r <= 4; ++r) colonnes += fmt::format(", Rd{0:02}Cl, Rd{0:02}Adv, Rd{0:02}Res", r);
    for (int i = 0; i < joueurs; ++i) {
      const int ref = i + 2;
      const int partenaire = (i % 2 == 0 ? i + 1 : i - 1) + 2;
      std::string valeurs = fmt::format("{}, 'ÉTIENNE{}', 'Zoé', {}, 'FRA', 'Club {}', '{}'", ref, i,
                                        2500 - i / 5, i % 300, i % 2 ? "" : fmt::format("A{}", 10'000 + i));
      for (int r = 1; r <= 4; ++r) {
        const bool blanc = (i + r) % 2 == 0;
        valeurs += fmt::format(", '{}', {}, {}", blanc ? "B" : "N", partenaire, blanc ? 1 : 3);
      }
      c.cursor().execute(fmt::format("INSERT INTO JOUEUR ({}) VALUES ({})", colonnes, valeurs));
    }
    tx.valider();
    qovi::db::donner_identite(c, 0x2a2a2a2a);
  }
  const qovi::db::Tournoi t(f, true);
  const fs::path dossier = qovi::db::dossier_auto_save(t);
  fs::create_directories(dossier);
  const fs::path copie = dossier / (t.nom_fichier() + "_20270102-053553_avant_R5.dade");
  fs::copy_file(f, copie);
  qovi::db::Connexion c = qovi::db::connect_access(copie);
  qovi::db::donner_identite(c, qovi::db::SANS_IDENTITE);
  return faits[joueurs] = f;
}

double ms(Horloge::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Each turn of the event loop until `fait`; the longest, in ms.
template <class Condition>
double pomper_jusqu_a(Condition fait) {
  double pire = 0;
  while (!fait()) {
    const auto tour = Horloge::now();
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    pire = std::max(pire, ms(Horloge::now() - tour));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pire;
}

// The former way: the list judged each copy before it showed, and the click judged the chosen one again.
void SurLeFilDeLaFenetre(benchmark::State& state) {
  const qovi::db::Tournoi t(tournoi(static_cast<int>(state.range(0))), true);
  const auto copies = qovi::forms::restauration::sauvegardes(t);
  for (auto _ : state)
    if (qovi::forms::restauration::autre_tournoi(copies.at(0), t)) state.SkipWithError("jugement faux");
}
BENCHMARK(SurLeFilDeLaFenetre)->Arg(4992)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The list as the desk builds it now: the time measured is the dialog's building; "attente_max_ms" the
// longest stretch the window answers nothing from the building to the dialog's end (each turn of the event
// loop while the verdicts come, and the dialog's end), "juge_ms" when the last verdict
// is shown.
void ListeJugeeAPart(benchmark::State& state) {
  if (!affichage()) return state.SkipWithError("pas d'affichage X (DISPLAY)");
  const qovi::db::Tournoi t(tournoi(static_cast<int>(state.range(0))), true);
  auto* cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("bench"));
  cadre->Show();
  double pire = 0, juge = 0;
  for (auto _ : state) {
    const auto debut = Horloge::now();
    auto d = std::make_unique<qovi::forms::restauration::RestaurationDialog>(
        cadre, t, qovi::forms::restauration::sauvegardes(t));
    d->Show();
    pire = std::max(pire, ms(Horloge::now() - debut));
    state.PauseTiming();
    pire = std::max(pire, pomper_jusqu_a([&] { return d->juge(); }));
    juge = std::max(juge, ms(Horloge::now() - debut));
    if (d->choix_autre() != false) state.SkipWithError("la sauvegarde du tournoi n'est pas choisie");
    const auto fin = Horloge::now();
    d.reset();
    pire = std::max(pire, ms(Horloge::now() - fin));
    state.ResumeTiming();
  }
  state.counters["attente_max_ms"] = pire;
  state.counters["juge_ms"] = juge;
  cadre->Destroy();
}
BENCHMARK(ListeJugeeAPart)->Arg(4992)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The dialog closed while the backup is read: the time measured is the closing alone; the judgement's thread
// is left to end its read.
void FermeeEnCoursDeJugement(benchmark::State& state) {
  if (!affichage()) return state.SkipWithError("pas d'affichage X (DISPLAY)");
  const qovi::db::Tournoi t(tournoi(static_cast<int>(state.range(0))), true);
  auto* cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("bench"));
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<qovi::forms::restauration::RestaurationDialog>(
        cadre, t, qovi::forms::restauration::sauvegardes(t));
    state.ResumeTiming();
    d.reset();
    state.PauseTiming();
    qovi::forms::restauration::attendre_les_jugements();  // each closing on an idle machine
    state.ResumeTiming();
  }
  cadre->Destroy();
}
BENCHMARK(FermeeEnCoursDeJugement)->Arg(5000)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the click on Restaurer read on the window's thread before: the copy, for the rounds its restore
// takes away.
void LectureDeLaCopieAuClic(benchmark::State& state) {
  const qovi::db::Tournoi t(tournoi(static_cast<int>(state.range(0))), true);
  const auto copies = qovi::forms::restauration::sauvegardes(t);
  for (auto _ : state)
    benchmark::DoNotOptimize(qovi::db::Tournoi(copies.at(0).chemin, true).joueurs().size());
}
BENCHMARK(LectureDeLaCopieAuClic)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The click on Restaurer once the list judged the copy it chose: the time measured is the click and the
// question it asks, on the window's thread.
void ClicSurRestaurer(benchmark::State& state) {
  if (!affichage()) return state.SkipWithError("pas d'affichage X (DISPLAY)");
  const qovi::db::Tournoi t(tournoi(static_cast<int>(state.range(0))), true);
  auto* cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("bench"));
  cadre->Show();
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<qovi::forms::restauration::RestaurationDialog>(
        cadre, t, qovi::forms::restauration::sauvegardes(t));
    d->Show();
    pomper_jusqu_a([&] { return d->juge() && d->verdict_choisi() && d->verdict_choisi()->lue; });
    state.ResumeTiming();
    wxCommandEvent clic(wxEVT_BUTTON, wxID_OK);
    clic.SetEventObject(d->FindWindow(wxID_OK));
    d->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(clic);
    const std::string q = qovi::forms::restauration::question(t, *d->choix(), *d->verdict_choisi());
    state.PauseTiming();
    if (d->IsShown() || q.find("Remplacer « Open » par sa sauvegarde") != 0)
      state.SkipWithError("le clic n'a pas posé sa question");
    d.reset();
    state.ResumeTiming();
  }
  cadre->Destroy();
}
BENCHMARK(ClicSurRestaurer)->Arg(5000)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
