#include "driver_check.h"

#include <cxxabi.h>
#include <signal.h>

#include <fmt/format.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <typeinfo>

#include "brislog/json_ligne.h"
#include "fichier/odbc/odbc.h"
#include "fichier/stockage/acces.h"
#include "fichier/tournoi.h"
#include "xni/unicode.h"

namespace qovi::db::driver_check {

namespace fs = std::filesystem;

namespace {

// The class of an error as the child reports it: "ErreurOdbc", "runtime_error".
std::string nom_classe(const std::exception& e) {
  int etat = 0;
  std::unique_ptr<char, void (*)(void*)> nom(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &etat),
                                             std::free);
  std::string complet = etat == 0 && nom ? nom.get() : typeid(e).name();
  auto fin = complet.rfind("::");
  return fin == std::string::npos ? complet : complet.substr(fin + 2);
}

void lire(const fs::path& fichier) {
  Tournoi t(fichier, true);
  try {
    t.liste_joueurs();
  } catch (...) {
    t.close();  // a failing close is what the child then reports
    throw;
  }
  t.close();
}

bool version_valide(std::string_view v) {
  return !v.empty() && v.find_first_not_of("0123456789.") == std::string_view::npos && v.front() != '.' &&
         v.back() != '.';
}

}  // namespace

std::vector<std::string> _commande(const fs::path& fichier) {
  return {common3::executable_courant().string(), std::string(ARG), fichier.string()};
}

Resultat interpreter(const common3::ResultatProcessus& r, int delai) {
  if (r.delai_depasse) return {false, fmt::format("le pilote Access ne répond pas (plus de {} s)", delai)};
  if (r.code == 0) return {true, "correct"};
  if (r.code == 2) {
    std::string texte(common3::xni::trim(common3::reparer_utf8(r.sortie)));
    return {true, texte.empty() ? "erreur" : texte};
  }
  if (r.signal == SIGSEGV || r.signal == SIGBUS)
    return {false, "le pilote Access a planté (violation d'accès)"};
  if (r.signal)
    return {false, fmt::format("le pilote Access s'est arrêté anormalement (signal {})", *r.signal)};
  return {false, fmt::format("le pilote Access s'est arrêté anormalement (code 0x{:08X})",
                             static_cast<std::uint32_t>(r.code.value_or(0)))};
}

Resultat tester(const fs::path& fichier, int delai) {
  common3::Commande c;
  try {
    c.argv = _commande(fichier);
    c.delai = std::chrono::seconds(delai);
    return interpreter(common3::lancer(c), delai);
  } catch (const common3::ErreurProcessus& e) {
    return {true, fmt::format("test impossible ({}) : ouverture tentée quand même", e.what())};
  }
}

int executer(const fs::path& fichier) {
  try {
    lire(fichier);
    return 0;
  } catch (const std::exception& e) {
    std::cout << nom_classe(e) << " : " << e.what() << std::endl;
    return 2;
  }
}

std::string pilote_access() {
  std::string nom = pilote_courant();
  // A library path given instead of a registered name is the driver itself.
  auto bibliotheque =
      fs::path(nom).has_parent_path() ? std::optional<std::string>(nom) : bibliotheque_pilote(nom);
  if (!bibliotheque) return nom + " : introuvable (pilote non installé ?)";
  std::string version = _version(chercher_bibliotheque_pilote(*bibliotheque));
  return fmt::format("{} {} ({})", nom, version.empty() ? "(version inconnue)" : version, *bibliotheque);
}

std::string _version(const fs::path& chemin) {
  std::error_code ec;
  fs::path reel = fs::canonical(chemin, ec);
  if (ec) return "";
  std::string nom = reel.filename().string();
  auto so = nom.find(".so");
  if (so == std::string::npos) return "";
  if (so + 3 < nom.size() && nom[so + 3] == '.' && version_valide(std::string_view(nom).substr(so + 4)))
    return nom.substr(so + 4);
  auto tiret = nom.rfind('-', so);
  if (tiret != std::string::npos && version_valide(std::string_view(nom).substr(tiret + 1, so - tiret - 1)))
    return nom.substr(tiret + 1, so - tiret - 1);
  return "";
}

}  // namespace qovi::db::driver_check
