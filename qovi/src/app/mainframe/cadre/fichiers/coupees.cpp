// What the next opening of a tournament says of a desk action a cut stopped before its write note could: a
// round's erase, a round's pairing.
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

// The round as the engine's run found it, when the file holds no more boards of it: its pairing never landed.
std::optional<std::string> appariement_perdu(const db::Tournoi& t, const nlohmann::json& note) {
  const int ronde = note.value("ronde", 0);
  if (ronde < 1 || ronde > t.nbr_rondes() || t.appariements(ronde).size() > note.value("tables", 0u))
    return std::nullopt;
  return fmt::format(
      "L'appariement de la ronde {} du {} n'a pas été enregistré (le programme s'est arrêté avant la fin de "
      "l'appariement) : appariez la ronde à nouveau (Tournoi > Apparier).",
      ronde, note.value("date", std::string()));
}

}  // namespace

void MainFrame::reprendre_coupees(Page* page, bool reglee) {
  reprendre_transfert(page);
  const db::Tournoi* t = joueurs::tournoi_de(page);
  if (!t || t->lecture_seule()) return;
  for (const auto& [genre, perdu] : {std::pair{db::intention::EFFACEMENT, &effacement_perdu},
                                     std::pair{db::intention::APPARIEMENT, &appariement_perdu}}) {
    const auto note = db::intention::lire(t->path(), genre);
    if (!note || !db::intention::laissee(*note)) continue;
    db::intention::oublier(t->path(), genre);
    // A cut in or after the commit left the write's own note, which has told what became of it.
    if (reglee) continue;
    try {
      if (const auto texte = perdu(*t, *note)) informer_boite(this, t->path().string(), {*texte});
    } catch (const std::exception&) {
      // A round the file no longer has: nothing of the action to tell.
    }
  }
}

}  // namespace qovi::app::mainframe
