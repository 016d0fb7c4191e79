// Moving and copying players between two open tournaments, on real files: the question, the cards that
// arrive, the refusals gathered in one box, the waiting list's absences and the marks of players placed
// by hand.
#include <gtest/gtest.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "export/journal.h"
#include "fichier/stockage/acces.h"
#include "saisie/intention.h"
#include "saisie/saisies.h"
#include "mainframe/joueurs/essai_joueurs.h"
#include "mainframe/joueurs/transfert_note.h"
#include "registre/rapprochement/places_main.h"
#include "services/paquet.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using Transfert = essai::Joueurs;
namespace reg = db::registre;

std::vector<int> refs_de(const db::Tournoi& t) {
  std::vector<int> refs;
  for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
  return refs;
}

const db::Joueur& par_nom(const db::Tournoi& t, const std::string& nom) {
  for (const db::Joueur* j : t.liste_joueurs())
    if (j->nom_complet() == nom) return *j;
  throw std::out_of_range(nom);
}

// Only the names found in the source are listed, at most 15; nothing moves until OK.
TEST_F(Transfert, QuestionAvantDeRienFaire) {
  const std::string s = tournoi("Source", 16);
  const std::string c = tournoi("Cible", 0);
  MainFrame& f = construire();
  Page* source = ouvrir(s);
  Page* cible = ouvrir(c);
  std::vector<int> refs = refs_de(tournoi_de(source));
  refs.insert(refs.begin() + 1, 999);
  Reponses reponses;
  reponses.repondre(wxID_CANCEL).repondre(wxID_CANCEL);
  f.transferer_joueurs(source, refs, cible);
  refs.pop_back();
  f.transferer_joueurs(source, refs, cible, true);
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(reponses.vues[0].titre, std::string(TITRE) + " - Transfert");
  EXPECT_TRUE(reponses.vues[0].message.starts_with(
      "Transférer vers « Cible » (Cible),\nen le retirant de « Source » (Source) :\n\nMARTIN Paul\nBERNARD "
      "Claire\n"))
      << reponses.vues[0].message;
  EXPECT_TRUE(reponses.vues[0].message.ends_with("\nMICHEL Louis\nMARTIN 2 Paul\n... et 1 autres"))
      << reponses.vues[0].message;
  EXPECT_EQ(reponses.vues[1].titre, std::string(TITRE) + " - Copie");
  EXPECT_TRUE(
      reponses.vues[1].message.starts_with("Copier vers « Cible » (Cible),\nen le gardant dans « Source »"));
  EXPECT_TRUE(reponses.vues[1].message.ends_with("\nMICHEL Louis\nMARTIN 2 Paul"))
      << reponses.vues[1].message;
  EXPECT_EQ(noms(s).size(), 16u);
  EXPECT_TRUE(noms(c).empty());
  // Nothing to do: no question.
  f.transferer_joueurs(source, {}, cible);
  f.transferer_joueurs(source, refs, source);
  f.transferer_joueurs(source, refs, nullptr);
  EXPECT_EQ(reponses.vues.size(), 2u);
}

