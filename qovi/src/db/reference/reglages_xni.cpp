/*
 * Merges two settings files on reading and separates them again on writing. Reading lays the
 * user's values over the program's; saving compares the edited result with both files and puts
 * only the differences in the user's file. The function that names the user's file is shared by
 * the whole process and is asked again on each operation. When it names none, or the program's own
 * file, everything falls back to the program's file.
 */
#include "reference/reglages_xni.h"

#include <mutex>
#include <string>
#include <system_error>
#include <utility>

namespace qovi::db {

namespace fs = std::filesystem;
using common3::XniFile;
using common3::XniValue;

namespace {

struct Nom {
  std::mutex mutex;
  std::function<fs::path()> chemin;
};

Nom& nom() {
  // Built on first use, which C++ makes thread-safe, so it is ready even for a call made during
  // static initialisation.
  static Nom n;
  return n;
}

XniFile lire_si_present(const fs::path& chemin) {
  std::error_code ec;
  if (!fs::exists(chemin, ec)) return XniFile();
  return XniFile(chemin.string());
}

// The raw value, so that ${...} references are resolved in the merged document.
std::optional<XniValue> brute(const XniFile& doc, const std::string& section, const std::string& cle) {
  if (!doc.has_option(section, cle)) return std::nullopt;
  return doc.get(section, cle, std::nullopt, true);
}

// An empty value in the user's file takes the program's key out: what the program writes for a key it
// removed, since a key absent from the user's file keeps the program's value.
bool vide(const XniValue& v) { return v.is_text() && v.text().find_first_not_of(" \t") == std::string::npos; }

bool meme_fichier(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // fs::equivalent needs files that exist. The comparison of normalised paths covers a file not
  // yet created: "x/../qovi.xni" and "qovi.xni" still match.
  return fs::equivalent(a, b, ec) || fs::absolute(a).lexically_normal() == fs::absolute(b).lexically_normal();
}

std::optional<fs::path> utilisateur_distinct(const fs::path& xni_programme) {
  const auto u = xni_utilisateur_defini();
  if (!u || u->empty() || meme_fichier(*u, xni_programme)) return std::nullopt;
  return u;
}

// The keys taken out of `reglages`: out of the user's file too, or emptied there when the program's file
// holds them.
void retirer_ce_qui_manque(XniFile& utilisateur, const XniFile& reglages, const XniFile& programme) {
  for (const std::string& section : utilisateur.sections()) {
    for (const std::string& cle : utilisateur.options(section)) {
      if (reglages.has_option(section, cle)) continue;
      // A key unknown to the program can simply go. With 1 in the program's file and 2 in the
      // user's, removal would bring the 1 back at the next read, so an empty value takes its
      // place.
      if (!programme.has_option(section, cle))
        utilisateur.remove_option(section, cle);
      else if (!vide(utilisateur.get(section, cle, std::nullopt, true)))
        utilisateur.set(section, cle, "");
    }
    // A section left without keys is dropped only if the edited settings no longer have it either.
    if (utilisateur.options(section).empty() && !reglages.has_section(section))
      utilisateur.remove_section(section);
  }
  // Second pass, for removed keys that the user's file never mentioned: the first loop walks that
  // file alone and cannot meet them.
  for (const std::string& section : programme.sections())
    for (const std::string& cle : programme.options(section))
      if (!reglages.has_option(section, cle) && !utilisateur.has_option(section, cle))
        utilisateur.set(section, cle, "");
}

}  // namespace

void definir_xni_utilisateur(std::function<fs::path()> chemin) {
  std::lock_guard verrou(nom().mutex);
  nom().chemin = std::move(chemin);
}

std::optional<fs::path> xni_utilisateur_defini() {
  std::function<fs::path()> f;
  {
    std::lock_guard verrou(nom().mutex);
    // The function is copied under the lock and called after its release. It may then take its
    // time or call back into these functions without a deadlock on the mutex.
    f = nom().chemin;
  }
  if (!f) return std::nullopt;
  return f();
}

XniFile lire_reglages(const fs::path& xni_programme) {
  XniFile doc = lire_si_present(xni_programme);
  doc.path = xni_programme.string();
  const auto chemin = utilisateur_distinct(xni_programme);
  if (!chemin) return doc;
  const XniFile utilisateur = lire_si_present(*chemin);
  for (const std::string& section : utilisateur.sections()) {
    if (!doc.has_section(section)) doc.add_section(section);
    for (const auto& [cle, valeur] : utilisateur.items(section, true)) {
      if (!vide(valeur))
        doc.set(section, cle, valeur);
      else if (doc.has_option(section, cle))
        doc.remove_option(section, cle);
    }
  }
  return doc;
}

fs::path reglages_illisibles(const fs::path& xni_programme) {
  if (const auto chemin = utilisateur_distinct(xni_programme)) {
    try {
      // Read only to see whether it throws; the document itself is dropped.
      lire_si_present(*chemin);
    } catch (const std::exception&) {
      return *chemin;
    }
  }
  return xni_programme;
}

void enregistrer_reglages(XniFile& reglages, const fs::path& xni_programme) {
  const auto chemin = utilisateur_distinct(xni_programme);
  if (!chemin) {
    reglages.save(xni_programme.string());
    return;
  }
  const XniFile programme = lire_si_present(xni_programme);
  XniFile utilisateur = lire_si_present(*chemin);
  // Kept to compare at the end: when nothing changed, no file is written and no folder created.
  const std::string avant = utilisateur.dumps();
  retirer_ce_qui_manque(utilisateur, reglages, programme);
  for (const std::string& section : reglages.sections()) {
    for (const auto& [cle, valeur] : reglages.items(section, true)) {
      const auto propre = brute(utilisateur, section, cle);
      // The user's own value is the reference when there is one, else the program's. Program 1,
      // user 2, edited 1: the 1 is written, since the 2 would otherwise still win. Program 1, no
      // user value, edited 1: skipped, so later changes to the program's file still show through.
      if (propre ? *propre == valeur : brute(programme, section, cle) == valeur) continue;
      utilisateur.set(section, cle, valeur);
    }
  }
  if (utilisateur.dumps() == avant) return;
  // A bare file name has no parent folder to create.
  if (!chemin->parent_path().empty()) fs::create_directories(chemin->parent_path());
  utilisateur.save(chemin->string());
}

SignatureReglages signature_reglages(const fs::path& xni_programme) {
  SignatureReglages s{common3::signature(xni_programme), std::nullopt};
  if (const auto chemin = utilisateur_distinct(xni_programme)) s.utilisateur = common3::signature(*chemin);
  return s;
}

bool reglages_presents(const fs::path& xni_programme) {
  const auto s = signature_reglages(xni_programme);
  // Tests whether each signature is there, not what it contains.
  return s.programme || s.utilisateur;
}

}  // namespace qovi::db
