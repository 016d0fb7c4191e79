/*
 * Decides from the text of the Host and Origin headers whether a request is meant for this server,
 * and adds framing limits to HTML replies. Both checks go through one parser of host and port, so
 * they agree on case, brackets and the default port. Malformed input gives no host, which both
 * treat as a refusal.
 */
#include "serveur/garde/garde.h"

#include <algorithm>
#include <boost/url/parse.hpp>
#include <optional>

#include "groupe/reseau/adresses_locales.h"
#include "xni/unicode.h"

namespace qw {
namespace ip = boost::asio::ip;

namespace {

struct HotePort {
  std::string hote;
  unsigned port = 80;
};

// "name", "name:port", "[v6]" or "[v6]:port", lower-cased, brackets removed; none when malformed.
std::optional<HotePort> decouper_hote(std::string_view texte) {
  const auto bas = common3::xni::minuscules_ascii(texte);
  std::string_view reste = bas;
  HotePort r;
  std::string_view port;
  if (reste.starts_with("[")) {
    const auto fin = reste.find(']');
    if (fin == std::string_view::npos) return std::nullopt;
    r.hote = std::string(reste.substr(1, fin - 1));
    reste.remove_prefix(fin + 1);
    // After the bracket only a port may follow: "[::1]x" is refused.
    if (!reste.empty() && !reste.starts_with(":")) return std::nullopt;
    if (!reste.empty()) port = reste.substr(1);
  } else {
    // An IPv6 address without brackets is cut at its first colon and fails below: "::1" leaves an
    // empty host.
    const auto deux_points = reste.find(':');
    r.hote = std::string(reste.substr(0, deux_points));
    if (deux_points != std::string_view::npos) port = reste.substr(deux_points + 1);
  }
  if (r.hote.empty()) return std::nullopt;
  if (!port.empty()) {
    // Five digits at most keep stoul within range.
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    r.port = static_cast<unsigned>(std::stoul(std::string(port)));
  }
  return r;
}

ip::address sans_v4_masquee(const ip::address& a) {
  if (a.is_v6() && a.to_v6().is_v4_mapped()) return ip::make_address_v4(ip::v4_mapped, a.to_v6());
  return a;
}

}  // namespace

bool hote_accepte(std::string_view hote, const ip::address& locale) {
  const auto hp = decouper_hote(hote);
  if (!hp) return false;
  if (hp->hote == "localhost") return true;
  boost::system::error_code ec;
  // make_address reads literals and looks up no name, so any name but "localhost" ends in `ec`.
  const auto adresse = sans_v4_masquee(ip::make_address(hp->hote, ec));
  if (ec) return false;
  if (adresse.is_loopback() || adresse == sans_v4_masquee(locale)) return true;
  // Read at each call: a hotspot or a cable may come up while the server runs.
  const auto locales = groupe::adresses_locales();
  return std::find(locales.begin(), locales.end(), adresse.to_string()) != locales.end();
}

bool meme_origine(std::string_view origine, std::string_view hote) {
  const auto url = boost::urls::parse_absolute_uri(origine);
  // "null", sent by pages without an origin of their own, is no absolute URI and fails at the
  // parse.
  if (!url || common3::xni::minuscules_ascii(std::string(url->scheme())) != "http" || !url->has_authority() ||
      url->has_userinfo() || !url->encoded_path().empty() || url->has_query() || url->has_fragment())
    return false;
  const auto de_l_origine = decouper_hote(std::string(url->encoded_authority()));
  const auto du_serveur = decouper_hote(hote);
  return de_l_origine && du_serveur && de_l_origine->hote == du_serveur->hote &&
         de_l_origine->port == du_serveur->port;
}

void cadres_maison(Reponse& reponse) {
  if (!reponse.type.starts_with("text/html")) return;
  // An existing policy is extended, not replaced, so its own directives stay in force.
  const auto politique = reponse.entete("Content-Security-Policy");
  const std::string ajout = "frame-ancestors 'self'";
  reponse.poser("Content-Security-Policy", politique.empty() ? ajout : politique + "; " + ajout);
  reponse.poser("X-Frame-Options", "SAMEORIGIN");
}

}  // namespace qw