// A move leaves the paired player where he is, drops the fixed board, keeps the check-in, makes one undo
// record, and marks the moved players as placed by hand; a copy of the paired player goes ahead unchecked.
TEST_F(Transfert, DeplacerPuisCopier) {
  const auto ev = evenement({"A", "B"}, true, true, {}, 5);
  const std::string a = chemin("A");
  const int jean = inscrire(a, carte("DUPONT", "Jean", "A100"));
  const int paul = inscrire(a, carte("MARTIN", "Paul", "B200"));
  db::Fiche luc = carte("DURAND", "Luc", "D400");
  luc["Fixe"] = std::int64_t{5};
  luc["Pointe"] = std::int64_t{1};
  const int ref_luc = inscrire(a, luc);
  const int lea = inscrire(a, carte("PETIT", "Léa", "C300"));
  {
    db::Tournoi t(a);
    t.apparier(3, jean, paul);
    t.modifier_joueur(jean, {{"Pointe", std::int64_t{1}}, {"Fixe", std::int64_t{2}}});
  }
  MainFrame& f = construire();
  Page* pa = ouvrir(a);
  Page* pb = ouvrir(chemin("B"));
  const int vus_a = suivie(pa).rafraichissements, vus_b = suivie(pb).rafraichissements;
  Reponses reponses;
  f.transferer_joueurs(pa, {jean, ref_luc, 999}, pb, false, false);
  f.transferer_joueurs(pa, {lea}, pb, false, false, {}, false);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, std::string(TITRE) + " - Transfert");
  EXPECT_EQ(reponses.vues[0].message,
            "Non transférés :\n\nDUPONT Jean : apparié à la ronde 3 (le désapparier d'abord)");
  EXPECT_EQ(info(), "1 joueur transféré vers B");
  EXPECT_EQ(noms(a), (std::vector<std::string>{"DUPONT Jean", "MARTIN Paul"}));
  EXPECT_EQ(noms(chemin("B")), (std::vector<std::string>{"DURAND Luc", "PETIT Léa"}));
  EXPECT_EQ(suivie(pa).rafraichissements, vus_a + 2);
  EXPECT_EQ(suivie(pb).rafraichissements, vus_b + 4);  // after each registration, and at the end
  const db::Joueur& luc_b = par_nom(tournoi_de(pb), "DURAND Luc");
  EXPECT_FALSE(luc_b.fiche.contains("Fixe") && db::vrai(luc_b.fiche.at("Fixe")));
  EXPECT_TRUE(db::vrai(luc_b.fiche.at("Pointe")));
  ASSERT_FALSE(tournoi_de(pa).annulations.empty());
  EXPECT_EQ(tournoi_de(pa).annulations.back()->genre, "transfert");

  f.transferer_joueurs(pa, {jean}, pb, true, false);
  EXPECT_EQ(info(), "1 joueur copié vers B");
  EXPECT_EQ(noms(a).size(), 2u);
  const db::Joueur& jean_b = par_nom(tournoi_de(pb), "DUPONT Jean");
  EXPECT_FALSE(db::vrai(jean_b.fiche.at("Pointe")));
  EXPECT_FALSE(jean_b.fiche.contains("Fixe") && db::vrai(jean_b.fiche.at("Fixe")));

  ASSERT_TRUE(reconcilie());
  std::map<std::string, std::string> places;
  for (const auto& ins : inscriptions(ev)) places[ins.nom_complet()] = reg::place_main(ins);
  EXPECT_EQ(places["DURAND Luc"], "B");
  EXPECT_EQ(places["PETIT Léa"], "");    // moved by the rules
  EXPECT_EQ(places["DUPONT Jean"], "");  // copied
}

// Every player refused: no status text, one box for all, both pages refreshed all the same.
TEST_F(Transfert, ToutRefuse) {
  const std::string a = tournoi("A", 4, 5), b = tournoi("B", 0, 5);
  {
    db::Tournoi t(a);
    const std::vector<int> refs = refs_de(t);
    t.apparier(1, refs[0], refs[1]);
    t.apparier(2, refs[1], refs[0]);
  }
  MainFrame& f = construire();
  Page* pa = ouvrir(a);
  Page* pb = ouvrir(b);
  const int vus_a = suivie(pa).rafraichissements, vus_b = suivie(pb).rafraichissements;
  Reponses reponses;
  const std::vector<int> refs = refs_de(tournoi_de(pa));
  f.transferer_joueurs(pa, {refs[0], refs[1]}, pb, false, false);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(
      reponses.vues[0].message,
      "Non transférés :\n\nMARTIN Paul : apparié à la ronde 1 (le désapparier d'abord)\nBERNARD Claire : "
      "apparié à la ronde 1 (le désapparier d'abord)");
  EXPECT_EQ(info(), "");
  EXPECT_EQ(suivie(pa).rafraichissements, vus_a + 1);
  EXPECT_EQ(suivie(pb).rafraichissements, vus_b + 1);
}

