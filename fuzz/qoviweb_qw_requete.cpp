// A device API request as the server reads it: raw HTTP parsed by Beast with the listener's limits,
// the Host and Origin checks the listener and the application make, then its query, cookies and
// JSON body taken by the helpers the handlers use. Each gives a value or the bad-request refusal; a
// query value is valid UTF-8, and percent-encoding a decoded text decodes back to it. The Host and
// Origin verdicts agree with the same rules applied to an independent reading of both headers.
#include <boost/beast/http.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "acces/base/erreurs.h"
#include "commun/exiger.h"
#include "commun/hote_independant.h"
#include "groupe/reseau/adresses_locales.h"
#include "serveur/api/identite.h"
#include "serveur/garde/garde.h"
#include "serveur/http/conversions.h"
#include "serveur/http/ecoute.h"
#include "serveur/http/requete.h"
#include "serveur/http/transport.h"

using namespace qw;

namespace {

void champs(const json& corps) {
  for (const char* cle : {"ronde", "table", "blanc", "noir", "ref", "res", "tag", "absent", "pointe"}) {
    try {
      champ_entier(corps, cle);
    } catch (const Refus&) {
    }
    try {
      champ_entier_optionnel(corps, cle);
    } catch (const Refus&) {
    }
    try {
      champ_texte(corps, cle);
      champ_verite(corps, cle);
    } catch (const Refus&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  boost::beast::http::request_parser<boost::beast::http::string_body> lecteur;
  const Limites limites;
  lecteur.eager(true);
  lecteur.header_limit(static_cast<std::uint32_t>(limites.entetes));
  lecteur.body_limit(limites.corps_autres);
  boost::beast::error_code erreur;
  lecteur.put(boost::asio::buffer(octets.data(), octets.size()), erreur);
  if (erreur || !lecteur.is_header_done()) {
    // Not a request: its bytes still go through the text helpers as a query or path would.
    if (const auto d = decoder_pourcent(octets, true)) {
      if (decoder_pourcent(encoder_pourcent(*d)) != *d) std::abort();
    }
    if (!est_utf8(utf8_valide(octets))) std::abort();
    try {
      entier_texte(std::string(octets));
    } catch (const Refus&) {
    }
    return 0;
  }
  auto brute = lecteur.release();
  Requete r = requete_recue(brute, "192.168.1.20");
  static const std::vector<std::string> interfaces = groupe::adresses_locales();
  if (const auto hote = r.brute.find(http::field::host))
    fuzz::exiger(fuzz::concorde(fuzz::hote_de_ce_serveur(*hote, "192.168.1.10", interfaces),
                                hote_accepte(*hote, boost::asio::ip::make_address("192.168.1.10"))));
  const auto origine = r.brute.find(http::field::origin);
  const auto attendu = !origine
                           ? fuzz::Verdict::oui
                           : fuzz::origine_du_serveur(*origine, r.brute.find(http::field::host).value_or(""));
  fuzz::exiger(fuzz::concorde(attendu, origine_acceptee(r)));
  // The path as a route variable would take it, the router aside.
  r.variables["tag"] = r.chemin;
  for (const char* nom : {"ronde", "tag", "client"}) {
    if (!est_utf8(r.parametre(nom))) std::abort();
    r.cookie(nom);
  }
  try {
    entier_texte(r.parametre("ronde"));
  } catch (const Refus&) {
  }
  try {
    decoder_variable(r, "tag");
  } catch (const Refus&) {
  }
  const auto corps = json::parse(r.brute.body(), nullptr, false);
  if (!corps.is_discarded() && corps.is_object()) champs(corps);
  return 0;
}
