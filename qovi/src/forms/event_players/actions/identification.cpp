/*
 * Finds the players of the view's rows in the federation base and writes each match to the
 * player's card, then to his registration. `_demande` turns a row into a search request,
 * `ins::identifier` fills in its candidates and confidence, and `_appliquer_identification` does
 * the writing. `identifier` treats one row and lets the user choose in a dialog. `identifier_auto`
 * runs `_passe` over the local base, then over the server for the rows still left, and writes sure
 * matches only. Pages are refreshed after the writes, and the view is rebuilt last.
 */
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "event_players/vue/vue.h"
#include "ffe/ffe.h"
#include "inscriptions/dialogues/choix_joueur_dialog.h"
#include "inscriptions/nettoyage.h"
#include "saisie/saisies.h"
#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms::event_players {

namespace {

namespace ins = db::inscriptions;
using common3::ui::wx;

// The contact and comment columns stay as the file holds them.
constexpr std::array<std::string_view, 5> GARDEES = {"Tel", "EMail", "Commentaire", "Adresse", "CP"};

// A string is returned bare, because `dump` would put it in quotes; a number such as 57000 becomes
// "57000" and null becomes "".
std::string texte_json(const reg::Carte& v) {
  if (v.is_string()) return v.get<std::string>();
  return v.is_null() ? std::string() : v.dump();
}

// The entered value of `cle`, "" when absent.
std::string saisi(const reg::Carte& saisie, const std::string& cle) {
  const auto it = saisie.find(cle);
  return it == saisie.end() ? std::string() : texte_json(*it);
}

std::string champ_texte(const db::Fiche& f, std::string_view cle) { return db::texte(db::champ(f, cle)); }

// Zero takes the singular, as French does: "0 joueur identifié", "2 joueurs identifiés".
std::string pluriel(std::size_t n) { return n >= 2 ? "s" : ""; }

std::string titre_identification() { return std::string(app::TITRE) + " - Identification"; }

// A base opened for one pass is closed with it, unless it is the program's own.
struct BasePassagere {
  std::shared_ptr<db::BaseFFE> base;
  ~BasePassagere() {
    // The base is null when opening it threw. The program's own base must stay open for later
    // searches, so only another one is closed.
    if (base && !app::ffe::est_active(*base)) base->close();
  }
};

// The report's "restent : " remark: each result text with its count, in text order.
std::string restent(const std::vector<std::pair<Ligne, std::string>>& restes) {
  std::map<std::string, int> par_resultat;
  // Rows that no pass has searched carry an empty result and are counted under it: two of them
  // give "restent : 2 ".
  for (const auto& [lg, resultat] : restes) ++par_resultat[resultat];
  std::string texte;
  for (const auto& [resultat, n] : par_resultat)
    texte += fmt::format("{}{} {}", texte.empty() ? "" : ", ", n, resultat);
  return "restent : " + texte;
}

std::vector<Ligne> lignes_de(const std::vector<std::pair<Ligne, std::string>>& restes) {
  std::vector<Ligne> r;
  r.reserve(restes.size());
  for (const auto& [lg, resultat] : restes) r.push_back(lg);
  return r;
}

}  // namespace

// Returns the entered values, which prefill the dialog, and the search request built from them.
// What was typed at registration wins over the card: for a ROUX Jean whose entry holds only the
// code B22222, the names come from the card and B22222 is the code searched.
std::pair<reg::Carte, db::inscriptions::Demande> VueJoueurs::_demande(const Ligne& lg) {
  const db::Fiche fiche = lg.fiche();
  // A copy, so that the additions below do not reach the registration's own entry.
  reg::Carte saisie = lg.ins && !lg.ins->Saisie.empty() ? lg.ins->Saisie : reg::Carte::object();
  // Setting a key on a JSON array or plain value would throw.
  if (!saisie.is_object()) saisie = reg::Carte::object();
  // The test is on the key's presence: a name entered as empty stays empty.
  for (const auto& [cle, colonne] : {std::pair{"nom", "Nom"}, {"prenom", "Prenom"}})
    if (!saisie.contains(cle)) saisie[cle] = champ_texte(fiche, colonne);
  if (lg.ins && !lg.ins->TypeBillet.empty()) saisie["billet"] = lg.ins->TypeBillet;

  std::string code = saisi(saisie, "code");
  // The card's code goes into the request only; the values shown in the dialog keep what was
  // typed.
  if (code.empty()) code = champ_texte(fiche, "NrFFE");
  ins::Valeurs valeurs;
  valeurs["nom"] = saisi(saisie, "nom");
  valeurs["prenom"] = saisi(saisie, "prenom");
  valeurs["code"] = code;
  valeurs["club"] = saisi(saisie, "club");
  valeurs["type_billet"] = saisi(saisie, "billet");
  ins::Demande demande(0, std::move(valeurs));
  std::tie(demande.nr_ffe, demande.fide) = ins::nettoyer_code(demande.get("code"));
  return {std::move(saisie), std::move(demande)};
}

