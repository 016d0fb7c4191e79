/*
 * Turns a prize definition into the flat list of Dade variables and back. On the way out,
 * vers_dade picks the lines in force, cuts their prize texts into amounts with _montants and
 * appends names and values in a fixed order, so an absent line still yields its variables, empty.
 * On the way back, depuis_dade reads the variables through Lecteur, lays the lines out on the
 * skeleton given by defaut and leaves the cleaning to normaliser. The way out drops what has no
 * variable: prizes in kind, places beyond the limit, extra bands.
 */
#include "prix/definition/dade.h"

#include <stdexcept>

#include "prix/definition/lignes.h"
#include "prix/definition/normalisation.h"
#include "prix/definition/texte_prix.h"
#include "prix/definition/valeurs.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::prix {

namespace {

constexpr std::string_view CUMULABLES = "Cumulables";

// The result points into lignes, so the array must outlive it unchanged. An empty zone accepts any
// zone: "ligue" takes the first league line, while "pays" with "FRA" passes over a line for "BEL".
const Objet* premiere(const Objet& lignes, std::string_view type, std::string_view zone = {}) {
  for (const auto& l : lignes)
    if (texte_membre(l, "type") == type && (zone.empty() || texte_membre(l, "zone") == zone)) return &l;
  return nullptr;
}

// Throws instead of returning null, so callers may use the result unchecked. A normalised
// definition has a line for each category.
const Objet* ligne_cat(const Objet& lignes, std::string_view cat) {
  for (const auto& l : lignes)
    if (texte_membre(l, "cat") == cat) return &l;
  throw std::out_of_range("Définition sans ligne de catégorie " + std::string(cat));
}

void ajouter_montants(VariablesDade& v, const std::string& prefixe, std::string_view texte, int n) {
  const auto m = _montants(texte, n);
  // The place number is glued to the prefix: with "PrixElo10", place 1 becomes "PrixElo101".
  for (int k = 0; k < n; ++k) v.emplace_back(prefixe + std::to_string(k + 1), m[static_cast<std::size_t>(k)]);
}

// A null line reads as an empty text, which _montants turns into n empty values; the number of
// variables therefore does not depend on the lines present.
std::string prix_de(const Objet* l) { return l ? texte_de(requis(*l, "prix")) : ""; }

// "Cumulables" when every line of the group with a prize is cumulative, and there is one.
std::string drapeau(const Objet& lignes, bool (*du_groupe)(const std::string&)) {
  int dotees = 0;
  bool tous = true;
  for (const auto& l : lignes) {
    const std::string type = texte_membre(l, "type");
    // The general line has to be skipped by name, because speciale would accept its type. Lines
    // with a blank prize have no say in the flag.
    if (type == "general" || !du_groupe(type) || sans_espaces(prix_de(&l)).empty()) continue;
    ++dotees;
    tous = tous && !est_vide(membre(l, "cumul"));
  }
  return dotees > 0 && tous ? std::string(CUMULABLES) : "Non Cumulables";
}

// Defined by exclusion, so a "comite" line weighs on the special flag although it has no
// variables. The "nc" type belongs to none of the three groups.
bool speciale(const std::string& t) { return t != "categorie" && t != "elo" && t != "nc"; }
bool bande(const std::string& t) { return t == "elo"; }
bool categorie(const std::string& t) { return t == "categorie"; }

// Looks at the young categories alone: U12 spread down to U08 covers three and answers true, while
// S50 spread to S65 does not count.
bool inferieur(const Objet& lignes) {
  for (const auto& l : lignes)
    if (texte_membre(l, "type") == "categorie" && contient(CATS_U, texte_membre(l, "cat")) &&
        categories_couvertes(l).size() > 1)
      return true;
  return false;
}

// The special and category prizes that have variables, under their Dade names.
std::vector<std::pair<std::string, const Objet*>> speciaux(const Objet& lignes) {
  // The order here is the order of the variables. The first five pointers may be null; those of
  // the categories may not, since ligne_cat throws.
  std::vector<std::pair<std::string, const Objet*>> r{{"Feminin", premiere(lignes, "feminin")},
                                                      {"NC", premiere(lignes, "nc")},
                                                      {"Francais", premiere(lignes, "pays", "FRA")},
                                                      {"Ligue", premiere(lignes, "ligue")},
                                                      {"Club", premiere(lignes, "club")}};
  for (const auto& [cat, nom] : DADE_CATS) r.emplace_back(std::string(nom), ligne_cat(lignes, cat));
  return r;
}

void ajouter_bandes(VariablesDade& v, const Objet& lignes) {
  std::vector<const Objet*> bandes;
  for (const auto& l : lignes)
    if (texte_membre(l, "type") == "elo") bandes.push_back(&l);
  // Runs over a fixed number of bands: missing ones are written empty and those beyond NB_ELO_DADE
  // are left out.
  for (int i = 1; i <= NB_ELO_DADE; ++i) {
    const Objet* b =
        static_cast<std::size_t>(i) <= bandes.size() ? bandes[static_cast<std::size_t>(i - 1)] : nullptr;
    const std::string nom = "PrixElo" + std::to_string(i);
    v.emplace_back(nom + "Mini", b ? texte_membre(*b, "min") : "");
    v.emplace_back(nom + "Maxi", b ? texte_membre(*b, "max") : "");
    ajouter_montants(v, nom, prix_de(b), NB_SPECIAL_DADE);
  }
}

// Holds a reference, so the map must outlive the reader.
struct Lecteur {
  const std::map<std::string, std::string>& info;

