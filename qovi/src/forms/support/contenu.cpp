#include "support/contenu.h"

#include <zip.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "brislog/envoi/fichier.h"
#include "services/reglages/config.h"
#include "session_check/session.h"

namespace qovi::forms::support {

namespace fs = std::filesystem;

namespace {

std::string lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

bool lisible(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

void retirer_secrets(nlohmann::ordered_json& v) {
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end();) {
      if (nom_secret(it.key())) {
        it = v.erase(it);
      } else {
        retirer_secrets(it.value());
        ++it;
      }
    }
  } else if (v.is_array()) {
    for (auto& e : v) retirer_secrets(e);
  }
}

std::string trim(std::string_view s) {
  const auto debut = s.find_first_not_of(" \t");
  if (debut == std::string_view::npos) return "";
  return std::string(s.substr(debut, s.find_last_not_of(" \t\r") - debut + 1));
}

}  // namespace

bool nom_secret(std::string_view nom) {
  std::string n;
  for (char c : nom) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* mot : {"pass", "mdp", "secret", "token", "key", "cle", "clé", "cookie", "auth", "jeton"})
    if (n.find(mot) != std::string::npos) return true;
  return false;
}

std::string xni_sans_secrets(std::string_view texte) {
  std::string r;
  std::size_t debut = 0;
  while (debut < texte.size()) {
    auto fin = texte.find('\n', debut);
    if (fin == std::string_view::npos) fin = texte.size();
    std::string_view ligne = texte.substr(debut, fin - debut);
    const auto egal = ligne.find('=');
    const std::string tete = trim(ligne.substr(0, egal));
    const bool commentaire = tete.empty() || tete[0] == ';' || tete[0] == '#' || tete[0] == '[';
    if (egal != std::string_view::npos && !commentaire && nom_secret(tete))
      r += std::string(ligne.substr(0, egal + 1)) + (ligne.ends_with('\r') ? "\r" : "");
    else
      r += ligne;
    if (fin < texte.size()) r += '\n';
    debut = fin + 1;
  }
  return r;
}

std::string json_sans_secrets(std::string_view texte) {
  auto v = nlohmann::ordered_json::parse(texte, nullptr, false);
  if (v.is_discarded()) throw std::invalid_argument("config.json illisible");
  retirer_secrets(v);
  return v.dump(2);
}

std::vector<Membre> membres_programme(const std::string& version, std::vector<std::string>& remarques) {
  std::vector<Membre> m{{"version.txt", version}};
  const fs::path journal = common3::fichier_log("qovi");
  for (const fs::path& p : {journal, fs::path(journal.string() + ".1")})
    if (lisible(p)) m.push_back({"journaux/" + p.filename().string(), lire(p)});
  if (const fs::path trace = session_check::dossier_session() / "plantage.txt"; lisible(trace))
    m.push_back({"plantage.txt", lire(trace)});
  if (const fs::path xni = app::app_xni(); lisible(xni))
    m.push_back({"reglages/qovi.xni", xni_sans_secrets(lire(xni))});
  if (const fs::path config = app::chemin_config(); lisible(config)) {
    try {
      m.push_back({"reglages/config.json", json_sans_secrets(lire(config))});
    } catch (const std::invalid_argument&) {
      // Unreadable, it cannot be stripped: it stays out rather than go with what it may hold.
      remarques.push_back("config.json illisible : non joint");
    }
  }
  return m;
}

void ecrire_zip(const fs::path& cible, const std::vector<Membre>& membres) {
  int erreur = 0;
  zip_t* z = zip_open(cible.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erreur);
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, erreur);
    const std::string raison = zip_error_strerror(&e);
    zip_error_fini(&e);
    throw std::runtime_error("Zip impossible à créer : " + raison);
  }
  const auto abandonner = [z](const std::string& raison) {
    zip_discard(z);
    throw std::runtime_error("Zip impossible à écrire : " + raison);
  };
  for (const auto& membre : membres) {
    zip_source_t* s = zip_source_buffer(z, membre.contenu.data(), membre.contenu.size(), 0);
    if (!s) abandonner(zip_strerror(z));
    if (zip_file_add(z, membre.nom.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      zip_source_free(s);
      abandonner(zip_strerror(z));
    }
  }
  if (zip_close(z) != 0) abandonner(zip_strerror(z));
}

}  // namespace qovi::forms::support
