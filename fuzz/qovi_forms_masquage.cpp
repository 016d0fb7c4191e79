// What the support archive's maskers leave of the secrets a user's settings and logs carry. The input
// builds the settings (first byte: qovi.xni, config.json or log lines) from names and values; every
// value under a name the rule calls a secret holds a planted token amid text, every other value text
// without one.
// The member as the archive would hold it (`xni_sans_secrets`, `json_sans_secrets`,
// `masquer_valeurs`; a settings file that cannot be stripped stays out) keeps no token, and the archive's
// summary names something masked whenever one was planted.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "commun/exiger.h"
#include "support/contenu.h"
#include "xni_document.h"

using namespace qovi::forms::support;
using fuzz::exiger;

namespace {

// Names users and the programs give their secrets, and names near them that are none.
const char* const NOMS[] = {
    "password", "mot_de_passe", "MotDePasseArbitre", "code_groupe", "token", "api_key", "cle",  "pin",
    "Pwd",      "secret",       "Authorization",     "cookie",      "code",  "cercle",  "port", "nom",
    "serveur",  "url"};
constexpr char TOKEN[] = "QZJ";

class Entree {
 public:
  Entree(const std::uint8_t* data, std::size_t size) : p_(data, size) {}
  bool fin() { return p_.remaining_bytes() == 0; }
  std::uint8_t choix(std::uint8_t n) { return p_.ConsumeIntegralInRange<std::uint8_t>(0, n - 1); }
  // Any text, but never the token's first letter: a token found after masking was planted.
  std::string texte(std::size_t n = 24) {
    std::string t = p_.ConsumeRandomLengthString(n);
    std::erase(t, 'Q');
    return t;
  }
  std::string nom() { return choix(2) ? NOMS[choix(std::size(NOMS))] : texte(16); }
  // The value of a name: a token when the name is a secret's, so the test knows what must go; with text
  // around it as users write one ("Ab)" before it), of any sign but a line's end and those of `exclus`,
  // the signs that end the form's value. The text before begins with a letter: the value reads as one.
  std::string valeur(const std::string& nom, std::string_view exclus = "") {
    if (!nom_secret(nom)) return texte();
    ++plantes_;
    const auto autour = [&] {
      std::string t = texte(6);
      std::erase_if(
          t, [&](char c) { return c == '\n' || c == '\r' || exclus.find(c) != std::string_view::npos; });
      return t;
    };
    std::string avant = autour();
    if (!avant.empty() && !std::isalnum(static_cast<unsigned char>(avant[0]))) avant.insert(0, "A");
    return avant + TOKEN + std::to_string(plantes_) + autour();
  }
  // Letters and digits: a value that ends where the form says.
  std::string mot(std::size_t n = 8) {
    std::string t = texte(n);
    std::erase_if(t, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) || c == 'Q'; });
    return t.empty() ? "u" : t;
  }

 private:
  FuzzedDataProvider p_;
  int plantes_ = 0;
};

void verifier(const std::string& texte, const std::string& masque, const Masques& masques) {
  exiger(masque.find(TOKEN) == std::string::npos);
  exiger(texte.find(TOKEN) == std::string::npos || !masques.empty());
}

common3::XniValue valeur_xni(Entree& e, const std::string& nom) {
  switch (e.choix(3)) {
    case 0:
      return e.valeur(nom);
    case 1:
      return common3::XniValue(common3::XniValue::List{e.texte(), e.valeur(nom)});
    default: {
      common3::XniDict d;
      for (int n = e.choix(4); n >= 0; --n) {
        const std::string cle = e.nom();
        d.insert_or_assign(cle, nom_secret(nom) ? e.valeur(nom) : e.valeur(cle));
      }
      return d;
    }
  }
}

void xni(Entree& e) {
  common3::XniFile doc;
  while (!e.fin()) {
    const std::string section = e.choix(2) ? "qovi" : e.texte(12);
    const std::string nom = e.nom();
    try {
      doc.set(section, nom, valeur_xni(e, nom));
    } catch (const common3::XniError&) {  // a name or value the format cannot write
    }
  }
  std::string texte;
  try {
    texte = doc.dumps();
  } catch (const common3::XniError&) {  // a list item the format cannot write: no settings file
    return;
  }
  Masques masques;
  // A text that does not read back (bytes the format cannot hold) stays out of the archive.
  if (const auto masque = xni_sans_secrets(texte, &masques)) verifier(texte, *masque, masques);
}

