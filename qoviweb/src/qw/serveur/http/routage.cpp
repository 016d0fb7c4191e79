/*
 * Matches request paths against route patterns that are cut into pieces when the route is
 * registered. The Motif constructor does the cutting, essayer consumes a path piece by piece with
 * backtracking, and Routeur tries its routes of the right method in the order they were added.
 * Paths are compared byte for byte without decoding, and a match has to use the whole path.
 */
#include "serveur/http/routage.h"

#include <stdexcept>

namespace qw {
namespace {

// "[a-z_]+" to the set of its bytes.
std::string classe_de(const std::string& expression) {
  // An empty result tells the constructor that the expression is no class, and it is then taken as
  // literal text. Ranges are expanded, so "[a-c_]+" gives "abc_", and a '-' that closes the
  // brackets stands for itself.
  if (expression.size() < 4 || expression.front() != '[' || !expression.ends_with("]+")) return "";
  std::string octets;
  const auto interieur = expression.substr(1, expression.size() - 3);
  for (std::size_t i = 0; i < interieur.size(); ++i) {
    if (i + 2 < interieur.size() && interieur[i + 1] == '-') {
      for (char c = interieur[i]; c <= interieur[i + 2]; ++c) octets += c;
      i += 2;
    } else {
      octets += interieur[i];
    }
  }
  return octets;
}

}  // namespace

// For example "/{page:[a-z_]+}.html" becomes three pieces: the text "/", the variable page with
// its class, and the text ".html".
Motif::Motif(const std::string& motif) {
  std::size_t i = 0;
  while (i < motif.size()) {
    const auto ouvre = motif.find('{', i);
    if (ouvre != i) {
      morceaux_.push_back({motif.substr(i, ouvre - i), "", "", false});
      // With no '{' left, the piece just added took all the remaining text and the pattern is
      // finished.
      if (ouvre == std::string::npos) break;
    }
    const auto ferme = motif.find('}', ouvre);
    if (ferme == std::string::npos) throw std::invalid_argument("Motif de route invalide : " + motif);
    const auto corps = motif.substr(ouvre + 1, ferme - ouvre - 1);
    const auto deux_points = corps.find(':');
    Morceau m{"", corps.substr(0, deux_points), "", false};
    if (deux_points != std::string::npos) {
      const auto expression = corps.substr(deux_points + 1);
      m.classe = classe_de(expression);
      if (m.classe.empty()) {
        m.litteral = expression;
        m.variable_litterale = true;
      }
    }
    morceaux_.push_back(m);
    i = ferme + 1;
  }
}

bool Motif::essayer(std::size_t i, std::string_view reste, std::map<std::string, std::string>& vars) const {
  if (i == morceaux_.size()) return reste.empty();
  const auto& m = morceaux_[i];
  if (m.nom.empty() || m.variable_litterale) {
    if (!reste.starts_with(m.litteral)) return false;
    if (!m.nom.empty()) vars[m.nom] = m.litteral;
    return essayer(i + 1, reste.substr(m.litteral.size()), vars);
  }
  // Takes the longest run allowed, then gives back one byte at a time until the remaining pieces
  // fit. With "{nom}.js" and "a.js" the run starts at four bytes and ends as "a". It never shrinks
  // to zero, so a variable cannot be empty.
  std::size_t n = 0;
  while (n < reste.size() &&
         (m.classe.empty() ? reste[n] != '/' : m.classe.find(reste[n]) != std::string::npos))
    ++n;
  for (; n >= 1; --n) {
    vars[m.nom] = std::string(reste.substr(0, n));
    if (essayer(i + 1, reste.substr(n), vars)) return true;
  }
  vars.erase(m.nom);
  return false;
}

std::optional<std::map<std::string, std::string>> Motif::comparer(std::string_view chemin) const {
  std::map<std::string, std::string> vars;
  if (essayer(0, chemin, vars)) return vars;
  return std::nullopt;
}

void Routeur::ajouter(http::verb methode, const std::string& motif, Gestionnaire handler) {
  routes_.push_back({methode, Motif(motif), std::move(handler)});
}

const Gestionnaire* Routeur::trouver(http::verb methode, std::string_view chemin,
                                     std::map<std::string, std::string>& variables) const {
  for (const auto& route : routes_) {
    if (route.methode != methode) continue;
    if (auto vars = route.motif.comparer(chemin)) {
      variables = std::move(*vars);
      // Points into routes_, and a later ajouter may move its elements: register all routes before
      // keeping such a pointer. variables is written only on a match.
      return &route.handler;
    }
  }
  return nullptr;
}

}  // namespace qw
