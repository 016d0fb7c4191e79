// How long the window stays without answering while the tournament tab lists a field of 5,000 players
// (17 columns, as the Joueurs page shows them) and 2,500 boards: the whole list written at once, as the
// tab did, against the part written before the event loop runs again and each part written from it.
// Needs an X display (DISPLAY); skipped without one.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "possession.h"
#include "texte_ui.h"
#include "tournoi/listes_vue/remplissage.h"

namespace {

using common3::ui::cree;
using common3::ui::wx;
using qovi::forms::RemplissageParTours;
using Horloge = std::chrono::steady_clock;

constexpr int COLONNES = 17;

bool affichage() {
  static const bool pret = [] {
    if (std::getenv("DISPLAY") == nullptr) return false;
    // The toolkit owns its application object and deletes it at clean-up.
    wxApp::SetInstance(std::make_unique<wxApp>().release());
    static int argc = 1;
    static char nom[] = "bench";
    static char* argv[] = {nom, nullptr};
    if (!wxEntryStart(argc, argv)) return false;
    static wxGUIEventLoop boucle;
    wxEventLoopBase::SetActive(&boucle);
    return true;
  }();
  return pret;
}

struct Liste {
  Liste() {
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("bench"), wxDefaultPosition, wxSize(1200, 700));
    lst = cree<wxListCtrl>(cadre, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    for (int c = 0; c < COLONNES; ++c) lst->InsertColumn(c, wx(fmt::format("C{}", c)));
    auto* boite = cree<wxBoxSizer>(wxVERTICAL);
    boite->Add(lst, 1, wxEXPAND);
    cadre->SetSizer(boite);
    cadre->Show();
  }
  ~Liste() { cadre->Destroy(); }
  void ecrire(long i) const {
    for (int c = 0; c < COLONNES; ++c) lst->SetItem(i, c, textes[static_cast<std::size_t>(c)]);
  }
  wxFrame* cadre;
  wxListCtrl* lst;
  std::vector<wxString> textes = textes_ligne();

  static std::vector<wxString> textes_ligne() {
    std::vector<wxString> t;
    for (const char* texte :
         {"1234", "5678", "2½", "LE GUEN-KERMARREC", "Yann-Edern", "2187", "F", "", "20/01/1980", "Sen", "M",
          "", "15", "arrivé, table 3", "Echiquier Brestois", "BRE", "FRA"})
      t.push_back(wx(texte));
    return t;
  }
};

void pomper() {
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessIdle();
}

// The whole list written before the event loop runs again: the longest wait of the former fill.
void ListeEntiereDUnCoup(benchmark::State& state) {
  if (!affichage()) return state.SkipWithError("pas d'affichage X (DISPLAY)");
  Liste l;
  const auto n = static_cast<long>(state.range(0));
  for (auto _ : state) {
    l.lst->DeleteAllItems();
    for (long i = 0; i < n; ++i) {
      l.lst->InsertItem(i, wxString());
      l.ecrire(i);
    }
    state.PauseTiming();
    pomper();
    state.ResumeTiming();
  }
}
BENCHMARK(ListeEntiereDUnCoup)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part written at once (the time measured), then the longest part written from the event loop
// ("partie_ms"), each part timed from its first row to its last.
void ListeParTours(benchmark::State& state) {
  if (!affichage()) return state.SkipWithError("pas d'affichage X (DISPLAY)");
  Liste l;
  RemplissageParTours remplissage(l.lst);
  const auto n = static_cast<std::size_t>(state.range(0));
  double pire_partie = 0;
  Horloge::time_point debut;
  const auto ecrire = [&](long i) {
    const auto rang = static_cast<std::size_t>(i);
    if (rang >= RemplissageParTours::IMMEDIAT &&
        (rang - RemplissageParTours::IMMEDIAT) % RemplissageParTours::PAR_TOUR == 0)
      debut = Horloge::now();
    l.ecrire(i);
    const bool derniere =
        rang + 1 == n || (rang + 1 - RemplissageParTours::IMMEDIAT) % RemplissageParTours::PAR_TOUR == 0;
    if (rang >= RemplissageParTours::IMMEDIAT && derniere)
      pire_partie =
          std::max(pire_partie, std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
  };
  for (auto _ : state) {
    remplissage.lancer(n, ecrire);
    state.PauseTiming();
    while (remplissage.en_cours()) wxTheApp->Dispatch();
    state.ResumeTiming();
  }
  state.counters["partie_ms"] = pire_partie;
}
BENCHMARK(ListeParTours)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
