/*
 * Holds what one companion knows of another and the rules for reading what the other sent.
 * Membre::depuis_public applies the address, name, entry-time and key checks to rebuild a record
 * from the form public_ writes. Exchanges then update that record: mesurer the clock offset,
 * publier the tournament list and its dates, joint and manque the state. horloges_decalees reads
 * the offsets back and words them for the user. No lock is taken here, so threads sharing a record
 * must be kept apart by the caller.
 */
#include "groupe/membre.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "groupe/reseau/signature.h"
#include "hachage.h"
#include "xni/unicode.h"

namespace qw::groupe {

namespace {

bool hex_minuscule(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// "%" is not in the set, so coder_entete escapes it too and decoder_entete can tell an escape from
// a literal sign.
bool non_reserve(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '-' || c == '~' || c == '/';
}

int valeur_hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the UTF-8 sequence that starts with `c` (1 for a stray byte, kept as is).
std::size_t longueur_utf8(unsigned char c) {
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string nouvel_id() {
  // A version-4 UUID's first 12 hex digits are all random bits.
  return hexa(octets_aleatoires(6));
}

bool id_valide(std::string_view id) {
  return id.size() == 12 && std::all_of(id.begin(), id.end(), hex_minuscule);
}

// Made absolute first so that a bare file name gets a real folder: run from /srv, "open.evt" gives
// /srv/web_open.evt.
std::string chemin_etat(const std::string& chemin_evenement) {
  const auto absolu = std::filesystem::absolute(chemin_evenement);
  return (absolu.parent_path() / ("web_" + absolu.filename().string())).string();
}

bool _egal(std::string_view a, std::string_view b) {
  // Starts at 1 on unequal lengths because the loop pads the shorter text with zero bytes: without
  // it, "a" and "a" followed by a NUL would compare equal. The loop covers the longer length and
  // has no early exit.
  unsigned difference = a.size() == b.size() ? 0 : 1;
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0u;
    const auto y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0u;
    difference |= x ^ y;
  }
  return difference == 0;
}

std::string en_texte(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

std::string texte_de(const Json& d, const char* cle) {
  const auto it = d.find(cle);
  return it != d.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double _entree(const Json& d) {
  if (!d.is_object()) return 0.0;
  const auto it = d.find("entree");
  if (it == d.end()) return 0.0;
  double v = 0.0;
  if (it->is_number()) {
    v = it->get<double>();
  } else if (it->is_string()) {
    const auto& s = it->get_ref<const std::string&>();
    const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be the number: "12.5" is read, "12.5s" gives 0.0.
    if (ec != std::errc() || fin != s.data() + s.size()) return 0.0;
  }
  // from_chars also accepts "inf" and "nan", and a NaN would break the ordering of the tuples rang
  // builds.
  return std::isfinite(v) ? v : 0.0;
}

bool adresse_valide(std::string_view adresse) {
  // Split at the last colon: an IPv6 address leaves colons in the host part, which the character
  // test then refuses.
  const auto deux_points = adresse.rfind(':');
  if (deux_points == std::string_view::npos || deux_points == 0) return false;
  const auto hote = adresse.substr(0, deux_points);
  const auto port = adresse.substr(deux_points + 1);
  const bool hote_ok = std::all_of(hote.begin(), hote.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
  });
  int numero = 0;
  const auto [fin, ec] = std::from_chars(port.data(), port.data() + port.size(), numero);
  // from_chars reads a minus sign, so it is the range test that refuses "-80". The emptiness test
  // must stay ahead of port.front().
  return hote_ok && !port.empty() && port.size() <= 5 && ec == std::errc() &&
         fin == port.data() + port.size() && numero >= 1 && numero <= 65535 && port.front() != '+';
}

std::string adresse_expediteur(const std::string& ip, const std::string& port) {
  const bool chiffres =
      !port.empty() && std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
  return chiffres ? ip + ":" + port : std::string();
}

std::string coder_entete(std::string_view texte) {
  std::string r;
  // Read as unsigned char so that bytes from 0x80 up print as two digits: "é" (C3 A9) becomes
  // "%C3%A9".
  for (unsigned char c : texte)
    r += non_reserve(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  return r;
}

std::string decoder_entete(std::string_view texte) {
  std::string r;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == '%' && i + 2 < texte.size() && valeur_hex(texte[i + 1]) >= 0 &&
        valeur_hex(texte[i + 2]) >= 0) {
      r += static_cast<char>(valeur_hex(texte[i + 1]) * 16 + valeur_hex(texte[i + 2]));
      i += 2;
    } else {
      r += texte[i];
    }
  }
  return r;
}

std::string nom_propre(std::string_view nom) {
  std::string r;
  std::size_t caracteres = 0;
  // The limit counts characters kept, not bytes, and dropped controls do not use it up. `n` is
  // capped to the bytes left, so a sequence cut short at the end is not read past it.
  for (std::size_t i = 0; i < nom.size() && caracteres < NOM_MEMBRE_MAX;) {
    const auto c = static_cast<unsigned char>(nom[i]);
    const std::size_t n = std::min(longueur_utf8(c), nom.size() - i);
    // C0 controls, DEL and the C1 controls (U+0080..U+009F, encoded C2 80..C2 9F).
    const bool controle =
        c < 0x20 || c == 0x7F || (c == 0xC2 && n == 2 && static_cast<unsigned char>(nom[i + 1]) < 0xA0);
    if (!controle) {
      r.append(nom.substr(i, n));
      ++caracteres;
    }
    i += n;
  }
  return r;
}

Json Membre::public_() const {
  return {{"id", id},         {"nom", nom}, {"adresse", adresse},
          {"entree", entree}, {"cle", cle}, {"chiffrement", chiffrement}};
}

Membre Membre::depuis_public(const Json& d) {
  auto adresse = texte_de(d, "adresse");
  if (!adresse_valide(adresse)) adresse.clear();
  Membre m(texte_de(d, "id"), nom_propre(texte_de(d, "nom")), std::move(adresse));
  m.entree = _entree(d);
  // A key that fails the check leaves its field empty; the rest of the member is still taken.
  if (const auto cle = texte_de(d, "cle"); cle_identite_valide(cle)) m.cle = cle;
  if (const auto cle = texte_de(d, "chiffrement"); cle_identite_valide(cle)) m.chiffrement = cle;
  return m;
}

std::tuple<double, std::string, std::string> Membre::rang() const {
  // An entry time of 0.0 means none is known; infinity places it after the dated members. The id
  // breaks ties between equal names.
  return {entree == 0.0 ? std::numeric_limits<double>::infinity() : entree, common3::xni::minuscules(nom),
          id};
}

void Membre::mesurer(double depart, double arrivee, double heure) {
  // Assumes the member read its clock halfway through the exchange: sent at 10, answered at 12
  // with clock 111, the round trip is 2 and the offset 111 - 11 = 100, positive when the member's
  // clock is ahead.
  mesures.emplace_back(arrivee - depart, heure - (depart + arrivee) / 2);
  if (mesures.size() > static_cast<std::size_t>(MESURES_HEURE)) mesures.erase(mesures.begin());
  ecart = std::min_element(mesures.begin(), mesures.end(), [](const auto& a, const auto& b) {
            return a.first < b.first;
          })->second;
}

std::vector<std::string> Membre::tags() const {
  std::vector<std::string> r;
  if (!tournois.is_array()) return r;
  for (const auto& t : tournois)
    if (t.is_object() && t.contains("tag") && t["tag"].is_string()) r.push_back(t["tag"].get<std::string>());
  return r;
}

void Membre::publier(const Json& liste, double maintenant) {
  // Must be read before `tournois` is replaced, as it tells which tags were already listed.
  const auto avant = tags();
  tournois = liste;
  std::map<std::string, double> dates;
  for (auto& tag : tags()) {
    const auto it = publies.find(tag);
    const bool deja = std::find(avant.begin(), avant.end(), tag) != avant.end();
    // A known date is kept; a tag listed before but undated gets 0.0; a new one gets `maintenant`.
    // Since `publies` is rebuilt from the new list alone, a tag that disappears and later returns
    // is dated afresh.
    dates.emplace(std::move(tag), it != publies.end() ? it->second : deja ? 0.0 : maintenant);
  }
  publies = std::move(dates);
}

double Membre::publie(const std::string& tag) const {
  const auto it = publies.find(tag);
  return it == publies.end() ? 0.0 : it->second;
}

void Membre::joint(double maintenant) {
  etat = std::string(EN_LIGNE);
  dernier = maintenant;
  echecs = 0;
}

void Membre::manque() {
  // The first two failures leave the state as it was, the third makes it unreachable, and joint
  // sets the count back to 0.
  ++echecs;
  if (echecs >= ESSAIS) etat = std::string(INJOIGNABLE);
}

namespace {

std::string duree_ecart(double secondes) {
  const double s = std::abs(secondes);
  // Days are used from 82080 s (22.8 h), so 23 h reads "1 jour"; below that, 5400 s is 1.5 h and
  // rounds to "2 h".
  if (s >= 86400.0 * 0.95) {
    const auto jours = std::max<long long>(1, std::llround(s / 86400.0));
    return fmt::format("{} jour{}", jours, jours > 1 ? "s" : "");
  }
  return fmt::format("{} h", std::max<long long>(1, std::llround(s / 3600.0)));
}

}  // namespace

std::string horloges_decalees(const std::vector<Membre>& membres) {
  std::vector<const Membre*> mesures, decales;
  for (const auto& m : membres)
    if (m.ecart) {
      mesures.push_back(&m);
      if (std::abs(*m.ecart) >= HORLOGE_DECALEE) decales.push_back(&m);
    }
  if (decales.empty()) return {};
  const auto en_avance = [](const Membre* m) { return *m->ecart > 0; };
  // With offsets of +7200 and +10800 s and no other member measured, this PC is the odd one out,
  // and the text says it is 2 h late. With one member measured, or gaps of opposite signs, nothing
  // tells whose clock is wrong, so the members are named instead.
  const bool tous = decales.size() == mesures.size() && mesures.size() >= 2 &&
                    (std::all_of(decales.begin(), decales.end(), en_avance) ||
                     std::none_of(decales.begin(), decales.end(), en_avance));
  if (tous) {
    // The least gap: what this PC is off by at least.
    const Membre* proche = *std::min_element(decales.begin(), decales.end(), [](auto* a, auto* b) {
      return std::abs(*a->ecart) < std::abs(*b->ecart);
    });
    // A login ends with the day of the PC it was made on: over early where the clock runs ahead.
    const bool en_retard = *proche->ecart > 0;
    return fmt::format("L'horloge de ce PC a {} {} sur celles des autres PC : {} ; mettez ce PC à l'heure.",
                       duree_ecart(*proche->ecart), en_retard ? "de retard" : "d'avance",
                       en_retard
                           ? "les connexions arbitre faites ici ne valent pas sur eux ou y finissent trop tôt"
                           : "les connexions arbitre faites sur eux n'y valent pas ou y finissent trop tôt");
  }
  std::string texte;
  for (const auto* m : decales)
    texte += fmt::format(
        "{}L'horloge de {} a {} {} sur celle de ce PC : les connexions arbitre faites sur l'un "
        "ne valent pas toujours sur l'autre ; mettez-la à l'heure.",
        texte.empty() ? "" : "\n", m->nom, duree_ecart(*m->ecart), *m->ecart > 0 ? "d'avance" : "de retard");
  return texte;
}

}  // namespace qw::groupe
