// A request as the handlers see it, the reply they build, and the HTTP refusals they raise.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "serveur/http/message.h"

namespace qw {

struct Fige;

struct Requete {
  http::Demande brute;
  std::string ip;
  std::string chemin;  // the path, percent-decoded once
  std::map<std::string, std::string> variables;
  // Identity settled by the middleware.
  std::string client, appareil, qui;
  bool relais = false, arbitre_relais = false;
  // Asks to switch the connection to WebSocket (Upgrade and Connection fields), as the listener judged.
  bool mise_a_niveau = false;

  std::string entete(std::string_view nom) const;
  std::string methode() const { return std::string(brute.method_string()); }
  // First query parameter of that name, percent-decoded; empty when absent.
  std::string parametre(std::string_view nom) const;
  std::string cookie(std::string_view nom) const;
  std::string cible() const { return std::string(brute.target()); }
};

struct Reponse {
  http::status statut = http::status::ok;
  std::string type;
  std::string corps;
  std::optional<std::filesystem::path> fichier;  // a file reply streams this file instead of corps
  std::vector<std::pair<std::string, std::string>> entetes;
  bool gzip = false;
  // Set for a reply built from a cached answer: its body, tag and gzip form, made once.
  std::shared_ptr<const Fige> fige;

  void poser(const std::string& nom, const std::string& valeur);
  std::string entete(const std::string& nom) const;
};

// An HTTP status answered as it stands: no JSON mapping, no cache, no cookie.
struct ErreurHttp : std::runtime_error {
  http::status statut;
  explicit ErreurHttp(http::status s, const std::string& texte = "") : std::runtime_error(texte), statut(s) {}
};

// A reply decided before any handler runs (a refused relay, a refused origin).
struct ReponseImmediate : std::exception {
  Reponse reponse;
  explicit ReponseImmediate(Reponse r) : reponse(std::move(r)) {}
};

Reponse reponse_texte(http::status statut, const std::string& texte);

// Percent-decoding, once; nullopt when a '%' is not followed by two hexadecimal digits.
std::optional<std::string> decoder_pourcent(std::string_view texte, bool plus_en_blanc = false);
// Invalid UTF-8 sequences become U+FFFD.
std::string utf8_valide(std::string_view texte);
bool est_utf8(std::string_view texte);
std::string encoder_pourcent(std::string_view texte);
std::string sans_blancs(std::string_view texte);
// The first n characters (code points) of a UTF-8 text.
std::string couper_utf8(const std::string& texte, std::size_t n);
// A Content-Type naming JSON, with or without parameters ("application/json; charset=utf-8").
bool type_json(std::string_view type_contenu);

}  // namespace qw