// Writes the base's player over the row's card, then updates the registration if there is one.
// `lg.presence` must be set. Returns the page to refresh, which is left to the caller, or null
// with nothing written when the file has no page; failures are thrown.
wxWindow* VueJoueurs::_appliquer_identification(const Ligne& lg, const db::Fiche& joueur,
                                                const std::string& confiance, const std::string& note) {
  wxWindow* page = _page(lg.presence->chemin);
  if (!page) return nullptr;
  db::Fiche carte = db::BaseFFE::vers_fiche_tournoi(joueur);
  // Taken out rather than emptied, so that they are not among the fields to write.
  for (auto cle : GARDEES) carte.erase(std::string(cle));
  db::Tournoi* t = frame->tournoi(page);
  if (!t) throw std::logic_error("page sans tournoi : " + lg.presence->chemin);
  // `at(ref)` throws when the player has left the file since the row was built, and this happens
  // before any field is changed.
  const int ref = lg.presence->ref;
  // In the step, each changed field with its line; a field another program changed since is not overwritten.
  if (const auto ailleurs = db::saisies::modifier_fiche(*t, ref, t->joueurs().at(ref).fiche, carte);
      !ailleurs.empty())
    throw std::runtime_error(fmt::format(
        "Fiche de {} modifiée par un autre programme ({}) : rien n'a été enregistré. Recommencez.",
        t->joueurs().at(ref).nom_complet(), fmt::join(ailleurs, ", ")));

  if (lg.ins) {
    const auto registre = frame->registre_ouvert(ev);
    if (!registre) throw std::runtime_error("Fichier d'attente de l'événement introuvable");
    reg::Inscription& inscription = *lg.ins;
    inscription.Confiance = confiance;
    // Taken from the file's card after the change, not from `carte`, which lacks the contact and
    // comment columns.
    inscription.prendre_fiche(t->joueurs().at(ref).fiche);
    const std::string code = champ_texte(joueur, "NrFFE");
    // A player without a federation code is noted by his reference in the base, as in "... : 3".
    inscription.noter(note + " : " + (code.empty() ? champ_texte(joueur, "Ref") : code));
    registre->enregistrer(inscription);
  }
  return page;
}

// Identifies one row by hand: the search only proposes candidates, and nothing is written until
// the user picks a player of the base.
void VueJoueurs::identifier(const Ligne& lg) {
  const auto base = app::ffe::base_ffe();
  if (!base) {
    error(this, "Base FFE indisponible : " + app::ffe::derniere_erreur());
    return;
  }
  auto [saisie, demande] = _demande(lg);
  {
    // The block ends the busy cursor before the dialog opens.
    wxBusyCursor occupe;
    ins::identifier(*base, demande);
  }
  registration_import::Saisie valeurs;
  for (const auto& [cle, v] : saisie.items()) valeurs.emplace(cle, texte_json(v));
  registration_import::ChoixJoueurDialog dialogue(this, base.get(), std::move(valeurs),
                                                  registration_import::proposes(demande.candidats), false);
  if (dialogue.ShowModal() != wxID_OK) return;
  const auto* choisi = std::get_if<ins::Joueur>(&dialogue.choix);
  // The dialog can also end with another kind of choice or an empty player; neither is written.
  if (!choisi || !*choisi) return;

  wxWindow* page = nullptr;
  try {
    page = _appliquer_identification(lg, **choisi, "manuel", "identifié dans la base");
  } catch (const std::exception& e) {
    error(this, e);
    return;
  }
  if (!page) return;
  frame->rafraichir_page(page);
  frame->registre_a_jour(frame->tournoi(page)->path());
  rafraichir();
}

