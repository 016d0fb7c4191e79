/*
 * Turns what the server records of a device into the texts of its row. libelle_page cuts an
 * address into path and query, requete() splits and decodes the query, and small helpers pick the
 * tournament, tab or document from it; page_affichee then adds a page sent but not yet taken.
 * Missing or unknown input falls back to an empty text, the raw code or the bare path. Nothing
 * here keeps state beyond the constant tables.
 */
#include "appareils/vocabulaire.h"

#include <charconv>
#include <ctime>
#include <optional>
#include <vector>

#include "serveur/serveur.h"

namespace qw::fenetre {

namespace {

// Built from the dialog's own table, so a label changed there changes in the tab too.
// ONGLETS_POINTAGE is constexpr and thus ready when this runs during static initialisation.
Noms noms_pointage() {
  Noms noms;
  for (const auto& o : ONGLETS_POINTAGE) noms[o.code] = o.court;
  return noms;
}

// No value, false, 0 or "".
bool vide(const json& v) { return v.is_null() || v == false || (v.is_number() && v == 0) || v == ""; }

// A socket serving both IPv4 and IPv6 reports an IPv4 client with this prefix; without it, the two
// spellings of one address compare equal.
std::string sans_prefixe(std::string ip) {
  constexpr std::string_view PREFIXE = "::ffff:";
  if (ip.starts_with(PREFIXE)) ip.erase(0, PREFIXE.size());
  return ip;
}

int chiffre_hexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Works on bytes: "%C3%A9" gives the two bytes of "é". A "%" without two hexadecimal digits after
// it is kept, so "100%" stays as it is.
std::string decoder(std::string_view texte) {
  std::string sortie;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (c == '+') {
      sortie += ' ';
    } else if (c == '%' && i + 2 < texte.size() && chiffre_hexa(texte[i + 1]) >= 0 &&
               chiffre_hexa(texte[i + 2]) >= 0) {
      sortie += static_cast<char>(chiffre_hexa(texte[i + 1]) * 16 + chiffre_hexa(texte[i + 2]));
      i += 2;
    } else {
      sortie += c;
    }
  }
  return sortie;
}

// Form data: pairs without "=" or with an empty value dropped, the first value of a key kept.
std::map<std::string, std::string> requete(std::string_view query) {
  // For example "a=1&a=2&b=&c" leaves only a = 1. Pairs are split before they are decoded, so an
  // encoded "&" or "=" inside a value does not cut it.
  std::map<std::string, std::string> valeurs;
  while (!query.empty()) {
    const auto fin = query.find('&');
    const auto paire = query.substr(0, fin);
    query = fin == std::string_view::npos ? std::string_view() : query.substr(fin + 1);
    const auto egal = paire.find('=');
    if (egal == std::string_view::npos || egal + 1 == paire.size()) continue;
    valeurs.try_emplace(decoder(paire.substr(0, egal)), decoder(paire.substr(egal + 1)));
  }
  return valeurs;
}

std::string valeur(const std::map<std::string, std::string>& q, const std::string& cle) {
  const auto it = q.find(cle);
  return it == q.end() ? std::string() : it->second;
}

std::string chercher(const Noms& noms, const std::string& cle) {
  const auto it = noms.find(cle);
  return it == noms.end() ? std::string() : it->second;
}

// The words joined by one space, the empty ones left out.
std::string joindre_mots(const std::vector<std::string>& mots) {
  std::string sortie;
  for (const auto& m : mots)
    if (!m.empty()) sortie += (sortie.empty() ? "" : " ") + m;
  return sortie;
}

// With t=A and the tab "Tous", "Rondes" becomes "Rondes A (Tous)"; a missing part leaves neither a
// double space nor empty brackets.
std::string avec_onglet(const std::string& nom, const std::map<std::string, std::string>& q,
                        const std::string& onglet) {
  return joindre_mots({nom, valeur(q, "t"), onglet.empty() ? "" : "(" + onglet + ")"});
}

std::string onglet_rondes(const std::map<std::string, std::string>& q) {
  const std::string code = valeur(q, "onglet");
  std::string onglet = chercher(NOMS_ONGLETS, code);
  // A code outside the table that starts with a digit is taken as a range of tables: "1-20" gives
  // "tables 1-20". Other unknown codes are shown as they are.
  if (onglet.empty()) onglet = !code.empty() && code[0] >= '0' && code[0] <= '9' ? "tables " + code : code;
  // Scrolling is mentioned only next to a tab; without one, the result stays empty.
  if (!onglet.empty() && valeur(q, "defilement") == "1") onglet += ", défilement";
  return onglet;
}

// The number of "id" when it is made of digits only; none otherwise.
std::optional<std::string> numero(const std::map<std::string, std::string>& q) {
  const std::string id = valeur(q, "id");
  if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return id;
}

std::string conserve(const std::string& nom, const std::string& id, const Serveur& serveur, bool album) {
  // from_chars reports a number too large for a long instead of throwing, and such an id ends as
  // "(plus disponible)", like one the server no longer holds.
  long n = 0;
  const auto [fin, erreur] = std::from_chars(id.data(), id.data() + id.size(), n);
  if (erreur == std::errc() && fin == id.data() + id.size()) {
    if (album) {
      if (const auto a = serveur.albums.lire(n)) return nom + " " + a->nom;
    } else if (const auto d = serveur.documents.lire(n)) {
      return nom + " " + d->nom;
    }
  }
  return nom + " (plus disponible)";
}

}  // namespace

