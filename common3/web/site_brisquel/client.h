// The exchanges with the event site: login with the event's identifier and password, listing of its
// tournaments, upload of their documents and their removal; the same on a local folder target.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "web/reseau/erreurs.h"

namespace common3::web::site_brisquel {

inline constexpr std::string_view CHAMP_FICHIER = "fileToUpload";
inline constexpr std::int64_t TAILLE_MAX = 5000000;
inline constexpr double DELAI_LISTE = 30;
inline constexpr double DELAI_ENVOI = 60;

// A tournament present on the site.
struct EntreeTournoi {
  std::string tag;
  std::string nom;
  std::string maj;  // build time "AAAA-MM-JJTHH:MM:SS", empty when not given
  bool operator==(const EntreeTournoi&) const = default;
};

// The site refused the event's identifier or password. Its text is the identifier.
class ConnexionRefusee : public PermissionRefusee {
 public:
  explicit ConnexionRefusee(const std::string& event_id) : PermissionRefusee(event_id) {}
};

// The login was accepted ("Connexion OK") but no upload form is offered: the site refuses the event.
class EnvoiNonPropose : public PermissionRefusee {
 public:
  explicit EnvoiNonPropose(const std::string& event_id) : PermissionRefusee(event_id) {}
};

// The site's message in a reply page (the element "result").
std::string _messages(std::string_view page);
// The tournaments listed in a site page.
std::vector<EntreeTournoi> _tournois(std::string_view page);
// The tournaments of an event folder, as the site page would list them.
std::vector<EntreeTournoi> _tournois_dossier(const std::filesystem::path& dossier);

std::vector<EntreeTournoi> tournois(std::string_view event_id, std::string_view event_pass,
                                    double delai = DELAI_LISTE);
// Removes the tournaments of `tags`, stopping at the first that fails; returns those that remain.
std::vector<EntreeTournoi> retirer(std::string_view event_id, std::string_view event_pass,
                                   const std::vector<std::string>& tags, double delai = DELAI_LISTE);
// Sends the documents after one login (or copies them into the event folder); returns the site's last
// message without its final "OK", or "copié dans <folder>".
std::string publier(std::string_view event_id, std::string_view event_pass,
                    const std::vector<std::filesystem::path>& chemins, double delai = DELAI_ENVOI);
std::string publier(std::string_view event_id, std::string_view event_pass,
                    const std::filesystem::path& chemin, double delai = DELAI_ENVOI);

}  // namespace common3::web::site_brisquel