nlohmann::ordered_json valeur_json(Entree& e, const std::string& nom, int profondeur) {
  const std::uint8_t genre = profondeur > 3 ? 0 : e.choix(3);
  if (genre == 0) return e.valeur(nom);
  nlohmann::ordered_json v = genre == 1 ? nlohmann::ordered_json::array() : nlohmann::ordered_json::object();
  for (int n = e.choix(4); n >= 0 && !e.fin(); --n) {
    if (genre == 1) {  // items have no name of their own
      v.push_back(valeur_json(e, nom, profondeur + 1));
      continue;
    }
    // Under a secret's name, all it holds is secret.
    const std::string cle = e.nom();
    v[cle] = valeur_json(e, nom_secret(nom) ? nom : cle, profondeur + 1);
  }
  return v;
}

void json(Entree& e) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  while (!e.fin()) {
    const std::string nom = e.nom();
    doc[nom] = valeur_json(e, nom, 0);
  }
  Masques masques;
  const std::string texte =
      doc.dump(e.choix(2) ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Names that differ only by bytes the dump replaced are one member once read: the text as read.
  verifier(nlohmann::ordered_json::parse(texte).dump(), json_sans_secrets(texte, &masques), masques);
}

// A secret in one of the forms logs and command lines write it.
std::string forme(Entree& e, const std::string& nom) {
  switch (e.choix(17)) {
    case 0:
      return nom + "=" + e.valeur(nom);
    case 1:
      return nom + ": " + e.valeur(nom);
    case 2:
      return "\"" + nom + "\": \"" + e.valeur(nom, "\"\\") + "\"";
    case 3:
      return "--" + nom + " " + e.valeur(nom);
    case 4: {
      const std::string item = e.mot();
      return nom + " = [\n    - " + item + "\n    - " + e.valeur(nom) + "\n]";
    }
    case 5:
      return "Authorization: Bearer " + e.valeur(nom);
    case 6: {
      const std::string utilisateur = e.mot();
      return "https://" + utilisateur + ":" + e.valeur(nom, " \t\f\v/?#\"<>@") + "@h.example/";
    }
    case 7: {
      const std::string avant = e.mot();
      return nom + "={" + avant + "}}" + e.valeur(nom, "}") + "}";
    }
    case 8:
      return "--" + nom + " \"" + e.valeur(nom, "\"\\") + "\"";
    case 9:
      return "--" + nom + " '" + e.valeur(nom, "'\\") + "'";
    case 10:
      return "<" + nom + ">" + e.valeur(nom, "<") + "</" + nom + ">";
    // Quoted values as they come: an escaped quote inside (a separator may follow it), a line's end
    // inside, text right after the closing quote.
    case 11: {
      const std::string avant = e.mot();
      const std::string separateur = e.choix(2) ? std::string(1, " ;,&)]}"[e.choix(7)]) : "";
      return nom + " = \"" + avant + "\\\"" + separateur + e.valeur(nom, "\"\\") + "\"";
    }
    case 12: {
      const std::string avant = e.mot();
      return nom + " = \"" + avant + "\n" + e.valeur(nom, "\"\\") + "\"";
    }
    case 13: {
      const std::string avant = e.mot();
      const char guillemet = e.choix(2) ? '"' : '\'';
      return "--" + nom + " " + guillemet + avant + guillemet + e.valeur(nom);
    }
    case 14: {
      const std::string utilisateur = e.mot();
      return "https://" + utilisateur + ":\"" + e.valeur(nom, " \t\f\v\"") + "\"@h.example/";
    }
    case 15: {  // as a JSON text in a log writes a quoted password
      const std::string utilisateur = e.mot();
      return "https://" + utilisateur + ":\\\"" + e.valeur(nom, " \t\f\v\"\\") + "\\\"@h.example/";
    }
    default:
      return nom + "\t" + e.valeur(nom);
  }
}

bool nom_simple(const std::string& nom) {
  if (nom.empty()) return false;
  for (const char c : nom)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

void journal(Entree& e) {
  std::string texte;
  while (!e.fin()) {
    // Any text between, so that a word of it cannot become the form's own name: on the lines before, or
    // on the form's own line (where a value of its own may run over the form).
    texte += e.texte() + (e.choix(2) ? "\n" : " ");
    std::string nom = e.nom();
    // A name as a log writes it: the forms are the masker's; their names, the rule's.
    if (!nom_simple(nom) || !nom_secret(nom)) nom = "password";
    texte += forme(e, nom) + (e.choix(2) ? " " : "\n");
  }
  Masques masques;
  verifier(texte, masquer_valeurs(texte, &masques), masques);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Entree e(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      xni(e);
      break;
    case 1:
      json(e);
      break;
    default:
      journal(e);
  }
  return 0;
}
