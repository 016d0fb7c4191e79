/*
 * Keeps journal lines that wait for their journal in one JSON file per tournament, named from a
 * hash of the tournament's absolute path, and reads them back in a later run. Writing tries the
 * per-user folder first and falls back to the last-resort folder, which is checked for owner and
 * kind each time it is used. Reading takes the newer of the two files, which is why a write must
 * always hold the full list of lines and never just an addition. The tournament's path is also
 * stored inside the file, so a file found by name is accepted only when that path matches. Two
 * further passes look through the folders themselves: one hands the lines of a moved tournament to
 * its new path, the other collects what no tournament at its named path would pick up.
 */
#include "saisie/attente.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "brislog/liaison/rendezvous.h"
#include "fichier/stockage/schema.h"
#include "rejeu/personnes.h"
#include "xni/fichier.h"

namespace qovi::db::saisies {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Until the program sets them, both folders are empty paths: nothing is read, and ecrire_attente
// returns false for any line it is given.
std::function<fs::path()> dossier_attente = [] { return fs::path(); };
std::function<fs::path()> dossier_dernier_recours = [] { return fs::path(); };

// The user id keeps users apart in a shared temporary folder: "qovi" run by user 1000 under /tmp
// gives /tmp/qovi-1000.
fs::path dernier_recours_de(const std::string& programme) {
  std::error_code ec;
  fs::path temporaire = fs::temp_directory_path(ec);
  if (ec) temporaire = "/tmp";
  return temporaire / fmt::format("{}-{}", programme, ::getuid());
}

namespace {

// FNV-1a: the same name for the same path in every run and build.
std::uint64_t empreinte(const std::string& texte) {
  // The bytes must be read as unsigned char: an accented letter held in a negative char would
  // otherwise be sign-extended and flip the high bits of h, changing the file name. The product
  // wraps modulo 2^64, as unsigned arithmetic does.
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : texte) h = (h ^ c) * 1099511628211ull;
  return h;
}

// An absent value is written as null, which entier_lu and texte_lu read back as none.
ordered_json entier(const std::optional<int>& v) { return v ? ordered_json(*v) : ordered_json(); }
ordered_json texte(const std::optional<std::string>& v) { return v ? ordered_json(*v) : ordered_json(); }

std::optional<int> entier_lu(const ordered_json& ligne, const char* cle) {
  const auto it = ligne.find(cle);
  return it != ligne.end() && it->is_number_integer() ? std::optional<int>(it->get<int>()) : std::nullopt;
}

std::optional<std::string> texte_lu(const ordered_json& ligne, const char* cle) {
  const auto it = ligne.find(cle);
  return it != ligne.end() && it->is_string() ? std::optional<std::string>(it->get<std::string>())
                                              : std::nullopt;
}

// `relue` is not written: it says where a line came from, and lue sets it on each line it reads.
ordered_json en_json(const LigneEnAttente& l) {
  const EntreeJournal& e = l.entree;
  ordered_json r = {{"source", l.source},       {"date", texte(e.date)},    {"action", e.action},
                    {"texte", e.texte},         {"ronde", entier(e.ronde)}, {"table", entier(e.table)},
                    {"blanc", entier(e.blanc)}, {"noir", entier(e.noir)},   {"avant", texte(e.avant)},
                    {"apres", texte(e.apres)}};
  if (l.journal_depuis) r["journal_depuis"] = *l.journal_depuis;
  return r;
}

// The parser stores an integer without a minus sign as unsigned, so a negative size here reads as
// none.
std::optional<std::uintmax_t> depuis_lu(const ordered_json& ligne) {
  const auto it = ligne.find("journal_depuis");
  return it != ligne.end() && it->is_number_unsigned() ? std::optional(it->get<std::uintmax_t>())
                                                       : std::nullopt;
}

// Source, action and text are required; any other field that is missing or of another type just
// becomes none. Keys it does not know, such as "joueurs" and "debut", are ignored, so both forms
// of ligne_en_json can be read back.
std::optional<LigneEnAttente> lue(const ordered_json& ligne) {
  if (!ligne.is_object()) return std::nullopt;
  auto source = texte_lu(ligne, "source");
  auto action = texte_lu(ligne, "action");
  auto texte_ligne = texte_lu(ligne, "texte");
  if (!source || !action || !texte_ligne) return std::nullopt;
  return LigneEnAttente{{.action = *action,
                         .texte = *texte_ligne,
                         .ronde = entier_lu(ligne, "ronde"),
                         .table = entier_lu(ligne, "table"),
                         .blanc = entier_lu(ligne, "blanc"),
                         .noir = entier_lu(ligne, "noir"),
                         .avant = texte_lu(ligne, "avant"),
                         .apres = texte_lu(ligne, "apres"),
                         .date = texte_lu(ligne, "date")},
                        *source,
                        true,
                        depuis_lu(ligne)};
}

}  // namespace

