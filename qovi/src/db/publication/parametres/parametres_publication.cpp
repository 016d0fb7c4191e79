/*
 * Reads and writes the two yes-or-no send options, kept as members of one object in the
 * tournament's public side file. Readers go through options and booleen_egal, so a missing or
 * wrongly typed value falls back to the default. Writers go through _definir_option, which changes
 * one member and leaves the others.
 */
#include "publication/parametres/parametres_publication.h"

#include "reference/complement.h"

namespace qovi::db::publication {

namespace {

// The send options' mapping; anything else counts as empty.
complement::Objet options(const std::filesystem::path& chemin) {
  complement::Objet o = complement::lire(chemin);
  auto it = o.find(std::string(CLE_OPTIONS));
  return it != o.end() && it->is_object() ? *it : complement::Objet::object();
}

// Only a real JSON boolean can match: 0 or "non" does not equal false.
bool booleen_egal(const complement::Objet& o, const char* cle, bool valeur) {
  auto it = o.find(cle);
  return it != o.end() && it->is_boolean() && it->get<bool>() == valeur;
}

}  // namespace

bool nettoyage_active(const std::filesystem::path& chemin) {
  // Asks for an explicit false, so damaged settings leave the cleaning on.
  return !booleen_egal(options(chemin), "nettoyer", false);
}

bool departage_manuel_actif(const std::filesystem::path& chemin) {
  return booleen_egal(options(chemin), "departage_manuel", true);
}

void _definir_option(const std::filesystem::path& chemin, const std::string& cle, bool oui) {
  complement::modifier(chemin, [&](complement::Objet& o) {
    auto& options = o[std::string(CLE_OPTIONS)];
    // A missing or wrongly typed value is replaced first, since indexing an array by name would
    // throw.
    if (!options.is_object()) options = complement::Objet::object();
    options[cle] = oui;
    return true;
  });
}

void definir_nettoyage(const std::filesystem::path& chemin, bool oui) {
  _definir_option(chemin, "nettoyer", oui);
}

void definir_departage_manuel(const std::filesystem::path& chemin, bool oui) {
  _definir_option(chemin, "departage_manuel", oui);
}

}  // namespace qovi::db::publication
