// The fixture of the identification tests (identification_test.cpp, identification_auto_test.cpp): a
// federation base and an event on real files, the rows to identify, and checks of what was written.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "appariement/configuration/parametres.h"
#include "essai/essai_ui.h"
#include "event_players/actions/essai_fichiers.h"
#include "ffe/ffe.h"
#include "inscriptions/base_essai.h"
#include "inscriptions/dialogues/essai_dialogues.h"
#include "inscriptions/nettoyage.h"
#include "services/reglages/config.h"

namespace qovi::forms::event_players::essai {

// Base: MARTIN Paul A11111, DUBOIS Léa B22222, PETIT Luc without code, DURAND Marc D44444, LEROY
// Anne twice, ROUX Jean F77777, GARCIA Hugo G88888.
// A: MARTIN Paul (registered, with contact data) and DUBOIS Léa (not registered); B: PETIT Luc;
// waiting: DURAND Marc, GARCIA Hugo, LEROY Anne, NOIR Zoé, BLANC Eve, ROUX Jean typed with
// DUBOIS's code.
class Identification : public ActionsEvenement {
 protected:
  void SetUp() override {
    ancien_xni_ = appariement::app_xni();
    appariement::definir_app_xni(donnees_ / "qovi.xni");
    app::recharger_config();
    db::inscriptions::essai::creer_base_ffe(base_,
                                            {{1, "A11111", "MARTIN", "Paul", "SenM", "", 10},
                                             {2, "B22222", "DUBOIS", "Léa", "SenF"},
                                             {3, "", "PETIT", "Luc"},
                                             {4, "D44444", "DURAND", "Marc"},
                                             {5, "E55555", "LEROY", "Anne", "SenF"},
                                             {6, "E66666", "LEROY", "Anne", "SenF"},
                                             {7, "F77777", "ROUX", "Jean"},
                                             {8, "G88888", "GARCIA", "Hugo"}},
                                            {{10, "Échiquier Messin"}});
    app::config().set("ffe_path", base_.string());
    app::ffe::changer_base();
    ActionsEvenement::SetUp();
  }
  void TearDown() override {
    ActionsEvenement::TearDown();
    app::ffe::fermer();
    appariement::definir_app_xni(ancien_xni_);
  }
  void remplir() override {
    db::Fiche martin = carte("MARTIN", "Paul", "A11111");
    for (const auto& [cle, v] : {std::pair{"Tel", "0601020304"},
                                 {"EMail", "paul@exemple.fr"},
                                 {"Commentaire", "végétarien"},
                                 {"Adresse", "1 rue Haute"},
                                 {"CP", "57000"}})
      martin[cle] = std::string(v);
    ajouter(a, martin);
    inscrire(martin, reg::AFFECTE, "A", [](reg::Inscription& ins) {
      ins.Saisie = {{"nom", "Martin"}, {"prenom", "Paul"}, {"code", "A11111"}, {"club", "Metz"}};
    });
    ajouter(a, carte("DUBOIS", "Léa", "B22222"));
    const auto attendre = [&](const std::filesystem::path& f, const db::Fiche& c, std::string_view etat,
                              const std::string& t,
                              const std::function<void(reg::Inscription&)>& retouche = {}) {
      ajouter(f, c);
      inscrire(c, etat, t, retouche);
    };
    // Created by hand: a reference of its own, so that the registration finds its player.
    std::int64_t main = 10'000'000;
    attendre(b, carte("PETIT", "Luc", "", ++main), reg::AFFECTE, "B");
    attendre(attente, carte("DURAND", "Marc", "D44444"), reg::RESERVE, "");
    attendre(attente, carte("GARCIA", "Hugo", "G88888"), reg::RESERVE, "");
    attendre(attente, carte("LEROY", "Anne", "", ++main), reg::RESERVE, "");
    attendre(attente, carte("NOIR", "Zoé", "", ++main), reg::RESERVE, "");
    attendre(attente, carte("BLANC", "Eve", "", ++main), reg::RESERVE, "");
    attendre(attente, carte("ROUX", "Jean", "", ++main), reg::RESERVE, "", [](reg::Inscription& ins) {
      ins.Saisie = {{"code", "B22222"}};
    });
  }

  std::vector<Ligne> lignes(const std::vector<std::string>& noms, const std::string& tournoi = "En attente") {
    std::vector<Ligne> r;
    for (const auto& n : noms) r.push_back(ligne(n, tournoi));
    return r;
  }
  db::Fiche joueur(const std::string& tournoi, const std::string& nom) {
    const db::Tournoi t(tournoi == "A" ? a : tournoi == "B" ? b : attente);
    for (const auto* j : t.liste_joueurs())
      if (db::texte(db::champ(j->fiche, "Nom")) == nom) return j->fiche;
    ADD_FAILURE() << nom << " absent de " << tournoi;
    return {};
  }
  std::optional<reg::Inscription> inscription_de(const std::string& nom) {
    for (auto& ins : inscriptions())
      if (ins.Nom == nom) return ins;
    return std::nullopt;
  }
  // The history's last line: the date and time of now, then the text.
  static void verifier_ligne(const std::string& historique, const std::string& texte) {
    std::string derniere;
    std::istringstream lignes(historique);
    for (std::string l; std::getline(lignes, l);)
      if (!l.empty()) derniere = l;
    const std::string attendu =
        R"(\d\d/\d\d/\d{4} \d\d:\d\d )" + std::regex_replace(texte, std::regex(R"([()])"), R"(\$&)");
    EXPECT_TRUE(std::regex_match(derniere, std::regex(attendu))) << historique;
  }

  // The notice of the last automatic identification.
  const CadreNotices::Avis& avis() {
    EXPECT_FALSE(cadre->avis.empty());
    return cadre->avis.back();
  }

  ui_essai::AppData donnees_;
  std::filesystem::path base_ = donnees_ / "Data.sqlite";

 private:
  std::filesystem::path ancien_xni_;
};

}  // namespace qovi::forms::event_players::essai
