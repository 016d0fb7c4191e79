// Signed requests between group members. The first half of the input makes a request the way a
// member sends one (its headers coded as the member codes them, signed with the group code and its
// identity key), written out and parsed again as the receiving server parses it: the signature and
// the member signature check out over what the server reads, and fail once the body changes. The
// rest of the input is a raw request whose signatures, keys and times the server checks: none of
// them holds under keys the sender never had.
#include <fuzzer/FuzzedDataProvider.h>

#include <boost/beast/http.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "groupe/membre.h"
#include "groupe/reseau/signature.h"
#include "serveur/http/requete.h"
#include "serveur/http/transport.h"
#include "sessions.h"

using namespace qw;
using namespace qw::groupe;
namespace bhttp = boost::beast::http;

namespace {

const std::string& cle_groupe() {
  static const std::string c(32, 'g');  // key derivation is slow on purpose: a fixed key stands for it
  return c;
}
const std::pair<std::string, std::string>& identite() {
  static const auto p = nouvelle_identite();
  return p;
}

std::optional<Requete> lire(std::string_view octets) {
  bhttp::request_parser<bhttp::string_body> lecteur;
  lecteur.eager(true);
  lecteur.body_limit(1 << 20);
  boost::beast::error_code erreur;
  lecteur.put(boost::asio::buffer(octets.data(), octets.size()), erreur);
  if (!erreur && lecteur.need_eof()) lecteur.put_eof(erreur);
  if (erreur || !lecteur.is_done()) return std::nullopt;
  auto brute = lecteur.release();
  return requete_recue(brute, "10.0.0.7");
}

std::string texte_signe_de(const Requete& r) {
  return texte_signe(r.methode(), r.cible(), r.brute.body(),
                     [&r](std::string_view nom) { return r.entete(nom); });
}

std::string hexa(FuzzedDataProvider& d, std::size_t n) {
  static const char* chiffres = "0123456789abcdef";
  std::string r;
  for (std::size_t i = 0; i < n; ++i) r += chiffres[d.ConsumeIntegralInRange(0, 15)];
  return r;
}

void demande_de_membre(FuzzedDataProvider& d) {
  const bhttp::verb methode = d.ConsumeBool() ? bhttp::verb::post : bhttp::verb::get;
  const std::string cible = "/" + coder_entete(d.ConsumeRandomLengthString(64));
  Entetes entetes{
      {std::string(H_GROUPE), hexa(d, 12)},
      {std::string(H_MEMBRE), hexa(d, 12)},
      {std::string(H_DESTINATAIRE), hexa(d, 12)},
      {std::string(H_NOM), coder_entete(d.ConsumeRandomLengthString(64))},
      {std::string(H_PORT), d.ConsumeBool() ? std::to_string(d.ConsumeIntegral<std::uint16_t>()) : ""},
      {std::string(H_HEURE), heure_entete(d.ConsumeFloatingPoint<double>())},
      {std::string(H_NONCE), hexa(d, 32)}};
  if (d.ConsumeBool()) {
    entetes.emplace_back(H_CLIENT, hexa(d, 24));
    entetes.emplace_back(H_ARBITRE, d.ConsumeBool() ? "1" : "0");
    entetes.emplace_back(H_RELAIS, "1");
    entetes.emplace_back(H_APPAREIL, coder_entete(d.ConsumeRandomLengthString(64)));
  }
  if (d.ConsumeBool()) entetes.emplace_back(H_DEFI, hexa(d, 32));
  const std::string corps = d.ConsumeRandomLengthString(512);
  const std::string cle_arbitre(32, 'a');
  signer(entetes, cle_groupe(), bhttp::to_string(methode), cible, corps, cle_arbitre, identite().first);

  // As the member's HTTP client writes it.
  bhttp::request<bhttp::string_body> envoi(methode, cible, 11);
  envoi.set(bhttp::field::host, "10.0.0.7:8080");
  for (const auto& [nom, valeur] : entetes) envoi.set(nom, valeur);
  envoi.set(bhttp::field::content_type, "application/json");
  envoi.body() = corps;
  envoi.keep_alive(false);
  envoi.prepare_payload();
  std::ostringstream flux;
  flux << envoi;

  auto recue = lire(flux.str());
  if (!recue) std::abort();
  const std::string texte = texte_signe_de(*recue);
  if (!mac_egal(recue->entete(H_SIGNATURE), signature_demande(cle_groupe(), texte)) ||
      !mac_egal(recue->entete(H_PREUVE), preuve_demande(cle_arbitre, texte)) ||
      !verifier_membre(identite().second, texte, recue->entete(H_SIGNATURE_MEMBRE)))
    std::abort();
  recue->brute.body() += "x";
  const std::string change = texte_signe_de(*recue);
  if (mac_egal(recue->entete(H_SIGNATURE), signature_demande(cle_groupe(), change)) ||
      verifier_membre(identite().second, change, recue->entete(H_SIGNATURE_MEMBRE)))
    std::abort();
}

void demande_brute(std::string_view octets) {
  const auto r = lire(octets);
  if (!r) return;
  const std::string texte = texte_signe_de(*r);
  if (mac_egal(r->entete(H_SIGNATURE), signature_demande(cle_groupe(), texte))) std::abort();
  if (verifier_membre(identite().second, texte, r->entete(H_SIGNATURE_MEMBRE))) std::abort();
  // The identity key a join or an arrival offers in its body, checked against the member signature.
  const auto corps = Json::parse(r->brute.body(), nullptr, false);
  if (corps.is_object() && corps.contains("membre") && corps["membre"].is_object()) {
    const std::string cle = texte_de(corps["membre"], "cle");
    if (cle_identite_valide(cle)) verifier_membre(cle, texte, r->entete(H_SIGNATURE_MEMBRE));
  }
  nonce_valide(r->entete(H_NONCE));
  nonce_valide(r->entete(H_DEFI));
  decoder_entete(r->entete(H_NOM));
  adresse_expediteur("10.0.0.7", r->entete(H_PORT));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t moitie = size / 2;
  FuzzedDataProvider d(data, moitie);
  demande_de_membre(d);
  demande_brute(std::string_view(reinterpret_cast<const char*>(data + moitie), size - moitie));
  return 0;
}
