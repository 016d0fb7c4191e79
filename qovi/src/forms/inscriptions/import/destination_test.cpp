// The action and destination of imported lines, against an event of two tournaments, the players
// already present and the registrations already known.
#include "inscriptions/import/destination.h"

#include <gtest/gtest.h>

#include "reference/referentiel.h"

#include "assignment_reference/assignment_reference.h"

namespace qovi::forms::registration_import {
namespace {

// Without a code the key is absent from the card, so such a player can only be found by name.
db::Fiche carte(const std::string& nom, const std::string& prenom, const std::string& code = "") {
  db::Fiche f{{"Nom", nom}, {"Prenom", prenom}};
  if (!code.empty()) f["NrFFE"] = code;
  return f;
}

// The default rating of 1500 satisfies the "elo > 1000" rule used below; a case that must fail it
// passes a lower one.
ins::Joueur joueur_base(std::int64_t ref, const std::string& nom, const std::string& prenom,
                        const std::string& code, std::int64_t elo = 1500) {
  auto f = carte(nom, prenom, code);
  f["Ref"] = ref;
  f["Elo"] = elo;
  return std::make_shared<const db::Fiche>(std::move(f));
}

// An event described in memory: the file names are never opened, because the decision reads only
// the event, the rules and the indexes. A test fills these with present() and connue(), then runs
// destiner on a line.
class Destination : public ::testing::Test {
 protected:
  common3::Evenement ev = common3::nouveau();
  std::vector<aff::Regle> regles;
  IndexPresences presences;
  ParBillet par_billet;
  std::vector<reg::Inscription> connues;  // reserved: pointers stay valid
  std::optional<IndexInscriptions> supprimes;
  aff::AssignmentReference reference;

