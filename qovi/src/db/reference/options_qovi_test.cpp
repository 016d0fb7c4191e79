#include "reference/options_qovi.h"

#include <chrono>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "fichier/test_outils.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

class Options : public ::testing::Test {
 protected:
  void ecrire(const std::string& texte) { std::ofstream(xni, std::ios::binary | std::ios::trunc) << texte; }
  // Same size and modification time as before: the file's signature does not tell the change.
  void ecrire_en_douce(const std::string& texte) {
    const auto date = fs::last_write_time(xni);
    ecrire(texte);
    fs::last_write_time(xni, date);
  }
  test::DossierTemporaire dossier;
  fs::path xni = dossier / "qovi.xni";
  OptionsQovi options{xni};
};

struct Defauts {
  bool garder_table_trou = true;
  bool indicateur = true;
  bool controle_appariement = true;
  bool controle_ouverture = false;
  std::string niveau_visionneuse = "AVERTISSEMENT";
  std::string affichage_fixe = "numero";
};

void attendre_defauts(const OptionsQovi& o, const std::string& contexte) {
  const Defauts d;
  EXPECT_EQ(o.garder_table_trou(), d.garder_table_trou) << contexte;
  EXPECT_EQ(o.indicateur(), d.indicateur) << contexte;
  EXPECT_EQ(o.controle_appariement(), d.controle_appariement) << contexte;
  EXPECT_EQ(o.controle_ouverture(), d.controle_ouverture) << contexte;
  EXPECT_EQ(o.niveau_visionneuse(), d.niveau_visionneuse) << contexte;
  EXPECT_EQ(o.affichage_fixe(), d.affichage_fixe) << contexte;
}

TEST_F(Options, DefautsSansFichierUtilisable) {
  attendre_defauts(options, "sans fichier");
  EXPECT_EQ(options.valeur("garder_table_trou"), std::nullopt);
  for (const std::string texte :
       {"[autre]\ngarder_table_trou = non\n", "[general]\n", "[general]\ngarder_table_trou = non\n[general\n",
        "[general]\ngarder_table_trou = non\xff\n", "[general]\ngarder_table_trou = [\n  - non\n]\n"}) {
    ecrire(texte);
    attendre_defauts(options, texte);
  }
}

TEST_F(Options, LectureDesMots) {
  using Lecture = std::function<std::string(const OptionsQovi&)>;
  const auto booleen = [](bool (OptionsQovi::*op)() const) -> Lecture {
    return [op](const OptionsQovi& o) { return (o.*op)() ? "vrai" : "faux"; };
  };
  const Lecture garder = booleen(&OptionsQovi::garder_table_trou);
  const Lecture indicateur = booleen(&OptionsQovi::indicateur);
  const Lecture ouverture = booleen(&OptionsQovi::controle_ouverture);
  const Lecture controle = booleen(&OptionsQovi::controle_appariement);
  const Lecture niveau = &OptionsQovi::niveau_visionneuse;
  const Lecture affichage = &OptionsQovi::affichage_fixe;
  struct Cas {
    std::string general;
    Lecture lecture;
    std::string attendu;
  };
  const Cas cas[] = {
      {"garder_table_trou = non", garder, "faux"},
      {"garder_table_trou = off", garder, "faux"},
      {"garder_table_trou = \"FAUX \"", garder, "faux"},
      {"garder_table_trou = oui", garder, "vrai"},
      {"garder_table_trou = peut-être", garder, "vrai"},
      {"garder_table_trou =", garder, "vrai"},
      {"controle_appariement = 0", controle, "faux"},
      {"controle_appariement = bof", controle, "vrai"},
      {"controle_ouverture = oui", ouverture, "vrai"},
      {"controle_ouverture = 0", ouverture, "faux"},
      {"controle_ouverture =", ouverture, "faux"},
      {"indiquer_menu = off", indicateur, "faux"},
      {"indicateur = 1\nindiquer_menu = 0", indicateur, "vrai"},
      {"indicateur =\nindiquer_menu = non", indicateur, "faux"},
      {"indicateur = non\nindiquer_menu = oui", indicateur, "faux"},
      {"affichage_fixe = Double", affichage, "double"},
      {"affichage_fixe = initial", affichage, "initial"},
      {"affichage_fixe = ailleurs", affichage, "numero"},
      {"garder_table_trou = 0\naffichage_fixe = initial", affichage, "numero"},
      {"niveau_visionneuse = info", niveau, "INFO"},
      {"niveau_visionneuse = \" Debug \"", niveau, "DEBUG"},
      {"niveau_visionneuse = bavard", niveau, "AVERTISSEMENT"},
  };
  for (const auto& c : cas) {
    ecrire("[general]\n" + c.general + "\n");
    EXPECT_EQ(c.lecture(options), c.attendu) << c.general;
  }
}

TEST_F(Options, ValeurTexteNettoyee) {
  ecrire("[vars]\nbase = Double\n[general]\nx = \"  a b  \"\naffichage_fixe = ${base}\nl = [\n  - a\n]\n");
  EXPECT_EQ(options.valeur("x"), "a b");
  EXPECT_EQ(options.affichage_fixe(), "double");
  EXPECT_EQ(options.valeur("l"), std::nullopt);
  EXPECT_EQ(options.valeur("absente"), std::nullopt);
}

TEST_F(Options, RelitSeulementQuandLaSignatureChange) {
  ecrire("[general]\ngarder_table_trou = non\n");
  EXPECT_FALSE(options.garder_table_trou());
  ecrire_en_douce("[general]\ngarder_table_trou = oui\n");
  EXPECT_FALSE(options.garder_table_trou()) << "reparsed an unchanged signature";
  ecrire("[general]\ngarder_table_trou = 1\n");
  EXPECT_TRUE(options.garder_table_trou());
}

TEST_F(Options, ErreurDeSyntaxeCorrigee) {
  ecrire("[general]\ncontrole_ouverture = oui\n[general\n");
  EXPECT_FALSE(options.controle_ouverture());
  ecrire("[general]\ncontrole_ouverture = oui\n");
  EXPECT_TRUE(options.controle_ouverture());
}

TEST_F(Options, FichierSupprimePuisRevenuAvecLaMemeSignature) {
  ecrire("[general]\ncontrole_appariement = non\n");
  EXPECT_FALSE(options.controle_appariement());
  const auto date = fs::last_write_time(xni);
  fs::remove(xni);
  EXPECT_TRUE(options.controle_appariement());
  // Back with the very signature parsed before: the parsed values serve again, without a parse.
  ecrire("[general]\ncontrole_appariement = oui\n");
  fs::last_write_time(xni, date);
  EXPECT_FALSE(options.controle_appariement());
}

}  // namespace
}  // namespace qovi::db
