// Tournament files not open: their information read, a new file made from a model; and the notices of a
// changed score.
#include "fichier/tournoi.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>
#include <limits>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include "berger/berger.h"
#include "export/journal.h"
#include "fichiers.h"
#include "fichier/attente_disque.h"
#include "fichier/identite/identite.h"
#include "reference/complement.h"
#include "reference/referentiel.h"
#include "fichier/mdb/import_access.h"
#include "fichier/odbc/pannes.h"
#include "fichier/modele/interne.h"

namespace qovi::db {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- module functions

std::map<std::string, std::string> lire_info(Connexion& c) {
  std::map<std::string, std::string> info;
  auto cur = c.cursor();
  // A row without a name is skipped, and of two rows with the same name the last one read wins.
  for (const auto& l : cur.execute("SELECT Variable, [Value] FROM INFO").fetchall())
    if (!est_nul(l[0])) info[texte(l[0])] = texte(l[1]);
  return info;
}

std::map<std::string, std::string> lire_info(const fs::path& chemin) {
  // An existing file of unknown format is refused before any connection is tried on it.
  if (fs::exists(chemin) && format_fichier(chemin) == FormatFichier::Inconnu)
    throw interne::pas_un_tournoi(chemin);
  Connexion c = connect_access(chemin, true);
  return interne::pages_lisibles(chemin, [&] {
    if (interne::coupe_court(c, chemin)) throw interne::pas_un_tournoi(chemin);
    auto tables = c.tables();
    // Names are compared in upper case, so a table called "Info" is found too.
    if (std::none_of(tables.begin(), tables.end(),
                     [](const std::string& n) { return interne::majuscules(n) == "INFO"; }))
      throw interne::pas_un_tournoi(chemin);
    return lire_info(c);
  });
}

std::string remarque_score_change(const Tournoi& t, int ronde, const std::map<int, double>& points_avant,
                                  int ancien) {
  // In an all-play-all tournament the pairings are laid down in advance and do not follow the
  // scores, so there is nothing to tell.
  if (ancien == 0 || berger::est_toutes_rondes(t)) return "";
  return remarque_points_changes(t, ronde, points_avant);
}

std::string remarque_points_changes(const Tournoi& t, int ronde, const std::map<int, double>& points_avant) {
  std::vector<int> rondes;
  std::vector<std::string> noms;
  for (const auto& [ref, avant] : points_avant) {
    const Joueur* j = t.joueur(ref);
    // Skips a player no longer in the tournament and one whose score after this round is
    // unchanged.
    if (!j || j->points(ronde) == avant) continue;
    bool nomme = false;
    // Only rounds after the corrected one matter: they are the ones paired with the old score. A
    // player with no such game is not named.
    for (int r = ronde + 1; r <= t.nbr_rondes(); ++r) {
      if (!j->parties[static_cast<std::size_t>(r)].appariee) continue;
      // Several players may share a paired round; it is listed once, and sorted further down.
      if (std::find(rondes.begin(), rondes.end(), r) == rondes.end()) rondes.push_back(r);
      nomme = true;
    }
    if (nomme) noms.push_back(j->nom_complet());
  }
  if (noms.empty()) return "";
  std::sort(rondes.begin(), rondes.end());
  // Joins with commas and a last link word: "4", "5" and "6" with " et " give "4, 5 et 6".
  auto liste = [](const std::vector<std::string>& mots, const std::string& et) {
    std::string s;
    for (std::size_t i = 0; i < mots.size(); ++i)
      s += (i == 0 ? "" : i + 1 == mots.size() ? et : ", ") + mots[i];
    return s;
  };
  std::vector<std::string> numeros;
  for (int r : rondes) numeros.push_back(std::to_string(r));
  return (rondes.size() == 1 ? "la ronde " + numeros.front() + " est déjà appariée"
                             : "les rondes " + liste(numeros, " et ") + " sont déjà appariées") +
         " avec l'ancien score de " + liste(noms, " et de ") + " ; les tables ne changent pas";
}

fs::path modele_vierge() {
  // A variable that is set but empty counts as not set. Next comes the path fixed at build time,
  // else a name relative to the working directory.
  if (const char* env = std::getenv("QOVI_MODELE_VIERGE"); env && *env) return env;
#ifdef QOVI_MODELE_VIERGE_BUILD
  return QOVI_MODELE_VIERGE_BUILD;
#else
  return "vierge.dade";
#endif
}

namespace {

void ecrire_info(Connexion& c, const std::map<std::string, std::string>& info) {
  Transaction tx(c);
  auto cur = c.cursor();
  for (const auto& [var, val] : info) {
    cur.execute("UPDATE INFO SET [Value]=? WHERE Variable=?", {val, var});
    // A model may already hold the variable: the insertion is for a missing one only, so none ends
    // up twice.
    if (cur.rowcount() == 0) cur.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", {var, val});
  }
  tx.valider();
}

// The entry journal a deleted tournament of this name left: none of its lines is this tournament's.
void ecarter_journal_precedent(const fs::path& tournoi) {
  const fs::path journal = chemin_journal(tournoi);
  std::error_code ec;
  if (!fs::exists(journal, ec)) return;
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &tm);
  fs::path ecarte = journal.string() + ".precedent-" + date;
  // A name already taken, by a second one set aside in the same second for instance, gets "-2",
  // then "-3".
  for (int n = 2; fs::exists(ecarte, ec); ++n)
    ecarte = journal.string() + ".precedent-" + date + "-" + std::to_string(n);
  fs::rename(journal, ecarte, ec);
  // Throwing here makes creer_tournoi remove the new file, so the old entries never end up beside
  // a tournament they do not belong to.
  if (ec)
    throw std::runtime_error(fmt::format(
        "Le journal des saisies d'un ancien tournoi du même nom n'a pas pu être mis de côté ({}) : "
        "déplacez {} hors du dossier, puis recommencez.",
        common3::cause_en_clair(ec), journal.string()));
}

void verifier_absent(const fs::path& chemin) {
  if (fs::exists(chemin)) throw std::runtime_error("Le fichier existe déjà : " + chemin.string());
}

}  // namespace

