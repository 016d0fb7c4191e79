// A copy of the tournament's folder taken during one of our writes (a stick, a network share) and brought
// back later: for every writer, a copy at each page write and sync of the file and its journal, brought back
// each way after each later event. Every start leaves what was acknowledged and what other programs wrote,
// a sound file, side files that agree with it, and words that are true.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "departages/essai_tournoi.h"
#include "fichier/stockage/voisins.h"
#include "fichier/tournoi.h"
#include "prix/definition/normalisation.h"
#include "prix/definition/stockage.h"
#include "reference/complement.h"
#include "saisie/saisies.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- a file system that watches the writes

// Called at each write and sync of a file whose name begins with `prefixe`, while set.
std::function<void()> a_chaque_ecriture;
// Empty means that no file is followed. It is read when a file is opened, not at each write.
std::string prefixe;

// The header of each open file, placed before the real VFS's own file object. `base` must stay the
// first member, since SQLite passes an sqlite3_file* that espion() casts back, and reel() finds
// the real object in the bytes just after this struct.
struct FichierEspion {
  sqlite3_file base;  // its methods: ours
  bool suivi;
  sqlite3_file* reel() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// The VFS that was the default before ours; non-null also means that the spy is installed.
sqlite3_vfs* vfs_reel = nullptr;

FichierEspion* espion(sqlite3_file* f) { return reinterpret_cast<FichierEspion*>(f); }

// Runs before the call is forwarded, so a copy shows the folder as it stood just before that write
// or sync. The callback copies with std::filesystem, not through SQLite, so it does not come back
// here.
void observer(sqlite3_file* f) {
  if (espion(f)->suivi && a_chaque_ecriture) a_chaque_ecriture();
}

int ferme(sqlite3_file* f) { return espion(f)->reel()->pMethods->xClose(espion(f)->reel()); }
int lit(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return espion(f)->reel()->pMethods->xRead(espion(f)->reel(), b, n, o);
}
int ecrit(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  observer(f);
  return espion(f)->reel()->pMethods->xWrite(espion(f)->reel(), b, n, o);
}
// Forwarded without a copy: the callback runs for writes and syncs alone.
int tronque(sqlite3_file* f, sqlite3_int64 n) {
  return espion(f)->reel()->pMethods->xTruncate(espion(f)->reel(), n);
}
int synchronise(sqlite3_file* f, int d) {
  observer(f);
  return espion(f)->reel()->pMethods->xSync(espion(f)->reel(), d);
}
int taille(sqlite3_file* f, sqlite3_int64* n) {
  return espion(f)->reel()->pMethods->xFileSize(espion(f)->reel(), n);
}
int verrouille(sqlite3_file* f, int n) { return espion(f)->reel()->pMethods->xLock(espion(f)->reel(), n); }
int deverrouille(sqlite3_file* f, int n) {
  return espion(f)->reel()->pMethods->xUnlock(espion(f)->reel(), n);
}
int reserve(sqlite3_file* f, int* r) {
  return espion(f)->reel()->pMethods->xCheckReservedLock(espion(f)->reel(), r);
}
int controle(sqlite3_file* f, int op, void* a) {
  return espion(f)->reel()->pMethods->xFileControl(espion(f)->reel(), op, a);
}
int secteur(sqlite3_file* f) { return espion(f)->reel()->pMethods->xSectorSize(espion(f)->reel()); }
int caracteristiques(sqlite3_file* f) {
  return espion(f)->reel()->pMethods->xDeviceCharacteristics(espion(f)->reel());
}
int shm_map(sqlite3_file* f, int i, int n, int e, void volatile** p) {
  return espion(f)->reel()->pMethods->xShmMap(espion(f)->reel(), i, n, e, p);
}
int shm_lock(sqlite3_file* f, int o, int n, int d) {
  return espion(f)->reel()->pMethods->xShmLock(espion(f)->reel(), o, n, d);
}
void shm_barriere(sqlite3_file* f) { espion(f)->reel()->pMethods->xShmBarrier(espion(f)->reel()); }
int shm_unmap(sqlite3_file* f, int d) { return espion(f)->reel()->pMethods->xShmUnmap(espion(f)->reel(), d); }
int fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
  return espion(f)->reel()->pMethods->xFetch(espion(f)->reel(), o, n, p);
}
int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
  return espion(f)->reel()->pMethods->xUnfetch(espion(f)->reel(), o, p);
}