  std::string lire(const std::string& nom) const {
    auto it = info.find(nom);
    return it == info.end() ? "" : sans_espaces(it->second);
  }
  // The places' values joined with " / ", empty ones left out.
  std::string texte(const std::string& nom, int n) const {
    std::string t;
    // A gap closes up: "200" in place 1 and "50" in place 3 give "200 / 50", which moves the 50 to
    // second place.
    for (int k = 1; k <= n; ++k)
      if (auto v = lire("Prix" + nom + std::to_string(k)); !v.empty()) t += (t.empty() ? "" : " / ") + v;
    return t;
  }
};

}  // namespace

std::vector<std::string> _montants(std::string_view texte, int n) {
  std::vector<Prix> prix;
  try {
    // When the parse fails, prix stays empty and the loop below returns n empty texts, so "50 / 2e
    // prix" loses even its 50.
    prix = analyser(texte);
  } catch (const ErreurTextePrix&) {
  }
  std::vector<std::string> r;
  for (int k = 0; k < n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Three cases end as an empty text: a place past the end of the text, a prize without an
    // amount, and an amount of zero.
    const bool argent = i < prix.size() && prix[i].montant && *prix[i].montant != 0;
    r.push_back(argent ? montant_texte(*prix[i].montant) : "");
  }
  return r;
}

VariablesDade vers_dade(const Objet& d) {
  const Objet& lignes = requis(d, "lignes");
  const Objet* general = premiere(lignes, "general");
  if (!general) throw std::out_of_range("Définition sans ligne générale");
  VariablesDade v{{"PrixAttribution", texte_de(requis(d, "attribution"))}};
  ajouter_montants(v, "Prix", prix_de(general), NB_GENERAL_DADE);
  const auto eteintes = categories_desactivees(lignes);
  const bool nc = nc_actif(d);
  for (const auto& [nom, l] : speciaux(lignes)) {
    // A category switched off by another line's spread, or "nc" when "elo_nc" is set, keeps its
    // variables but with empty values, even if its line has a prize.
    const bool en_vigueur =
        l && !eteintes.count(texte_membre(*l, "cat")) && (texte_membre(*l, "type") != "nc" || nc);
    ajouter_montants(v, "Prix" + nom, en_vigueur ? prix_de(l) : "", NB_SPECIAL_DADE);
  }
  ajouter_bandes(v, lignes);
  // These are the same first lines that speciaux used, so the chosen zone matches the amounts
  // already written.
  const Objet* ligue = premiere(lignes, "ligue");
  const Objet* club = premiere(lignes, "club");
  v.emplace_back("PrixLigueChoisie", ligue ? texte_membre(*ligue, "zone") : "");
  v.emplace_back("PrixClubChoisi", club ? texte_membre(*club, "zone") : "");
  v.emplace_back("PrixSpeciauxCumul", drapeau(lignes, speciale));
  v.emplace_back("PrixEloCumul", drapeau(lignes, bande));
  v.emplace_back("PrixCatCumul", drapeau(lignes, categorie));
  v.emplace_back("PrixCatInferieur", inferieur(lignes) ? "OUI" : "NON");
  return v;
}

