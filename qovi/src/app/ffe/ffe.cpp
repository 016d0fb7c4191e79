#include "ffe/ffe.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "reference/reglages_xni.h"
#include "services/reglages/config.h"
#include "xni/unicode.h"
#include "xni_document.h"

namespace qovi::app::ffe {

namespace fs = std::filesystem;

const std::map<std::string, std::string, std::less<>> LIBELLES = {{"local", "Base Locale"},
                                                                  {"net", "Serveur FFE"}};

namespace {

// The server settings' section of qovi.xni.
const std::string SECTION_SERVEUR = "serveur_ffe";

// The program's base: user-interface thread only.
struct Etat {
  std::shared_ptr<db::BaseFFE> base;
  std::string erreur;
};
Etat& etat() {
  static Etat e;
  return e;
}

std::string texte_config(const std::string& cle) {
  const auto v = config().get(cle);
  return v.is_string() ? std::string(common3::xni::trim(v.get<std::string>())) : std::string();
}

// The source the preferences name: "net" only when said so.
std::string source_choisie() { return texte_config("ffe_provider") == "net" ? "net" : "local"; }

std::optional<fs::path> chemin_local() {
  const std::string chemin = texte_config("ffe_path");
  if (chemin.empty()) return std::nullopt;
  return fs::path(chemin);
}

// The defaults, then the keys the section of qovi.xni gives; an unreadable file gives no key.
db::ReglagesServeur reglages_serveur() {
  db::ReglagesServeur r;
  for (const auto& [cle, defaut] : db::NET_DEFAUT) r.emplace(cle, defaut);
  const fs::path xni = app_xni();
  if (!db::reglages_presents(xni)) return r;
  try {
    const common3::XniFile doc = db::lire_reglages(xni);
    if (!doc.has_section(SECTION_SERVEUR)) return r;
    for (auto& [cle, valeur] : r) {
      const auto v = doc.get_value(SECTION_SERVEUR, cle);
      if (!v.is_absent() && !v.is_list() && !v.is_dict()) {
        const std::string texte(common3::xni::trim(common3::to_text(v)));
        if (!texte.empty()) valeur = texte;
      }
    }
  } catch (const std::exception&) {
    // A malformed file configures no server.
  }
  return r;
}

}  // namespace

std::shared_ptr<db::BaseFFE> ouvrir_base(const std::string& source) {
  if (source == "local") return std::make_shared<db::BaseFFE>(chemin_local());
  if (source == "net") {
    const auto net = reglages_serveur();
    if (net.at("server").empty()) throw std::runtime_error("Serveur FFE non configuré");
    // The local copy fills the columns the server lacks; the server works without it.
    return std::make_shared<db::BaseFFE>(std::nullopt, net, chemin_local());
  }
  throw std::invalid_argument("Source de la base FFE inconnue : " + source);
}

std::shared_ptr<db::BaseFFE> base_ffe() {
  Etat& e = etat();
  if (e.base) return e.base;
  try {
    e.base = ouvrir_base(source_choisie());
    e.erreur.clear();
  } catch (const std::exception& erreur) {
    e.erreur = erreur.what();
  }
  return e.base;
}

std::string derniere_erreur() { return etat().erreur; }

bool est_active(const db::BaseFFE& base) { return etat().base.get() == &base; }

// Whoever still holds the former base keeps it usable until he lets it go.
void changer_base() {
  etat().base.reset();
  etat().erreur.clear();
}

void fermer() {
  Etat& e = etat();
  if (e.base) e.base->close();
  e.base.reset();
  e.erreur.clear();
}

}  // namespace qovi::app::ffe