void Tournoi::set_infos(const std::map<std::string, std::string>& valeurs) {
  verifier_ecriture();
  if (auto it = valeurs.find("NbrRondes"); it != valeurs.end()) verifier_nbr_rondes_voulu(it->second);
  EcritureTournoi tx(*this);
  ecrire_info(conn(), valeurs);
  tx.valider();
  // As in set_info, the memory changes only after the commit.
  for (const auto& [variable, valeur] : valeurs) info[variable] = valeur;
  if (valeurs.count("RondeActive")) ronde_gardee_.reset();
  // Reloaded once, after all the values are in place, since the game records depend on the number
  // of rounds.
  if (valeurs.count("NbrRondes")) load_joueurs();
}

std::vector<std::string> creer_tournoi(const fs::path& chemin, const std::map<std::string, std::string>& info,
                                       const std::optional<fs::path>& modele) {
  // Must stay outside the try below: its handler deletes the file at this path, which would then
  // be one that was already there.
  verifier_absent(chemin);
  if (!modele) {
    creer_base(chemin, instructions_vierge());
  } else {
    // An Access model is converted and a SQLite one copied; a model of any other format is refused
    // before the new file exists.
    switch (format_fichier(*modele)) {
      case FormatFichier::Access:
        convertir_access(*modele, chemin);
        break;
      case FormatFichier::Sqlite:
        copier_base(*modele, chemin);
        break;
      default:
        throw std::runtime_error("Modèle de tournoi illisible : " + modele->string());
    }
  }
  std::vector<std::string> retires;
  try {
    // Done before the first write on the copy, so nothing foreign to a tournament is there when
    // the identity and the information go in. The list goes back to the caller.
    if (modele) retires = retirer_objets_etrangers(chemin);
    {
      // The block closes this connection before the trial opening below.
      Connexion c = connect_access(chemin, false);
      // A model's identity, or a deleted tournament's of the same name, is not this tournament's.
      donner_identite(c, identite_nouvelle());
      ecrire_info(c, info);
    }
    ecarter_journal_precedent(chemin);
    // What the copy keeps and an opening refuses (a constraint) would refuse every later opening.
    if (modele) Tournoi(chemin, true);
  } catch (...) {
    std::error_code ec;
    // The error code form does not throw, so the caller gets the first failure and not that of the
    // clean-up.
    fs::remove(chemin, ec);
    throw;
  }
  return retires;
}

std::vector<std::string> creer_tournoi_contenu(const fs::path& chemin,
                                               const std::map<std::string, std::string>& info,
                                               std::string_view contenu) {
  // Checked here too, so that no temporary file is written for a name already taken.
  verifier_absent(chemin);
  fs::path temp = chemin;
  // For "open.dade" this gives "open.dade.modele", in the same folder.
  temp += ".modele";
  {
    // The stream is closed at the end of this block, before creer_tournoi reads the file.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    if (!f) throw std::runtime_error("Écriture impossible : " + temp.string());
  }
  std::vector<std::string> retires;
  try {
    // The content goes through the same path as any model file: format check, removal of foreign
    // objects, new identity and trial opening.
    retires = creer_tournoi(chemin, info, temp);
  } catch (...) {
    std::error_code ec;
    // The temporary goes on failure as well; creer_tournoi has dealt with its own file by then.
    fs::remove(temp, ec);
    throw;
  }
  fs::remove(temp);
  return retires;
}

}  // namespace qovi::db
