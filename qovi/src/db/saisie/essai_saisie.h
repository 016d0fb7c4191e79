// Test helpers for entries: a recorder of journal lines in place of the journal's writer.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "departages/essai_tournoi.h"
#include "saisie/saisies.h"

namespace qovi::db::test {

struct LigneNotee {
  saisies::EntreeJournal entree;
  std::string source;
};

// Every journal line written while it lives, in order; the writer is put back on destruction.
class JournalEspion {
 public:
  JournalEspion() : ancien_(saisies::journal) {
    saisies::journal = [this](Tournoi&, const saisies::EntreeJournal& e, std::string_view source) {
      if (echec_) echec_();
      lignes.push_back({e, std::string(source)});
    };
  }
  ~JournalEspion() { saisies::journal = ancien_; }
  JournalEspion(const JournalEspion&) = delete;
  JournalEspion& operator=(const JournalEspion&) = delete;

  // Makes every later journal write raise what `lancer` raises.
  void echouer(std::function<void()> lancer) { echec_ = std::move(lancer); }

  std::vector<LigneNotee> lignes;

 private:
  std::function<void(Tournoi&, const saisies::EntreeJournal&, std::string_view)> ancien_;
  std::function<void()> echec_;
};

}  // namespace qovi::db::test
