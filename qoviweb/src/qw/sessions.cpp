/*
 * Keeps who has referee rights, the devices seen and the orders waiting for them, behind one
 * mutex. Rights come from a list of device ids, or from fingerprints: an HMAC of the id under a
 * key, valid until an end time. Changes to rights are made under the lock, then _enregistrer
 * writes them to the state file once a key is set; reprendre sets that key and reads them back.
 * Devices and orders live in memory, and a_livrer hands over each order once.
 */
#include "sessions.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <tuple>

#include "config.h"
#include "serveur/http/conversions.h"
#include "hachage.h"
#include "horloges.h"
#include "xni/fichier.h"

namespace qw {
namespace {

// The fingerprint key lives in a private file beside the state file, made once per installation.
std::string cle_empreinte() {
  const auto fichier = config::dossier_appdata() / "empreinte.cle";
  std::string cle;
  // 32 random bytes make 64 hex digits; a key of another length counts as damaged and is replaced,
  // after which fingerprints made with the old one no longer match.
  if (std::ifstream lu(fichier); lu && std::getline(lu, cle) && cle.size() == 64) return cle;
  cle = hexa(octets_aleatoires(32));
  std::filesystem::create_directories(fichier.parent_path());
  try {
    common3::xni::remplacer_fichier(fichier.string(), cle, 0600);
    // A damaged key file keeps its mode through the rename; the key is private.
    std::filesystem::permissions(fichier,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  } catch (const std::exception&) {
    throw std::runtime_error("Clé d'empreinte impossible à écrire : " + fichier.string());
  }
  return cle;
}

}  // namespace

std::string nouvel_id() {
  auto uuid = octets_aleatoires(16);
  uuid[6] = static_cast<char>((uuid[6] & 0x0f) | 0x40);
  uuid[8] = static_cast<char>((uuid[8] & 0x3f) | 0x80);
  // The first six bytes make the 12 digits, which with "qw-" give the 15 characters that
  // forme_client requires.
  return "qw-" + hexa(uuid).substr(0, 12);
}

// Lowercase hex only: "qw-0123456789ab" passes, "qw-0123456789AB" does not.
bool forme_client(const std::string& texte) {
  return texte.size() == 15 && texte.starts_with("qw-") &&
         std::all_of(texte.begin() + 3, texte.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string libelle(const std::string& client, const std::string& nom) {
  return nom.empty() ? client : nom + " (" + client + ")";
}

std::string empreinte(const std::filesystem::path& chemin_evenement, const std::string& mot_de_passe,
                      const std::string& cle) {
  // "x/../a" and "a" must give the same fingerprint, so the path is made absolute and normalised
  // as text; symbolic links are not followed.
  const auto chemin = std::filesystem::absolute(chemin_evenement).lexically_normal().string();
  return hmac_sha256_hexa(cle, chemin + "\n" + mot_de_passe);
}

Sessions::Sessions() = default;

bool Sessions::est_arbitre(const std::string& client) const {
  std::lock_guard verrou(_verrou);
  // During a suspension older rights are kept but do not count: the device must have connected
  // since, by id or by fingerprint.
  if (_suspendues)
    return _depuis_suspension.contains(client) ||
           std::any_of(_fraiches.begin(), _fraiches.end(), [&](const auto& f) {
             const auto it = _empreintes.find(f.first);
             const auto e = hmac_sha256_hexa(f.first, client);
             // Being fresh is not enough: the fingerprint must still be registered and not past
             // its end, so a removal or an expiry takes effect here too.
             return e == f.second && it != _empreintes.end() && it->second.contains(e) &&
                    it->second.at(e) > secondes_systeme();
           });
  return _arbitres.contains(client) || _par_empreinte(client);
}

// The rights held whatever the suspension, unlike est_arbitre.
bool Sessions::droits_ici(const std::string& client) const {
  std::lock_guard verrou(_verrou);
  return _arbitres.contains(client) || _par_empreinte(client);
}

// The next local midnight. On 31 January at 15:20 the day becomes 32, which mktime turns into 1
// February 00:00; isdst at -1 lets it work out summer time for that date.
double fin_du_jour(double t) {
  const auto secondes = static_cast<std::time_t>(t);
  std::tm jour{};
  localtime_r(&secondes, &jour);
  jour.tm_sec = jour.tm_min = jour.tm_hour = 0;
  ++jour.tm_mday;
  jour.tm_isdst = -1;
  return static_cast<double>(std::mktime(&jour));
}

void Sessions::suspendre(bool suspendues) {
  std::lock_guard verrou(_verrou);
  // Cleared on entering a suspension only: a repeated call must not drop those who have
  // reconnected meanwhile.
  if (suspendues && !_suspendues) {
    _depuis_suspension.clear();
    _fraiches.clear();
  }
  _suspendues = suspendues;
}

// The caller holds _verrou. A device has a different fingerprint under each key, so it is computed
// again for each; one whose end equals the current time has expired.
bool Sessions::_par_empreinte(const std::string& client) const {
  const double maintenant = secondes_systeme();
  return std::any_of(_empreintes.begin(), _empreintes.end(), [&client, maintenant](const auto& e) {
    const auto it = e.second.find(hmac_sha256_hexa(e.first, client));
    return it != e.second.end() && it->second > maintenant;
  });
}

void Sessions::connecter_empreinte(const std::string& cle, const std::string& empreinte, double fin,
                                   bool fraiche) {
  {
    std::lock_guard verrou(_verrou);
    // Noted before the early return below: a known fingerprint presented again during a suspension
    // still has to count as fresh.
    if (fraiche && _suspendues) _fraiches.emplace(cle, empreinte);
    auto [it, neuf] = _empreintes[cle].try_emplace(empreinte, fin);
    // An end is extended, not shortened: with 100 stored, 90 changes nothing and 120 replaces it.
    if (!neuf && it->second >= fin) return;
    it->second = fin;
  }
  // _enregistrer takes _verrou itself, hence the inner block that has released it.
  _enregistrer();
}

void Sessions::deconnecter_empreinte(const std::string& cle, const std::string& empreinte) {
  {
    std::lock_guard verrou(_verrou);
    const auto it = _empreintes.find(cle);
    if (it == _empreintes.end() || it->second.erase(empreinte) == 0) return;
    // A key without fingerprints is dropped, so it is neither searched nor saved.
    if (it->second.empty()) _empreintes.erase(it);
  }
  _enregistrer();
}

void Sessions::deconnecter_empreintes(const std::set<std::string>& empreintes) {
  {
    std::lock_guard verrou(_verrou);
    bool vu = false;
    for (auto it = _empreintes.begin(); it != _empreintes.end();) {
      // The removal stands before `|| vu`: the other way round, the first hit would skip the
      // removal under the following keys.
      vu = std::erase_if(it->second, [&](const auto& e) { return empreintes.contains(e.first); }) > 0 || vu;
      it = it->second.empty() ? _empreintes.erase(it) : std::next(it);
    }
    if (!vu) return;
  }
  _enregistrer();
}

// Ends are not checked here, so expired fingerprints are returned as well.
std::vector<std::string> Sessions::empreintes_de(const std::string& client) const {
  std::lock_guard verrou(_verrou);
  std::vector<std::string> r;
  for (const auto& [cle, liste] : _empreintes)
    if (auto e = hmac_sha256_hexa(cle, client); liste.contains(e)) r.push_back(std::move(e));
  return r;
}

std::vector<std::string> Sessions::arbitres() const {
  std::lock_guard verrou(_verrou);
  return {_arbitres.begin(), _arbitres.end()};
}

void Sessions::connecter(const std::string& client) {
  {
    std::lock_guard verrou(_verrou);
    // Before the early return: a referee already in the list who connects again during a
    // suspension changes nothing on disk but regains the rights.
    if (_suspendues) _depuis_suspension.insert(client);
    if (!_arbitres.insert(client).second) return;
  }
  _enregistrer();
}

void Sessions::deconnecter(const std::string& client) {
  {
    std::lock_guard verrou(_verrou);
    // Not counted in `vu`, because this set is not saved.
    _depuis_suspension.erase(client);
    bool vu = _arbitres.erase(client) > 0;
    for (auto it = _empreintes.begin(); it != _empreintes.end();) {
      vu = it->second.erase(hmac_sha256_hexa(it->first, client)) > 0 || vu;
      it = it->second.empty() ? _empreintes.erase(it) : std::next(it);
    }
    if (!vu) return;
  }
  _enregistrer();
}

// Memory only. Without _cle, _enregistrer writes nothing, so the saved list survives for a later
// reprendre.
void Sessions::vider() {
  std::lock_guard verrou(_verrou);
  _arbitres.clear();
  _depuis_suspension.clear();
  _fraiches.clear();
  _empreintes.clear();
  _cle.reset();
}

// Restores the saved rights if they were saved for the same event path and password, and returns
// the number of listed devices, fingerprints not included. Without a password nothing is restored,
// and nothing is saved from then on.
int Sessions::reprendre(const std::filesystem::path& chemin_evenement, const std::string& mot_de_passe) {
  if (mot_de_passe.empty()) {
    std::lock_guard verrou(_verrou);
    _cle.reset();
    return 0;
  }
  const auto cle = empreinte(chemin_evenement, mot_de_passe, cle_empreinte());
  auto membre = config::lire_etat().value("arbitres", json());
  if (faux_json(membre)) membre = json::object();
  {
    std::lock_guard verrou(_verrou);
    _cle = cle;
    // The type is checked before get, which throws on anything but a string.
    const bool meme_cle = membre.is_object() && membre.contains("cle") && membre["cle"].is_string() &&
                          egal_temps_constant(membre["cle"].get<std::string>(), cle);
    if (meme_cle && membre.contains("clients") && membre["clients"].is_array())
      for (const auto& c : membre["clients"])
        if (c.is_string()) _arbitres.insert(c.get<std::string>());
    // A list without ends (written before them) ends with the day.
    const double fin = fin_du_jour(secondes_systeme());
    if (meme_cle && membre.contains("empreintes") && membre["empreintes"].is_object()) {
      for (const auto& [k, liste] : membre["empreintes"].items()) {
        if (liste.is_array()) {
          for (const auto& e : liste)
            if (e.is_string()) _empreintes[k].try_emplace(e.get<std::string>(), fin);
        } else if (liste.is_object()) {
          // try_emplace leaves the end of a fingerprint already in memory as it is. Ends already
          // past are loaded too; _par_empreinte ignores them.
          for (const auto& [e, f] : liste.items())
            if (f.is_number()) _empreintes[k].try_emplace(e, f.get<double>());
        }
      }
    }
  }
  // Saves under the current key, even when the stored list belonged to another one and was not
  // loaded.
  _enregistrer();
  std::lock_guard verrou(_verrou);
  return static_cast<int>(_arbitres.size());
}

void Sessions::_enregistrer() {
  json membre;
  {
    // The copy is made under the lock and written after it, so a slow disk does not block the
    // requests that check rights.
    std::lock_guard verrou(_verrou);
    if (!_cle) return;
    json empreintes = json::object();
    for (const auto& [k, liste] : _empreintes) {
      empreintes[k] = json::object();
      for (const auto& [e, fin] : liste) empreintes[k][e] = fin;
    }
    membre = {{"cle", *_cle},
              {"clients", json(std::vector(_arbitres.begin(), _arbitres.end()))},
              {"empreintes", empreintes}};
  }
  config::ecrire_etat({{"arbitres", membre}});
}

void Sessions::vu(const std::string& client, const std::string& nom, const std::string& ip,
                  const std::string& page) {
  const double t = secondes_systeme();
  std::lock_guard verrou(_verrou);
  // Room is made only for a device not yet known, and before its position is taken, since
  // forgetting moves the others.
  if (!_index.contains(client) && _appareils.size() >= APPAREILS_MAX) _oublier_anciens();
  // The position is the current size, which is where emplace_back then puts the new entry; the two
  // steps must stay together.
  auto [it, nouveau] = _index.try_emplace(client, _appareils.size());
  if (nouveau)
    _appareils.emplace_back(
        client,
        json{{"nom", ""}, {"vu", 0.0}, {"requetes", 0}, {"ip", ""}, {"ips", json::array()}, {"page", ""}});
  auto& fiche = _appareils[it->second].second;
  // An empty page or address keeps the last known one, whereas an empty name erases the old name.
  if (!page.empty()) fiche["page"] = page;
  fiche["nom"] = nom;
  fiche["vu"] = t;
  fiche["requetes"] = fiche["requetes"].get<int>() + 1;
  if (!ip.empty()) {
    fiche["ip"] = ip;
    auto& ips = fiche["ips"];
    if (std::find(ips.begin(), ips.end(), json(ip)) == ips.end()) ips.push_back(ip);
  }
}

// Forgets up to APPAREILS_OUBLIES devices at once, so that a full list is not sorted again for
// each newcomer. The caller holds _verrou. Listed referees and devices that were sent a page order
// are kept.
void Sessions::_oublier_anciens() {
  std::vector<std::size_t> candidats;
  for (std::size_t i = 0; i < _appareils.size(); ++i) {
    const auto& client = _appareils[i].first;
    if (!_arbitres.contains(client) && !_demandes.contains(client)) candidats.push_back(i);
  }
  const auto cle = [&](std::size_t i) {
    const auto& fiche = _appareils[i].second;
    // Unnamed devices go first, then the least recently seen: an unnamed one seen at 50 goes
    // before a named one seen at 10. The position settles ties.
    return std::tuple(!fiche["nom"].get<std::string>().empty(), fiche["vu"].get<double>(), i);
  };
  const std::size_t n = std::min(candidats.size(), APPAREILS_OUBLIES);
  std::partial_sort(candidats.begin(), candidats.begin() + static_cast<std::ptrdiff_t>(n), candidats.end(),
                    [&](std::size_t a, std::size_t b) { return cle(a) < cle(b); });
  std::vector<bool> oublie(_appareils.size(), false);
  for (std::size_t k = 0; k < n; ++k) oublie[candidats[k]] = true;
  std::vector<std::pair<std::string, json>> restants;
  restants.reserve(_appareils.size() - n);
  for (std::size_t i = 0; i < _appareils.size(); ++i) {
    if (!oublie[i]) restants.push_back(std::move(_appareils[i]));
  }
  _appareils = std::move(restants);
  // The remaining entries have moved, so the old positions are wrong and the index is rebuilt.
  _index.clear();
  for (std::size_t i = 0; i < _appareils.size(); ++i) _index.emplace(_appareils[i].first, i);
}

std::string Sessions::nom(const std::string& client) const {
  std::lock_guard verrou(_verrou);
  auto it = _index.find(client);
  return it == _index.end() ? "" : _appareils[it->second].second["nom"].get<std::string>();
}

std::vector<json> Sessions::appareils() const {
  std::vector<json> liste;
  {
    std::lock_guard verrou(_verrou);
    for (const auto& [client, fiche] : _appareils) {
      json entree = fiche;
      entree["id"] = client;
      // Tells of the id list alone; rights held through a fingerprint do not show here.
      entree["arbitre"] = _arbitres.contains(client);
      auto d = _demandes.find(client);
      entree["demande"] = d == _demandes.end() ? json() : d->second;
      liste.push_back(std::move(entree));
    }
  }
  // Most recently seen first; it sorts copies, so the lock is no longer needed.
  std::stable_sort(liste.begin(), liste.end(), [](const json& a, const json& b) {
    return a["vu"].get<double>() > b["vu"].get<double>();
  });
  return liste;
}

void Sessions::demander(const std::string& client, const std::string& url, const std::string& libelle) {
  const double t = secondes_systeme();
  std::lock_guard verrou(_verrou);
  // A null "livree" means still waiting. A new order replaces the previous one, delivered or not.
  _demandes[client] = {{"url", url}, {"libelle", libelle}, {"envoi", t}, {"livree", nullptr}};
}

void Sessions::regler(const std::string& client, const json& reglages) {
  std::lock_guard verrou(_verrou);
  // Replaced as a whole, not merged: a theme followed by a font before delivery delivers the font
  // alone.
  _reglages[client] = {{"reglages", reglages}, {"livree", nullptr}};
}

// Reading and marking happen under one lock, so a configuration read and a socket asking together
// cannot both get the same order. Delivered entries stay, with their time, and appareils can show
// when a page order arrived.
json Sessions::a_livrer(const std::string& client) {
  const double t = secondes_systeme();
  json livraison = json::object();
  std::lock_guard verrou(_verrou);
  if (auto r = _reglages.find(client); r != _reglages.end() && r->second["livree"].is_null()) {
    r->second["livree"] = t;
    livraison["reglages"] = r->second["reglages"];
  }
  if (auto d = _demandes.find(client); d != _demandes.end() && d->second["livree"].is_null()) {
    d->second["livree"] = t;
    livraison["aller"] = d->second["url"];
  }
  return livraison;
}

}  // namespace qw
