/*
 * Runs an import as a chain of steps in which a refusal, a cancellation or unreadable input ends
 * the run. `importer` settles the event, its rules and both files, then hands them to a
 * short-lived `Import`, whose `lancer` carries the table through mapping, identification and
 * destinations to `appliquer`. Once `lancer` has started, the confirmed mapping is the one thing
 * written before verification is accepted, and the next run reads it back to preselect its
 * mapping. The index of tickets points into registrations held by `Import`, so both must live
 * equally long.
 */
#include "inscriptions/import/flux.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "assignment_reference/assignment_reference.h"
#include "inscriptions/correspondance.h"
#include "inscriptions/demandes.h"
#include "inscriptions/identification.h"
#include "inscriptions/lecture/lecture.h"
#include "registre/evenements/fiches.h"
#include "registre/rapprochement/presences.h"

namespace qovi::forms::registration_import {

namespace {

namespace fs = std::filesystem;
namespace modeles_import = db::import_templates;
using Json = nlohmann::ordered_json;

// Lines between two progress updates. The abort button is read through the update, so a larger
// step also makes an abort slower to take effect.
inline constexpr int PAS_PROGRESSION = 5;

using Regles = db::assignment_reference::ReglesEvenement;

// None when a rule or the reference is refused (the arbiter is told).
std::optional<Regles> regles_de(FenetreImport& f, const common3::Evenement& ev) {
  // Only refused rules are turned into a message. Other exceptions go on to the caller of
  // `importer`.
  try {
    return db::assignment_reference::regles_evenement(ev);
  } catch (const std::invalid_argument& e) {
    f.erreur(fmt::format("Règles d'affectation de l'événement (page Événement, onglet Affectation) :\n\n{}",
                         e.what()));
    return std::nullopt;
  }
}

// The result is never null: a register that cannot be found throws instead, so callers use it
// without a test.
std::unique_ptr<reg::Registre> registre(FenetreImport& f, const common3::Evenement& ev) {
  auto r = f.registre_ouvert(ev);
  if (!r) throw std::runtime_error("Fichier d'attente de l'événement introuvable.");
  return r;
}

// What the event's waiting-list file keeps from earlier imports.
struct Gardes {
  std::string correspondance;
  std::string modele;
  std::vector<reg::Inscription> inscriptions;
};

// Copies all that is needed out of the register, which is released on return. A setting not yet
// written becomes an empty string, which later steps treat as nothing kept.
Gardes gardes(FenetreImport& f, const common3::Evenement& ev) {
  const auto r = registre(f, ev);
  Gardes g;
  g.correspondance = r->reglage(REGLAGE_CORRESPONDANCE).value_or("");
  g.modele = r->reglage(REGLAGE_MODELE).value_or("");
  g.inscriptions = r->inscriptions();
  return g;
}

void garder(FenetreImport& f, const common3::Evenement& ev, const CorrespondanceChoisie& choisie) {
  Json json = Json::object();
  // Written as one object of field to column, the form that `derniere_correspondance` parses on
  // the next import.
  for (const auto& [champ, colonne] : choisie.correspondance) json[champ] = colonne;
  const auto r = registre(f, ev);
  r->regler(REGLAGE_CORRESPONDANCE, json.dump());
  r->regler(REGLAGE_MODELE, choisie.modele);
}

std::optional<ins::Table> lire(FenetreImport& f, const fs::path& fichier) {
  try {
    // Bad content and system failures arrive as two unrelated exception types, but both give the
    // same message and an empty result.
    return ins::lire_fichier(fichier);
  } catch (const std::invalid_argument& e) {
    f.erreur(fmt::format("Fichier illisible :\n{}\n\n{}", fichier.string(), e.what()));
  } catch (const std::system_error& e) {
    f.erreur(fmt::format("Fichier illisible :\n{}\n\n{}", fichier.string(), e.what()));
  }
  return std::nullopt;
}

// The registration read last wins a ticket two of them carry.
ParBillet par_billet_de(const std::vector<reg::Inscription>& inscriptions) {
  // The map holds pointers into the vector passed in, so that vector must outlive it and not be
  // resized. Lines without a ticket are left out; otherwise they would all share the empty key.
  ParBillet r;
  for (const auto& ins : inscriptions)
    if (!ins.Billet.empty()) r[ins.Billet] = &ins;
  return r;
}

// Tickets already imported are not looked up again; without a base nobody is. False when aborted.
bool identifier_demandes(FenetreImport& f, std::vector<ins::Demande>& demandes, db::BaseFFE* base,
                         const ParBillet& par_billet) {
  const int total = static_cast<int>(demandes.size());
  const auto progres = f.progression("Identification dans la base FFE...", total);
  for (int n = 1; n <= total; ++n) {
    // `n` counts from 1 so that it can be shown as the number of lines handled, hence the shift
    // for the index.
    auto& d = demandes[n - 1];
    const std::string billet = d.get("billet");
    const bool deja_importe = !billet.empty() && par_billet.contains(billet);
    // Tested before the known tickets, so without a base even those get AUCUN. With a base, a
    // known ticket keeps its confidence as it was.
    if (!base) {
      d.confiance = ins::AUCUN;
    } else if (!deja_importe) {
      // A failed search costs that one line its identification and leaves the reason in its note.
      // The loop goes on with the others.
      try {
        ins::identifier(*base, d);
      } catch (const std::exception& e) {
        d.confiance = ins::AUCUN;
        d.note = fmt::format("erreur de recherche : {}", e.what());
      }
    }
    // With 7 lines the updates come at 5 and 7, with 3 lines at 3 alone. The test on `total` makes
    // sure that the last line is reported even when it is no multiple of the step.
    if ((n % PAS_PROGRESSION == 0 || n == total) &&
        !progres->mettre_a_jour(n, fmt::format("Identification dans la base FFE : {} / {}", n, total)))
      return false;
  }
  return true;
}

IndexPresences index_presences_de(FenetreImport& f, const common3::Evenement& ev) {
  IndexPresences index;
  auto [presences, illisibles] = reg::presences(ev, f.tournois_par_chemin());
  for (auto& p : presences) {
    // Copied first because `p` is moved from in the next call, and its card could not be reliably
    // read there.
    db::Fiche fiche = p.fiche;
    index.ajouter(std::move(p), std::move(fiche));
  }
  return index;
}

// The flow once the event, its rules and its waiting-list file are settled.
class Import {
 public:
  // Keeps references to the window, the dialogs and the event, so all three must outlive the
  // object. The rules are taken over.
  Import(FenetreImport& f, Dialogues& dialogues, common3::Evenement& ev, Regles regles)
      : f_(f), dialogues_(dialogues), ev_(ev), regles_(std::move(regles)) {}

