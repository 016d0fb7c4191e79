#include "web/reseau/textes_html.h"

#include <array>
#include <vector>

#include "web/reseau/gumbo_arbre.h"
#include "xni/unicode.h"

namespace common3::web {

namespace {

constexpr std::array<std::string_view, 12> VIDES = {"area", "base",  "br",   "col",  "embed",  "hr",
                                                    "img",  "input", "link", "meta", "source", "wbr"};

bool vide(std::string_view nom) {
  for (auto v : VIDES)
    if (v == nom) return true;
  return false;
}

// The open collected elements: each receives every text met while it is open.
class Collecteur {
 public:
  explicit Collecteur(std::string_view prefixe) : prefixe_(prefixe) {}

  void parcourir(const GumboNode& noeud) {
    switch (noeud.type) {
      case GUMBO_NODE_DOCUMENT:
        enfants(noeud.v.document.children);
        break;
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE:
        element(noeud);
        break;
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA:
        ajouter(noeud.v.text.text);
        break;
      default:
        break;
    }
  }

  TextesParId& textes() { return textes_; }

 private:
  void enfants(const GumboVector& v) {
    for (unsigned i = 0; i < v.length; ++i) parcourir(*static_cast<const GumboNode*>(v.data[i]));
  }

  void element(const GumboNode& noeud) {
    const GumboElement& el = noeud.v.element;
    std::string nom = nom_balise(el);
    if (nom == "br") ajouter("\n");
    if (vide(nom)) return;
    if (implicite(noeud)) {  // not written in the page: only its content counts
      enfants(el.children);
      return;
    }
    std::string id = attribut(el, "id").value_or("");
    bool collecte = id.starts_with(prefixe_);
    if (collecte) {
      std::string cle = id.substr(prefixe_.size());
      if (textes_.find(cle) == textes_.end()) textes_[cle] = "";
      ouverts_.push_back(cle);
    }
    enfants(el.children);
    if (collecte) ouverts_.pop_back();
  }

  void ajouter(std::string_view texte) {
    for (const auto& cle : ouverts_) textes_[cle] += texte;
  }

  std::string prefixe_;
  std::vector<std::string> ouverts_;
  TextesParId textes_;
};

// One line: white space runs become one space, none at the ends.
std::string nettoyer_ligne(std::string_view ligne) {
  std::string r;
  bool espace = false;
  for (std::size_t i = 0; i < ligne.size();) {
    std::size_t debut = i;
    xni::CodePoint c = xni::suivant(ligne, i);
    if (c >= 0 && xni::est_espace(c)) {
      espace = true;
      continue;
    }
    if (espace && !r.empty()) r += ' ';
    espace = false;
    r.append(ligne.substr(debut, i - debut));
  }
  return r;
}

std::string nettoyer(std::string_view brut) {
  std::string r;
  std::size_t debut = 0;
  while (true) {
    std::size_t fin = brut.find('\n', debut);
    if (debut > 0) r += '\n';
    r += nettoyer_ligne(brut.substr(debut, fin == std::string_view::npos ? brut.npos : fin - debut));
    if (fin == std::string_view::npos) break;
    debut = fin + 1;
  }
  std::size_t premier = r.find_first_not_of('\n');
  if (premier == std::string::npos) return "";
  return r.substr(premier, r.find_last_not_of('\n') - premier + 1);
}

}  // namespace

TextesParId textes_par_id(std::string_view page, std::string_view prefixe) {
  ArbreHtml arbre(page);
  Collecteur c(prefixe);
  c.parcourir(*arbre.racine());
  for (auto& [cle, texte] : c.textes()) texte = nettoyer(texte);
  return std::move(c.textes());
}

}  // namespace common3::web
