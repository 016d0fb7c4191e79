#include "web/versions/versions.h"

#include <algorithm>
#include <limits>

#include "brislog/json_ligne.h"
#include "web/reseau/sites.h"
#include "xni/unicode.h"

namespace common3::web::versions {

namespace {

constexpr int PROFONDEUR_MAX = 64;

bool entree_valable(const Liste& entree) {
  auto texte = [&](const char* cle) {
    auto it = entree.find(cle);
    return it != entree.end() && it->is_string() && !it->get<std::string>().empty();
  };
  return entree.is_object() && texte("version") && texte("zip");
}

Liste notes_de(const Liste& entree, const Liste& infos) {
  auto propres = entree.find("notes");
  if (propres != entree.end() && !propres->is_null() &&
      !(propres->is_string() && propres->get<std::string>().empty()))
    return *propres;
  auto generales = infos.find("notes");
  return generales != infos.end() ? *generales : Liste();
}

}  // namespace

std::string URL_VERSIONS() { return adresses_sites().mises_a_jour + "/version/qovi_version.json"; }

Numero numero(std::string_view texte) {
  Numero n{0, 0, 0, 0};
  std::size_t trouves = 0;
  for (std::size_t i = 0; i < texte.size() && trouves < 4;) {
    if (texte[i] < '0' || texte[i] > '9') {
      ++i;
      continue;
    }
    std::int64_t valeur = 0;
    for (; i < texte.size() && texte[i] >= '0' && texte[i] <= '9'; ++i)
      valeur = valeur > (std::numeric_limits<std::int64_t>::max() - 9) / 10
                   ? std::numeric_limits<std::int64_t>::max()
                   : valeur * 10 + (texte[i] - '0');
    n[trouves++] = valeur;
  }
  return n;
}

bool est_beta(std::string_view texte) { return xni::minuscules(texte).find("beta") != std::string::npos; }

std::string canal_du_numero(std::string_view texte) {
  return std::string(est_beta(texte) ? CANAUX[1] : CANAUX[0]);
}

Liste lire_versions(std::string_view appli, std::string_view version, double delai) {
  std::string url = URL_VERSIONS() + "?app=" + pourcent(appli, true) + "&v=" + pourcent(version, true);
  std::string agent = "brisquel_" + std::string(appli) + "/" + std::string(version);
  std::replace(agent.begin(), agent.end(), ' ', '-');
  return versions_du_texte(lire(url, delai, {{"User-Agent", agent}}));
}

Liste versions_du_texte(std::string_view texte) {
  if (texte.starts_with("\xEF\xBB\xBF")) texte.remove_prefix(3);
  if (!xni::utf8_valide(texte)) throw ErreurValeur("qovi_version.json : texte UTF-8 invalide");
  if (trop_imbrique(texte, PROFONDEUR_MAX)) throw ErreurValeur("qovi_version.json : JSON trop imbriqué");
  Liste liste;
  try {
    liste = Liste::parse(texte);
  } catch (const Liste::exception&) {  // a syntax error, or a number past a double's range
    throw ErreurValeur("qovi_version.json : JSON illisible");
  }
  if (!liste.is_object()) throw ErreurValeur("qovi_version.json : objet JSON attendu");
  return liste;
}

std::optional<Liste> version_proposee(const Liste& infos, std::string_view version, std::string_view canal) {
  std::size_t dernier = 0;
  for (std::size_t i = 0; i < CANAUX.size(); ++i)
    if (CANAUX[i] == canal) dernier = i;
  std::optional<Liste> meilleure;
  for (std::size_t i = 0; i <= dernier; ++i) {
    auto it = infos.find(std::string(CANAUX[i]));
    if (it == infos.end() || !entree_valable(*it)) continue;
    Liste candidate = *it;
    candidate["canal"] = std::string(CANAUX[i]);
    candidate["notes"] = notes_de(*it, infos);
    if (!meilleure ||
        numero(candidate["version"].get<std::string>()) > numero((*meilleure)["version"].get<std::string>()))
      meilleure = std::move(candidate);
  }
  if (meilleure && numero((*meilleure)["version"].get<std::string>()) > numero(version)) return meilleure;
  return std::nullopt;
}

}  // namespace common3::web::versions
