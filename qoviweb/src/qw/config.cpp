/*
 * Locates the program's files, reads and writes the settings file, and keeps the per-user state
 * file. Choosing another settings file has to come first, because the globals it sets decide which
 * settings file and state folder later calls use. Reading settings falls back to defaults with a
 * message, while writing them throws. State changes are merged into the file under a lock, and the
 * recent events are stored through that same path. The desktop manager's settings are read from
 * its own files and handed to the calculation modules.
 */
#include "config.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cctype>
#include <mutex>
#include <system_error>

#include "departages/dade_tiebreaks.h"
#include "departages/performance.h"
#include "hachage.h"
#include "processus.h"
#include "reference/modes_menu.h"
#include "reference/reglages_xni.h"
#include "xni/fichier.h"
#include "xni_document.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace qw::config {

namespace {

fs::path dossier_du_programme() {
#ifdef QOVIWEB_DOSSIER
  return fs::path(QOVIWEB_DOSSIER);
#else
  return common3::executable_courant().parent_path();
#endif
}

fs::path dossier_common3() {
#ifdef QOVIWEB_COMMON3
  return fs::path(QOVIWEB_COMMON3);
#else
  return DOSSIER / "common3";
#endif
}

fs::path qovi_xni() {
#ifdef QOVIWEB_DOSSIER
  // Development tree: the desktop manager's project folder beside this one.
  return (DOSSIER / ".." / "qovi" / "qovi.xni").lexically_normal();
#else
  return DOSSIER / "qovi.xni";
#endif
}

// Folders of private files are created 0700; existing ones are left as they are.
void creer_dossier_prive(const fs::path& dossier) {
  if (fs::is_directory(dossier)) return;
  // Parents first, down from the nearest existing folder, so each missing level gets the private
  // mode and not just the last one.
  creer_dossier_prive(dossier.parent_path());
  // EEXIST is accepted because another thread or process may make the folder between the check
  // above and this call.
  if (::mkdir(dossier.c_str(), 0700) != 0 && errno != EEXIST)
    throw std::system_error(errno, std::generic_category(), dossier.string());
}

}  // namespace

// Must stay ahead of the constants below: they are built from DOSSIER, and within one source file
// such variables are initialised in the order they are written.
const fs::path DOSSIER = dossier_du_programme();
fs::path XNI;
std::string NOM_INSTANCE = "qoviweb";
const fs::path WWW = DOSSIER / "www";
const fs::path JS_COMMUN = dossier_common3() / "js";
const fs::path RES = DOSSIER / "res";
const fs::path ICONE = RES / "qoviweb.ico";
const fs::path QOVI_XNI = qovi_xni();

namespace {
std::string cle_instance;  // empty for the default settings file
}  // namespace

// Worked out again at each call, so it follows both the data folder and a key set later by
// choisir_xni.
fs::path dossier_appdata() {
  const fs::path dossier = common3::dossier_donnees() / "brisquel" / "qoviweb";
  return cle_instance.empty() ? dossier : dossier / "instances" / cle_instance;
}
fs::path chemin_etat() { return dossier_appdata() / "etat.json"; }
// Each user's own, as the desktop manager's: the program's folder may be shared or read-only.
fs::path xni() {
  return XNI.empty() ? common3::dossier_donnees() / "brisquel" / "qoviweb" / "qoviweb.xni" : XNI;
}
fs::path config_qovi() { return common3::dossier_donnees() / "brisquel" / "qovi" / "config.json"; }

namespace {

ordered_json objet_du_fichier(const fs::path& chemin) {
  try {
    auto valeur = ordered_json::parse(common3::xni::lire_octets(chemin.string()));
    // Valid JSON of another kind, such as [1, 2], falls through to the empty object like a parse
    // error, so callers can look up members without checking the type.
    if (valeur.is_object()) return valeur;
  } catch (const std::exception&) {
  }
  return ordered_json::object();
}

}  // namespace

ordered_json lire_etat() { return objet_du_fichier(chemin_etat()); }

void ecrire_etat(const ordered_json& membres) {
  try {
    const fs::path dossier = dossier_appdata();
    // The folder has to exist before the lock file can be made inside it.
    creer_dossier_prive(dossier);
    // The sessions store and the window both write the file: without the lock one would drop the
    // other's members between its read and its rename.
    common3::Verrou verrou(dossier / ".etat.json.lock");
    // Read under the lock, so that members written by another holder just before are kept.
    ordered_json etat = lire_etat();
    // Members are replaced whole, not merged inside: a new "recents" list takes the place of the
    // old one.
    for (const auto& [cle, valeur] : membres.items()) etat[cle] = valeur;
    const fs::path chemin = chemin_etat();
    common3::xni::remplacer_fichier(chemin.string(), etat.dump(), 0600);
    // An older file keeps its mode through the rename; the referee clients it holds are private.
    ::chmod(chemin.c_str(), 0600);
  } catch (const std::exception&) {
  }
}

