/*
 * Writes a verified import into the event. `appliquer` opens the tabs the lines need, then
 * `Application` takes the lines one by one: the player goes into a tournament or the waiting list
 * where the action asks for it, then the registration is saved. The list of registrations in
 * memory follows each save, so a later line builds on what an earlier one wrote. Marking missing
 * tickets and reconciling come after the last line, since both need the finished state. A line
 * that fails becomes a message in the report and the others go on.
 */
#include "inscriptions/import/application.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "inscriptions/correspondance.h"
#include "inscriptions/import/destination.h"
#include "inscriptions/import/enregistrements.h"
#include "registre/evenements/references.h"
#include "registre/identite/identite.h"
#include "registre/rapprochement/absences.h"
#include "registre/rapprochement/rapprochement.h"
#include "saisie/saisies.h"
#include "xni/unicode.h"

namespace qovi::forms::registration_import {

namespace {

using common3::xni::trim;

// Missing tickets named one by one in the report; the rest are only counted.
inline constexpr std::size_t MANQUANTS_MONTRES = 20;

// Both sides of a comparison of codes go through here, so spaces around a code do not make it look
// different.
std::string code_de(const db::Fiche& fiche, std::string_view champ) {
  return std::string(trim(db::texte(db::champ(fiche, champ))));
}

// Callers rule out an empty code and "0" first, otherwise players without a code would count as
// holding the same one.
bool code_pris(const db::Tournoi& t, std::string_view champ, const std::string& code) {
  const auto joueurs = t.liste_joueurs();
  return std::any_of(joueurs.begin(), joueurs.end(),
                     [&](const db::Joueur* j) { return code_de(j->fiche, champ) == code; });
}

// The view points into the line's own text, so it must not outlive the line.
std::string_view lieu_de(const Ligne& l) {
  return l.demande.tournoi.empty() ? reg::NOM_REGISTRE : std::string_view(l.demande.tournoi);
}

// Sorted, so a surname and first name typed in each other's column still compare equal: MARTIN /
// Paul and Paul / MARTIN give the same list.
std::vector<std::string> mots_du_nom(const db::Fiche& f) {
  auto mots = reg::nom_normalise(db::champ(f, "Nom"), db::champ(f, "Prenom"));
  std::sort(mots.begin(), mots.end());
  return mots;
}

// Two cards of one name that neither a code nor a birth date tells apart.
bool homonymes(const db::Fiche& a, const db::Fiche& b) {
  // Anything short of a definite no counts, so a doubtful pair is reported too.
  return mots_du_nom(a) == mots_du_nom(b) && reg::meme_joueur(a, b) != reg::NON;
}

std::string_view etat_de(const Ligne& l) { return l.demande.tournoi.empty() ? reg::RESERVE : reg::AFFECTE; }

// Tied to a scope so that the cursor comes back even when a write throws.
class CurseurOccupe {
 public:
  explicit CurseurOccupe(FenetreApplication& f) : f_(f) { f_.curseur_occupe(true); }
  ~CurseurOccupe() { f_.curseur_occupe(false); }
  CurseurOccupe(const CurseurOccupe&) = delete;
  CurseurOccupe& operator=(const CurseurOccupe&) = delete;

 private:
  FenetreApplication& f_;
};

// The missing-ticket marks take a line's `deja` as the copy this import brought up to date: while
// they run, each points at the record as this import last wrote it.
class DejaAJour {
 public:
  // The new pointers reach into `inscriptions`, which must not grow or move while this object
  // lives.
  DejaAJour(std::vector<Ligne>& lignes, const std::vector<reg::Inscription>& inscriptions) : lignes_(lignes) {
    for (auto& l : lignes_) {
      // Saved for each line, null included, so that the positions match when they are put back.
      avant_.push_back(l.demande.deja);
      if (!l.demande.deja || !l.demande.deja->Id) continue;
      for (const auto& ins : inscriptions)
        if (ins.Id == l.demande.deja->Id) l.demande.deja = &ins;
    }
  }
  // The list pointed into belongs to `Application` and goes with it, while the lines belong to the
  // caller: the earlier pointers must return before then.
  ~DejaAJour() {
    for (std::size_t i = 0; i < lignes_.size() && i < avant_.size(); ++i) lignes_[i].demande.deja = avant_[i];
  }
  DejaAJour(const DejaAJour&) = delete;
  DejaAJour& operator=(const DejaAJour&) = delete;

