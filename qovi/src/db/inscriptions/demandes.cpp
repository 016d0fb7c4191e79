/*
 * Turns the rows of a registration file into requests, using the column mapping. For each row the
 * mapped cells are trimmed, a joint name is split, rows without a name are dropped, and the code
 * and cancellation flags are derived from the values. The other functions read those values back
 * or complete them: default rating types, payment wording, expected age categories. Field values
 * stay text, and are interpreted when they are asked for.
 */
#include "inscriptions/demandes.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <unicode/uchar.h>

#include "affectation/affectation.h"
#include "inscriptions/nettoyage.h"
#include "xni/motif.h"
#include "xni/unicode.h"

namespace qovi::db::inscriptions {

namespace {

// Splits on runs of Unicode spaces; no empty word is returned, so separer_nom_prenom can look at
// each word's letters.
std::vector<std::string> mots(std::string_view texte) {
  std::vector<std::string> r;
  std::string mot;
  std::size_t i = 0;
  while (i < texte.size()) {
    const std::size_t debut = i;
    if (common3::xni::est_espace(common3::xni::suivant(texte, i))) {
      if (!mot.empty()) r.push_back(std::move(mot));
      mot.clear();
    } else {
      mot.append(texte.substr(debut, i - debut));
    }
  }
  if (!mot.empty()) r.push_back(std::move(mot));
  return r;
}

std::string joindre(const std::vector<std::string>& m, std::size_t debut, std::size_t fin) {
  std::string r;
  for (std::size_t i = debut; i < fin; ++i) r += (i > debut ? " " : "") + m[i];
  return r;
}

// Compares contents when both are set; two unset players are equal through the first test.
bool memes_joueurs(const Joueur& a, const Joueur& b) { return a == b || (a && b && *a == *b); }

bool annule_par_le_fichier(const Demande& d) {
  // Only a value read as a definite false cancels; one that cannot be read does not.
  const bool invalide = _booleen(d.get("valide"), true) == false;
  return invalide || _nombre(d.get("rembourse")) > 0;
}

}  // namespace

std::string Demande::get(std::string_view champ) const {
  const auto it = valeurs.find(std::string(champ));
  // A field that is not mapped and an empty cell both read as "".
  return it == valeurs.end() ? std::string() : it->second;
}

// The trim removes the joining space when one of the two names is missing.
std::string Demande::nom_saisi() const {
  return std::string(common3::xni::trim(get("nom") + " " + get("prenom")));
}

std::set<std::string> Demande::categories_attendues() const {
  static const common3::xni::Motif U(R"(\b[uU]\s?(\d{1,2})\b)", PCRE2_UCP);
  std::set<std::string> r;
  // The replacement serves only to visit each match, and its text is discarded. "Open U12 / u 14"
  // looks up U12 and U14; "U120" does not match, and a category that is not found is skipped.
  U.remplacer(get("type_billet"), [&](const std::vector<std::string_view>& g) {
    if (auto c = affectation::categorie("U" + std::string(g[1]))) r.insert(*c);
    return std::string();
  });
  return r;
}

// Candidates are compared in order, by score and by player contents. A member added to the class
// must be added here to count.
bool Demande::operator==(const Demande& autre) const {
  const auto memes_candidats = [&] {
    if (candidats.size() != autre.candidats.size()) return false;
    for (std::size_t i = 0; i < candidats.size(); ++i)
      if (candidats[i].score != autre.candidats[i].score ||
          !memes_joueurs(candidats[i].joueur, autre.candidats[i].joueur))
        return false;
    return true;
  };
  return numero == autre.numero && valeurs == autre.valeurs && nr_ffe == autre.nr_ffe && fide == autre.fide &&
         annulee == autre.annulee && annulee_fichier == autre.annulee_fichier &&
         regle_annulation == autre.regle_annulation && confiance == autre.confiance && memes_candidats() &&
         memes_joueurs(choix, autre.choix) && note == autre.note && tournoi == autre.tournoi &&
         deja == autre.deja;
}

bool _majuscules(std::string_view mot) {
  int lettres = 0;
  bool toutes = true;
  std::size_t i = 0;
  while (i < mot.size()) {
    const UChar32 c = common3::xni::suivant(mot, i);
    if (c < 0 || !u_isalpha(c)) continue;
    ++lettres;
    toutes = toutes && u_isupper(c);
  }
  // Two letters at least, so that an initial such as "J." is not taken for a surname in capitals;
  // signs are ignored, and "D'ARC" qualifies.
  return lettres >= 2 && toutes;
}

// Capitals mark the surname when they form one block at the start or the end: "DUPONT Jean Marc"
// and "Jean Marc DUPONT" both give "DUPONT" and "Jean Marc". With no capitals, only capitals or
// scattered ones, the first word is the surname: "DUPONT Jean MARTIN" gives "DUPONT" and "Jean
// MARTIN".
std::pair<std::string, std::string> separer_nom_prenom(std::string_view texte) {
  const std::vector<std::string> m = mots(texte);
  const std::size_t n = m.size();
  if (n < 2) return {joindre(m, 0, n), ""};
  std::vector<bool> haut;
  for (const auto& mot : m) haut.push_back(_majuscules(mot));
  const auto marques = std::count(haut.begin(), haut.end(), true);
  if (marques > 0 && static_cast<std::size_t>(marques) < n) {
    // i is the end of the leading block; it is the surname only if no word in capitals follows.
    const std::size_t i = static_cast<std::size_t>(std::find(haut.begin(), haut.end(), false) - haut.begin());
    if (std::find(haut.begin() + static_cast<std::ptrdiff_t>(i), haut.end(), true) == haut.end())
      return {joindre(m, 0, i), joindre(m, i, n)};
    // j is the start of the trailing block, found from the end; the words before it must have no
    // capitals block.
    const std::size_t j =
        n - static_cast<std::size_t>(std::find(haut.rbegin(), haut.rend(), false) - haut.rbegin());
    if (std::find(haut.begin(), haut.begin() + static_cast<std::ptrdiff_t>(j), true) ==
        haut.begin() + static_cast<std::ptrdiff_t>(j))
      return {joindre(m, j, n), joindre(m, 0, j)};
  }
  return {m[0], joindre(m, 1, n)};
}

std::vector<Demande> demandes(const std::vector<Ligne>& lignes, const Correspondance& correspondance) {
  std::vector<Demande> r;
  std::int64_t numero = 0;
  for (const Ligne& ligne : lignes) {
    // Counted before any row is skipped, so a number is the row's position in the file, starting
    // at 1.
    ++numero;
    Valeurs valeurs;
    for (const auto& [champ, colonne] : correspondance) {
      if (colonne.empty()) continue;
      const auto it = ligne.find(colonne);
      // A mapped column that the row lacks still gives the field, with an empty value.
      valeurs[champ] = it == ligne.end() ? "" : std::string(common3::xni::trim(it->second));
    }
    Demande d(numero, std::move(valeurs));
    if (!d.get("nom_prenom").empty() && d.get("nom").empty()) {
      auto [nom, prenom] = separer_nom_prenom(d.get("nom_prenom"));
      // A first name from its own column wins over the one split from the joint name.
      if (!d.get("prenom").empty()) prenom = d.get("prenom");
      d.valeurs["nom"] = nom;
      d.valeurs["prenom"] = prenom;
    }
    // Tested after the split, or rows with only a joint name would be dropped.
    if (d.get("nom").empty() && d.get("prenom").empty()) continue;
    std::tie(d.nr_ffe, d.fide) = nettoyer_code(d.get("code"));
    d.annulee = d.annulee_fichier = annule_par_le_fichier(d);
    r.push_back(std::move(d));
  }
  return r;
}

void typer_cotes(std::vector<Demande>& demandes, std::string_view type) {
  // The empty type is what type_cotes_propose returns when there is nothing to complete.
  if (type.empty()) return;
  static constexpr std::pair<std::string_view, std::string_view> COTES[] = {
      {"elo", "type_elo"}, {"rapide", "type_rapide"}, {"blitz", "type_blitz"}};
  // Only a filled rating with a blank type is completed; types given by the file are kept.
  for (Demande& d : demandes)
    for (const auto& [cote, champ_type] : COTES)
      if (!d.get(cote).empty() && d.get(champ_type).empty()) d.valeurs[std::string(champ_type)] = type;
}

std::string paiement(const Demande& d) {
  if (d.annulee) {
    // A ticket marked invalid is "annulé" even with a refund; "remboursé" needs a refund on a
    // ticket not marked invalid.
    const bool valide = _booleen(d.get("valide"), true) != false;
    return valide && _nombre(d.get("rembourse")) > 0 ? "remboursé" : "annulé";
  }
  const auto paye = _booleen(d.get("paye"));
  // A payment text that cannot be read as yes or no is shown as the file gives it.
  if (!paye) return d.get("paye");
  return *paye ? "payé" : "non payé";
}

std::optional<DateHeure> date_inscription(const Demande& d) { return lire_date(d.get("date")); }

}  // namespace qovi::db::inscriptions
