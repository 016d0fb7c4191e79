#include "web/federation/fiches.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "web/reseau/http.h"
#include "web/reseau/sites.h"
#include "web/reseau/telechargements.h"
#include "xni/motif.h"
#include "xni/unicode.h"

namespace common3::web::federation_site {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 12> MOIS = {{{"janvier", 1},
                                                                    {"février", 2},
                                                                    {"mars", 3},
                                                                    {"avril", 4},
                                                                    {"mai", 5},
                                                                    {"juin", 6},
                                                                    {"juillet", 7},
                                                                    {"août", 8},
                                                                    {"septembre", 9},
                                                                    {"octobre", 10},
                                                                    {"novembre", 11},
                                                                    {"décembre", 12}}};

bool chiffres(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string_view sans(std::string_view s, std::string_view signes) {
  std::size_t debut = s.find_first_not_of(signes);
  if (debut == std::string_view::npos) return {};
  return s.substr(debut, s.find_last_not_of(signes) - debut + 1);
}

std::string champ(const Fiche& fiche, const std::string& nom) {
  auto it = fiche.find(nom);
  return it == fiche.end() ? "" : it->second;
}

bool rempli(const Fiche& fiche, const std::string& nom) { return !champ(fiche, nom).empty(); }

std::vector<std::string> decouper(const std::string& texte, std::string_view separateur) {
  std::vector<std::string> morceaux;
  std::size_t debut = 0, fin;
  while ((fin = texte.find(separateur, debut)) != std::string::npos) {
    morceaux.push_back(texte.substr(debut, fin - debut));
    debut = fin + separateur.size();
  }
  morceaux.push_back(texte.substr(debut));
  return morceaux;
}

void lieu(const Fiche& fiche, InfoTournoi& info) {
  std::string texte = champ(fiche, "Lieu");
  if (auto pos = texte.find(" - "); pos != std::string::npos) texte = texte.substr(pos + 3);
  if (!sans(texte, " -").empty()) info.variables["Lieu"] = std::string(xni::trim(texte));
}

void dates(const Fiche& fiche, InfoTournoi& info) {
  auto morceaux = decouper(champ(fiche, "Dates"), " - ");
  auto debut = date_francaise(morceaux.front());
  if (!debut) return;
  info.variables["DateDebut"] = *debut;
  info.variables["DateFin"] = date_francaise(morceaux.back()).value_or(*debut);
}

void appariements(const Fiche& fiche, InfoTournoi& info) {
  std::string a = champ(fiche, "Appariements");
  std::string bas = xni::minuscules(a);
  if (bas == "suisse") {
    info.variables["Genre"] = "Suisse";
    info.variables["Pairing"] = "Standard";
  } else if (bas.find("toutes") != std::string::npos || bas.find("berger") != std::string::npos) {
    info.variables["Genre"] = "ToutesRondes";
    info.variables["Pairing"] = "Berger";
  } else if (!a.empty() && bas != "aucun") {
    info.remarques.push_back("Appariements « " + a + " » : type à choisir");
  }
}

void classement(const Fiche& fiche, InfoTournoi& info) {
  if (rempli(fiche, "EloRapide")) {
    info.variables["ClassElo"] = "Rapide";
  } else if (rempli(fiche, "EloBlitz")) {
    info.variables["ClassElo"] = "Blitz";
  } else {
    for (const auto& [nom, texte] : fiche)
      if (nom.starts_with("Elo") && !texte.empty()) {
        info.variables["ClassElo"] = "Elo";
        return;
      }
  }
}

}  // namespace

std::string URL_SITE() { return adresses_sites().federation_public; }
std::string URL_FICHE_TOURNOI() { return URL_SITE() + "/FicheTournoi.aspx?Ref=%NO_HOMOL%"; }

TournoiIntrouvable::TournoiIntrouvable(std::string ref)
    : std::runtime_error("Pas de tournoi sous ce numéro d'homologation (fiche vide)."),
      ref_(std::move(ref)) {}

std::optional<std::string> url_fiche_joueur(std::string_view ref_base) {
  std::string_view texte = xni::trim(ref_base);
  if (!chiffres(texte)) return std::nullopt;
  std::size_t premier = texte.find_first_not_of('0');
  if (premier == std::string_view::npos || texte.size() - premier > 7)
    return std::nullopt;  // 0 or >= REF_BASE_MAX
  return URL_SITE() + "/FicheJoueur.aspx?Id=" + std::string(texte);
}

std::string url_fiche_tournoi(std::string_view ref) {
  std::string modele = URL_FICHE_TOURNOI();
  std::string numero = pourcent(xni::trim(ref));
  return modele.replace(modele.find("%NO_HOMOL%"), 10, numero);
}

Fiche fiche_tournoi(std::string_view ref) {
  Fiche champs = textes_par_id(lire_page(url_fiche_tournoi(ref)), PREFIXE_CHAMPS);
  if (champ(champs, "Nom").empty()) throw TournoiIntrouvable(std::string(ref));
  return champs;
}

std::optional<std::string> date_francaise(std::string_view texte) {
  static const xni::Motif motif(R"((\d{1,2})\s+(\w+)\s+(\d{4}))", PCRE2_UCP);
  auto groupes = motif.chercher(texte);
  if (!groupes) return std::nullopt;
  std::string mot = xni::minuscules((*groupes)[2]);
  for (const auto& [nom, numero] : MOIS) {
    if (nom != mot) continue;
    int jour = 0;
    std::string_view j = (*groupes)[1];
    for (std::size_t i = 0; i < j.size();) jour = jour * 10 + xni::valeur_chiffre(xni::suivant(j, i));
    return fmt::format("{:02}/{:02}/{}", jour, numero, (*groupes)[3]);
  }
  return std::nullopt;
}

InfoTournoi info_tournoi(const Fiche& fiche) {
  InfoTournoi info;
  for (const char* nom : {"Nom", "Arbitre", "Cadence"}) {
    std::string texte = champ(fiche, nom);
    if (!sans(texte, " -").empty()) info.variables[nom] = texte;
  }
  lieu(fiche, info);
  dates(fiche, info);
  // A sheet's 0 means "not said yet": the file keeps its own count, which a tournament needs to open.
  if (const auto n = champ(fiche, "NbrRondes"); chiffres(n) && n.find_first_not_of('0') != std::string::npos)
    info.variables["NbrRondes"] = n;
  appariements(fiche, info);
  classement(fiche, info);
  return info;
}

}  // namespace common3::web::federation_site
