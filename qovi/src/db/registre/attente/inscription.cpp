/*
 * Turns a registration record to and from the shapes its neighbours use. A player card passes
 * through prendre_fiche, which cleans the identity fields and stores a JSON copy made by
 * copie_fiche; fiche_depuis_copie later rebuilds a card from such a copy. The round trip is not
 * exact: dates come back as text, and dropped entries stay absent.
 */
#include "registre/attente/inscription.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "fichier/stockage/schema.h"
#include "registre/identite/identite.h"
#include "xni/unicode.h"

namespace qovi::db::registre {

namespace {

std::string sans_blancs(std::string_view s) { return std::string(common3::xni::trim(s)); }

bool hors_copie(std::string_view nom) { return nom == "Pointe" || nom == "Fixe"; }

Carte json_de(const Valeur& v) {
  if (auto i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto x = std::get_if<double>(&v)) return *x;
  if (auto d = std::get_if<Date>(&v)) return texte_iso(*d);
  // The time of day is dropped here: 1990-05-06 12:30 is stored as "1990-05-06".
  if (auto d = std::get_if<DateHeure>(&v)) return texte_iso(d->date);
  return texte(v);
}

Valeur valeur_de(const Carte& j) {
  if (j.is_null()) return nul();
  if (j.is_boolean()) return std::int64_t{j.get<bool>() ? 1 : 0};
  if (j.is_number_integer()) return j.get<std::int64_t>();
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) return j.get<std::string>();
  // Arrays and objects reach this line and are kept as their JSON text.
  return j.dump();
}

}  // namespace

DateHeure maintenant() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so 126 and 2 give March 2026.
  localtime_r(&t, &tm);
  return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

Fiche Inscription::identite() const {
  return {{"NrFFE", NrFFE}, {"FideCode", FideCode}, {"RefFFE", RefFFE ? Valeur(*RefFFE) : nul()},
          {"Nom", Nom},     {"Prenom", Prenom},     {"NeLe", NeLe}};
}

std::string Inscription::nom_complet() const { return sans_blancs(Nom + " " + Prenom); }

void Inscription::prendre_fiche(const db::Fiche& fiche) {
  RefFFE = _ref(champ(fiche, "RefFFE"));
  NrFFE = _code(champ(fiche, "NrFFE"));
  const Valeur& fide = champ(fiche, "FideCode");
  // A numeric 0 stands for no code and becomes an empty string, while text skips this test, so the
  // string "0" is kept.
  const bool zero = !std::holds_alternative<std::string>(fide) && reel(fide) == 0.0;
  FideCode = zero ? "" : sans_blancs(texte(fide));
  Nom = sans_blancs(texte(champ(fiche, "Nom")));
  Prenom = sans_blancs(texte(champ(fiche, "Prenom")));
  NeLe = champ(fiche, "NeLe");
  Fiche = copie_fiche(fiche);
}

void Inscription::noter(std::string_view texte, std::optional<DateHeure> quand) {
  const DateHeure m = quand.value_or(maintenant());
  Historique += fmt::format("{:02}/{:02}/{:04} {:02}:{:02} {}\n", m.date.jour, m.date.mois, m.date.annee,
                            m.heure, m.minute, texte);
}

Carte copie_fiche(const Fiche& fiche) {
  Carte copie = Carte::object();
  for (const auto& nom : CHAMPS_JOUEUR) {
    if (hors_copie(nom)) continue;
    const Valeur& v = champ(fiche, nom);
    if (est_nul(v)) continue;
    // Only empty text is skipped; a numeric 0, such as an Elo of 0, stays in the copy.
    if (auto s = std::get_if<std::string>(&v); s && s->empty()) continue;
    copie[nom] = json_de(v);
  }
  return copie;
}

Fiche fiche_depuis_copie(const Carte& copie) {
  Fiche fiche;
  if (!copie.is_object()) return fiche;
  // Keys outside CHAMPS_JOUEUR are ignored, so unknown entries of a copy never reach the card.
  for (const auto& [cle, valeur] : copie.items())
    if (std::find(CHAMPS_JOUEUR.begin(), CHAMPS_JOUEUR.end(), cle) != CHAMPS_JOUEUR.end())
      fiche[cle] = valeur_de(valeur);
  return fiche;
}

std::string libelle(std::string_view etat, std::string_view tournoi) {
  if (etat.empty()) return "?";
  // Without a tournament name these two states fall through to the table; a state the table lacks
  // is returned as it is.
  if (etat == AFFECTE && !tournoi.empty()) return fmt::format("affecté à {}", tournoi);
  if (etat == RETIRE && !tournoi.empty()) return fmt::format("retiré de {}", tournoi);
  for (const auto& [mot, texte] : LIBELLES_ETAT)
    if (mot == etat) return std::string(texte);
  return std::string(etat);
}

}  // namespace qovi::db::registre
