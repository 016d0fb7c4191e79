/*
 * Checks how import models are matched to header lines, completed, filtered, and written to and
 * read from a document. The matching tests use the built-in models with realistic headers, then
 * small invented models that isolate one rule each. The section tests work on documents in memory,
 * so no file is touched.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "import_templates/import_templates.h"

namespace qovi::db::import_templates {

// Lets GoogleTest print a model when a comparison fails. It is found through the namespace of
// Modele, so it must stay outside the unnamed namespace below.
void PrintTo(const Modele& m, std::ostream* os) {
  *os << m.nom << " :";
  for (const auto& [cle, entete] : m.colonnes) *os << " " << cle << "=[" << entete << "]";
}

namespace {

using V = std::vector<std::string>;
using C = Correspondance;

const V BILLETWEB = {"Billet",     "Codes-barres", "Commande", "Date de création",     "Catégorie",
                     "Prix",       "Payé",         "Valide",   "Montant remboursé",    "Nom",
                     "Prénom",     "Email",        "Club",     "Téléphone (Commande)", "Code FFE - #12",
                     "Commentaire"};

TEST(Predefinis, BuiltInModelsInOrder) {
  ASSERT_EQ(PREDEFINIS().size(), 2u);
  EXPECT_EQ(PREDEFINIS().begin()->first, "Billetweb");
  EXPECT_EQ(PREDEFINIS().at("Billetweb").colonnes.size(), 16u);
  EXPECT_EQ(PREDEFINIS().at("Monitico").colonnes.size(), 12u);
  EXPECT_EQ(CODES().size(), 27u);  // with the three ratings and their types
  EXPECT_EQ(CODES().front(), "billet");
  EXPECT_EQ(CODES().back(), "commentaire");
}

TEST(Reconnaitre, BuiltInModelsFromHeaderLines) {
  const Reconnaissance b = reconnaitre(PREDEFINIS(), BILLETWEB);
  EXPECT_EQ(b.nom, "Billetweb");
  EXPECT_EQ(b.correspondance.size(), 16u);
  // The model says "Code FFE", so this column is reached through the simplified header.
  EXPECT_EQ(b.correspondance.at("code"), "Code FFE - #12");  // the question number is dropped

  const V monitico = {"Référence commande",
                      "Date",
                      "Montant",
                      "Option",
                      "Nom de l'enfant",
                      "Prénom",
                      "Prénom (2)",
                      "Date de naissance",
                      "Sexe",
                      "Numéro de licence FFE",
                      "Club",
                      "Adresse email",
                      "Téléphone portable"};
  const Reconnaissance m = reconnaitre(PREDEFINIS(), monitico);
  EXPECT_EQ(m.nom, "Monitico");
  // "Prénom" and "Prénom (2)" are both present and simplify alike; the exact header settles it.
  EXPECT_EQ(m.correspondance.at("prenom"), "Prénom (2)");
  EXPECT_EQ(m.correspondance.size(), 12u);
}

TEST(Reconnaitre, NoNameFieldNoModel) {
  // All five headers belong to Billetweb, yet the model is refused because nothing supplies the
  // name.
  const Reconnaissance r = reconnaitre(PREDEFINIS(), {"Billet", "Commande", "Prix", "Club", "Email"});
  EXPECT_FALSE(r.nom);
  EXPECT_TRUE(r.correspondance.empty());
}

TEST(Reconnaitre, CountBeforeShareAndFirstOnTies) {
  Modeles m;
  m.emplace("Vide", _modele("Vide", {}));
  m.emplace("Petit", _modele("Petit", {{"nom", "Nom"}}));
  m.emplace("Jumeau", _modele("Jumeau", {{"nom", "Nom"}}));
  m.emplace("Grand", _modele("Grand", {{"nom", "Nom"}, {"prenom", "Prénom"}, {"club", "Absent"}}));
  EXPECT_EQ(reconnaitre(m, {"Nom", "Prénom"}).nom, "Grand");  // (2, 0.67) beats (1, 1.0)
  // Grand, Petit and Jumeau each map one column here. Grand's share is 1 of 3, the other two reach
  // 1 of 1, and Petit was inserted before Jumeau.
  EXPECT_EQ(reconnaitre(m, {"Nom"}).nom, "Petit");
}

TEST(Correspondance, ExactThenSimplifiedHeaders) {
  const Modele monitico = PREDEFINIS().at("Monitico");
  EXPECT_EQ(correspondance(monitico, {"Nom de l'enfant", "Prénom"}),
            (C{{"nom", "Nom de l'enfant"}, {"prenom", "Prénom"}}));
  // Neither spelling is the exact header and both simplify alike, so the first name stays
  // unmapped.
  EXPECT_EQ(correspondance(monitico, {"Nom de l'enfant", "PRENOM (a)", "prénom"}),
            (C{{"nom", "Nom de l'enfant"}}));

  // An exact header already taken leaves the later field unmapped.
  const Modele deux = _modele("d", {{"nom", "Nom"}, {"prenom", "Nom"}, {"club", "club"}});
  EXPECT_EQ(correspondance(deux, {"Nom", "Club"}), (C{{"nom", "Nom"}, {"club", "Club"}}));
}

TEST(Completer, NeverReplacesNorSharesAHeader) {
  // "X" is refused because nom is already mapped, "B" because club holds it, and the second "E"
  // because email has just claimed it.
  const C r =
      completer({{"nom", "A"}, {"club", "B"}}, {{"nom", "X"}, {"prenom", "B"}, {"email", "E"}, {"tel", "E"}});
  EXPECT_EQ(r, (C{{"nom", "A"}, {"club", "B"}, {"email", "E"}}));
}

TEST(DepuisCorrespondance, KeepsFieldsAndNamedFreeFieldsOnly) {
  // In order: a prefix without a name, a valid free field, an unknown code, and a field with an
  // empty header.
  const Modele m = depuis_correspondance("m", {{"@", "A"}, {"@x", "B"}, {"autre", "C"}, {"nom", ""}});
  EXPECT_EQ(m.colonnes, (C{{"@x", "B"}}));
}

TEST(SectionModele, WrittenAndReadBack) {
  common3::XniFile doc;
  const Modele m = _modele(
      " Paris ",
      {{"@jour", " Samedi ? "}, {"prenom", "Prénom"}, {"nom", "${HOME}"}, {"@chemin", "${env:HOME}"}});
  _ecrire_modele(doc, m);
  EXPECT_EQ(doc.sections(), V{"import Paris"});
  // Field codes come first in catalogue order, although the model lists prenom before nom; free
  // fields follow in the model's order.
  EXPECT_EQ(doc.options("import Paris"), (V{"nom", "prenom", "libre_jour", "libre_chemin"}));
  // The added HOME variable would replace ${HOME} if the reader expanded references, so the
  // comparison below proves the raw reading.
  const common3::XniFile relu = common3::loads("[vars]\nHOME = piège\n" + doc.dumps());
  EXPECT_EQ(
      _lire_modele(relu, "import Paris"),
      _modele("Paris",
              {{"nom", "${HOME}"}, {"prenom", "Prénom"}, {"@jour", "Samedi ?"}, {"@chemin", "${env:HOME}"}}));

  // Rewriting the same section with an empty model must clear the four earlier keys and leave the
  // blank placeholder.
  _ecrire_modele(doc, _modele("Paris", {}));
  EXPECT_EQ(doc.options("import Paris"), V{"nom"});
  EXPECT_EQ(_lire_modele(common3::loads(doc.dumps()), "import Paris"), _modele("Paris", {}));
}

TEST(SectionModele, OddKeysIgnored) {
  // A list, a nameless free field, a blank, an unknown key and a block are all ignored; the quoted
  // email is kept and trimmed.
  const common3::XniFile doc = common3::loads(
      "[import X]\nnom = [\n  - a\n]\nlibre_ = Z\nclub =   \nautre = Y\nprenom = {\n  - a = b\n}\nemail = \" "
      "M \"\n");
  EXPECT_EQ(_lire_modele(doc, "import X"), _modele("X", {{"email", "M"}}));
}

}  // namespace
}  // namespace qovi::db::import_templates
