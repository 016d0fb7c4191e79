// Devices known to the server: client ids, referee rights kept across restarts, visits and
// pending pilot orders.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qw {

using json = nlohmann::ordered_json;

inline constexpr const char* COOKIE = "kuuid";
inline constexpr int DUREE = 31536000;
inline constexpr const char* H_APPAREIL = "X-Qoviweb-Appareil";
inline constexpr const char* H_PAGE = "X-Qoviweb-Page";
inline constexpr std::size_t NOM_MAX = 40;
// Devices kept in the table of devices seen: a few ids per phone over the weekend of a big open.
inline constexpr std::size_t APPAREILS_MAX = 5000;
// Forgotten together once the table is full: one sort per batch under a flood of cookieless requests.
inline constexpr std::size_t APPAREILS_OUBLIES = 500;

// "qw-" and 12 lower-case hexadecimal digits taken from a random version-4 UUID.
std::string nouvel_id();
// True for the exact form of an id this server issues.
bool forme_client(const std::string& texte);
std::string libelle(const std::string& client, const std::string& nom);

// Keyed SHA-256 of the event path and its password; the key never leaves its private file.
std::string empreinte(const std::filesystem::path& chemin_evenement, const std::string& mot_de_passe,
                      const std::string& cle);

// The end of the local day of time `t` (seconds since 1970): the next midnight here.
double fin_du_jour(double t);

class Sessions {
 public:
  Sessions();

  bool est_arbitre(const std::string& client) const;
  // Whether the device holds referee rights here, honoured now or held back after a restart: its logout
  // then ends them on the other PCs too.
  bool droits_ici(const std::string& client) const;
  void connecter(const std::string& client);
  // Drops the device's referee rights, whether held by its id or by a digest of it.
  void deconnecter(const std::string& client);
  // A referee device known here only as HMAC-SHA256(cle, its id) (hex), as another member of the group
  // grants it: that member never sends the id itself. `cle` is that referee's session key there. It is
  // referee here until `fin` (seconds since 1970): a login spread from elsewhere ends with the day
  // unless the referee logs in again. `fraiche`: a login just made on that member (its token redeemed
  // now), honoured during a suspension as one made here.
  void connecter_empreinte(const std::string& cle, const std::string& empreinte, double fin,
                           bool fraiche = false);
  void deconnecter_empreinte(const std::string& cle, const std::string& empreinte);
  // Drops every device granted under one of those digests, whatever its key.
  void deconnecter_empreintes(const std::set<std::string>& empreintes);
  // The digests under which device `client` is referee here, as other members granted it.
  std::vector<std::string> empreintes_de(const std::string& client) const;
  // The devices that logged in as referee here.
  std::vector<std::string> arbitres() const;
  // While suspended, the logins kept from before (made here or spread from other members) are kept but
  // honour no one, only those made here since (a restarted member until it has taken the group's list:
  // one may have ended while it was off), and those granted fresh from another member since.
  void suspendre(bool suspendues);
  void vider();
  int reprendre(const std::filesystem::path& chemin_evenement, const std::string& mot_de_passe);

  void vu(const std::string& client, const std::string& nom, const std::string& ip = "",
          const std::string& page = "");
  std::string nom(const std::string& client) const;
  std::vector<json> appareils() const;
  void demander(const std::string& client, const std::string& url, const std::string& libelle);
  void regler(const std::string& client, const json& reglages);
  json a_livrer(const std::string& client);

 private:
  void _enregistrer();
  // Back under APPAREILS_MAX: the devices seen longest ago go first, unnamed ones before named ones;
  // referees and devices with a pending order stay.
  void _oublier_anciens();

  std::set<std::string> _arbitres;
  // Session key -> digests of the referee devices granted under it (a handful of keys: one per member),
  // each with its end.
  std::map<std::string, std::map<std::string, double>> _empreintes;
  bool _par_empreinte(const std::string& client) const;
  bool _suspendues = false;
  // The devices logged in here since the suspension began, and the grants (key, digest) taken fresh.
  std::set<std::string> _depuis_suspension;
  std::set<std::pair<std::string, std::string>> _fraiches;
  mutable std::mutex _verrou;
  std::vector<std::pair<std::string, json>> _appareils;  // first-seen order
  std::map<std::string, std::size_t> _index;
  std::map<std::string, json> _demandes;
  std::map<std::string, json> _reglages;
  std::optional<std::string> _cle;
};

}  // namespace qw