ordered_json ligne_en_json(const LigneEnAttente& l) { return en_json(l); }

ordered_json ligne_en_json(const Tournoi& t, const LigneEnAttente& l) {
  ordered_json r = en_json(l);
  const EntreeJournal& e = l.entree;
  // White comes before black. The first push_back turns the missing "joueurs" into an array, so
  // the key is absent when the line names no player the tournament knows; the exempt reference is
  // skipped.
  for (const std::optional<int>& ref : {e.blanc, e.noir}) {
    const Joueur* j = ref && *ref != EXEMPT_REF ? t.joueur(*ref) : nullptr;
    if (!j) continue;
    const JoueurNomme p = rejeu::personne_de(*j);
    r["joueurs"].push_back({p.ref, p.nom, p.licence, p.club, p.ne_le});
  }
  if (const auto debut = t.info_de("DateDebut"); debut && !debut->empty()) r["debut"] = *debut;
  return r;
}
std::optional<LigneEnAttente> ligne_lue(const ordered_json& ligne) { return lue(ligne); }

// Works on the text of the path alone, so the file need not exist and symbolic links are not
// resolved: /a/b/../c/x.qtf gives /a/c/x.qtf.
std::string cle_attente(const fs::path& tournoi) { return fs::absolute(tournoi).lexically_normal().string(); }

namespace {

// The stem is there for a human reader; the hash covers the whole path with its extension, so
// Open.qtf and Open.dade in one folder normally get different files.
std::string nom_fichier(const fs::path& tournoi) {
  const fs::path chemin = cle_attente(tournoi);
  return fmt::format("{}-{:016x}.json", chemin.stem().string(), empreinte(chemin.string()));
}

std::system_error refuse(const fs::path& dossier, const char* raison) {
  return std::system_error(std::make_error_code(std::errc::permission_denied),
                           fmt::format("dossier {} refusé ({})", dossier.string(), raison));
}

// The last-resort folder when it is safe to use: this user's, a real folder (no symbolic link), closed
// to others. In the shared temporary folder another user could have made it first, to read or plant
// lines. `creer`: made when missing, and a folder refused is an error; else none when missing or refused.
std::optional<fs::path> dernier_recours(bool creer) {
  const fs::path dossier = dossier_dernier_recours();
  if (dossier.empty()) return std::nullopt;
  // An existing entry is accepted here whatever it is; the checks below decide whether it can be
  // used.
  if (creer && ::mkdir(dossier.c_str(), 0700) != 0 && errno != EEXIST)
    throw std::system_error(errno, std::generic_category(), "mkdir " + dossier.string());
  struct stat etat {};
  const char* raison = nullptr;
  // lstat, not stat: it describes a symbolic link itself instead of the folder it points to.
  if (::lstat(dossier.c_str(), &etat) != 0) {
    if (!creer) return std::nullopt;
    throw std::system_error(errno, std::generic_category(), "lstat " + dossier.string());
  }
  // The order matters: chmod is reached only for a real folder that belongs to this user. With
  // mode 0755, the mask 077 leaves 055, so the folder is closed to 0700, and it is refused only if
  // that fails. This also happens on a plain read.
  if (S_ISLNK(etat.st_mode))
    raison = "lien symbolique";
  else if (!S_ISDIR(etat.st_mode))
    raison = "pas un dossier";
  else if (etat.st_uid != ::getuid())
    raison = "dossier d'un autre utilisateur";
  else if ((etat.st_mode & 077) != 0 && ::chmod(dossier.c_str(), 0700) != 0)
    raison = "ouvert aux autres utilisateurs";
  if (!raison) return dossier;
  if (creer) throw refuse(dossier, raison);
  return std::nullopt;
}

std::optional<fs::path> fichier_dernier_recours(const fs::path& tournoi, bool creer) {
  const auto dossier = dernier_recours(creer);
  if (!dossier) return std::nullopt;
  return *dossier / nom_fichier(tournoi);
}

}  // namespace