  void lancer(const fs::path& fichier) {
    const auto table = lire(f_, fichier);
    if (!table) return;
    // Must come before `garder`, which overwrites the very settings read here. It comes after the
    // table so that an unreadable file ends the run first.
    gardes_ = gardes(f_, ev_);
    const auto choisie = correspondance(*table);
    if (!choisie) return;
    // Kept as soon as it is confirmed, so a run stopped later, by an abort or a file without
    // names, still offers this mapping next time.
    garder(f_, ev_, *choisie);
    if (!annulations_reliees(choisie->correspondance)) return;
    auto demandes = ins::demandes(table->lignes, choisie->correspondance);
    ins::typer_cotes(demandes, choisie->type_cotes);
    if (demandes.empty()) return f_.erreur("Aucune ligne avec un nom dans ce fichier.");
    par_billet_ = par_billet_de(gardes_.inscriptions);
    if (!ouvrir_base()) return;
    if (!identifier_demandes(f_, demandes, base_.get(), par_billet_)) return;
    auto lignes_ = lignes(std::move(demandes));
    if (!destiner_et_verifier(lignes_)) return;
    appliquer(f_, ev_, lignes_, fichier.filename().string(),
              ins::colonnes_non_importees(table->colonnes, choisie->correspondance));
  }

 private:
  std::optional<CorrespondanceChoisie> correspondance(const ins::Table& table) {
    const auto devinee = ins::deviner_correspondance(table.colonnes);
    const auto derniere = derniere_correspondance(gardes_.correspondance, table.colonnes);
    const auto modeles = modeles_import::tous(f_.app_xni());
    const auto reconnu = modeles_import::reconnaitre(modeles, table.colonnes).nom;
    const std::string initial = choix_initial(modeles, gardes_.modele, reconnu, derniere, table.colonnes);
    // The request carries references to the table and to locals of this method, so the dialog must
    // copy what it wants to keep after returning.
    return dialogues_.correspondance({table, initial, devinee, derniere});
  }

  bool annulations_reliees(const ins::Correspondance& correspondance) {
    const auto sans_colonne = annulation_sans_colonne(regles_.regles, correspondance);
    if (sans_colonne.empty()) return true;
    std::vector<std::string> noms;
    // `annulation_sans_colonne` returns bare names. The prefix goes back on so that the arbiter
    // reads "@jour", as written in the rule.
    for (const auto& nom : sans_colonne) noms.push_back(std::string(ins::PREFIXE_LIBRE) + nom);
    return f_.question(fmt::format("Règle d'annulation : champ non relié à une colonne du fichier : {}\n\n"
                                   "Cette règle ne pourra annuler aucun billet. Continuer l'import ?",
                                   fmt::join(noms, ", ")),
                       false);
  }

  bool ouvrir_base() {
    base_ = f_.base_ffe();
    // The question is reached only when the base is null, and `derniere_erreur` is then read after
    // the failed opening it explains. Yes is the default answer here, unlike the cancellation
    // question above.
    return base_ ||
           f_.question(
               fmt::format("Base FFE indisponible ({}).\n\nContinuer sans identification (joueurs créés "
                           "avec le nom saisi, dans leur tournoi s'il est donné, sinon en attente) ?",
                           f_.derniere_erreur()),
               true);
  }

