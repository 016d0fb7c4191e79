// Whether a file is the tournament of a backup, of the journal's lines and of a cut write's note: files of
// every origin put in place of the tournament's, judged by every route, on real files through the real
// driver.
#include "fichier/identite/rapprochement.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <memory>

#include "export/journal.h"
#include "fichier/stockage/acces.h"
#include "fichier/test_outils.h"
#include "reference/complement.h"
#include "rejeu/copie_du_tournoi.h"
#include "rejeu/rejeu.h"
#include "rejeu/relecture.h"
#include "saisie/attente.h"
#include "saisie/saisies.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;
constexpr int BLANC_GAGNE = 3, NOIR_GAGNE = 1;

TEST(Rapprochement, PersonnesEtJoueursDeDeuxFichiers) {
  EXPECT_TRUE(meme_personne({"LEROY Anne", "A12345"}, {"LEROY-MARTIN Anne", "a12345"}));
  EXPECT_FALSE(meme_personne({"LEROY Anne", "A12345"}, {"LEROY Anne", "B00001"}));
  EXPECT_TRUE(meme_personne({"LEROY  Anne", ""}, {"leroy anne", "B00001"}));
  const std::vector<JoueurNomme> essai = {{"ESSAI0 P", ""}, {"ESSAI1 P", ""}};
  const std::vector<JoueurNomme> open = {{"J1 P", ""}, {"J2 P", ""}, {"J3 P", ""}};
  const Rapprochement r = rapprocher_joueurs(essai, open);
  EXPECT_EQ(r.memes, 0);
  EXPECT_EQ(r.autres, 2);
  EXPECT_FALSE(du_meme_tournoi(SANS_IDENTITE, 7, r));
  EXPECT_TRUE(du_meme_tournoi(SANS_IDENTITE, 7, rapprocher_joueurs({{"J2 P", ""}}, open)));
  // Two identities decide alone; nothing compared tells nothing apart.
  EXPECT_FALSE(du_meme_tournoi(7, 8, {3, 0}));
  EXPECT_TRUE(du_meme_tournoi(7, 7, {0, 3}));
  EXPECT_TRUE(du_meme_tournoi(SANS_IDENTITE, 7, {}));
  // A start date where both know one: the day, whatever time of day is written beside it.
  EXPECT_TRUE(autre_debut("2027-05-02", "2027-06-06 00:00:00"));
  EXPECT_FALSE(autre_debut("2027-05-02 00:00:00", "2027-05-02"));
  EXPECT_FALSE(autre_debut("", "2027-06-06"));
}

// The strongest key both sides have: the licence, else the name with club and birth date; two namesakes
// one cannot tell apart are both found.
TEST(Rapprochement, LaPersonneParSaCleLaPlusForte) {
  const JoueurNomme rennes{"MARTIN Pierre", "A11111", "Rennes", "", 5};
  const JoueurNomme brest{"MARTIN Pierre", "B22222", "Brest", "", 11};
  EXPECT_FALSE(meme_personne(rennes, brest));
  EXPECT_TRUE(meme_personne({"MARTIN  pierre", "", "Rennes"}, rennes));
  EXPECT_FALSE(meme_personne({"MARTIN Pierre", "", "Brest"}, rennes));
  EXPECT_TRUE(meme_personne({"MARTIN Pierre", ""}, rennes));
  EXPECT_FALSE(
      meme_personne({"MARTIN Pierre", "", "", "1990-01-01"}, {"MARTIN Pierre", "", "", "1991-01-01"}));
  EXPECT_TRUE(meme_personne({"MARTIN Pierre", "", "", "1990-01-01 00:00:00"},
                            {"MARTIN Pierre", "", "", "1990-01-01"}));
  const Annuaire a({rennes, brest, {"MARTIN Pierre", "", "Rennes", "", 12}});
  EXPECT_EQ(a.trouver(JoueurNomme{"MARTIN P.", "b22222"}), std::vector<std::size_t>{1});
  EXPECT_EQ(a.trouver(JoueurNomme{"MARTIN Pierre", "C33333", "Rennes"}), std::vector<std::size_t>{2});
  EXPECT_EQ(a.trouver(JoueurNomme{"MARTIN Pierre", ""}).size(), 3u);
  EXPECT_TRUE(a.trouver(JoueurNomme{"DURAND Paul", ""}).empty());
}

