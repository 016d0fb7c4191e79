#include "inscriptions/lecture/classeur/classeur.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "inscriptions/lecture/classeur/archive.h"
#include "inscriptions/lecture/classeur/cellules.h"
#include "inscriptions/lecture/limites.h"
#include "inscriptions/lecture/texte_importe.h"

namespace qovi::db::inscriptions {

namespace {

constexpr std::size_t LIGNES_FEUILLE_MAX = 1048576;

[[noreturn]] void refuser_classeur(std::string_view raison) {
  throw std::invalid_argument(classeur_illisible(raison));
}

// Element names without their namespace prefix: generators differ ("row", "x:row").
std::string_view local(const char* nom) {
  const char* deux_points = std::strrchr(nom, ':');
  return deux_points ? deux_points + 1 : nom;
}

std::vector<pugi::xml_node> enfants(pugi::xml_node n, std::string_view nom) {
  std::vector<pugi::xml_node> r;
  for (pugi::xml_node e = n.first_child(); e; e = e.next_sibling())
    if (e.type() == pugi::node_element && local(e.name()) == nom) r.push_back(e);
  return r;
}

pugi::xml_node enfant(pugi::xml_node n, std::string_view nom) {
  for (pugi::xml_node e = n.first_child(); e; e = e.next_sibling())
    if (e.type() == pugi::node_element && local(e.name()) == nom) return e;
  return {};
}

// A parsed part; the document points into `octets`, which it keeps alive.
struct Xml {
  std::string octets;
  pugi::xml_document doc;
};

// Start tags; a '<' inside a comment or a CDATA section counts too, which only errs on the safe side.
std::size_t elements(std::string_view xml) {
  std::size_t n = 0;
  for (std::size_t i = xml.find('<'); i != std::string_view::npos; i = xml.find('<', i + 1))
    if (i + 1 < xml.size() && xml[i + 1] != '/' && xml[i + 1] != '?' && xml[i + 1] != '!') ++n;
  return n;
}

std::unique_ptr<Xml> analyser(const Archive& archive, const std::string& nom, bool requis) {
  auto octets = archive.lire(nom);
  if (!octets) {
    if (requis) refuser_classeur(fmt::format("partie absente ({})", nom));
    return nullptr;
  }
  if (elements(*octets) > ELEMENTS_PARTIE_MAX)
    refuser_classeur(fmt::format("partie de plus de {} éléments ({})", ELEMENTS_PARTIE_MAX, nom));
  auto xml = std::make_unique<Xml>();
  xml->octets = std::move(*octets);
  const auto r = xml->doc.load_buffer_inplace(xml->octets.data(), xml->octets.size(),
                                              pugi::parse_default | pugi::parse_ws_pcdata);
  if (!r) refuser_classeur(fmt::format("{} ({}, position {})", r.description(), nom, r.offset));
  return xml;
}

// Text of a string item (<si>, <is>): its <t>, or the <t> of its runs; phonetic runs left out.
std::string texte_riche(pugi::xml_node n) {
  if (pugi::xml_node t = enfant(n, "t")) return sans_echappements(t.child_value());
  std::string r;
  for (pugi::xml_node run : enfants(n, "r")) r += sans_echappements(enfant(run, "t").child_value());
  return r;
}

// Target of a relationship, as a part name of the archive.
std::string cible(std::string_view dossier, std::string_view cible) {
  if (!cible.empty() && cible.front() == '/') return std::string(cible.substr(1));
  return fmt::format("{}{}", dossier, cible);
}

bool format_date(std::string_view code) {
  code = code.substr(0, code.find(';'));
  bool guillemets = false;
  bool crochets = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"')
      guillemets = !guillemets;
    else if (guillemets)
      continue;
    else if (c == '[')
      crochets = true;
    else if (c == ']')
      crochets = false;
    else if (crochets)
      continue;
    else if (c == '\\')
      ++i;
    else if (std::strchr("dmhysDMHYS", c))
      return true;
  }
  return false;
}

bool format_date_predefini(unsigned id) { return (id >= 14 && id <= 22) || (id >= 45 && id <= 47); }

struct Feuille {
  std::string nom;
  std::string chemin;  // zip part
};

class Classeur {
 public:
  explicit Classeur(const std::filesystem::path& chemin) : archive_(chemin) {
    auto classeur = analyser(archive_, "xl/workbook.xml", true);
    const pugi::xml_node racine = classeur->doc.document_element();
    date1904_ = enfant(racine, "workbookPr").attribute("date1904").as_bool();
    lire_relations(enfants(enfant(racine, "sheets"), "sheet"));
    if (auto partages = analyser(archive_, chemin_partages_, false))
      for (pugi::xml_node si : enfants(partages->doc.document_element(), "si"))
        partages_.push_back(texte_riche(si));
    if (auto styles = analyser(archive_, chemin_styles_, false)) lire_styles(styles->doc.document_element());
  }

