// How long the window stays without answering while the tournament tab lists a field of 5,000 players
// (17 columns, as the Joueurs page shows them) and 2,500 boards: the whole list written at once, as the
// tab did, against the part written before the event loop runs again and each part written from it; then
// the tab's own three lists (the Joueurs page, zone 1, zone 3) filled from a 5,000-player file whose round
// 5 is paired (2,376 boards, 248 absent), as after the engine returns. Needs an X display (DISPLAY);
// skipped without one.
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
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "affichage.h"
#include "fichier/odbc/odbc.h"
#include "fichier/stockage/acces.h"
#include "fichier/tournoi.h"
#include "possession.h"
#include "texte_ui.h"
#include "tournoi/listes/colonnes.h"
#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/listes_vue/remplissage.h"

namespace {

using common3::ui::cree;
using common3::ui::wx;
using qovi::forms::RemplissageParTours;
using Horloge = std::chrono::steady_clock;

constexpr int COLONNES = 17;

using bench::affichage;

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

// 5,000 players, rounds 1-4 played, round 5 paired but for the last 248, absent.
constexpr int JOUEURS = 5000;
constexpr int ABSENTS = 248;

std::unique_ptr<qovi::db::Tournoi> tournoi_5000() {
  namespace fs = std::filesystem;
  static const fs::path chemin = [] {
    std::string modele = (fs::temp_directory_path() / "qovi-bench-XXXXXX").string();
    const fs::path f = fs::path(::mkdtemp(modele.data())) / "Open5000.dade";
    qovi::db::creer_tournoi(f,
                            {{"Nom", "Open"}, {"NbrRondes", "9"}, {"RondeActive", "5"}, {"ClassElo", "Elo"}});
    qovi::db::Connexion c = qovi::db::connect_access(f);
    qovi::db::Transaction tx(c);
    std::string colonnes = "Ref, Nom, Prenom, Elo, Federation, Club, Pointe";
    for (int r = 1; r <= 5; ++r) colonnes += fmt::format(", Rd{0:02}Cl, Rd{0:02}Adv, Rd{0:02}Res", r);
    for (int i = 0; i < JOUEURS; ++i) {
      const int ref = i + 2;
      const int partenaire = (i % 2 == 0 ? i + 1 : i - 1) + 2;
      std::string valeurs =
          fmt::format("{}, 'JOUEUR{}', 'Prénom', {}, 'FRA', 'Echiquier Brestois', 1", ref, i, 2500 - i / 5);
      for (int r = 1; r <= 5; ++r) {
        const bool blanc = (i + r) % 2 == 0;
        if (r == 5 && i >= JOUEURS - ABSENTS)
          valeurs += ", 'F', NULL, 0";
        else
          valeurs += fmt::format(", '{}', {}, {}", blanc ? "B" : "N", partenaire, r == 5 ? 0 : blanc ? 1 : 3);
      }
      c.cursor().execute(fmt::format("INSERT INTO JOUEUR ({}) VALUES ({})", colonnes, valeurs));
    }
    tx.valider();
    return f;
  }();
  return std::make_unique<qovi::db::Tournoi>(chemin, true);
}

struct Onglet {
  Onglet() {
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("bench"), wxDefaultPosition, wxSize(1500, 900));
    auto* boite = cree<wxBoxSizer>(wxHORIZONTAL);
    for (wxListCtrl*& l : {std::ref(inscrits), std::ref(indispo), std::ref(tables)}) {
      l = cree<wxListCtrl>(cadre, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
      boite->Add(l, 1, wxEXPAND);
    }
    cadre->SetSizer(boite);
    cadre->Show();
  }
  ~Onglet() { cadre->Destroy(); }
  wxFrame* cadre;
  wxListCtrl* inscrits = nullptr;
  wxListCtrl* indispo = nullptr;
  wxListCtrl* tables = nullptr;
};

// The three fills and the Pts columns' fitting as the tab's refresh runs them (the time measured: the window
// answers nothing then), each one's share as a counter, then every part left written from the event loop
// (not measured).
void ListesDeLOnglet(benchmark::State& state) {
  if (!affichage()) return state.SkipWithError("pas d'affichage X (DISPLAY)");
  const auto t = tournoi_5000();
  Onglet o;
  qovi::forms::ListeJoueurs joueurs(o.inscrits, true, [] {});
  qovi::forms::ListeIndispo indispo(o.indispo, [] {});
  qovi::forms::ListeTables tables(o.tables, [] {});
  const qovi::forms::ChoixColonnes choix = qovi::forms::choisir_colonnes(*t);
  joueurs.colonnes().afficher(choix.joueurs, choix.titres);
  tables.colonnes().afficher(choix.tables);
  bool joueurs_finis = false, tables_finies = false;
  joueurs.apres_remplissage = [&] { joueurs_finis = true; };
  tables.apres_remplissage = [&] { tables_finies = true; };
  joueurs.colonnes().ajuster_pts(false);
  tables.colonnes().ajuster_pts(false);
  double ms[4] = {0, 0, 0, 0};
  const auto mesurer = [&](int k, const auto& remplir) {
    const auto debut = Horloge::now();
    remplir();
    ms[k] += std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
  };
  for (auto _ : state) {
    mesurer(0, [&] { joueurs._remplir_joueurs(*t, {}); });
    mesurer(1, [&] { indispo._remplir(*t, {}); });
    mesurer(2, [&] { tables._remplir(*t, {}); });
    // Then the Pts columns fitted to their texts, as the tab's refresh does after the fills.
    mesurer(3, [&] {
      joueurs.colonnes().ajuster_pts_au_texte();
      indispo.colonnes().ajuster_pts_au_texte();
      tables.colonnes().ajuster_pts_au_texte();
    });
    state.PauseTiming();
    while (!(joueurs_finis && tables_finies)) wxTheApp->Dispatch();
    joueurs_finis = tables_finies = false;
    pomper();
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["joueurs_ms"] = ms[0] / n;
  state.counters["indispo_ms"] = ms[1] / n;
  state.counters["tables_ms"] = ms[2] / n;
  state.counters["pts_ms"] = ms[3] / n;
}
BENCHMARK(ListesDeLOnglet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
