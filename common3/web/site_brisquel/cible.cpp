#include "web/site_brisquel/cible.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <mutex>

#include "web/reseau/erreurs.h"
#include "web/reseau/http.h"
#include "web/reseau/sites.h"
#include "xni/unicode.h"
#include "xni_document.h"

namespace common3::web::site_brisquel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view PAGE_ENVOI = "/ev/putevent";
constexpr std::string_view PAGE_EVENEMENT = "/qr/event/";

std::mutex verrou;
// Empty until definir_site: the default site's addresses are computed when asked.
std::optional<Cible>& cible_definie() {
  static std::optional<Cible> c;
  return c;
}

std::string sans_barres_finales(std::string_view s) {
  s = xni::trim(s);
  while (!s.empty() && s.back() == '/') s.remove_suffix(1);
  return std::string(s);
}

bool alnum_ascii(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// NFKD, then only the ASCII characters.
std::string ascii_decompose(std::string_view texte) {
  UErrorCode e = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(e);
  std::string utf8;
  if (U_FAILURE(e)) return utf8;
  icu::UnicodeString u =
      nfkd->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(texte.data(), texte.size())), e);
  if (U_FAILURE(e)) return utf8;
  u.toUTF8String(utf8);
  std::string r;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) < 0x80) r += c;
  return r;
}

std::pair<std::string, std::string> parties(std::string_view event_id) {
  std::string id(xni::trim(event_id));
  std::size_t point = id.find('.');
  if (point == std::string::npos) return {id, ""};
  return {id.substr(0, point), id.substr(point + 1)};
}

// A part of an event identifier that stays one folder name inside the folder of events.
bool partie_sure(const std::string& p) {
  return !p.empty() && p != "." && p != ".." && p.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::string SITE_DEFAUT() { return adresses_sites().evenement; }

Cible cible() {
  std::lock_guard g(verrou);
  if (cible_definie()) return *cible_definie();
  std::string defaut = SITE_DEFAUT();
  return Cible{"", {}, defaut + std::string(PAGE_ENVOI), defaut + std::string(PAGE_EVENEMENT)};
}

std::string tag_fichier(std::string_view tag) {
  std::string ascii = ascii_decompose(tag);
  // Runs of other characters become "_", then runs of "_" and "-" holding a "_" become one "_".
  std::string r;
  for (std::size_t i = 0; i < ascii.size();) {
    if (alnum_ascii(ascii[i])) {
      r += ascii[i++];
      continue;
    }
    std::size_t fin = i;
    bool souligne = false;
    while (fin < ascii.size() && !alnum_ascii(ascii[fin])) souligne |= ascii[fin++] != '-';
    r += souligne ? std::string("_") : ascii.substr(i, fin - i);
    i = fin;
  }
  std::size_t debut = r.find_first_not_of("_-");
  r = debut == std::string::npos ? "" : r.substr(debut, r.find_last_not_of("_-") - debut + 1);
  r = r.substr(0, 60);
  return r.empty() ? "tournoi" : r;
}

bool tag_valide(std::string_view tag) {
  if (tag.empty() || tag.size() > 60) return false;
  for (char c : tag)
    if (!alnum_ascii(c) && c != '_' && c != '-') return false;
  return true;
}

void definir_site(std::string_view site_brut, std::string_view voir_brut) {
  std::string site = sans_barres_finales(site_brut), voir = sans_barres_finales(voir_brut);
  Cible c{site, {}, "", ""};
  bool dossier = xni::minuscules(site.substr(0, 5)) == "file:";
  if (dossier)
    c.dossier = _chemin_fichier(site);
  else
    c.url_envoi = (site.empty() ? SITE_DEFAUT() : site) + std::string(PAGE_ENVOI);
  std::string pages = !voir.empty() ? voir : dossier ? "" : site.empty() ? SITE_DEFAUT() : site;
  if (!pages.empty()) c.url_evenement = pages + std::string(PAGE_EVENEMENT);
  std::lock_guard g(verrou);
  cible_definie() = c;
}

fs::path _chemin_fichier(std::string_view url) {
  std::string reste(url.substr(std::min<std::size_t>(5, url.size())));
  std::string chemin;
  if (reste.starts_with("///"))
    chemin = reste.substr(2);  // file:///home/x: the absolute path /home/x
  else
    chemin = reste;  // file://serveur/partage keeps its two slashes
  for (char& c : chemin)
    if (c == '\\') c = '/';
  return fs::path(chemin).lexically_normal();
}

std::string lire_reglage(const fs::path& chemin_xni) {
  std::string site, voir;
  try {
    if (fs::is_regular_file(chemin_xni)) {
      XniFile xni(chemin_xni.string());
      bool supra = false;
      std::string modes = to_text(xni.get("extra", "menu", XniValue("")));
      for (std::size_t debut = 0; debut <= modes.size();) {
        std::size_t fin = std::min(modes.find(',', debut), modes.size());
        supra |= xni::minuscules(xni::trim(std::string_view(modes).substr(debut, fin - debut))) == "supra";
        debut = fin + 1;
      }
      if (supra) {
        site = to_text(xni.get("brisquel", "site", XniValue("")));
        voir = to_text(xni.get("brisquel", "voir", XniValue("")));
      }
    }
  } catch (...) {
    site.clear();  // any failure: the default site, nothing reported
    voir.clear();
  }
  definir_site(site, voir);
  return nom();
}

std::string nom() {
  Cible c = cible();
  return c.site.empty() ? nom_defaut() : c.site;
}

std::string nom_defaut() { return adresses_sites().nom_evenement; }

bool autre_site() { return !cible().site.empty(); }

fs::path _dossier_evenement(std::string_view event_id) {
  auto [x, y] = parties(event_id);
  fs::path dossier = cible().dossier;
  if (partie_sure(x) && partie_sure(y)) {
    dossier = dossier / x / y;
    if (std::error_code ec; fs::is_directory(dossier, ec)) return dossier;
  }
  throw ErreurEntreeSortie("dossier de l'événement « " + std::string(event_id) +
                           " » introuvable : " + dossier.string());
}

std::string adresse_evenement(std::string_view event_id) {
  std::string id(xni::trim(event_id));
  if (id.empty()) return "";
  Cible c = cible();
  if (!c.url_evenement.empty()) return c.url_evenement + pourcent(id);
  auto [x, y] = parties(id);
  return "file://" + (c.dossier / x / y).generic_string();
}

bool configure(std::string_view event_id, std::string_view event_pass) {
  return !event_id.empty() && !event_pass.empty() && event_pass.front() != '_';
}

}  // namespace common3::web::site_brisquel
