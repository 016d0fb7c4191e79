// Where events are published: the default event site, another site (supra mode), or a local folder that
// stands for the site's folder of events. Set once at start-up, then only read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace common3::web::site_brisquel {

// Address of the default event site (a setting), without a trailing "/".
std::string SITE_DEFAUT();

// The current target.
struct Cible {
  std::string site;               // the other site chosen, empty for the default site
  std::filesystem::path dossier;  // folder of events for a "file:" target, else empty
  std::string url_envoi;          // the page that logs in, receives and removes files; empty for a folder
  std::string url_evenement;      // prefix of an event's public page; may be empty for a folder
};
Cible cible();

// The tag of a short name in the site file name t_<TAG>.json: [A-Za-z0-9_-], at most 60, never empty.
std::string tag_fichier(std::string_view tag);
// True for a tag the site accepts: [A-Za-z0-9_-]{1,60}.
bool tag_valide(std::string_view tag);

// Chooses the target: a web site, a "file://" folder, or empty for the default site; `voir`: address of
// the public pages, empty for the site's own.
void definir_site(std::string_view site = "", std::string_view voir = "");
// Local path of a "file:" address.
std::filesystem::path _chemin_fichier(std::string_view url);
// Reads [brisquel] site and voir of qovi.xni in supra mode only, applies them and returns nom(); any
// failure falls back silently to the default site.
std::string lire_reglage(const std::filesystem::path& chemin_xni);

// Display name of the target, put at the head of messages.
std::string nom();
// Display name of the default site.
std::string nom_defaut();
bool autre_site();

// The event's folder in a folder target; ErreurEntreeSortie when it is missing or the identifier unfit.
std::filesystem::path _dossier_evenement(std::string_view event_id);
// Address of the event's public page; empty without an identifier.
std::string adresse_evenement(std::string_view event_id);
// True when the event can be published: identifier and password set, password not switched off ("_").
bool configure(std::string_view event_id, std::string_view event_pass);

}  // namespace common3::web::site_brisquel
