// What a group member takes from another PC, as the server parses it: header texts (decoded, and
// coded back to the same), ids, addresses, names, member lines of the state file (a line written
// from one that parses parses again to the same member), the items of a JSON message, and a
// group code sealed for a member: it opens for that member only, and no other text opens as one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "groupe/fichier_etat.h"
#include "groupe/membre.h"
#include "groupe/reseau/signature.h"
#include "xni/unicode.h"

using namespace qw::groupe;

namespace {

void message_json(const std::string& texte) {
  const auto d = qw::Json::parse(texte, nullptr, false);
  if (d.is_discarded()) return;
  en_texte(d);
  if (!d.is_object()) return;
  for (const char* cle : {"id", "nom", "adresse", "code", "version"}) texte_de(d, cle);
  _entree(d);
  Membre::depuis_public(d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider d(data, size);
  const std::string a = d.ConsumeRandomLengthString(256);
  const std::string b = d.ConsumeRemainingBytesAsString();

  const std::string decode = decoder_entete(a);
  if (common3::xni::utf8_valide(decode) && decoder_entete(coder_entete(decode)) != decode) std::abort();
  id_valide(a);
  adresse_valide(a);
  adresse_expediteur(a, b);
  nonce_valide(a);
  nom_propre(a);

  if (const auto m = lire_ligne_membre(b)) {
    const auto relu = lire_ligne_membre(ligne_membre(*m));
    if (!relu || ligne_membre(*relu) != ligne_membre(*m)) std::abort();
  }
  message_json(b);
  static const auto identite = nouvelle_identite();
  if (ouvrir_code(identite.first, "groupe", "membre", b)) std::abort();
  const std::string scelle = sceller_code(cle_chiffrement(identite.first), "groupe", "membre", a);
  if (ouvrir_code(identite.first, "groupe", "membre", scelle) != a) std::abort();
  return 0;
}