  const std::vector<Feuille>& feuilles() const { return feuilles_; }

  // The first sheet when `nom` is none.
  void lire(Tableau& tableau, std::optional<std::string_view> nom) const {
    auto it = feuilles_.begin();
    if (nom)
      it = std::find_if(feuilles_.begin(), feuilles_.end(), [&](const Feuille& f) { return f.nom == *nom; });
    if (nom && it == feuilles_.end()) refuser_classeur(fmt::format("feuille absente ({})", *nom));
    // A workbook that lists no sheet: where the first one usually lies.
    const std::string chemin = it == feuilles_.end() ? "xl/worksheets/sheet1.xml" : it->chemin;
    auto feuille = analyser(archive_, chemin, true);
    const pugi::xml_node donnees = enfant(feuille->doc.document_element(), "sheetData");
    std::size_t numero = 0;
    for (pugi::xml_node row : enfants(donnees, "row")) {
      numero = row.attribute("r") ? row.attribute("r").as_ullong() : numero + 1;
      if (numero == 0 || numero > LIGNES_FEUILLE_MAX)
        refuser_classeur(fmt::format("numéro de ligne incorrect ({})", numero));
      Rang rang = lire_rang(row, tableau.largeur());
      if (rang.cellules.empty() && !rang.deborde) continue;
      if (numero > LIGNES_MAX) throw std::invalid_argument(trop_long());
      tableau.ajouter(std::move(rang));
    }
  }