// A target that refuses the player (its own write, or the arbiter in an exclusive event) never loses him:
// he stays in the source and is not counted.
// Another program writes the source between the destination's card and the source's removal: the removal
// is refused, the card taken back, the move tried again; a source its tab cannot read again keeps refusing,
// and the box says the player stayed where he was, in one tournament only.
TEST_F(Transfert, SourceEcriteAilleursPendantLeDeplacement) {
  evenement({"A", "B"});
  const std::string a = chemin("A");
  const int jean = inscrire(a, carte("DUPONT", "Jean", "A100"));
  MainFrame& f = construire();
  Page* pa = ouvrir(a);
  Page* pb = ouvrir(chemin("B"));
  const auto ecrire_journal = db::saisies::journal;
  int inscriptions = 0;
  db::saisies::journal = [&](db::Tournoi& t, const db::saisies::EntreeJournal& e, std::string_view source) {
    ecrire_journal(t, e, source);
    if (e.action != db::saisies::ACTION_INSCRIPTION || ++inscriptions > 1) return;
    db::Connexion autre = db::connect_access(a);
    autre.cursor().execute("UPDATE JOUEUR SET Commentaire = 'ailleurs' WHERE Ref = ?", {std::int64_t{jean}});
  };
  Reponses reponses;
  f.transferer_joueurs(pa, {jean}, pb, false, false);
  db::saisies::journal = ecrire_journal;
  EXPECT_EQ(inscriptions, 3);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(
      reponses.vues[0].message,
      "Non transférés :\n\nDUPONT Jean : pas transféré, reste dans « A » seulement (A modifié par un autre "
      "programme pendant le transfert)");
  EXPECT_EQ(noms(a), (std::vector<std::string>{"DUPONT Jean"}));
  EXPECT_TRUE(noms(chemin("B")).empty());
  EXPECT_FALSE(tournoi_de(pb).peut_annuler());
}

TEST_F(Transfert, CibleQuiRefuseGardeLeJoueur) {
  evenement({"A", "B", "C", "R"});
  const std::string a = chemin("A");
  const int jean = inscrire(a, carte("DUPONT", "Jean", "A100"));
  const int paul = inscrire(a, carte("MARTIN", "Paul", "B200"));
  inscrire(chemin("C"), carte("DUPONT", "Jean", "A100"));
  lecture_seule.insert(chemin("R"));
  MainFrame& f = construire();
  Page* pa = ouvrir(a);
  Page* pb = ouvrir(chemin("B"));
  Page* pr = ouvrir(chemin("R"));
  Reponses reponses;
  reponses.repondre(wxID_NO);
  f.transferer_joueurs(pa, {jean, paul}, pb, false, false);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, std::string(TITRE) + " - Doublon");
  EXPECT_TRUE(reponses.vues[0].message.starts_with("DUPONT Jean est déjà inscrit dans C."))
      << reponses.vues[0].message;
  EXPECT_EQ(noms(a), (std::vector<std::string>{"DUPONT Jean"}));
  EXPECT_EQ(noms(chemin("B")), (std::vector<std::string>{"MARTIN Paul"}));  // his source did not count
  EXPECT_EQ(info(), "1 joueur transféré vers B");

  f.transferer_joueurs(pa, {jean}, pr, true, false);  // a copy skips the event's check
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_TRUE(reponses.vues[1].message.starts_with("Tournoi ouvert en lecture seule"))
      << reponses.vues[1].message;
  f.transferer_joueurs(pa, {jean}, pr, false, false);
  EXPECT_EQ(noms(a), (std::vector<std::string>{"DUPONT Jean"}));
  EXPECT_TRUE(noms(chemin("R")).empty());
}

TEST_F(Transfert, RegleNoteeDansLeCommentaire) {
  const std::string a = tournoi("A", 0), b = tournoi("B", 0);
  const std::string long_texte(250, 'x');
  const std::pair<const char*, std::string> commentaires[] = {
      {"DUPONT", "Végétarien"}, {"MARTIN", "Règle 1 | déjà"}, {"PETIT", long_texte}, {"DURAND", ""}};
  std::map<int, std::string> regles;
  for (const auto& [nom, commentaire] : commentaires) {
    db::Fiche fiche = carte(nom, "X", std::string(nom) + "1");
    if (!commentaire.empty()) fiche["Commentaire"] = commentaire;
    regles[inscrire(a, fiche)] = "Règle 1";
  }
  MainFrame& f = construire();
  Page* pa = ouvrir(a);
  Page* pb = ouvrir(b);
  Reponses reponses;
  f.transferer_joueurs(pa, refs_de(tournoi_de(pa)), pb, false, false, regles, false);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, std::string(TITRE) + " - Transfert");
  EXPECT_EQ(reponses.vues[0].message, "Commentaire trop long, règle appliquée non notée :\n\nPETIT X");
  EXPECT_EQ(info(), "4 joueurs transférés vers B");
  std::map<std::string, std::string> arrives;
  for (const db::Joueur* j : tournoi_de(pb).liste_joueurs())
    arrives[j->nom_complet()] = db::texte(db::champ(j->fiche, "Commentaire"));
  EXPECT_EQ(arrives, (std::map<std::string, std::string>{{"DUPONT X", "Règle 1 | Végétarien"},
                                                         {"MARTIN X", "Règle 1 | déjà"},
                                                         {"PETIT X", long_texte},
                                                         {"DURAND X", "Règle 1"}}));
}

