// The group state file beside the event file, as a restarted companion reads it (`lire_etat_groupe`)
// and then writes it back (`ecrire_etat_groupe`): a state or none, or the format's error. Written and
// read again, the group, its code, this companion's key, the members (with when each tag was first seen)
// and the group's changes stay as they were read, and
// from the first rewrite on the file stays the same, byte for byte.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "groupe/fichier_etat.h"
#include "xni_document.h"

namespace fs = std::filesystem;
using namespace qw::groupe;

namespace {

const fs::path& dossier() {
  static const fs::path d = [] {
    std::string modele = (fs::temp_directory_path() / "fuzz-etat-groupe-XXXXXX").string();
    if (!::mkdtemp(modele.data())) std::abort();
    return fs::path(modele);
  }();
  return d;
}

std::string octets(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

std::string membres(const EtatGroupe& e) {
  std::string lignes;
  for (const auto& m : e.membres) lignes += ligne_membre(m) + "\n";
  return lignes;
}

// A value the format cannot quote is refused where it is typed; a file edited by hand may still hold one,
// and only then may writing it back fail.
bool tout_enregistrable(const EtatGroupe& e) {
  for (const auto* v : {&e.id, &e.nom, &e.code, &e.code_precedent, &e.moi.id, &e.moi.nom, &e.cle_privee})
    if (!enregistrable(*v)) return false;
  for (const auto& m : e.membres)
    if (!enregistrable(ligne_membre(m))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lu = dossier() / "web_event.xni", ecrit = dossier() / "ecrit.xni",
             reecrit = dossier() / "reecrit.xni";
  std::ofstream(lu, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::optional<EtatGroupe> etat;
  try {
    etat = lire_etat_groupe(lu.string());
  } catch (const std::runtime_error&) {  // the format's error, or a text that is not UTF-8
    return 0;
  }
  if (!etat) return 0;
  try {
    ecrire_etat_groupe(ecrit.string(), *etat);
  } catch (const common3::XniError&) {
    if (tout_enregistrable(*etat)) std::abort();
    return 0;
  }
  const auto relu = lire_etat_groupe(ecrit.string());
  if (!relu || relu->id != etat->id || relu->nom != etat->nom || relu->code != etat->code ||
      relu->code_precedent != etat->code_precedent || relu->cle_privee != etat->cle_privee ||
      relu->parrain != etat->parrain || relu->admission != etat->admission || relu->moi.id != etat->moi.id ||
      membres(*relu) != membres(*etat) || relu->actes != etat->actes || relu->vus_actes != etat->vus_actes ||
      relu->ordre_actes != etat->ordre_actes || relu->ordre_code != etat->ordre_code ||
      relu->attributions != etat->attributions)
    std::abort();
  ecrire_etat_groupe(reecrit.string(), *relu);
  if (octets(reecrit) != octets(ecrit)) std::abort();
  return 0;
}
