// Route patterns with variables: "{nom}" takes one or more characters but "/", "{nom:[a-z_]+}" a
// run of one character class, "{nom:liste}" exactly that text. First registered match wins.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "serveur/http/reponse_json.h"

namespace qw {

class Motif {
 public:
  explicit Motif(const std::string& motif);
  std::optional<std::map<std::string, std::string>> comparer(std::string_view chemin) const;

 private:
  struct Morceau {
    std::string litteral;  // fixed text, or the literal value of a "{nom:texte}" variable
    std::string nom;       // empty for fixed text
    std::string classe;    // allowed bytes; empty means "anything but /"
    bool variable_litterale = false;
  };
  bool essayer(std::size_t i, std::string_view reste, std::map<std::string, std::string>& vars) const;
  std::vector<Morceau> morceaux_;
};

class Routeur {
 public:
  void ajouter(http::verb methode, const std::string& motif, Gestionnaire handler);
  // The handler and its variables, or null when no route matches.
  const Gestionnaire* trouver(http::verb methode, std::string_view chemin,
                              std::map<std::string, std::string>& variables) const;

 private:
  struct Route {
    http::verb methode;
    Motif motif;
    Gestionnaire handler;
  };
  std::vector<Route> routes_;
};

}  // namespace qw
