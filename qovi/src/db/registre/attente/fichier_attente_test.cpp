// The waiting-list file on real tournament files through the ODBC driver.
#include "registre/attente/fichier_attente.h"

#include <gtest/gtest.h>

#include <functional>

#include "fichier/test_outils.h"
#include "reference/complement.h"

namespace qovi::db::registre {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder with a bare tournament file that has neither registry table yet.
class FichierAttente : public ::testing::Test {
 protected:
  // Declared before chemin, whose initialiser uses it.
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "attente.dade";

  void SetUp() override { creer_tournoi(chemin, {{"Nom", "Attente"}}); }

  // Opens a connection of its own for each statement, so it sees what is really stored and can
  // play the part of another program. Statements that return no columns, such as UPDATE, give an
  // empty list instead of a fetch.
  std::vector<Ligne> sql(const std::string& requete, const std::vector<Valeur>& parametres = {}) {
    Connexion c = connect_access(chemin);
    auto cur = c.cursor();
    cur.execute(requete, parametres);
    return cur.colonnes().empty() ? std::vector<Ligne>{} : cur.fetchall();
  }
  // Names come in the order of the table, which the tests on added columns depend on.
  std::vector<std::string> colonnes() {
    Connexion c = connect_access(chemin);
    std::vector<std::string> noms;
    for (const auto& d : c.colonnes("QOVI_INSCRIPTION")) noms.push_back(d.nom);
    return noms;
  }
};

TEST_F(FichierAttente, OuvertureAjouteLesTables) {
  {
    Registre reg(chemin);
    EXPECT_FALSE(reg.lecture_seule);
    EXPECT_TRUE(reg.propre);
    EXPECT_EQ(reg.reglage("format"), "1");
  }
  std::vector<std::string> attendues{"Id"};
  attendues.insert(attendues.end(), NOMS_COLONNES.begin(), NOMS_COLONNES.end());
  EXPECT_EQ(colonnes(), attendues);
  // The format is the only setting written when the table is made.
  EXPECT_EQ(sql("SELECT Variable, Valeur FROM QOVI_REGISTRE").size(), 1u);
  // Opening again changes nothing.
  Registre(chemin).close();
  EXPECT_EQ(sql("SELECT Variable FROM QOVI_REGISTRE").size(), 1u);
}

// Each case starts from a table without Maj, so the column coming back shows that opening went
// past the format check, and its absence shows that it stopped there.
TEST_F(FichierAttente, VersionDuFormat) {
  Registre(chemin).close();
  struct Cas {
    std::optional<std::string> format;  // none: no row
    bool lecture_seule;
  } cas[] = {{std::nullopt, false}, {"0", false}, {" 1 ", false}, {"2", true}, {"deux", true}, {"", true}};
  for (const auto& c : cas) {
    // Also clears the modele_import row left by a read-only case.
    sql("DELETE FROM QOVI_REGISTRE");
    // After a read-only case Maj is still absent, and dropping it again would fail.
    if (colonnes().back() == "Maj") sql("ALTER TABLE QOVI_INSCRIPTION DROP COLUMN [Maj]");
    if (c.format) sql("INSERT INTO QOVI_REGISTRE (Variable, Valeur) VALUES ('format', ?)", {*c.format});
    Registre reg(chemin);
    EXPECT_EQ(reg.lecture_seule, c.lecture_seule) << c.format.value_or("(aucun)");
    EXPECT_EQ(colonnes().back() == "Maj", !c.lecture_seule) << c.format.value_or("(aucun)");
    if (!c.lecture_seule) continue;
    Inscription ins;
    try {
      reg.enregistrer(ins);
      ADD_FAILURE() << "saved into a newer format";
    } catch (const ErreurPermission& e) {
      EXPECT_STREQ(e.what(), "Fichier d'attente d'un format plus récent : mettez qovi à jour");
    }
    reg.regler("modele_import", "M");  // settings stay writable
    EXPECT_EQ(reg.reglage("modele_import"), "M");
    // The refused save must not have given the record an Id.
    EXPECT_FALSE(ins.Id);
  }
}

// Extra and Maj are the last two entries of COLONNES. They are dropped last one first, and must
// come back as Extra then Maj.
TEST_F(FichierAttente, ColonnesAjouteesDansLOrdre) {
  Registre(chemin).close();
  sql("ALTER TABLE QOVI_INSCRIPTION DROP COLUMN [Maj]");
  sql("ALTER TABLE QOVI_INSCRIPTION DROP COLUMN [Extra]");
  Registre(chemin).close();
  auto noms = colonnes();
  EXPECT_EQ(std::vector<std::string>(noms.end() - 2, noms.end()), (std::vector<std::string>{"Extra", "Maj"}));
}

TEST_F(FichierAttente, AllerRetour) {
  Registre reg(chemin);
  Inscription ins;
  ins.Nom = "DUPONT";
  ins.Prenom = "Élise";
  ins.NeLe = Date{1990, 5, 6};
  ins.DateInscription = DateHeure{{2026, 1, 2}, 10, 11, 12};
  ins.Extra = Carte{{"champs", {{"Repas", "végétarien"}}}, {"quand", "2026-01-02"}};
  const std::int64_t id = reg.enregistrer(ins);
  EXPECT_EQ(ins.Id, id);
  ASSERT_TRUE(ins.Maj);

  // Looks at the raw cells: JSON keeps its spaces and accents, and the empty map, the empty text
  // and the absent number are all stored as null.
  auto brut = sql("SELECT [Extra], [Saisie], [Tournoi], [RefFFE] FROM QOVI_INSCRIPTION").at(0);
  EXPECT_EQ(texte(brut[0]), R"({"champs": {"Repas": "végétarien"}, "quand": "2026-01-02"})");
  EXPECT_TRUE(est_nul(brut[1]));
  EXPECT_TRUE(est_nul(brut[2]));
  EXPECT_TRUE(est_nul(brut[3]));

  auto lues = reg.inscriptions();
  ASSERT_EQ(lues.size(), 1u);
  const Inscription& lue = lues[0];
  EXPECT_EQ(lue.Id, id);
  // Etat was never set above, so this is the state a new record starts with.
  EXPECT_EQ(lue.Etat, RESERVE);
  EXPECT_EQ(lue.Prenom, "Élise");
  EXPECT_EQ(lue.Tournoi, "");
  EXPECT_FALSE(lue.RefFFE);
  // Saved as a date alone, it comes back as a date-time at midnight.
  EXPECT_EQ(lue.NeLe, Valeur(DateHeure{{1990, 5, 6}}));
  EXPECT_EQ(lue.DateInscription, ins.DateInscription);
  EXPECT_EQ(lue.Extra, ins.Extra);
  // The null cell reads back as an empty map, not as a JSON null.
  EXPECT_EQ(lue.Saisie, Carte::object());
  EXPECT_EQ(lue.Maj, ins.Maj);
}

// Calls _valeurs alone, without saving, to check the conversions before the driver plays any part.
TEST_F(FichierAttente, ValeursStockees) {
  Registre reg(chemin);
  struct Cas {
    Valeur ref, nele;
    Valeur ref_stockee, nele_stockee;
  } cas[] = {
      {std::int64_t{0}, std::string("pas une date"), nul(), nul()},
      {std::int64_t{57}, std::string("06/05/1990"), std::int64_t{57}, DateHeure{{1990, 5, 6}}},
      {nul(), DateHeure{{1990, 5, 6}, 8, 9, 10}, nul(), DateHeure{{1990, 5, 6}, 8, 9, 10}},
  };
  for (const auto& c : cas) {
    Inscription ins;
    ins.RefFFE = entier(c.ref);
    ins.NeLe = c.nele;
    auto valeurs = reg._valeurs(ins);
    // Indexes 3 and 8 are the places of RefFFE and NeLe in COLONNES; inserting a column ahead of
    // them shifts both.
    EXPECT_EQ(valeurs[3], c.ref_stockee) << texte(c.ref);
    EXPECT_EQ(valeurs[8], c.nele_stockee) << texte(c.nele);
  }
}

TEST_F(FichierAttente, MiseAJourParId) {
  Registre reg(chemin);
  Inscription ins;
  ins.Nom = "A";
  const auto id = reg.enregistrer(ins);
  ins.Nom = "B";
  // An old date set by hand must not survive: saving stamps Maj anew, which the comparison with
  // the year 2000 checks below.
  ins.Maj = DateHeure{{2000, 1, 1}};
  EXPECT_EQ(reg.enregistrer(ins), id);
  auto lues = reg.inscriptions();
  ASSERT_EQ(lues.size(), 1u);
  EXPECT_EQ(lues[0].Nom, "B");
  EXPECT_GT(*lues[0].Maj, (DateHeure{{2000, 1, 1}}));
  // An Id that no row has: nothing changes, no error.
  Inscription fantome;
  fantome.Id = 999;
  EXPECT_EQ(reg.enregistrer(fantome), 999);
  EXPECT_EQ(reg.inscriptions().size(), 1u);
}

TEST_F(FichierAttente, JsonIlliseGardeTelQuel) {
  {
    Registre reg(chemin);
    Inscription ins;
    reg.enregistrer(ins);
  }
  // Extra lacks its closing brace, while Saisie is valid JSON but a list rather than a map: the
  // two ways a column can be unreadable. No WHERE is needed, as the table holds one row.
  sql("UPDATE QOVI_INSCRIPTION SET [Extra]=?, [Saisie]=?",
      {std::string("{\"place_main\": \"A\""), std::string("[1]")});
  Registre reg(chemin);
  auto ins = reg.inscriptions().at(0);
  EXPECT_EQ(ins.Extra, Carte::object());
  // Changing an unrelated field forces a full rewrite of the row, the moment when the raw texts
  // could be lost.
  ins.Remarque = "vue";
  reg.enregistrer(ins);
  auto brut = sql("SELECT [Extra], [Saisie] FROM QOVI_INSCRIPTION").at(0);
  EXPECT_EQ(texte(brut[0]), "{\"place_main\": \"A\"");
  EXPECT_EQ(texte(brut[1]), "[1]");
  // Once the field itself is set, the new value wins.
  ins.Extra = Carte{{"manquant", "f.csv"}};
  reg.enregistrer(ins);
  EXPECT_EQ(texte(sql("SELECT [Extra] FROM QOVI_INSCRIPTION").at(0)[0]), R"({"manquant": "f.csv"})");
}

TEST_F(FichierAttente, ReglagesEtRecherches) {
  Registre reg(chemin);
  EXPECT_EQ(reg.reglage("correspondance_import"), std::nullopt);
  EXPECT_EQ(reg.reglage("correspondance_import", ""), "");
  reg.regler("correspondance_import", "{}");
  // The second call takes the update path; the count below checks that no second row was made.
  reg.regler("correspondance_import", "{\"a\": 1}");
  EXPECT_EQ(reg.reglage("correspondance_import"), "{\"a\": 1}");
  EXPECT_EQ(sql("SELECT Valeur FROM QOVI_REGISTRE WHERE Variable='correspondance_import'").size(), 1u);

  Inscription a, b, c;
  a.Nom = "DUPONT";
  a.Prenom = "Jean";
  a.Billet = "B-1";
  b.Nom = "MARTIN";
  b.NrFFE = "A123";
  // Same ticket as a on purpose: the search must return the lower Id.
  b.Billet = "B-1";
  c.Nom = "DUPONT";
  c.Prenom = "Jean";
  c.NeLe = Date{1990, 1, 1};
  for (auto* i : {&a, &b, &c}) reg.enregistrer(*i);
  EXPECT_FALSE(reg.inscription_billet(""));
  EXPECT_EQ(reg.inscription_billet("B-1")->Id, a.Id);
  EXPECT_FALSE(reg.inscription_billet("B-2"));

  // The name differs and the number is in another case, yet the number alone identifies b.
  const Fiche martin = {{"Nom", std::string("Autre")}, {"NrFFE", std::string("a123")}};
  EXPECT_EQ(reg.inscription_de(martin)->Id, b.Id);
  // Same name without proof is no match; with the birth date it is.
  const Fiche dupont = {
      {"Nom", std::string("Jean")}, {"Prenom", std::string("Dupont")}, {"NeLe", Date{1990, 1, 1}}};
  const auto liste = reg.inscriptions();
  EXPECT_EQ(reg.inscription_de(dupont, &liste)->Id, c.Id);
  EXPECT_FALSE(reg.inscription_de({{"Nom", std::string("DUPONT")}, {"Prenom", std::string("Jean")}}));
}

TEST_F(FichierAttente, TournoiEmprunte) {
  // Stands for a tab that already has the file open when the registry borrows it.
  Tournoi onglet(chemin);
  {
    Registre reg(chemin, &onglet);
    EXPECT_FALSE(reg.propre);
    Inscription ins;
    // Covers the three writes of the registry in turn: an insert, an update and, further down, a
    // setting.
    reg.enregistrer(ins);
    ins.Remarque = "vu";
    reg.enregistrer(ins);
    reg.regler("classement", "Elo");
  }
  // The registry's writes are not another program's: the tab keeps its tournament.
  EXPECT_FALSE(onglet.modifie_ailleurs());
  // The tab's tournament stays open.
  EXPECT_EQ(onglet.lecture().lire_une("SELECT COUNT(*) FROM QOVI_INSCRIPTION")->at(0),
            Valeur(std::int64_t{1}));
}

// Another program's write just before one of the registry's (a phone's registration through the
// companion, a correction): the registry's own write does not hide it from the tab, which reads it.
TEST_F(FichierAttente, UneEcritureDAilleursResteVueApresCelleDuRegistre) {
  Tournoi onglet(chemin);
  Registre reg(chemin, &onglet);
  const struct {
    const char* nom;
    std::function<void()> ecrire;
  } cas[] = {
      {"inscription ajoutée",
       [&] {
         Inscription ins;
         reg.enregistrer(ins);
       }},
      {"inscription modifiée",
       [&] {
         // Needs the row inserted by the case before it, so the order of the cases matters.
         auto ins = reg.inscriptions().front();
         ins.Remarque = "vu";
         reg.enregistrer(ins);
       }},
      {"réglage", [&] { reg.regler("classement", "Elo"); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // Starts each case from a tab that is up to date; otherwise the change seen in the previous
    // case would make the last check pass by itself.
    onglet.recharger();
    ASSERT_FALSE(onglet.modifie_ailleurs());
    // The outside write has to come before the registry's own, since the test is about the second
    // hiding the first.
    sql("UPDATE INFO SET [Value] = ? WHERE Variable = 'Nom'", {std::string(c.nom)});
    c.ecrire();
    EXPECT_TRUE(onglet.modifie_ailleurs());
  }
}

class CreationAttente : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;

  // Saves the event so that it has a path, and lists two tournaments of which only a.dade is
  // created; b.dade stays missing for the check on side files.
  common3::Evenement evenement(const std::string& nom) {
    common3::Evenement ev = common3::nouveau();
    ev.nom = nom;
    ev.tournois = {{"A", "a.dade"}, {"B", "b.dade"}};
    ev.enregistrer((dossier / "event.xni").string());
    creer_tournoi(dossier / "a.dade", {{"Nom", "A"}, {"ClassElo", "Rapide"}});
    return ev;
  }
};

TEST_F(CreationAttente, Creer) {
  // An empty event name exercises the fallback title "Événement", and with no fichier_attente set
  // the file takes its name from event.xni.
  common3::Evenement ev = evenement("");
  const fs::path chemin = creer(ev, modele_vierge());
  EXPECT_EQ(chemin, dossier / "event_inscriptions.dade");
  EXPECT_EQ(fs::status(chemin).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  Tournoi t(chemin, true);
  EXPECT_EQ(t.info_de("Nom"), "Événement - inscriptions");
  EXPECT_EQ(t.info_de("NbrRondes"), "1");
  // creer passes only Nom and NbrRondes for the new file; the expected ranking is the one given to
  // a.dade.
  EXPECT_EQ(t.info_de("ClassElo"), "Rapide");
  // The existing tournament's side data now names the event file, as noted by the last step of
  // creer.
  EXPECT_EQ(complement::lire(dossier / "a.dade").value("evenement", ""), (dossier / "event.xni").string());
  EXPECT_FALSE(fs::exists(dossier / "b.qovi"));  // a missing tournament gets no side file
}

TEST_F(CreationAttente, Refus) {
  common3::Evenement ev = evenement("Open");
  // A name set in the event replaces the default one and is taken relative to the event's folder.
  ev.fichier_attente = "attente.dade";
  creer(ev, modele_vierge());
  // Compared after the refused call to show that the existing file was not rewritten.
  const auto avant = fs::last_write_time(dossier / "attente.dade");
  try {
    creer(ev, modele_vierge());
    ADD_FAILURE();
  } catch (const ErreurFichierExistant& e) {
    EXPECT_EQ(std::string(e.what()),
              "Le fichier d'attente existe déjà : " + (dossier / "attente.dade").string());
  }
  EXPECT_EQ(fs::last_write_time(dossier / "attente.dade"), avant);
  EXPECT_EQ(Tournoi(dossier / "attente.dade", true).info_de("Nom"), "Open - inscriptions");

  try {
    // An event that was never saved has no path to derive the file's from, so creer stops before
    // touching the disk.
    creer(common3::nouveau(), modele_vierge());
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Enregistrez d'abord l'événement");
  }
}

}  // namespace
}  // namespace qovi::db::registre