std::optional<fs::path> fichier_attente(const fs::path& tournoi) {
  const fs::path dossier = dossier_attente();
  if (dossier.empty()) return std::nullopt;
  return dossier / "journal_en_attente" / nom_fichier(tournoi);
}

namespace {

// The tournament a file of lines names, and its lines; none when it cannot be read.
std::optional<std::pair<std::string, std::vector<LigneEnAttente>>> lire_fichier(const fs::path& fichier) {
  // Unreadable bytes, invalid JSON or a key of the wrong type all end as none. A single entry that
  // is not a line is dropped and the others are kept. A missing "tournoi" gives an empty path,
  // which matches no tournament.
  try {
    const auto contenu = ordered_json::parse(common3::xni::lire_octets(fichier.string()));
    if (!contenu.is_object()) return std::nullopt;
    std::vector<LigneEnAttente> lignes;
    for (const auto& ligne : contenu.value("lignes", ordered_json::array()))
      if (auto l = lue(ligne)) lignes.push_back(std::move(*l));
    return std::pair{contenu.value("tournoi", ""), std::move(lignes)};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

struct Lu {
  std::vector<LigneEnAttente> lignes;
  fs::file_time_type date;
};

std::optional<Lu> lire_pour(const std::optional<fs::path>& fichier, const fs::path& tournoi) {
  std::error_code ec;
  if (!fichier || !fs::exists(*fichier, ec)) return std::nullopt;
  const auto date = fs::last_write_time(*fichier, ec);
  auto lu = lire_fichier(*fichier);
  // Another path whose name collides: not this tournament's lines.
  if (ec || !lu || lu->first != cle_attente(tournoi)) return std::nullopt;
  return Lu{std::move(lu->second), date};
}

}  // namespace

std::vector<LigneEnAttente> lire_attente(const fs::path& tournoi) {
  auto utilisateur = lire_pour(fichier_attente(tournoi), tournoi);
  // Read with `creer` false: the folder is not made, and a refused one counts as holding no file.
  auto recours = lire_pour(fichier_dernier_recours(tournoi, false), tournoi);
  // Each write holds every waiting line and one written in the per-user folder removes the other: the
  // newer file is the whole of them.
  if (recours && (!utilisateur || recours->date >= utilisateur->date)) return std::move(recours->lignes);
  return utilisateur ? std::move(utilisateur->lignes) : std::vector<LigneEnAttente>{};
}

std::vector<LigneEnAttente> reprendre_attente_deplacee(
    const fs::path& tournoi, const std::function<bool(const std::vector<LigneEnAttente>&)>& du_tournoi) {
  const auto propre = fichier_attente(tournoi);
  if (!propre) return {};
  std::error_code ec;
  const std::string nom = fs::path(cle_attente(tournoi)).filename().string();
  for (fs::directory_iterator it(propre->parent_path(), ec), fin; !ec && it != fin; it.increment(ec)) {
    // The tournament's own file is lire_attente's business; only files left under other paths are
    // candidates.
    if (it->path() == *propre || it->path().extension() != ".json") continue;
    auto lu = lire_fichier(it->path());
    if (!lu || lu->second.empty()) continue;
    const fs::path ancien(lu->first);
    std::error_code absent;
    // The file name must be the same and the old path gone, so a copy still in place keeps its
    // lines; only then is the caller asked whether the lines fit. The first file that passes is
    // taken and the search ends.
    if (ancien.filename().string() != nom || fs::exists(ancien, absent) || !du_tournoi(lu->second)) continue;
    ecrire_attente(tournoi, lu->second);  // under the new path first: a failure keeps the old file
    fs::remove(it->path(), absent);
    return std::move(lu->second);
  }
  return {};
}

bool ecrire_attente(const fs::path& tournoi, const std::vector<LigneEnAttente>& lignes) {
  const auto fichier = fichier_attente(tournoi);
  const auto recours = fichier_dernier_recours(tournoi, false);
  std::error_code ec;
  if (lignes.empty()) {
    if (recours) fs::remove(*recours, ec);
    // remove returns false without an error when the file was not there, which is fine; only a
    // real failure is raised, since the lines left behind would be read again.
    if (fichier && !fs::remove(*fichier, ec) && ec)
      throw std::system_error(ec, "suppression de " + fichier->string());
    return true;
  }
  ordered_json contenu = {{"tournoi", cle_attente(tournoi)}, {"lignes", ordered_json::array()}};
  for (const auto& l : lignes) contenu["lignes"].push_back(en_json(l));
  // Text that is not valid UTF-8 gets replacement characters; the default handler would throw and
  // the lines would not be kept at all.
  const auto octets = contenu.dump(1, ' ', false, ordered_json::error_handler_t::replace);
  std::exception_ptr echec;
  if (fichier) try {
      common3::creer_dossier_prive(fichier->parent_path());
      common3::xni::remplacer_fichier_prive(fichier->string(), octets);
      // Removed only once the new file is in place, so the lines are on disk at every moment.
      if (recours) fs::remove(*recours, ec);
      return true;
    } catch (const std::exception&) {
      // Held back rather than raised, so that the last-resort folder gets its try; if that fails
      // too, this first error is the one reported.
      echec = std::current_exception();
    }
  try {
    if (const auto secours = fichier_dernier_recours(tournoi, true)) {
      common3::xni::remplacer_fichier_prive(secours->string(), octets);
      return true;
    }
  } catch (const std::exception&) {
    if (!echec) echec = std::current_exception();
  }
  if (echec) std::rethrow_exception(echec);
  // Reached only when neither folder is configured: a failed write has been rethrown above.
  return false;
}

std::vector<LigneLaissee> attente_laissee() {
  std::vector<LigneLaissee> r;
  const auto nommer = [&r](const std::string& tournoi, const std::vector<LigneEnAttente>& lignes) {
    for (const auto& l : lignes) r.push_back({tournoi, l});
  };
  // The files first: moving lines changes the folders.
  const auto fichiers = [](const std::optional<fs::path>& dossier) {
    std::vector<fs::path> f;
    std::error_code ec;
    if (dossier)
      for (fs::directory_iterator it(*dossier, ec), fin; !ec && it != fin; it.increment(ec))
        if (it->path().extension() == ".json") f.push_back(it->path());
    return f;
  };
  // Tournaments named in the first pass. Their lines may have just moved to the per-user folder,
  // where the second pass would list them again.
  std::set<std::string> nommes;
  for (const fs::path& f : fichiers(dernier_recours(false))) {
    const auto lu = lire_fichier(f);
    if (!lu || lu->first.empty() || lu->second.empty()) continue;
    nommes.insert(lu->first);
    nommer(lu->first, lu->second);
    try {
      // lire_attente picks the newer of the two files, so an older last-resort file does not
      // overwrite newer lines. A failure is ignored because the lines are already in the result.
      ecrire_attente(lu->first, lire_attente(lu->first));  // to the per-user folder, when it can be
    } catch (const std::exception&) {
    }
  }
  const fs::path utilisateur = dossier_attente();
  for (const fs::path& f :
       fichiers(utilisateur.empty() ? std::nullopt : std::optional(utilisateur / "journal_en_attente"))) {
    const auto lu = lire_fichier(f);
    std::error_code absent;
    // A tournament still at its path is left out: its lines are taken up when it is opened.
    if (!lu || lu->first.empty() || lu->second.empty() || nommes.count(lu->first) ||
        fs::exists(lu->first, absent))
      continue;
    nommer(lu->first, lu->second);
  }
  return r;
}

std::vector<std::string> noms_laissees(const std::vector<LigneLaissee>& lignes) {
  std::vector<std::string> r;
  for (const auto& [tournoi, l] : lignes) {
    std::error_code absent;
    const std::string suite = fs::exists(tournoi, absent) ? "" : " (tournoi introuvable : " + tournoi + ")";
    r.push_back(fs::path(tournoi).filename().string() + " : " + l.entree.texte + suite);
  }
  return r;
}

std::vector<std::string> attente_a_signaler() { return noms_laissees(attente_laissee()); }

// An empty list still gives the heading, with a count of 0, so the caller decides whether there is
// anything to announce.
std::string annonce_attente(const std::vector<std::string>& lignes) {
  std::string texte = fmt::format(
      "{} saisie(s) d'une exécution précédente, enregistrée(s) dans le tournoi, pas encore dans le "
      "journal des saisies :",
      lignes.size());
  for (const std::string& l : lignes) texte += "\n« " + l + " »";
  return texte +
         "\n\nElles sont ajoutées au journal de leur tournoi à son ouverture, dès qu'il peut "
         "être écrit.";
}

}  // namespace qovi::db::saisies
