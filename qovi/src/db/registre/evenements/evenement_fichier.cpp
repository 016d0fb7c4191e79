/*
 * Links files to their event in both directions. To find the event, evenement_de first looks for
 * one whose waiting list is the given file, then goes through candidate .xni files and takes the
 * first that fits. To help later searches, noter_evenement writes the event's path beside its
 * tournaments. Event files are read through a shared cache keyed by path and signature, and the
 * searches treat an unreadable one as absent.
 */
#include "registre/evenements/evenement_fichier.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "fichier/stockage/acces.h"
#include "reference/complement.h"
#include "registre/evenements/cache.h"
#include "registre/evenements/fiches.h"
#include "xni/unicode.h"

namespace qovi::db::registre {

namespace fs = std::filesystem;

namespace {

CacheFichiers<common3::Evenement> evenements;

bool fichier_regulier(const fs::path& chemin) {
  std::error_code ec;
  return fs::is_regular_file(chemin, ec);
}

// The .xni entries of a folder other than `sauf`, in character-code order; empty when unlistable.
std::vector<fs::path> xni_du_dossier(const fs::path& dossier, std::string_view sauf = "") {
  std::vector<fs::path> trouves;
  std::error_code ec;
  fs::directory_iterator it(dossier, ec), fin;
  for (; !ec && it != fin; it.increment(ec)) {
    const std::string nom = it->path().filename().string();
    // Only the entry's name is lower-cased, so `sauf` must be passed in lower case to exclude
    // anything.
    const std::string bas = common3::xni::minuscules_ascii(nom);
    if (bas.ends_with(".xni") && bas != sauf) trouves.push_back(it->path());
  }
  if (ec) return {};
  std::sort(trouves.begin(), trouves.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  return trouves;
}

std::shared_ptr<const common3::Evenement> lire_ou_rien(const fs::path& xni) {
  try {
    return _lire_evenement(xni);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

std::string nom_attente(const common3::Evenement& ev) {
  const std::string& nom = ev.fichier_attente;
  if (nom.find_first_of("/\\") != std::string::npos || nom == "." || nom == "..") return "";
  return nom;
}

std::string chemin_registre(const common3::Evenement& ev) { return ev.chemin_registre(); }

bool _nom_ancien(const fs::path& chemin) {
  return common3::xni::minuscules_ascii(chemin.filename().string()).ends_with(common3::SUFFIXE_REGISTRE);
}

std::shared_ptr<const common3::Evenement> _lire_evenement(const fs::path& xni) {
  const std::string cle = xni.string();
  // The signature precedes the read, so an event changed meanwhile is stored under the old one and
  // read again next time.
  const Signature signature = signature_existante(xni);
  if (auto ev = evenements.trouver(cle, signature)) return ev;
  auto ev = std::make_shared<const common3::Evenement>(common3::lire(cle));
  evenements.garder(cle, signature, ev);
  return ev;
}

std::shared_ptr<const common3::Evenement> relire_evenement(const fs::path& xni) { return lire_ou_rien(xni); }

std::shared_ptr<const common3::Evenement> _evenement_attente(const fs::path& chemin) {
  const fs::path absolu = chemin_absolu(chemin);
  const std::string cle = chemin_normalise(absolu);
  for (const fs::path& xni : xni_du_dossier(absolu.parent_path())) {
    auto ev = lire_ou_rien(xni);
    // The name is tested before the path, so an event whose waiting-list name is unset or not a
    // bare file name never matches.
    if (ev && !nom_attente(*ev).empty() && chemin_normalise(chemin_registre(*ev)) == cle) return ev;
  }
  return nullptr;
}

bool est_registre(const fs::path& chemin) { return _nom_ancien(chemin) || _evenement_attente(chemin); }

std::optional<common3::Evenement> evenement_de(const fs::path& chemin) {
  const fs::path absolu = chemin_absolu(chemin);
  // Returns a copy, so the caller can change the event without touching the cached one.
  if (auto ev = _evenement_attente(absolu)) return *ev;
  const bool ancien = _nom_ancien(absolu);
  std::vector<fs::path> candidats;
  if (ancien) {
    const std::string s = absolu.string();
    // Lower-casing ASCII keeps the byte length, so the suffix matched by _nom_ancien can be cut
    // off by its size, whatever its case.
    candidats.emplace_back(s.substr(0, s.size() - common3::SUFFIXE_REGISTRE.size()) + ".xni");
  } else {
    // Candidates run from the noted event to NOM_FICHIER in the file's folder, then the other .xni
    // files there in name order; the first that fits wins.
    if (std::string note = evenement_note(absolu); !note.empty()) candidats.emplace_back(note);
    candidats.push_back(absolu.parent_path() / common3::NOM_FICHIER);
    for (auto& x : xni_du_dossier(absolu.parent_path(), common3::NOM_FICHIER))
      candidats.push_back(std::move(x));
  }
  for (const fs::path& xni : candidats) {
    if (!fichier_regulier(xni)) continue;
    auto ev = lire_ou_rien(xni);
    // A name accepted by _nom_ancien ties the file to its event by itself; other files need a
    // non-empty nom_court in that event.
    if (ev && (ancien || !nom_court(*ev, absolu).empty())) return *ev;
  }
  return std::nullopt;
}

std::string evenement_note(const fs::path& chemin) {
  const auto objet = complement::lire(chemin);
  auto it = objet.find(CLE_EVENEMENT);
  return it != objet.end() && it->is_string() ? it->get<std::string>() : "";
}

void noter_evenement(const common3::Evenement& ev) {
  if (ev.chemin.empty()) return;
  const std::string x = chemin_absolu(ev.chemin).string();
  for (const auto& [nom, chemin] : fichiers_tournois(ev)) {
    // The event file is outside input: a side file goes only beside a real tournament file.
    if (!fichier_regulier(chemin) || format_fichier(chemin) == FormatFichier::Inconnu) continue;
    // A note already up to date is not written again.
    if (evenement_note(chemin) == x) continue;
    try {
      complement::ecrire(chemin, {{std::string(CLE_EVENEMENT), x}});
    } catch (const std::system_error&) {
      // One tournament's folder refusing the note must not stop the others.
    }
  }
}

}  // namespace qovi::db::registre