const Noms NOMS_PAGES = {
    {"/", "Accueil"},
    {"/index.html", "Accueil"},
    {"/pointage.html", "Pointage"},
    {"/info.html", "Info"},
    {"/horloge.html", "Horloge"},
    {"/ronde.html", "Rondes"},
    {"/document.html", "Document"},
    {"/album.html", "Album"},
};
// NO and OK also exist among the check-in codes with other labels (NO is "Non pointés" there), so
// the two tables must stay separate.
const Noms NOMS_ONGLETS = {{"DEFIL", "Défil"}, {"TOUS", "Tous"}, {"NO", "À saisir"}, {"OK", "Saisis"}};
const Noms NOMS_ONGLETS_POINTAGE = noms_pointage();

std::string heure(double t) {
  if (t == 0) return {};
  // Fractions of a second are dropped; localtime_r fills the caller's own structure, so no static
  // buffer is shared between threads.
  const std::time_t s = static_cast<std::time_t>(t);
  std::tm local{};
  localtime_r(&s, &local);
  char tampon[16];
  std::strftime(tampon, sizeof tampon, "%H:%M:%S", &local);
  return tampon;
}

// Both sides lose their prefix before the comparison, so the current address is not repeated among
// the earlier ones because of its spelling.
std::string adresse_ip(const json& appareil) {
  const std::string ip = sans_prefixe(texte_de(appareil, "ip"));
  std::string avant;
  if (const auto ips = appareil.find("ips"); ips != appareil.end() && ips->is_array())
    for (const auto& a : *ips) {
      const std::string autre = a.is_string() ? sans_prefixe(a.get<std::string>()) : std::string();
      if (autre != ip) avant += (avant.empty() ? "" : ", ") + autre;
    }
  return avant.empty() ? ip : ip + " (avant : " + avant + ")";
}

std::string libelle_page(std::string_view url, const Serveur* serveur) {
  if (url.empty()) return {};
  // A full address loses its scheme and host; with no "/" after the host, it counts as the home
  // page.
  if (const auto schema = url.find("://"); schema != std::string_view::npos) {
    const auto chemin = url.find('/', schema + 3);
    url = chemin == std::string_view::npos ? std::string_view("/") : url.substr(chemin);
  }
  // The fragment goes first, so that it cannot end up in the last value of the query.
  url = url.substr(0, url.find('#'));
  const auto point = url.find('?');
  const std::string chemin(url.substr(0, point));
  const auto q = requete(point == std::string_view::npos ? std::string_view() : url.substr(point + 1));
  const auto nom_connu = NOMS_PAGES.find(chemin);
  const std::string nom = nom_connu == NOMS_PAGES.end() ? chemin : nom_connu->second;
  if (chemin == "/ronde.html") return avec_onglet(nom, q, onglet_rondes(q));
  if (chemin == "/pointage.html")
    return avec_onglet(nom, q, chercher(NOMS_ONGLETS_POINTAGE, valeur(q, "onglet")));
  const bool album = chemin == "/album.html";
  // Without a server to ask, or without a numeric id, the row just says "Document" or "Album".
  if ((album || chemin == "/document.html") && serveur)
    if (const auto id = numero(q)) return conserve(nom, *id, *serveur, album);
  return nom;
}

std::string page_affichee(const json& appareil, const Serveur* serveur) {
  std::string sortie = libelle_page(texte_de(appareil, "page"), serveur);
  const auto demande = appareil.find("demande");
  if (demande == appareil.end() || !demande->is_object() || demande->empty()) return sortie;
  const auto livree = demande->find("livree");
  // A delivered page is already the one on show, so it is not repeated. Null, false, 0 and "" all
  // mean not delivered yet.
  if (livree != demande->end() && !vide(*livree)) return sortie;
  if (!sortie.empty()) sortie += " — ";
  return sortie + "envoi en attente : " + texte_de(*demande, "libelle");
}

std::string texte_de(const json& objet, const char* cle) {
  // find() on a value that is not an object gives end(), so any JSON value may be passed.
  const auto it = objet.find(cle);
  return it != objet.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string encoder(std::string_view texte) {
  static constexpr char HEXA[] = "0123456789ABCDEF";
  std::string sortie;
  for (const char c : texte) {
    // char may be signed: a byte such as 0xC3 would turn negative, and so would its index into
    // HEXA. As unsigned, "é" gives "%C3%A9".
    const auto o = static_cast<unsigned char>(c);
    if ((o >= 'A' && o <= 'Z') || (o >= 'a' && o <= 'z') || (o >= '0' && o <= '9') ||
        std::string_view("_.-~/").find(c) != std::string_view::npos) {
      sortie += c;
    } else {
      sortie += '%';
      sortie += HEXA[o >> 4];
      sortie += HEXA[o & 15];
    }
  }
  return sortie;
}

}  // namespace qw::fenetre
