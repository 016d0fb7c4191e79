// A model file received from someone else, import model (first byte even) or rule model (odd):
// its models, or a refusal the import shows (the settings reader's, or an encoding error). Each model written
// to a file of its own reads back equal; an import model then recognises a file's columns, a rule model is
// applied to an event.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "import_templates/import_templates.h"
#include "rule_templates/rule_templates.h"

using namespace qovi::db;

namespace {

// What `exporter` writes, then what `lire_fichier` takes from it; false when the writer refuses.
template <class M>
bool relu_egal(const M& m, void (*ecrire)(common3::XniFile&, const M&),
               M (*lire)(const common3::XniFile&, const std::string&), std::string_view prefixe) {
  common3::XniFile doc;
  std::string texte;
  try {
    ecrire(doc, m);
    texte = doc.dumps();
  } catch (const common3::XniError&) {
    return true;
  }
  const common3::XniFile relu = common3::loads(texte);
  for (const std::string& section : relu.sections()) {
    if (!section.starts_with(prefixe)) continue;
    return lire(relu, section) == m;
  }
  return false;
}

void imports(const std::filesystem::path& chemin) {
  import_templates::Modeles lus;
  try {
    lus = import_templates::lire_fichier(chemin);
  } catch (const std::runtime_error&) {
    return;
  }
  std::vector<std::string> colonnes{"Nom", "Prénom", "Date de naissance", "Tarif", "N° FFE"};
  for (const auto& [nom, m] : lus) {
    if (nom != m.nom) std::abort();
    if (!relu_egal(m, import_templates::_ecrire_modele, import_templates::_lire_modele,
                   import_templates::PREFIXE))
      std::abort();
    for (const auto& [cle, entete] : m.colonnes) colonnes.push_back(entete);
  }
  import_templates::reconnaitre(lus, colonnes);
}

void regles(const std::filesystem::path& chemin) {
  rule_templates::Modeles lus;
  try {
    lus = rule_templates::lire_fichier(chemin);
  } catch (const std::runtime_error&) {
    return;
  }
  const rule_templates::Tournois tournois{{"A", "/e/open_a.dade"}, {"B", "/e/jeunes_u12.dade"}};
  for (const auto& [nom, m] : lus) {
    if (nom != m.nom) std::abort();
    if (!relu_egal(m, rule_templates::_ecrire_modele, rule_templates::_lire_modele, rule_templates::PREFIXE))
      std::abort();
    const auto a = rule_templates::appliquer(m, tournois);
    rule_templates::generaliser(m.nom, a.regles, tournois);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto chemin =
      std::filesystem::temp_directory_path() / ("fuzz_modeles_" + std::to_string(::getpid()) + ".xni");
  {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  if (data[0] % 2 == 0)
    imports(chemin);
  else
    regles(chemin);
  return 0;
}
