/*
 * Writes the JSON documents of an event's tournaments into the "out" folder beside the event file.
 * json_evenement_fichier drives the rest: for each chosen tag it asks the caller's reader for the
 * tournament, completes its homologation number in memory, builds the document and passes it to
 * ecrire under a name made from the tag. Writing goes through a temporary file, so a reader of the
 * folder sees the old document or the new one, not half of one.
 */
#include "publication/evenement_fichier.h"

#include <fmt/format.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include <sys/stat.h>

#include "publication/publication.h"
#include "xni/unicode.h"

namespace fs = std::filesystem;

namespace qovi::db::publication {

// Outer blanks are dropped, then one character that is not a digit rejects the whole text: " 12345
// " gives "12345" but "12 345" gives "". The loop has no step of its own because suivant moves `i`
// on by one character.
std::string numero_valable(std::optional<std::string_view> texte) {
  const std::string nu(common3::xni::trim(texte.value_or("")));
  if (nu.empty()) return "";
  for (std::size_t i = 0; i < nu.size();)
    if (common3::xni::valeur_chiffre(common3::xni::suivant(nu, i)) < 0) return "";
  return nu;
}

// A valid number in the file wins. One that numero_valable rejects counts as missing and is
// replaced, but only by a valid number of the event; otherwise INFO is left as it was.
void _completer_homologation(Tournoi& t, const common3::TournoiEvenement& te) {
  const auto dans_fichier = t.info_de("Homologation");
  const std::string numero = numero_valable(te.numero);
  if (numero_valable(dans_fichier ? std::optional<std::string_view>(*dans_fichier) : std::nullopt).empty() &&
      !numero.empty())
    t.info["Homologation"] = numero;
}

// Works in stages. "Élite - B" is decomposed into E plus a separate accent, the accent is dropped
// with the rest of the non-ASCII, "Elite - B" becomes "Elite_-_B", and the mixed run shrinks to
// give "Elite_B".
std::string tag_fichier(std::string_view tag) {
  UErrorCode st = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(st);
  const auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(tag.data(), static_cast<int32_t>(tag.size())));
  // Without the normalizer the text is used as it is, and an accented letter is then lost whole
  // instead of keeping its base letter.
  const icu::UnicodeString decompose = U_SUCCESS(st) ? nfkd->normalize(u, st) : u;
  std::string ascii;
  for (int32_t i = 0; i < decompose.length(); ++i)
    if (decompose.charAt(i) < 0x80) ascii += static_cast<char>(decompose.charAt(i));
  // Runs of other characters become "_"; then runs of "-" and "_" holding a "_" become one "_".
  std::string r;
  for (const char c : ascii) {
    // An underscore in the tag takes the other branch and merges with its neighbours like a space
    // would.
    const bool garde = std::isalnum(static_cast<unsigned char>(c)) || c == '-';
    if (garde)
      r += c;
    else if (r.empty() || r.back() != '_')
      r += '_';
  }
  std::string fusion;
  for (std::size_t i = 0; i < r.size();) {
    if (r[i] != '-' && r[i] != '_') {
      fusion += r[i++];
      continue;
    }
    std::size_t j = i;
    while (j < r.size() && (r[j] == '-' || r[j] == '_')) ++j;
    // A run of hyphens alone is kept, so "A-B" stays "A-B"; one underscore in the run turns all of
    // it into "_".
    const std::string_view suite(r.data() + i, j - i);
    fusion += suite.find('_') != std::string_view::npos ? std::string("_") : std::string(suite);
    i = j;
  }
  const std::size_t debut = fusion.find_first_not_of("-_");
  // Reached when no letter or digit is left, as with "***" or an empty tag.
  if (debut == std::string::npos) return "tournoi";
  // The text is pure ASCII by now, so cutting at 60 bytes cannot split a character.
  fusion = fusion.substr(debut, fusion.find_last_not_of("-_") - debut + 1).substr(0, 60);
  return fusion.empty() ? "tournoi" : fusion;
}

std::string nom_fichier_v2(std::string_view tag) { return "t_" + tag_fichier(tag) + ".json"; }
std::string nom_fichier_prive_v2(std::string_view tag) { return "t_" + tag_fichier(tag) + ".priv.json"; }

namespace {

void texte_json(const nlohmann::ordered_json& v, std::string& sortie) {
  if (v.is_object()) {
    sortie += '{';
    bool premier = true;
    for (const auto& [cle, valeur] : v.items()) {
      if (!premier) sortie += ", ";
      premier = false;
      sortie += nlohmann::ordered_json(cle).dump(-1, ' ', true);
      sortie += ": ";
      texte_json(valeur, sortie);
    }
    sortie += '}';
  } else if (v.is_array()) {
    sortie += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) sortie += ", ";
      texte_json(v[i], sortie);
    }
    sortie += ']';
  } else {
    sortie += v.dump(-1, ' ', true);
  }
}

}  // namespace

fs::path ecrire(const fs::path& dossier, const nlohmann::ordered_json& contenu, const std::string& nom,
                std::optional<unsigned> mode) {
  fs::create_directories(dossier);
  const fs::path cible = dossier / nom;
  const fs::path temporaire = cible.string() + ".tmp";
  std::string texte;
  // The text is complete before any file is opened: a value that dump refuses, such as invalid
  // UTF-8, throws without touching the disk.
  texte_json(contenu, texte);
  {
    std::ofstream f(temporaire, std::ios::binary | std::ios::trunc);
    // Set while the file is still empty, before the text goes in; the rename keeps the mode.
    if (mode) ::chmod(temporaire.c_str(), *mode);
    f << texte;
    // Flushing brings a failed open or a full disk to light here, before the rename, so the
    // previous document stays in place. The block then closes the file.
    if (!f.flush()) throw std::system_error(errno, std::generic_category(), temporaire.string());
  }
  fs::rename(temporaire, cible);
  return cible;
}

std::vector<fs::path> json_evenement_fichier(const common3::Evenement& ev, const Lecteur& lire,
                                             const std::string& prg,
                                             const std::optional<std::vector<std::string>>& tags) {
  const fs::path dossier = fs::path(ev.chemin).parent_path() / "out";
  std::vector<fs::path> ecrits;
  for (const auto& te : ev.tournois) {
    // No list means every tournament, while an empty list means none.
    if (tags && std::find(tags->begin(), tags->end(), te.nom) == tags->end()) continue;
    Tournoi* t = lire(te.nom);
    if (!t) continue;
    // Must come before the documents are built, since they are made from this same tournament
    // object.
    _completer_homologation(*t, te);
    const std::string& couleur = te.couleur.empty() ? ev.couleur_defaut : te.couleur;
    ecrits.push_back(ecrire(dossier, json_tournoi_v2(*t, te.nom, ev.rang(te), couleur, prg, ev.json_complet),
                            nom_fichier_v2(te.nom)));
    // The private complement stays on this disk, readable by its owner only.
    if (ev.json_complet) ecrire(dossier, json_prive_v2(*t, te.nom, prg), nom_fichier_prive_v2(te.nom), 0600);
  }
  return ecrits;
}

}  // namespace qovi::db::publication