 private:
  std::vector<Ligne>& lignes_;
  std::vector<const reg::Inscription*> avant_;
};

// The working values of one import's writes.
class Application {
 public:
  Application(FenetreApplication& frame, const common3::Evenement& ev, Pages pages, std::string source)
      : frame_(frame), ev_(ev), pages_(std::move(pages)), source_(std::move(source)) {
    // Checked before anything is written: with no waiting-list page the import stops with no line
    // applied.
    const auto it = pages_.find(reg::NOM_REGISTRE);
    if (it == pages_.end() || !it->second)
      throw std::runtime_error("Le fichier d'attente de l'événement n'est pas ouvert.");
    reg_page_ = it->second;
  }

  // Must run before `rapport` and `avertissement`, which only read what it gathered.
  void ecrire(std::vector<Ligne>& lignes, const std::string& nom_fichier) {
    std::map<Page*, std::size_t> piles;
    // Sizes taken before the first write, to cut each pile back to them at the end.
    for (const auto& [nom, page] : pages_) piles[page] = page->t().annulations.size();
    {
      CurseurOccupe curseur(frame_);
      auto registre = frame_.registre_ouvert(ev_);
      if (!registre) throw std::runtime_error("Fichier d'attente de l'événement introuvable.");
      // Borrowed from the local owner and valid only inside this block, so whatever writes
      // registrations has to stay in it.
      reg_ = registre.get();
      inscriptions_ = reg_->inscriptions();
      for (auto& l : lignes) traiter(l);
      {
        // A scope of its own: the lines have their own pointers back before the reconciliation
        // starts.
        DejaAJour a_jour(lignes, inscriptions_);
        manquants_ = noter_manquants(*reg_, inscriptions_, lignes, nom_fichier);
      }
      anomalies_ = reg::rapprocher(*reg_, ev_, frame_.tournois_par_chemin()).anomalies;
      // Namesakes come first, ahead of what the reconciliation found.
      anomalies_.insert(anomalies_.begin(), homonymes_.begin(), homonymes_.end());
    }
    // The waiting-list tab is reloaded even when no line added a player to it.
    touchees_.insert(reg_page_);
    for (Page* page : touchees_) {
      auto& pile = page->t().annulations;
      const auto it = piles.find(page);
      // Drops the entries this import pushed and never lengthens the pile: 4 before and 7 after
      // gives 4, while 3 after stays 3.
      pile.resize(std::min(pile.size(), it == piles.end() ? std::size_t{0} : it->second));
      page->rafraichir();
    }
  }

  std::string rapport(const std::vector<Ligne>& lignes) const {
    const auto ignorees = std::count_if(lignes.begin(), lignes.end(),
                                        [](const Ligne& l) { return l.action == Action::IGNORE; });
    return texte_rapport(faits_, static_cast<int>(ignorees), manquants_, annulees_, refus_, anomalies_);
  }
  // Refusals and cancelled tickets need the arbiter to act; missing tickets and anomalies alone
  // leave the report an ordinary one.
  bool avertissement() const { return !refus_.empty() || !annulees_.empty(); }

 private:
  // An exception stays with its line, quoted by number and name in the report. A line left without
  // an action is treated as ignored.
  void traiter(Ligne& l) {
    try {
      switch (l.action.value_or(Action::IGNORE)) {
        case Action::MAJ:
          return mettre_a_jour(l);
        case Action::LIER:
          return lier(l);
        case Action::REMETTRE:
          return remettre(l);
        case Action::AJOUT:
          return ajouter(l);
        case Action::IGNORE:
          return;
      }
    } catch (const std::exception& e) {
      refus_.push_back(fmt::format("Ligne {} ({}) : {}", l.demande.numero, l.demande.nom_saisi(), e.what()));
    }
  }

  void mettre_a_jour(const Ligne& l) {
    reg::Inscription ins = connue(l);
    // Kept before the line's values overwrite it, as the only way to see below whether the payment
    // changed.
    const std::string etait = ins.Paiement;
    _remplir_inscription(ins, l.demande, source_);
    // A cancelled ticket does not take the player out: he stays where he is and the report asks
    // for his removal by hand. This case comes first, so the same payment is not noted a second
    // time as a plain change.
    if (l.demande.annulee && (ins.Etat == reg::AFFECTE || ins.Etat == reg::RESERVE)) {
      ins.noter(fmt::format("billet {} ({})", ins.Paiement, source_));
      annulees_.push_back(fmt::format("{} ({}) : billet {}, à retirer à la main", ins.nom_complet(),
                                      reg::libelle(ins.Etat, ins.Tournoi), ins.Paiement));
    } else if (ins.Paiement != etait) {
      ins.noter(fmt::format("paiement : {} ({})", ins.Paiement, source_));
    }
    enregistrer(ins);
    ++faits_["mis à jour"];
  }

