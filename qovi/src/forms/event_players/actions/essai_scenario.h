// For the event players view's run through the program's window: a festival of three tournaments
// (A, B and J for the young), a few players already in them, and 200 registrants waiting, generated
// with their codes, ratings, categories and requests; the federation base that knows some of those
// without a code; readers of what the files hold.
#pragma once

#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fichier/tournoi.h"
#include "inscriptions/base_essai.h"
#include "registre/attente/fichier_attente.h"
#include "registre/identite/identite.h"

namespace qovi::forms::event_players::essai {

namespace reg = db::registre;

inline const std::vector<std::string> REGLES = {"J; cat = U08, U10, U12", "A; elo >= 1800", "B; elo >= 1000"};

struct Inscrit {
  std::string nom, prenom;
  std::string code;           // none for the registrants to identify
  std::int64_t ref_main = 0;  // the reference the import made for a registrant without a code
  std::int64_t elo = 0;       // 0: unrated
  std::string cat;            // Dade's category with the sex letter
  std::string souhait;        // the requested tournament as typed
  std::string billet;         // the ticket, one per registration; none for a player already in a tournament
  std::string tournoi;        // where he is at the start: a short name or "En attente"

  std::string nom_complet() const { return nom + " " + prenom; }
  bool jeune() const { return cat.starts_with("Ppo") || cat.starts_with("Pou") || cat.starts_with("Pup"); }

  db::Fiche fiche() const {
    db::Fiche f{{"Nom", nom}, {"Prenom", prenom}, {"Cat", cat}, {"Sexe", cat.substr(3)}};
    if (!code.empty()) f["NrFFE"] = code;
    if (ref_main) f["RefFFE"] = ref_main;
    if (elo) f["Elo"] = elo;
    return f;
  }

  // Where the requested tournament, then REGLES, send him; "En attente" when nowhere.
  std::string destination() const {
    std::string s;
    for (char c : souhait)
      if (c != ' ') s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!s.empty()) return s;
    if (jeune()) return "J";
    if (elo >= 1800) return "A";
    if (elo >= 1000) return "B";
    return std::string(reg::NOM_REGISTRE);
  }
};

// Already in the tournaments, registered with their federation code.
inline std::vector<Inscrit> deja_inscrits() {
  return {
      {"ROUSSEAU", "Marc", "A90001", 0, 2150, "SenM", "", "", "A"},
      {"FONTAINE", "Julie", "A90002", 0, 1950, "SenF", "", "", "A"},
      {"GIRARD", "Paul", "A90003", 0, 2010, "VetM", "", "", "A"},
      {"MERCIER", "Anne", "A90004", 0, 1880, "SenF", "", "", "A"},
      {"LAMBERT", "Luc", "A90005", 0, 1450, "SenM", "", "", "B"},
      {"BONNET", "Eva", "A90006", 0, 1320, "SepF", "", "", "B"},
      {"FRANCOIS", "Yves", "A90007", 0, 1600, "VetM", "", "", "B"},
      {"ROCHE", "Tom", "A90008", 0, 1100, "PouM", "", "", "J"},
      {"MEYER", "Lou", "A90009", 0, 1050, "PupF", "", "", "J"},
  };
}

// Positions among the waiting registrants: three already in a tournament (the same code), two
// without a code named as a player who has one.
inline constexpr std::array<std::pair<int, int>, 3> DOUBLES = {{{17, 0}, {58, 4}, {121, 7}}};
inline constexpr std::array<std::pair<int, int>, 2> HOMONYMES = {{{33, 1}, {144, 5}}};

