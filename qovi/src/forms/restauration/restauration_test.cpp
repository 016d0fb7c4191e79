// The restore from real tabs of the real main window, with copies made by the tournament model.
#include "restauration/restauration.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "essai/essai_ui.h"
#include "coupe/coupe.h"
#include "export/chemins.h"
#include "export/journal.h"
#include "fichier/stockage/acces.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "reference/complement.h"
#include "rejeu/rejeu.h"
#include "rejeu/rejeu_dialog.h"
#include "saisie/saisies.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms::restauration {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;

TEST(Copies, NomsReconnus) {
  const fs::path d = "/t/auto_save";
  struct Cas {
    const char* nom;
    const char* motif;  // none: not a copy of Open
  };
  const Cas cas[] = {
      {"OPEN_20240301-140709_avant_R3.DADE", "avant_R3"},
      {"Open_20240301-140709_backup.qovi", nullptr},
      {"Open_B_20240301-140709_backup.dade", nullptr},
      {"Open_20240301-140709_.dade", nullptr},
      {"Open_20241301-140709_backup.dade", nullptr},
      {"Open_20240230-140709_backup.dade", nullptr},
      {"Open_20240229-240709_backup.dade", nullptr},
      {"Open_20240229-235959_backup.mdb", "backup"},
      {"Open_20240301-140709_x.y.dade", "x.y"},
      {"Open_20240301-140709_a_20240302-000000_b.mdb", "a_20240302-000000_b"},
  };
  for (const auto& c : cas) {
    const auto copie = lire_nom("Open", d, c.nom);
    ASSERT_EQ(copie.has_value(), c.motif != nullptr) << c.nom;
    if (!copie) continue;
    EXPECT_EQ(copie->motif, c.motif);
    EXPECT_EQ(copie->chemin, d / c.nom);
  }
  EXPECT_EQ(lire_nom("Open", d, "OPEN_20240301-140709_avant_R3.DADE")->date,
            (db::DateHeure{{2024, 3, 1}, 14, 7, 9}));
  // Pattern characters in the stem stand for themselves.
  EXPECT_TRUE(lire_nom("a.b+[c]", d, "a.b+[c]_20240301-140709_backup.dade"));
  EXPECT_FALSE(lire_nom("a.b+[c]", d, "axb+[c]_20240301-140709_backup.dade"));
}

TEST(Copies, Libelles) {
  const std::pair<const char*, const char*> cas[] = {
      {"backup", "Sauvegarde manuelle"},
      {"avant_restauration", "Avant une restauration"},
      {"avant_reimport", "Avant un nouvel import du site fédéral"},
      {"avant_desapp_R4_T12", "Avant désappariement R4 table 12"},
      {"avant_desapp_R4", "Avant désappariement R4"},
      {"avant_desapp_R4_T", "avant_desapp_R4_T"},
      {"avant_R03", "Avant appariement R03"},
      {"avant_berger", "Avant l'appariement toutes rondes"},
      {"avant_R", "avant_R"},
      {"Backup", "Backup"},
      {"avant_rejeu", "Avant le rejeu du journal"},
      {"avant_effacer_R3", "Avant l'effacement des résultats R3"},
  };
  for (const auto& [code, libelle] : cas) EXPECT_EQ(libelle_motif(code), libelle) << code;
}

