/*
 * Fetches a tournament base by its approval number, checks its header and turns the bytes into a
 * tournament file. The content travels as one string: telecharger_tournoi returns it, and
 * enregistrer_tournoi writes it to a private folder, converts it beside the target and renames the
 * result into place. The history is a separate path through Preferences: memoriser rereads it with
 * historique, so malformed stored entries vanish at the next write. Neither downloading nor
 * writing touches it.
 */
#include "federation/federation_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <system_error>

#include "fichier/mdb/import_access.h"
#include "web/reseau/http.h"
#include "web/reseau/sites.h"
#include "web/reseau/telechargements.h"

namespace qovi::db::federation {

namespace fs = std::filesystem;
using common3::web::ErreurHttp;
using common3::web::ErreurValeur;

namespace {

// ASCII digits only, so a sign or a blank fails; the loop alone would accept an empty string.
bool chiffres(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The text of a stored history element.
std::string texte(const nlohmann::ordered_json& v) {
  // dump() would leave quotes around a string, hence the direct read.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
  return v.dump();
}

bool vide(const nlohmann::ordered_json& v) {
  return v.is_null() || (v.is_boolean() && !v.get<bool>()) ||
         (v.is_string() && v.get<std::string>().empty()) || (v.is_array() && v.empty()) ||
         (v.is_object() && v.empty());
}

// A private temporary folder (0700), removed with its content.
class DossierPrive {
 public:
  DossierPrive() {
    // mkdtemp overwrites the six X in place, so it needs a modifiable buffer.
    std::string modele = (fs::temp_directory_path() / "qovi-federation-XXXXXX").string();
    if (!::mkdtemp(modele.data()))
      throw std::system_error(errno, std::generic_category(), "Dossier temporaire");
    chemin_ = modele;
  }
  ~DossierPrive() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(chemin_, ec);
  }
  const fs::path& chemin() const { return chemin_; }

 private:
  fs::path chemin_;
};

void ecrire_prive(const fs::path& chemin, const std::string& octets) {
  // O_EXCL makes an existing file or link of that name an error instead of writing through it.
  int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), chemin.string());
  std::size_t ecrits = 0;
  while (ecrits < octets.size()) {
    ssize_t n = ::write(fd, octets.data() + ecrits, octets.size() - ecrits);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // close() may change errno, so the write's error is kept first.
      int e = errno;
      ::close(fd);
      throw std::system_error(e, std::generic_category(), chemin.string());
    }
    ecrits += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write only at close.
  if (::close(fd) != 0) throw std::system_error(errno, std::generic_category(), chemin.string());
}

}  // namespace

std::string URL_TOURNOI() {
  return common3::web::adresses_sites().federation_public + "/tournois/Id/%TRN%/%TRN%.dade";
}

std::string url_tournoi(std::string_view trn) {
  std::string url = URL_TOURNOI();
  std::string numero = common3::web::pourcent(trn);
  // The template holds the placeholder twice: 60000 gives ".../Id/60000/60000.dade".
  for (std::size_t pos; (pos = url.find("%TRN%")) != std::string::npos;) url.replace(pos, 5, numero);
  return url;
}

std::string nom_fichier(std::string_view trn, std::string_view nom_court) {
  std::string propre;
  bool interdit_avant = false;
  for (char c : nom_court) {
    bool interdit = std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    if (!interdit)
      propre += c;
    else if (!interdit_avant)
      propre += '_';
    // Remembering the previous character turns a run of forbidden ones into a single underscore:
    // "a<>b" gives "a_b".
    interdit_avant = interdit;
  }
  // Trimming comes after the replacement, so underscores just added at the ends go too: "<>|"
  // becomes "_", then nothing.
  std::size_t debut = propre.find_first_not_of(" ._");
  propre = debut == std::string::npos ? "" : propre.substr(debut, propre.find_last_not_of(" ._") - debut + 1);
  return std::string(trn) + "_" + propre + ".dade";
}

std::string telecharger_tournoi(std::string_view trn) {
  std::string url = url_tournoi(trn);
  std::string contenu;
  try {
    contenu = common3::web::lire(url);
  } catch (const ErreurHttp& e) {
    // Only a 404 means an unknown tournament; the HTTP error stays nested in the new one as its
    // cause.
    if (e.code() != 404) throw;
    std::throw_with_nested(
        ErreurValeur("Tournoi n° " + std::string(trn) + " introuvable sur le site fédéral.\n" + url));
  }
  // The length is tested first because compare() throws when its start lies beyond the end.
  if (contenu.size() < 4 + SIGNATURE_DADE.size() ||
      contenu.compare(4, SIGNATURE_DADE.size(), SIGNATURE_DADE) != 0)
    throw ErreurValeur("Le fichier reçu n'est pas un tournoi Dade.\n" + url);
  return contenu;
}

Historique historique(const Preferences& config) {
  nlohmann::ordered_json stocke = config.get(CLE_HISTORIQUE);
  Historique h;
  if (vide(stocke) || !stocke.is_array()) return h;
  for (const auto& entree : stocke) {
    // A malformed entry is skipped alone; the rest of the list survives.
    if (!entree.is_array() || entree.size() != 2 || !chiffres(texte(entree[0]))) continue;
    h.emplace_back(texte(entree[0]), texte(entree[1]));
  }
  return h;
}

void memoriser(Preferences& config, std::string_view trn, std::string_view nom) {
  Historique ancien = historique(config);
  nlohmann::ordered_json nouveau = nlohmann::ordered_json::array();
  nouveau.push_back({std::string(trn), std::string(nom)});
  // The new entry already counts towards the limit, so at most 19 old ones follow, without any for
  // the same number.
  for (const auto& [numero, nom_court] : ancien)
    if (numero != trn && nouveau.size() < MAX_HISTORIQUE) nouveau.push_back({numero, nom_court});
  config.set(CLE_HISTORIQUE, std::move(nouveau));
  config.save();
}

void enregistrer_tournoi(const std::string& octets, const fs::path& chemin, const LimitesImport& limites) {
  DossierPrive prive;
  fs::path source = prive.chemin() / "federation.dade";
  ecrire_prive(source, octets);
  // Being in the target's own folder keeps the rename within one directory, where it replaces the
  // target in one step.
  fs::path provisoire = chemin.parent_path() / ("." + chemin.filename().string() + ".import");
  std::error_code ec;
  // Clears what an interrupted import may have left under this name.
  fs::remove(provisoire, ec);
  try {
    convertir_access(source, provisoire, LimitesConversion{limites.delai, limites.memoire});
    fs::rename(provisoire, chemin);
  } catch (...) {
    fs::remove(provisoire, ec);
    throw;
  }
}

}  // namespace qovi::db::federation
