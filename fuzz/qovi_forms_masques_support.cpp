// What the support archive masks before the settings and the logs leave the machine
// (`xni_sans_secrets`, `json_sans_secrets`, `masquer_valeurs`): a secret planted by the input under a
// name the archive knows as a secret's, in one of the forms settings and log lines take, around fuzzed
// text, never survives. The first byte picks the name, the second the form; then the secret's own
// bytes up to a blank, and the rest is the text around it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/contenu.h"

using namespace qovi::forms::support;

namespace {

constexpr std::array<std::string_view, 10> NOMS = {"password",      "mot_de_passe", "code_groupe", "api_key",
                                                   "Authorization", "referee_code", "jeton_web",   "PWD",
                                                   "mot-de-passe",  "ffe_token"};

// Forms a secret takes after its name ({n}) and its value ({s}); a value after a blank only on a
// command line's option.
constexpr std::array<std::string_view, 10> FORMES = {
    "{n} = {s}\n", "{n}={s};X=1",     "\"{n}\": \"{s}\"", "{n}: {s} fin",        "{n} = [\n    - {s}\n]",
    "{n}={{{s}}}", "{n}: Bearer {s}", "{n}: Basic {s}",   "--{n} {s} --port 80", "{n} = \"a\n{s}\"\n"};

std::string former(std::string_view forme, std::string_view nom, std::string_view secret) {
  std::string r;
  for (std::size_t i = 0; i < forme.size();) {
    if (forme.substr(i, 3) == "{n}") {
      r += nom;
      i += 3;
    } else if (forme.substr(i, 3) == "{s}") {
      r += secret;
      i += 3;
    } else if (forme.substr(i, 2) == "{{" || forme.substr(i, 2) == "}}") {
      r += forme[i];
      i += 2;
    } else {
      r += forme[i++];
    }
  }
  return r;
}

bool sans_blanc(char c) {
  return c > ' ' && c < 0x7f && std::string_view("\"'{}[];,&()=:*").find(c) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > (1u << 16)) return 0;
  const std::string_view nom = NOMS[data[0] % NOMS.size()];
  const std::string_view forme = FORMES[data[1] % FORMES.size()];
  const std::string_view reste(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::size_t n = 0;
  while (n < reste.size() && n < 64 && sans_blanc(reste[n])) ++n;
  // A short secret could be any word of the text around it.
  const std::string secret = "Z9" + std::string(reste.substr(0, n)) + "Q7";
  // No quote, bracket or escape in the text around: one left open there may take the secret's own as
  // its end, and which span is masked then is no promise of the masking.
  std::string autour(reste.substr(n));
  for (char& c : autour)
    if (std::string_view("\"'[]{}\\").find(c) != std::string_view::npos) c = ' ';
  const auto moitie = autour.size() / 2;
  const std::string texte =
      autour.substr(0, moitie) + "\n" + former(forme, nom, secret) + "\n" + autour.substr(moitie);
  if (autour.find("Z9") != std::string::npos) return 0;
  if (masquer_valeurs(texte).find(secret) != std::string::npos) std::abort();
  if (const auto xni = xni_sans_secrets(texte); xni && xni->find(secret) != std::string::npos) std::abort();
  try {
    if (json_sans_secrets(texte).find(secret) != std::string::npos) std::abort();
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
