/*
 * Writes a tournament as JSON in two ways: a complete export with a separate private companion
 * file, and a JCH document converted from the TRF26 text. Both build their paths with `_chemin`,
 * serialise with `json_texte` and write through `Sortie`, which turns failed system calls into
 * exceptions. The complete export also needs a tag and a rank, which `etiquette` takes from the
 * event when there is one.
 */
#include "export/export_json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "export/chemins.h"
#include "export/trf26.h"
#include "publication/documents/publication.h"
#include "registre/registre.h"
#include "trf2json/trf2json.h"
#include "versions.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

// The tolvane modules this program is built with.
constexpr std::array<std::string_view, 4> MODULES_TOLVANE = {
    "tolvane.helpers", "tolvane.trf2json", "tolvane.tiebreakchecker", "tolvane.pairingchecker"};

std::string programme_courant() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("?") : p.string();
}

void erreur_ecriture(int code, const fs::path& chemin) {
  throw std::system_error(code, std::generic_category(), "Impossible d'écrire « " + chemin.string() + " »");
}

// Opens (and so empties) the file before the document is built, as the edition runner expects.
class Sortie {
 public:
  Sortie(const fs::path& chemin, mode_t mode) : chemin_(chemin) {
    fd_ = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd_ < 0) erreur_ecriture(errno, chemin);
    // An older file keeps its mode through O_CREAT: private data must not stay readable by others.
    if ((mode & 077) == 0 && ::fchmod(fd_, mode) != 0) {
      // errno is saved because close may change it. The destructor does not run when a constructor
      // throws, so the descriptor is closed here.
      int e = errno;
      ::close(fd_);
      erreur_ecriture(e, chemin);
    }
  }
  ~Sortie() {
    if (fd_ >= 0) ::close(fd_);
  }
  Sortie(const Sortie&) = delete;
  Sortie& operator=(const Sortie&) = delete;

  // Serves once per object: it closes the file at the end, so a second call would fail on
  // descriptor -1.
  void ecrire(const std::string& octets) {
    std::size_t fait = 0;
    while (fait < octets.size()) {
      // write may take only part of the bytes, so the loop resumes at `fait`.
      ssize_t n = ::write(fd_, octets.data() + fait, octets.size() - fait);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) erreur_ecriture(errno, chemin_);
      fait += static_cast<std::size_t>(n);
    }
    // The member is cleared first so that the destructor cannot close the same descriptor again,
    // even when close reports an error and this throws.
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) erreur_ecriture(errno, chemin_);
  }

 private:
  fs::path chemin_;
  int fd_ = -1;
};

std::string json_texte(const nlohmann::ordered_json& document, int retrait) {
  return document.dump(retrait, ' ', false);
}

struct Etiquette {
  std::string tag;
  std::int64_t rang = 1;
};

Etiquette etiquette(const Tournoi& tournoi) {
  Etiquette e{tournoi.nom_fichier(), 1};
  std::optional<common3::Evenement> evenement;
  try {
    evenement = registre::evenement_de(tournoi.path());
  } catch (const std::exception&) {
    return e;  // an unreadable event file counts as no event
  }
  if (!evenement) return e;
  // An empty short name leaves the file name as tag, and the loop then looks for that name;
  // without a match the rank stays 1.
  if (std::string court = registre::nom_court(*evenement, tournoi.path()); !court.empty()) e.tag = court;
  for (const auto& t : evenement->tournois) {
    if (t.nom == e.tag) {
      e.rang = evenement->rang(t);
      break;
    }
  }
  return e;
}

}  // namespace

std::string tolvane(std::string_view module) {
  for (std::string_view m : MODULES_TOLVANE)
    if (m == module) return std::string(module);
  std::string nom(module);
  // A name such as "autre" is refused as an invalid argument, while "tolvane.autre" is reported as
  // a missing library.
  if (!nom.starts_with("tolvane")) throw std::invalid_argument("Module inconnu : " + nom);
  throw ModuleIntrouvable(nom, "La bibliothèque tolvane est introuvable pour le programme en cours :\n" +
                                   programme_courant() +
                                   "\n\nDémarrez qovi depuis l'environnement où tolvane est installée, "
                                   "ou installez tolvane dans celui-ci.");
}

fs::path export_json_complet(const Tournoi& tournoi) {
  const Etiquette e = etiquette(tournoi);
  const std::string prg = "qovi " + common3::numero_application();
  const fs::path chemin = _chemin(tournoi, "_complet.json");
  {
    Sortie sortie(chemin, 0644);
    sortie.ecrire(json_texte(publication::json_tournoi_v2(tournoi, e.tag, e.rang, "", prg, true), 1));
  }
  const fs::path prive = _chemin(tournoi, "_complet.priv.json");
  Sortie sortie(prive, 0600);
  // The site credentials never sit in a file that is copied around with the save.
  auto document = publication::json_prive_v2(tournoi, e.tag, prg, false);
  sortie.ecrire(json_texte(document, 1));
  return chemin;
}

fs::path export_jch(const Tournoi& tournoi) {
  tolvane("tolvane.helpers");
  tolvane("tolvane.trf2json");
  ::tolvane::trf2json convertisseur;
  std::string texte = texte_trf26(tournoi);
  std::string lf;
  lf.reserve(texte.size());
  // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR stays.
  for (std::size_t i = 0; i < texte.size(); ++i)
    if (!(texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n')) lf += texte[i];
  convertisseur.parse_file(lf, false);
  const auto& document = convertisseur.chessjson;
  // The contains test must come first: reading an absent key of a const JSON object is undefined.
  // Without a usable status the code below is 0 and the export goes on.
  auto statut = document.contains("status") && document["status"].is_object()
                    ? document["status"]
                    : nlohmann::ordered_json::object();
  const double code =
      statut.contains("code") && statut["code"].is_number() ? statut["code"].get<double>() : 0.0;
  if (code > 400) {
    std::string erreur = "None";
    if (auto it = statut.find("error"); it != statut.end())
      erreur = it->is_string() ? it->get<std::string>() : it->dump();
    throw std::runtime_error("Conversion JCH impossible : " + erreur);
  }
  const fs::path chemin = _chemin(tournoi, ".json");
  // The file is opened only now, so a failed conversion leaves an earlier export untouched.
  Sortie(chemin, 0644).ecrire(json_texte(document, 2));
  return chemin;
}

}  // namespace qovi::db