class Restauration : public essai::Onglet {
 protected:
  fs::path auto_save(TournoiPanel& o) { return db::dossier_auto_save(*o.t); }
  // The list once every copy that can be judged is: the judgements that read files come from a thread.
  static void juge(RestaurationDialog& d) {
    ASSERT_TRUE(attendre_que([&d] { return d.juge(); }, 60s));
  }
  // Restores through the dialog: row `ligne` chosen, then the confirmation answered `reponse`.
  std::optional<fs::path> restaurer_ligne(TournoiPanel& o, long ligne, int reponse = wxID_YES,
                                          const std::string& capture = "") {
    Reponses r;
    r.agir([&](wxDialog& d) {
      auto& boite = dynamic_cast<RestaurationDialog&>(d);
      if (!capture.empty()) capturer(&d, "qovi", capture);
      boite.liste->SetItemState(ligne, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      return wxID_OK;
    });
    r.repondre(reponse);
    auto resultat = restaurer(frame, o);
    vues = r.vues;
    return resultat;
  }
  std::vector<Boite> vues;
  // A trial of two players made from the blank beside `chemin` under the same name.
  static fs::path essai_a_cote(const std::string& chemin) {
    const fs::path essai = fs::path(chemin).parent_path() / "essai.dade";
    db::creer_tournoi(essai, {{"Nom", "Open"}, {"NbrRondes", "5"}});
    db::Tournoi t(essai);
    t.ajouter_joueur({{"Nom", std::string("ESSAI0")}, {"Prenom", std::string("P")}});
    t.ajouter_joueur({{"Nom", std::string("ESSAI1")}, {"Prenom", std::string("P")}});
    return essai;
  }
  // `source` as the tab's manual backup of `quand`, its identity taken off unless `identite`.
  fs::path copie_manuelle(TournoiPanel& o, const fs::path& source, const std::string& quand, bool identite) {
    fs::create_directories(auto_save(o));
    const fs::path c = auto_save(o) / ("Open_" + quand + "_backup.dade");
    fs::copy_file(source, c);
    db::Connexion cx = db::connect_access(c, false);
    if (!identite) db::donner_identite(cx, db::SANS_IDENTITE);
    return c;
  }
};

TEST_F(Restauration, CopieChoisieRestaureeEtRestaurationDefaite) {
  construire();
  auto& o = onglet(tournoi("Open", 4));
  const std::size_t joueurs = o.t->joueurs().size();
  const fs::path copie = o.t->sauvegarder(auto_save(o), "avant_R1");
  std::ofstream(fs::path(copie).replace_extension(".qovi")) << "reglages de la copie\n";
  std::ofstream(fs::path(o.t->path()).replace_extension(".priv")) << "prive actuel\n";
  o.t->set_info("Nom", "Open modifié");
  o.t->ajouter_joueur({{"Nom", std::string("NOUVEAU")}, {"Prenom", std::string("Jean")}});
  ASSERT_EQ(o.t->joueurs().size(), joueurs + 1);
  // A round paired since: the question names it as taken away.
  const auto inscrits = o.t->liste_joueurs();
  o.t->apparier_ronde(1, {{inscrits.at(0)->ref, inscrits.at(1)->ref}});

  Reponses r;
  r.agir([&](wxDialog& d) {
    auto& boite = dynamic_cast<RestaurationDialog&>(d);
    juge(boite);
    EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Restaurer une sauvegarde");
    EXPECT_EQ(boite.liste->GetItemCount(), 1);
    EXPECT_EQ(utf8(boite.liste->GetItemText(0, 1)), "Avant appariement R1");
    EXPECT_TRUE(utf8(boite.liste->GetItemText(0, 2)).ends_with(" Ko"));
    EXPECT_EQ(boite.choix()->chemin, copie);
    capturer(&d, "qovi", "restauration");
    return wxID_OK;
  });
  r.repondre(wxID_YES);
  EXPECT_EQ(restaurer(frame, o), copie);
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_TRUE(r.vues[1].message.starts_with("Remplacer « Open modifié » par sa sauvegarde du "))
      << r.vues[1].message;
  EXPECT_NE(r.vues[1].message.find("La sauvegarde n'a pas la ronde 1 du tournoi : la restaurer l'enlève."),
            std::string::npos)
      << r.vues[1].message;
  EXPECT_EQ(o.t->nom(), "Open");
  EXPECT_EQ(o.t->joueurs().size(), joueurs);
  std::ifstream qovi(fs::path(o.t->path()).replace_extension(".qovi"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(qovi), {}), "reglages de la copie\n");
  EXPECT_TRUE(fs::exists(fs::path(o.t->path()).replace_extension(".priv")));  // the copy had none

  // The safety copy comes first and undoes the restore.
  const auto copies = sauvegardes(*o.t);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].motif, MOTIF_RESTAURATION);
  EXPECT_TRUE(restaurer_ligne(o, 0));
  EXPECT_EQ(o.t->nom(), "Open modifié");
  EXPECT_EQ(o.t->joueurs().size(), joueurs + 1);
}

// A tournament's first backups have no side file: restored, the settings saved since (the bye's points) go
// back to their defaults with the rest, and the federation password stays.
TEST_F(Restauration, CopieSansFichierAnnexeRendLesReglagesParDefaut) {
  construire();
  auto& o = onglet(tournoi("Open", 4));
  const fs::path annexe = db::complement::chemin(o.t->path());
  fs::remove(annexe);
  const fs::path copie = o.t->sauvegarder(auto_save(o), "avant_R1");
  ASSERT_FALSE(fs::exists(fs::path(copie).replace_extension(".qovi")));
  db::complement::ecrire(o.t->path(), {{"points_exempt", 0.5}});
  const fs::path prive = fs::path(o.t->path()).replace_extension(".priv");
  std::ofstream(prive) << "prive actuel\n";

  Reponses r;
  r.agir([](wxDialog&) { return wxID_OK; });
  r.repondre(wxID_YES);
  EXPECT_EQ(restaurer(frame, o), copie);
  EXPECT_FALSE(db::complement::lire(o.t->path()).contains("points_exempt"));
  EXPECT_TRUE(fs::exists(prive));
}

