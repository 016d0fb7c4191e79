// The Host and Origin verdicts worked out again without the server's parser: the authority read as an
// URL spells it, each address by the C library's own reader. Forms the server may take either way
// without harm (a bracketed IPv4, a zone id, an empty or out-of-range port, characters an URL escapes)
// give no verdict.
#pragma once

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

enum class Verdict { non, oui, indecis };

struct Autorite {
  std::string hote;  // lower case, brackets removed
  unsigned port = 80;
  bool crochets = false;
  bool douteuse = false;  // a form with no verdict of its own
};

inline std::string en_minuscules(std::string_view texte) {
  std::string r(texte);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// "name[:port]" or "[v6][:port]"; none when the text cannot be an authority without user info.
inline std::optional<Autorite> lire_autorite(std::string_view texte) {
  const std::string bas = en_minuscules(texte);
  Autorite a;
  std::string_view reste = bas;
  if (reste.starts_with('[')) {
    const auto fin = reste.find(']');
    if (fin == std::string_view::npos) return std::nullopt;
    a.hote = std::string(reste.substr(1, fin - 1));
    a.crochets = true;
    reste.remove_prefix(fin + 1);
    if (!reste.empty() && reste.front() != ':') return std::nullopt;
  } else {
    const auto deux_points = reste.find(':');
    if (deux_points != std::string_view::npos && reste.find(':', deux_points + 1) != std::string_view::npos)
      return std::nullopt;
    a.hote = std::string(reste.substr(0, deux_points));
    reste = deux_points == std::string_view::npos ? std::string_view() : reste.substr(deux_points);
  }
  if (a.hote.empty()) return std::nullopt;
  if (!reste.empty()) {
    const auto chiffres = reste.substr(1);
    if (chiffres.size() > 5 ||
        !std::all_of(chiffres.begin(), chiffres.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    if (chiffres.empty()) {
      a.douteuse = true;
    } else {
      a.port = static_cast<unsigned>(std::stoul(std::string(chiffres)));
      if (a.port > 65535) a.douteuse = true;
    }
  }
  if (!std::all_of(a.hote.begin(), a.hote.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
      }))
    a.douteuse = true;
  return a;
}

// The 16 bytes of an IPv6 address, an IPv4 one mapped; none when the text is neither.
inline std::optional<std::array<unsigned char, 16>> octets_adresse(const std::string& texte, bool v6) {
  std::array<unsigned char, 16> a{};
  if (v6) {
    if (inet_pton(AF_INET6, texte.c_str(), a.data()) != 1) return std::nullopt;
    return a;
  }
  a[10] = a[11] = 0xff;
  if (inet_pton(AF_INET, texte.c_str(), a.data() + 12) != 1) return std::nullopt;
  return a;
}

inline bool v4_mappee(const std::array<unsigned char, 16>& a) {
  return std::all_of(a.begin(), a.begin() + 10, [](unsigned char o) { return o == 0; }) && a[10] == 0xff &&
         a[11] == 0xff;
}

// Does the Host name this server: "localhost", a loopback address, `locale` or one of `interfaces`?
inline Verdict hote_de_ce_serveur(std::string_view hote, const std::string& locale,
                                  const std::vector<std::string>& interfaces) {
  const auto a = lire_autorite(hote);
  if (!a) return Verdict::non;
  if (a->hote.find('%') != std::string::npos) return Verdict::indecis;
  const bool v6 = a->hote.find(':') != std::string::npos;
  if (a->crochets != v6) return a->crochets ? Verdict::indecis : Verdict::non;
  const Verdict si_oui = a->douteuse ? Verdict::indecis : Verdict::oui;
  if (!a->crochets && a->hote == "localhost") return si_oui;
  const auto octets = octets_adresse(a->hote, v6);
  if (!octets) return Verdict::non;
  const bool mappee = v4_mappee(*octets);
  const bool boucle =
      mappee ? (*octets)[12] == 127
             : std::all_of(octets->begin(), octets->end() - 1, [](unsigned char o) { return o == 0; }) &&
                   octets->back() == 1;
  if (boucle) return si_oui;
  std::vector<std::string> siennes = interfaces;
  siennes.push_back(locale);
  for (const auto& s : siennes) {
    const auto o = octets_adresse(s, s.find(':') != std::string::npos);
    if (o && *o == *octets) return si_oui;
  }
  return Verdict::non;
}

// Is the Origin "http://" and the very host and port of the Host, nothing more?
inline Verdict origine_du_serveur(std::string_view origine, std::string_view hote) {
  const std::string bas = en_minuscules(origine);
  if (!std::string_view(bas).starts_with("http://")) return Verdict::non;
  const std::string_view autorite = std::string_view(bas).substr(7);
  if (autorite.find_first_of("/?#@") != std::string_view::npos) return Verdict::non;
  const auto de_l_origine = lire_autorite(autorite);
  const auto du_serveur = lire_autorite(hote);
  if (!de_l_origine || !du_serveur) return Verdict::non;
  const bool memes = de_l_origine->hote == du_serveur->hote && de_l_origine->port == du_serveur->port;
  if (de_l_origine->douteuse || du_serveur->douteuse) return Verdict::indecis;
  // A bracketed text that is no IPv6 address ("[::ffff:063.0.0.1]") names no host: the URL parser
  // refusing that Origin harms nobody, and the Host is refused already.
  if (du_serveur->crochets && !octets_adresse(du_serveur->hote, true))
    return memes ? Verdict::indecis : Verdict::non;
  return memes ? Verdict::oui : Verdict::non;
}

// A verdict given agrees with the server's.
inline bool concorde(Verdict attendu, bool accepte) {
  return attendu == Verdict::indecis || (attendu == Verdict::oui) == accepte;
}

}  // namespace fuzz