// Where either side has no identity: most of the people, or as many as not with games held; never one
// player in common among others; never a file whose rounds cannot hold most of the games named.
TEST(Rapprochement, PersonnesEtPartiesDecident) {
  const struct {
    Rapprochement r;
    bool meme;
  } cas[] = {
      {{3, 1, 0, 0}, true},  {{1, 1, 0, 0}, false}, {{1, 1, 1, 0}, true},        {{1, 3, 1, 0}, false},
      {{1, 2, 0, 0}, false}, {{4, 0, 0, 1}, false}, {{4, 0, 1, 1}, false},       {{4, 0, 2, 1}, true},
      {{0, 0, 0, 0}, true},  {{0, 0, 0, 2}, false}, {{4, 0, 2, 0, true}, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(::testing::Message() << c.r.memes << " " << c.r.autres << " " << c.r.parties_tenues << " "
                                      << c.r.parties_contredites << " " << c.r.debuts_autres);
    EXPECT_EQ(du_meme_tournoi(SANS_IDENTITE, 7, c.r), c.meme);
    EXPECT_EQ(du_meme_tournoi(7, SANS_IDENTITE, c.r), c.meme);
  }
}

// A tournament file of four players named in the order given, round 1 paired as `tables` (positions in
// `noms`), none when empty; starting on `debut` when given.
using Tables = std::vector<std::pair<int, int>>;
std::vector<int> faire(const fs::path& chemin, const std::vector<std::string>& noms,
                       const Tables& tables = {{0, 1}, {2, 3}}, const std::string& debut = "") {
  fs::create_directories(chemin.parent_path());
  creer_tournoi(chemin, {{"Nom", "Essai"}, {"NbrRondes", "3"}, {"ClassElo", "Elo"}});
  Tournoi t(chemin);
  if (!debut.empty()) t.set_info("DateDebut", debut);
  std::vector<int> refs;
  for (const std::string& nom : noms)
    refs.push_back(t.ajouter_joueur({{"Nom", nom}, {"Prenom", "P"}, {"Elo", 2000}}));
  std::vector<std::pair<int, int>> appariement;
  for (const auto& [b, n] : tables)
    appariement.emplace_back(refs[static_cast<std::size_t>(b)], refs[static_cast<std::size_t>(n)]);
  if (!appariement.empty()) t.apparier_ronde(1, appariement);
  return refs;
}

// A tournament file of four players (prefix + 1..4), round 1 paired 1-2 and 3-4.
std::vector<int> faire(const fs::path& chemin, const std::string& prefixe, const std::string& debut = "") {
  std::vector<std::string> noms;
  for (int i = 1; i <= 4; ++i) noms.push_back(prefixe + std::to_string(i));
  return faire(chemin, noms, {{0, 1}, {2, 3}}, debut);
}

constexpr const char* DEBUT_A = "2027-05-02";

void sans_identite(const fs::path& chemin) {
  Connexion c = connect_access(chemin, false);
  donner_identite(c, SANS_IDENTITE);
}

// Tournament A, made from the blank (no identity until its first write); a colleague's copy taken before
// that write; then a phone's 1-0 on board 1, acknowledged, which gives A its identity.
struct Evenement {
  Evenement() {
    refs = faire(a, "J", DEBUT_A);
    sans_identite(a);
    fs::copy_file(a, avant_premiere);
    t = std::make_unique<Tournoi>(a);
    saisies::saisir_resultat(*t, 1, refs[0], BLANC_GAGNE, std::nullopt, {"qoviweb", {}});
    id = identite_du_fichier(a);
  }
  fs::path origine(const std::string& nom) const { return dossier / "origines" / nom; }

  test::DossierTemporaire dossier;
  const fs::path a = dossier / "ev" / "Essai.dade";
  const fs::path avant_premiere = dossier / "copie.dade";
  std::vector<int> refs;
  std::unique_ptr<Tournoi> t;
  Identite id = SANS_IDENTITE;
};

// Another program's file of these players, without identity.
fs::path refait(Evenement& e, const std::vector<std::string>& noms, const Tables& tables = {{0, 1}, {2, 3}},
                const std::string& debut = "") {
  const fs::path p = e.origine("refait.dade");
  faire(p, noms, tables, debut);
  sans_identite(p);
  return p;
}

// Another tournament made by Nouveau Tournoi... (its own identity), its players prefix + 1..4.
fs::path nouveau(Evenement& e, const std::string& prefixe) {
  const fs::path p = e.origine("B.dade");
  faire(p, prefixe);
  return p;
}

struct Origine {
  const char* nom;
  std::function<fs::path(Evenement&)> faire;
  bool sien;          // A's file, whatever identity it carries
  std::size_t perdu;  // acknowledged writes it lacks (the phone's 1-0)
  // Where the restore answers otherwise: a backup taken before the rounds is the tournament's (the rounds
  // it would take away named).
  std::optional<bool> restauration = std::nullopt;
};

const std::vector<Origine>& origines() {
  static const std::vector<Origine> o = {
      {"fait par Nouveau Tournoi..., copié avec son identité",
       [](Evenement& e) {
         const fs::path p = e.origine("copie.dade");
         fs::create_directories(p.parent_path());
         fs::copy_file(e.a, p);
         return p;
       },
       true, 0},
      {"fait du modèle vierge, copié avant la première écriture",
       [](Evenement& e) { return e.avant_premiere; }, true, 1},
      {"fait du modèle vierge, copié avant la première écriture et cinq inscriptions",
       [](Evenement& e) {
         for (int i = 1; i <= 5; ++i)
           saisies::inscrire(*e.t, {{"Nom", "TARDIF" + std::to_string(i)}, {"Prenom", "P"}});
         return e.avant_premiere;
       },
       true, 6},
      {"vidé et rechargé par un autre programme",
       [](Evenement& e) {
         const fs::path p = e.origine("recharge.dade");
         fs::create_directories(p.parent_path());
         fs::copy_file(e.a, p);
         sans_identite(p);
         return p;
       },
       true, 0},
      {"un autre tournoi fait par un autre programme, sans identité",
       [](Evenement& e) {
         const fs::path p = e.origine("B.dade");
         faire(p, "K");
         sans_identite(p);
         return p;
       },
       false, 0},
      {"un autre tournoi fait par Nouveau Tournoi..., son identité",
       [](Evenement& e) { return nouveau(e, "K"); }, false, 0},
      // The content axis: identities where both have one, else the people and the rounds.
      {"un autre tournoi fait par Nouveau Tournoi..., son identité, les mêmes joueurs",
       [](Evenement& e) { return nouveau(e, "J"); }, false, 0},
      {"un autre tournoi sans identité, les mêmes joueurs, sa ronde 1 appariée autrement",
       [](Evenement& e) {
         return refait(e, {"J1", "J2", "J3", "J4"}, {{0, 2}, {1, 3}});
       },
       false, 0},
      {"un autre tournoi sans identité, les mêmes joueurs, aucune ronde",
       [](Evenement& e) {
         return refait(e, {"J1", "J2", "J3", "J4"}, {});
       },
       false, 0, true},
      {"un autre tournoi sans identité, autant de joueurs en commun que d'autres, sa ronde 1 autre",
       [](Evenement& e) {
         return refait(e, {"J1", "K2", "K3", "K4"}, {{0, 2}, {1, 3}});
       },
       false, 0},
      {"un autre tournoi sans identité, un seul joueur en commun parmi ceux des saisies",
       [](Evenement& e) {
         saisies::changer_commentaire(*e.t, e.refs[2], "retard", {"qoviweb", {}});
         saisies::changer_commentaire(*e.t, e.refs[3], "retard", {"qoviweb", {}});
         return refait(e, {"J1", "K2", "K3", "K4"});
       },
       false, 0},
      // Next month's event made again by another program: the same players paired alike, another start.
      {"un autre tournoi sans identité, les mêmes joueurs, sa ronde 1 appariée de même, un autre début",
       [](Evenement& e) {
         return refait(e, {"J1", "J2", "J3", "J4"}, {{0, 1}, {2, 3}}, "2027-06-06");
       },
       false, 0},
      {"refait par un autre programme, le même début",
       [](Evenement& e) {
         return refait(e, {"J1", "J2", "J3", "J4"}, {{0, 1}, {2, 3}}, DEBUT_A);
       },
       true, 1},
      {"refait par un autre programme, les Ref dans un autre ordre",
       [](Evenement& e) {
         return refait(e, {"J4", "J3", "J2", "J1"}, {{3, 2}, {1, 0}});
       },
       true, 1},
      {"copié avant la première écriture, un nom corrigé",
       [](Evenement& e) {
         {
           Tournoi copie(e.avant_premiere);
           copie.modifier_joueur(e.refs[1], {{"Nom", std::string("J2BIS")}});
         }
         sans_identite(e.avant_premiere);
         return e.avant_premiere;
       },
       true, 1},
      {"un essai de deux fiches fait du modèle vierge",
       [](Evenement& e) {
         const fs::path p = e.origine("essai.dade");
         fs::create_directories(p.parent_path());
         creer_tournoi(p, {{"Nom", "Essai"}, {"NbrRondes", "3"}});
         Tournoi t(p);
         t.ajouter_joueur({{"Nom", "ESSAI0"}, {"Prenom", "P"}});
         t.ajouter_joueur({{"Nom", "ESSAI1"}, {"Prenom", "P"}});
         sans_identite(p);
         return p;
       },
       false, 0},
  };
  return o;
}

// The file `p` put in place of A while no program runs, beside the note of A's write of `ligne` cut before
// its end: what the opening tells of it.
std::vector<std::string> note_au_lancement(Evenement& e, const fs::path& p, const complement::Objet& ligne) {
  fs::copy_file(p, e.a, fs::copy_options::overwrite_existing);
  complement::noter_en_cours(e.a, {{"marque", 1234567},
                                   {"identite", texte_identite(e.id)},
                                   {"date", "02/01/2027 à 10:00:00"},
                                   {"lignes", complement::Objet::array({ligne})}});
  Tournoi ouvert(e.a);
  return ouvert.prendre_ecritures_reglees();
}

// Each origin against each route: the restore's choice, the loss box at opening and after a save-over, the
// replay, the start's notes, and the identity the file bears after the next write. The companion opens and
// reads again through the same model and judgement.
TEST(Rapprochement, OrigineDuFichierContreChaqueVoie) {
  for (const Origine& o : origines()) {
    SCOPED_TRACE(o.nom);
    {
      SCOPED_TRACE("la restauration");
      Evenement e;
      EXPECT_EQ(rejeu::copie_d_un_autre_tournoi(*e.t, o.faire(e)), !o.restauration.value_or(o.sien));
    }
    {
      SCOPED_TRACE("la boîte des pertes à l'ouverture, puis la prochaine écriture");
      Evenement e;
      const fs::path p = o.faire(e);
      e.t.reset();
      fs::copy_file(p, e.a, fs::copy_options::overwrite_existing);
      Tournoi ouvert(e.a);
      EXPECT_EQ(rejeu::manques(ouvert, lire_journal(ouvert)).size(), o.perdu);
      EXPECT_EQ(identite_du_tournoi(ouvert) == e.id, o.sien);
      // Another tournament put in place while nothing ran is told at the opening, A's entry named.
      const std::string autre = rejeu::autre_tournoi_a_l_ouverture(ouvert);
      EXPECT_EQ(autre.find("\n- J1 P - J2 P : (vide) -> 1-0") != std::string::npos, !o.sien) << autre;
      saisies::pointer(ouvert, ouvert.liste_joueurs().at(0)->ref, true);
      EXPECT_EQ(identite_du_fichier(e.a) == e.id, o.sien);
      EXPECT_EQ(rejeu::manques(ouvert, lire_journal(ouvert)).size(), o.perdu);
    }
    {
      SCOPED_TRACE("la boîte des pertes après un fichier enregistré par-dessus");
      Evenement e;
      const fs::path p = o.faire(e);
      const rejeu::Resultats avant = rejeu::resultats(*e.t);
      const Identite lue = identite_tenue(*e.t);
      const Lieu lieu = e.t->lieu_lu();
      fs::copy_file(p, e.a, fs::copy_options::overwrite_existing);
      e.t = std::make_unique<Tournoi>(e.a);
      const auto perdus =
          rejeu::constater_relecture(*e.t, avant, lue, "qovi", rejeu::Venue::autre_fichier, lieu);
      EXPECT_EQ(perdus.size(), o.perdu);
      EXPECT_EQ(identite_du_tournoi(*e.t) == e.id, o.sien);
      // Another tournament now: told so, A's entry named, with the way back.
      const std::string autre = rejeu::autre_tournoi_en_place(*e.t, lue);
      EXPECT_EQ(autre.find("Essai est maintenant un autre tournoi") != std::string::npos, !o.sien) << autre;
      if (!o.sien) {
        EXPECT_NE(autre.find("\n- J1 P - J2 P : (vide) -> 1-0"), std::string::npos) << autre;
        EXPECT_NE(autre.find("Corrections > Restaurer une sauvegarde..."), std::string::npos) << autre;
      }
    }
    {
      SCOPED_TRACE("le rejeu du journal");
      Evenement e;
      const fs::path p = o.faire(e);
      e.t.reset();
      fs::copy_file(p, e.a, fs::copy_options::overwrite_existing);
      Tournoi ouvert(e.a);
      // Even A's lines handed over whole: none is written onto a player who is not the line's.
      const auto bilan = rejeu::rejouer(
          ouvert, lignes_du_tournoi(chemin_journal(ouvert), e.id), [](const std::string&) {},
          rejeu::Provenance::propre);
      EXPECT_EQ(bilan.appliquees, static_cast<int>(o.perdu));
      const Joueur* j1 = nullptr;
      for (const Joueur* j : ouvert.liste_joueurs())
        if (j->nom_complet() == "J1 P") j1 = j;
      EXPECT_EQ(j1 && saisies::code_resultat(ouvert, 1, j1->ref) == BLANC_GAGNE, o.sien);
    }
    {
      SCOPED_TRACE("les notes au lancement");
      Evenement e;
      const fs::path p = o.faire(e);
      // A write on A's board 2 cut before its commit, then the file put in place while no program runs.
      saisies::EntreeJournal l = saisies::_entree_resultat(*e.t, 1, e.refs[2], e.refs[3], 2, 0, NOIR_GAGNE);
      const complement::Objet ligne = saisies::ligne_en_json(*e.t, {l, "qoviweb"});
      e.t.reset();
      const auto avis = note_au_lancement(e, p, ligne);
      ASSERT_EQ(avis.size(), 1u);
      EXPECT_EQ(avis[0].find("n'ont pas été enregistrées") != std::string::npos, o.sien) << avis[0];
      EXPECT_EQ(avis[0].find("Écriture d'un autre tournoi") != std::string::npos, !o.sien) << avis[0];
      EXPECT_FALSE(complement::en_cours_present(e.a));
    }
  }
}

// Two MARTIN Pierre, rebuilt by another program under each other's Ref: each line lands on the man it names
// (his licence, else his name with his club), never on the other; two cards one cannot tell apart take
// none, and say so.
TEST(Rapprochement, HomonymesSousDesRefEchangees) {
  const struct {
    const char* nom;
    Fiche rennes, brest;
    bool rendus;
  } cas[] = {
      {"licences et clubs",
       {{"NrFFE", std::string("A11111")}, {"Club", std::string("Rennes")}},
       {{"NrFFE", std::string("B22222")}, {"Club", std::string("Brest")}},
       true},
      {"clubs seuls", {{"Club", std::string("Rennes")}}, {{"Club", std::string("Brest")}}, true},
      {"rien pour les distinguer", {}, {}, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    test::DossierTemporaire dossier;
    const fs::path a = dossier / "ev" / "Essai.dade";
    const std::vector<int> refs = faire(a, {"MARTIN", "MARTIN", "J3", "J4"});
    {
      Tournoi t(a);
      t.modifier_joueur(refs[0], c.rennes);
      t.modifier_joueur(refs[1], c.brest);
    }
    // The rebuild from the printout: Brest's man first, the same games.
    const fs::path p = dossier / "refait.dade";
    const std::vector<int> autres = faire(p, {"MARTIN", "MARTIN", "J3", "J4"}, {{1, 0}, {2, 3}});
    {
      Tournoi t(p);
      t.modifier_joueur(autres[0], c.brest);
      t.modifier_joueur(autres[1], c.rennes);
    }
    sans_identite(p);
    auto t = std::make_unique<Tournoi>(a);
    saisies::changer_absence(*t, refs[0], 2, "absent", {"qoviweb", {}});
    saisies::changer_commentaire(*t, refs[1], "malade", {"qoviweb", {}});
    const rejeu::Resultats avant = rejeu::resultats(*t);
    const Identite lue = identite_tenue(*t);
    t.reset();
    fs::copy_file(p, a, fs::copy_options::overwrite_existing);
    Tournoi ouvert(a);
    const auto perdus = rejeu::constater_relecture(ouvert, avant, lue, "qovi", rejeu::Venue::autre_fichier);
    ASSERT_EQ(perdus.size(), 2u);
    EXPECT_EQ(perdus[0].non_rendu.has_value(), !c.rendus);
    const auto bilan = rejeu::rejouer(
        ouvert, lire_journal(ouvert), [](const std::string&) {}, rejeu::Provenance::propre);
    EXPECT_EQ(bilan.appliquees, c.rendus ? 2 : 0);
    ASSERT_EQ(bilan.conflits.size(), c.rendus ? 0u : 2u);
    if (!c.rendus) EXPECT_NE(bilan.conflits[0].second.find("plusieurs fiches"), std::string::npos);
    const Joueur& brest = *ouvert.joueur(autres[0]);
    const Joueur& rennes = *ouvert.joueur(autres[1]);
    EXPECT_EQ(texte(champ(brest.fiche, "Commentaire")) == "malade", c.rendus);
    EXPECT_EQ(
        est_nul(champ(rennes.fiche, "Commentaire")) || texte(champ(rennes.fiche, "Commentaire")).empty(),
        true);
    EXPECT_EQ(rennes.parties.at(2).cl == "F", c.rendus);
    EXPECT_NE(brest.parties.at(2).cl, "F");
  }
}

// A write cut after its commit, then the file rebuilt by another program with the Refs in another order
// (no identity): the note's lines name their players, so the write is found whole in it. A note of the
// older form, without them, is told as not written, which asks the arbiter to check.
TEST(Rapprochement, UneNoteDEcritureSurUnFichierRenumerote) {
  for (const bool marquee : {true, false}) {
    SCOPED_TRACE(marquee ? "la note nomme ses joueurs" : "une note sans eux");
    Evenement e;
    const saisies::EntreeJournal l =
        saisies::_entree_resultat(*e.t, 1, e.refs[2], e.refs[3], 2, 0, NOIR_GAGNE);
    const complement::Objet ligne =
        marquee ? saisies::ligne_en_json(*e.t, {l, "qoviweb"}) : saisies::ligne_en_json({l, "qoviweb"});
    e.t.reset();
    const fs::path p = e.origine("refait.dade");
    const std::vector<int> refs = faire(p, {"J4", "J3", "J2", "J1"}, {{3, 2}, {1, 0}});
    {
      Tournoi t(p);
      t.set_resultat(1, refs[3], BLANC_GAGNE);
      t.set_resultat(1, refs[1], NOIR_GAGNE);
    }
    sans_identite(p);
    const auto avis = note_au_lancement(e, p, ligne);
    ASSERT_EQ(avis.size(), 1u);
    EXPECT_EQ(avis[0].find(" ont été enregistrées (l'écriture") != std::string::npos, marquee) << avis[0];
    EXPECT_EQ(avis[0].find("n'ont pas été enregistrées") != std::string::npos, !marquee) << avis[0];
  }
}

// An open rebuilt by another program from its printed crosstable after round 2 (the same people by their
// licences under other Refs, rounds 1 and 2 as printed, no identity) while round 3 was paired and played
// at the desk: every route takes it for the tournament, and each result of round 3 is named as missing.
TEST(Rapprochement, UnTournoiRefaitDApresSonTableauCroise) {
  constexpr int N = 12;
  test::DossierTemporaire dossier;
  const fs::path a = dossier / "ev" / "Essai.dade";
  fs::create_directories(a.parent_path());
  creer_tournoi(a, {{"Nom", "Essai"}, {"NbrRondes", "5"}, {"ClassElo", "Elo"}});
  const auto carte = [](int i) {
    return Fiche{{"Nom", "J" + std::to_string(i)},
                 {"Prenom", std::string("P")},
                 {"Elo", 2000 - i},
                 {"NrFFE", "L" + std::to_string(i)}};
  };
  // Round r pairs player i with i + 1 + 2 (r - 1) modulo N (positions), White winning.
  const auto tables = [](const std::vector<int>& refs, int r) {
    std::vector<std::pair<int, int>> t;
    std::vector<bool> pris(N);
    for (int i = 0; i < N; ++i) {
      if (pris[static_cast<std::size_t>(i)]) continue;
      int k = (i + 1 + 2 * (r - 1)) % N;
      while (pris[static_cast<std::size_t>(k)] || k == i) k = (k + 1) % N;
      pris[static_cast<std::size_t>(i)] = pris[static_cast<std::size_t>(k)] = true;
      t.emplace_back(refs[static_cast<std::size_t>(i)], refs[static_cast<std::size_t>(k)]);
    }
    return t;
  };
  std::vector<int> refs;
  Identite id = SANS_IDENTITE;
  {
    Tournoi t(a);
    for (int i = 0; i < N; ++i) refs.push_back(t.ajouter_joueur(carte(i)));
    for (int r = 1; r <= 3; ++r) {
      t.apparier_ronde(r, tables(refs, r));
      saisies::noter_appariement(t, r, {"qovi", {}});
      for (const auto& [blanc, noir] : tables(refs, r))
        saisies::saisir_resultat(t, r, blanc, BLANC_GAGNE, std::nullopt, {"qoviweb", {}});
    }
    id = identite_du_fichier(a);
  }
  // The rebuild: the players in the other order, rounds 1 and 2 as printed.
  const fs::path refait = dossier / "refait.dade";
  creer_tournoi(refait, {{"Nom", "Essai"}, {"NbrRondes", "5"}, {"ClassElo", "Elo"}});
  {
    Tournoi t(refait);
    std::vector<int> autres(N);
    for (int i = N - 1; i >= 0; --i) autres[static_cast<std::size_t>(i)] = t.ajouter_joueur(carte(i));
    for (int r = 1; r <= 2; ++r) {
      t.apparier_ronde(r, tables(autres, r));
      for (const auto& [blanc, noir] : tables(autres, r)) t.set_resultat(r, blanc, BLANC_GAGNE);
    }
  }
  sans_identite(refait);
  {
    Tournoi t(a);
    EXPECT_FALSE(rejeu::copie_d_un_autre_tournoi(t, refait));
  }
  fs::copy_file(refait, a, fs::copy_options::overwrite_existing);
  Tournoi ouvert(a);
  EXPECT_EQ(identite_du_tournoi(ouvert), id);
  EXPECT_EQ(rejeu::autre_tournoi_a_l_ouverture(ouvert), "");
  const auto perdus = rejeu::manques(ouvert, lire_journal(ouvert));
  ASSERT_EQ(perdus.size(), static_cast<std::size_t>(N / 2));
  for (const rejeu::Manque& m : perdus) {
    SCOPED_TRACE(m.qui);
    EXPECT_EQ(m.ronde, 3);
    EXPECT_EQ(m.fichier, rejeu::PARTIE_ABSENTE);
    EXPECT_FALSE(m.non_rendu) << *m.non_rendu;
  }
  // The replay writes nothing onto the printed rounds, pairs round 3 again under the file's Refs and gives
  // its results back.
  std::map<std::string, int> etats;
  for (const rejeu::Etat& e : rejeu::etats(ouvert, lire_journal(ouvert), rejeu::Provenance::propre))
    ++etats[e.etat + (e.raison.empty() ? "" : " : " + e.raison)];
  EXPECT_EQ(etats, (std::map<std::string, int>{{std::string(rejeu::FAIT), 2 + N},
                                               {std::string(rejeu::APPLIQUER), 1 + N / 2}}));
  const auto bilan = rejeu::rejouer(
      ouvert, lire_journal(ouvert), [](const std::string& m) { ADD_FAILURE() << m; },
      rejeu::Provenance::propre);
  EXPECT_EQ(bilan.appliquees, 1 + N / 2);
  EXPECT_TRUE(rejeu::manques(ouvert, lire_journal(ouvert)).empty());
  for (const Joueur* j : ouvert.liste_joueurs())
    if (j->parties.at(3).cl == "B")
      EXPECT_EQ(saisies::code_resultat(ouvert, 3, j->ref), BLANC_GAGNE) << j->nom_complet();
}

}  // namespace
}  // namespace qovi::db