// A backup from before an acknowledged result: the box naming the loss tells a restore, never another
// program's file saved over the tournament.
TEST_F(Restauration, PerteDiteCommeUneRestauration) {
  construire();
  auto& o = onglet(suisse("Open", 4, 5, 0, true));
  o.t->sauvegarder(auto_save(o), "backup");
  db::saisies::saisir_resultat(*o.t, 1, o.t->appariements(1).at(0).blanc->ref, 3, 1);
  EXPECT_TRUE(restaurer_ligne(o, 0));
  ASSERT_EQ(vues.size(), 3u);
  EXPECT_TRUE(vues[2].message.starts_with(o.t->nom_fichier() + " a été restauré depuis sa sauvegarde du "))
      << vues[2].message;
}

// A backup taken before the file had an identity (a file made from the blank by another program) is still
// this tournament: the loss the restore tells stays told after the next write, as on a file that had its
// identity from the start, and the restored file bears the tournament's identity.
TEST_F(Restauration, UnePerteDiteResteDiteSurUnFichierSansIdentite) {
  construire();
  for (const bool sans_identite : {true, false}) {
    const std::string chemin = suisse(sans_identite ? "Vierge" : "Identifie", 4, 5, 0, true);
    if (sans_identite) {
      db::Connexion c = db::connect_access(chemin, false);
      db::donner_identite(c, db::SANS_IDENTITE);
    }
    auto& o = onglet(chemin);
    o.t->sauvegarder(auto_save(o), "backup");
    const int blanc = o.t->appariements(1).at(0).blanc->ref;
    const int autre = o.t->appariements(1).at(1).blanc->ref;
    db::saisies::saisir_resultat(*o.t, 1, blanc, 3, 1);
    const db::Identite identite = db::identite_du_fichier(chemin);
    ASSERT_NE(identite, db::SANS_IDENTITE);
    EXPECT_TRUE(restaurer_ligne(o, 0)) << chemin;
    ASSERT_EQ(vues.size(), 3u) << chemin;
    EXPECT_NE(vues[2].message.find("qui a perdu ou changé 1 saisie(s)"), std::string::npos)
        << vues[2].message;
    EXPECT_EQ(db::identite_du_fichier(chemin), identite) << chemin;
    // The next write, as a phone's during the round.
    db::saisies::saisir_resultat(*o.t, 1, autre, 2, 2);
    EXPECT_EQ(db::identite_du_fichier(chemin), identite) << chemin;
    EXPECT_EQ(db::rejeu::manques(*o.t, db::lire_journal(*o.t)).size(), 1u) << chemin;
  }
}

// A backup, then the file dumped and reloaded by another program while no program of ours runs (no identity,
// the same content, renamed over): the file keeps the tournament's identity at the next write, the backup is
// its own (one plain question), and the loss its restore makes is named and given back.
TEST_F(Restauration, UnFichierRechargeQuandRienNeTourneGardeSonTournoi) {
  construire();
  const std::string chemin = suisse("Open", 6, 5, 1, true);
  const db::Identite identite = db::identite_du_fichier(chemin);
  ASSERT_NE(identite, db::SANS_IDENTITE);
  {
    db::Tournoi t(chemin);
    db::saisies::saisir_resultat(t, 2, t.appariements(2).at(0).blanc->ref, 3, 1, {"qoviweb", {}});
    t.sauvegarder(db::dossier_auto_save(t), "backup");
  }
  const fs::path recharge = fs::path(chemin).parent_path() / "recharge.dade";
  fs::copy_file(chemin, recharge);
  {
    db::Connexion c = db::connect_access(recharge, false);
    db::donner_identite(c, db::SANS_IDENTITE);
  }
  fs::rename(recharge, chemin);
  auto& o = onglet(chemin);
  const int blanc = o.t->appariements(2).at(1).blanc->ref;
  db::saisies::saisir_resultat(*o.t, 2, blanc, 1, 2, {"qoviweb", {}});
  EXPECT_EQ(db::identite_du_fichier(chemin), identite);
  EXPECT_TRUE(restaurer_ligne(o, 0));
  ASSERT_EQ(vues.size(), 3u);
  EXPECT_NE(vues[1].message.find("par sa sauvegarde du"), std::string::npos) << vues[1].message;
  EXPECT_NE(vues[2].message.find("qui a perdu ou changé 1 saisie(s)"), std::string::npos) << vues[2].message;
  EXPECT_EQ(db::identite_du_fichier(chemin), identite);
  const auto bilan = db::rejeu::rejouer(
      *o.t, db::lire_journal(*o.t), [](const std::string&) {}, db::rejeu::Provenance::propre);
  EXPECT_EQ(bilan.appliquees, 1);
  EXPECT_EQ(db::saisies::code_resultat(*o.t, 2, blanc), 1);
}

