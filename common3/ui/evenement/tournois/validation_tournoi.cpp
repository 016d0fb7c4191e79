/*
 * Checks an edited tournament against the rest of its event and words the refusal or the
 * announcement shown to the user. The checks run in a fixed order and the first failure is
 * returned, with a flag when the order field is at fault. Short names are compared in the form
 * they take in site file names, so two different names can still clash.
 */
#include "evenement/tournois/validation_tournoi.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <utility>

#include "evenement/hote.h"
#include "web/site_brisquel/cible.h"
#include "xni/unicode.h"
#include "xni_document.h"

namespace common3::ui {

namespace {

using web::site_brisquel::tag_fichier;

// Translated first, so that a translation may move the placeholders.
std::string message(const std::string& modele,
                    std::initializer_list<std::pair<std::string_view, std::string>> valeurs) {
  std::string texte = traduit(modele);
  for (const auto& [cle, valeur] : valeurs) {
    // The search resumes after the inserted text, so a value that itself contains this placeholder
    // is not expanded again without end.
    for (auto pos = texte.find(cle); pos != std::string::npos; pos = texte.find(cle, pos + valeur.size()))
      texte.replace(pos, cle.size(), valeur);
  }
  return texte;
}

bool ordre_valable(std::string_view o) {
  if (o.empty()) return true;
  if (!std::all_of(o.begin(), o.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  // A number too large for 64 bits comes back as 0 and is refused by the range test, as "0" is.
  const auto n = ordre_saisi(o);
  return n >= 1 && n <= 999;
}

}  // namespace

std::int64_t ordre_saisi(std::string_view texte) {
  texte = xni::trim(texte);
  // Testing for digits first rejects "-5" and "7a", which from_chars would read as -5 and 7.
  if (texte.empty() || !std::all_of(texte.begin(), texte.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  std::int64_t n = 0;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
  return erreur == std::errc() ? n : 0;
}

std::optional<Refus> refus_tournoi(const Evenement& ev, std::size_t index, const TournoiEvenement& t,
                                   std::string_view ordre) {
  // The edited entry is left out by its position, not by its name, so another entry with the same
  // short name is still found.
  const auto autres = [&](auto&& trouve) -> const TournoiEvenement* {
    for (std::size_t i = 0; i < ev.tournois.size(); ++i)
      if (i != index && trouve(ev.tournois[i])) return &ev.tournois[i];
    return nullptr;
  };
  if (t.nom.empty() || t.fichier.empty())
    return Refus{traduit("Le nom court et le fichier sont obligatoires.")};
  // The raw text is needed here, because t.ordre is 0 both for "7a" and for an empty field, and
  // only the latter is allowed.
  if (!ordre_valable(xni::trim(ordre))) return Refus{traduit("Ordre : un nombre de 1 à 999, ou vide."), true};
  // Several tournaments may have no order, so 0 is not compared.
  if (t.ordre != 0) {
    const auto* meme = autres([&](const TournoiEvenement& u) { return u.ordre == t.ordre; });
    if (meme && !meme->nom.empty())
      return Refus{
          message("Ordre {n} : déjà celui de {t}.", {{"{n}", std::to_string(t.ordre)}, {"{t}", meme->nom}}),
          true};
  }
  // The result is discarded: the call matters for the XniError it may throw, whose message becomes
  // the refusal.
  try {
    (void)t.ligne();
  } catch (const XniError& e) {
    return Refus{e.what()};
  }
  const std::string f = tag_fichier(t.nom);
  const auto* meme = autres([&](const TournoiEvenement& u) { return tag_fichier(u.nom) == f; });
  if (meme && !meme->nom.empty())
    return Refus{
        message("« {a} » et « {b} » donneraient le même fichier sur Brisquel (t_{f}.json) : changez "
                "l'un des deux noms courts.",
                {{"{a}", t.nom}, {"{b}", meme->nom}, {"{f}", f}})};
  return std::nullopt;
}

std::optional<std::string> annonce_site(const TournoiEvenement& t, const std::string& nom_initial) {
  const std::string f = tag_fichier(t.nom);
  // A name left as it was is not announced again. Changing "Open" to "Open A" is announced, since
  // its file form is "Open_A".
  if (f == t.nom || t.nom == nom_initial) return std::nullopt;
  return message(
      "Sur Brisquel, le fichier de ce tournoi s'appellera t_{f}.json (lettres sans accent, "
      "chiffres, _ et - seulement) ; son bouton gardera le nom court « {n} ».",
      {{"{f}", f}, {"{n}", t.nom}});
}

}  // namespace common3::ui