  bool destiner_et_verifier(std::vector<Ligne>& lignes) {
    const auto index = index_presences_de(f_, ev_);
    const auto supprimes = index_supprimes(gardes_.inscriptions);
    const auto noms = reg::noms_tournois(ev_, f_.tournois_par_chemin());
    // The values follow the order in which `Verification` declares its fields. It refers to the
    // locals above, so it is valid only until this method returns.
    const Verification verification{
        lignes, ev_,         regles_.regles, base_.get(),
        index,  par_billet_, supprimes,      regles_.reference ? &*regles_.reference : nullptr,
        &noms};
    // Each line gets a destination before the dialog opens. The dialog can call `destiner` again
    // after the arbiter changes a line.
    for (auto& l : lignes) verification.destiner(l);
    return dialogues_.verification(verification);
  }

  FenetreImport& f_;
  Dialogues& dialogues_;
  common3::Evenement& ev_;
  Regles regles_;
  Gardes gardes_;  // its registrations outlive the pointers of par_billet_ and the index
  ParBillet par_billet_;
  std::shared_ptr<db::BaseFFE> base_;
};

}  // namespace

void Verification::destiner(Ligne& l) const {
  // Qualified because the member of the same name hides the free function inside this class.
  registration_import::destiner(l, ev, regles, index_presences, par_billet, &supprimes, reference, noms);
}

std::optional<ins::Correspondance> derniere_correspondance(std::string_view gardee,
                                                           const std::vector<std::string>& colonnes) {
  // Parsing with exceptions off turns bad text into a value that is not an object, so it leads to
  // the empty result below. Empty text is read as an empty object.
  const Json json = Json::parse(gardee.empty() ? std::string_view("{}") : gardee, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  ins::Correspondance derniere;
  // Column names are compared exactly. If "nom" maps to "Nom" and "tel" to "Téléphone", a file
  // with just "Nom" and "Prénom" keeps "nom" alone.
  for (const auto& [champ, colonne] : json.items())
    if (colonne.is_string() &&
        std::find(colonnes.begin(), colonnes.end(), colonne.get_ref<const std::string&>()) != colonnes.end())
      derniere[champ] = colonne.get<std::string>();
  // Checked after the reduction, since a mapping that was complete for the last file may have lost
  // a mandatory column in this one.
  if (!ins::manquants(derniere).empty()) return std::nullopt;
  return derniere;
}

std::string choix_initial(const modeles_import::Modeles& modeles, const std::string& modele_garde,
                          const std::optional<std::string>& reconnu,
                          const std::optional<ins::Correspondance>& derniere,
                          const std::vector<std::string>& colonnes) {
  if (const auto it = modeles.find(modele_garde); it != modeles.end()) {
    // The kept model is tried alone. Among all the models another one could be recognised first,
    // and the arbiter's earlier choice would be lost although it still fits.
    modeles_import::Modeles seul;
    seul.emplace(it->first, modeles_import::Modele(it->second));
    if (modeles_import::reconnaitre(seul, colonnes).nom) return modele_garde;
  }
  if (reconnu) return *reconnu;
  // An empty mapping counts as none, so the guessed columns are used.
  return derniere && !derniere->empty() ? std::string(DERNIER_IMPORT) : std::string(DEVINEES);
}

std::vector<std::string> annulation_sans_colonne(const std::vector<aff::Regle>& regles,
                                                 const ins::Correspondance& correspondance) {
  std::set<std::string> relies;
  // A field mapped to an empty column name is not linked. The prefix is cut off so that the names
  // compare with those of the rules.
  for (const auto& [champ, colonne] : correspondance)
    if (!colonne.empty() && champ.starts_with(ins::PREFIXE_LIBRE))
      relies.insert(champ.substr(ins::PREFIXE_LIBRE.size()));
  std::vector<aff::Regle> annulations;
  std::copy_if(regles.begin(), regles.end(), std::back_inserter(annulations),
               [](const aff::Regle& r) { return r.annulation; });
  std::vector<std::string> sans_colonne;
  // If cancellation rules use zeta, jour and repas, and the mapping links repas but leaves jour
  // empty, the result is jour, zeta.
  for (const auto& nom : aff::champs_libres(annulations))
    if (!relies.contains(nom)) sans_colonne.push_back(nom);
  return sans_colonne;
}

// The event is taken by value: `Import` refers to this copy, and what the steps change in it does
// not reach the caller's object.
void importer(FenetreImport& frame, Dialogues& dialogues, std::optional<common3::Evenement> ev,
              std::optional<fs::path> fichier) {
  if (!ev) ev = choisir_evenement(frame);
  if (!ev) return;
  if (ev->chemin.empty()) return frame.erreur("Enregistrez d'abord l'événement.");
  // Settled before the waiting-list file, so that a refused rule ends the run before a name is
  // asked or a file is created.
  auto regles = regles_de(frame, *ev);
  if (!regles) return;
  if (!assurer_registre(frame, *ev)) return;
  if (!fichier) {
    const auto choisi =
        frame.choisir_fichier({"Importer des inscriptions", ev->dossier(), "", std::string(FILTRE)});
    if (!choisi) return;
    fichier = *choisi;
  }
  // The temporary `Import` lives until `lancer` returns, which covers the whole run.
  Import(frame, dialogues, *ev, std::move(*regles)).lancer(*fichier);
}

}  // namespace qovi::forms::registration_import
