// What the next opening of a tournament says of a desk action a cut stopped before its write note could.
#include <fmt/format.h>

#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "saisie/intention.h"
#include "saisie/saisies.h"
#include "services/boites/boites.h"

namespace qovi::app::mainframe {

namespace {

constexpr std::size_t NOMMEES = 5;

// The erase's games whose result the file still holds as the erase found it: none was cleared. A game
// another program (a phone) gave a result since keeps that one, and is not the arbiter's to erase again.
std::optional<std::string> effacement_perdu(const db::Tournoi& t, const nlohmann::json& note) {
  const int ronde = note.value("ronde", 0);
  std::string textes;
  std::size_t n = 0;
  for (const auto& p : note.value("parties", nlohmann::json::array())) {
    if (!p.is_object() || db::saisies::code_resultat(t, ronde, p.value("blanc", 0)) != p.value("res", -1))
      continue;
    if (++n <= NOMMEES) textes += (textes.empty() ? "" : " ; ") + p.value("texte", std::string());
  }
  if (n == 0) return std::nullopt;
  if (n > NOMMEES) textes += " ; …";
  return fmt::format(
      "Vos saisies du {} n'ont pas été enregistrées (le programme s'est arrêté avant la fin de l'écriture) : "
      "refaites-les au besoin : {}.",
      note.value("date", std::string()), textes);
}

}  // namespace

void MainFrame::reprendre_coupees(Page* page, bool reglee) {
  reprendre_transfert(page);
  const db::Tournoi* t = joueurs::tournoi_de(page);
  if (!t || t->lecture_seule()) return;
  const auto note = db::intention::lire(t->path(), db::intention::EFFACEMENT);
  if (!note) return;
  db::intention::oublier(t->path(), db::intention::EFFACEMENT);
  // A cut in or after the commit left the write's own note, which has told what became of it.
  if (reglee) return;
  try {
    if (const auto texte = effacement_perdu(*t, *note)) informer_boite(this, t->path().string(), {*texte});
  } catch (const std::exception&) {
    // A round the file no longer has: nothing of the erase to tell.
  }
}

}  // namespace qovi::app::mainframe
