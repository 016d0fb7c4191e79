/*
 * Builds short French display strings from group JSON: ages, tournament lines, clock offsets and a
 * tab label. Each function works from its arguments alone, except the one-argument depuis, which
 * reads the system clock and hands over to the two-argument form. Optional fields pass through two
 * lenient readers that fall back on a default, while tag and membres are read with at, which
 * throws when the key is absent.
 */
#include "groupe/textes_groupe.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "groupe/membre.h"

namespace qw::fenetre::groupe_ui {

namespace {

double nombre(const Json& d, const char* cle, double defaut = 0.0) {
  const auto i = d.find(cle);
  return i != d.end() && i->is_number() ? i->get<double>() : defaut;
}

// A value that is not a string comes back as its JSON text, so the number 12 gives "12"; absent
// and null both give an empty string.
std::string texte_json(const Json& d, const char* cle) {
  const auto i = d.find(cle);
  if (i == d.end() || i->is_null()) return {};
  return i->is_string() ? i->get<std::string>() : i->dump();
}

}  // namespace

std::string depuis(double t, double maintenant) {
  if (t == 0.0) return "jamais";
  // The clamp covers a contact time ahead of maintenant, which reads "il y a 0 s" instead of a
  // negative age.
  const auto s = std::max<long long>(0, static_cast<long long>(std::trunc(maintenant - t)));
  if (s < 60) return fmt::format("il y a {} s", s);
  if (s < 3600) return fmt::format("il y a {} min", s / 60);
  // 3725 s gives "il y a 1 h 02": 3725 / 3600 = 1, and the remaining 125 s make 2 minutes.
  return fmt::format("il y a {} h {:02d}", s / 3600, (s % 3600) / 60);
}

std::string depuis(double t) {
  using namespace std::chrono;
  return depuis(t, duration<double>(system_clock::now().time_since_epoch()).count());
}

std::string ligne_tournoi(const Json& t, const Json& conflits) {
  const std::string tag = t.at("tag").get<std::string>();
  std::string ligne = tag + "  " + texte_json(t, "nom");
  const auto rondes = static_cast<long long>(nombre(t, "nbr_rondes"));
  if (rondes != 0) ligne += fmt::format("   ronde {}/{}", static_cast<long long>(nombre(t, "ronde")), rondes);
  if (std::find(conflits.begin(), conflits.end(), Json(tag)) != conflits.end())
    ligne += "   \u26a0 conflit de TAG : non partagé";
  return ligne;
}

std::string heure_membre(const Json& m, bool moi, const Json& g) {
  if (texte_json(m, "id") == texte_json(g, "reference")) return "référence";
  const double ecart_groupe = nombre(g, "ecart");
  std::optional<double> ecart;
  // Both offsets are brought to the group's reference: with a group ecart of 2.0, this server
  // shows -2,0 s and a member at 3.5 shows +1,5 s.
  if (moi)
    ecart = -ecart_groupe;
  else if (const auto i = m.find("ecart"); i != m.end() && i->is_number())
    ecart = i->get<double>() - ecart_groupe;
  if (!ecart) return {};
  // Below this bound one decimal would print a meaningless +0.0 or -0.0.
  if (std::abs(*ecart) < 0.05) return "à l'heure";
  std::string s = fmt::format("{:+.1f} s", *ecart);
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

std::string libelle_onglet(const Json& g) {
  if (texte_json(g, "id").empty()) return "Groupe";
  const Json& membres = g.at("membres");
  // One more than the listed members, so an empty list reads "Groupe (1)".
  std::string libelle = fmt::format("Groupe ({})", membres.size() + 1);
  if (std::any_of(membres.begin(), membres.end(),
                  [](const Json& m) { return texte_json(m, "etat") == groupe::INJOIGNABLE; }))
    libelle += "  \u26a0";
  return libelle;
}

}  // namespace qw::fenetre::groupe_ui
