// Registration records filled from imported lines, and tickets missing from a new file, on the
// waiting-list file of a real event of two tournaments.
#include "inscriptions/import/enregistrements.h"

#include <gtest/gtest.h>

#include "registre/rapprochement/essai_evenement.h"

namespace qovi::forms::registration_import {
namespace {

// The confidence is a member of the request, not one of its values. Left empty, it must not
// replace a stored one.
ins::Demande demande(ins::Valeurs valeurs, std::string confiance = "") {
  ins::Demande d(1, std::move(valeurs));
  d.confiance = std::move(confiance);
  return d;
}

// Applies two lines to the same record. The first has an empty price, the second has neither
// ticket nor date, and the stored values must survive both.
TEST(RemplirInscription, ValeursVidesGardees) {
  reg::Inscription ins;
  ins.Prix = "20";
  ins.Billet = "B1";
  ins.Confiance = "sur";
  _remplir_inscription(ins, demande({{"billet", "B1"}, {"prix", ""}, {"date", "03/02/2024 10:30"}}),
                       "import a.csv");
  EXPECT_EQ(ins.Prix, "20");
  EXPECT_EQ(ins.Confiance, "sur");
  ASSERT_TRUE(ins.DateInscription);
  // The date is read day first: 03/02/2024 is 3 February, and the absent seconds become 0.
  EXPECT_EQ(*ins.DateInscription, (db::DateHeure{{2024, 2, 3}, 10, 30, 0}));

  _remplir_inscription(ins,
                       demande({{"prix", "25"}, {"tournoi", "A"}, {"commentaire", "végétarien"}}, "probable"),
                       "import b.csv");
  EXPECT_EQ(ins.Prix, "25");
  EXPECT_EQ(ins.Souhait, "A");
  EXPECT_EQ(ins.Remarque, "végétarien");
  EXPECT_EQ(ins.Confiance, "probable");
  EXPECT_EQ(ins.Billet, "B1");
  ASSERT_TRUE(ins.DateInscription);  // a line without a date keeps the stored one
  EXPECT_EQ(ins.Source, "import a.csv");
}

// The typed values describe the last line only. After a line that holds just an email, nothing of
// Dupont may remain, unlike the other fields, which are kept.
TEST(RemplirInscription, SaisieRemplaceeJamaisFusionnee) {
  reg::Inscription ins;
  _remplir_inscription(ins, demande({{"sexe", "F"}, {"nom", "Dupont"}, {"club", ""}, {"prenom", "Léa"}}),
                       "s");
  // Comparing the dumped text also checks the order of the keys, which differs from the order
  // given in the request. The empty club leaves no key.
  EXPECT_EQ(ins.Saisie.dump(), R"({"nom":"Dupont","prenom":"Léa","sexe":"F"})");
  _remplir_inscription(ins, demande({{"email", "x@y.fr"}}), "s");
  EXPECT_EQ(ins.Saisie, reg::Carte::object());
}

// A name starting with @ is a free field, stored under champs without that sign. The blank @repas
// keeps the stored oui, and the mark beside champs is untouched.
TEST(RemplirInscription, ChampsLibres) {
  reg::Inscription ins;
  ins.Extra = {{"manquant", "v1.csv"}, {"champs", {{"repas", "oui"}, {"hotel", "non"}}}};
  _remplir_inscription(ins, demande({{"nom", "X"}, {"@hotel", "oui"}, {"@repas", "  "}}), "s");
  EXPECT_EQ(ins.Extra.dump(), R"({"manquant":"v1.csv","champs":{"repas":"oui","hotel":"oui"}})");
  // With only empty free values there is nothing to merge, so Extra must come out identical.
  const auto avant = ins.Extra;
  _remplir_inscription(ins, demande({{"nom", "X"}, {"@hotel", ""}}), "s");
  EXPECT_EQ(ins.Extra, avant);
}

TEST(RemplirInscription, SourceGardee) {
  reg::Inscription ins;
  ins.Source = "ajout direct";
  _remplir_inscription(ins, demande({{"nom", "X"}}), "import a.csv");
  EXPECT_EQ(ins.Source, "ajout direct");
}

// Each helper opens its own registry on the same waiting-list file, so the assertions see what was
// really stored and not a copy left in memory.
class Manquants : public ::testing::Test, protected db::registre::test::EssaiEvenement {
 protected:
  // The default source carries the import prefix, without which noter_manquants skips the record.
  reg::Inscription inscrire(const std::string& nom, const std::string& billet, std::string_view etat,
                            const std::string& tournoi = "", const std::string& source = "import v1.csv") {
    reg::Registre r(attente);
    reg::Inscription ins;
    ins.prendre_fiche(carte(nom, "Jean"));
    ins.Billet = billet;
    ins.Etat = std::string(etat);
    ins.Tournoi = tournoi;
    ins.Source = source;
    r.enregistrer(ins);
    return ins;
  }
  std::vector<reg::Inscription> lues() { return reg::Registre(attente).inscriptions(); }
  // Adds one line per ticket after the lines given, and reads the records just before the pass, as
  // an import does before it applies its file.
  std::vector<std::string> importer(const std::vector<std::string>& billets, const std::string& fichier,
                                    std::vector<Ligne> lignes_ = {}) {
    for (const auto& b : billets) lignes_.emplace_back(demande({{"nom", "N"}, {"billet", b}}));
    reg::Registre r(attente);
    return noter_manquants(r, r.inscriptions(), lignes_, fichier);
  }
  static std::string marque(const reg::Inscription& ins) { return ins.Extra.value("manquant", ""); }
};

// Of six records only the first two get marked: B3 and B4 have a state that is neither placed nor
// waiting, B5 was not imported, and B6 is in the file.
TEST_F(Manquants, MarqueUneFoisEtRetire) {
  inscrire("AFFECTE", "B1", reg::AFFECTE, "A");
  inscrire("RESERVE", " B2", reg::RESERVE);
  inscrire("RETIRE", "B3", reg::RETIRE, "B");
  inscrire("DESINSCRIT", "B4", reg::DESINSCRIT);
  inscrire("DIRECT", "B5", reg::AFFECTE, "A", "ajout direct");
  inscrire("PRESENT", "B6", reg::RESERVE);

  // The file writes the ticket with a trailing blank and the record without one. Both sides are
  // trimmed, so B6 counts as present.
  EXPECT_EQ(importer({"B6 "}, "v2.csv"),
            (std::vector<std::string>{"AFFECTE Jean (affecté à A)", "RESERVE Jean (à affecter)"}));
  auto l = lues();
  EXPECT_EQ(marque(l[0]), "v2.csv");
  EXPECT_EQ(marque(l[1]), "v2.csv");
  EXPECT_TRUE(l[1].Historique.ends_with(" billet absent de l'import v2.csv\n"));
  // Indexes follow the order of the inscrire calls above: 2 to 5 are RETIRE, DESINSCRIT, DIRECT
  // and PRESENT.
  for (std::size_t i : {2, 3, 4, 5}) EXPECT_TRUE(l[i].Extra.empty()) << i;

  // Missing again: the first file's name stays, nothing reported again.
  EXPECT_TRUE(importer({"B6"}, "v3.csv").empty());
  EXPECT_EQ(marque(lues()[0]), "v2.csv");

  // Back (written with blanks on the other side): the mark goes, one history line comes.
  EXPECT_TRUE(importer({"B2", "B6"}, "v4.csv").empty());
  l = lues();
  EXPECT_FALSE(l[1].Extra.contains("manquant"));
  EXPECT_TRUE(l[1].Historique.ends_with(" billet de nouveau présent (import v4.csv)\n"));
  EXPECT_EQ(marque(l[0]), "v2.csv");
}

// The import of v2.csv sets a mark first, so that the two files without tickets could wrongly
// remove it as well as add a history line.
TEST_F(Manquants, FichierSansBilletNeTouchePasAuxMarques) {
  inscrire("AFFECTE", "B1", reg::AFFECTE, "A");
  importer({"B9"}, "v2.csv");
  const auto avant = lues();
  EXPECT_TRUE(importer({"", "  "}, "v3.csv").empty());
  EXPECT_TRUE(importer({}, "v3.csv").empty());
  EXPECT_EQ(lues()[0].Historique, avant[0].Historique);
  EXPECT_EQ(marque(lues()[0]), "v2.csv");
}

// The list read before the import still holds ticket B1 and no price, while the stored record has
// B7 and 30. Marking the older copy would write B1 back and lose the price.
TEST_F(Manquants, CopieMiseAJourParLImport) {
  const auto stockee = inscrire("AFFECTE", "B1", reg::AFFECTE, "A");
  // This import has just updated the record of its line B7 (same Id) and stored it.
  reg::Inscription mise_a_jour = stockee;
  mise_a_jour.Billet = "B7";
  mise_a_jour.Prix = "30";
  { reg::Registre(attente).enregistrer(mise_a_jour); }
  std::vector<Ligne> l;
  l.emplace_back(demande({{"nom", "N"}, {"billet", "B8"}}));
  // The line's own ticket is B8, so B7 is missing from the file and the record must be marked. The
  // request only points to the record, which has to outlive the call.
  l.back().demande.deja = &mise_a_jour;
  const std::vector<reg::Inscription> avant_import{stockee};
  reg::Registre r(attente);
  EXPECT_EQ(noter_manquants(r, avant_import, l, "v2.csv").size(), 1u);
  const auto lue = r.inscriptions().at(0);
  EXPECT_EQ(lue.Prix, "30");
  EXPECT_EQ(lue.Billet, "B7");
  EXPECT_EQ(marque(lue), "v2.csv");
}

}  // namespace
}  // namespace qovi::forms::registration_import
