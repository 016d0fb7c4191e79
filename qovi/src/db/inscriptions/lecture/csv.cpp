#include "inscriptions/lecture/csv.h"

#include <algorithm>
#include <array>

#include "xni/unicode.h"

namespace qovi::db::inscriptions {

namespace {

std::string_view premiere_ligne(std::string_view texte) {
  std::size_t i = 0;
  while (i < texte.size()) {
    const std::size_t debut = i;
    if (common3::xni::est_fin_de_ligne(common3::xni::suivant(texte, i))) return texte.substr(0, debut);
  }
  return texte;
}

// Collects the cells of one record, keeping only those the table can use.
class Record {
 public:
  explicit Record(const Tableau& tableau) : tableau_(tableau) {}
  void fermer_cellule() {
    if (rang_.cellules.size() < tableau_.largeur()) {
      rang_.cellules.push_back(std::move(cellule_));
    } else if (!common3::xni::est_vide_ou_espaces(cellule_)) {
      rang_.deborde = true;
    }
    cellule_.clear();
  }
  void fermer(Tableau& tableau) {
    fermer_cellule();
    // A record made of one empty cell is an empty line: no cells.
    if (rang_.cellules.size() == 1 && rang_.cellules[0].empty()) rang_.cellules.clear();
    tableau.ajouter(std::move(rang_));
    rang_ = Rang{};
  }
  std::string& cellule() { return cellule_; }

 private:
  const Tableau& tableau_;
  Rang rang_;
  std::string cellule_;
};

}  // namespace

char deviner_separateur(std::string_view texte) {
  const std::string_view ligne = premiere_ligne(texte);
  constexpr std::array<char, 3> CANDIDATS = {';', ',', '\t'};
  char choisi = ';';
  std::ptrdiff_t meilleur = 0;
  for (char c : CANDIDATS) {
    const auto n = std::count(ligne.begin(), ligne.end(), c);
    if (n > meilleur) {
      meilleur = n;
      choisi = c;
    }
  }
  return choisi;
}

void decouper_csv(std::string_view texte, char separateur, Tableau& tableau) {
  Record record(tableau);
  bool entre_guillemets = false;
  bool debut_cellule = true;
  bool contenu = false;  // something read since the last record ended
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    contenu = true;
    if (entre_guillemets) {
      if (c != '"') {
        record.cellule() += c;
      } else if (i + 1 < texte.size() && texte[i + 1] == '"') {
        record.cellule() += '"';
        ++i;
      } else {
        entre_guillemets = false;
      }
      continue;
    }
    if (c == '"' && debut_cellule) {
      entre_guillemets = true;
      debut_cellule = false;
    } else if (c == separateur) {
      record.fermer_cellule();
      debut_cellule = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
      record.fermer(tableau);
      debut_cellule = true;
      contenu = false;
    } else {
      record.cellule() += c;
      debut_cellule = false;
    }
  }
  if (contenu) record.fermer(tableau);
}

}  // namespace qovi::db::inscriptions