 private:
  // A sheet without a relationship of its own is looked for where it is usually stored.
  void lire_relations(const std::vector<pugi::xml_node>& sheets) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      std::string id;
      for (pugi::xml_attribute a : sheets[i].attributes())
        if (local(a.name()) == "id") id = a.value();
      ids.push_back(id);
      feuilles_.push_back(
          {sheets[i].attribute("name").value(), fmt::format("xl/worksheets/sheet{}.xml", i + 1)});
    }
    auto relations = analyser(archive_, "xl/_rels/workbook.xml.rels", false);
    if (!relations) return;
    for (pugi::xml_node rel : enfants(relations->doc.document_element(), "Relationship")) {
      const std::string_view type = rel.attribute("Type").value();
      const std::string chemin = cible("xl/", rel.attribute("Target").value());
      for (std::size_t i = 0; i < ids.size(); ++i)
        if (!ids[i].empty() && ids[i] == rel.attribute("Id").value()) feuilles_[i].chemin = chemin;
      if (type.ends_with("/sharedStrings")) chemin_partages_ = chemin;
      if (type.ends_with("/styles")) chemin_styles_ = chemin;
    }
  }

  void lire_styles(pugi::xml_node racine) {
    std::vector<unsigned> dates;
    for (pugi::xml_node f : enfants(enfant(racine, "numFmts"), "numFmt"))
      if (format_date(f.attribute("formatCode").value())) dates.push_back(f.attribute("numFmtId").as_uint());
    for (pugi::xml_node xf : enfants(enfant(racine, "cellXfs"), "xf")) {
      const unsigned id = xf.attribute("numFmtId").as_uint();
      styles_date_.push_back(format_date_predefini(id) ||
                             std::find(dates.begin(), dates.end(), id) != dates.end());
    }
  }

  // The row's cells from column A up to `largeur`; a non-blank cell beyond sets `deborde`.
  Rang lire_rang(pugi::xml_node row, std::size_t largeur) const {
    Rang rang;
    std::size_t colonne = 0;
    for (pugi::xml_node c : enfants(row, "c")) {
      colonne = c.attribute("r") ? colonne_de(c.attribute("r").value()) : colonne + 1;
      std::string texte = texte_cellule(c);
      if (valeur_importee(texte).empty()) continue;
      if (colonne > largeur) {
        rang.deborde = true;
        continue;
      }
      if (rang.cellules.size() < colonne) rang.cellules.resize(colonne);
      rang.cellules[colonne - 1] = std::move(texte);
    }
    return rang;
  }

  // Column number (1 = A) of a reference such as "AB12"; refuses what no sheet can hold.
  static std::size_t colonne_de(std::string_view ref) {
    std::size_t n = 0;
    std::size_t i = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && n <= COLONNES_MAX; ++i)
      n = n * 26 + (ref[i] - 'A' + 1);
    if (n == 0 || n > COLONNES_MAX || i == ref.size() ||
        ref.find_first_not_of("0123456789", i) != std::string_view::npos)
      refuser_classeur(fmt::format("référence de cellule incorrecte ({})", ref.substr(0, 16)));
    return n;
  }

  std::string texte_cellule(pugi::xml_node c) const {
    const std::string_view type = c.attribute("t").value();
    const std::string cache = valeur_en_cache(c, type);
    const std::string_view formule = enfant(c, "f").child_value();
    if (!formule.empty()) return texte_formule(fmt::format("={}", formule), cache);
    const bool texte = type == "s" || type == "str" || type == "inlineStr";
    if (texte && cache.starts_with('=')) return texte_formule(cache, cache);
    return cache;
  }

  std::string valeur_en_cache(pugi::xml_node c, std::string_view type) const {
    if (type == "inlineStr") return texte_riche(enfant(c, "is"));
    const pugi::xml_node v = enfant(c, "v");
    if (!v) return "";
    const std::string_view ecrit = v.child_value();
    if (type == "s") return partage(ecrit);
    if (type == "b") return ecrit == "1" || ecrit == "true" ? "True" : "False";
    if (type == "str" || type == "e") return sans_echappements(ecrit);
    if (type == "d") return texte_date_iso(ecrit);
    const unsigned style = c.attribute("s").as_uint();
    const bool date = style < styles_date_.size() && styles_date_[style];
    return texte_nombre(ecrit, date, date1904_);
  }

  const std::string& partage(std::string_view ecrit) const {
    std::size_t i = 0;
    auto [fin, ec] = std::from_chars(ecrit.data(), ecrit.data() + ecrit.size(), i);
    if (ec != std::errc() || fin != ecrit.data() + ecrit.size() || i >= partages_.size())
      refuser_classeur(fmt::format("index de texte partagé incorrect ({})", ecrit.substr(0, 20)));
    return partages_[i];
  }

  Archive archive_;
  bool date1904_ = false;
  std::vector<Feuille> feuilles_;
  std::string chemin_partages_ = "xl/sharedStrings.xml";
  std::string chemin_styles_ = "xl/styles.xml";
  std::vector<std::string> partages_;
  std::vector<bool> styles_date_;
};

}  // namespace

void lire_classeur(const std::filesystem::path& chemin, Tableau& tableau) {
  Classeur(chemin).lire(tableau, std::nullopt);
}

std::vector<std::string> feuilles_classeur(const std::filesystem::path& chemin) {
  std::vector<std::string> noms;
  const Classeur classeur(chemin);
  for (const Feuille& f : classeur.feuilles()) noms.push_back(f.nom);
  return noms;
}

void lire_classeur(const std::filesystem::path& chemin, Tableau& tableau, std::string_view feuille) {
  Classeur(chemin).lire(tableau, feuille);
}

}  // namespace qovi::db::inscriptions