// Version 3 tells SQLite that the shared-memory and fetch entries are present. Each one forwards
// to the same entry of the real file, so that file's table must have them as well.
const sqlite3_io_methods METHODES = {
    3,          ferme,        lit,       ecrit,    tronque, synchronise,      taille,
    verrouille, deverrouille, reserve,   controle, secteur, caracteristiques, shm_map,
    shm_lock,   shm_barriere, shm_unmap, fetch,    unfetch};

// Opens the real file in the space behind our header. It passes vfs_reel and not its own first
// argument, so the real xOpen gets the structure it belongs to, with its own pAppData.
int ouvre(sqlite3_vfs*, sqlite3_filename nom, sqlite3_file* f, int drapeaux, int* sortie) {
  FichierEspion* e = espion(f);
  // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
  // open has succeeded.
  e->base.pMethods = nullptr;
  const int rc = vfs_reel->xOpen(vfs_reel, nom, e->reel(), drapeaux, sortie);
  if (rc != SQLITE_OK) return rc;
  // The name is null for a temporary file. The prefix test takes in the side files: with "t.dade",
  // "t.dade-journal" and "t.dade-wal" are followed too.
  e->suivi = nom && !prefixe.empty() && fs::path(nom).filename().string().starts_with(prefixe);
  e->base.pMethods = &METHODES;
  return rc;
}

sqlite3_vfs vfs_espion;

// Runs once per process although each parameter of the test calls it: a second pass would find the
// spy as the default VFS and make it forward to itself.
void installer_espion() {
  if (vfs_reel) return;
  vfs_reel = sqlite3_vfs_find(nullptr);
  vfs_espion = *vfs_reel;
  vfs_espion.zName = "espion";
  // SQLite allocates this many bytes per open file: our header plus what the real VFS needs behind
  // it.
  vfs_espion.szOsFile = static_cast<int>(sizeof(FichierEspion)) + vfs_reel->szOsFile;
  vfs_espion.xOpen = ouvre;
  vfs_espion.pAppData = nullptr;
  // The 1 makes it the default, so connections opened without naming a VFS pass through it.
  sqlite3_vfs_register(&vfs_espion, 1);
}

// ---------------------------------------------------------------- folders

void copier_dossier(const fs::path& de, const fs::path& vers, bool sans_ecraser = false) {
  // Merges `de` into `vers`: files that only `vers` has stay there. With `sans_ecraser`, a file
  // already present keeps its contents, so only the missing ones are brought in.
  for (const auto& e : fs::recursive_directory_iterator(de)) {
    const fs::path cible = vers / fs::relative(e.path(), de);
    if (e.is_directory()) {
      fs::create_directories(cible);
    } else if (e.is_regular_file() && !(sans_ecraser && fs::exists(cible))) {
      fs::create_directories(cible.parent_path());
      fs::copy_file(e.path(), cible, fs::copy_options::overwrite_existing);
    }
  }
}

// Removes the folder with all it holds, then makes it again, empty; it need not exist beforehand.
void vider(const fs::path& dossier) {
  fs::remove_all(dossier);
  fs::create_directories(dossier);
}

