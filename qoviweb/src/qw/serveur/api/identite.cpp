#include "serveur/api/identite.h"

#include <boost/url/parse.hpp>

#include "groupe/groupe.h"
#include "hachage.h"
#include "serveur/garde/garde.h"
#include "serveur/http/reponse_json.h"
#include "sessions.h"
#include "xni/unicode.h"

namespace qw {
namespace {

using qw::groupe::H_ARBITRE;
using qw::groupe::H_CLIENT;
using qw::groupe::H_RELAIS;

std::string decoder_entete(const std::string& valeur) {
  return utf8_valide(decoder_pourcent(valeur).value_or(valeur));
}

}  // namespace

bool identifier(Requete& requete, qw::groupe::Groupe& groupe, const std::string& cle_etiquettes) {
  bool nouveau = false;
  if (!requete.entete(H_RELAIS).empty()) {
    // Relays come only from members of this server's group; a server alone accepts none.
    const auto acces = groupe.authentifier(requete);
    if (!acces.accepte) {
      json corps = {{"erreur", "Relais refusé (groupe). / Relay refused."}};
      // A member's request refused for its stamp alone (signed before our start, or by a clock off from
      // ours): our time lets it stamp the request again.
      if (acces.heure_refusee) corps["heure"] = groupe.horloge();
      auto refus = _json(corps, 403);
      if (acces.refus_pas_avant) throw RelaisRefuse(std::move(refus), *acces.refus_pas_avant);
      throw ReponseImmediate(std::move(refus));
    }
    requete.relais = true;
    // The group code alone makes no referee: the request must prove our referee password.
    // Nor does a member's word for a device whose logout we hold (the member may not have it yet).
    requete.arbitre_relais =
        requete.entete(H_ARBITRE) == "1" && acces.arbitre && !groupe.relais_d_un_sorti(requete);
    requete.client = requete.entete(H_CLIENT);
    if (requete.client.empty()) requete.client = "relais";
  } else {
    requete.client = requete.cookie(COOKIE);
    if (!forme_client(requete.client)) {
      requete.client = nouvel_id();
      nouveau = true;
    }
  }
  requete.appareil = couper_utf8(sans_blancs(decoder_entete(requete.entete(H_APPAREIL))), NOM_MAX);
  requete.qui = libelle(etiquette_publique(cle_etiquettes, requete.client), requete.appareil);
  return nouveau;
}

std::string page_appelante(const Requete& requete) {
  const auto page = couper_utf8(sans_blancs(decoder_entete(requete.entete(H_PAGE))), 300);
  if (page.starts_with("/")) return page;
  // The parsed URL views the header's text: the text must outlive it.
  const std::string referer = requete.entete("Referer");
  auto url = boost::urls::parse_uri_reference(referer);
  if (!url || url->encoded_path().empty() || !url->has_authority() ||
      std::string(url->encoded_authority()) != requete.entete("Host"))
    return "";
  std::string resultat(url->encoded_path());
  if (url->has_query() && !url->encoded_query().empty()) resultat += "?" + std::string(url->encoded_query());
  return resultat;
}

bool origine_acceptee(const Requete& requete) {
  if (!requete.brute.find(http::field::origin)) return true;
  return meme_origine(requete.entete("Origin"), requete.entete("Host"));
}

std::string etiquette_publique(const std::string& cle, const std::string& client) {
  return "p-" + hmac_sha256_hexa(cle, client).substr(0, 16);
}

}  // namespace qw
