// The event's assignment reference file (workbook sheet Joueurs, or CSV): a tournament letter per
// federation code, checked against the rules that use it. Read again at every call. Failures are
// std::invalid_argument carrying the message shown to the user.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "affectation/affectation.h"
#include "evenement.h"  // common3
#include "inscriptions/lecture/tableau.h"

namespace qovi::db::assignment_reference {

inline constexpr std::string_view ONGLET_JOUEURS = "joueurs";
inline constexpr std::array<std::string_view, 1> EXTENSIONS_CSV{".csv"};

// Code FFE -> lettre du tournoi ; ignores : codes invalides ; conflits : codes écartés.
class AssignmentReference {
 public:
  // The letter of a code, null when the reference lacks it.
  const std::string* lettre(std::string_view code) const;
  // Adds a code at the end, or changes its letter where it stands.
  void associer(std::string code, std::string lettre);
  // Codes and letters in the order of each code's first valid line.
  const std::vector<std::pair<std::string, std::string>>& codes() const { return codes_; }
  bool empty() const { return codes_.empty(); }
  std::size_t size() const { return codes_.size(); }

  std::vector<std::string> ignores;
  std::vector<std::string> conflits;

 private:
  std::vector<std::pair<std::string, std::string>> codes_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

// One line of the file: code and letter trimmed and upper-cased, stage 0 when none.
struct LigneReference {
  std::string code;
  std::string lettre;
  double etape = 0;
  bool operator==(const LigneReference&) const = default;
};

// One upper-case letter A-Z and five digits.
bool code_ffe(std::string_view code);

// A cell's text trimmed and upper-cased.
std::string code(std::string_view v);

// The lines of a table whose headings name NrFFE and TournoiABC (NoEtape optional); `origine`
// names the source in the missing-column message.
std::vector<LigneReference> lignes(std::string_view origine, const inscriptions::Table& table);
std::vector<LigneReference> lignes_csv(const std::filesystem::path& chemin);
std::vector<LigneReference> lignes_classeur(const std::filesystem::path& chemin);

AssignmentReference lire(const std::filesystem::path& chemin);

// The reference when a rule uses "reference", none otherwise (the file is then not read). Refuses
// a missing file name and letters of the rules that no code of the reference carries.
std::optional<AssignmentReference> pour_regles(const std::vector<affectation::Regle>& regles,
                                               const std::filesystem::path& chemin);

// An event's rules read against its tournaments, with the reference they need; raises
// std::invalid_argument naming the rule or the reference file at fault.
struct ReglesEvenement {
  std::vector<affectation::Regle> regles;
  std::optional<AssignmentReference> reference;
};
ReglesEvenement regles_evenement(const common3::Evenement& ev);

}  // namespace qovi::db::assignment_reference