// Out of the waiting list, a move carries the absences asked at registration (those the target cannot
// take are listed); a copy reads none and leaves the player waiting.
TEST_F(Transfert, DepuisLaListeDAttente) {
  const auto ev = evenement({"A"}, true, true, {}, 5);
  const std::string attente = ev.chemin_registre();
  const int jean = inscrire(attente, carte("DUPONT", "Jean", "A100"));
  const int paul = inscrire(attente, carte("MARTIN", "Paul", "B200"));
  {
    reg::Registre registre(attente);
    for (const auto& [fiche, absences] : {std::pair{carte("DUPONT", "Jean", "A100"), "R2:absent; R9:absent"},
                                          std::pair{carte("MARTIN", "Paul", "B200"), "R8:absent"}}) {
      reg::Inscription ins;
      ins.prendre_fiche(fiche);
      ins.Absences = absences;
      registre.enregistrer(ins);
    }
  }
  MainFrame& f = construire();
  Page* pw = ouvrir(attente);
  Page* pa = ouvrir(chemin("A"));
  Reponses reponses;
  f.transferer_joueurs(pw, {paul}, pa, true, false);
  EXPECT_TRUE(reponses.vues.empty());
  EXPECT_EQ(noms(attente), (std::vector<std::string>{"DUPONT Jean", "MARTIN Paul"}));

  f.transferer_joueurs(pw, {jean}, pa, false, false);
  EXPECT_EQ(noms(attente), (std::vector<std::string>{"MARTIN Paul"}));
  EXPECT_EQ(noms(chemin("A")), (std::vector<std::string>{"MARTIN Paul", "DUPONT Jean"}));
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(
      reponses.vues[0].message,
      "Non transférés :\n\nDUPONT Jean : absence demandée non appliquée, R9 : le tournoi n'a que 5 rondes");
  const db::Joueur& arrive = par_nom(tournoi_de(pa), "DUPONT Jean");
  EXPECT_NE(arrive.parties.at(2).cl, "R");  // the absence it could take
}

// Each tournament's journal holds the cards a move and its undo create and delete, whole, so that a
// replay of either journal gives the player back where he was.
TEST_F(Transfert, DeplacementEtAnnulationJournalises) {
  const auto ev = evenement({"A", "B"}, true, true, {}, 5);
  const std::string a = chemin("A");
  const int luc = inscrire(a, carte("DURAND", "Luc", "D400"));
  MainFrame& f = construire();
  Page* pa = ouvrir(a);
  Page* pb = ouvrir(chemin("B"));
  const auto lignes = [](Page* page) {
    std::vector<std::string> r;
    const auto chemin = db::chemin_journal(tournoi_de(page));
    if (std::filesystem::exists(chemin))
      for (const db::LigneJournal& l : db::lire_journal(chemin))
        r.push_back(l.action + " " + std::to_string(l.blanc.value_or(0)) + " " + db::texte(l.avant) + "|" +
                    db::texte(l.apres));
    return r;
  };
  const auto carte_de = [](Page* page, int ref) {
    return db::saisies::carte_journal(tournoi_de(page), *tournoi_de(page).joueur(ref));
  };
  const std::string dans_a = carte_de(pa, luc);
  f.transferer_joueurs(pa, {luc}, pb, false, false);
  const int luc_b = par_nom(tournoi_de(pb), "DURAND Luc").ref;
  const std::string dans_b = carte_de(pb, luc_b);
  EXPECT_EQ(lignes(pa),
            (std::vector<std::string>{"suppression " + std::to_string(luc) + " " + dans_a + "|"}));
  EXPECT_EQ(lignes(pb), (std::vector<std::string>{"inscription " + std::to_string(luc_b) + " |" + dans_b}));

  f.annuler(*pa);
  ASSERT_TRUE(tournoi_de(pa).joueur(luc));
  EXPECT_EQ(lignes(pa).back(), "inscription " + std::to_string(luc) + " |" + dans_a);
  EXPECT_EQ(lignes(pb).back(), "suppression " + std::to_string(luc_b) + " " + dans_b + "|");
}

