// Manual backups: each tournament tab's file copied into the auto_save folder beside it, one outcome per
// tab, and the report the arbiter reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <wx/window.h>

namespace qovi::forms::sauvegarde {

inline constexpr const char* MOTIF_MANUEL = "backup";

// The outcome of one tab's copy: exactly one of `chemin` and `erreur` is set.
struct Resultat {
  wxWindow* page = nullptr;  // not owned
  std::optional<std::filesystem::path> chemin;
  std::optional<std::string> erreur;
  bool fait() const { return chemin && !chemin->empty(); }
};

// Copies each page's tournament in order; a failure is kept in its entry and the others go on.
std::vector<Resultat> sauvegarder(const std::vector<wxWindow*>& pages,
                                  const std::string& motif = MOTIF_MANUEL);

// "1 234 Ko": kibibytes rounded half to even, digits grouped by three.
std::string texte_ko(std::uintmax_t octets);
// The size of a file in that form, "?" when it cannot be read.
std::string _taille(const std::filesystem::path& chemin);

std::string texte_rapport(const std::vector<Resultat>& resultats);

// The copies made and the report shown modally; the number of copies made. Nothing for no page.
int sauvegarder_avec_rapport(wxWindow* parent, const std::vector<wxWindow*>& pages);

}  // namespace qovi::forms::sauvegarde
