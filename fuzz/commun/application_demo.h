// The companion's application as its server thread builds it, on an event holding a copy of the demo
// tournament, with its access thread, sessions and (alone, unstarted) server group: what the device
// API and the pages' channel run against. Built once per fuzzer process, in a folder of its own that
// also holds the settings (APPDATA).
#pragma once

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "acces/acces.h"
#include "evenement.h"
#include "groupe/groupe.h"
#include "serveur/api/application.h"
#include "serveur/documents/documents.h"
#include "album/album.h"
#include "serveur/fil/boucle.h"
#include "serveur/http/ecoute.h"
#include "serveur/http/replis_figes.h"
#include "sessions.h"

namespace fuzz {

namespace fs = std::filesystem;

inline constexpr const char* TAG_DEMO = "OPEN";
inline constexpr const char* MOT_DE_PASSE_DEMO = "arbitre";
// A device logged in as the arbiter before every input: the dictionary gives its cookie.
inline constexpr const char* CLIENT_ARBITRE = "qw-a1b2c3d4e5f6";

inline fs::path dossier_demo() {
  static const fs::path dossier = [] {
    std::string modele = (fs::temp_directory_path() / "fuzz-qoviweb-XXXXXX").string();
    if (!::mkdtemp(modele.data())) std::abort();
    const fs::path d = modele;
    ::setenv("APPDATA", (d / "appdata").c_str(), 1);
    fs::copy_file(FUZZ_TOURNOI_DEMO, d / "open.dade");
    common3::Evenement ev = common3::nouveau((d / "event.xni").string());
    ev.nom = "Open de démonstration";
    ev.groupe_mot_de_passe = MOT_DE_PASSE_DEMO;
    ev.tournois = {{TAG_DEMO, "open.dade"}};
    ev.enregistrer((d / "event.xni").string());
    return d;
  }();
  return dossier;
}

// The request as the listener reads it off the connection; none when it would wait for more bytes,
// refuse it for its size or close the connection.
inline std::optional<boost::beast::http::request<boost::beast::http::string_body>> requete_lue(
    std::string_view octets) {
  namespace bhttp = boost::beast::http;
  const qw::Limites limites;
  bhttp::request_parser<bhttp::string_body> lecteur;
  lecteur.header_limit(static_cast<std::uint32_t>(limites.entetes));
  boost::beast::error_code ec;
  auto lu = lecteur.put(boost::asio::buffer(octets.data(), octets.size()), ec);
  if (ec || !lecteur.is_header_done()) return std::nullopt;
  octets.remove_prefix(lu);
  const auto limite = limites.corps(lecteur.get().target());
  lecteur.body_limit(limite);
  if (lecteur.content_length() && *lecteur.content_length() > limite) return std::nullopt;
  lecteur.eager(true);
  while (!lecteur.is_done() && !octets.empty()) {
    lu = lecteur.put(boost::asio::buffer(octets.data(), octets.size()), ec);
    if (ec) return std::nullopt;
    if (lu == 0) break;
    octets.remove_prefix(lu);
  }
  if (!lecteur.is_done()) return std::nullopt;
  return lecteur.release();
}

// A reply as a device or member may take it: never a 500; its headers valid UTF-8, its body too
// when its type is text or JSON, and a JSON reply parses.
inline void verifier_reponse(const qw::Reponse& reponse) {
  using qw::est_utf8, qw::type_json;
  if (reponse.statut == qw::http::status::internal_server_error) std::abort();
  for (const auto& [nom, valeur] : reponse.entetes)
    if (!est_utf8(nom) || !est_utf8(valeur)) std::abort();
  const std::string_view type = reponse.type;
  if (reponse.fichier ||
      !(type.starts_with("text/") || type_json(type) || type.starts_with("application/javascript")))
    return;
  const std::string& corps = reponse.fige ? reponse.fige->corps : reponse.corps;
  if (!est_utf8(corps)) std::abort();
  if (type_json(type) && !nlohmann::json::accept(corps)) std::abort();
}

// Counts the commits other connections make to the tournament file.
class VersionFichier {
 public:
  explicit VersionFichier(const fs::path& chemin) {
    if (sqlite3_open_v2(chemin.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
  }
  ~VersionFichier() { sqlite3_close(db_); }
  VersionFichier(const VersionFichier&) = delete;
  VersionFichier& operator=(const VersionFichier&) = delete;
  long long lire() const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &s, nullptr) != SQLITE_OK) std::abort();
    if (sqlite3_step(s) != SQLITE_ROW) std::abort();
    const long long v = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return v;
  }

 private:
  sqlite3* db_ = nullptr;
};

struct ApplicationDemo {
  ApplicationDemo() {
    documents.garder("annonce", "<p>Ronde 3 à 14 h</p>");
    if (acces.tags()->empty()) std::abort();
  }
  ~ApplicationDemo() {
    travailleurs.join();
    application.oublier_pages();
    boucle->fermer();
  }
  ApplicationDemo(const ApplicationDemo&) = delete;
  ApplicationDemo& operator=(const ApplicationDemo&) = delete;

  // Runs `tache` on the server loop until it ends, the access thread answering meanwhile; its
  // exception, if any, is thrown here.
  template <class T>
  T executer(boost::asio::awaitable<T> tache) {
    std::exception_ptr echec;
    bool fini = false;
    if constexpr (std::is_void_v<T>) {
      boost::asio::co_spawn(boucle->contexte(), std::move(tache), [&](std::exception_ptr e) {
        echec = e;
        fini = true;
      });
      attendre(fini, echec);
    } else {
      std::optional<T> resultat;
      boost::asio::co_spawn(boucle->contexte(), std::move(tache), [&](std::exception_ptr e, T r) {
        echec = e;
        if (!e) resultat = std::move(r);
        fini = true;
      });
      attendre(fini, echec);
      return std::move(*resultat);
    }
  }

  fs::path dossier = dossier_demo();  // first: the settings folder is set before anything reads it
  qw::Acces acces;
  // Loaded before the application starts, as the window does before it starts the server.
  common3::Evenement evenement = acces.charger(dossier / "event.xni");
  qw::Sessions sessions;
  qw::groupe::Groupe groupe{acces};
  qw::Boucle boucle = std::make_shared<qw::BoucleServeur>();
  boost::asio::thread_pool travailleurs{2};
  qw::Documents documents;
  qw::Albums albums;
  qw::Application application{boucle,     travailleurs, acces,
                              sessions,   groupe,       qw::Reglages{true, 0, false},
                              &documents, &albums,      nullptr};
  VersionFichier version{dossier / "open.dade"};

 private:
  void attendre(const bool& fini, const std::exception_ptr& echec) {
    auto& contexte = boucle->contexte();
    auto garde = boost::asio::make_work_guard(contexte);
    contexte.restart();
    while (!fini) contexte.run_one();
    if (echec) std::rethrow_exception(echec);
  }
};

}  // namespace fuzz
