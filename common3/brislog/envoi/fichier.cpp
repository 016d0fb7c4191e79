/*
 * Turns one log record into text and appends it to a file named after the record's application.
 * The work that needs only the record comes first: choosing the path, laying out the entry,
 * refusing bad UTF-8 and translating line ends. Only then is the process-wide mutex taken, and
 * under it the folder is created, an oversized file is renamed and the entry is appended, so
 * threads of one process cannot interleave these steps.
 */
#include "brislog/envoi/fichier.h"

#include "brislog/envoi/ecriture.h"
#include "brislog/envoi/immortel.h"
#include "brislog/liaison/rendezvous.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cerrno>
#include <mutex>
#include <system_error>

namespace common3 {

namespace fs = std::filesystem;

namespace {

std::mutex& verrou_fichiers() {
  static Immortel<std::mutex> verrou;
  return *verrou;
}

bool alphanumerique(UChar32 c) {
  switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
      return true;
    default:
      return false;
  }
}

// Characters (code points) of a UTF-8 text, each kept as its own bytes; a bad byte becomes one "_".
std::vector<std::string> nettoyer(std::string_view app) {
  std::vector<std::string> caracteres;
  const auto* s = reinterpret_cast<const uint8_t*>(app.data());
  const int32_t n = static_cast<int32_t>(app.size());
  for (int32_t i = 0; i < n;) {
    const int32_t debut = i;
    UChar32 c;
    // U8_NEXT moves i past the character and makes c negative on an ill-formed sequence, so debut
    // to i spans exactly the bytes just read.
    U8_NEXT(s, i, n, c);
    const bool garde = c >= 0 && (alphanumerique(c) || c == '-' || c == '.' || c == '_');
    caracteres.push_back(garde ? std::string(app.substr(debut, i - debut)) : std::string("_"));
  }
  return caracteres;
}

// Null, "", false and 0 count as no value, which lets entree_log fall back to the application
// name.
bool nul_ou_vide(const Enregistrement& v) {
  return v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty()) ||
         (v.is_boolean() && !v.get<bool>()) || (v.is_number() && v.get<double>() == 0.0);
}

std::string traduire_fins_de_ligne(const std::string& texte) {
  std::string sortie;
  // Room for about one line end per 40 characters; the string still grows if there are more.
  sortie.reserve(texte.size() + texte.size() / 40 + 2);
  for (char c : texte) {
    if (c == '\n') sortie += '\r';
    sortie += c;
  }
  return sortie;
}

void ajouter(const fs::path& chemin, const std::string& octets) {
  const int fd = ::open(chemin.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw fs::filesystem_error("open", chemin, std::error_code(errno, std::generic_category()));
  struct stat etat {};
  // The mode passed to open() applies only to a file it creates. One that already exists with
  // group or other bits, such as 0644, is narrowed to 0600 here.
  if (::fstat(fd, &etat) == 0 && (etat.st_mode & 077) != 0) ::fchmod(fd, 0600);
  ecrire_et_fermer(fd, octets, chemin);
}

}  // namespace

fs::path fichier_log(std::string_view app) {
  // Separators become "_", so the name cannot leave the folder. "../My App" gives ".", ".", "_",
  // "My_App"; the first three are trimmed and the file is My_App.log.
  auto caracteres = nettoyer(app);
  auto a_oter = [](const std::string& c) { return c == "." || c == "_"; };
  std::size_t debut = 0, fin = caracteres.size();
  while (debut < fin && a_oter(caracteres[debut])) ++debut;
  while (fin > debut && a_oter(caracteres[fin - 1])) --fin;
  // Counts characters, not bytes: 60 two-byte letters take 120 bytes. The cut follows the
  // trimming, so a shortened name may end in "." or "_".
  fin = std::min(fin, debut + 60);
  std::string nom;
  for (std::size_t i = debut; i < fin; ++i) nom += caracteres[i];
  if (nom.empty()) nom = "inconnu";
  return dossier_secours() / (nom + ".log");
}

fs::path fichier_log(const Enregistrement& app) {
  if (app.is_null()) return fichier_log(std::string_view());
  return fichier_log(texte_simple(app));
}

std::string entree_log(const Enregistrement& message) {
  auto valeur = [&](const char* cle) -> const Enregistrement* {
    auto it = message.find(cle);
    return it == message.end() ? nullptr : &*it;
  };
  const Enregistrement* heure = valeur("heure");
  const Enregistrement* niveau = valeur("niveau");
  const Enregistrement* onglet = valeur("onglet");
  const Enregistrement* app = valeur("app");
  const Enregistrement* texte = valeur("texte");
  std::string colonne_onglet;
  if (onglet && !nul_ou_vide(*onglet)) {
    colonne_onglet = texte_simple(*onglet);
  } else if (app) {
    colonne_onglet = texte_simple(*app);
  }
  std::string entree = heure ? texte_simple(*heure) : maintenant();
  entree += " [";
  entree += niveau ? texte_simple(*niveau) : std::string("INFO");
  entree += "] [";
  entree += colonne_onglet;
  entree += "] ";
  entree += texte ? texte_simple(*texte) : std::string();
  entree += '\n';
  return entree;
}

void ecrire_fichier(const Enregistrement& message) {
  auto app = message.find("app");
  const fs::path chemin = app == message.end() ? fichier_log(std::string_view()) : fichier_log(*app);
  const std::string entree = entree_log(message);
  // A text that the repair would change is refused before the lock, so nothing of it reaches the
  // disk.
  if (reparer_utf8(entree) != entree)
    throw std::system_error(std::make_error_code(std::errc::illegal_byte_sequence), "UTF-8");
  const std::string octets = traduire_fins_de_ligne(entree);

  std::lock_guard verrou(verrou_fichiers());
  creer_dossier_prive(dossier_secours());
  struct stat etat {};
  // Checked before appending, so the file may pass the limit by its last entry. The rename
  // replaces an earlier ".1": one old file is kept.
  if (::stat(chemin.c_str(), &etat) == 0 && etat.st_size > TAILLE_SECOURS) {
    ::rename(chemin.c_str(), (chemin.string() + ".1").c_str());  // failure ignored: retried at the next write
  }
  ajouter(chemin, octets);
}

}  // namespace common3
