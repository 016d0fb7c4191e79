// Makes the demo tournament file from the demo TRF: its header (place, dates, arbiter, time control), its
// players with their federations, titles and FIDE ids, and the rounds played so far.
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "export/editions/listes_joueurs.h"
#include "fichier/tournoi.h"
#include "reference/referentiel_texte.h"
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

// A TRF date, "2026/12/12" in the header or "26/12/12" for a round, as the tournament file writes it:
// "12/12/2026". Empty when it is not a date.
std::string date_fichier(const std::string& trf) {
  int annee = 0, mois = 0, jour = 0;
  if (std::sscanf(trf.c_str(), "%d/%d/%d", &annee, &mois, &jour) != 3) return "";
  return fmt::format("{:02}/{:02}/{}", jour, mois, annee < 100 ? 2000 + annee : annee);
}

// The card's code of a FIDE title ("GM" -> "g"); none for a title the card has no code for.
std::string code_titre(const std::string& titre) {
  for (const auto& [code, sigle] : qovi::db::TITRES_FIDE)
    if (sigle == titre) return code;
  return "";
}

std::map<std::string, std::string> entete(const trf::Document& doc) {
  std::map<std::string, std::string> info{
      {"Nom", doc.Name},
      {"NbrRondes", std::to_string(doc.TotalRounds ? doc.TotalRounds : 7)},
      {"ClassElo", "Elo"},
      {"Lieu", qovi::db::sans_espaces(doc.City)},
      {"DateDebut", date_fichier(qovi::db::sans_espaces(doc.StartDate))},
      {"DateFin", date_fichier(qovi::db::sans_espaces(doc.EndDate))},
      {"Arbitre", qovi::db::sans_espaces(doc.ChiefArbiter)},
      {"Cadence", qovi::db::sans_espaces(doc.TimeControl)}};
  for (std::size_t r = 0; r < doc.RoundDates.size(); ++r)
    if (const auto date = date_fichier(qovi::db::sans_espaces(doc.RoundDates[r])); !date.empty())
      info["DateRd" + std::to_string(r + 1)] = date;
  return info;
}

qovi::db::Fiche fiche(const trf::PlayerLine& p) {
  const auto virgule = p.Name.find(", ");
  qovi::db::Fiche f{{"Nom", p.Name.substr(0, virgule)},
                    {"Elo", std::int64_t{p.Rating}},
                    {"Fide", std::string("F")},
                    {"Sexe", std::string(p.Sex == "f" ? "F" : "M")},
                    {"Federation", qovi::db::sans_espaces(p.Federation)},
                    {"FideCode", qovi::db::sans_espaces(p.FideID)},
                    {"FideTitre", code_titre(qovi::db::sans_espaces(p.Title))}};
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
    qovi::db::creer_tournoi(cible, entete(doc));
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
