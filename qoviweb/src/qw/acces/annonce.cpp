// The announcement banner: annonce.txt beside event.xni, and its backup copies.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>

#include "acces/acces.h"
#include "acces/base/erreurs.h"
#include "cp1252.h"
#include "journal.h"
#include "xni/fichier.h"
#include "xni/unicode.h"

namespace fs = std::filesystem;

namespace qw {

namespace {

// A read cut at a fixed size may end inside a UTF-8 sequence: that tail alone must not make a valid
// UTF-8 text look like Windows-1252.
std::string_view sans_sequence_coupee(std::string_view octets) {
  const std::size_t n = octets.size();
  for (std::size_t recul = 1; recul <= std::min<std::size_t>(3, n); ++recul) {
    const auto b = static_cast<unsigned char>(octets[n - recul]);
    if ((b & 0xC0) == 0x80) continue;  // continuation byte: look further back
    const std::size_t longueur = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return longueur > recul ? octets.substr(0, n - recul) : octets;
  }
  return octets;
}

std::string decoder_annonce(std::string octets, bool coupe) {
  std::string_view vue = octets;
  if (vue.starts_with("\xEF\xBB\xBF")) vue.remove_prefix(3);
  const std::string_view utf8 = coupe ? sans_sequence_coupee(vue) : vue;
  if (common3::xni::utf8_valide(utf8)) return std::string(utf8);
  return depuis_cp1252(vue);
}

std::string premiers_caracteres(std::string_view texte, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < texte.size(); ++k) common3::xni::suivant(texte, i);
  return std::string(texte.substr(0, i));
}

bool est_copie(const std::string& nom) { return nom.starts_with("annonce_") && nom.ends_with(".txt"); }

std::vector<std::string> copies(const fs::path& dossier) {
  std::vector<std::string> noms;
  for (const auto& e : fs::directory_iterator(dossier)) {
    const std::string nom = e.path().filename().string();
    if (est_copie(nom)) noms.push_back(nom);
  }
  std::sort(noms.begin(), noms.end());
  return noms;
}

std::string horodatage() {
  const std::time_t maintenant = std::time(nullptr);
  std::tm local{};
  localtime_r(&maintenant, &local);
  char tampon[64];
  std::strftime(tampon, sizeof tampon, "annonce_%Y-%m-%d_%H-%M-%S", &local);
  return tampon;
}

std::string nom_copie(const fs::path& dossier, const std::vector<std::string>& existantes) {
  const std::string base = horodatage();
  const std::string* derniere = existantes.empty() ? nullptr : &existantes.back();
  for (int k = 1;; ++k) {
    const std::string nom = k == 1 ? base + ".txt" : fmt::format("{}_{:02}.txt", base, k);
    // A clock put back would give no name after the newest: the next free suffix will do then.
    const bool apres = !derniere || nom > *derniere || k > 999;
    if (apres && !fs::exists(dossier / nom)) return nom;
  }
}

}  // namespace

std::optional<fs::path> Acces::chemin_annonce() const {
  const auto ev = evenement();
  if (!ev || ev->chemin.empty()) return std::nullopt;
  return fs::path(ev->chemin).parent_path() / FICHIER_ANNONCE;
}

// The banner file's text, then a line for each tournament a side file was set aside beside: the arbiter
// hears of it from the phones too, and reads what it was and the way back in his window and log only.
std::string Acces::_annonce() const {
  std::string texte = annonce_du_fichier();
  std::lock_guard verrou(mis_de_cote_mutex_);
  for (const auto& [tag, avis] : mis_de_cote_)
    texte += (texte.empty() ? "" : "\n") + fichier_mis_de_cote(tag);
  return texte;
}

std::string Acces::annonce_du_fichier() const {
  const auto chemin = chemin_annonce();
  if (!annonce_active() || !chemin) return "";
  std::ifstream f(*chemin, std::ios::binary);
  if (!f) return "";
  std::string octets(4 * ANNONCE_MAX, '\0');
  f.read(octets.data(), static_cast<std::streamsize>(octets.size()));
  if (f.bad()) return "";
  octets.resize(static_cast<std::size_t>(f.gcount()));
  const bool coupe = octets.size() == 4 * ANNONCE_MAX;
  const std::string texte = decoder_annonce(std::move(octets), coupe);
  const std::string_view nu = common3::xni::trim(texte);
  if (nu.starts_with("#")) return "";
  return premiers_caracteres(nu, ANNONCE_MAX);
}

std::optional<fs::path> Acces::sauver_annonce(const std::string& raison) const {
  const auto chemin = chemin_annonce();
  std::error_code ec;
  if (!chemin || !fs::is_regular_file(*chemin, ec)) return std::nullopt;
  const fs::path dossier = chemin->parent_path() / DOSSIER_ANNONCE_SAUVE;
  try {
    const std::string octets = common3::xni::lire_octets(chemin->string());
    if (std::all_of(octets.begin(), octets.end(),
                    [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
      return std::nullopt;
    fs::create_directories(dossier);
    const auto existantes = copies(dossier);
    if (!existantes.empty() && common3::xni::lire_octets((dossier / existantes.back()).string()) == octets)
      return std::nullopt;
    const std::string nom = nom_copie(dossier, existantes);
    {
      std::ofstream sortie(dossier / nom, std::ios::binary);
      sortie.write(octets.data(), static_cast<std::streamsize>(octets.size()));
      if (!sortie.flush()) throw std::system_error(errno, std::generic_category(), (dossier / nom).string());
    }
    const std::size_t total = existantes.size() + 1;
    for (std::size_t i = 0; total > ANNONCE_SAUVE_MAX && i < total - ANNONCE_SAUVE_MAX; ++i)
      fs::remove(dossier / existantes[i]);
    journal.info(fmt::format("Annonce : copie de sauvegarde {} ({})", nom, raison));
    return dossier / nom;
  } catch (const std::exception& e) {
    journal.erreur(
        fmt::format("Annonce : copie de sauvegarde impossible dans {} ({})", dossier.string(), e.what()));
    return std::nullopt;
  }
}

}  // namespace qw