  // Ties the line to a player already in a tournament or on the waiting list. No player is added,
  // so no tab is touched; only the registration is written.
  void lier(const Ligne& l) {
    if (!l.place) throw std::logic_error("joueur présent inconnu");
    const auto& place = *l.place;
    auto trouvee = reg_->inscription_de(place.fiche, &inscriptions_);
    reg::Inscription ins;
    if (trouvee) {
      ins = std::move(*trouvee);
    } else {
      // State and tournament go together: on the waiting list the tournament stays empty,
      // elsewhere it names the player's place.
      const bool attente = place.tournoi == reg::NOM_REGISTRE;
      ins.Etat = attente ? reg::RESERVE : reg::AFFECTE;
      ins.Tournoi = attente ? "" : place.tournoi;
      ins.prendre_fiche(place.fiche);
      ins.noter(fmt::format("{} ({})", reg::libelle(ins.Etat, ins.Tournoi), source_));
    }
    _remplir_inscription(ins, l.demande, source_);
    enregistrer(ins);
    ++faits_["rattachés à un inscrit"];
  }

  // Puts back a player deleted since his registration, from the card copied into it and not from
  // the file. The registration is saved last, so it stays as it was if the player cannot be added.
  void remettre(const Ligne& l) {
    reg::Inscription ins = connue(l);
    Page& page = page_de(l);
    db::Fiche fiche = reg::fiche_depuis_copie(ins.Fiche);
    std::string absences = l.demande.get("absences");
    // Absences given in the file win; the ones remembered serve only when it gives none.
    if (absences.empty()) absences = ins.Absences;
    _ajouter_joueur(page, fiche, l, absences, refus_);
    touchees_.insert(&page);
    _remplir_inscription(ins, l.demande, source_);
    // Anything but an object is replaced by an empty one, since a key is erased from it next. The
    // missing mark goes because the ticket is in this file.
    reg::Carte extra = ins.Extra.is_object() ? ins.Extra : reg::Carte::object();
    extra.erase(std::string(reg::CLE_MANQUANT));
    ins.Extra = std::move(extra);
    ins.noter(fmt::format("joueur supprimé, remis : {} ({})", reg::libelle(etat_de(l), l.demande.tournoi),
                          source_));
    enregistrer(ins);
    ++faits_[l.demande.tournoi.empty() ? std::string("remis en attente (supprimés)")
                                       : fmt::format("remis dans {} (supprimés)", l.demande.tournoi)];
  }

  // Creates the player, then the registration from him. Number and rule note go on the card before
  // it is added, because the tournament stores the card as it is then.
  void ajouter(const Ligne& l) {
    Page& page = page_de(l);
    db::Fiche fiche = fiche_de(l);
    if (!l.joueur()) fiche["RefFFE"] = nouvelle_ref_ffe(page);
    if (ev_.noter_regle && !l.regle.empty()) noter_regle(fiche, l);
    const int ref = _ajouter_joueur(page, fiche, l, l.demande.get("absences"), refus_);
    noter_homonymes(page, ref, l);
    touchees_.insert(&page);
    reg::Inscription ins;
    ins.Etat = std::string(etat_de(l));
    ins.Tournoi = l.demande.tournoi;
    // Read back from the tournament and not from `fiche`, so the registration copies what was
    // really stored.
    ins.prendre_fiche(page.t().joueurs().at(ref).fiche);
    _remplir_inscription(ins, l.demande, source_);
    ins.noter(fmt::format("{} ({})", reg::libelle(ins.Etat, ins.Tournoi), source_));
    enregistrer(ins);
    // The label carries the tournament, so each gets its own count: two players added to A give
    // "inscrits dans A : 2".
    ++faits_[l.demande.tournoi.empty() ? std::string("mis en attente")
                                       : "inscrits dans " + l.demande.tournoi];
  }

