// The list's entry streamed out of the zip: its columns found from the header line, the wanted IDs
// picked while scanning, nothing written to disk.
#include <zip.h>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>

#include "tournament_update/liste_fide.h"
#include "web/reseau/erreurs.h"

namespace qovi::app::tournament_update {

namespace fs = std::filesystem;
using common3::web::ErreurValeur;

namespace {

// Each zip_fread asks for at most this many bytes, 65536, so progress is reported and an abort
// noticed about once per block.
constexpr std::size_t BLOC = 1 << 16;

[[noreturn]] void illisible(std::string_view raison) {
  throw ErreurValeur(fmt::format("Liste FIDE illisible : {}", raison));
}

struct FermerZip {
  // The archive is only read, so it is closed with zip_discard, which drops it without trying to
  // write anything back.
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FermerEntree {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string_view sans_blancs(std::string_view s) {
  const auto debut = s.find_first_not_of(" \t\r");
  if (debut == std::string_view::npos) return {};
  // debut exists here, so find_last_not_of finds at least that same character. For " 2830 " debut
  // is 1, the last character is at 4 and the length is 4. The result is a view into s and lives no
  // longer than it.
  return s.substr(debut, s.find_last_not_of(" \t\r") - debut + 1);
}

// A name or title as the tournament file and the line-based TRF can hold it: a control character inside
// the column (a stray carriage return) becomes a space.
std::string texte_de_colonne(std::string_view s) {
  // Control characters are replaced before trimming, so one at either end goes away with the
  // blanks. The unsigned cast keeps bytes from 0x80 up, as in accented letters, from counting as
  // negative and being replaced.
  std::string t(s);
  for (char& ch : t)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = ' ';
  return std::string(sans_blancs(t));
}

// A column of the fixed-width list: from its heading's first character to the next heading's.
struct Colonne {
  // npos here means that the header has no such column; dans then returns an empty text, as it
  // does for a line that ends before the column starts.
  std::size_t debut = std::string_view::npos;
  std::size_t fin = std::string_view::npos;
  std::string_view dans(std::string_view ligne) const {
    if (debut >= ligne.size()) return {};
    // An fin of npos marks the last column, which runs to the end of the line; substr also cuts at
    // that end when the line stops inside the column.
    return sans_blancs(ligne.substr(debut, fin == std::string_view::npos ? fin : fin - debut));
  }
};

struct Colonnes {
  Colonne id, nom, titre, standard, rapide, blitz;
};

Colonnes colonnes(std::string_view entete) {
  std::vector<std::pair<std::size_t, std::string_view>> titres;
  for (std::size_t i = 0; i < entete.size();) {
    if (entete[i] == ' ' || entete[i] == '\t' || entete[i] == '\r') {
      ++i;
      continue;
    }
    // The last heading may have no blank after it; min turns that npos into the header's length.
    const std::size_t fin = std::min(entete.find_first_of(" \t\r", i), entete.size());
    const std::string_view mot = entete.substr(i, fin - i);
    // "ID Number" is one heading in two words. If "Number" counted as a heading, the ID column
    // would end where it starts, at offset 3, and 1503014 would be read as "150".
    if (!(mot == "Number" && !titres.empty() && titres.back().second == "ID")) titres.emplace_back(i, mot);
    i = fin;
  }
  // The first heading with the wanted name gives the column. A missing optional one leaves both
  // bounds at npos, so its values read as an empty title or a rating of 0; a missing required one
  // throws.
  const auto trouver = [&](std::string_view nom, bool exigee) {
    Colonne c;
    for (std::size_t k = 0; k < titres.size(); ++k)
      if (titres[k].second == nom) {
        c.debut = titres[k].first;
        if (k + 1 < titres.size()) c.fin = titres[k + 1].first;
        return c;
      }
    if (exigee) illisible(fmt::format("colonne {} absente de l'en-tête", nom));
    return c;
  };
  return {trouver("ID", true),    trouver("Name", true),   trouver("Tit", false),
          trouver("SRtng", true), trouver("RRtng", false), trouver("BRtng", false)};
}

int classement(std::string_view texte) {
  int n = 0;
  const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
  // The whole text must be a number from 1 to 3999: "2830" gives 2830, while "", "douze", "28x0"
  // and "4000" all give 0, the value for no rating.
  return ec == std::errc() && fin == texte.data() + texte.size() && n > 0 && n < 4000 ? n : 0;
}

// Line by line: the header first, then the players; lines past LIGNE_MAX are skipped whole.
class Lecteur {
 public:
  // Both arguments are kept by reference and must outlive the reader. trouves must start empty,
  // because complet compares sizes.
  Lecteur(const std::set<std::string>& ids, ClassementsFide& trouves) : ids_(ids), trouves_(trouves) {}

  // A block may end in the middle of a line; ligne_ carries the beginning over to the next call.
  // Past LIGNE_MAX nothing more is stored, so a line without end cannot fill the memory.
  void lire(std::string_view bloc) {
    for (char c : bloc) {
      if (c != '\n') {
        if (ligne_.size() < LIGNE_MAX)
          ligne_ += c;
        else
          trop_longue_ = true;
        continue;
      }
      finir_ligne();
    }
  }
  // The caller runs this once more after the last block, since the last line may have no newline.
  // With an empty buffer it does nothing, as blank lines are ignored.
  void finir_ligne() {
    if (!trop_longue_) traiter(ligne_);
    ligne_.clear();
    trop_longue_ = false;
  }
  // Only keys taken from ids_ enter trouves_, so equal sizes mean that each wanted ID was found.
  // An empty set is complete at once.
  bool complet() const { return trouves_.size() == ids_.size(); }

 private:
  void traiter(std::string_view ligne) {
    if (sans_blancs(ligne).empty()) return;
    if (!colonnes_) {
      // Colonnes holds offsets and no views, so it stays valid once ligne_ is cleared.
      colonnes_ = colonnes(ligne);
      return;
    }
    const std::string_view id = colonnes_->id.dans(ligne);
    if (id.empty() || id.find_first_not_of("0123456789") != std::string_view::npos) return;
    // Leading zeros are dropped, "0012345" becoming "12345", so the wanted IDs must be spelt
    // without them. For "000" min gives the full length and the key is empty.
    const std::string cle(id.substr(std::min(id.find_first_not_of('0'), id.size())));
    if (!ids_.count(cle)) return;
    ClassementFide c;
    c.nom = texte_de_colonne(colonnes_->nom.dans(ligne));
    c.titre = texte_de_colonne(colonnes_->titre.dans(ligne));
    c.standard = classement(colonnes_->standard.dans(ligne));
    c.rapide = classement(colonnes_->rapide.dans(ligne));
    c.blitz = classement(colonnes_->blitz.dans(ligne));
    // emplace keeps the first entry when an ID comes twice.
    trouves_.emplace(cle, std::move(c));
  }

  const std::set<std::string>& ids_;
  ClassementsFide& trouves_;
  std::optional<Colonnes> colonnes_;
  std::string ligne_;
  bool trop_longue_ = false;
};

std::unique_ptr<zip_t, FermerZip> ouvrir(const fs::path& liste) {
  int code = 0;
  std::unique_ptr<zip_t, FermerZip> z(zip_open(liste.c_str(), ZIP_RDONLY, &code));
  if (!z) {
    // A failed zip_open leaves only a code, so a temporary zip_error_t turns it into text. The
    // text is copied before zip_error_fini, which frees it.
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const std::string message = zip_error_strerror(&e);
    zip_error_fini(&e);
    illisible(fmt::format("{} ({})", message, liste.string()));
  }
  return z;
}

}  // namespace

void verifier_liste(const fs::path& liste) {
  auto z = ouvrir(liste);
  if (zip_name_locate(z.get(), ENTREE_LISTE, 0) < 0)
    illisible(fmt::format("pas d'entrée {} dans {}", ENTREE_LISTE, liste.string()));
}

ClassementsFide classements_fide(const fs::path& liste, const std::set<std::string>& ids,
                                 const common3::web::Progression& progression) {
  auto z = ouvrir(liste);
  const zip_int64_t index = zip_name_locate(z.get(), ENTREE_LISTE, 0);
  if (index < 0) illisible(fmt::format("pas d'entrée {} dans {}", ENTREE_LISTE, liste.string()));
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0)
    illisible(zip_strerror(z.get()));
  // An entry whose size is not recorded gives a total of 0, which passes the check below; the loop
  // then counts the real bytes.
  std::int64_t total = (st.valid & ZIP_STAT_SIZE) ? static_cast<std::int64_t>(st.size) : 0;
  if (total > PLAFOND_ENTREE) illisible(fmt::format("entrée de plus de {} Mo", PLAFOND_ENTREE / 1000000));
  // Declared after z, the entry is closed before its archive is discarded.
  std::unique_ptr<zip_file_t, FermerEntree> entree(
      zip_fopen_index(z.get(), static_cast<zip_uint64_t>(index), 0));
  if (!entree) illisible(zip_strerror(z.get()));

  ClassementsFide trouves;
  Lecteur lecteur(ids, trouves);
  std::string bloc(BLOC, '\0');
  std::int64_t fait = 0;
  common3::web::avancer(progression, 0, total);
  // Reading stops as soon as all wanted IDs are found, so the last progress reported may stay
  // below the total.
  while (!lecteur.complet()) {
    const zip_int64_t n = zip_fread(entree.get(), bloc.data(), bloc.size());
    if (n < 0) illisible(zip_file_strerror(entree.get()));
    if (n == 0) break;
    fait += n;
    // The declared size may lie: the bytes actually inflated are what is capped.
    if (fait > PLAFOND_ENTREE) illisible(fmt::format("entrée de plus de {} Mo", PLAFOND_ENTREE / 1000000));
    lecteur.lire(std::string_view(bloc.data(), static_cast<std::size_t>(n)));
    common3::web::avancer(progression, fait, total);
  }
  lecteur.finir_ligne();
  return trouves;
}

}  // namespace qovi::app::tournament_update
