/*
 * Fills registration records from request lines, then compares the tickets of known records with
 * those of the file just read. Filling changes the record in memory field by field, rebuilds its
 * typed values and merges its free fields. The ticket pass keeps its mark under one key of Extra
 * and, at each change, adds a history line and stores the record. It should run once the requests'
 * deja pointers lead to the updated records, since it prefers those copies to the list it
 * receives.
 */
#include "inscriptions/import/enregistrements.h"

#include <map>
#include <set>

#include <fmt/format.h>

#include "xni/unicode.h"

namespace qovi::forms::registration_import {

namespace {

using common3::xni::trim;

void remplacer_si_donne(std::string& champ, const std::string& valeur) {
  if (!valeur.empty()) champ = valeur;
}

// Starts from an empty object and takes only filled values, so a line with none of these keys
// gives an empty object, not null.
reg::Carte saisie(const ins::Demande& d) {
  reg::Carte s = reg::Carte::object();
  for (const char* champ : {"nom", "prenom", "code", "club", "nele", "sexe"})
    if (auto v = d.get(champ); !v.empty()) s[champ] = v;
  return s;
}

// Merges by name: stored repas=oui, hotel=non with a new hotel=oui gives oui for both. An Extra or
// champs that is not an object is replaced by a fresh one.
void ajouter_libres(reg::Inscription& ins, const ins::Valeurs& libres) {
  if (libres.empty()) return;
  reg::Carte extra = ins.Extra.is_object() ? ins.Extra : reg::Carte::object();
  reg::Carte champs =
      extra.contains("champs") && extra["champs"].is_object() ? extra["champs"] : reg::Carte::object();
  for (const auto& [nom, valeur] : libres) champs[nom] = valeur;
  extra["champs"] = std::move(champs);
  ins.Extra = std::move(extra);
}

// A missing, null, empty or false entry is no mark.
bool marque(const reg::Inscription& ins) {
  if (!ins.Extra.is_object()) return false;
  auto it = ins.Extra.find(std::string(reg::CLE_MANQUANT));
  if (it == ins.Extra.end() || it->is_null()) return false;
  if (it->is_string()) return !it->get_ref<const std::string&>().empty();
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() != 0;
  return !it->empty();
}

std::set<std::string, std::less<>> billets_du_fichier(const std::vector<Ligne>& lignes) {
  std::set<std::string, std::less<>> billets;
  for (const auto& l : lignes)
    if (auto b = l.demande.get("billet"); !b.empty()) billets.emplace(trim(b));
  return billets;
}

}  // namespace

void _remplir_inscription(reg::Inscription& ins, const ins::Demande& d, std::string_view source) {
  remplacer_si_donne(ins.Billet, d.get("billet"));
  remplacer_si_donne(ins.CodeBarres, d.get("code_barres"));
  remplacer_si_donne(ins.Commande, d.get("commande"));
  remplacer_si_donne(ins.TypeBillet, d.get("type_billet"));
  remplacer_si_donne(ins.Prix, d.get("prix"));
  remplacer_si_donne(ins.Paiement, ins::paiement(d));
  remplacer_si_donne(ins.Souhait, d.get("tournoi"));
  remplacer_si_donne(ins.Absences, d.get("absences"));
  remplacer_si_donne(ins.Remarque, d.get("commentaire"));
  if (auto date = ins::date_inscription(d)) ins.DateInscription = date;
  remplacer_si_donne(ins.Confiance, d.confiance);
  ins.Saisie = saisie(d);
  ajouter_libres(ins, ins::libres(d.valeurs));
  // The first source stays. noter_manquants relies on it: a record added by hand and later updated
  // by an import is still not treated as imported.
  if (ins.Source.empty()) ins.Source = source;
}

std::vector<std::string> noter_manquants(reg::Registre& registre,
                                         const std::vector<reg::Inscription>& inscriptions,
                                         const std::vector<Ligne>& lignes, std::string_view nom_fichier) {
  const auto billets = billets_du_fichier(lignes);
  // Without this return, a file with no ticket at all would mark every imported record still
  // placed or waiting.
  if (billets.empty()) return {};
  // The copy this import already brought up to date is the one examined and stored.
  std::map<std::int64_t, const reg::Inscription*> liees;
  for (const auto& l : lignes)
    if (l.demande.deja && l.demande.deja->Id) liees[*l.demande.deja->Id] = l.demande.deja;

  std::vector<std::string> nouveaux;
  for (const auto& lue : inscriptions) {
    const auto it = lue.Id ? liees.find(*lue.Id) : liees.end();
    // Works on a copy, so neither the caller's list nor the updated record receives the mark.
    reg::Inscription ins = it != liees.end() ? *it->second : lue;
    if (ins.Billet.empty() || !ins.Source.starts_with(PREFIXE_SOURCE_IMPORT)) continue;
    const bool deja_marque = marque(ins);
    if (billets.contains(trim(ins.Billet))) {
      // This branch comes before the test of the state, so a returned ticket also unmarks a record
      // that has since been withdrawn.
      if (!deja_marque) continue;
      ins.Extra.erase(std::string(reg::CLE_MANQUANT));
      ins.noter(fmt::format("billet de nouveau présent (import {})", nom_fichier));
      registre.enregistrer(ins);
      continue;
    }
    // An already marked record keeps the name of the first file that lacked its ticket and is not
    // reported twice.
    if ((ins.Etat != reg::AFFECTE && ins.Etat != reg::RESERVE) || deja_marque) continue;
    reg::Carte extra = ins.Extra.is_object() ? ins.Extra : reg::Carte::object();
    extra[std::string(reg::CLE_MANQUANT)] = std::string(nom_fichier);
    ins.Extra = std::move(extra);
    ins.noter(fmt::format("billet absent de l'import {}", nom_fichier));
    registre.enregistrer(ins);
    nouveaux.push_back(fmt::format("{} ({})", ins.nom_complet(), reg::libelle(ins.Etat, ins.Tournoi)));
  }
  return nouveaux;
}

}  // namespace qovi::forms::registration_import