  // A player created beside one who may be him (his name, nothing telling them apart): the arbiter is
  // told, the import cannot know.
  void noter_homonymes(Page& page, int ref, const Ligne& l) {
    const db::Fiche& fiche = page.t().joueurs().at(ref).fiche;  // as stored: a code taken is left out
    for (const db::Joueur* j : page.t().liste_joueurs())
      if (j->ref != ref && homonymes(fiche, j->fiche))
        homonymes_.push_back(fmt::format(
            "{} : créé dans {} à côté d'un joueur du même nom ({}, Ref {}) : vérifiez qu'il ne s'agit pas "
            "du même joueur",
            l.demande.nom_saisi(), lieu_de(l), j->nom_complet(), j->ref));
  }

  void noter_regle(db::Fiche& fiche, const Ligne& l) {
    const auto& valeur = db::champ(fiche, "Commentaire");
    // Left unset for a null field, so that no comment is not taken for a text.
    std::optional<std::string> commentaire;
    if (!std::holds_alternative<std::monostate>(valeur)) commentaire = db::texte(valeur);
    const auto note = db::saisies::commentaire_avec_regle(commentaire, l.regle);
    // When the note does not fit, the comment is left alone and the player is still added; the
    // report tells it.
    if (note)
      fiche["Commentaire"] = *note;
    else
      refus_.push_back(l.demande.nom_saisi() + " : commentaire trop long, règle appliquée non notée");
  }

  // The event's allocator over the pages this import writes (read from memory), and these pages and the
  // registrations written so far even when the event cannot be found from the page's file.
  std::int64_t nouvelle_ref_ffe(Page& page) const {
    reg::Ouverts ouverts;
    for (const auto& [nom, autre] : pages_)
      if (autre) ouverts.emplace(reg::chemin_normalise(autre->t().path()), &std::as_const(autre->t()));
    // Allocators give the next free number, so one is taken off to compare the largest used. With
    // 58 from the event, 60 on a registration and 55 from a page, the maximum of 57, 60 and 54 is
    // 60, and the new number is 61.
    std::int64_t plus_grande = reg::nouvelle_ref_evenement(std::as_const(page.t()), ouverts) - 1;
    for (const auto& ins : inscriptions_) plus_grande = std::max(plus_grande, ins.RefFFE.value_or(0));
    for (const auto& [chemin, t] : ouverts)
      plus_grande = std::max<std::int64_t>(plus_grande, t->nouvelle_ref_ffe() - 1);
    return plus_grande + 1;
  }

  // An exception here is caught by `traiter`, so a tournament that is not open costs only the
  // lines bound for it.
  Page& page_de(const Ligne& l) {
    if (l.demande.tournoi.empty()) return *reg_page_;
    const auto it = pages_.find(l.demande.tournoi);
    if (it == pages_.end() || !it->second)
      throw std::runtime_error(fmt::format("le tournoi {} n'est pas ouvert", l.demande.tournoi));
    return *it->second;
  }

  // The registration known for the line, as this import last wrote it.
  reg::Inscription connue(const Ligne& l) const {
    const auto* deja = l.demande.deja;
    if (!deja) throw std::logic_error("inscription connue absente");
    for (const auto& ins : inscriptions_)
      if (deja->Id && ins.Id == deja->Id) return ins;
    return *deja;
  }

  // Written at once; the list in memory follows, so later lines and the marks see it.
  void enregistrer(reg::Inscription& ins) {
    reg_->enregistrer(ins);
    // Replaced in place when the Id is known, added at the end otherwise, so a registration saved
    // twice does not appear twice.
    for (auto& lue : inscriptions_)
      if (lue.Id == ins.Id) {
        lue = ins;
        return;
      }
    inscriptions_.push_back(ins);
  }