// Another program: SQLite itself, on the file.
std::string sql(const fs::path& chemin, const std::string& requete) {
  // Returns the first column of every row joined without a separator, a NULL counting as empty. On
  // an error the text becomes "erreur : ..." instead, so comparing with "" checks that a statement
  // went through.
  sqlite3* b = nullptr;
  sqlite3_open_v2(chemin.c_str(), &b, SQLITE_OPEN_READWRITE, nullptr);
  std::string texte;
  char* erreur = nullptr;
  sqlite3_exec(
      b, requete.c_str(),
      [](void* t, int, char** v, char**) {
        *static_cast<std::string*>(t) += v[0] ? v[0] : "";
        return 0;
      },
      &texte, &erreur);
  if (erreur) {
    texte = std::string("erreur : ") + erreur;
    sqlite3_free(erreur);
  }
  sqlite3_close(b);
  return texte;
}

// ---------------------------------------------------------------- the cases

struct Ecrivain {
  // One kind of write and how to check it from outside, by SQL or by reading the side file. The
  // vectors hold the players' refs in creation order: 0 is ALPHA, 1 BRAVO, 2 CHARLIE, 3 DELTA.
  const char* nom;
  std::function<void(Tournoi&, const std::vector<int>&)> ecrire;
  // What it wrote is in the file and side file (`apres`: a later write of ours on the same setting).
  std::function<bool(const fs::path&, bool apres)> tenu;
  // File and side file agree.
  std::function<bool(const fs::path&)> accord = [](const fs::path&) { return true; };
  // A later write of ours, and whether it stands.
  std::function<void(Tournoi&, const std::vector<int>&)> plus_tard =
      [](Tournoi& t, const std::vector<int>& r) { saisies::changer_commentaire(t, r.at(3), "plus tard"); };
  // No writer's own check reads DELTA's comment, so the first write and the later one can be
  // judged separately.
  std::function<bool(const fs::path&)> plus_tard_tenu = [](const fs::path& c) {
    return sql(c, "SELECT Commentaire FROM JOUEUR WHERE Nom = 'DELTA'") == "plus tard";
  };
};

std::string info(const fs::path& c, const std::string& variable) {
  return sql(c, "SELECT [Value] FROM INFO WHERE Variable = '" + variable + "'");
}

// Used both as the value to write and as the value expected in the side file, so both sides have
// the same normalised form. Its first amount, 200, is what the checks look for in Prix1.
complement::Objet prix_ecrits() {
  return prix::normaliser(
      {{"attribution", "Partagé"}, {"lignes", {{{"type", "general"}, {"prix", "200 / 100 / 50"}}}}});
}

// The setting as JSON text, such as "0.5", or "" when the side file has no such key.
std::string points_exempt(const fs::path& c) {
  const auto a = complement::lire(c);
  const auto it = a.find("points_exempt");
  return it == a.end() ? "" : it->dump();
}

