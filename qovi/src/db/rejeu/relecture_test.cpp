// A file saved over the tournament's while it is open, on real files through the real driver: what it lost
// of the journal's acknowledged writes is named with what the replay gives back, what another program's
// file brought enters the journal, and the replay then ends on what was acknowledged.
#include "rejeu/relecture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>

#include <functional>

#include "departages/essai_tournoi.h"
#include "export/journal.h"
#include "fichier/stockage/acces.h"
#include "rejeu/lignes_lues.h"
#include "rejeu/rejeu.h"
#include "saisie/saisies.h"

namespace qovi::db::rejeu {

void PrintTo(const Manque& m, std::ostream* os) {
  *os << m.genre << " " << m.ronde << " " << m.qui << " : " << m.journal << " / " << m.fichier << " / "
      << m.non_rendu.value_or("rendu");
}

namespace {

namespace fs = std::filesystem;
using test::carte;
using test::TournoiEssai;

constexpr int BLANC_GAGNE = 3, NOIR_GAGNE = 1, PARTIE_NULLE = 2;

// Four players, round 1 paired Alpha-Bravo and Charlie-Delta, Bravo checked in; a phone's 1-0 on
// Alpha-Bravo before the copy.
struct Fichier {
  Fichier()
      : e(3, {carte("Alpha", 2000), carte("Bravo", 1900), carte("Charlie", 1800), carte("Delta", 1700)}) {
    e.t->apparier_ronde(1, {{e.ref(0), e.ref(1)}, {e.ref(2), e.ref(3)}});
    saisies::pointer(*e.t, e.ref(1), true);
    saisies::saisir_resultat(*e.t, 1, e.ref(0), BLANC_GAGNE, std::nullopt, {"qoviweb", {}});
  }
  Tournoi& t() { return *e.t; }
  int ref(int i) const { return e.ref(i); }
  std::size_t recus() {
    std::size_t n = 0;
    for (const auto& l : lire_journal(chemin_journal(t()))) n += l.action == ACTION_RESULTAT_RECU;
    return n;
  }
  TournoiEssai e;
};

Manque resultat(std::string qui, std::string journal, std::string fichier,
                std::optional<std::string> non_rendu = std::nullopt) {
  return {"résultat", 1, std::move(qui), std::move(journal), std::move(fichier), std::move(non_rendu)};
}

struct Cas {
  const char* nom;
  std::function<void(Fichier&)> dans_la_copie;  // another program's own change to the copy
  std::function<void(Fichier&)> apres;          // acknowledged after the copy was taken
  Venue venue;
  std::vector<Manque> attendus;
  std::function<bool(Fichier&)> rendu;  // the file after the replay
  std::size_t recus;                    // received lines journaled
  // Another value than any the journal held, noted as the file's last known one: nothing left to tell.
  bool corrigee = false;
};

const std::vector<Cas>& cas() {
  static const std::vector<Cas> c = {
      {"une correction, la copie tient la valeur d'avant",
       {},
       [](Fichier& f) { saisies::saisir_resultat(f.t(), 1, f.ref(0), NOIR_GAGNE); },
       Venue::autre_fichier,
       {resultat("Alpha P - Bravo P", "0-1", "1-0")},
       [](Fichier& f) { return saisies::code_resultat(f.t(), 1, f.ref(0)) == NOIR_GAGNE; },
       0},
      {"un résultat que la copie n'a pas",
       {},
       [](Fichier& f) { saisies::saisir_resultat(f.t(), 1, f.ref(2), PARTIE_NULLE); },
       Venue::autre_fichier,
       {resultat("Charlie P - Delta P", "1/2", "(vide)")},
       [](Fichier& f) { return saisies::code_resultat(f.t(), 1, f.ref(2)) == PARTIE_NULLE; },
       0},
      {"une absence",
       {},
       [](Fichier& f) { saisies::changer_absence(f.t(), f.ref(3), 2, "absent"); },
       Venue::autre_fichier,
       {{"absence", 2, "Delta P", "absent", "présent"}},
       [](Fichier& f) { return statut_absence(f.t().joueur(f.ref(3))->parties[2]) == "absent"; },
       0},
      {"un pointage retiré",
       {},
       [](Fichier& f) { saisies::pointer(f.t(), f.ref(1), false); },
       Venue::autre_fichier,
       {{"pointage", 0, "Bravo P", "non pointé", "pointé"}},
       [](Fichier& f) { return !vrai(champ(f.t().joueur(f.ref(1))->fiche, "Pointe")); },
       0},
      {"un commentaire",
       {},
       [](Fichier& f) { saisies::changer_commentaire(f.t(), f.ref(2), "a vu l'arbitre"); },
       Venue::autre_fichier,
       {{"commentaire", 0, "Charlie P", "« a vu l'arbitre »", "(aucun)"}},
       [](Fichier& f) {
         return texte(champ(f.t().joueur(f.ref(2))->fiche, "Commentaire")) == "a vu l'arbitre";
       },
       0},
      // Another value typed into the copy: the replay cannot force it back, and says so; the value is noted
      // as another program's correction, and the copy's result on a game the journal never named is an entry
      // of its own.
      {"un résultat changé dans la copie",
       [](Fichier& f) {
         Tournoi copie(f.e.dossier / "copie.dade");
         copie.set_resultat(1, f.ref(0), PARTIE_NULLE);
         copie.set_resultat(1, f.ref(2), NOIR_GAGNE);
       },
       {},
       Venue::autre_fichier,
       {resultat("Alpha P - Bravo P", "1-0", "1/2", "le tournoi a 1/2, la saisie partait de (vide)")},
       [](Fichier& f) {
         return saisies::code_resultat(f.t(), 1, f.ref(0)) == PARTIE_NULLE &&
                saisies::code_resultat(f.t(), 1, f.ref(2)) == NOIR_GAGNE;
       },
       2,
       true},
      // A backup restored after a correction: the backup's results are no entry.
      {"une sauvegarde restaurée après une correction",
       [](Fichier& f) {
         Tournoi copie(f.e.dossier / "copie.dade");
         copie.set_resultat(1, f.ref(2), NOIR_GAGNE);
       },
       [](Fichier& f) { saisies::saisir_resultat(f.t(), 1, f.ref(0), PARTIE_NULLE); },
       Venue::restauration,
       {resultat("Alpha P - Bravo P", "1/2", "1-0")},
       [](Fichier& f) { return saisies::code_resultat(f.t(), 1, f.ref(0)) == PARTIE_NULLE; },
       0},
  };
  return c;
}

TEST(Relecture, CopieEnregistreeParDessus) {
  for (const Cas& c : cas()) {
    SCOPED_TRACE(c.nom);
    Fichier f;
    const fs::path copie = f.e.dossier / "copie.dade";
    fs::copy_file(f.e.chemin(), copie);
    if (c.dans_la_copie) c.dans_la_copie(f);
    if (c.apres) c.apres(f);
    const Resultats avant = resultats(f.t());
    fs::copy_file(copie, f.e.chemin(), fs::copy_options::overwrite_existing);
    f.t().relire();
    EXPECT_EQ(constater_relecture(f.t(), avant, SANS_IDENTITE, "qoviweb", c.venue), c.attendus);
    EXPECT_EQ(f.recus(), c.recus);
    // The other program names the same writes, and journals nothing twice.
    const std::vector<Manque> ensuite = c.corrigee ? std::vector<Manque>{} : c.attendus;
    Tournoi autre(f.e.chemin());
    EXPECT_EQ(constater_relecture(autre, resultats(autre), SANS_IDENTITE, "qovi", c.venue), ensuite);
    EXPECT_EQ(f.recus(), c.recus);

    rejouer(
        f.t(), lire_journal(chemin_journal(f.t())), [](const std::string& m) { ADD_FAILURE() << m; },
        Provenance::propre);
    EXPECT_TRUE(c.rendu(f));
    std::vector<Manque> restent;
    for (const Manque& m : ensuite)
      if (m.non_rendu) restent.push_back(m);
    EXPECT_EQ(manques(f.t(), lire_journal(chemin_journal(f.t()))), restent);
  }
}

// Replayed, a received value the journal held earlier for that game would undo the entries since: a journal
// written before that rule (the copy's older 1-0 received after the correction) ends on the correction.
TEST(Relecture, ValeurAncienneRecueNEstPasUneSaisieSuivante) {
  Fichier f;
  saisies::saisir_resultat(f.t(), 1, f.ref(0), NOIR_GAGNE);
  f.t().set_resultat(1, f.ref(0), BLANC_GAGNE);
  _journal(f.t(), ACTION_RESULTAT_RECU, "Alpha P - Bravo P : 0-1 -> 1-0",
           {.source = "qovi", .ronde = 1, .blanc = f.ref(0), .noir = f.ref(1), .avant = "1", .apres = "3"});
  const auto lignes = lire_journal(chemin_journal(f.t()));
  EXPECT_EQ(etats(f.t(), lignes, Provenance::propre).back().etat, IGNOREE);
  EXPECT_EQ(manques(f.t(), lignes), (std::vector<Manque>{resultat("Alpha P - Bravo P", "0-1", "1-0")}));
  rejouer(
      f.t(), lignes, [](const std::string& m) { ADD_FAILURE() << m; }, Provenance::propre);
  EXPECT_EQ(saisies::code_resultat(f.t(), 1, f.ref(0)), NOIR_GAGNE);
}

// A copy without identity (taken before the tournament had one, or reloaded by another program) saved over
// the tournament: the program that had the tournament open takes it for that tournament, and the writes it
// lost are named, by another program reading it afterwards too, and still after the next write.
TEST(Relecture, UneCopieSansIdentiteResteLeTournoiQuElleRemplace) {
  Fichier f;
  const Identite id = identite_du_fichier(f.e.chemin());
  ASSERT_NE(id, SANS_IDENTITE);
  const fs::path copie = f.e.dossier / "copie.dade";
  fs::copy_file(f.e.chemin(), copie);
  {
    Connexion c = connect_access(copie, false);
    donner_identite(c, SANS_IDENTITE);
  }
  saisies::saisir_resultat(f.t(), 1, f.ref(2), NOIR_GAGNE, std::nullopt, {"qoviweb", {}});
  const Resultats avant = resultats(f.t());
  const Identite lue = f.t().identite_lue();
  EXPECT_EQ(lue, id);
  fs::copy_file(copie, f.e.chemin(), fs::copy_options::overwrite_existing);
  f.t().relire();
  const std::vector<Manque> perdu = {resultat("Charlie P - Delta P", "0-1", "(vide)")};
  EXPECT_EQ(constater_relecture(f.t(), avant, lue, "qoviweb", Venue::autre_fichier), perdu);
  Tournoi autre(f.e.chemin());
  EXPECT_EQ(constater_relecture(autre, resultats(autre), SANS_IDENTITE, "qovi"), perdu);
  saisies::pointer(f.t(), f.ref(3), true);  // the next write
  EXPECT_EQ(identite_du_fichier(f.e.chemin()), id);
  EXPECT_EQ(manques(f.t(), lire_journal(f.t())), perdu);
}

// Another program corrects a phone's result in place, the desk sees it; later an older backup is restored:
// the journal's last line on that game is the correction seen, so the replay gives it back, not the value
// it corrected.
TEST(Relecture, UneCorrectionVueResteApresUneRestauration) {
  Fichier f;
  const fs::path sauvegarde = f.e.dossier / "sauvegarde.dade";
  fs::copy_file(f.e.chemin(), sauvegarde);
  saisies::saisir_resultat(f.t(), 1, f.ref(2), NOIR_GAGNE, std::nullopt, {"qoviweb", {}});
  const Resultats avant = resultats(f.t());
  const Identite lue = f.t().identite_lue();
  {
    Tournoi autre(f.e.chemin());
    autre.set_resultat(1, f.ref(2), BLANC_GAGNE);
  }
  f.t().relire();
  const auto corrigees = constater_relecture(f.t(), avant, lue, "qovi", Venue::autre_fichier);
  ASSERT_EQ(corrigees.size(), 1u);
  EXPECT_TRUE(corrigees[0].non_rendu.has_value());
  const auto lignes = lire_journal(f.t());
  ASSERT_FALSE(lignes.empty());
  EXPECT_EQ(lignes.back().source, SOURCE_AUTRE_PROGRAMME);
  EXPECT_EQ(lignes.back().action, ACTION_RESULTAT_RECU);
  EXPECT_TRUE(manques(f.t(), lire_journal(f.t())).empty());
  // Seen again, nothing more is noted.
  Tournoi autre(f.e.chemin());
  constater_relecture(autre, avant, lue, "qoviweb", Venue::autre_fichier);
  EXPECT_EQ(lire_journal(f.t()).size(), lignes.size());

  const Resultats avant_restauration = resultats(f.t());
  fs::copy_file(sauvegarde, f.e.chemin(), fs::copy_options::overwrite_existing);
  f.t().relire();
  EXPECT_EQ(constater_relecture(f.t(), avant_restauration, lue, "qovi", Venue::restauration),
            (std::vector<Manque>{resultat("Charlie P - Delta P", "1-0", "(vide)")}));
  rejouer(
      f.t(), lire_journal(f.t()), [](const std::string& m) { ADD_FAILURE() << m; }, Provenance::propre);
  EXPECT_EQ(saisies::code_resultat(f.t(), 1, f.ref(2)), BLANC_GAGNE);
}

// A player's value the phone entered, then another value in the file, seen by the desk; later a backup taken
// before is restored and the journal replayed. Changed in place by another program, the file still bears
// the end mark of the write that made the entry's line: another program's correction, whatever the value,
// so the journal's last line on that key becomes it and the replay gives it back, not what it replaced. An
// older copy put over the file (the same inode and identity) bears an older write's mark, also once a write
// of ours followed it: there a value the journal held before (a check-in has only two) is what the older
// copy holds, a loss, told, and the replay gives the entry back; a value none of its lines held is still a
// correction.
TEST(Relecture, UneValeurCorrigeeAilleursResteApresUneRestauration) {
  struct Cas {
    const char* nom;
    std::function<void(Fichier&)> saisie;  // acknowledged, from the phone, on the player `joueur`
    int joueur;
    const char* sql;     // another program's change; "?" the player's Ref
    const char* action;  // the line noted as another program's
    std::function<std::string(const Joueur&)> valeur;
    std::string corrigee;       // the value `sql` sets
    std::string saisie_finale;  // the entry, given back where the change is a loss
    bool tenue;                 // `corrigee` is a value the journal's lines held
  };
  const auto commentaire = [](const Joueur& j) { return texte_de(champ(j.fiche, "Commentaire")); };
  const auto origine = saisies::Origine{"qoviweb", {}};
  const std::vector<Cas> cas = {
      {"un commentaire",
       [&](Fichier& f) { saisies::changer_commentaire(f.t(), f.ref(2), "arrive en retard", origine); }, 2,
       "UPDATE JOUEUR SET [Commentaire] = 'arrivé à 14h' WHERE [Ref] = ?", "commentaire", commentaire,
       "arrivé à 14h", "arrive en retard", false},
      {"une absence", [&](Fichier& f) { saisies::changer_absence(f.t(), f.ref(3), 2, "absent", origine); }, 3,
       "UPDATE JOUEUR SET [Rd02Cl] = 'F', [Rd02Res] = 2 WHERE [Ref] = ?", "absence",
       [](const Joueur& j) { return statut_absence(j.parties[2]); }, "joker_demi", "absent", false},
      {"un champ de la fiche",
       [&](Fichier& f) {
         saisies::modifier_fiche(f.t(), f.ref(0), f.t().joueur(f.ref(0))->fiche,
                                 {{"Elo", std::int64_t{2050}}}, origine);
       },
       0, "UPDATE JOUEUR SET [Elo] = 2060 WHERE [Ref] = ?", saisies::ACTION_FICHE.data(),
       [](const Joueur& j) { return texte_de(champ(j.fiche, "Elo")); }, "2060", "2050", false},
      {"un commentaire remis à une valeur que le journal a tenue",
       [&](Fichier& f) {
         saisies::changer_commentaire(f.t(), f.ref(2), "arrive en retard", origine);
         saisies::changer_commentaire(f.t(), f.ref(2), "arrivé", origine);
       },
       2, "UPDATE JOUEUR SET [Commentaire] = 'arrive en retard' WHERE [Ref] = ?", "commentaire", commentaire,
       "arrive en retard", "arrivé", true},
      {"un pointage retiré", [&](Fichier& f) { saisies::pointer(f.t(), f.ref(0), true, origine); }, 0,
       "UPDATE JOUEUR SET [Pointe] = 0 WHERE [Ref] = ?", "pointage",
       [](const Joueur& j) { return std::string(vrai(champ(j.fiche, "Pointe")) ? "1" : "0"); }, "0", "1",
       true},
      {"un pointage remis", [&](Fichier& f) { saisies::pointer(f.t(), f.ref(1), false, origine); }, 1,
       "UPDATE JOUEUR SET [Pointe] = 1 WHERE [Ref] = ?", "pointage",
       [](const Joueur& j) { return std::string(vrai(champ(j.fiche, "Pointe")) ? "1" : "0"); }, "1", "0",
       true},
  };
  enum class Pose { sur_place, copie_ancienne, copie_ancienne_puis_une_ecriture };
  for (const Cas& c : cas)
    for (const Pose pose : {Pose::sur_place, Pose::copie_ancienne, Pose::copie_ancienne_puis_une_ecriture}) {
      SCOPED_TRACE(std::string(c.nom) + (pose == Pose::sur_place ? ", sur place"
                                         : pose == Pose::copie_ancienne
                                             ? ", copie ancienne"
                                             : ", copie ancienne puis une écriture"));
      Fichier f;
      const fs::path sauvegarde = f.e.dossier / "sauvegarde.dade";
      fs::copy_file(f.e.chemin(), sauvegarde);
      c.saisie(f);
      const Resultats avant = resultats(f.t());
      const Identite lue = f.t().identite_lue();
      const Lieu lieu = f.t().lieu_lu();
      const fs::path changee = pose == Pose::sur_place ? f.e.chemin() : f.e.dossier / "ancienne.dade";
      if (pose != Pose::sur_place) fs::copy_file(sauvegarde, changee);
      connect_access(changee, false).cursor().execute(c.sql, {std::int64_t{f.ref(c.joueur)}});
      if (pose != Pose::sur_place) fs::copy_file(changee, f.e.chemin(), fs::copy_options::overwrite_existing);
      if (pose == Pose::copie_ancienne_puis_une_ecriture) {
        Tournoi suivant(f.e.chemin());
        saisies::changer_commentaire(suivant, f.ref(3), "écrit après la copie", origine);
      }
      f.t().relire();
      const std::vector<Manque> vus =
          constater_relecture(f.t(), avant, lue, "qovi", Venue::autre_fichier, lieu);
      ASSERT_EQ(vus.size(), 1u);
      const auto lignes = lire_journal(f.t());
      ASSERT_FALSE(lignes.empty());
      const bool perte = c.tenue && pose != Pose::sur_place;
      if (!perte) {
        EXPECT_EQ(lignes.back().source, SOURCE_AUTRE_PROGRAMME);
        EXPECT_EQ(lignes.back().action, c.action);
        EXPECT_TRUE(lignes.back().texte.ends_with(" (corrigé par un autre programme)"))
            << lignes.back().texte;
        EXPECT_TRUE(manques(f.t(), lignes).empty());
        EXPECT_TRUE(vus[0].non_rendu.has_value());
        // The replay now leaves the file's value: it has nothing to apply.
        for (const Etat& e : etats(f.t(), lignes, Provenance::propre))
          EXPECT_NE(e.etat, APPLIQUER) << e.raison;
      } else {
        EXPECT_NE(lignes.back().source, SOURCE_AUTRE_PROGRAMME);
        EXPECT_EQ(vus[0].non_rendu, std::nullopt);
      }
      EXPECT_EQ(remplace_par_un_autre(f.t(), vus), pose == Pose::sur_place
                                                       ? "Essai a été modifié par un autre programme"
                                                       : "Essai a été remplacé par un autre fichier");
      // The companion reading the same file notes nothing more.
      Tournoi autre(f.e.chemin());
      constater_relecture(autre, resultats(autre), lue, "qoviweb", Venue::autre_fichier);
      EXPECT_EQ(lire_journal(f.t()).size(), lignes.size());

      const Resultats avant_restauration = resultats(f.t());
      fs::copy_file(sauvegarde, f.e.chemin(), fs::copy_options::overwrite_existing);
      f.t().relire();
      constater_relecture(f.t(), avant_restauration, lue, "qovi", Venue::restauration);
      rejouer(
          f.t(), lire_journal(f.t()), [](const std::string& m) { ADD_FAILURE() << m; }, Provenance::propre);
      EXPECT_EQ(c.valeur(*f.t().joueur(f.ref(c.joueur))), perte ? c.saisie_finale : c.corrigee);
      EXPECT_TRUE(manques(f.t(), lire_journal(f.t())).empty());
    }
}

// A result the phone entered, cleared in the file: in place by another program, or by a copy put over the
// file with the same inode and identity. The file bearing the end mark of the write that made the line (or
// of our last write) was changed in place; one bearing an older write's mark, also once a write of ours
// followed, or no mark at all, was replaced. Every write of ours links its end to the mark it found, lines
// or none.
TEST(Relecture, UnChangementSurPlaceNEstPasUnAutreFichier) {
  struct Cas {
    const char* nom;
    std::function<void(Fichier&, const fs::path& ancienne)> poser;
    const char* mots;
  };
  const auto effacer = [](const fs::path& fichier, Fichier& f) {
    connect_access(fichier, false)
        .cursor()
        .execute("UPDATE JOUEUR SET [Rd01Res] = 0 WHERE [Ref] IN (?, ?)",
                 {std::int64_t{f.ref(0)}, std::int64_t{f.ref(1)}});
  };
  const auto ecrire_sans_ligne = [](Fichier& f) {
    Tournoi suivant(f.e.chemin());
    suivant.set_info("Arbitre", "Un autre");
  };
  const std::vector<Cas> cas = {
      {"effacé sur place", [&](Fichier& f, const fs::path&) { effacer(f.e.chemin(), f); },
       "modifié par un autre programme"},
      {"effacé sur place après une écriture sans ligne",
       [&](Fichier& f, const fs::path&) {
         ecrire_sans_ligne(f);
         effacer(f.e.chemin(), f);
       },
       "modifié par un autre programme"},
      {"une copie d'avant le résultat posée par-dessus",
       [&](Fichier& f, const fs::path& ancienne) {
         fs::copy_file(ancienne, f.e.chemin(), fs::copy_options::overwrite_existing);
       },
       "remplacé par un autre fichier"},
      {"une copie d'avant le résultat, puis une écriture",
       [&](Fichier& f, const fs::path& ancienne) {
         fs::copy_file(ancienne, f.e.chemin(), fs::copy_options::overwrite_existing);
         ecrire_sans_ligne(f);
       },
       "remplacé par un autre fichier"},
      {"une copie sans marque",
       [&](Fichier& f, const fs::path& ancienne) {
         connect_access(ancienne, false).cursor().execute("PRAGMA user_version = 0");
         fs::copy_file(ancienne, f.e.chemin(), fs::copy_options::overwrite_existing);
       },
       "remplacé par un autre fichier"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Fichier f;
    const fs::path ancienne = f.e.dossier / "ancienne.dade";
    fs::copy_file(f.e.chemin(), ancienne);
    effacer(ancienne, f);
    saisies::saisir_resultat(f.t(), 1, f.ref(2), NOIR_GAGNE, std::nullopt, {"qoviweb", {}});
    // Each line names its write's marks, the file bears the last one's end.
    const auto lignes = lire_journal(f.t());
    ASSERT_TRUE(lignes.back().ecriture.has_value());
    EXPECT_EQ(Tournoi(f.e.chemin()).lecture().lire_une("SELECT user_version FROM pragma_user_version")->at(0),
              Valeur(lignes.back().ecriture->fin));
    EXPECT_EQ(ecritures_du_journal(chemin_journal(f.t())).back(), *lignes.back().ecriture);
    const Resultats avant = resultats(f.t());
    const Identite lue = f.t().identite_lue();
    c.poser(f, ancienne);
    f.t().relire();
    const std::vector<Manque> vus = constater_relecture(f.t(), avant, lue, "qovi", Venue::autre_fichier);
    ASSERT_FALSE(vus.empty());
    EXPECT_EQ(vus[0], resultat("Alpha P - Bravo P", "1-0", "(vide)"));
    EXPECT_EQ(remplace_par_un_autre(f.t(), vus), std::string("Essai a été ") + c.mots);
  }
}

// A player deleted and the next registration given his Ref, then a backup taken before restored: the new
// player's lines land on the card the replay creates for him, named as lost and given back whole; the
// deleted player's lines are done (his deletion follows them).
TEST(Relecture, UneRefRepriseParUnInscritApresUneSauvegarde) {
  Fichier f;
  const int libre = saisies::inscrire(f.t(), carte("Libre", 1500));
  const fs::path sauvegarde = f.e.dossier / "sauvegarde.dade";
  fs::copy_file(f.e.chemin(), sauvegarde);
  saisies::changer_commentaire(f.t(), libre, "paye LIBRE", {"qoviweb", {}});
  saisies::supprimer(f.t(), libre);
  ASSERT_EQ(saisies::inscrire(f.t(), carte("Tardif", 1400)), libre);
  saisies::changer_commentaire(f.t(), libre, "nouveau TARDIF", {"qoviweb", {}});
  saisies::pointer(f.t(), libre, true, {"qoviweb", {}});
  const Resultats avant = resultats(f.t());
  const Identite lue = f.t().identite_lue();
  fs::copy_file(sauvegarde, f.e.chemin(), fs::copy_options::overwrite_existing);
  f.t().relire();
  ASSERT_EQ(f.t().joueur(libre)->nom_complet(), "Libre P");
  const auto perdus = constater_relecture(f.t(), avant, lue, "qovi", Venue::restauration);
  std::vector<std::string> genres;
  for (const Manque& m : perdus) {
    genres.push_back(m.genre);
    EXPECT_FALSE(m.non_rendu) << m.qui << " : " << *m.non_rendu;
  }
  EXPECT_EQ(genres, (std::vector<std::string>{"suppression", "inscription", "commentaire", "pointage"}));
  for (const Manque& m : perdus) EXPECT_EQ(m.qui, m.genre == "suppression" ? "Libre P" : "Tardif P");
  EXPECT_EQ(perdus[2].fichier, "absent");
  const Bilan bilan = rejouer(
      f.t(), lire_journal(f.t()), [](const std::string& m) { ADD_FAILURE() << m; }, Provenance::propre);
  for (const auto& [ligne, raison] : bilan.conflits) ADD_FAILURE() << ligne.texte << " : " << raison;
  const Joueur* tardif = f.t().joueur(libre);
  ASSERT_TRUE(tardif);
  EXPECT_EQ(tardif->nom_complet(), "Tardif P");
  EXPECT_EQ(texte(champ(tardif->fiche, "Commentaire")), "nouveau TARDIF");
  EXPECT_TRUE(vrai(champ(tardif->fiche, "Pointe")));
  EXPECT_TRUE(manques(f.t(), lire_journal(f.t())).empty());
}

// A game the file's round does not pair is missing from it, not corrected by another program.
TEST(Relecture, UnePartieAbsenteNEstPasUneCorrection) {
  const std::vector<Manque> m = {resultat("Alpha P - Bravo P", "0-1", std::string(PARTIE_ABSENTE),
                                          "appariement différent dans le tournoi")};
  const std::string texte =
      texte_manques("Essai a été remplacé par un autre fichier", m, Venue::autre_fichier);
  EXPECT_EQ(texte.find("corrigées"), std::string::npos) << texte;
  EXPECT_NE(texte.find("saisissez-les à nouveau"), std::string::npos) << texte;
}

// Another program sets the application id of the tournament's file, then a phone result is written under
// the new one, then a colleague's copy taken before (bearing the old one) is saved over: the phone's result
// is named lost only when the file was changed in place and still held what the model held.
TEST(Relecture, IdentiteDonneeParUnAutreProgramme) {
  constexpr Identite AUTRE = 42;
  struct Changement {
    const char* nom;
    std::function<void(Fichier&)> changer;
    bool meme_tournoi;
  };
  const auto sur_place = [](Fichier& f) {
    Connexion c = connect_access(f.e.chemin(), false);
    donner_identite(c, AUTRE);
  };
  const std::vector<Changement> changements = {
      {"sur place", sur_place, true},
      {"sur place, un résultat changé",
       [&sur_place](Fichier& f) {
         sur_place(f);
         Tournoi autre(f.e.chemin());
         autre.set_resultat(1, f.ref(0), NOIR_GAGNE);
       },
       false},
      {"un autre fichier renommé par-dessus",
       [](Fichier& f) {
         const fs::path autre = f.e.dossier / "autre.dade";
         fs::copy_file(f.e.chemin(), autre);
         {
           Connexion c = connect_access(autre, false);
           donner_identite(c, AUTRE);
         }
         fs::rename(autre, f.e.chemin());
       },
       false},
  };
  for (const auto& cas : changements) {
    SCOPED_TRACE(cas.nom);
    Fichier f;
    const fs::path copie = f.e.dossier / "copie.dade";
    fs::copy_file(f.e.chemin(), copie);
    const Resultats avant = resultats(f.t());
    const Identite lue = f.t().identite_lue();
    const Lieu lieu = f.t().lieu_lu();
    cas.changer(f);
    f.e.t = std::make_unique<Tournoi>(f.e.chemin());  // the desk reads a changed file in a new model
    ASSERT_EQ(identite_du_fichier(f.e.chemin()), AUTRE);
    constater_relecture(f.t(), avant, lue, "qovi", Venue::autre_fichier, lieu);
    saisies::saisir_resultat(f.t(), 1, f.ref(2), NOIR_GAGNE, std::nullopt, {"qoviweb", {}});
    const Resultats avant_copie = resultats(f.t());
    const Identite lue_copie = f.t().identite_lue();
    const Lieu lieu_copie = f.t().lieu_lu();
    fs::copy_file(copie, f.e.chemin(), fs::copy_options::overwrite_existing);
    f.e.t = std::make_unique<Tournoi>(f.e.chemin());
    const std::vector<Manque> perdu = cas.meme_tournoi
                                          ? std::vector{resultat("Charlie P - Delta P", "0-1", "(vide)")}
                                          : std::vector<Manque>{};
    EXPECT_EQ(constater_relecture(f.t(), avant_copie, lue_copie, "qovi", Venue::autre_fichier, lieu_copie),
              perdu);
    Tournoi autre(f.e.chemin());
    EXPECT_EQ(manques(autre, lire_journal(autre)), perdu);
  }
}

// A copy without identity saved over the tournament (taken for it by the journal's mark), then given an
// identity in place by another program: the loss it was told stays told.
TEST(Relecture, UnFichierPrisPourLeTournoiPuisIdentifieSurPlaceGardeSesPertes) {
  Fichier f;
  const fs::path copie = f.e.dossier / "copie.dade";
  fs::copy_file(f.e.chemin(), copie);
  {
    Connexion c = connect_access(copie, false);
    donner_identite(c, SANS_IDENTITE);
  }
  saisies::saisir_resultat(f.t(), 1, f.ref(2), NOIR_GAGNE, std::nullopt, {"qoviweb", {}});
  const Resultats avant = resultats(f.t());
  const Identite lue = f.t().identite_lue();
  fs::copy_file(copie, f.e.chemin(), fs::copy_options::overwrite_existing);
  f.t().relire();
  const std::vector<Manque> perdu = {resultat("Charlie P - Delta P", "0-1", "(vide)")};
  ASSERT_EQ(constater_relecture(f.t(), avant, lue, "qovi", Venue::autre_fichier, f.t().lieu_lu()), perdu);

  const Resultats avant_id = resultats(f.t());
  const Identite tenue = identite_tenue(f.t());
  EXPECT_EQ(tenue, lue);
  const Lieu lieu = f.t().lieu_lu();
  {
    Connexion c = connect_access(f.e.chemin(), false);
    donner_identite(c, 42);
  }
  f.e.t = std::make_unique<Tournoi>(f.e.chemin());
  EXPECT_EQ(constater_relecture(f.t(), avant_id, tenue, "qovi", Venue::autre_fichier, lieu), perdu);
  EXPECT_EQ(manques(f.t(), lire_journal(f.t())), perdu);
  EXPECT_EQ(autre_tournoi_en_place(f.t(), tenue), "");
}

TEST(Relecture, TexteSepareCeQueLeRejeuRemetDuReste) {
  const std::vector<Manque> m = {
      resultat("A P - B P", "1-0", "(vide)"),
      {"absence", 2, "C P", "absent", "présent"},
      resultat("D P - E P", "0-1", "1/2", "le tournoi a 1/2, la saisie partait de (vide)")};
  EXPECT_EQ(
      texte_manques("X a été remplacé par un autre fichier", m),
      "X a été remplacé par un autre fichier, qui a perdu ou changé 3 saisie(s) enregistrée(s) au journal "
      "des saisies :\n- ronde 1, A P - B P : 1-0 enregistré, le fichier : (vide)\n- ronde 2, C P (absence) "
      ": absent enregistré, le fichier : présent\nRejouer le journal des saisies les remet.\nLe rejeu ne "
      "remet pas :\n- ronde 1, D P - E P : 0-1 enregistré, le fichier : 1/2 (le tournoi a 1/2, la saisie "
      "partait de "
      "(vide))\nLe rejeu du journal ne peut pas remettre celles-ci : saisissez-les à nouveau.");
  EXPECT_EQ(texte_manques("X", {}), "");
  // Another program's file that only differs from them: the arbiter chooses in the replay.
  const std::vector<Manque> changee = {m[2]};
  EXPECT_EQ(texte_manques("X a été modifié par un autre programme", changee, Venue::autre_fichier),
            "X a été modifié par un autre programme : 1 saisie(s) enregistrée(s) au journal des saisies en "
            "diffère(nt) maintenant :\n- ronde 1, D P - E P : 0-1 enregistré, le fichier : 1/2 (le tournoi a "
            "1/2, la saisie partait de (vide))\nLe fichier diffère de ces saisies : un autre programme les a "
            "peut-être "
            "corrigées. Le rejeu du journal les montre sans les cocher : cochez seulement celles qui doivent "
            "remplacer la valeur du fichier.");
}

// A journal line's date, `decalage` from now.
std::string date_decalee(std::chrono::seconds decalage) {
  const std::time_t quand = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + decalage);
  std::tm tm{};
  localtime_r(&quand, &tm);
  char texte[32];
  std::strftime(texte, sizeof texte, "%Y-%m-%d %H:%M:%S", &tm);
  return texte;
}

// What the programs themselves wrote, a pairing undone included, is never taken for a loss; nor are the
// lines of an earlier tournament saved under the same name, dated before or after the file's own lines.
TEST(Relecture, EcrituresDesProgrammesSansPerte) {
  for (const auto& [decalage, cas] : {std::pair{std::chrono::hours(-1), "saisies étrangères plus anciennes"},
                                      std::pair{std::chrono::hours(1), "saisies étrangères plus récentes"}}) {
    SCOPED_TRACE(cas);
    TournoiEssai e(3, {carte("Alpha", 2000), carte("Bravo", 1900)});
    Tournoi& t = *e.t;
    t.apparier_ronde(1, {{e.ref(0), e.ref(1)}});
    saisies::saisir_resultat(t, 1, e.ref(0), BLANC_GAGNE);
    Tournoi autre(e.chemin());
    const Resultats avant = resultats(t);
    saisies::desapparier_tables(autre, 1, {e.ref(0)}, {"qovi", {}});
    t.relire();
    EXPECT_TRUE(constater_relecture(t, avant, SANS_IDENTITE, "qoviweb").empty());
    // The journal of an earlier tournament saved under the same name names other players: in the older
    // format (its text alone, no identity), and as lines are written now (its identity, its players named).
    const std::string a = std::to_string(e.ref(0)), b = std::to_string(e.ref(1));
    const auto date = [&](int s) { return date_decalee(decalage + std::chrono::seconds(s)); };
    std::ofstream(chemin_journal(t), std::ios::app)
        << date(0) << "\tqovi\tresultat\t2\t\t" << a << "\t" << b
        << "\t0\t3\tZulu P - Yankee P : (vide) -> 1-0\n"
        << "# fichier 0badcafe\n# joueurs\t" << a << "\tZulu P\t\t\t\t" << b << "\tYankee P\t\t\t\n"
        << date(1) << "\tqovi\tresultat\t2\t\t" << a << "\t" << b
        << "\t0\t1\tZulu P - Yankee P : (vide) -> 0-1\n"
        << date(2) << "\tqovi\tcommentaire\t\t\t" << a << "\t\t\tx\tZulu P : commentaire « x »\n"
        << "# fichier 0badcafe\n# joueurs\t" << a << "\tZulu P\t\t\t\n"
        << date(3) << "\tqovi\tcommentaire\t\t\t" << a << "\t\t\ty\tZulu P : commentaire « y »\n";
    EXPECT_TRUE(manques(t, lire_journal(chemin_journal(t))).empty());
  }
}

// A backup restored from before a round's pairing, then the round paired otherwise: the results of the
// boards it no longer holds are left, not missing.
TEST(Relecture, RondeApparieeDeNouveauApresUneRestauration) {
  TournoiEssai e(3,
                 {carte("Alpha", 2000), carte("Bravo", 1900), carte("Charlie", 1800), carte("Delta", 1700)});
  Tournoi& t = *e.t;
  const fs::path copie = e.dossier / "copie.dade";
  fs::copy_file(e.chemin(), copie);
  t.apparier_ronde(1, {{e.ref(0), e.ref(1)}, {e.ref(2), e.ref(3)}});
  saisies::noter_appariement(t, 1);
  saisies::saisir_resultat(t, 1, e.ref(0), BLANC_GAGNE);
  fs::copy_file(copie, e.chemin(), fs::copy_options::overwrite_existing);
  t.relire();
  EXPECT_EQ(manques(t, lire_journal(chemin_journal(t))),
            (std::vector<Manque>{resultat("Alpha P - Bravo P", "1-0", "partie absente")}));
  t.apparier_ronde(1, {{e.ref(0), e.ref(2)}, {e.ref(1), e.ref(3)}});
  saisies::noter_appariement(t, 1);
  EXPECT_TRUE(manques(t, lire_journal(chemin_journal(t))).empty());
}

// A file that moved again after it was read may be older than the journal's newest lines: nothing is named
// until it is read again.
TEST(Relecture, FichierQuiABougeDepuisSaLectureNeNommeRien) {
  Fichier f;
  const fs::path copie = f.e.dossier / "copie.dade";
  fs::copy_file(f.e.chemin(), copie);
  saisies::saisir_resultat(f.t(), 1, f.ref(2), PARTIE_NULLE);
  const Resultats avant = resultats(f.t());
  fs::copy_file(copie, f.e.chemin(), fs::copy_options::overwrite_existing);
  f.t().relire();
  {
    Tournoi autre(f.e.chemin());
    autre.modifier_joueur(f.ref(3), {{"Commentaire", std::string("ailleurs")}});
  }
  EXPECT_TRUE(constater_relecture(f.t(), avant, SANS_IDENTITE, "qovi").empty());
  f.t().relire();
  EXPECT_EQ(constater_relecture(f.t(), avant, SANS_IDENTITE, "qovi").size(), 1u);
}

}  // namespace
}  // namespace qovi::db::rejeu
