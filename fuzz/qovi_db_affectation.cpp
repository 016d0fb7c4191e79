// The event's assignment rules and its reference file. The first byte chooses the reference's kind
// (bit 0: workbook, else CSV), whether the rules are read against the event's tournaments (bit 1)
// and whether a workbook's bytes are its parts, written by the harness, or the file itself (bit 2);
// the rules come next, one a line, up to a NUL byte; the reference file's bytes follow it.
// Rules are read or refused with "Règle <n> : ...", and a rule read from its own text reads back
// equal. The reference gives valid, distinct codes, each with its letter, or a value error; every
// registrant then gets a destination.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "affectation/affectation.h"
#include "commun/classeur_stocke.h"
#include "assignment_reference/assignment_reference.h"

using namespace qovi::db;
using affectation::Regle;
using assignment_reference::AssignmentReference;

namespace {

const std::vector<std::string> TOURNOIS{"A", "B", "Open", "U12"};

std::vector<std::string> lignes(std::string_view texte) {
  std::vector<std::string> r;
  for (std::size_t debut = 0; debut <= texte.size();) {
    const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
    r.emplace_back(texte.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return r;
}

std::vector<Regle> regles(const std::vector<std::string>& textes, bool avec_tournois) {
  const auto tournois = avec_tournois ? std::optional(TOURNOIS) : std::nullopt;
  std::vector<Regle> lues;
  try {
    lues = affectation::lire_regles(textes, tournois);
  } catch (const std::invalid_argument& e) {
    if (!std::string_view(e.what()).starts_with("Règle ")) std::abort();
    return {};
  }
  if (lues.size() != textes.size()) std::abort();
  for (const Regle& r : lues)
    if (affectation::lire_regles({r.texte}, tournois).at(0) != r) std::abort();
  return lues;
}

std::optional<AssignmentReference> reference(const std::filesystem::path& chemin) {
  AssignmentReference ref;
  try {
    ref = assignment_reference::lire(chemin);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
  std::set<std::string> vus;
  for (const auto& [code, lettre] : ref.codes()) {
    if (!assignment_reference::code_ffe(code) || lettre.empty() || !vus.insert(code).second) std::abort();
    const std::string* l = ref.lettre(code);
    if (!l || *l != lettre) std::abort();
  }
  for (const auto& c : ref.conflits)
    if (vus.contains(c)) std::abort();
  return ref;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choix = data[0];
  const std::string_view reste(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nul = std::min(reste.find('\0'), reste.size());
  const std::vector<Regle> lues = regles(lignes(reste.substr(0, nul)), choix & 2);

  const auto chemin = std::filesystem::temp_directory_path() /
                      ("fuzz_reference_" + std::to_string(::getpid()) + (choix & 1 ? ".xlsx" : ".csv"));
  const std::string_view octets = nul < reste.size() ? reste.substr(nul + 1) : std::string_view();
  if ((choix & 5) == 5)
    fuzz::ecrire_classeur_stocke(chemin, octets);
  else
    std::ofstream(chemin, std::ios::binary | std::ios::trunc)
        .write(octets.data(), static_cast<std::streamsize>(octets.size()));
  const auto ref = reference(chemin);
  const AssignmentReference* r = ref ? &*ref : nullptr;

  // Registrants taken from the reference's own codes, and one that has none of what rules test.
  std::vector<Fiche> fiches{{}};
  if (ref) {
    for (const auto& [code, lettre] : ref->codes()) {
      fiches.push_back({{"NrFFE", code},
                        {"Elo", std::int64_t{1500}},
                        {"Cat", std::string("U12")},
                        {"Sexe", std::string("F")}});
      if (fiches.size() > 8) break;
    }
  }
  const affectation::Libres libres{{"jour", "samedi"}, {"age", "12"}};
  for (const Fiche& f : fiches) {
    const auto d = affectation::destination(lues, f, "Billet adulte", "", "Open", &libres, r);
    if (d.regle && (d.regle->annulation || d.tournoi != d.regle->tournoi)) std::abort();
    if (d.tournoi && (choix & 2) && std::find(TOURNOIS.begin(), TOURNOIS.end(), *d.tournoi) == TOURNOIS.end())
      std::abort();
  }
  return 0;
}
