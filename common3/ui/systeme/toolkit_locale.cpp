#include "systeme/toolkit_locale.h"

#include <wx/log.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include <algorithm>
#include <clocale>

#include "possession.h"
#include "processus.h"
#include "texte_ui.h"

namespace common3::ui {

namespace fs = std::filesystem;

std::vector<fs::path> lieux_catalogues(const fs::path& programme) {
  const fs::path dossier = programme.parent_path();
  return {dossier / "wx_locale", (dossier / ".." / "share" / "brisquel" / "wx_locale").lexically_normal()};
}

fs::path trouver_catalogues(const std::vector<fs::path>& lieux) {
  std::error_code ec;
  const auto it =
      std::find_if(lieux.begin(), lieux.end(), [&](const fs::path& p) { return fs::is_directory(p, ec); });
  if (it != lieux.end()) return *it;
  return lieux.empty() ? fs::path() : lieux.front();
}

fs::path dossier_catalogues() { return trouver_catalogues(lieux_catalogues(common3::executable_courant())); }

bool traduire_wx(std::string_view code) { return traduire_wx(code, dossier_catalogues()); }

bool traduire_wx(std::string_view code, const fs::path& dossier) {
  const auto langue =
      std::find_if(LANGUES.begin(), LANGUES.end(), [&](const LangueWx& l) { return l.code == code; });
  std::error_code ec;
  if (langue == LANGUES.end() || !fs::is_directory(dossier, ec)) return false;
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wx_chemin(dossier));
  auto* traductions = cree<wxTranslations>();
  traductions->SetLanguage(langue->langue);
  const bool charge = traductions->AddCatalog(wx(DOMAINE));
  // The toolkit owns it from here and drops the one installed before.
  wxTranslations::Set(traductions);
  return charge;
}

std::vector<std::string_view> locales_systeme(std::string_view code) {
  struct Locales {
    std::string_view code;
    std::vector<std::string_view> noms;
  };
  static const Locales locales[] = {
      {"fr", {"fr_FR.UTF-8", "fr_FR.utf8"}},
      {"en", {"en_GB.UTF-8", "en_GB.utf8", "en_US.UTF-8", "en_US.utf8", "C.UTF-8"}},
      {"es", {"es_ES.UTF-8", "es_ES.utf8"}},
      {"it", {"it_IT.UTF-8", "it_IT.utf8"}},
  };
  for (const auto& l : locales)
    if (l.code == code) return l.noms;
  return {};
}

bool installer_locale(std::string_view code) {
  for (const std::string_view nom : locales_systeme(code)) {
    const std::string n(nom);
    if (!std::setlocale(LC_ALL, n.c_str())) continue;
    std::setlocale(LC_NUMERIC, "C");
    // The toolkit's date pickers and calendars read their formats from its own current locale.
    wxLogNull silence;
    wxUILocale::UseLocaleName(wx(n));
    std::setlocale(LC_NUMERIC, "C");
    return true;
  }
  return false;
}

void installer_langue(std::string_view code) {
  installer_locale(code);
  traduire_wx(code);
}

}  // namespace common3::ui