  FenetreApplication& frame_;
  const common3::Evenement& ev_;
  Pages pages_;
  std::string source_;
  // Never null once the constructor has returned.
  Page* reg_page_ = nullptr;
  reg::Registre* reg_ = nullptr;
  std::vector<reg::Inscription> inscriptions_;
  // Counts by label; the map's order is the order of the report.
  std::map<std::string, int> faits_;
  std::vector<std::string> refus_, annulees_, manquants_, anomalies_, homonymes_;
  // A set, so a tab that took several lines is reloaded once.
  std::set<Page*> touchees_;
};

// A blank line sets each block apart; an empty block leaves no gap.
void bloc(std::vector<std::string>& lignes, const std::vector<std::string>& textes) {
  if (textes.empty()) return;
  lignes.emplace_back();
  lignes.insert(lignes.end(), textes.begin(), textes.end());
}

}  // namespace

int _ajouter_joueur(Page& page, db::Fiche& fiche, const Ligne& l, std::string_view absences,
                    std::vector<std::string>& refus) {
  // The check reads the tournament as it stands now, so a code brought in by an earlier line
  // counts as taken. With A11111 already in A, a second card bearing it is stored with a null
  // NrFFE.
  for (const std::string_view champ : {"NrFFE", "FideCode"}) {
    const std::string code = code_de(fiche, champ);
    if (code.empty() || code == "0" || !code_pris(page.t(), champ, code)) continue;
    fiche[std::string(champ)] = db::nul();
    refus.push_back(fmt::format("{} : {} {} déjà pris dans {}, joueur ajouté sans ce code",
                                l.demande.nom_saisi(), champ, code, lieu_de(l)));
  }
  // The callback holds references to the line and to `refus`, so it is good only for the length of
  // this call.
  const db::saisies::Origine origine{"qovi", [&](const std::string& texte) {
                                       refus.push_back(fmt::format("{} : {}", l.demande.nom_saisi(), texte));
                                     }};
  // Comes before the absences, which need the Ref it returns.
  const int ref = db::saisies::inscrire(page.t(), fiche, origine);
  if (!l.demande.tournoi.empty())
    for (const auto& texte : reg::appliquer_absences(page.t(), ref, absences, SOURCE_ABSENCES_IMPORT))
      refus.push_back(fmt::format("{} : absence non appliquée, {}", l.demande.nom_saisi(), texte));
  return ref;
}

std::string texte_rapport(const std::map<std::string, int>& faits, int ignorees,
                          const std::vector<std::string>& manquants, const std::vector<std::string>& annulees,
                          const std::vector<std::string>& refus, const std::vector<std::string>& anomalies) {
  // std::string orders by byte, which in UTF-8 is the order of the character codes.
  std::vector<std::string> lignes;
  for (const auto& [libelle, nombre] : faits) lignes.push_back(fmt::format("{} : {}", libelle, nombre));
  if (ignorees) lignes.push_back(fmt::format("ignorées : {}", ignorees));
  if (!manquants.empty()) {
    std::vector<std::string> bloc_manquants{fmt::format(
        "{} billet(s) des imports précédents absent(s) de ce fichier (signalés dans Joueurs de l'événement, "
        "case « Manquants du dernier import » ; rien n'est supprimé) :",
        manquants.size())};
    // With 23 missing the first 20 are named, then "... et 3 autres"; with exactly 20 there is no
    // closing line.
    const auto montres = std::min(manquants.size(), MANQUANTS_MONTRES);
    bloc_manquants.insert(bloc_manquants.end(), manquants.begin(), manquants.begin() + montres);
    if (manquants.size() > MANQUANTS_MONTRES)
      bloc_manquants.push_back(fmt::format("... et {} autres", manquants.size() - MANQUANTS_MONTRES));
    bloc(lignes, bloc_manquants);
  }
  bloc(lignes, annulees);
  bloc(lignes, refus);
  bloc(lignes, anomalies);
  return fmt::format("{}", fmt::join(lignes, "\n"));
}

// Exceptions from the writing are not caught here and reach the caller, with no report shown.
void appliquer(FenetreApplication& frame, const common3::Evenement& ev, std::vector<Ligne>& lignes,
               const std::string& nom_fichier, const std::vector<std::string>& non_importees) {
  std::set<std::string> noms;
  // Only adding or putting back a player needs his tournament's tab; updates and links write the
  // registration alone.
  for (const auto& l : lignes)
    if ((l.action == Action::AJOUT || l.action == Action::REMETTRE) && !l.demande.tournoi.empty())
      noms.insert(l.demande.tournoi);
  auto pages = frame.ouvrir_pages(ev, noms);
  // Nothing has been written yet, and the window has already told why.
  if (!pages) return;
  Application application(frame, ev, std::move(*pages), "import " + nom_fichier);
  application.ecrire(lignes, nom_fichier);
  frame.maj_etat();
  frame.rafraichir_vue();
  std::string texte = application.rapport(lignes);
  if (texte.empty()) texte = "Rien à importer.";
  // Comes after the text for an empty import, so the columns left out are told even then.
  if (const std::string colonnes = ins::texte_non_importees(non_importees); !colonnes.empty())
    texte += "\n\n" + colonnes + " (à compléter sur les fiches)";
  // The box is modal, so the status bar changes only once it is closed.
  frame.rapport(texte, application.avertissement());
  frame.set_info(fmt::format("Inscriptions importées ({})", nom_fichier));
}

}  // namespace qovi::forms::registration_import