// 200 waiting: every 8th young, every 40th unrated, every 25th without a code, every 20th asking
// for a tournament.
inline std::vector<Inscrit> en_attente() {
  static const char* const noms[] = {
      "ARNAUD",  "BARRE",    "CARON", "DUMAS",   "ESNAULT", "FLEURY", "GAUTIER", "HAMON",   "JOLY",  "KLEIN",
      "LEMOINE", "MARCHAND", "NOEL",  "OLIVIER", "PERRIN",  "RENAUD", "SCHMITT", "TESSIER", "VIDAL", "WEBER"};
  static const std::pair<const char*, const char*> prenoms[] = {
      {"Adam", "M"},  {"Chloé", "F"}, {"Élise", "F"},  {"Hugo", "M"}, {"Inès", "F"},
      {"Jules", "M"}, {"Léna", "F"},  {"Nathan", "M"}, {"Rose", "F"}, {"Théo", "M"}};
  static const char* const jeunes[] = {"Ppo", "Pou", "Pup", "Ben"};
  static const char* const adultes[] = {"Sen", "Sen", "Vet", "Sep"};
  const auto deja = deja_inscrits();
  std::vector<Inscrit> r;
  for (int i = 0; i < 200; ++i) {
    Inscrit x;
    x.nom = noms[i % 20];
    const auto [prenom, sexe] = prenoms[i / 20];
    x.prenom = prenom;
    x.tournoi = std::string(reg::NOM_REGISTRE);
    x.billet = fmt::format("T{:04}", i + 1);
    const bool jeune = i % 8 == 3;
    x.cat = std::string(jeune ? jeunes[(i / 8) % 4] : adultes[i % 4]) + sexe;
    x.elo = jeune ? 1000 + (i * 13) % 450 : 1000 + (i * 37) % 1400;
    if (i % 40 == 5) x.elo = 0;
    x.code = fmt::format("K{:05}", 10000 + i);
    if (i % 25 == 12) {
      x.code.clear();
      x.ref_main = reg::REF_BASE_MAX + 1 + i;
    }
    if (i % 20 == 9) x.souhait = (i / 20) % 2 ? "B" : " a ";
    r.push_back(x);
  }
  for (const auto& [i, d] : DOUBLES) {
    Inscrit& x = r[static_cast<std::size_t>(i)];
    const Inscrit& j = deja[static_cast<std::size_t>(d)];
    x.nom = j.nom, x.prenom = j.prenom, x.code = j.code, x.elo = j.elo, x.cat = j.cat;
    x.billet.clear();
  }
  for (const auto& [i, d] : HOMONYMES) {
    Inscrit& x = r[static_cast<std::size_t>(i)];
    const Inscrit& j = deja[static_cast<std::size_t>(d)];
    x.nom = j.nom, x.prenom = j.prenom, x.cat = j.cat;
    x.code.clear();
    x.ref_main = reg::REF_BASE_MAX + 1 + i;
  }
  return r;
}

// The federation base: each registrant without a code once, except one twice (two namesakes) and
// one missing; the namesakes of the players with a code are not there either.
inline constexpr std::size_t NE_DEUX_FOIS = 62, ABSENT = 187;
inline std::string code_base(std::size_t position) { return fmt::format("L{:05}", 500 + position); }
inline void creer_base(const std::filesystem::path& chemin, const std::vector<Inscrit>& attente) {
  std::vector<db::inscriptions::essai::JoueurBase> joueurs;
  for (std::size_t i = 0; i < attente.size(); ++i) {
    const Inscrit& x = attente[i];
    if (!x.code.empty() || x.nom == "FONTAINE" || x.nom == "BONNET" || i == ABSENT) continue;
    joueurs.emplace_back(static_cast<int>(500 + i), code_base(i), x.nom, x.prenom, x.cat);
    if (i == NE_DEUX_FOIS) joueurs.emplace_back(900, "L00900", x.nom, x.prenom, x.cat);
  }
  db::inscriptions::essai::creer_base_ffe(chemin, joueurs, {});
}

// The players of a file as they stand on disk, by full name (namesakes both kept).
inline std::multimap<std::string, db::Fiche> sur_disque(const std::filesystem::path& fichier) {
  const db::Tournoi t(fichier, true);
  std::multimap<std::string, db::Fiche> r;
  for (const db::Joueur* j : t.liste_joueurs()) r.emplace(j->nom_complet(), j->fiche);
  return r;
}

// The registrations on disk by ticket; those without one by full name.
inline std::map<std::string, reg::Inscription> inscriptions_sur_disque(const std::filesystem::path& attente) {
  db::Tournoi t(attente, true);
  reg::Registre registre(attente, &t);
  std::map<std::string, reg::Inscription> r;
  for (auto& ins : registre.inscriptions()) {
    const std::string cle = ins.Billet.empty() ? ins.nom_complet() : ins.Billet;
    r.emplace(cle, std::move(ins));
  }
  return r;
}

}  // namespace qovi::forms::event_players::essai