  void SetUp() override {
    ev.tournois = {{"A", "a.dade"}, {"B", "b.dade"}};
    // par_billet and the tests hold addresses of elements, so a test may add at most ten
    // registrations between two clears. One more would move the vector and leave those addresses
    // dangling.
    connues.reserve(10);
  }
  void present(const std::string& tournoi, const db::Fiche& fiche) {
    presences.ajouter(reg::Presence{tournoi, tournoi + ".dade", 1, fiche}, fiche);
  }
  // Records a registration as an earlier import would have left it. An empty card stands for a
  // player whose copy was not kept, and an empty ticket for a record that only the identity index
  // can find.
  const reg::Inscription& connue(const std::string& billet, std::string_view etat, const std::string& tournoi,
                                 const db::Fiche& fiche = {}) {
    reg::Inscription ins;
    ins.Id = static_cast<std::int64_t>(connues.size() + 1);
    ins.Etat = std::string(etat);
    ins.Tournoi = tournoi;
    if (!fiche.empty()) ins.prendre_fiche(fiche);
    connues.push_back(ins);
    // Takes the address of the stored copy and not of the local one, which dies on return.
    if (!billet.empty()) par_billet[billet] = &connues.back();
    return connues.back();
  }
  // Applies the user's choice but decides nothing yet, for tests that set codes or run destiner
  // themselves.
  Ligne ligne(ins::Valeurs valeurs, Choix choix = {}) {
    Ligne l(ins::Demande(1, std::move(valeurs)));
    l.choisir(std::move(choix));
    return l;
  }
  Ligne destinee(ins::Valeurs valeurs, Choix choix = {}, bool annulee_fichier = false) {
    Ligne l = ligne(std::move(valeurs), std::move(choix));
    l.demande.annulee_fichier = annulee_fichier;
    // The index of removed players is handed over only once a test has built it; otherwise
    // destiner gets null and skips that search.
    destiner(l, ev, regles, presences, par_billet, supprimes ? &*supprimes : nullptr, &reference);
    return l;
  }
};

// A known ticket is an update whatever else the line says: cancelled by a rule, cancelled by the
// file or ignored by the user. The tournament stays empty, as an update moves nobody.
TEST_F(Destination, BilletConnu) {
  regles = aff::lire_regles({"ANNULE; billet ~ rembours"});
  const auto& attente = connue("B1", reg::RESERVE, "");
  connue("B2", reg::AFFECTE, "A");
  struct Cas {
    std::string billet, type;
    Choix choix;
    bool annulee_fichier;
    std::string lieu;
  } cas[] = {
      {"B1", "", {}, false, "déjà importé : à affecter"},
      {"B2", "", {}, false, "déjà importé : affecté à A"},
      {"B2", "Remboursé", {}, false, "déjà importé : affecté à A"},
      {"B2", "", {}, true, "déjà importé : affecté à A"},
      {"B2", "", Ignorer{}, false, "déjà importé : affecté à A"},
  };
  for (const auto& c : cas) {
    const Ligne l = destinee({{"nom", "DUPONT"}, {"billet", c.billet}, {"type_billet", c.type}}, c.choix,
                             c.annulee_fichier);
    EXPECT_EQ(l.action, Action::MAJ) << c.lieu;
    EXPECT_EQ(l.lieu, c.lieu);
    EXPECT_EQ(l.demande.tournoi, "");
  }
  // Compares addresses: the line must point to the registration itself and not to an equal one.
  EXPECT_EQ(destinee({{"nom", "DUPONT"}, {"billet", "B1"}}).demande.deja, &attente);
  EXPECT_EQ(destinee({{"nom", "DUPONT"}, {"billet", " B1"}}).demande.deja, nullptr);  // exact text only
}

TEST_F(Destination, BilletAnnuleSansInscription) {
  regles = aff::lire_regles({"ANNULE; billet ~ rembours"});
  // Cancelled twice over, by the file and by the rule, and the text names the rule, which tells
  // the arbiter more.
  Ligne l = destinee({{"nom", "X"}, {"type_billet", "Remboursé"}}, {}, true);
  EXPECT_EQ(l.action, Action::IGNORE);
  EXPECT_TRUE(l.demande.annulee);
  EXPECT_EQ(l.lieu, "annulé (règle : ANNULE; billet ~ rembours)");
  // The rule does not match "Adulte", so the file alone cancels the ticket and the general wording
  // is used.
  l = destinee({{"nom", "X"}, {"type_billet", "Adulte"}}, {}, true);
  EXPECT_EQ(l.lieu, "billet annulé ou remboursé");
  EXPECT_EQ(l.demande.regle_annulation, "");
  // Left out by the user's choice, which must not mark the ticket as cancelled.
  l = destinee({{"nom", "X"}}, Ignorer{});
  EXPECT_EQ(l.action, Action::IGNORE);
  EXPECT_EQ(l.lieu, "ignoré");
  EXPECT_FALSE(l.demande.annulee);
}

TEST_F(Destination, JoueurSupprime) {
  const auto dupont = carte("DUPONT", "Jean", "A12345");
  // Five records of a removed player. "X, B" returns to B, the first tournament the event still
  // has; "X,Y" names none of them and goes to the waiting list, as does one who unregistered
  // although his record says A. A player already back in B, or one without a card copy, is only
  // updated.
  struct Cas {
    std::string_view etat;
    std::string tournoi;
    bool present, avec_fiche;
    Action action;
    std::string vers, lieu;
  } cas[] = {
      {reg::RETIRE, "X, B", false, true, Action::REMETTRE, "B", "supprimé : remis dans B"},
      {reg::RETIRE, "X,Y", false, true, Action::REMETTRE, "", "supprimé : remis en attente"},
      {reg::DESINSCRIT, "A", false, true, Action::REMETTRE, "", "supprimé : remis en attente"},
      {reg::RETIRE, "A", true, true, Action::MAJ, "", "déjà importé : retiré de A"},
      {reg::RETIRE, "A", false, false, Action::MAJ, "", "déjà importé : retiré de A"},
  };
  for (const auto& c : cas) {
    // The three go together: the map points into the vector, so clearing one without the other
    // would leave dead pointers. clear() keeps the capacity, and the earlier reserve still holds.
    presences = {};
    connues.clear();
    par_billet.clear();
    if (c.present) present("B", dupont);
    connue("T1", c.etat, c.tournoi, c.avec_fiche ? dupont : db::Fiche{});
    // Only the ticket ties this line to the record. Whether the player is already back is judged
    // from the registration's own identity, code included.
    const Ligne l = destinee({{"nom", "DUPONT"}, {"billet", "T1"}});
    EXPECT_EQ(l.action, c.action) << c.lieu;
    EXPECT_EQ(l.demande.tournoi, c.vers) << c.lieu;
    EXPECT_EQ(l.lieu, c.lieu);
  }
}

TEST_F(Destination, SupprimeRetrouveParIdentite) {
  connue("", reg::RETIRE, "A", carte("DUPONT", "Jean", "A12345"));
  const ins::Valeurs sans_billet{{"nom", "Dupont"}, {"prenom", "Jean"}, {"code", "A12345"}};
  Ligne l = ligne(sans_billet);
  // Set by hand because the card takes its code from this field and not from the typed "code"
  // value.
  l.demande.nr_ffe = "A12345";
  destiner(l, ev, regles, presences, par_billet);
  EXPECT_EQ(l.action, Action::AJOUT);  // without the index, a new line

  // The index points into connues, so no registration is added after this.
  supprimes = index_supprimes(connues);
  // The same line is decided again and moves from AJOUT to REMETTRE, with nothing left over from
  // the first run.
  destiner(l, ev, regles, presences, par_billet, &*supprimes);
  EXPECT_EQ(l.action, Action::REMETTRE);
  EXPECT_EQ(l.lieu, "supprimé : remis dans A");

  l.choisir(Ignorer{});  // an ignored line does not look for it
  destiner(l, ev, regles, presences, par_billet, &*supprimes);
  EXPECT_EQ(l.action, Action::IGNORE);
}

// The code finds DUPONT, but MARTIN's name falls short of the 0.75 score, so the line is not tied
// to him and becomes a new player.
TEST_F(Destination, CodeDUnAutreJoueur) {
  present("A", carte("DUPONT", "Jean", "A12345"));
  Ligne l = ligne({{"nom", "MARTIN"}, {"prenom", "Paul"}, {"code", "A12345"}});
  l.demande.nr_ffe = "A12345";
  destiner(l, ev, regles, presences, par_billet);
  EXPECT_EQ(l.action, Action::AJOUT);
  EXPECT_EQ(l.demande.note, "le code est déjà celui de DUPONT Jean (A) : pas repris");
  // The key is there with a null value. destiner built its own card before the note existed; this
  // later call is the first to drop the code.
  EXPECT_TRUE(db::est_nul(fiche_de(l).at("NrFFE")));

  // Once the code is set aside, the name alone finds the one homonym of the event.
  present("B", carte("MARTIN", "Paul"));
  // On this run the note already exists, so the card has no code and DUPONT is no longer a
  // candidate. The one MARTIN Paul left scores above 0.97 and is retained as a homonym.
  destiner(l, ev, regles, presences, par_billet);
  EXPECT_EQ(l.action, Action::LIER);
  EXPECT_EQ(l.lieu, "déjà inscrit : B (même nom, à vérifier)");
  EXPECT_TRUE(l.meme_nom);
  EXPECT_EQ(l.demande.note, "le code est déjà celui de DUPONT Jean (A) : pas repris");
}

// The same name ties the line when one player bears it, but not when the user chose to create the
// player, nor when two bear it.
TEST_F(Destination, Homonymes) {
  present("A", carte("DURAND", "Luc"));
  const ins::Valeurs durand{{"nom", "Durand"}, {"prenom", "Luc"}};
  EXPECT_EQ(destinee(durand).action, Action::LIER);
  EXPECT_EQ(destinee(durand, Creer{}).action, Action::AJOUT);  // never tied by name alone
  // The waiting list counts as a place like a tournament, so its DURAND makes a second homonym.
  present(std::string(reg::NOM_REGISTRE), carte("DURAND", "Luc"));
  EXPECT_EQ(destinee(durand).action, Action::AJOUT);  // two of them: nothing is sure
}

TEST_F(Destination, JoueurRetenuLieParIdentite) {
  present(std::string(reg::NOM_REGISTRE), carte("DUPONT", "Jean", "A12345"));
  // The typed name resembles nobody, yet the retained base player shares the code of the one
  // waiting. The tie rests on identity, hence no "même nom" warning.
  const Ligne l = destinee({{"nom", "Tout autre"}}, joueur_base(10, "DUPONT", "Jean", "A12345"));
  EXPECT_EQ(l.action, Action::LIER);
  EXPECT_EQ(l.lieu, "déjà inscrit : En attente");
  ASSERT_TRUE(l.place);
  EXPECT_EQ(l.place->tournoi, reg::NOM_REGISTRE);
  EXPECT_FALSE(l.meme_nom);
}

TEST_F(Destination, NouveauJoueur) {
  // The first rule covers players associated with reference R, here the holder of code A22222; the
  // second covers anyone rated above 1000.
  regles = aff::lire_regles({"B; reference = R", "A; elo > 1000"});
  reference.associer("A22222", "R");
  const auto retenu = joueur_base(10, "DUPONT", "Jean", "A12345");
  // For a base player a valid request beats the rating rule, so " b " goes to B with no rule
  // noted, but the reference rule beats the request and leaves an alert. "Z" is no tournament, so
  // the rules decide; a rating of 900 meets none of them and the player waits. Without a base
  // player the rules are not tried, and only a request such as "A" gives a place.
  struct Cas {
    std::string demande;
    Choix choix;
    std::string tournoi, lieu, regle, alerte;
  } cas[] = {
      {" b ", retenu, "B", "B", "", ""},
      {"Z", retenu, "A", "A", "A; elo > 1000", ""},
      {"", retenu, "A", "A", "A; elo > 1000", ""},
      {"", joueur_base(11, "PETIT", "Léa", "A22222"), "B", "B", "B; reference = R", ""},
      {"a", joueur_base(11, "PETIT", "Léa", "A22222"), "B", "B", "B; reference = R",
       "a demandé A, référence d'affectation : B"},
      {"", joueur_base(12, "FAIBLE", "Al", "A33333", 900), "", "en attente (à affecter)", "", ""},
      {"", {}, "", "en attente (à affecter)", "", ""},
      {"", Creer{}, "", "en attente (à affecter)", "", ""},
      {"A", Creer{}, "A", "A", "", ""},
  };
  for (const auto& c : cas) {
    const Ligne l = destinee({{"nom", "X"}, {"tournoi", c.demande}}, c.choix);
    EXPECT_EQ(l.action, Action::AJOUT) << c.lieu;
    EXPECT_EQ(l.demande.tournoi, c.tournoi) << c.demande;
    EXPECT_EQ(l.lieu, c.lieu) << c.demande;
    EXPECT_EQ(l.regle, c.regle) << c.demande;
    EXPECT_EQ(l.alerte, c.alerte) << c.demande;
  }
}

// A Tournoi value that names several tournaments of the event decides nothing: the line waits for the
// arbiter's choice and says why; a name held by one tournament sends the player there.
TEST_F(Destination, NomDePlusieursTournois) {
  // The two names differ only in case, so a request for " Open " fits both tournaments.
  const aff::NomsTournois noms{{"A", "Open"}, {"B", "open"}};
  const auto retenu = joueur_base(10, "DUPONT", "Jean", "A12345");
  // No rule is set here, so the first case has nothing else to place the player and he waits. "B"
  // is a short name, which settles the request without looking at the longer ones.
  struct Cas {
    std::string demande, lieu, alerte;
  } cas[] = {
      {" Open ", "en attente (à affecter)",
       "« Open » est le nom de plusieurs tournois (A, B) : tournoi à choisir"},
      {"B", "B", ""},
  };
  for (const auto& c : cas) {
    Ligne l = ligne({{"nom", "X"}, {"tournoi", c.demande}}, retenu);
    destiner(l, ev, regles, presences, par_billet, nullptr, &reference, &noms);
    EXPECT_EQ(l.lieu, c.lieu) << c.demande;
    EXPECT_EQ(l.alerte, c.alerte) << c.demande;
  }
}

// The category follows from the birth date as the card computes it; without a date, from the one age
// category the ticket type names.
TEST(FicheDe, DonneesSaisies) {
  // Computed with the function the code uses, so the expected value follows it. The typed
  // "03/04/2010" is read day first, as 3 April.
  const db::Valeur cat_2010 = db::categorie(db::Date{2010, 4, 3});
  // The third row names two categories and has no date, so the category stays null; its mixed-case
  // first name is kept as typed. The last row has both a date and a ticket type, and the date
  // wins.
  struct Cas {
    std::string prenom, sexe, type_billet, nele;
    std::string prenom_attendu;
    db::Valeur sexe_attendu, cat;
  } cas[] = {
      {" JEAN-PIERRE ", "m", "", "03/04/2010", "Jean-Pierre", std::string("M"), cat_2010},
      {"ÉLODIE D'ARC", " Féminin", "U12", "", "Élodie D'Arc", std::string("F"), std::string("Pup")},
      {"JEAN-marc", "x", "U12 U14", "", "JEAN-marc", db::nul(), db::nul()},
      {"", "", "U12", "03/04/2010", "", db::nul(), cat_2010},
  };
  for (const auto& c : cas) {
    Ligne l(ins::Demande(1, {{"nom", " de la Tour "},
                             {"prenom", c.prenom},
                             {"sexe", c.sexe},
                             {"type_billet", c.type_billet},
                             {"email", "a@b.fr"},
                             {"nele", c.nele}}));
    // No note is set on the line, so the typed code has to reach the card.
    l.demande.nr_ffe = "B12345";
    const db::Fiche f = fiche_de(l, std::int64_t{42});
    EXPECT_EQ(f.at("Nom"), db::Valeur{std::string("DE LA TOUR")});
    EXPECT_EQ(f.at("Prenom"), db::Valeur{c.prenom_attendu});
    EXPECT_EQ(f.at("Sexe"), c.sexe_attendu) << c.sexe;
    EXPECT_EQ(f.at("Cat"), c.cat) << c.type_billet << " " << c.nele;
    EXPECT_EQ(f.at("NrFFE"), db::Valeur{std::string("B12345")});
    EXPECT_EQ(f.at("RefFFE"), db::Valeur{std::int64_t{42}});
    EXPECT_EQ(f.at("Federation"), db::Valeur{std::string("FRA")});
    EXPECT_EQ(f.at("EMail"), db::Valeur{std::string("a@b.fr")});
    // Contact keys are added only when typed, whereas the birth date below is always a key of a
    // hand-made card and is null when missing.
    EXPECT_FALSE(f.contains("Tel"));
    EXPECT_EQ(db::est_nul(f.at("NeLe")), c.nele.empty());
  }
}

// The base card keeps its own reference, 10, and ignores the 42 passed in, which serves hand-made
// cards only. The typed name is ignored too, but the typed phone number is added.
TEST(FicheDe, JoueurDeLaBase) {
  Ligne l(ins::Demande(1, {{"nom", "autre"}, {"tel", "0600"}}));
  l.choisir(joueur_base(10, "DUPONT", "Jean", "A12345"));
  const db::Fiche f = fiche_de(l, std::int64_t{42});
  EXPECT_EQ(f.at("RefFFE"), db::Valeur{std::int64_t{10}});
  EXPECT_EQ(f.at("Nom"), db::Valeur{std::string("DUPONT")});
  EXPECT_EQ(f.at("Tel"), db::Valeur{std::string("0600")});
}

}  // namespace
}  // namespace qovi::forms::registration_import
