#include "tirage/tirages_html.h"

#include "export/editions/page_html.h"
#include "export/editions/rapports.h"
#include "reference/referentiel.h"
#include "tirage/tirage.h"

namespace qovi::db::tirage {

namespace {

std::string texte_de(const Enregistrement& e, const char* cle) {
  const auto it = e.find(cle);
  return it != e.end() && it->is_string() ? it->get<std::string>() : "";
}

// "dd/mm/yyyy" of a "yyyy-mm-dd hh:mm:ss" time; the text as it is when shorter.
std::string jour(const std::string& h) {
  return h.size() >= 10 ? h.substr(8, 2) + "/" + h.substr(5, 2) + "/" + h.substr(0, 4) : h;
}

Cellules ligne(std::size_t rang, const Tournoi& t, const Enregistrement& e, const std::string& nom_tournoi,
               bool plusieurs) {
  const std::string h = texte_de(e, "heure");
  const auto ref = e.find("ref");
  const Joueur* j = ref != e.end() && ref->is_number_integer() ? t.joueur(ref->get<int>()) : nullptr;
  const std::string cat = j ? texte(champ(j->fiche, "Cat")).substr(0, 3) : "";
  const auto u = cat.empty() ? std::nullopt : libelle(CATEGORIES_U, cat);
  Cellules c = {
      {"n", std::to_string(rang)}, {"c", h.size() >= 16 ? h.substr(11, 5) : h}, {"", texte_de(e, "nom")}};
  if (plusieurs) c.push_back({"", nom_tournoi});
  c.push_back({"", j ? texte(champ(j->fiche, "Club")) : ""});
  c.push_back({"c", u ? std::string(*u) : ""});
  return c;
}

}  // namespace

std::filesystem::path tirages_html(const Tournoi& tournoi, const std::vector<Tournoi*>& tournois,
                                   const std::map<std::filesystem::path, std::string>& noms) {
  ParTournoi lignes;
  for (Tournoi* t : tournois) lignes[t->path()] = lire(*t);  // what is stored, not what a window holds
  const auto toutes = fusion(tournois, lignes);
  if (toutes.empty()) throw RienAEditer("Aucun joueur validé (Outils > Tirage au sort...)");
  const bool plusieurs = tournois.size() > 1;
  LignesEdition l;
  std::string jour_courant;
  for (std::size_t i = 0; i < toutes.size(); ++i) {
    const auto& [t, e] = toutes[i];
    const std::string j = jour(texte_de(e, "heure"));
    if (i == 0 || j != jour_courant) l.emplace_back(j);
    jour_courant = j;
    const auto nom = noms.find(t->path());
    l.emplace_back(ligne(i + 1, *t, e, nom != noms.end() ? nom->second : t->nom_fichier(), plusieurs));
  }
  std::vector<std::string> entetes = {"N°", "Heure", "Joueur"};
  if (plusieurs) entetes.push_back("Tournoi");
  entetes.insert(entetes.end(), {"Club", "Cat"});
  const std::size_t n = toutes.size();
  const std::string sous = "État du tirage au sort - " + std::to_string(n) + " joueur" + (n > 1 ? "s" : "") +
                           " validé" + (n > 1 ? "s" : "");
  return _page_html(tournoi, sous, entetes, l, plusieurs ? "_TiragesTous.htm" : "_Tirages.htm");
}

}  // namespace qovi::db::tirage
