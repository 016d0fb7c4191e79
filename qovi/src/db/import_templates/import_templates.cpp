/*
 * Decides which column of a registration file feeds which field, and reads and writes the models
 * that record such choices. A model is a list of field and header pairs that _modele filters,
 * whether it comes from the built-in tables, a saved section or a mapping made by hand. Matching
 * runs through correspondance, which reconnaitre calls once per model to pick the best fit.
 * Storage is left to the generic modeles functions, which GENRE supplies with this kind's file
 * name, section prefix, reader and writer.
 */
#include "import_templates/import_templates.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "inscriptions/correspondance.h"
#include "xni/unicode.h"

namespace qovi::db::import_templates {

namespace {

using common3::xni::trim;

bool est_code(std::string_view cle) {
  const auto& c = CODES();
  return std::find(c.begin(), c.end(), cle) != c.end();
}

// At least two characters are required, so a bare prefix without a name is refused.
bool est_libre(std::string_view cle) {
  return cle.size() >= 2 && cle.starts_with(inscriptions::PREFIXE_LIBRE);
}

Modeles predefinis() {
  Modele billetweb = _modele("Billetweb", {{"billet", "Billet"},
                                           {"code_barres", "Codes-barres"},
                                           {"commande", "Commande"},
                                           {"date", "Date de création"},
                                           {"type_billet", "Catégorie"},
                                           {"prix", "Prix"},
                                           {"paye", "Payé"},
                                           {"valide", "Valide"},
                                           {"rembourse", "Montant remboursé"},
                                           {"nom", "Nom"},
                                           {"prenom", "Prénom"},
                                           {"email", "Email"},
                                           {"tel", "Téléphone (Commande)"},
                                           {"code", "Code FFE"},
                                           {"club", "Club"},
                                           {"commentaire", "Commentaire"}});
  Modele monitico = _modele("Monitico", {{"commande", "Référence commande"},
                                         {"date", "Date"},
                                         {"prix", "Montant"},
                                         {"type_billet", "Option"},
                                         {"nom", "Nom de l'enfant"},
                                         {"prenom", "Prénom (2)"},
                                         {"nele", "Date de naissance"},
                                         {"sexe", "Sexe"},
                                         {"code", "Numéro de licence FFE"},
                                         {"club", "Club"},
                                         {"email", "Adresse email"},
                                         {"tel", "Téléphone portable"}});
  Modeles r;
  for (Modele* m : {&billetweb, &monitico}) {
    // The name is copied out first because the next line moves the model it belongs to. Insertion
    // order matters: reconnaitre keeps the earlier model on a tie.
    const std::string nom = m->nom;
    r.emplace(nom, std::move(*m));
  }
  return r;
}

// The text of a plain key, trimmed, or none for a missing, blank or block value.
std::optional<std::string> texte(const common3::XniFile& doc, const std::string& section,
                                 const std::string& cle) {
  const common3::XniValue v = doc.get(section, cle, common3::XniValue{}, true);
  if (!v.is_text() || common3::xni::est_vide_ou_espaces(v.text())) return std::nullopt;
  return std::string(trim(v.text()));
}

std::string entete(std::string_view nom) { return inscriptions::_entete(nom); }

// The entries are positional, and FICHIER and PREFIXE share a type, so swapping them would still
// compile. PREDEFINIS is passed as a function and not called, so the built-in models are built on
// first use.
const modeles::Genre<Modele> GENRE{FICHIER,      PREFIXE,        FORMAT, PREDEFINIS,
                                   _lire_modele, _ecrire_modele, entete, "modele"};

}  // namespace

const std::vector<std::string>& CODES() {
  // Built once and returned by reference, so the list stays valid for the whole run.
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> r;
    for (const auto& c : inscriptions::CHAMPS) r.emplace_back(c.cle);
    return r;
  }();
  return codes;
}

const Modeles& PREDEFINIS() {
  static const Modeles m = predefinis();
  return m;
}

Modele _modele(std::string nom, const Correspondance& colonnes) {
  Modele m{std::move(nom), {}};
  for (const auto& [cle, entete] : colonnes) {
    // Pairs that fail the test are dropped silently. The others keep the caller's order, which
    // later decides who claims a column first.
    if (!entete.empty() && (est_code(cle) || est_libre(cle))) m.colonnes[cle] = entete;
  }
  return m;
}

// Gives each field at most one column and each column to at most one field. An exact header wins;
// failing that, headers are compared in their simplified form, and a match counts only if a single
// unclaimed column has it. With "PRENOM (a)" and "prénom" both free, a model asking for "Prénom
// (2)" gets neither; had an earlier field taken one, it would get the other.
Correspondance correspondance(const Modele& modele, const std::vector<std::string>& colonnes) {
  std::map<std::string, std::vector<std::string>> groupes;
  for (const auto& c : colonnes) groupes[inscriptions::_entete(c)].push_back(c);
  Correspondance r;
  std::set<std::string> prises;
  for (const auto& [cle, entete] : modele.colonnes) {
    std::optional<std::string> candidat;
    if (std::find(colonnes.begin(), colonnes.end(), entete) != colonnes.end()) {
      candidat = entete;
    } else {
      std::vector<std::string> libres;
      // An unknown header creates an empty group here, which leaves no candidate.
      for (const auto& c : groupes[inscriptions::_entete(entete)]) {
        if (!prises.contains(c)) libres.push_back(c);
      }
      if (libres.size() == 1) candidat = libres.front();
    }
    // insert() fails when the column is already claimed. An exact match that is taken therefore
    // leaves the field unmapped, with no second try on the simplified form.
    if (candidat && prises.insert(*candidat).second) r[cle] = *candidat;
  }
  return r;
}