// A trial made, backed up and deleted, then the tournament made again under its name: the trial's backup is
// listed as another tournament's and restored only when asked twice, the box naming what it replaced and
// the way back.
TEST_F(Restauration, LaSauvegardeDUnEssaiDuMemeNomEstDiteDUnAutreTournoi) {
  construire();
  const std::string chemin = suisse("Open", 4, 5, 0, true);
  const db::Identite essai = db::identite_du_fichier(chemin);
  {
    db::Tournoi t(chemin);
    t.sauvegarder(db::dossier_auto_save(t), "avant_R1");
  }
  fs::remove(chemin);
  suisse("Open", 6, 5, 1, true);
  auto& o = onglet(chemin);
  ASSERT_NE(db::identite_du_fichier(chemin), essai);
  o.t->sauvegarder(auto_save(o), "backup");
  db::saisies::saisir_resultat(*o.t, 2, o.t->appariements(2).at(0).blanc->ref, 3, 1);
  const auto repondre = [&](std::vector<int> reponses) {
    Reponses r;
    r.agir([&](wxDialog& d) {
      auto& boite = dynamic_cast<RestaurationDialog&>(d);
      juge(boite);
      EXPECT_EQ(utf8(boite.liste->GetItemText(0, 1)), "Sauvegarde manuelle");
      EXPECT_EQ(utf8(boite.liste->GetItemText(1, 1)), "Avant appariement R1 - autre tournoi du même nom");
      boite.liste->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      return wxID_OK;
    });
    for (int reponse : reponses) r.repondre(reponse);
    const bool fait = restaurer(frame, o).has_value();
    vues = r.vues;
    return fait;
  };
  EXPECT_FALSE(repondre({wxID_YES, wxID_NO}));
  ASSERT_EQ(vues.size(), 3u);
  EXPECT_NE(vues[1].message.find("est celle d'un autre tournoi du même nom de fichier, « "),
            std::string::npos)
      << vues[1].message;
  EXPECT_NE(
      vues[1].message.find(" (4 joueur(s), 0 ronde(s) jouée(s)), pas de « Open » (6 joueur(s), 2 ronde(s) "
                           "jouée(s))"),
      std::string::npos)
      << vues[1].message;
  EXPECT_EQ(o.t->joueurs().size(), 6u);

  EXPECT_TRUE(repondre({wxID_YES, wxID_YES, wxID_OK}));
  ASSERT_EQ(vues.size(), 4u);
  EXPECT_NE(
      vues[3].message.find("celle d'un autre tournoi du même nom : le fichier tient maintenant 4 "
                           "joueur(s), 0 ronde(s) jouée(s) au lieu de 6 joueur(s), 2 ronde(s) jouée(s)"),
      std::string::npos)
      << vues[3].message;
  EXPECT_NE(vues[3].message.find("la sauvegarde « Avant une restauration »"), std::string::npos);
  EXPECT_EQ(o.t->joueurs().size(), 4u);
  EXPECT_EQ(db::identite_du_fichier(chemin), essai);
  // The replay has nothing of the replaced tournament to apply here, and says why.
  Reponses r;
  r.agir([](wxDialog& d) {
    const std::string etat = utf8(dynamic_cast<rejeu::RejeuDialog&>(d).etat->GetLabel());
    EXPECT_TRUE(etat.starts_with("Aucune ligne de « ")) << etat;
    EXPECT_TRUE(
        etat.ends_with(" » : le journal tient 2 ligne(s) écrite(s) sur un autre tournoi sous le même nom "
                       "de fichier."))
        << etat;
    return wxID_CANCEL;
  });
  rejeu::rejouer_journal(frame, &o);
  EXPECT_EQ(r.vues.size(), 1u);
}