const std::string_view MODELE =
    "# qoviweb : configuration du serveur (l'événement et le groupe sont dans event.xni)\n"
    "[serveur]\n"
    "    port  = 80\n"
    "    # 1 : les pages apprennent aussitôt, par le WebSocket, les saisies faites sur le web, l'annonce\n"
    "    # et les pages demandées par Appareils > Piloter... ; 0 : seulement à leur rafraîchissement\n"
    "    websocket  = 1\n"
    "    # avec websocket = 1 : secondes entre deux regards sur les dates des fichiers des tournois ;\n"
    "    # un changement fait par QOVI ou par Dade est annoncé aux pages ; 0 : pas de surveillance\n"
    "    surveillance  = 3\n"
    "    # 1 : les erreurs et les saisies du journal sont aussi envoyées à la visionneuse de logs\n"
    "    visionneuse  = 1\n"
    "    # 1 : un libellé à côté des icônes des onglets des pages (Tous, Défil, À saisir...) ; valeur\n"
    "    # de départ de chaque appareil, qui peut la changer sur sa page Info\n"
    "    libelles_onglets  = 1\n"
    "    # réponses gardées en mémoire pour de nombreux appareils : chacune est validée à chaque demande\n"
    "    # par la signature du fichier du tournoi, relu seulement s'il a changé ; boost_pointage et\n"
    "    # boost_rondes restent pour les fichiers existants et ne changent plus rien\n"
    "    boost_pointage  = 1\n"
    "    # sans effet, voir boost_pointage\n"
    "    boost_rondes  = 0\n"
    "    # secondes : une réponse gardée est relue de toute façon passé cet âge ;\n"
    "    # 0 : seulement quand les données changent\n"
    "    boost_delai  = 10\n"
    "    # 1 : qoviweb regarde chaque jour si une nouvelle version est publiée ; 0 : jamais\n"
    "    verif_maj  = 1\n";

namespace {

// Raises the system's error when the folder or the file cannot be made. Renamed into place, so a
// second instance starting at the same moment never reads half a template.
void creer_depuis_modele(const fs::path& xni) {
  // A bare file name has no parent folder to create.
  if (xni.has_parent_path()) fs::create_directories(xni.parent_path());
  common3::xni::remplacer_fichier(xni.string(), MODELE);
}

}  // namespace

std::pair<Reglages, std::string> lire(const fs::path& xni) {
  Reglages reglages;
  std::error_code ec;
  // With an error code the check does not throw; a path that cannot be examined counts as missing
  // and leads to the creation attempt, whose failure becomes the message.
  if (!fs::exists(xni, ec)) {
    try {
      creer_depuis_modele(xni);
    } catch (const std::exception& e) {
      return {reglages, fmt::format("Création de {} impossible : {}", xni.string(), e.what())};
    }
  }
  common3::XniFile doc;
  try {
    doc.read(xni.string());
  } catch (const std::exception& e) {
    return {reglages, fmt::format("{} illisible, valeurs par défaut : {}", xni.string(), e.what())};
  }
  const std::array<std::int64_t Reglages::*, DEFAUTS.size()> champs = {
      &Reglages::port,         &Reglages::websocket,        &Reglages::surveillance,
      &Reglages::visionneuse,  &Reglages::libelles_onglets, &Reglages::boost_pointage,
      &Reglages::boost_rondes, &Reglages::boost_delai,      &Reglages::verif_maj};
  std::string messages;
  for (std::size_t i = 0; i < DEFAUTS.size(); ++i) {
    const auto& [cle, valeur_defaut] = DEFAUTS[i];
    try {
      // Caught key by key: "boost_delai = dix" adds a message and leaves that field at its
      // default, and the keys after it are still read.
      reglages.*champs[i] = doc.get_int(std::string(SECTION), std::string(cle), valeur_defaut);
    } catch (const std::exception&) {
      if (!messages.empty()) messages += " ; ";
      messages +=
          fmt::format("[{}] {} n'est pas un nombre, valeur par défaut : {}", SECTION, cle, valeur_defaut);
    }
  }
  return {reglages, messages};
}

void ecrire(const std::vector<std::pair<std::string, std::int64_t>>& valeurs, const fs::path& xni) {
  std::error_code ec;
  if (!fs::exists(xni, ec)) creer_depuis_modele(xni);
  common3::XniFile doc;
  // An unreadable file throws here, before anything is saved, so it stays as it was.
  doc.read(xni.string());
  // Going through DEFAUTS filters the names: an unknown key in valeurs is ignored without an
  // error. If a key is given twice, the last value wins.
  for (const auto& [cle, defaut_] : DEFAUTS)
    for (const auto& [nom, valeur] : valeurs)
      if (nom == cle) doc.set(std::string(SECTION), nom, valeur);
  doc.save(xni.string());
}