Reconnaissance reconnaitre(const Modeles& modeles, const std::vector<std::string>& colonnes) {
  Reconnaissance meilleure;
  std::optional<std::tuple<std::size_t, double>> cle_meilleure;
  for (const auto& [nom, modele] : modeles) {
    Correspondance corr = correspondance(modele, colonnes);
    // The test for an empty model also protects the division below.
    if (modele.colonnes.empty() || !inscriptions::manquants(corr).empty()) continue;
    const std::tuple<std::size_t, double> cle{
        corr.size(), static_cast<double>(corr.size()) / static_cast<double>(modele.colonnes.size())};
    // Tuples compare the count first, then the share: 2 columns of 3 (0.67) beat 1 of 1 (1.0). The
    // strict comparison keeps the first model on equal scores.
    if (!cle_meilleure || cle > *cle_meilleure) {
      meilleure = {nom, std::move(corr)};
      cle_meilleure = cle;
    }
  }
  return meilleure;
}

Correspondance completer(const Correspondance& corr, const Correspondance& devinee) {
  Correspondance r = corr;
  std::set<std::string> prises;
  for (const auto& [cle, entete] : corr) prises.insert(entete);
  for (const auto& [cle, entete] : devinee) {
    // The field is tested before the header is claimed, so a guess for a field that is already
    // mapped doesn't block its header for a later field.
    if (r.count(cle) == 0 && prises.insert(entete).second) r[cle] = entete;
  }
  return r;
}

Modele depuis_correspondance(std::string nom, const Correspondance& corr) {
  return _modele(std::move(nom), corr);
}

Modele _lire_modele(const common3::XniFile& doc, const std::string& section) {
  Correspondance colonnes;
  for (const auto& code : CODES()) {
    if (auto t = texte(doc, section, code)) colonnes[code] = *t;
  }
  for (const auto& cle : doc.options(section)) {
    // A key made of the prefix alone has no field name and is skipped; "libre_jour" becomes
    // "@jour".
    if (!cle.starts_with(CLE_LIBRE) || cle.size() == CLE_LIBRE.size()) continue;
    if (auto t = texte(doc, section, cle)) {
      colonnes[std::string(inscriptions::PREFIXE_LIBRE) + cle.substr(CLE_LIBRE.size())] = *t;
    }
  }
  // The section name must begin with PREFIXE: its length is cut off unchecked, and substr throws
  // if the name is shorter.
  return _modele(std::string(trim(std::string_view(section).substr(PREFIXE.size()))), colonnes);
}

void _ecrire_modele(common3::XniFile& doc, const Modele& m) {
  const std::string section = std::string(PREFIXE) + std::string(trim(m.nom));
  // The old section goes first, or fields removed from the model would survive in the file.
  if (doc.has_section(section)) doc.remove_section(section);
  for (const auto& code : CODES()) {
    const auto it = m.colonnes.find(code);
    if (it != m.colonnes.end() && !it->second.empty()) doc.set(section, code, it->second);
  }
  for (const auto& [cle, entete] : m.colonnes) {
    if (cle.starts_with(inscriptions::PREFIXE_LIBRE) && !entete.empty()) {
      // substr(1) relies on the free-field prefix being one byte long.
      doc.set(section, std::string(CLE_LIBRE) + cle.substr(1), entete);
    }
  }
  // A model without columns has written nothing so far. The blank key makes its section exist, and
  // texte reads it back as no value, so the model stays empty.
  if (!doc.has_section(section)) doc.set(section, "nom", std::string());
}

std::filesystem::path chemin_fichier(const std::filesystem::path& xni) {
  return modeles::chemin_dans_donnees(xni, FICHIER);
}
bool nom_valide(std::string_view nom) { return modeles::nom_valide(GENRE, nom); }
std::string slug(std::string_view nom) { return modeles::slug(GENRE, nom); }
Modeles lire_fichier(const std::filesystem::path& chemin) { return modeles::lire_fichier(GENRE, chemin); }
Modeles lire(const std::filesystem::path& xni) { return modeles::lire(GENRE, xni); }
Modeles tous(const std::filesystem::path& xni) { return modeles::tous(GENRE, xni); }
void enregistrer(const std::filesystem::path& xni, const Modele& modele) {
  modeles::enregistrer(GENRE, xni, modele);
}
void supprimer(const std::filesystem::path& xni, std::string_view nom) {
  modeles::supprimer(GENRE, xni, nom);
}
void exporter(const Modele& modele, const std::filesystem::path& chemin) {
  modeles::exporter(GENRE, modele, chemin);
}

}  // namespace qovi::db::import_templates
