#include "serveur/garde/garde.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <boost/url/parse.hpp>
#include <memory>
#include <optional>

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
    if (!reste.empty() && !reste.starts_with(":")) return std::nullopt;
    if (!reste.empty()) port = reste.substr(1);
  } else {
    const auto deux_points = reste.find(':');
    r.hote = std::string(reste.substr(0, deux_points));
    if (deux_points != std::string_view::npos) port = reste.substr(deux_points + 1);
  }
  if (r.hote.empty()) return std::nullopt;
  if (!port.empty()) {
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    r.port = static_cast<unsigned>(std::stoul(std::string(port)));
  }
  return r;
}

std::optional<ip::address> adresse_de(const sockaddr* sa) {
  if (!sa) return std::nullopt;
  if (sa->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(sa);
    return ip::address_v4(ntohl(v4->sin_addr.s_addr));
  }
  if (sa->sa_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(sa);
    ip::address_v6::bytes_type octets;
    std::copy(std::begin(v6->sin6_addr.s6_addr), std::end(v6->sin6_addr.s6_addr), octets.begin());
    return ip::address_v6(octets);
  }
  return std::nullopt;
}

// Read at each call: a hotspot or a cable may come up while the server runs.
bool adresse_d_interface(const ip::address& cherchee) {
  ifaddrs* liste = nullptr;
  if (getifaddrs(&liste) != 0) return false;
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> garde(liste, freeifaddrs);
  for (const ifaddrs* i = liste; i; i = i->ifa_next)
    if (const auto a = adresse_de(i->ifa_addr); a && *a == cherchee) return true;
  return false;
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
  const auto adresse = sans_v4_masquee(ip::make_address(hp->hote, ec));
  if (ec) return false;
  return adresse.is_loopback() || adresse == sans_v4_masquee(locale) || adresse_d_interface(adresse);
}

bool meme_origine(std::string_view origine, std::string_view hote) {
  const auto url = boost::urls::parse_absolute_uri(origine);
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
  const auto politique = reponse.entete("Content-Security-Policy");
  const std::string ajout = "frame-ancestors 'self'";
  reponse.poser("Content-Security-Policy", politique.empty() ? ajout : politique + "; " + ajout);
  reponse.poser("X-Frame-Options", "SAMEORIGIN");
}

}  // namespace qw
