// Where the list lies, what the site says of its own, and the download.
#include "tournament_update/liste_fide.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "web/reseau/erreurs.h"
#include "web/reseau/sites.h"

namespace qovi::app::tournament_update {

namespace fs = std::filesystem;
using common3::web::InfosDistantes;

const std::string URL_FIDE = common3::web::AdressesSites{}.liste_fide;

// The setting is read at each call, so a changed address serves from the next request on.
std::string adresse_liste_fide() { return common3::web::adresses_sites().liste_fide; }

namespace {

double date_fichier(const fs::path& chemin) {
  // The file clock may count from another epoch; to_sys brings it to the system clock, so the
  // seconds compare with the site's date. last_write_time throws when the file is missing, so
  // callers check first.
  const auto t = std::chrono::file_clock::to_sys(fs::last_write_time(chemin));
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

std::string jour(double secondes) {
  const auto t = static_cast<std::time_t>(secondes);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_mon counts from 0 and tm_year from 1900: 4 and 110 are printed as 05 and 2010.
  return fmt::format("{:02}/{:02}/{:04}", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
}

std::string taille(std::int64_t octets) {
  // The text follows a date, hence the leading comma: 2500000 gives ", 2.5 Mo". A size of 0 or
  // less is left out.
  return octets > 0 ? fmt::format(", {:.1f} Mo", static_cast<double>(octets) / 1000000) : "";
}

}  // namespace

EtatListe etat_liste_fide(const fs::path& dossier) {
  EtatListe etat;
  std::error_code ec;
  if (fs::is_regular_file(dossier / NOM_LISTE, ec)) etat.local = dossier / NOM_LISTE;
  etat.distant = common3::web::infos_distantes(adresse_liste_fide(), DELAI_ETAT);
  // The local file's date is asked for only when there is one. Equal dates do not count as newer.
  etat.nouvelle = etat.distant && (etat.local.empty() || etat.distant->date > date_fichier(etat.local));
  return etat;
}

std::vector<std::string> infos_liste_fide(const fs::path& dossier, const EtatListe& etat) {
  std::vector<std::string> lignes;
  if (etat.local.empty()) {
    lignes.push_back("Liste locale : aucune dans " + dossier.string());
  } else {
    std::error_code ec;
    const auto octets = fs::file_size(etat.local, ec);
    lignes.push_back(fmt::format("Liste locale : du {}{}", jour(date_fichier(etat.local)),
                                 taille(ec ? 0 : static_cast<std::int64_t>(octets))));
  }
  if (!etat.distant)
    lignes.push_back("Site de la FIDE : injoignable (" +
                     common3::web::adresse_affichable(adresse_liste_fide()) + ")");
  else
    lignes.push_back(fmt::format("Site de la FIDE : liste du {}{}{}", jour(etat.distant->date),
                                 taille(etat.distant->taille),
                                 etat.nouvelle && !etat.local.empty() ? " (plus récente)" : ""));
  return lignes;
}

fs::path telecharger_liste_fide(const fs::path& dossier, const std::optional<InfosDistantes>& distant,
                                const common3::web::Progression& progression) {
  const auto trop_grosse = [] {
    return common3::web::ErreurValeur(
        fmt::format("Liste FIDE refusée : plus de {} Mo", PLAFOND_ZIP / 1000000));
  };
  // A size already known to be too big is refused before anything is transferred.
  if (distant && distant->taille > PLAFOND_ZIP) throw trop_grosse();
  // The new file lies in the same folder as the list, so the rename below stays on one file system
  // and replaces the old list in one step.
  const fs::path nouvelle = dossier / (std::string(NOM_LISTE) + ".nouvelle");
  common3::web::telecharger(adresse_liste_fide(), nouvelle, [&](std::int64_t fait, std::int64_t total) {
    // The site may give no size, and total is then 0, so the bytes received are checked as well.
    if (fait > PLAFOND_ZIP || total > PLAFOND_ZIP) throw trop_grosse();
    return !progression || progression(fait, total);
  });
  try {
    verifier_liste(nouvelle);
  } catch (...) {
    // Removing with an error code cannot throw, so the caller gets the error of verifier_liste.
    std::error_code ec;
    fs::remove(nouvelle, ec);
    throw;
  }
  std::error_code ec;
  fs::rename(nouvelle, dossier / NOM_LISTE, ec);
  if (ec)
    throw common3::web::ErreurEntreeSortie(
        fmt::format("Écriture impossible : {} ({})", (dossier / NOM_LISTE).string(), ec.message()));
  return dossier / NOM_LISTE;
}

}  // namespace qovi::app::tournament_update
