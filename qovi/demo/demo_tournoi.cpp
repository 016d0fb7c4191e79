// Makes the demo tournament file from the demo TRF: its players, and the rounds played so far.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "fichier/tournoi.h"
#include "trf/text/reader.h"

namespace {

namespace fs = std::filesystem;
namespace trf = matchloom::trf;

// White's result code in the tournament file: 1 loss, 2 draw, 3 win.
int code_blanc(trf::ResultCode r) {
  switch (r) {
    case trf::Win:
      return 3;
    case trf::Draw:
      return 2;
    default:
      return 1;
  }
}

qovi::db::Fiche fiche(const trf::PlayerLine& p) {
  const auto virgule = p.Name.find(", ");
  qovi::db::Fiche f{{"Nom", p.Name.substr(0, virgule)},
                    {"Elo", std::int64_t{p.Rating}},
                    {"Fide", std::string("F")},
                    {"Sexe", std::string(p.Sex == "f" ? "F" : "M")}};
  if (virgule != std::string::npos) f["Prenom"] = p.Name.substr(virgule + 2);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage : qovi_demo <demo.trf> <tournoi.dade>\n";
    return 2;
  }
  try {
    std::ifstream flux(argv[1], std::ios::binary);
    const trf::Document doc = trf::Read(flux);
    const fs::path cible = argv[2];
    fs::create_directories(cible.parent_path());
    fs::remove(cible);
    qovi::db::creer_tournoi(cible, {{"Nom", doc.Name},
                                    {"NbrRondes", std::to_string(doc.TotalRounds ? doc.TotalRounds : 7)},
                                    {"ClassElo", "Elo"}});
    qovi::db::Tournoi t(cible);
    std::map<std::int64_t, int> refs;
    for (const auto& p : doc.Players) refs[p.StartNumber] = t.ajouter_joueur(fiche(p));
    int jouees = 0;
    for (const auto& p : doc.Players)
      for (std::size_t r = 0; r < p.Rounds.size(); ++r) {
        const auto& g = p.Rounds[r];
        if (g.Color != trf::ColorWhite || !refs.count(g.Opponent)) continue;
        const int ronde = static_cast<int>(r) + 1;
        t.apparier(ronde, refs[p.StartNumber], refs[g.Opponent]);
        t.set_resultat(ronde, refs[p.StartNumber], code_blanc(g.Result));
        jouees = std::max(jouees, ronde);
      }
    t.set_ronde_active(jouees);
    t.close();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "qovi_demo : " << e.what() << "\n";
    return 1;
  }
}
