/*
 * Reads absence requests out of free text and applies them one by one to a player of a tournament.
 * A scanner tries a request at each position and skips what does not fit, so separators need no
 * grammar of their own. Each request then goes through the entry module on its own, and whatever
 * it reports or throws becomes a message without stopping the requests after it.
 */
#include "registre/rapprochement/absences.h"

#include <fmt/format.h>

#include <climits>
#include <optional>

#include "saisie/saisies.h"

namespace qovi::db::registre {

namespace {

bool blanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool chiffre(char c) { return c >= '0' && c <= '9'; }
char bas(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool lettre(char c) { return (bas(c) >= 'a' && bas(c) <= 'z') || c == '_'; }

// `fin` is the position just after the status, where the scan resumes.
struct Demande {
  std::size_t fin;
  int ronde;
  std::string statut;
};

// One request "R? n : status" starting at `p`. The status may carry digits after its first
// character, so that "joker_1" can be asked for.
std::optional<Demande> demande_en(std::string_view s, std::size_t p) {
  // The letter is optional: "3:absent" is a request too.
  if (p < s.size() && bas(s[p]) == 'r') ++p;
  while (p < s.size() && blanc(s[p])) ++p;
  if (p >= s.size() || !chiffre(s[p])) return std::nullopt;
  long long ronde = 0;
  // Capping at each digit keeps the product within long long however long the number is. An
  // oversized round ends as INT_MAX, which the caller then rejects as out of range.
  for (; p < s.size() && chiffre(s[p]); ++p) ronde = std::min<long long>(ronde * 10 + (s[p] - '0'), INT_MAX);
  while (p < s.size() && blanc(s[p])) ++p;
  if (p >= s.size() || s[p] != ':') return std::nullopt;
  ++p;
  while (p < s.size() && blanc(s[p])) ++p;
  if (p >= s.size() || !lettre(s[p])) return std::nullopt;
  std::string statut;
  for (; p < s.size() && (lettre(s[p]) || chiffre(s[p])); ++p) statut += bas(s[p]);
  return Demande{p, static_cast<int>(ronde), std::move(statut)};
}

}  // namespace

std::vector<std::pair<int, std::string>> lire_absences(std::string_view texte) {
  std::vector<std::pair<int, std::string>> demandes;
  for (std::size_t p = 0; p < texte.size();) {
    if (auto d = demande_en(texte, p)) {
      demandes.emplace_back(d->ronde, std::move(d->statut));
      p = d->fin;
    } else {
      // One character at a time, so a failed start does not hide a request inside it:
      // "RR4:abandon" fails at the first R and succeeds at the second.
      ++p;
    }
  }
  return demandes;
}

std::vector<std::string> appliquer_absences(Tournoi& t, int ref, std::string_view texte,
                                            std::string_view source) {
  std::vector<std::string> messages;
  const int n = t.nbr_rondes();
  for (const auto& [ronde, statut] : lire_absences(texte)) {
    if (ronde < 1 || ronde > n) {
      messages.push_back(fmt::format("R{} : le tournoi n'a que {} rondes", ronde, n));
      continue;
    }
    const std::string debut = fmt::format("R{} ({}) : ", ronde, statut);
    // The callback holds references to `debut` and `messages`, so `origine` must not outlive this
    // iteration.
    saisies::Origine origine{std::string(source),
                             [&](const std::string& m) { messages.push_back(debut + m); }};
    try {
      saisies::changer_absence(t, ref, ronde, statut, origine);
    } catch (const std::exception& e) {
      messages.push_back(debut + e.what());
    }
  }
  return messages;
}

}  // namespace qovi::db::registre