// The same with a trial of another name: the list and the box name both tournaments, as only the file name
// is shared.
TEST_F(Restauration, LaSauvegardeDUnAutreNomNommeLesDeuxTournois) {
  construire();
  const std::string chemin = suisse("Open", 4, 5, 0, true);
  {
    db::Tournoi t(chemin);
    t.set_info("Nom", "Blitz B");
    t.sauvegarder(db::dossier_auto_save(t), "avant_R1");
  }
  fs::remove(chemin);
  suisse("Open", 6, 5, 1, true);
  auto& o = onglet(chemin);
  Reponses r;
  r.agir([&](wxDialog& d) {
    auto& boite = dynamic_cast<RestaurationDialog&>(d);
    juge(boite);
    EXPECT_EQ(utf8(boite.liste->GetItemText(0, 1)),
              "Avant appariement R1 - autre tournoi, « Blitz B » (pas « Open »)");
    capturer(&d, "qovi", "restauration_autre_nom");
    boite.liste->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    return wxID_OK;
  });
  for (int reponse : {wxID_YES, wxID_YES, wxID_OK}) r.repondre(reponse);
  EXPECT_TRUE(restaurer(frame, o).has_value());
  ASSERT_EQ(r.vues.size(), 4u);
  EXPECT_NE(
      r.vues[3].message.find(
          "celle d'un autre tournoi, « Blitz B » (pas « Open ») : le fichier tient maintenant 4 joueur(s)"),
      std::string::npos)
      << r.vues[3].message;
}

// The same trial's backup newer than every backup of the tournament (copied into its auto_save): the list
// chooses the tournament's own newest, and shows the trial's mark whole at the dialog's size; with no backup
// of its own, it chooses none and "Restaurer" waits for the arbiter's choice.
TEST_F(Restauration, LaListeChoisitLaDerniereSauvegardeDuTournoiEtMontreLaMarqueEntiere) {
  construire();
  const std::string chemin = suisse("Open", 4, 5, 0, true);
  fs::path essai;
  {
    db::Tournoi t(chemin);
    const fs::path faite = t.sauvegarder(db::dossier_auto_save(t), "backup");
    essai = faite.parent_path() / "Open_20991231-235959_backup.dade";
    fs::rename(faite, essai);
  }
  fs::remove(chemin);
  suisse("Open", 6, 5, 1, true);
  auto& o = onglet(chemin);
  const fs::path propre = o.t->sauvegarder(auto_save(o), "avant_R2");
  const auto ouvrir_liste = [&](const std::string& capture) {
    struct Vu {
      std::vector<std::string> raisons;
      long choisie = -1;
      bool restaurer = false;
      std::vector<std::string> coupees;
    } vu;
    Reponses r;
    r.agir([&](wxDialog& d) {
      auto& boite = dynamic_cast<RestaurationDialog&>(d);
      juge(boite);
      wxListCtrl* liste = boite.liste;
      vu.raisons = colonne(liste, 1);
      vu.choisie = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
      vu.restaurer = d.FindWindow(wxID_OK)->IsEnabled();
      int colonnes = 0;
      for (int col = 0; col < liste->GetColumnCount(); ++col) colonnes += liste->GetColumnWidth(col);
      EXPECT_LE(colonnes, liste->GetClientSize().x);
      for (long i = 0; i < liste->GetItemCount(); ++i)
        if (liste->GetTextExtent(liste->GetItemText(i, 1)).x + 8 > liste->GetColumnWidth(1))
          vu.coupees.push_back(utf8(liste->GetItemText(i, 1)));
      capturer(&d, "qovi", capture);
      return wxID_CANCEL;
    });
    EXPECT_FALSE(restaurer(frame, o));
    return vu;
  };
  const auto vu = ouvrir_liste("restauration_choix_du_tournoi");
  EXPECT_EQ(vu.raisons, (std::vector<std::string>{"Sauvegarde manuelle - autre tournoi du même nom",
                                                  "Avant appariement R2"}));
  EXPECT_EQ(vu.choisie, 1);
  EXPECT_TRUE(vu.restaurer);
  EXPECT_EQ(vu.coupees, std::vector<std::string>{});

  fs::remove(propre);
  const auto seule = ouvrir_liste("restauration_rien_du_tournoi");
  EXPECT_EQ(seule.raisons, std::vector<std::string>{"Sauvegarde manuelle - autre tournoi du même nom"});
  EXPECT_EQ(seule.choisie, -1);
  EXPECT_FALSE(seule.restaurer);
  EXPECT_EQ(seule.coupees, std::vector<std::string>{});
}

