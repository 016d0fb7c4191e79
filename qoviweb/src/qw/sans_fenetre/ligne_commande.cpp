/*
 * Reads argv in two separate ways, both from index 1 since argv[0] is the program. The headless
 * reader answers with no value for whatever it refuses, leaving the message to its caller, while
 * the windowed reader throws with a text naming the argument at fault.
 */
#include "sans_fenetre/ligne_commande.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace qw {
namespace {

// The whole text as a number, or none: "12abc" is no port.
template <typename Nombre>
std::optional<Nombre> nombre(std::string_view texte) {
  Nombre valeur{};
  const auto fin = texte.data() + texte.size();
  // from_chars stops at the first character it can't use, so "80x" yields 80 with ou short of fin
  // and is refused.
  const auto [ou, erreur] = std::from_chars(texte.data(), fin, valeur);
  if (texte.empty() || erreur != std::errc() || ou != fin) return std::nullopt;
  return valeur;
}

constexpr std::string_view OPTIONS_SANS_FENETRE[] = {"--evenement", "--port", "--adresse", "--periode"};

}  // namespace

std::optional<LigneCommande> lire_ligne_commande(int argc, const char* const* argv) {
  LigneCommande options;
  bool sans_fenetre = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--sans-fenetre") {
      sans_fenetre = true;
      continue;
    }
    // Past this point an argument needs a value, so a last one standing alone is refused, known or
    // not.
    if (i + 1 >= argc) return std::nullopt;
    const std::string_view valeur = argv[++i];
    if (arg == "--evenement") {
      options.evenement = valeur;
    } else if (arg == "--port") {
      options.port = nombre<int>(valeur);
      if (!options.port || *options.port < 0 || *options.port > 65535) return std::nullopt;
    } else if (arg == "--adresse") {
      options.adresse = valeur;
      if (!groupe::adresse_valide(options.adresse + ":1")) return std::nullopt;
    } else if (arg == "--periode") {
      const auto periode = nombre<double>(valeur);
      // Written as a negated range because from_chars accepts "nan", which fails both comparisons
      // and so is refused.
      if (!periode || !(*periode > 0 && *periode <= 3600)) return std::nullopt;
      options.periode = *periode;
    } else {
      return std::nullopt;
    }
  }
  // Tested after the loop, so --sans-fenetre may stand anywhere on the line.
  if (!sans_fenetre || options.evenement.empty()) return std::nullopt;
  return options;
}

std::vector<std::string> lire_ligne_fenetre(int argc, const char* const* argv) {
  std::vector<std::string> fichiers;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--xni") {
      // Steps over the value, which would otherwise be listed as an event file.
      if (++i >= argc) throw std::invalid_argument("l'option --xni attend un fichier ou un dossier");
    } else if (std::find(std::begin(OPTIONS_SANS_FENETRE), std::end(OPTIONS_SANS_FENETRE), arg) !=
               std::end(OPTIONS_SANS_FENETRE)) {
      throw std::invalid_argument("l'option " + arg + " ne sert que sans fenêtre (--sans-fenetre)");
    } else if (arg.starts_with("-")) {
      throw std::invalid_argument("option inconnue : " + arg);
    } else {
      fichiers.push_back(arg);
    }
  }
  return fichiers;
}

}  // namespace qw