// A move's note a cut left names the two tournaments: a file made again under either name, holding a player
// of the same name and licence, is another tournament, of which the note says nothing.
TEST_F(Transfert, UneNoteDeTransfertNeVautQuePourSesDeuxTournois) {
  const struct {
    const char* cas;
    bool source_refaite, cible_refaite;
    bool source_sans_identite = false;  // reloaded by another program: no identity, the player in it
  } cas[] = {{"les deux mêmes", false, false},
             {"source refaite", true, false},
             {"cible refaite", false, true},
             {"source rechargée sans identité par un autre programme", false, false, true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    const std::string s = tournoi("Source", 2);
    const std::string d = tournoi("Cible", 1);
    const db::Fiche martin = carte("MARTIN", "Paul", "A12345");
    const int ref = inscrire(s, martin);
    const auto note = db::intention::chemin(s, "transfert");
    const auto gardee = note.string() + ".coupee";
    {
      // What a cut right after the destination's write leaves: the note, and the player in both.
      const db::Tournoi ts(s), td(d);
      const transfert::EnCours en_cours(ts, td, *ts.joueur(ref));
      inscrire(d, martin);
      std::filesystem::copy_file(note, gardee);
    }
    std::filesystem::rename(gardee, note);
    for (const auto& [refaite, fichier, n] : {std::tuple{c.source_refaite, s, 2}, {c.cible_refaite, d, 1}})
      if (refaite) {
        std::filesystem::remove(fichier);
        tournoi(std::filesystem::path(fichier).stem().string(), n);
        inscrire(fichier, martin);
      }
    if (c.source_sans_identite) {
      {
        db::Tournoi ts(s);  // a check-in journaled on it first: its journal names it
        db::saisies::pointer(ts, ref, true);
      }
      db::Connexion sans = db::connect_access(s, false);
      db::donner_identite(sans, db::SANS_IDENTITE);
    }
    const auto lue = transfert::lire(s);
    ASSERT_TRUE(lue);
    const transfert::Etat e = transfert::juger(db::Tournoi(s), *lue);
    // A source without identity is taken for the tournament by what it holds, and told as doubtful.
    EXPECT_EQ(e.dans_source.has_value(), !c.source_refaite);
    EXPECT_EQ(e.dans_cible, !c.source_refaite && !c.cible_refaite);
    EXPECT_EQ(e.source_douteuse, c.source_sans_identite);
    transfert::oublier(s);
    for (const auto& f : {s, d}) std::filesystem::remove(f);
  }
}

// A move cut between its two writes, then the event's folder moved, its destination deleted, made again, or
// never written: the next opening of the source finds the destination by its short name in the event, tells
// a destination not found as such, and keeps the note until the arbiter's answer is written.
TEST_F(Transfert, UneCoupureDitCeQueLaDestinationTient) {
  enum class Apres {
    rien,
    dossier_deplace,
    cible_supprimee,
    cible_refaite,
    cible_sans_elle,
    cible_defaite,    // written there, then removed by another program
    cible_illisible,  // cut to its first bytes, which still bear its identity
    cible_coupee,     // the same with SQLite's journal beside it, as a cut inside its commit leaves
  };
  const struct {
    const char* cas;
    Apres apres;
    const char* boite;  // the start's box, or none: the status text `statut`
    const char* statut;
  } cas[] = {
      {"dans les deux", Apres::rien, "LEROY Anne est inscrite dans « A » et dans « B »",
       "LEROY Anne transférée vers B"},
      {"dossier déplacé", Apres::dossier_deplace, "LEROY Anne est inscrite dans « A » et dans « B »",
       "LEROY Anne transférée vers B"},
      {"destination supprimée", Apres::cible_supprimee,
       "« B » est introuvable : LEROY Anne est toujours dans « A »", ""},
      {"destination refaite", Apres::cible_refaite,
       "« B » est introuvable : LEROY Anne est toujours dans « A »", ""},
      {"destination pas écrite", Apres::cible_sans_elle, nullptr,
       "Transfert de LEROY Anne vers « B » interrompu avant son écriture : reste dans « A » seulement"},
      {"destination écrite puis défaite", Apres::cible_defaite, nullptr,
       "Transfert de LEROY Anne vers « B » interrompu après son écriture, défaite depuis dans « B » : reste "
       "dans « A » seulement"},
      {"destination illisible", Apres::cible_illisible, nullptr,
       "Transfert de LEROY Anne vers « B » interrompu : « B » illisible pour l'instant, vérifié à la "
       "prochaine "
       "ouverture"},
      {"destination coupée dans son commit", Apres::cible_coupee, nullptr,
       "Transfert de LEROY Anne vers « B » interrompu pendant l'écriture de « B » : reste dans « A » "
       "seulement"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    const std::string sous = std::string("ev_") + std::to_string(static_cast<int>(c.apres));
    const auto ev = evenement({"A", "B"}, true, false, sous, 5);
    db::Fiche anne = carte("LEROY", "Anne", "A12345");
    anne["Sexe"] = std::string("F");
    const int ref = inscrire(chemin("A", sous), anne);
    {
      // What a cut right after the destination's write leaves: the note, and the player in both.
      const db::Tournoi ta(chemin("A", sous)), tb(chemin("B", sous));
      const transfert::EnCours en_cours(ta, tb, *ta.joueur(ref));
      const auto note = db::intention::chemin(chemin("A", sous), "transfert");
      std::filesystem::copy_file(note, note.string() + ".coupee");
    }
    const auto note_a = db::intention::chemin(chemin("A", sous), "transfert");
    std::filesystem::rename(note_a.string() + ".coupee", note_a);
    if (c.apres == Apres::cible_defaite) {
      db::Tournoi tb(chemin("B", sous));
      tb.supprimer_joueur(db::saisies::inscrire(tb, anne), false);
    } else if (c.apres != Apres::cible_sans_elle) {
      inscrire(chemin("B", sous), anne);
    }
    std::string ici = sous;
    if (c.apres == Apres::dossier_deplace) {
      ici = sous + "_deplace";
      std::filesystem::rename(dossier / "tournois" / sous, dossier / "tournois" / ici);
      // The old place holds another tournament of that name, without her.
      tournoi("B", 0, 5, sous);
    }
    if (c.apres == Apres::cible_supprimee) std::filesystem::remove(chemin("B", sous));
    if (c.apres == Apres::cible_illisible || c.apres == Apres::cible_coupee)
      std::filesystem::resize_file(chemin("B", sous), 100);
    if (c.apres == Apres::cible_coupee)
      std::ofstream(chemin("B", sous) + "-journal") << std::string(512, 'j');
    if (c.apres == Apres::cible_refaite) {
      std::filesystem::remove(chemin("B", sous));
      tournoi("B", 0, 5, sous);
      inscrire(chemin("B", sous), anne);
    }
    const std::string a = chemin("A", ici);
    const auto note = db::intention::chemin(a, "transfert");
    construire();
    Reponses reponses;
    bool notee_pendant_la_boite = false;
    if (c.boite)
      reponses.agir([&](wxDialog&) {
        notee_pendant_la_boite = std::filesystem::exists(note);
        return wxID_YES;
      });
    ouvrir(a);
    if (c.boite) {
      ASSERT_TRUE(attendre_que([&] { return !reponses.vues.empty(); }));
      EXPECT_NE(reponses.vues[0].message.find(c.boite), std::string::npos) << reponses.vues[0].message;
      EXPECT_TRUE(notee_pendant_la_boite);
    }
    if (*c.statut) {
      EXPECT_TRUE(attendre_que([&] { return info() == c.statut; })) << info();
    }
    // Not read, the destination is judged at the next opening.
    if (c.apres == Apres::cible_illisible) {
      EXPECT_TRUE(std::filesystem::exists(note));
    } else {
      EXPECT_TRUE(attendre_que([&] { return !std::filesystem::exists(note); }));
    }
    EXPECT_EQ(reponses.vues.size(), c.boite ? 1u : 0u);
    const bool terminee = c.apres == Apres::rien || c.apres == Apres::dossier_deplace;
    EXPECT_EQ(noms(a), terminee ? std::vector<std::string>{} : std::vector<std::string>{"LEROY Anne"});
    if (c.apres == Apres::dossier_deplace) {
      EXPECT_EQ(noms(chemin("B", ici)), std::vector<std::string>{"LEROY Anne"});
      EXPECT_TRUE(noms(chemin("B", sous)).empty());
    }
    reponses.vues.clear();
    fermer_fenetre();
  }
}

}  // namespace
}  // namespace qovi::app::mainframe
