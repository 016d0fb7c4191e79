#include "status_strip/tournoi_status_strip.h"

#include <cmath>

#include "coupe/coupe.h"
#include "coupe/tableau.h"
#include "mainframe/joueurs/textes.h"
#include "texte_ui.h"

namespace qovi::app {
namespace {

std::string sans_blancs(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r\n\f\v");
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(" \t\r\n\f\v") + 1 - a);
}

std::string codes_joints(const std::map<std::string, std::string>& info, const db::Tournoi*) {
  std::string texte;
  for (const char* variable : {"Genre", "Pairing"}) {
    const auto v = info.find(variable);
    const std::string code = v == info.end() ? "" : sans_blancs(v->second);
    if (code.empty()) continue;
    texte += (texte.empty() ? "" : " - ") + code;
  }
  return texte;
}

LibelleType& libelle_installe() {
  static LibelleType f = codes_joints;
  return f;
}

// A cup not drawn yet has begun no round, and will have the rounds its players make.
std::string texte_ronde(const db::Tournoi& t) {
  if (db::coupe::est_coupe(t) && !db::coupe::round_one_appariee(t))
    return "Ronde 0 sur " + std::to_string(db::coupe::nb_rondes(t));
  return "Ronde " + std::to_string(t.ronde_active()) + " sur " + std::to_string(t.nbr_rondes());
}

}  // namespace

void definir_libelle_type(LibelleType f) {
  libelle_installe() = f ? std::move(f) : LibelleType(codes_joints);
}

std::string libelle_type(const std::map<std::string, std::string>& info, const db::Tournoi* tournoi) {
  return libelle_installe()(info, tournoi);
}

int moyenne_elo(const db::Tournoi& tournoi) {
  const std::string colonne = tournoi.classement();
  long long somme = 0;
  int n = 0;
  for (const db::Joueur* j : tournoi.liste_joueurs()) {
    const auto elo = db::entier(db::champ(j->fiche, colonne)).value_or(0);
    if (elo <= 0) continue;
    somme += elo;
    ++n;
  }
  return n == 0 ? 0 : static_cast<int>(std::lround(static_cast<double>(somme) / n));
}

TournoiStatusStrip::TournoiStatusStrip(wxWindow* parent)
    : IconStatusStrip(parent, WIDTHS, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP) {}

void TournoiStatusStrip::update(const db::Tournoi& tournoi, const std::string& simulation) {
  using common3::ui::wx;
  const std::size_t n = tournoi.liste_joueurs().size();
  const std::string textes[] = {
      libelle_type(tournoi.info, &tournoi),
      std::to_string(n) + " joueur" + mainframe::joueurs::pluriel(static_cast<int>(n)), texte_ronde(tournoi),
      "Moyenne Elo : " + std::to_string(moyenne_elo(tournoi)),
      simulation.empty() ? "" : "Simulation : " + simulation};
  for (int i = 0; i < 5; ++i) {
    SetStatusText(wx(textes[i]), i);
    _ajuster(i, textes[i]);  // widths set for Windows' narrower font would cut the texts on GTK
  }
}

}  // namespace qovi::app