// Searches the rows in one base and writes the sure matches. Each row ends either counted in
// `faits` or listed in `restes` with its result, so the two add up to the number of rows. Changed
// files are added to `pages`, which the caller shares between passes.
VueJoueurs::Passe VueJoueurs::_passe(db::BaseFFE& base, const std::string& libelle,
                                     const std::vector<Ligne>& lignes,
                                     std::map<std::string, wxWindow*>& pages) {
  Passe passe;
  wxProgressDialog progression(wx(titre_identification()), wx("Recherche : " + libelle + "..."),
                               std::max(1, static_cast<int>(lignes.size())), this,
                               wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_CAN_ABORT);
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    // A stop is noticed between two rows, so a row being written is finished first. Stopped during
    // the 2nd of 5 rows, the pass marks the last three "non cherché".
    if (!progression.Update(static_cast<int>(i))) {
      for (std::size_t j = i; j < lignes.size(); ++j) passe.restes.emplace_back(lignes[j], "non cherché");
      passe.interrompu = true;
      return passe;
    }
    const Ligne& lg = lignes[i];
    auto demande = _demande(lg).second;
    try {
      ins::identifier(base, demande);
      // Any lesser confidence is left for the user to settle, and its text becomes the row's
      // result.
      if (demande.confiance == ins::SUR && demande.choix) {
        const std::string note = "identifié automatiquement (" + libelle + ")";
        if (wxWindow* page = _appliquer_identification(lg, *demande.choix, std::string(ins::SUR), note)) {
          // Keyed by path, so a file with several identified rows is refreshed once.
          pages[frame->tournoi(page)->path().string()] = page;
          ++passe.faits;
          continue;
        }
      }
    } catch (const std::exception& e) {
      // An error becomes the result of its own row and the pass goes on.
      demande.confiance = std::string("erreur : ") + e.what();
    }
    passe.restes.emplace_back(lg, demande.confiance);
  }
  return passe;
}

// Identifies what it can without asking about each row, then reports. `restes` starts with all the
// rows and shrinks after each pass.
void VueJoueurs::identifier_auto(const std::vector<Ligne>& lignes) {
  std::map<std::string, wxWindow*> pages;
  std::vector<std::string> bilan;
  std::vector<std::pair<Ligne, std::string>> restes;
  for (const Ligne& lg : lignes) restes.emplace_back(lg, "");

  for (const std::string source : {"local", "net"}) {
    const std::string& libelle = app::ffe::LIBELLES.at(source);
    // Tested before the question, which is therefore not asked when the local base has identified
    // everyone.
    if (restes.empty()) break;
    if (source == "net") {
      const std::size_t n = restes.size();
      const std::string question = fmt::format(
          "{} joueur{} non reconnu{} dans la Base Locale.\n\nLes chercher sur le serveur FFE (licenciés "
          "récents) ?",
          n, pluriel(n), pluriel(n));
      if (wxMessageBox(wx(question), wx(titre_identification()), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        break;
    }
    // Local to the loop's turn, so the base is closed on each way out, `break` included.
    BasePassagere ouverte;
    try {
      wxBusyCursor occupe;
      ouverte.base = app::ffe::ouvrir_base(source);
    } catch (const std::exception& e) {
      error(this, libelle + " indisponible : " + e.what());
      // The rows keep their last results. If the local base fails to open, the server is not tried
      // either.
      break;
    }
    Passe passe = _passe(*ouverte.base, libelle, lignes_de(restes), pages);
    restes = std::move(passe.restes);
    bilan.push_back(fmt::format("{} : {}", libelle, passe.faits));
    if (passe.interrompu) break;
  }

  // Done once after both passes, since either may have changed the same file.
  for (const auto& [chemin, page] : pages) {
    frame->rafraichir_page(page);
    frame->registre_a_jour(chemin);
  }
  rafraichir();

  // With 7 rows and 4 left, 3 were identified, whichever base found them.
  const std::size_t faits = lignes.size() - restes.size();
  std::string texte =
      fmt::format("{} joueur{} identifié{} dans la base FFE", faits, pluriel(faits), pluriel(faits));
  if (!restes.empty()) texte += fmt::format(", {} à identifier un par un", restes.size());
  common3::ui::Remarques remarques;
  // A base that did not open has no entry here; one that found nobody shows 0.
  if (!bilan.empty()) remarques.push_back("identifiés : " + fmt::format("{}", fmt::join(bilan, ", ")));
  if (!restes.empty()) remarques.push_back(restent(restes));
  common3::ui::informer(this, texte, remarques,
                        restes.empty() ? common3::ui::Niveau::REUSSI : common3::ui::Niveau::ATTENTION);
}

}  // namespace qovi::forms::event_players
