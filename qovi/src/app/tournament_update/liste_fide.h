// The FIDE rating list: the combined fixed-width text list inside a zip, kept in the folder of the local
// players database, compared with the site's list, downloaded and read for the wanted FIDE IDs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tournament_update/calcul.h"
#include "web/reseau/telechargements.h"

namespace qovi::app::tournament_update {

// The default address of the list; the address in use is the setting `adresse_liste_fide`.
extern const std::string URL_FIDE;
std::string adresse_liste_fide();

inline constexpr const char* NOM_LISTE = "players_list.zip";
// The only entry of the zip that is read.
inline constexpr const char* ENTREE_LISTE = "players_list_foa.txt";
// Asking the site about its list must not freeze the window when the site does not answer.
inline constexpr double DELAI_ETAT = 5;
// The downloaded zip is outside data: its size, its entry's and its lines' are capped.
inline constexpr std::int64_t PLAFOND_ZIP = std::int64_t{256} << 20;
inline constexpr std::int64_t PLAFOND_ENTREE = std::int64_t{1} << 30;
inline constexpr std::size_t LIGNE_MAX = 512;

struct EtatListe {
  std::filesystem::path local;                          // empty without a local list
  std::optional<common3::web::InfosDistantes> distant;  // none when the site cannot be reached
  bool nouvelle = false;                                // the site's list is newer (or there is no local)
};

EtatListe etat_liste_fide(const std::filesystem::path& dossier);
// The lines that tell the arbiter about both lists.
std::vector<std::string> infos_liste_fide(const std::filesystem::path& dossier, const EtatListe& etat);
// Downloads the list and puts it in place of the local one only once it is whole and a list; returns
// its path. An abort (Interruption) or a failure leaves the local list as it was.
std::filesystem::path telecharger_liste_fide(const std::filesystem::path& dossier,
                                             const std::optional<common3::web::InfosDistantes>& distant,
                                             const common3::web::Progression& progression);
// A zip that holds the list's entry; ErreurValeur otherwise.
void verifier_liste(const std::filesystem::path& liste);
// The entries of the wanted IDs, streamed from the zip's entry; malformed lines are skipped.
ClassementsFide classements_fide(const std::filesystem::path& liste, const std::set<std::string>& ids,
                                 const common3::web::Progression& progression);

}  // namespace qovi::app::tournament_update
