// Models of accelerated systems in the arbiter's data folder and in exported files.
#include "acceleration/acceleration_templates.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "fichier/test_outils.h"
#include "reference/qovidata.h"

namespace qovi::db::acceleration_templates {
namespace {

namespace fs = std::filesystem;
using Textes = std::vector<std::string>;

// Compared byte for byte with what exporter writes for modele("Open A"), so the indentation, the
// blank line after [general] and the order of the keys all count.
const std::string EXEMPLE =
    "[general]\n"
    "format = 1\n"
    "\n"
    "[acceleration Open A]\n"
    "groupes = [\n"
    "    - A ; elo >= base1\n"
    "    - B\n"
    "]\n"
    "points = [\n"
    "    - A ; ronde = 1-2 ; 1\n"
    "    - A ; ronde = 3-4 ; 0.5\n"
    "]\n"
    "sans_points = 0\n";

// The default rules are those spelled out in EXEMPLE, so the two have to change together. Tests
// that look at one part of a model override that part and keep the rest.
Json modele(const std::string& nom, Textes groupes = {"A ; elo >= base1", "B"},
            Textes points = {"A ; ronde = 1-2 ; 1", "A ; ronde = 3-4 ; 0.5"}, int sans_points = 0) {
  return custom_acceleration::vers_dict(nom, groupes, points, sans_points);
}

// Binary mode keeps line endings as they are stored, which the exact comparisons need. A file that
// can't be opened reads as an empty text, not as an error.
std::string contenu(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Replaces whatever the file held. The stream is a temporary, flushed and closed at the end of the
// statement, so a read on the next line sees the whole text.
void ecrire(const fs::path& p, const std::string& texte) { std::ofstream(p, std::ios::binary) << texte; }

// Json keeps insertion order, so comparing this list checks the order of the models as well as
// their presence.
Textes noms(const Json& collection) {
  Textes n;
  for (const auto& [nom, m] : collection.items()) n.push_back(nom);
  return n;
}

const Textes NOMS_PREDEFINIS = {"Haley", "Haley dégressif", "S.A.D.", "Niçois", "Baku", "Haley 2"};

// SetUp creates the folder of the settings file but not the one that holds the models; a test that
// needs it calls creer_dossier. The member d has to stay declared before xni, whose initialiser
// uses it.
class Modeles : public ::testing::Test {
 protected:
  test::DossierTemporaire d;
  fs::path xni = d / "app/qovi.xni";
  fs::path fichier;
  void SetUp() override {
    fs::create_directories(xni.parent_path());
    fichier = chemin_fichier(xni);
  }
  void creer_dossier() { fs::create_directories(fichier.parent_path()); }
};

// A name is refused when it is blank, holds a bracket or a line break inside, or equals a
// predefined name in the same case: "Haley" is taken, "haley" is free. Blanks and line breaks
// around it do no harm. In a slug, accents go and other signs turn into single underscores trimmed
// at the ends, so "S.A.D." gives "s_a_d", while hyphens and underscores already typed stay. "*"
// leaves nothing, hence the fallback word.
TEST(Noms, NomValideEtSlug) {
  const std::pair<std::string, bool> cas[] = {
      {"", false},        {"  \t", false},    {"Open [A]", false},   {"a]", false},
      {"Open\nA", false}, {"Open\rA", false}, {"Haley", false},      {"Niçois", false},
      {"haley", true},    {"NIÇOIS", true},   {"  Open A \n", true},
  };
  for (const auto& [nom, valide] : cas) EXPECT_EQ(nom_valide(nom), valide) << nom;
  const std::pair<std::string, std::string> slugs[] = {
      {"Haley dégressif", "haley_degressif"},
      {"S.A.D.", "s_a_d"},
      {"Niçois", "nicois"},
      {"Open A", "open_a"},
      {"Straße", "strasse"},
      {"*", "acceleration"},
      {"  --Open__B-- ", "--open__b--"},
  };
  for (const auto& [nom, s] : slugs) EXPECT_EQ(slug(nom), s) << nom;
  EXPECT_EQ(EXTENSION, ".acceleration.xni");
}

TEST_F(Modeles, ExporterDonneLeTexteExact) {
  fs::path p = d / ("open_a" + std::string(EXTENSION));
  exporter(modele("Open A"), p);
  EXPECT_EQ(contenu(p), EXEMPLE);
  Json relu = lire_fichier(p);
  EXPECT_EQ(noms(relu), Textes{"Open A"});
  EXPECT_EQ(relu["Open A"], modele("Open A"));

  // Lines are written as they stand and read back trimmed, blank ones dropped.
  Json brut = {
      {"nom", " Open B "}, {"groupes", {" A ", "", "B"}}, {"points", Json::array()}, {"sans_points", 2}};
  exporter(brut, p);
  EXPECT_EQ(lire_fichier(p)["Open B"], modele("Open B", {"A", "B"}, {}, 2));
  exporter(custom_acceleration::PREDEFINIS["Haley"], p);
  // The same path has now been written three times and holds one model: an export replaces the
  // file and doesn't add to it. It also takes "Haley", a name that enregistrer refuses.
  EXPECT_EQ(noms(lire_fichier(p)), Textes{"Haley"});
  // A bracket would close the section header too early, so the document layer refuses it with its
  // own error type, unlike the invalid_argument of enregistrer.
  EXPECT_THROW(exporter(modele("Open ] A"), p), common3::XniError);
  EXPECT_THROW(exporter(modele("Open A"), d / "absent/x.acceleration.xni"), std::exception);
}

// Without a file, reading gives an empty collection and tous still offers the predefined models.
// Both writing calls fail instead of creating the folder, which the last check confirms.
TEST_F(Modeles, SansFichierNiDossier) {
  EXPECT_TRUE(lire(xni).empty());
  EXPECT_EQ(noms(tous(xni)), NOMS_PREDEFINIS);
  EXPECT_THROW(enregistrer(xni, modele("Open A")), std::system_error);
  EXPECT_THROW(supprimer(xni, "Open A"), std::system_error);
  EXPECT_FALSE(fs::exists(fichier.parent_path()));
}

// Only a lower-case prefix followed by a blank marks a model, so the first two sections are
// ignored. Extra blanks before the name are trimmed, and a section with no name left is dropped.
TEST_F(Modeles, LectureDesSections) {
  creer_dossier();
  ecrire(fichier,
         "[general]\nformat = 1\n\n"
         "[Acceleration Open A]\ngroupes = [\n    - A\n]\n\n"
         "[accelerationOpenA]\ngroupes = [\n    - A\n]\n\n"
         "[acceleration    Open A]\ngroupes = [\n    - A ; elo >= base1\n    -   \n    -  B \n]\n"
         "sans_points = deux\n\n"
         "[acceleration    ]\ngroupes = [\n    - A\n]\n\n"
         "[acceleration Plat]\ngroupes = A\nsans_points = 2.5\n\n"
         "[acceleration Haley]\ngroupes = [\n    - X\n]\n\n"
         "[acceleration Open A]\ngroupes = [\n    - C\n]\nsans_points = 3\n");
  Json m = lire(xni);
  // "Open A" appears twice: the later section supplies the content, yet the name keeps the place
  // of the first.
  EXPECT_EQ(noms(m), (Textes{"Open A", "Plat", "Haley"}));
  EXPECT_EQ(m["Open A"], modele("Open A", {"C"}, {}, 3));
  // A plain value where a list is expected reads as an empty list, and 2.5, not being a whole
  // number, reads as 0. Neither stops the reading of the other models.
  EXPECT_EQ(m["Plat"], modele("Plat", {}, {}, 0));

  Json t = tous(xni);
  EXPECT_EQ(noms(t),
            (Textes{"Haley", "Haley dégressif", "S.A.D.", "Niçois", "Baku", "Haley 2", "Open A", "Plat"}));
  // A model of the file that bears a predefined name takes over its content but stays at its place
  // in the list.
  EXPECT_EQ(t["Haley"]["groupes"], Json({"X"}));
}

TEST_F(Modeles, FichierIllisible) {
  creer_dossier();
  ecrire(fichier, "[general\nformat = 1\n");
  EXPECT_THROW(lire(xni), common3::XniError);
  // A malformed file hides the arbiter's models without taking away the predefined ones. Saving
  // has to fail here, since writing would replace text that nobody could read back.
  EXPECT_EQ(noms(tous(xni)), NOMS_PREDEFINIS);
  EXPECT_THROW(enregistrer(xni, modele("Open A")), common3::XniError);
  EXPECT_EQ(contenu(fichier), "[general\nformat = 1\n");
  // Not UTF-8: that error is the caller's, not an empty list.
  ecrire(fichier, "[acceleration \xE9t\xE9]\n");
  // XniError is caught first so that it counts as a failure; only another runtime_error passes.
  try {
    tous(xni);
    ADD_FAILURE();
  } catch (const common3::XniError&) {
    ADD_FAILURE();
  } catch (const std::runtime_error&) {
  }
}

TEST_F(Modeles, EnregistrerEtSupprimer) {
  creer_dossier();
  EXPECT_THROW(enregistrer(xni, modele("Haley")), std::invalid_argument);
  try {
    enregistrer(xni, modele(" Open [A] "));
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    // The message quotes the name as it was passed, blanks included, which explains the doubled
    // spaces inside the quotation marks.
    EXPECT_STREQ(e.what(), "Nom de modèle invalide : «  Open [A]  »");
  }
  EXPECT_FALSE(fs::exists(fichier));

  enregistrer(xni, modele("  Open A  "));
  enregistrer(xni, modele("Open B", {"X"}, {}, 1));
  EXPECT_EQ(noms(lire(xni)), (Textes{"Open A", "Open B"}));
  // Comments and other sections survive; a replaced model moves to the end.
  std::string texte = contenu(fichier);
  // The note and the foreign section land right after the model about to be replaced, where
  // removing too many lines would take them along.
  texte.insert(texte.find("[acceleration Open B]"), "; mes notes\n[autre]\ncle = 1\n\n");
  ecrire(fichier, texte);
  enregistrer(xni, modele("Open A", {"Z"}));
  EXPECT_EQ(noms(lire(xni)), (Textes{"Open B", "Open A"}));
  EXPECT_EQ(lire(xni)["Open A"]["groupes"], Json({"Z"}));
  EXPECT_NE(contenu(fichier).find("; mes notes\n[autre]\ncle = 1\n"), std::string::npos);

  std::string avant = contenu(fichier);
  supprimer(xni, "Inconnu");
  // Removing an unknown name leaves the bytes as they were and raises nothing.
  EXPECT_EQ(contenu(fichier), avant);
  supprimer(xni, " Open B");  // names are used as passed
  EXPECT_EQ(noms(lire(xni)), (Textes{"Open B", "Open A"}));
  supprimer(xni, "Open B");
  EXPECT_EQ(noms(lire(xni)), Textes{"Open A"});
}

TEST_F(Modeles, SectionGeneralAjoutee) {
  creer_dossier();
  ecrire(fichier, "[acceleration Open A]\ngroupes = [\n    - A\n]\n");
  enregistrer(xni, modele("Open B"));
  std::string t = contenu(fichier);
  // The missing [general] section is added after what the file already holds, not put at its head.
  EXPECT_LT(t.find("[acceleration Open A]"), t.find("[general]"));
  EXPECT_NE(t.find("[general]\nformat = 1\n"), std::string::npos);

  fs::remove(fichier);
  // With the folder present but no file, even a removal that finds nothing writes a file with the
  // format section alone.
  supprimer(xni, "Open A");
  EXPECT_EQ(contenu(fichier), "[general]\nformat = 1\n");
}

// A higher format number still lets the models be read and offered, but saving and removing are
// both refused with the same message, before the file is touched.
TEST_F(Modeles, FormatPlusRecent) {
  creer_dossier();
  const std::string texte = "[general]\nformat = 2\n\n[acceleration Open A]\ngroupes = [\n    - A\n]\n";
  ecrire(fichier, texte);
  EXPECT_EQ(noms(lire(xni)), Textes{"Open A"});
  EXPECT_EQ(noms(tous(xni)).back(), "Open A");
  const std::string message =
      "accelerations.xni vient d'une version plus récente de qovi : il n'est pas modifié par cette version "
      "(modèles "
      "lus seulement).";
  for (auto action : {std::function<void()>([&] { enregistrer(xni, modele("Open B")); }),
                      std::function<void()>([&] { supprimer(xni, "Open A"); })}) {
    try {
      action();
      ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  EXPECT_EQ(contenu(fichier), texte);
}

}  // namespace
}  // namespace qovi::db::acceleration_templates