// The same with a trial made from the blank by another program (no identity) and saved before its first
// write: its backup is another tournament's by the players it holds, asked twice and told with the way back,
// and the trial restored does not take the tournament's identity.
TEST_F(Restauration, LaSauvegardeDUnEssaiSansIdentiteEstDiteDUnAutreTournoi) {
  construire();
  const std::string chemin = suisse("Open", 6, 5, 1, true);
  const fs::path reel = fs::path(chemin).parent_path() / "reel.dade";
  fs::rename(chemin, reel);
  db::creer_tournoi(chemin, {{"Nom", "Open"}, {"NbrRondes", "5"}});
  {
    db::Tournoi essai(chemin);
    essai.ajouter_joueur({{"Nom", std::string("ESSAI0")}, {"Prenom", std::string("P")}});
    essai.ajouter_joueur({{"Nom", std::string("ESSAI1")}, {"Prenom", std::string("P")}});
  }
  {
    db::Connexion c = db::connect_access(chemin, false);
    db::donner_identite(c, db::SANS_IDENTITE);
  }
  {
    db::Tournoi essai(chemin);
    essai.sauvegarder(db::dossier_auto_save(essai), "backup");
  }
  fs::remove(chemin);
  fs::rename(reel, chemin);
  auto& o = onglet(chemin);
  db::saisies::saisir_resultat(*o.t, 2, o.t->appariements(2).at(0).blanc->ref, 3, 1, {"qoviweb", {}});
  const db::Identite identite = db::identite_du_fichier(chemin);
  ASSERT_NE(identite, db::SANS_IDENTITE);
  Reponses r;
  r.agir([&](wxDialog& d) {
    auto& boite = dynamic_cast<RestaurationDialog&>(d);
    juge(boite);
    EXPECT_EQ(utf8(boite.liste->GetItemText(0, 1)), "Sauvegarde manuelle - autre tournoi du même nom");
    boite.liste->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    return wxID_OK;
  });
  for (int reponse : {wxID_YES, wxID_YES, wxID_OK}) r.repondre(reponse);
  EXPECT_TRUE(restaurer(frame, o).has_value());
  ASSERT_EQ(r.vues.size(), 4u);
  EXPECT_NE(r.vues[1].message.find(" (2 joueur(s), 0 ronde(s) jouée(s)), pas de « Open » (6 joueur(s), 2 "
                                   "ronde(s) jouée(s))"),
            std::string::npos)
      << r.vues[1].message;
  EXPECT_NE(
      r.vues[3].message.find("le fichier tient maintenant 2 joueur(s), 0 ronde(s) jouée(s) au lieu de 6 "
                             "joueur(s), 2 ronde(s) jouée(s)"),
      std::string::npos)
      << r.vues[3].message;
  EXPECT_NE(r.vues[3].message.find("la sauvegarde « Avant une restauration »"), std::string::npos);
  EXPECT_EQ(o.t->joueurs().size(), 2u);
  EXPECT_NE(db::identite_du_fichier(chemin), identite);
  // The replay writes none of the tournament's lines onto the trial's players.
  EXPECT_TRUE(db::lire_journal(*o.t).empty());
}