// The index in this list is the test parameter, and nom_ecrivain names the entries by the same
// index, so a change of order or a new entry must be made there too. The last writer's later write
// is on the same setting, which is why its check expects "0" rather than "0.5" when `apres` is
// true.
const std::vector<Ecrivain>& ecrivains() {
  static const std::vector<Ecrivain> e = {
      {"résultat", [](Tournoi& t, const std::vector<int>& r) { saisies::saisir_resultat(t, 1, r.at(0), 1); },
       [](const fs::path& c, bool) {
         return sql(c, "SELECT Rd01Res FROM JOUEUR WHERE Nom = 'ALPHA'") == "1";
       }},
      {"prix", [](Tournoi& t, const std::vector<int>&) { prix::ecrire(t, prix_ecrits()); },
       [](const fs::path& c, bool) { return info(c, "Prix1") == "200"; },
       [](const fs::path& c) {
         // The prizes live in two places. Both must have the new ones or neither: a side file with
         // the prizes while Prix1 is not "200", or the reverse, is a disagreement.
         const auto a = complement::lire(c);
         const bool cote = a.contains(prix::CLE) && a[std::string(prix::CLE)] == prix_ecrits();
         return cote == (info(c, "Prix1") == "200");
       }},
      // The companion's entry: the same step under its own name.
      {"pointage d'un téléphone",
       [](Tournoi& t, const std::vector<int>& r) { saisies::pointer(t, r.at(2), true, {"qoviweb"}); },
       [](const fs::path& c, bool) {
         return sql(c, "SELECT Pointe FROM JOUEUR WHERE Nom = 'CHARLIE'") == "1";
       }},
      {"fiche",
       [](Tournoi& t, const std::vector<int>& r) {
         saisies::modifier_fiche(t, r.at(1), t.joueurs().at(r.at(1)).fiche, {{"Elo", std::int64_t{2222}}});
       },
       [](const fs::path& c, bool) {
         return sql(c, "SELECT Elo FROM JOUEUR WHERE Nom = 'BRAVO'") == "2222";
       }},
      {"appariements effacés", [](Tournoi& t, const std::vector<int>&) { t.tout_desapparier(); },
       [](const fs::path& c, bool) {
         return sql(c, "SELECT COUNT(*) FROM JOUEUR WHERE Rd01Cl = 'B'") == "0";
       }},
      {"ronde affichée", [](Tournoi& t, const std::vector<int>&) { t.set_ronde_active(2); },
       [](const fs::path& c, bool) { return info(c, "RondeActive") == "2"; }},
      {"réglage du fichier annexe",
       [](Tournoi& t, const std::vector<int>&) { saisies::changer_reglage(t, "points_exempt", "0.5"); },
       [](const fs::path& c, bool apres) { return points_exempt(c) == (apres ? "0" : "0.5"); },
       [](const fs::path&) { return true; },
       [](Tournoi& t, const std::vector<int>&) { saisies::changer_reglage(t, "points_exempt", "0"); },
       [](const fs::path& c) { return points_exempt(c) == "0"; }},
  };
  return e;
}

// What happens on the PC between the copy and its return. A rollback journal stores pages by
// number: VACUUM can move contents to other pages, and another page size changes what a number
// covers, so an old journal played over such a file would damage it.
enum class Ensuite { rien, notre_ecriture, autre_programme, vacuum, taille_de_page };
// `fichier`: the tournament file itself put back over the PC's, with the files the PC lacks; its side file
// stays the PC's.
enum class Retour { manquants, manquants_sans_out, tout, fichier };

const char* nom(Ensuite e) {
  switch (e) {
    case Ensuite::rien:
      return "rien";
    case Ensuite::notre_ecriture:
      return "une écriture de QOVI";
    case Ensuite::autre_programme:
      return "un autre programme";
    case Ensuite::vacuum:
      return "VACUUM";
    case Ensuite::taille_de_page:
      return "autre taille de page";
  }
  return "";
}

const char* nom(Retour r) {
  switch (r) {
    case Retour::manquants:
      return "les fichiers manquants";
    case Retour::manquants_sans_out:
      return "les fichiers manquants, out/ vidé";
    case Retour::tout:
      return "tout le dossier";
    case Retour::fichier:
      return "le fichier du tournoi et les fichiers manquants";
  }
  return "";
}

// The parameter is an index into ecrivains().
class CopiesRevenues : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CopiesRevenues, ChaqueDepartDitVraiEtGardeCeQuiEstTenu) {
  installer_espion();
  const Ecrivain& w = ecrivains().at(GetParam());
  test::TournoiEssai e{5,
                       {{{"Nom", std::string("ALPHA")}},
                        {{"Nom", std::string("BRAVO")}},
                        {{"Nom", std::string("CHARLIE")}},
                        {{"Nom", std::string("DELTA")}}}};
  // Both games of round 1 give the result writer and the unpairing writer something to change.
  e.t->apparier(1, e.ref(0), e.ref(1));
  e.t->apparier(1, e.ref(2), e.ref(3));
  // Starts at 1, so that the writer which sets round 2 makes a visible change.
  e.t->set_ronde_active(1);
  // Its side file exists from the start, as a tournament's settings leave it.
  complement::ecrire(e.chemin(), {{"autre", "garde"}});
  const fs::path dossier = e.chemin().parent_path();
  const std::string fichier = e.chemin().filename().string();
  // Closed before the watched write, so that the copies show the work of a single open tournament.
  e.t->close();
  e.t.reset();

