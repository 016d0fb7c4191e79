/*
 * Builds the text of the shortcut help as four titled groups of key and effect rows. The menu
 * accelerators are read from the menu table and the keys of the tables from the arbiter's choices,
 * so those rows follow their source. The other rows are written out here and have to be kept in
 * step by hand with the keys that the windows handle.
 */
#include "clavier/liste_raccourcis.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

#include "menu/table_menu.h"
#include "texte_ui.h"
#include "traduction.h"

namespace qovi::app {

namespace {

using Lignes = std::vector<std::pair<std::string, std::string>>;

std::string t(const std::string& texte) { return common3::ui::utf8(_(texte)); }

// A menu label as shown: translated, without its mnemonic mark nor its trailing dots.
std::string sans_marque(std::string label) {
  std::string r;
  // Working byte by byte is sound in UTF-8, where no byte of a multi-byte character can equal '&'
  // or '.'.
  for (char c : label)
    if (c != '&') r += c;
  while (!r.empty() && r.back() == '.') r.pop_back();
  return r;
}

// Walks the menu tree depth first and keeps the labels that carry a key after a tab:
// "&Annuler\tCtrl+Z" gives the row Ctrl+Z, Annuler. The split is made on the translated label, so
// a translation that loses the tab also loses its row.
void accelerateurs(const std::vector<menu::Entree>& entrees, Lignes& lignes) {
  for (const menu::Entree& e : entrees) {
    if (e.est_sous_menu()) accelerateurs(*e.enfants, lignes);
    const std::string label = t(e.label);
    const auto tab = label.find('\t');
    if (tab != std::string::npos)
      lignes.emplace_back(label.substr(tab + 1), sans_marque(label.substr(0, tab)));
  }
}

void groupe(std::string& texte, const std::string& titre, const Lignes& lignes) {
  if (!texte.empty()) texte += "\n";
  texte += titre + "\n";
  // The key is padded to 10 columns after an indent of 2, so effects line up as long as no key is
  // wider than that.
  for (const auto& [touche, effet] : lignes) texte += fmt::format("  {:<10} {}\n", touche, effet);
}

}  // namespace

std::string texte_raccourcis(const Touches& touches_tables) {
  Lignes fenetre = {{"F3", t("Base FFE : chercher un joueur")},
                    {"F4", t("Aller à « Chercher un joueur »")},
                    {"F6", t("Recherche de clubs")}};
  accelerateurs(menu::MENU(), fenetre);
  fenetre.emplace_back("Ctrl+F6", t("Fenêtre suivante"));

  const Lignes listes = {{"Ctrl+C", t("Copier les lignes choisies (pour un tableur)")},
                         {"Ctrl+V", t("Coller des joueurs dans la liste des joueurs")},
                         {"Ctrl+A", t("Tout sélectionner")}};

  // Keys named by a word are translated like the effects; letters and digits are shown as they
  // are.
  const Lignes joueurs = {{"M", t("Fiche du joueur")},
                          {t("Suppr"), t("Supprimer les joueurs choisis")},
                          {"F", t("Forfait général")},
                          {"R", t("Retour définitif")},
                          {"B", t("Apparier avec les Blancs")},
                          {"N", t("Apparier avec les Noirs")},
                          {"X", t("Exempt")},
                          {"4", t("Joker d'un point")},
                          {"6", t("Joker d'un demi-point")},
                          {"0", t("Annuler le joker")},
                          {t("Espace"), t("Pointer ou dépointer (page Joueurs)")}};

  Lignes tables;
  for (const ActionTables& a : ACTIONS_TABLES) {
    const auto touche = touches_tables.find(a.action);
    // An action missing from the arbiter's map falls back to its default key. If "gain" is set to
    // "9", its row shows 9 and the default 1 no longer appears for it.
    tables.emplace_back(touche == touches_tables.end() ? a.touche : touche->second, t(a.libelle));
  }

  std::string texte;
  groupe(texte, t("Fenêtre principale"), fenetre);
  groupe(texte, t("Toutes les listes"), listes);
  groupe(texte, t("Listes des joueurs"), joueurs);
  groupe(texte, t("Tables de la ronde (touches à choisir dans les Options)"), tables);
  return texte;
}

}  // namespace qovi::app