// The copies that must be read to be judged (one side without identity) are judged off the window's thread:
// the list shows every copy at once, marks another tournament's as its verdict comes, and chooses the newest
// copy of the tournament itself once every newer one is judged, whichever verdict came first; a choice the
// arbiter made meanwhile stays his, and Restaurer goes on the verdict shown. Closed while copies are still
// read, the dialog goes at once: the judgement stops after the copy it reads, and the program's end waits
// for it.
TEST_F(Restauration, LaListeJugeeAPartChoisitCommeAvant) {
  construire();
  const std::string chemin = suisse("Open", 6, 5, 1, true);
  const fs::path essai = essai_a_cote(chemin);
  auto& o = onglet(chemin);
  const fs::path dossier = auto_save(o);
  const auto copier = [&](const fs::path& source, const std::string& quand, bool identite) {
    return copie_manuelle(o, source, quand, identite);
  };
  copier(essai, "20270102-100003", false);
  const fs::path sienne = copier(chemin, "20270102-100002", false);
  const fs::path identifiee = copier(chemin, "20270102-100001", true);
  const std::vector<std::string> raisons = {"Sauvegarde manuelle - autre tournoi du même nom",
                                            "Sauvegarde manuelle", "Sauvegarde manuelle"};
  {
    Reponses r;
    r.agir([&](wxDialog& d) {
      auto& boite = dynamic_cast<RestaurationDialog&>(d);
      EXPECT_EQ(boite.liste->GetItemCount(), 3);
      juge(boite);
      EXPECT_EQ(colonne(boite.liste, 1), raisons);
      EXPECT_EQ(boite.liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
      EXPECT_TRUE(d.FindWindow(wxID_OK)->IsEnabled());
      EXPECT_EQ(boite.choix_autre(), false);
      capturer(&d, "qovi", "restauration_jugee_a_part");
      return wxID_CANCEL;
    });
    EXPECT_FALSE(restaurer(frame, o));
  }
  // Closed at once, many copies still to read.
  constexpr std::size_t MANY = 100;
  for (std::size_t i = 0; i < MANY; ++i)
    copier(chemin, fmt::format("20260101-10{:02}{:02}", i / 60, i % 60), false);
  const std::size_t lues = copies_lues();
  {
    Reponses r;
    r.agir([](wxDialog&) { return wxID_CANCEL; });
    EXPECT_FALSE(restaurer(frame, o));
    pomper(100ms);
  }
  attendre_les_jugements();
  EXPECT_LT(copies_lues() - lues, MANY);
  for (const auto& e : fs::directory_iterator(dossier))
    if (e.path().filename().string().starts_with("Open_20260101-")) fs::remove(e.path());
  Reponses r;
  r.agir([&](wxDialog& d) {
    auto& boite = dynamic_cast<RestaurationDialog&>(d);
    boite.liste->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    juge(boite);
    EXPECT_EQ(colonne(boite.liste, 1), raisons);
    EXPECT_EQ(boite.liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 2);
    return wxID_OK;
  });
  r.repondre(wxID_YES);
  EXPECT_EQ(restaurer(frame, o), identifiee);
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_NE(r.vues[1].message.find(" par sa sauvegarde du "), std::string::npos) << r.vues[1].message;
  EXPECT_NE(sienne, identifiee);
}

// Restaurer asks its question from what the list's judgement read, whether the copy was read to be judged
// (no identity) or read when chosen (both identities decide): the copy removed once the dialog took the
// click, the question still names the rounds its restore takes away, or the other tournament it holds.
TEST_F(Restauration, LeClicPoseSaQuestionSurCeQueLeJugementALu) {
  construire();
  const std::string chemin = suisse("Open", 6, 5, 1, true);
  const fs::path essai = essai_a_cote(chemin);
  auto& o = onglet(chemin);
  ASSERT_NE(db::identite_du_fichier(chemin), db::SANS_IDENTITE);
  // Taken before round 2 was paired.
  const auto copier = [&](const fs::path& source, const std::string& quand, bool identite) {
    const fs::path c = copie_manuelle(o, source, quand, identite);
    db::connect_access(c, false).cursor().execute(
        "UPDATE JOUEUR SET Rd02Cl = NULL, Rd02Adv = NULL, Rd02Res = NULL");
    return c;
  };
  const fs::path autre = copier(essai, "20270102-100003", false);
  const fs::path sans_identite = copier(chemin, "20270102-100002", false);
  const fs::path identifiee = copier(chemin, "20270102-100001", true);
  const std::string enleve = "La sauvegarde n'a pas la ronde 2 du tournoi : la restaurer l'enlève.";
  const std::pair<fs::path, std::string> cas[] = {
      {identifiee, enleve},
      {sans_identite, enleve},
      {autre,
       "est celle d'un autre tournoi du même nom de fichier, « Open » (2 joueur(s), 0 ronde(s) "
       "jouée(s)), pas de « Open » (6 joueur(s), 1 ronde(s) jouée(s))"},
  };
  for (const auto& [copie, question] : cas) {
    SCOPED_TRACE(copie.filename().string());
    Reponses r;
    r.agir([&](wxDialog& d) {
      auto& boite = dynamic_cast<RestaurationDialog&>(d);
      const auto ligne = std::ranges::find(boite.copies, copie, &Copie::chemin) - boite.copies.begin();
      boite.liste->SetItemState(ligne, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      wxCommandEvent clic(wxEVT_BUTTON, wxID_OK);
      clic.SetEventObject(d.FindWindow(wxID_OK));
      d.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(clic);
      EXPECT_TRUE(attendre_que([&d] { return !d.IsShown(); }, 60s));
      fs::remove(copie);
      return wxID_OK;
    });
    r.repondre(wxID_NO);
    EXPECT_FALSE(restaurer(frame, o));
    ASSERT_EQ(r.vues.size(), 2u);
    EXPECT_NE(r.vues[1].message.find(question), std::string::npos) << r.vues[1].message;
  }
}

// A cup chosen since the backup: the restore that makes the tournament a Swiss again says so.
TEST_F(Restauration, UnChoixDeCoupeRemisEstDit) {
  construire();
  auto& o = onglet(tournoi("Open", 4));
  o.t->sauvegarder(auto_save(o), "backup");
  db::coupe::definir(*o.t, true);
  Reponses r;
  r.agir([](wxDialog&) { return wxID_OK; });
  r.repondre(wxID_YES).repondre(wxID_OK);
  EXPECT_TRUE(restaurer(frame, o));
  ASSERT_EQ(r.vues.size(), 3u);
  EXPECT_EQ(r.vues[2].message,
            o.t->nom_fichier() +
                " : le type a été remis à celui de la sauvegarde : pas une coupe au lieu de coupe aller "
                "simple.\nRejouer le journal des saisies remet le choix fait depuis.");
  EXPECT_FALSE(db::coupe::est_coupe(*o.t));
}

TEST_F(Restauration, CopieAbimeeOuAccessRefuseeSansRienToucher) {
  construire();
  auto& o = onglet(tournoi("Open", 4));
  const fs::path dossier = auto_save(o);
  fs::create_directories(dossier);
  std::ofstream(dossier / "Open_20240301-140709_backup.dade") << "SQLite format 3 abîmé";
  fs::copy_file(fs::path(REPO_ROOT) / "qovi/testdata/access/DateTestDatabase.mdb",
                dossier / "Open_20240302-140709_access.dade");
  o.t->set_info("Nom", "Actuel");
  const auto avant = db::signature_fichier(o.t->path());
  for (long ligne : {0L, 1L}) {
    EXPECT_FALSE(restaurer_ligne(o, ligne));
    ASSERT_EQ(vues.size(), 3u);
    EXPECT_TRUE(vues[2].message.starts_with("Restauration impossible : la sauvegarde")) << vues[2].message;
    EXPECT_NE(vues[2].message.find("Le tournoi n'a pas été modifié."), std::string::npos);
    // The Access copy is converted, then refused like the damaged one: neither is a tournament.
    EXPECT_NE(vues[2].message.find("n'est pas un tournoi lisible"), std::string::npos) << vues[2].message;
  }
  EXPECT_EQ(db::signature_fichier(o.t->path()), avant);
  EXPECT_EQ(o.t->nom(), "Actuel");
  // No safety copy, no converted file left behind.
  EXPECT_EQ(sauvegardes(*o.t).size(), 2u);
  for (const auto& e : fs::directory_iterator(fs::path(o.t->path()).parent_path()))
    EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
}

TEST_F(Restauration, RechargementImpossibleRemetLaCopieDeSecurite) {
  construire();
  auto& o = onglet(tournoi("Open", 4));
  const fs::path dossier = auto_save(o);
  fs::create_directories(dossier);
  // INFO and JOUEUR are there, but the players table lacks the model's columns.
  db::creer_base(
      dossier / "Open_20240301-140709_backup.dade",
      {"CREATE TABLE INFO (Variable TEXT, Valeur TEXT)", "CREATE TABLE JOUEUR (Ref INTEGER PRIMARY KEY)"});
  o.t->set_info("Nom", "Actuel");
  EXPECT_FALSE(restaurer_ligne(o, 0));
  ASSERT_EQ(vues.size(), 3u);
  EXPECT_TRUE(vues[2].message.starts_with("Rechargement du tournoi restauré impossible : "))
      << vues[2].message;
  EXPECT_NE(vues[2].message.find("Le tournoi a été remis dans son état d'avant la restauration."),
            std::string::npos);
  EXPECT_EQ(o.t->nom(), "Actuel");
  EXPECT_EQ(db::Tournoi(o.t->path()).nom(), "Actuel");
}

TEST_F(Restauration, SansSauvegardeNiConfirmationRienNeChange) {
  construire();
  auto& o = onglet(tournoi("Open", 4));
  EXPECT_FALSE(restaurer(frame, o));  // the notice goes to the status bar: no box
  o.t->sauvegarder(auto_save(o), "backup");
  o.t->set_info("Nom", "Actuel");
  EXPECT_FALSE(restaurer_ligne(o, 0, wxID_NO));
  EXPECT_EQ(sauvegardes(*o.t).size(), 1u);
  EXPECT_EQ(o.t->nom(), "Actuel");
}

// The list names each copy by its reason as the arbiter reads it, the round robin's pairing among them.
TEST_F(Restauration, ListeNommeLesCopiesParLeurMotif) {
  construire();
  auto& o = onglet(tournoi("Open", 4));
  for (const char* motif : {"backup", "avant_R1", "avant_berger"}) o.t->sauvegarder(auto_save(o), motif);
  std::vector<std::string> libelles;
  Reponses r;
  r.agir([&](wxDialog& d) {
    auto& boite = dynamic_cast<RestaurationDialog&>(d);
    juge(boite);
    for (long i = 0; i < boite.liste->GetItemCount(); ++i)
      libelles.push_back(utf8(boite.liste->GetItemText(i, 1)));
    capturer(&d, "qovi", "restauration_toutes_rondes");
    return wxID_CANCEL;
  });
  EXPECT_FALSE(restaurer(frame, o));
  std::ranges::sort(libelles);
  EXPECT_EQ(libelles, (std::vector<std::string>{"Avant appariement R1", "Avant l'appariement toutes rondes",
                                                "Sauvegarde manuelle"}));
}

}  // namespace
}  // namespace qovi::forms::restauration
