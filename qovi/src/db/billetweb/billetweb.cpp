/*
 * Downloads an event's attendee list from Billetweb into a JSON file, and keeps the connection
 * settings in the event's side file with the API key encrypted. `telecharger` builds the address,
 * fetches the body, checks that it is a JSON array and only then creates the folder and writes the
 * file. The address contains the key, so error texts from the web layer or the server have
 * addresses removed or the key masked before they reach a message. The service settings are shared
 * by the whole process and are read and replaced under a mutex.
 */
#include "billetweb/billetweb.h"

#include <fmt/format.h>
#include <unicode/uchar.h>

#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "inscriptions/lecture/limites.h"
#include "reference/complement.h"
#include "reference/qovidata.h"
#include "web/chiffre/chiffre.h"
#include "web/reseau/http.h"
#include "xni/unicode.h"

namespace qovi::db::billetweb {

namespace fs = std::filesystem;
namespace web = common3::web;
namespace xni = common3::xni;
using Json = nlohmann::ordered_json;

namespace {

constexpr std::string_view AGENT = "brisquel_qovi";
// The saved list goes through the registration-file reader: nothing it would refuse is kept.
constexpr std::size_t TAILLE_MAX = inscriptions::TAILLE_FICHIER_MAX;
constexpr std::size_t PROFONDEUR_MAX = inscriptions::PROFONDEUR_JSON_MAX;
// Characters of the server's own message shown to the user.
constexpr std::size_t MESSAGE_MAX = 200;
constexpr std::string_view MASQUE = "***";
constexpr std::string_view RAISON_NON_SURE = "adresse non sécurisée (https exigé) : clé d'API non envoyée";

// Guards `service_courant`; code here reads it through `service()`, which hands out a copy, so no
// lock is held during a request.
std::mutex verrou_service;
Service service_courant;

// Thrown from the parser callback. It is unrelated to Json::exception, so `lire_json` can tell
// excessive depth from a syntax error.
struct TropProfond {};

// Being noreturn, it lets functions that return a value end on a refusal without a return
// statement.
[[noreturn]] void refuser(const std::string& message) { throw web::ErreurEntreeSortie(message); }

std::string trim(std::string_view s) { return std::string(xni::trim(s)); }

// Null, false, zero, "", [] and {} count as absent.
bool vide(const Json& v) {
  if (v.is_null()) return true;
  if (v.is_boolean()) return !v.get<bool>();
  // The library compares integers and floating-point numbers by value, so 0.0 counts as absent
  // too.
  if (v.is_number()) return v == 0;
  if (v.is_string()) return v.get_ref<const std::string&>().empty();
  return v.empty();
}

// A value that is not a string is written as JSON, so an event number stored as 123 reads as
// "123". Invalid UTF-8 is replaced instead of making dump throw.
std::string en_texte(const Json& v) {
  if (vide(v)) return "";
  return v.is_string() ? v.get<std::string>() : v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// An outside text may quote the request: the key goes, in every form the address gave it.
std::string masquer(std::string texte, std::string_view cle) {
  // An empty search text is found at every position, so without this return the loop would insert
  // masks without end.
  if (cle.empty()) return texte;
  for (const std::string& forme : {std::string(cle), web::pourcent(cle), web::pourcent(cle, true)}) {
    // The search resumes after the mask, since a key such as "*" would otherwise be found again
    // inside it forever.
    for (std::size_t i = texte.find(forme); i != std::string::npos; i = texte.find(forme, i + MASQUE.size()))
      texte.replace(i, forme.size(), MASQUE);
  }
  return texte;
}

// One line of at most MESSAGE_MAX characters: white-space runs and control characters become one blank.
std::string nettoyer(std::string_view texte, std::string_view cle) {
  // The key is masked before the text is shortened: a key cut at the limit would no longer match
  // and part of it would be shown.
  std::string brut = web::texte_pour_journal(masquer(std::string(texte), cle));
  std::string r;
  std::size_t n = 0;
  bool blanc = false;
  for (std::size_t i = 0; i < brut.size();) {
    std::size_t debut = i;
    xni::CodePoint c = xni::suivant(brut, i);
    if (xni::est_espace(c)) {
      // A blank is only noted here and is written before the next visible character, so leading
      // and trailing ones disappear.
      blanc = !r.empty();
      continue;
    }
    // The limit counts code points, not bytes, and includes the pending blank; the ellipsis comes
    // on top of it.
    if (n + (blanc ? 1 : 0) >= MESSAGE_MAX) return r + "…";
    if (blanc) r += ' ', ++n;
    blanc = false;
    r.append(brut, debut, i - debut);
    ++n;
  }
  return r;
}

// The web layer names the address in its messages, and here the address holds the key: an address
// at the end goes with its " : ", one inside the text becomes "le site".
std::string sans_adresses(const std::string& message) {
  // The search runs on the lower-case copy and the cutting on the original, so both must have the
  // same byte positions; hence a conversion limited to ASCII.
  const std::string minuscule = xni::minuscules_ascii(message);
  std::string r;
  std::size_t i = 0;
  for (std::size_t http; (http = minuscule.find("http", i)) != std::string::npos;) {
    std::string_view avant(message.data() + i, http - i);
    // The letters "http" that do not begin an address are copied as they are, and the search goes
    // on after them.
    if (!web::adresse_web(std::string_view(message).substr(http))) {
      r += avant;
      r += message.substr(http, 4);
      i = http + 4;
      continue;
    }
    // An address runs to the next blank or, without one, to the end of the message. "Délai dépassé
    // : " followed by an address at the end becomes "Délai dépassé".
    const std::size_t fin = std::min(message.find(' ', http), message.size());
    if (fin == message.size() && avant.ends_with(" : ")) {
      avant.remove_suffix(3);
      r += avant;
    } else {
      r += avant;
      r += "le site";
    }
    i = fin;
  }
  if (i < message.size()) r.append(message, i);
  return r;
}

std::string raison(const web::ErreurEntreeSortie& e, std::string_view cle) {
  std::string_view message = e.what();
  // The case is recognised by the opening words of the web layer's message, so this test has to
  // follow any change to that wording.
  if (message.starts_with("Mot de passe non envoyé")) return std::string(RAISON_NON_SURE);
  // Addresses are removed while still whole; after shortening, the end of one might no longer be
  // recognisable.
  std::string r = nettoyer(sans_adresses(std::string(message)), cle);
  return r.empty() ? "erreur d'entrée-sortie" : r;
}

bool transport_sur(const std::string& url) {
  try {
    web::exiger_transport_sur(url);
    return true;
  } catch (const web::ErreurEntreeSortie&) {
    return false;
  }
}

// The three values come from the user and are percent-encoded, as an & in the key would otherwise
// start another parameter. The result holds the key and must not be put in a message.
std::string adresse(std::string_view event, std::string_view user, std::string_view cle) {
  return fmt::format("{}/{}/attendees?user={}&key={}&version=1", service().url_api, web::pourcent(event),
                     web::pourcent(user, true), web::pourcent(cle, true));
}

std::string trop_volumineuse() {
  // Shifting by 20 bits turns bytes into Mio, rounded down.
  return fmt::format("Billetweb : réponse trop volumineuse (plus de {} Mio).", TAILLE_MAX >> 20);
}

// The body of the answer; every failure reworded without the address.
std::string recevoir(const std::string& url, std::string_view cle) {
  const Service s = service();
  web::Requete requete;
  requete.url = url;
  requete.entetes = {{"User-Agent", std::string(AGENT)}};
  requete.delai = s.delai;
  // Caps the answer's size at what the registration reader accepts.
  requete.plafond = TAILLE_MAX;
  requete.mot_de_passe = true;  // every redirect target is checked before the key goes to it
  if (!transport_sur(url)) refuser(fmt::format("Billetweb injoignable ({}).", RAISON_NON_SURE));
  try {
    // A refusal thrown by one handler below is not caught by the other, so each message leaves the
    // function unchanged.
    return web::ClientHttp().envoyer(requete).corps;
  } catch (const web::ErreurHttp& e) {
    refuser(fmt::format(
        "Billetweb a refusé la demande (erreur {}) : vérifier le n° de l'événement, l'identifiant et la clé "
        "d'API.",
        e.code()));
  } catch (const web::ErreurEntreeSortie& e) {
    if (std::string_view(e.what()).starts_with("Réponse trop volumineuse")) refuser(trop_volumineuse());
    refuser(fmt::format("Billetweb injoignable ({}).", raison(e, cle)));
  }
}

Json lire_json(std::string_view corps) {
  constexpr std::string_view BOM = "\xEF\xBB\xBF";
  // A byte order mark at the start is dropped before the UTF-8 check and the parsing.
  if (corps.starts_with(BOM)) corps.remove_prefix(BOM.size());
  const std::string illisible = "Réponse de Billetweb illisible (pas du JSON).";
  if (!xni::utf8_valide(corps)) refuser(illisible);
  try {
    // The callback returns true to keep each value and serves only to watch the depth during
    // parsing, before a deeper tree is built.
    return Json::parse(corps, [](int profondeur, Json::parse_event_t, Json&) {
      // Deeper than any reader goes, and too deep to print without exhausting the stack.
      if (static_cast<std::size_t>(profondeur) > PROFONDEUR_MAX) throw TropProfond{};
      return true;
    });
  } catch (const Json::exception&) {
    refuser(illisible);
  } catch (const TropProfond&) {
    refuser(
        fmt::format("Réponse de Billetweb illisible (plus de {} niveaux d'imbrication).", PROFONDEUR_MAX));
  }
}

Json liste_participants(std::string_view corps, std::string_view cle) {
  Json j = lire_json(corps);
  // An object is taken as an error report, whatever it holds. The first member with a non-empty
  // value gives the text: with "error" at 0 and "message" filled in, the latter is shown.
  if (j.is_object()) {
    std::string message = "réponse inattendue";
    for (const char* membre : {"error", "message", "description"}) {
      auto it = j.find(membre);
      if (it != j.end() && !vide(*it)) {
        message = nettoyer(en_texte(*it), cle);
        break;
      }
    }
    refuser("Billetweb : " + message);
  }
  // An empty array passes and gives a list of zero attendees.
  if (!j.is_array()) refuser("Réponse de Billetweb inattendue (liste des participants attendue).");
  return j;
}

// Letters and digits of the event number, "evenement" when it has none.
std::string numero_nettoye(std::string_view event) {
  std::string r;
  for (std::size_t i = 0; i < event.size();) {
    xni::CodePoint c = xni::suivant(event, i);
    // The result becomes part of a file name, so separators and punctuation are dropped: "12/34-A"
    // gives "1234A". Negative code points are skipped before the conversion to char32_t.
    if (c >= 0 && u_isalnum(c)) xni::ajouter_utf8(r, static_cast<char32_t>(c));
  }
  return r.empty() ? "evenement" : r;
}

// Local time to the minute, so two downloads of one event within the same minute get the same file
// name. localtime_r fills the caller's structure, not one shared between threads.
std::string horodatage() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char tampon[32];
  std::strftime(tampon, sizeof tampon, "%Y%m%d_%H%M", &local);
  return tampon;
}

fs::path dossier_sortie(const common3::Evenement& ev, const std::optional<fs::path>& dossier) {
  // Without a folder, or with an empty one, the list goes to "out" beside the event's file; the
  // path is made absolute first because a bare file name has no parent. `_fichier` is evaluated
  // only in that case, so an event not yet saved needs an explicit folder.
  fs::path d = dossier && !dossier->empty() ? *dossier : fs::absolute(_fichier(ev)).parent_path() / "out";
  fs::create_directories(d);
  return d;
}

}  // namespace

Service service() {
  std::lock_guard garde(verrou_service);
  return service_courant;
}

void definir_service(const Service& s) {
  std::lock_guard garde(verrou_service);
  service_courant = s;
}

fs::path _fichier(const common3::Evenement& ev) {
  // The settings and the default folder are both located from the event's path, so an unsaved
  // event is refused here with std::invalid_argument, not with the I/O error used for downloads.
  if (ev.chemin.empty()) throw std::invalid_argument("L'événement n'est pas encore enregistré.");
  return ev.chemin;
}

Reglages lire_reglages(const common3::Evenement& ev) {
  Json prive = complement::lire(_fichier(ev), true);
  Json membre = prive.contains(CLE) ? prive[std::string(CLE)] : Json::object();
  // A record of the wrong type is treated as empty, which leaves the three settings blank.
  if (!membre.is_object()) membre = Json::object();
  Reglages r;
  r.event = membre.contains("event") ? en_texte(membre["event"]) : "";
  r.user = membre.contains("user") ? en_texte(membre["user"]) : "";
  std::string chiffree = membre.contains("key") ? en_texte(membre["key"]) : "";
  if (!chiffree.empty()) {
    // A key that cannot be decrypted is left empty while the event and user are still returned, so
    // the caller sees a missing key and not an exception.
    try {
      r.cle = common3::web::chiffre::dechiffrer(chiffree);
    } catch (const std::invalid_argument&) {
    } catch (const common3::web::chiffre::ChiffrementIndisponible&) {
    }
  }
  return r;
}

void ecrire_reglages(const common3::Evenement& ev, std::string_view event, std::string_view user,
                     std::string_view cle) {
  const fs::path fichier = _fichier(ev);
  Json membre = Json::object();
  membre["event"] = std::string(event);
  membre["user"] = std::string(user);
  // An empty key is stored as an empty text, which `lire_reglages` does not try to decrypt.
  // Encryption comes before the write, so if it throws, nothing has been stored.
  membre["key"] = cle.empty() ? std::string() : common3::web::chiffre::chiffrer(cle);
  complement::ecrire(fichier, {{std::string(CLE), membre}}, true);
}

void oublier_reglages(const common3::Evenement& ev) {
  complement::retirer(_fichier(ev), std::string(CLE), true);
}

Telechargement telecharger(const common3::Evenement& ev, std::string_view event_brut,
                           std::string_view user_brut, std::string_view cle_brute,
                           const std::optional<fs::path>& dossier) {
  // Trimming comes before the emptiness test, so a field of blanks counts as missing and no
  // request is sent.
  const std::string event = trim(event_brut), user = trim(user_brut), cle = trim(cle_brute);
  if (event.empty() || user.empty() || cle.empty())
    refuser("N° de l'événement, identifiant et clé d'API Billetweb : les trois sont nécessaires.");
  const std::string corps = recevoir(adresse(event, user, cle), cle);
  const Json liste = liste_participants(corps, cle);
  // Strict mode throws on invalid UTF-8, which `lire_json` has already refused in the body.
  const std::string texte = liste.dump(1, ' ', false, Json::error_handler_t::strict);
  // The body was within the limit, but the indented text can be longer, so the size is checked
  // again on what will be written.
  if (texte.size() > TAILLE_MAX) refuser(trop_volumineuse());
  const fs::path chemin =
      dossier_sortie(ev, dossier) / fmt::format("billetweb_{}_{}.json", numero_nettoye(event), horodatage());
  qovidata::ecrire_texte(chemin, texte);
  return {chemin, liste.size()};
}

}  // namespace qovi::db::billetweb