  // The write, a copy of the folder at each of its page writes and syncs.
  const fs::path copies = dossier.parent_path() / (dossier.filename().string() + "-copies");
  // Also clears what an interrupted run may have left.
  vider(copies);
  // Numbers the copies from 1, each number being the name of its folder under `copies`.
  int n = 0;
  {
    Tournoi t(e.chemin());
    prefixe = fichier;
    a_chaque_ecriture = [&] { copier_dossier(dossier, copies / std::to_string(++n)); };
    w.ecrire(t, e.refs);
    // Unset before `t` is destroyed, so what closing the tournament writes is not copied.
    a_chaque_ecriture = nullptr;
    prefixe.clear();
  }
  // Guards against a spy that saw next to nothing: with n at 0 the loops below would run no case
  // and still pass.
  ASSERT_GT(n, 4);
  // The folder once the write is complete and the tournament closed: the state each case starts
  // from.
  const fs::path pc = copies / "pc";
  copier_dossier(dossier, pc);

  const fs::path essai = copies / "essai";
  const fs::path chemin = essai / fichier;
  // Every copy meets each of the 5 events and 4 ways of return, 20 starts per copy: 10 copies give
  // 200 starts.
  for (int copie = 1; copie <= n; ++copie)
    for (Ensuite ev : {Ensuite::rien, Ensuite::notre_ecriture, Ensuite::autre_programme, Ensuite::vacuum,
                       Ensuite::taille_de_page})
      for (Retour r : {Retour::manquants, Retour::manquants_sans_out, Retour::tout, Retour::fichier}) {
        SCOPED_TRACE(fmt::format("{} : copie {} de {}, puis {}, puis {}", w.nom, copie, n, nom(ev), nom(r)));
        // Rebuilt for each case, because the event, the return and the start all change the
        // folder.
        vider(essai);
        copier_dossier(pc, essai);
        switch (ev) {
          case Ensuite::rien:
            break;
          case Ensuite::notre_ecriture: {
            Tournoi t(chemin);
            w.plus_tard(t, e.refs);
            break;
          }
          case Ensuite::autre_programme: {
            // Refs 1000 to 1299 make 300 rows, in one transaction with the change to INFO. That
            // touches many pages, so an old journal wrongly played back would show in the count or
            // in the integrity check.
            std::string insertions = "BEGIN;";
            for (int ref = 1000; ref < 1300; ++ref)
              insertions +=
                  fmt::format("INSERT INTO JOUEUR (Ref, Nom, Prenom) VALUES ({}, 'AUTRE{}', 'P');", ref, ref);
            ASSERT_EQ(sql(chemin, insertions +
                                      "UPDATE INFO SET [Value] = 'M. Autre' WHERE Variable = 'Nom'; COMMIT;"),
                      "");
            break;
          }
          case Ensuite::vacuum:
            ASSERT_EQ(sql(chemin, "VACUUM"), "");
            break;
          case Ensuite::taille_de_page:
            // SQLite applies a new page size to an existing file only when VACUUM rebuilds it,
            // hence the two statements together.
            ASSERT_EQ(sql(chemin, "PRAGMA page_size = 1024; VACUUM"), "");
            break;
        }
        // Done before the return, so that the copy's own out/ counts as missing and comes back
        // whole.
        if (r == Retour::manquants_sans_out) fs::remove_all(essai / "out");
        const fs::path cle = copies / std::to_string(copie);
        // Even `tout` deletes nothing: it overwrites what the copy has, and a file that exists
        // only on the PC stays beside it.
        copier_dossier(cle, essai, r != Retour::tout);
        if (r == Retour::fichier) fs::copy_file(cle / fichier, chemin, fs::copy_options::overwrite_existing);
        // Without the note of its write, nothing tells what of the side file the file put back lacks.
        const bool note = fs::exists(complement::chemin_en_cours(cle / fichier));

        // The start: a journal set aside is told, then the file opens.
        std::vector<std::string> dit;
        std::unique_ptr<Tournoi> t;
        // A neighbour set aside interrupts the opening with an exception, so the start is tried
        // again, up to three times in all. Each message is kept to be checked below; an exception
        // of another type fails the test.
        for (int essais = 0; !t && essais < 3; ++essais) try {
            t = std::make_unique<Tournoi>(chemin);
          } catch (const FichierVoisinEcarte& x) {
            dit.push_back(x.what());
          }
        ASSERT_TRUE(t) << fmt::format("{}", fmt::join(dit, "\n"));
        // What the opened tournament itself reports about settled writes is held to the same
        // checks as the exceptions.
        for (const auto& m : t->prendre_ecritures_reglees()) dit.push_back(m);
        // Closed before the checks, which read the file through connections of their own.
        t.reset();

        EXPECT_EQ(sql(chemin, "PRAGMA integrity_check"), "ok");
        if (r != Retour::fichier || note) EXPECT_TRUE(w.accord(chemin));
        // The whole folder, or the file, put back undoes the later write too.
        const bool remis = r == Retour::tout || r == Retour::fichier;
        // `apres` holds only if the later write is still there. For the side file's setting, a
        // later write that stands means "0" is expected, while after a full return the first
        // write's "0.5" counts as kept.
        const bool tenu = w.tenu(chemin, ev == Ensuite::notre_ecriture && !remis);
        if (!remis) {
          // The copy put back only what the folder lacked: nothing of what stood is lost.
          EXPECT_TRUE(tenu) << fmt::format("{}", fmt::join(dit, "\n"));
          if (ev == Ensuite::notre_ecriture) EXPECT_TRUE(w.plus_tard_tenu(chemin));
          if (ev == Ensuite::autre_programme) {
            EXPECT_EQ(sql(chemin, "SELECT COUNT(*) FROM JOUEUR WHERE Nom LIKE 'AUTRE%'"), "300");
            EXPECT_EQ(info(chemin, "Nom"), "M. Autre");
          }
        }
        // The words must match the file: when the write is there, no message may say it was not
        // saved, and when it is not, none may say it was saved or kept.
        for (const std::string& m : dit) {
          EXPECT_EQ(m.find("ne contient rien"), std::string::npos) << m;
          if (tenu) {
            EXPECT_EQ(m.find("n'ont pas été enregistré"), std::string::npos) << m;
          } else {
            EXPECT_EQ(m.find(" ont été enregistré"), std::string::npos) << m;
            EXPECT_EQ(m.find("le fichier garde cette écriture"), std::string::npos) << m;
          }
        }
        // Nothing of ours is left beside the file once it opened.
        EXPECT_FALSE(complement::en_cours_present(chemin));
      }
  // A failed ASSERT leaves the test before this line, so the copies then stay on disk.
  fs::remove_all(copies);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the accented labels
// of ecrivains() cannot serve. The order must follow that list, and there must be a name for every
// entry.
std::string nom_ecrivain(const ::testing::TestParamInfo<std::size_t>& i) {
  static const char* const noms[] = {"Resultat",       "Prix",          "Pointage",     "Fiche",
                                     "Desappariement", "RondeAffichee", "ReglageAnnexe"};
  return noms[i.param];
}

// The range excludes its end: 7 writers give the parameters 0 to 6.
INSTANTIATE_TEST_SUITE_P(Ecrivains, CopiesRevenues, ::testing::Range<std::size_t>(0, ecrivains().size()),
                         nom_ecrivain);

}  // namespace
}  // namespace qovi::db