namespace {

// POSIX paths: no case folding; only the separators and dots are normalised.
fs::path forme_normale(const fs::path& chemin) { return fs::absolute(chemin).lexically_normal(); }

// The extension is compared in lower case, so B.XNI is accepted as a settings file and keeps its
// spelling in the path.
bool finit_par_xni(const fs::path& chemin) {
  std::string extension = chemin.extension().string();
  for (auto& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".xni";
}

}  // namespace

void choisir_xni(const fs::path& chemin) {
  fs::path choisi = forme_normale(chemin);
  std::error_code ec;
  // An existing folder counts as one even when it is called salle.xni. A path without the .xni
  // extension is also taken as a folder, so notes.txt becomes notes.txt/qoviweb.xni.
  if (fs::is_directory(choisi, ec) || !finit_par_xni(choisi)) choisi /= "qoviweb.xni";
  // Compared with the file in use now, so naming the default file leaves XNI empty, and naming the
  // chosen file again changes nothing.
  if (choisi == forme_normale(xni())) return;
  XNI = choisi;
  // Derived from the normalised path, so the same file finds its state folder again at the next
  // run. Ten digits keep the folder and instance names short.
  cle_instance = sha1_hexa(choisi.string()).substr(0, 10);
  NOM_INSTANCE = "qoviweb-" + cle_instance;
}

bool autre_xni() { return !XNI.empty(); }

namespace {

// The list and the extra members go through a single ecrire_etat call, so they reach the disk
// together.
void ecrire_recents(const std::vector<std::string>& liste, ordered_json membres = ordered_json::object()) {
  membres["recents"] = liste;
  ecrire_etat(membres);
}

}  // namespace

std::vector<std::string> recents() {
  const auto etat = lire_etat();
  std::vector<std::string> liste;
  if (const auto r = etat.find("recents"); r != etat.end() && r->is_array()) {
    for (const auto& e : *r)
      if (e.is_string()) liste.push_back(e.get<std::string>());
    // An array is final even when empty; otherwise a list the user has emptied would show the last
    // event again through the fallback below.
    return liste;
  }
  // Reached when "recents" is missing or is not an array: the last event then stands as a list of
  // one.
  if (const auto e = etat.find("evenement");
      e != etat.end() && e->is_string() && !e->get<std::string>().empty())
    liste.push_back(e->get<std::string>());
  return liste;
}

void ajouter_recent(const fs::path& chemin) {
  const fs::path absolu = forme_normale(chemin);
  // The new entry goes in first and counts towards the limit: with ten others already stored, the
  // last of them is dropped.
  std::vector<std::string> liste{absolu.string()};
  for (const auto& r : recents())
    if (forme_normale(r) != absolu && liste.size() < MAX_RECENTS) liste.push_back(r);
  ecrire_recents(liste, {{"evenement", absolu.string()}});
}

void retirer_recent(const fs::path& chemin) {
  std::vector<std::string> liste;
  for (const auto& r : recents())
    if (forme_normale(r) != forme_normale(chemin)) liste.push_back(r);
  // Written even when it is empty: a state with only "evenement" then gains an empty "recents",
  // which stops the fallback from bringing the removed event back.
  ecrire_recents(liste);
}

qovi::db::OptionsQovi& options_qovi() {
  // Read as the desktop manager reads them, the user's qovi.xni over the program's: both number boards the
  // same way.
  static const bool superposes = [] {
    // Registered by a static initialised before options, so the user's file is known by the time
    // the options object is built. Swapping the two statics would lose that order.
    qovi::db::definir_xni_utilisateur([] { return qovi::db::xni_utilisateur(config_qovi()); });
    return true;
  }();
  static qovi::db::OptionsQovi options(QOVI_XNI);
  (void)superposes;
  return options;
}

namespace {

// The view points into preferences, which must therefore outlive it; passing a temporary object
// would leave it dangling.
std::optional<std::string_view> texte_ou_rien(const ordered_json& preferences, const char* cle) {
  const auto it = preferences.find(cle);
  if (it == preferences.end() || !it->is_string()) return std::nullopt;
  return it->get_ref<const std::string&>();
}

// Passes on an integer or a string as it stands. A missing key or another type, a decimal number
// included, gives the null value.
qovi::db::Valeur nc_de(const ordered_json& preferences) {
  const auto it = preferences.find("performance_nc");
  if (it == preferences.end()) return qovi::db::nul();
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_string()) return it->get<std::string>();
  return qovi::db::nul();
}

}  // namespace

void appliquer_classement_qovi() {
  // Process-wide like the settings it guards; overlapping calls at worst apply the same values twice.
  static std::mutex mutex;
  // Two levels: the outer is empty until the first application, the inner when the file is
  // missing. With one level, a first call without a file would look unchanged and apply nothing.
  static std::optional<std::optional<Signature>> appliquee;
  const std::optional<Signature> actuelle = signature(config_qovi());
  {
    std::lock_guard verrou(mutex);
    if (appliquee && *appliquee == actuelle) return;
  }
  // Without a file the object is empty, so the calls below receive no values, which also undoes
  // settings applied earlier.
  const ordered_json preferences = actuelle ? objet_du_fichier(config_qovi()) : ordered_json::object();
  qovi::db::performance::definir(texte_ou_rien(preferences, "performance"), nc_de(preferences));
  qovi::db::dade_tiebreaks::definir(texte_ou_rien(preferences, "departages_methode"));
  std::lock_guard verrou(mutex);
  // Stores the signature taken before reading. If the file changed in between, the next call sees
  // a difference and reads it again.
  appliquee = actuelle;
}

}  // namespace qw::config
