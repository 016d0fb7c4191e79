#include "reference/qovidata.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "fichiers.h"
#include "reference/reglages_xni.h"
#include "xni/fichier.h"
#include "xni/unicode.h"

namespace qovi::db::qovidata {

namespace fs = std::filesystem;

namespace {

const std::string GENERAL = "general";

[[noreturn]] void echec(const std::string& quoi, const fs::path& p, std::error_code ec) {
  throw std::system_error(ec, quoi + " « " + p.string() + " »");
}

// Lexical: "." and ".." steps and doubled separators collapsed, no trailing separator.
fs::path normaliser(const fs::path& p) {
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

fs::path absolu(const fs::path& p) {
  std::error_code ec;
  fs::path a = fs::absolute(p, ec);
  return normaliser(ec ? p : a);
}

fs::path dossier_de(const fs::path& xni) { return absolu(xni).parent_path(); }

bool car_nom(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// $NAME and ${NAME}; a variable that is not defined stays as written.
std::string developper_variables(std::string_view texte) {
  std::string r;
  std::size_t i = 0;
  while (i < texte.size()) {
    if (texte[i] != '$') {
      r += texte[i++];
      continue;
    }
    std::size_t debut = i + 1, fin = debut;
    std::string nom;
    if (debut < texte.size() && texte[debut] == '{') {
      fin = texte.find('}', debut);
      if (fin == std::string_view::npos) {
        r += texte[i++];
        continue;
      }
      nom = std::string(texte.substr(debut + 1, fin - debut - 1));
      ++fin;
    } else {
      while (fin < texte.size() && car_nom(texte[fin])) ++fin;
      nom = std::string(texte.substr(debut, fin - debut));
    }
    const char* v = nom.empty() ? nullptr : std::getenv(nom.c_str());
    r += v ? std::string_view(v) : texte.substr(i, fin - i);
    i = fin == i ? i + 1 : fin;
  }
  return r;
}

fs::path place_absolue(std::string_view v, const fs::path& xni) {
  std::string t(common3::xni::trim(v));
  if (t.empty()) t = DEFAUT;
  fs::path p = developper_variables(t);
  if (!p.is_absolute()) p = dossier_de(xni) / p;
  return normaliser(p);
}

std::string valeur_stockee(const fs::path& xni) {
  if (!reglages_presents(xni)) return "";
  try {
    const common3::XniFile doc = lire_reglages(xni);
    common3::XniValue v = doc.get(GENERAL, std::string(CLE), common3::XniValue(""));
    return v.is_text() ? v.text() : "";
  } catch (const std::exception&) {
    return "";  // an unusable settings file means the default place
  }
}

std::optional<std::int64_t> entier_decimal(std::string_view s) {
  bool negatif = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negatif = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // Saturated rather than refused: a huge format number still comes from a newer version.
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  std::int64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const int chiffre = c - '0';
    n = n > (max - chiffre) / 10 ? max : n * 10 + chiffre;
  }
  return negatif ? -n : n;
}

void copier_element(const fs::path& source, const fs::path& dest);

void copier_dossier(const fs::path& source, const fs::path& dest) {
  std::error_code ec;
  fs::create_directory(dest, source, ec);
  if (ec) echec("impossible de créer le dossier", dest, ec);
  for (const auto& nom : contenu(source)) copier_element(source / nom, dest / nom);
  fs::last_write_time(dest, fs::last_write_time(source, ec), ec);
}

// Links are copied as links: a link to a parent folder must not make the copy endless.
void copier_element(const fs::path& source, const fs::path& dest) {
  std::error_code ec;
  const auto etat = fs::symlink_status(source, ec);
  if (ec) echec("impossible de lire", source, ec);
  if (fs::is_symlink(etat)) {
    fs::copy_symlink(source, dest, ec);
    if (ec) echec("impossible de copier", source, ec);
  } else if (fs::is_directory(etat)) {
    copier_dossier(source, dest);
  } else {
    fs::copy_file(source, dest, ec);
    if (!ec) fs::last_write_time(dest, fs::last_write_time(source, ec), ec);
    if (ec) echec("impossible de copier", source, ec);
  }
}

void deplacer_element(const fs::path& source, const fs::path& dest) {
  std::error_code ec;
  fs::rename(source, dest, ec);
  if (!ec) return;
  if (ec != std::errc::cross_device_link) echec("impossible de déplacer", source, ec);
  copier_element(source, dest);
  fs::remove_all(source, ec);
  if (ec) echec("impossible de supprimer", source, ec);
}

bool existe_lien_compris(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// True when `chemin` is `dossier` or lies inside it.
bool dans(const fs::path& chemin, const fs::path& dossier) {
  const fs::path rel = chemin.lexically_relative(dossier);
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

fs::path dossier(const fs::path& xni) { return place_absolue(valeur_stockee(xni), xni); }

fs::path defaut(const fs::path& xni) { return place_absolue("", xni); }

fs::path resoudre(std::string_view valeur, const fs::path& xni) { return place_absolue(valeur, xni); }

fs::path secours() { return common3::dossier_donnees() / "brisquel" / "QoviData"; }

bool existe(const fs::path& xni) {
  std::error_code ec;
  return fs::is_directory(dossier(xni), ec);
}

std::optional<std::string> valeur(const fs::path& xni, const fs::path& chemin) {
  const fs::path p = absolu(chemin);
  if (p == defaut(xni)) return std::nullopt;
  // Relative only inside the settings folder: a "../" value would change meaning when the folder moves.
  if (!dans(p, dossier_de(xni))) return p.string();
  return p.lexically_relative(dossier_de(xni)).string();
}

void regler(common3::XniFile& doc, const fs::path& xni, const fs::path& chemin) {
  const std::string cle(CLE);
  if (auto v = valeur(xni, chemin))
    doc.set(GENERAL, cle, *v);
  else if (doc.has_option(GENERAL, cle))
    doc.remove_option(GENERAL, cle);
}

void definir(const fs::path& xni, const fs::path& chemin) {
  const std::string cle(CLE);
  const bool existait = reglages_presents(xni);
  common3::XniFile doc = lire_reglages(xni);
  const auto lu = [&]() -> std::optional<common3::XniValue> {
    if (!doc.has_option(GENERAL, cle)) return std::nullopt;
    return doc.get(GENERAL, cle, std::nullopt, true);
  };
  const auto avant = lu();
  regler(doc, xni, chemin);
  if (lu() != avant || !existait) enregistrer_reglages(doc, xni);
}

std::vector<std::string> contenu(const fs::path& dossier) {
  std::vector<std::string> noms;
  std::error_code ec;
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
    noms.push_back(it->path().filename().string());
  if (ec) return {};
  // Byte order of UTF-8 is code-point order.
  std::sort(noms.begin(), noms.end());
  return noms;
}

Transfert transferer(const fs::path& ancien, const fs::path& nouveau, bool deplacer) {
  std::error_code ec;
  fs::create_directories(nouveau, ec);
  if (ec) echec("impossible de créer le dossier", nouveau, ec);
  const fs::path cible = absolu(nouveau);
  Transfert t;
  for (const auto& nom : contenu(ancien)) {
    const fs::path source = ancien / nom;
    // An element that is or holds the new place stays: copying it would copy a folder into itself.
    if (existe_lien_compris(nouveau / nom) || dans(cible, absolu(source))) {
      t.gardes.push_back(nom);
      continue;
    }
    if (deplacer)
      deplacer_element(source, nouveau / nom);
    else
      copier_element(source, nouveau / nom);
    t.faits.push_back(nom);
  }
  return t;
}

common3::XniFile document(const fs::path& chemin) {
  std::error_code ec;
  if (fs::is_regular_file(chemin, ec)) return common3::XniFile(chemin.string());
  return common3::XniFile();
}

std::int64_t format_fichier(const common3::XniFile& doc, std::int64_t actuel) {
  try {
    const common3::XniValue v = doc.get(GENERAL, "format", common3::XniValue(""));
    if (!v.is_text()) return actuel;
    const std::string_view texte = common3::xni::trim(v.text());
    return entier_decimal(texte).value_or(actuel);
  } catch (const std::exception&) {
    return actuel;
  }
}

void modifier(const fs::path& chemin, const std::function<void(common3::XniFile&)>& action,
              std::int64_t actuel) {
  common3::XniFile doc = document(chemin);
  if (format_fichier(doc, actuel) > actuel)
    throw std::invalid_argument(chemin.filename().string() +
                                " vient d'une version plus récente de qovi : il n'est pas modifié par "
                                "cette version (modèles lus seulement).");
  if (!doc.has_option(GENERAL, "format")) doc.set(GENERAL, "format", std::to_string(actuel));
  action(doc);
  ecrire_texte(chemin, doc.dumps());
}

void ecrire_texte(const fs::path& chemin, std::string_view texte) {
  common3::xni::remplacer_fichier(chemin.string(), texte);
}

}  // namespace qovi::db::qovidata
