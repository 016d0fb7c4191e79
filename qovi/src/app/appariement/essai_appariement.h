// Test helpers of the runner: a private folder holding qovi.xni, a tournament made from the blank
// model, and fake engines written as shell scripts.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appariement/configuration/parametres.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "reference/referentiel.h"

namespace qovi::appariement {
namespace fs = std::filesystem;
}

namespace qovi::appariement::test {

inline std::string lire(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void ecrire(const fs::path& p, const std::string& texte) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << texte;
}

inline std::string matchloom() { return MATCHLOOM_PROGRAMME; }

class EssaiAppariement : public ::testing::Test {
 protected:
  void SetUp() override {
    ancien_ = app_xni();
    definir_app_xni(xni());
    installer_reglages();
  }
  void TearDown() override {
    t.reset();
    definir_app_xni(ancien_);
  }

  fs::path xni() const { return dossier / "qovi.xni"; }
  void reglages(const std::string& texte) const { ecrire(xni(), texte); }

  // An executable shell script in the test folder.
  fs::path script(const std::string& nom, const std::string& corps) const {
    const auto p = dossier / nom;
    ecrire(p, "#!/bin/sh\n" + corps + "\n");
    ::chmod(p.c_str(), 0755);
    return p;
  }

  // A Swiss tournament of `joueurs` players, ratings decreasing from 2400 by 10, named after their
  // rank of addition from 0.
  void tournoi(int rondes, int joueurs, std::map<std::string, std::string> info = {}) {
    info.emplace("Nom", "Essai");
    info.emplace("NbrRondes", std::to_string(rondes));
    info.emplace("ClassElo", "Elo");
    db::creer_tournoi(dossier / "Essai.dade", info);
    t = std::make_unique<db::Tournoi>(dossier / "Essai.dade");
    for (int i = 0; i < joueurs; ++i)
      refs.push_back(t->ajouter_joueur({{"Nom", "JOUEUR" + std::to_string(i)},
                                        {"Prenom", std::string("P")},
                                        {"Elo", std::int64_t{2400 - 10 * i}},
                                        {"Fide", std::string("F")}}));
  }
  int ref(int i) const { return refs.at(static_cast<std::size_t>(i)); }
  // A board with White's result code (1 loss, 2 draw, 3 win).
  void partie(int ronde, int blanc, int noir, int code) {
    t->apparier(ronde, ref(blanc), ref(noir));
    t->set_resultat(ronde, ref(blanc), code);
  }
  fs::path out() const { return dossier / "out"; }

  db::test::DossierTemporaire dossier;
  std::unique_ptr<db::Tournoi> t;
  std::vector<int> refs;

 private:
  fs::path ancien_;
};

}  // namespace qovi::appariement::test
