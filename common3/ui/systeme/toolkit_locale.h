// The interface language as the toolkit and the system see it: the toolkit's own labels (standard buttons
// of its boxes: OK, Cancel, Yes, No...) from our catalogue, and the process locale (dates, calendars, GTK's
// own labels). Numbers keep the "C" convention, so files and settings never change.
#pragma once

#include <wx/intl.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace common3::ui {

// The catalogue's own name: under the toolkit's standard name, the toolkit's installed catalogue would be
// found first.
inline constexpr std::string_view DOMAINE = "brisquel_wx";

struct LangueWx {
  std::string_view code;
  wxLanguage langue;
};
// English has none: the toolkit's labels are English to begin with.
inline constexpr std::array<LangueWx, 3> LANGUES = {{
    {"fr", wxLANGUAGE_FRENCH},
    {"es", wxLANGUAGE_SPANISH},
    {"it", wxLANGUAGE_ITALIAN},
}};

// Where the catalogue folder may lie, in the order they are tried: beside the program (a build, or a
// copy run from its folder), then the installed share folder <préfixe>/share/brisquel/wx_locale.
std::vector<std::filesystem::path> lieux_catalogues(const std::filesystem::path& programme);
// The first existing folder among `lieux`; the first of them when none exists; empty for no places.
std::filesystem::path trouver_catalogues(const std::vector<std::filesystem::path>& lieux);
// The catalogue folder of the running program: <langue>/LC_MESSAGES/brisquel_wx.mo inside.
std::filesystem::path dossier_catalogues();

// Installs the toolkit's translations for `code`; true when its catalogue was found and loaded. Called
// once the application object exists and before the program adds its own catalogue to the installed
// translations. No catalogue for the language, or no folder: false, nothing installed.
bool traduire_wx(std::string_view code = "fr");
// The same from the catalogue folder `dossier`.
bool traduire_wx(std::string_view code, const std::filesystem::path& dossier);

// The system locales tried for an interface language, best first; none for an unknown code.
std::vector<std::string_view> locales_systeme(std::string_view code);
// Sets the process locale (and the toolkit's date formats) for `code`, LC_NUMERIC left at "C"; true when
// the system has one of its locales. Without one, the locale is left as it was.
bool installer_locale(std::string_view code = "fr");
// What each program does at start, once its application object exists: the locale, then the toolkit's
// catalogue. The program's own catalogue is added afterwards.
void installer_langue(std::string_view code = "fr");

}  // namespace common3::ui