Objet depuis_dade(const std::map<std::string, std::string>& info) {
  const Lecteur lu{info};
  Objet d = defaut();
  if (const auto mode = lu.lire("PrixAttribution"); contient(ATTRIBUTIONS, mode)) d["attribution"] = mode;
  // Relies on defaut putting the general line at index 0.
  Objet lignes = Objet::array({d["lignes"][0]});
  lignes[0]["prix"] = lu.texte("", NB_GENERAL_DADE);

  const bool speciaux_cumul = lu.lire("PrixSpeciauxCumul") == CUMULABLES;
  const std::pair<std::string_view, std::string> speciales[] = {
      {"feminin", "Feminin"}, {"pays", "Francais"}, {"ligue", "Ligue"}, {"club", "Club"}, {"nc", "NC"}};
  for (const auto& [type, nom] : speciales) {
    const std::string texte = lu.texte(nom, NB_SPECIAL_DADE);
    // Without an amount no line is made, so a zone given alone is dropped.
    if (texte.empty()) continue;
    const std::string zone = type == "pays"    ? "FRA"
                             : type == "ligue" ? lu.lire("PrixLigueChoisie")
                             : type == "club"  ? lu.lire("PrixClubChoisi")
                                               : "";
    Objet l = ligne_vide(type, {{"zone", zone}});
    l["prix"] = texte;
    // For "nc" this value does not last: normaliser gives that line the flag of the Elo group.
    l["cumul"] = speciaux_cumul;
    lignes.push_back(std::move(l));
  }

  const bool elo_cumul = lu.lire("PrixEloCumul") == CUMULABLES;
  for (int i = 1; i <= NB_ELO_DADE; ++i) {
    const std::string nom = "Elo" + std::to_string(i);
    const std::string texte = lu.texte(nom, NB_SPECIAL_DADE);
    if (texte.empty()) continue;
    // A bound that is no whole number, such as "x", becomes null, which means open on that side.
    auto borne = [&](const char* suffixe) {
      const auto b = _entier(Objet(lu.lire("Prix" + nom + suffixe)));
      return b ? Objet(*b) : Objet();
    };
    Objet l = ligne_vide("elo", {{"min", borne("Mini")}, {"max", borne("Maxi")}});
    l["prix"] = texte;
    l["cumul"] = elo_cumul;
    lignes.push_back(std::move(l));
  }

  const bool cat_cumul = lu.lire("PrixCatCumul") == CUMULABLES;
  // Starts after the general line, so the blank "nc" line of defaut is copied too. It must come
  // after the special lines: normaliser keeps the first "nc" it meets, which has to be the one
  // with a prize.
  for (std::size_t k = 1; k < d["lignes"].size(); ++k) {
    Objet l = d["lignes"][k];
    if (auto nom = libelle(DADE_CATS, texte_membre(l, "cat"))) {
      l["prix"] = lu.texte(std::string(*nom), NB_SPECIAL_DADE);
      l["cumul"] = cat_cumul;
    }
    lignes.push_back(std::move(l));
  }
  // defaut has already stored false under both keys, and normaliser prefers them to the lines' own
  // flags. Without these two assignments the flags read above would be lost.
  d["elo_cumul"] = elo_cumul;
  d["cat_cumul"] = cat_cumul;
  d["lignes"] = std::move(lignes);
  return normaliser(d);
}

}  // namespace qovi::db::prix
