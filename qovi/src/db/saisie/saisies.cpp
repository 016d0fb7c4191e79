#include "saisie/saisies.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "export/heure_locale.h"
#include "export/journal.h"
#include "fichier/formats.h"
#include "libelles_reglages/libelles.h"
#include "rejeu/rejeu.h"
#include "reference/referentiel.h"
#include "fichiers.h"
#include "saisie/attente.h"
#include "xni/unicode.h"

namespace qovi::db::saisies {

const Joueur& joueur_de(const Tournoi& t, int ref) {
  const Joueur* j = t.joueur(ref);
  if (!j) throw std::invalid_argument("Joueur inconnu : " + std::to_string(ref));
  return *j;
}

namespace {

const Partie& partie_de(const Joueur& j, int ronde) {
  if (ronde < 1 || static_cast<std::size_t>(ronde) >= j.parties.size())
    throw std::invalid_argument("Ronde " + std::to_string(ronde) + " hors du tournoi");
  return j.parties[static_cast<std::size_t>(ronde)];
}

// An opponent missing from the file is named "?" in the journal.
std::string nom_de(const Tournoi& t, int ref) {
  const Joueur* j = t.joueur(ref);
  return j ? j->nom_complet() : "?";
}

std::string affichage(int code) {
  std::string s = res_display(code);
  return s.empty() ? "(vide)" : s;
}

std::string sans_espaces(std::optional<std::string_view> s) {
  return std::string(common3::xni::trim(s.value_or("")));
}

std::string commentaire_de(const Fiche& f) {
  const Valeur& v = champ(f, "Commentaire");
  return sans_espaces(est_nul(v) ? "" : db::texte(v));
}

bool pointe_de(const Fiche& f) { return vrai(champ(f, "Pointe")); }

EntreeJournal entree_pointage(const Joueur& j, bool pointe) {
  return {.action = "pointage",
          .texte = texte_pointage(j, pointe),
          .blanc = j.ref,
          .avant = pointe ? "0" : "1",
          .apres = pointe ? "1" : "0"};
}

EntreeJournal entree_commentaire(const Joueur& j, const std::string& avant, const std::string& apres) {
  return {.action = "commentaire",
          .texte = j.nom_complet() + " : commentaire « " + apres + " »",
          .blanc = j.ref,
          .avant = avant,
          .apres = apres};
}

EntreeJournal entree_absence(const Tournoi& t, int ref, int ronde, const std::string& avant,
                             std::string_view apres) {
  return {.action = "absence",
          .texte = nom_de(t, ref) + " : " + avant + " -> " + std::string(apres),
          .ronde = ronde == 0 ? std::nullopt : std::optional<int>(ronde),
          .blanc = ref,
          .avant = avant,
          .apres = std::string(apres)};
}

void verifier_code(int code) {
  if (code < 0 || code > RES_ZERO_ZERO)
    throw std::invalid_argument("Code de résultat inconnu : " + std::to_string(code) + " (0 à " +
                                std::to_string(RES_ZERO_ZERO) + ")");
}

}  // namespace

EntreeJournal _entree_absence(const Tournoi& t, int ref, int ronde, const std::string& avant,
                              std::string_view apres) {
  return entree_absence(t, ref, ronde, avant, apres);
}

void _journaliser(Tournoi& t, const EntreeJournal& e, std::string_view source) {
  _journal(t, e.action, e.texte,
           {std::string(source), e.ronde, e.table, e.blanc, e.noir, e.avant, e.apres, e.date, e.ecriture});
}

std::function<void(Tournoi&, const EntreeJournal&, std::string_view)> journal = _journaliser;

namespace {

// By tournament file: the desktop program and the companion each keep their own.
struct Attente {
  std::vector<LigneEnAttente> lignes;
  bool lue = false;         // the file of an earlier run read
  bool en_memoire = false;  // the lines could not be kept on disk: a run that ends loses them
};
std::mutex verrou_attente;
std::map<std::string, Attente> en_attente;

// Lines left under another path are this tournament's when every player they name is this tournament's
// player of that Ref, by name, and they name one at least.
bool lignes_du_tournoi(const Tournoi& t, const std::vector<LigneEnAttente>& lignes) {
  bool un_joueur = false;
  for (const LigneEnAttente& l : lignes)
    for (const auto& ref : {l.entree.blanc, l.entree.noir}) {
      if (!ref) continue;
      const Joueur* j = t.joueur(*ref);
      if (!j || l.entree.texte.find(j->nom_complet()) == std::string::npos) return false;
      un_joueur = true;
    }
  return un_joueur;
}

// Under `verrou_attente`: the first look at a tournament takes over what an earlier run left, also under
// the path the tournament's folder had then.
Attente& attente_de(const Tournoi& t) {
  Attente& a = en_attente[cle_attente(t.path())];
  if (!a.lue) {
    a.lignes = lire_attente(t.path());
    if (a.lignes.empty()) try {
        a.lignes = reprendre_attente_deplacee(
            t.path(), [&](const std::vector<LigneEnAttente>& l) { return lignes_du_tournoi(t, l); });
      } catch (const std::exception&) {
        // Left where they are: a later run tries again.
      }
    a.lue = true;
  }
  return a;
}

// Folders that cannot be written (or none) leave the lines in memory only, which the arbiter is told.
void sauver(const Tournoi& t, Attente& a) {
  try {
    a.en_memoire = !ecrire_attente(t.path(), a.lignes);
  } catch (const std::exception&) {
    a.en_memoire = true;
  }
}

// A line is told by everything it says: two entries of one game in one second differ by their values.
std::string identite(const std::vector<std::string>& champs, std::optional<std::int64_t> ronde,
                     std::optional<std::int64_t> table, std::optional<std::int64_t> blanc,
                     std::optional<std::int64_t> noir) {
  std::string cle;
  for (const auto& c : champs) cle += c + '\t';
  for (const auto& v : {ronde, table, blanc, noir}) cle += '\t' + (v ? std::to_string(*v) : std::string());
  return cle;
}

std::string texte_lu(const Valeur& v) { return est_nul(v) ? std::string() : db::texte(v); }

// The journal's lines, counted by identity, when lines of an earlier run are to be appended: that run
// may have appended some before it ended without its file being rewritten. A stopped step's lines can only
// be among those after the size the journal had before it: the same change made earlier in that second
// is another write.
std::map<std::string, int> deja_au_journal(Tournoi& t, const std::vector<LigneEnAttente>& lignes) {
  std::map<std::string, int> vues;
  std::optional<std::uintmax_t> depuis;
  for (const LigneEnAttente& l : lignes)
    if (l.relue) depuis = std::min(depuis.value_or(UINTMAX_MAX), l.journal_depuis.value_or(0));
  if (!depuis) return vues;
  const auto chemin = chemin_journal(t);
  if (!std::filesystem::exists(chemin)) return vues;
  for (const LigneJournal& l : lire_journal(chemin, *depuis))
    ++vues[identite({l.date, l.source, l.action, texte_lu(l.avant), texte_lu(l.apres), l.texte}, l.ronde,
                    l.table, l.blanc, l.noir)];
  return vues;
}

std::uintmax_t taille_journal(const Tournoi& t) {
  std::error_code ec;
  const std::uintmax_t n = std::filesystem::file_size(chemin_journal(t), ec);
  return ec ? 0 : n;
}

bool deja_ecrite(std::map<std::string, int>& vues, const LigneEnAttente& l) {
  if (!l.relue) return false;
  const EntreeJournal& e = l.entree;
  // As the journal writes them: a value it cleans reads back cleaned.
  auto it = vues.find(identite(
      {champ_journal(e.date.value_or("")), champ_journal(l.source), champ_journal(e.action),
       champ_journal(e.avant.value_or("")), champ_journal(e.apres.value_or("")), champ_journal(e.texte)},
      e.ronde, e.table, e.blanc, e.noir));
  if (it == vues.end() || it->second == 0) return false;
  --it->second;  // one journal line accounts for one waiting line only
  return true;
}

// Appends what waits for this tournament, oldest first; the first line that still fails stops it, its
// std::system_error raised. The file then holds only what is still waiting.
std::size_t vider_attente(Tournoi& t) {
  std::lock_guard garde(verrou_attente);
  Attente& a = attente_de(t);
  if (a.lignes.empty()) return 0;
  std::size_t n = 0, ajoutees = 0;
  struct Retrait {
    const Tournoi& t;
    Attente& a;
    std::size_t& n;
    ~Retrait() {
      if (n == 0) return;
      a.lignes.erase(a.lignes.begin(), a.lignes.begin() + static_cast<std::ptrdiff_t>(n));
      sauver(t, a);
    }
  };
  Retrait retrait{t, a, n};
  auto vues = deja_au_journal(t, a.lignes);
  for (; n < a.lignes.size(); ++n) {
    if (deja_ecrite(vues, a.lignes[n])) continue;
    journal(t, a.lignes[n].entree, a.lignes[n].source);
    ++ajoutees;
  }
  return ajoutees;
}

// True when the line is kept on disk for a later run too.
bool garder(const Tournoi& t, EntreeJournal entree, std::string_view source) {
  if (!entree.date) entree.date = maintenant_local("%Y-%m-%d %H:%M:%S");
  std::lock_guard garde(verrou_attente);
  Attente& a = attente_de(t);
  a.lignes.push_back({std::move(entree), std::string(source)});
  sauver(t, a);
  return !a.en_memoire;
}

bool attend_validation(const EntreeJournal& e, const Origine& origine) {
  return origine.en_cours && e.action != NON_ENREGISTRE;
}

}  // namespace

void _regler_lignes(Tournoi& t, const nlohmann::ordered_json& lignes) {
  if (!lignes.is_array() || lignes.empty()) return;
  {
    std::lock_guard garde(verrou_attente);
    Attente& a = attente_de(t);
    // Read back: a line the stopped step appended already is not appended twice.
    for (const auto& l : lignes)
      if (auto lue = ligne_lue(l)) a.lignes.push_back(std::move(*lue));
    sauver(t, a);
  }
  try {
    vider_attente(t);
  } catch (const std::system_error&) {
    // Kept waiting, as any line the journal could not take.
  }
}

void _noter(Tournoi& t, const EntreeJournal& entree, const Origine& origine) {
  if (attend_validation(entree, origine)) {
    origine.en_cours->apres_validation.push_back(entree);
    return;
  }
  try {
    vider_attente(t);  // a line still waiting goes first: this one then waits behind it
    journal(t, entree, origine.source);
  } catch (const std::system_error& e) {
    const bool sur_disque = garder(t, entree, origine.source);
    // The entry it marks was refused, which its caller tells: it was never stored.
    if (!origine.erreur || entree.action == NON_ENREGISTRE) return;
    std::string raison = e.code() ? common3::cause_en_clair(e.code()) : e.what();
    std::string avis =
        "Journal des saisies de " + t.nom_fichier() + " impossible : " + raison +
        ". Saisie enregistrée dans le tournoi mais pas encore dans le journal : « " + entree.texte +
        (sur_disque ? " » ; elle y sera ajoutée dès que le journal pourra être écrit."
                    : " » ; le dossier de l'utilisateur ne pouvant pas être écrit non plus, elle est "
                      "gardée en mémoire seulement : elle sera ajoutée au journal dès qu'il pourra "
                      "être écrit, mais perdue si le programme s'arrête avant.");
    origine.erreur(avis);
  }
}

void en_une_ecriture(Tournoi& t, Origine origine, EcritureTournoi::SiModifie si,
                     const std::function<void(const Origine&)>& entrees) {
  EntreesEnCours en_cours;
  origine.en_cours = &en_cours;
  try {
    EcritureTournoi tx(t, si);
    entrees(origine);
    // Dated now, so that the note's lines and the journal's are the same lines.
    nlohmann::ordered_json note = nlohmann::ordered_json::array();
    const std::uintmax_t depuis = taille_journal(t);
    for (EntreeJournal& e : en_cours.apres_validation) {
      if (!e.date) e.date = maintenant_local("%Y-%m-%d %H:%M:%S");
      note.push_back(ligne_en_json(t, {e, origine.source, false, depuis}));
    }
    const Origine directe{origine.source, origine.erreur};
    if (!note.empty())
      tx.lignes(note, [&t, directe, lignes = std::exchange(en_cours.apres_validation, {})] {
        // Each line names the write that made it: a file still descending from it is judged on it.
        const auto ecriture = t.ecriture_finie();
        for (EntreeJournal e : lignes) {
          e.ecriture = ecriture;
          _noter(t, e, directe);
        }
      });
    tx.valider();
  } catch (const FichierModifie&) {
    throw;  // refused before anything was written
  } catch (const std::exception&) {
    try {
      // Memory took writes the rollback undid.
      t.relire();
    } catch (const std::exception&) {
    }
    throw;
  }
}

void dans_une_ecriture(Tournoi& t, const Origine& origine, EcritureTournoi::SiModifie si,
                       const std::function<void(const Origine&)>& entrees) {
  if (origine.en_cours) return entrees(origine);
  en_une_ecriture(t, origine, si, entrees);
}

std::size_t lignes_en_attente(const Tournoi& t) {
  std::lock_guard garde(verrou_attente);
  return attente_de(t).lignes.size();
}

std::vector<std::string> saisies_en_memoire_seulement() {
  std::lock_guard garde(verrou_attente);
  std::vector<std::string> r;
  for (auto& [cle, a] : en_attente) {
    if (!a.en_memoire || a.lignes.empty()) continue;
    const std::filesystem::path tournoi(cle);
    try {
      if (ecrire_attente(tournoi, a.lignes)) {  // a folder may be writable again
        a.en_memoire = false;
        continue;
      }
    } catch (const std::exception&) {
    }
    for (const LigneEnAttente& l : a.lignes)
      r.push_back(tournoi.filename().string() + " : " + l.entree.texte);
  }
  return r;
}

std::vector<LigneLaissee> encore_en_attente(const std::vector<LigneLaissee>& laissees) {
  const auto meme = [](const LigneEnAttente& a, const LigneEnAttente& b) {
    return a.source == b.source && a.entree.date == b.entree.date && a.entree.action == b.entree.action &&
           a.entree.texte == b.entree.texte;
  };
  std::lock_guard garde(verrou_attente);
  std::vector<LigneLaissee> r;
  for (const LigneLaissee& l : laissees) {
    const auto dans = [&](const std::vector<LigneEnAttente>& lignes) {
      return std::any_of(lignes.begin(), lignes.end(),
                         [&](const LigneEnAttente& x) { return meme(x, l.ligne); });
    };
    bool attend = std::any_of(en_attente.begin(), en_attente.end(), [&](const auto& paire) {
      return paire.second.lue && dans(paire.second.lignes);
    });
    const auto vu = en_attente.find(l.tournoi);
    if (!attend && (vu == en_attente.end() || !vu->second.lue)) attend = dans(lire_attente(l.tournoi));
    if (attend) r.push_back(l);
  }
  return r;
}

void _oublier_attente() {
  std::lock_guard garde(verrou_attente);
  en_attente.clear();
}

std::size_t reprendre_journal(Tournoi& t, const Origine& origine) {
  std::size_t n = 0;
  try {
    n = vider_attente(t);
  } catch (const std::system_error&) {
    return 0;  // still unwritable: told when the line was kept
  }
  if (n > 0 && origine.erreur)
    origine.erreur("Journal des saisies de " + t.nom_fichier() + " : " + std::to_string(n) +
                   " saisie(s) en attente ajoutée(s).");
  return n;
}

int code_resultat(const Tournoi& t, int ronde, int ref_blanc) {
  const Partie& p = partie_de(joueur_de(t, ref_blanc), ronde);
  if (p.res == 5 && t.est_zero_zero(ronde, ref_blanc)) return RES_ZERO_ZERO;
  return p.res;
}

EntreeJournal _entree_resultat(const Tournoi& t, int ronde, int ref_blanc, std::optional<int> adv,
                               std::optional<int> table, int ancien, int nouveau) {
  return {.action = "resultat",
          // A bye has no opponent to name.
          .texte = nom_de(t, ref_blanc) + (adv && *adv != EXEMPT_REF ? " - " + nom_de(t, *adv) : "") + " : " +
                   affichage(ancien) + " -> " + affichage(nouveau),
          .ronde = ronde,
          .table = table,
          .blanc = ref_blanc,
          .noir = adv,
          .avant = std::to_string(ancien),
          .apres = std::to_string(nouveau)};
}

EntreeJournal _entree_permutation(const Tournoi& t, int ronde, int ref_blanc, int ref_noir,
                                  std::optional<int> table) {
  return {.action = "permuter",
          .texte = "Couleurs permutées : " + nom_de(t, ref_noir) + " - " + nom_de(t, ref_blanc),
          .ronde = ronde,
          .table = table,
          .blanc = ref_blanc,
          .noir = ref_noir};
}

namespace {

// A result's lines with its write, in the step that holds them. A write that fails is marked so the
// replay drops its lines.
void resultats_notes(Tournoi& t, const std::vector<EntreeJournal>& entrees, const Origine& origine,
                     const std::function<void()>& ecrire) {
  if (!t.lecture().en_transaction() && !origine.en_cours) {
    // A step of its own: the lines land with its commit, never before.
    en_une_ecriture(t, origine, EcritureTournoi::SiModifie::refuser,
                    [&](const Origine& o) { resultats_notes(t, entrees, o, ecrire); });
    return;
  }
  if (origine.en_cours) {
    for (const auto& entree : entrees) _noter(t, entree, origine);
    ecrire();
    return;
  }
  // Inside a transaction of the caller's own, which the lines cannot wait for: the lines first, so that a
  // program stopped in between leaves lines the replay offers, never a stored result no line accounts for.
  std::exception_ptr echec_du_journal;  // raised once the entry is written, as for any entry
  // A journal failure says the entry is stored: told once it is (inside a caller's write, once that
  // write commits).
  std::vector<std::string> avis;
  Origine avant = origine;
  if (origine.erreur) avant.erreur = [&avis](const std::string& m) { avis.push_back(m); };
  try {
    for (const auto& entree : entrees) _noter(t, entree, avant);
  } catch (...) {
    echec_du_journal = std::current_exception();
  }
  try {
    ecrire();
  } catch (const std::exception& e) {
    if (!echec_du_journal)
      for (EntreeJournal marque : entrees) {
        marque.action = std::string(NON_ENREGISTRE);
        marque.texte += " : non enregistré (" + std::string(e.what()) + ")";
        _noter(t, marque, origine);
      }
    throw;
  }
  for (const std::string& m : avis) origine.erreur(m);
  if (echec_du_journal) std::rethrow_exception(echec_du_journal);
}

}  // namespace

int saisir_resultat(Tournoi& t, int ronde, int ref_blanc, std::optional<int> code, std::optional<int> table,
                    const Origine& origine) {
  // Devices reach this through the web companion: an unknown code must never be stored.
  int nouveau = code.value_or(0);
  verifier_code(nouveau);
  int ancien = code_resultat(t, ronde, ref_blanc);
  if (ancien == nouveau) return ancien;
  std::optional<int> adv = partie_de(joueur_de(t, ref_blanc), ronde).adv;
  resultats_notes(t, {_entree_resultat(t, ronde, ref_blanc, adv, table, ancien, nouveau)}, origine,
                  [&] { t.set_resultat(ronde, ref_blanc, nouveau); });
  return ancien;
}

namespace {

// The game's result as the journal's lines leave it, from `ref_blanc`'s side; none without a line.
std::optional<int> dernier_resultat_journalise(Tournoi& t, int ronde, int ref_blanc, std::optional<int> adv) {
  std::vector<int> pile;  // results of the lines not marked as failed, in order
  const auto chemin = chemin_journal(t);
  std::error_code ec;
  if (!std::filesystem::exists(chemin, ec)) return std::nullopt;
  for (const LigneJournal& l : lire_journal(t)) {
    if (!l.ronde || *l.ronde != ronde || !l.blanc) continue;
    const auto apres = entier(l.apres);
    if (!apres) continue;
    const bool meme_cote = *l.blanc == ref_blanc;
    if (!meme_cote && !(adv && *l.blanc == *adv)) continue;
    const int vu = meme_cote ? static_cast<int>(*apres) : resultat_inverse(static_cast<int>(*apres));
    if (l.action == "resultat") pile.push_back(vu);
    if (l.action == NON_ENREGISTRE && !pile.empty() && pile.back() == vu) pile.pop_back();
  }
  if (pile.empty()) return std::nullopt;
  return pile.back();
}

}  // namespace

bool completer_journal(Tournoi& t, int ronde, int ref_blanc, std::optional<int> table,
                       const Origine& origine) {
  const int stocke = code_resultat(t, ronde, ref_blanc);
  const std::optional<int> adv = partie_de(joueur_de(t, ref_blanc), ronde).adv;
  std::optional<int> dernier;
  try {
    dernier = dernier_resultat_journalise(t, ronde, ref_blanc, adv);
  } catch (const std::system_error&) {
    // An unreadable journal cannot be completed; the next write reports it.
    return false;
  }
  // Without a line the game had no result before.
  if (dernier.value_or(0) == stocke) return false;
  _noter(t, _entree_resultat(t, ronde, ref_blanc, adv, table, dernier.value_or(0), stocke), origine);
  return true;
}

void permuter(Tournoi& t, int ronde, int ref_blanc, std::optional<int> table, const Origine& origine) {
  std::optional<int> adv = partie_de(joueur_de(t, ref_blanc), ronde).adv;
  if (!adv || *adv == EXEMPT_REF)
    throw std::invalid_argument("Impossible de permuter les couleurs d'un exempt");
  const EntreeJournal entree = _entree_permutation(t, ronde, ref_blanc, *adv, table);
  dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::refuser, [&](const Origine& o) {
    t.permuter(ronde, ref_blanc);
    _noter(t, entree, o);
  });
}

namespace {

// The result of `ref`'s game from his opponent's side, none without an opponent in the file.
std::optional<int> res_adversaire(const Tournoi& t, const Partie& p, int ronde) {
  if (!p.appariee || *p.adv == EXEMPT_REF) return std::nullopt;
  const Joueur* adv = t.joueur(*p.adv);
  if (!adv) return std::nullopt;
  return partie_de(*adv, ronde).res;
}

// The board White's game has in its round, as the other entries of a result journal it.
std::optional<int> table_de(const Tournoi& t, int ronde, int ref_blanc) {
  for (const Appariement& a : t.appariements(ronde))
    if (a.blanc && a.blanc->ref == ref_blanc) return a.board;
  return std::nullopt;
}

// The withdrawal's or the return's game lines, White's side, before the write.
std::vector<EntreeJournal> entrees_parties(const Tournoi& t, int ref, const std::vector<int>& rondes,
                                           bool abandon) {
  std::vector<EntreeJournal> entrees;
  for (int r : rondes) {
    const Partie& p = partie_de(joueur_de(t, ref), r);
    const bool blanc = p.cl == "B";
    const int ancien = abandon ? 0 : (blanc ? 4 : 6);
    const int nouveau = abandon ? (blanc ? 4 : 6) : 0;
    const int ref_blanc = blanc ? ref : *p.adv;
    entrees.push_back(
        _entree_resultat(t, r, ref_blanc, blanc ? *p.adv : ref, table_de(t, r, ref_blanc), ancien, nouveau));
  }
  return entrees;
}

}  // namespace

Retrait retrait(const Tournoi& t, int ref, int ronde, bool abandon) {
  const Joueur& j = joueur_de(t, ref);
  Retrait a;
  for (int r = std::max(ronde, 1); r <= t.nbr_rondes(); ++r) {
    const Partie& p = partie_de(j, r);
    if (abandon ? p.cl == "R" : (!p.appariee && statut_absence(p) == "absent")) a.libres.push_back(r);
    // Only games not played: a result already entered stays, and a return takes back only the
    // forfeits a withdrawal gives.
    const std::optional<int> lui = res_adversaire(t, p, r);
    if (lui && (abandon ? p.res == 0 && *lui == 0 : p.res == 4 && *lui == 6)) a.parties.push_back(r);
  }
  return a;
}

std::string statut_avant_retour(const Tournoi& t, int ref, int ronde, const std::string& premier) {
  // A bye in the first round keeps its own status.
  if ((premier == "present" || premier == "absent") && std::max(ronde, 1) < t.nbr_rondes() &&
      retrait(t, ref, ronde, true).vide())
    return "abandon";
  return premier;
}

bool changer_absence(Tournoi& t, int ref, int ronde, std::string_view statut, const Origine& origine) {
  if (std::find(STATUTS.begin(), STATUTS.end(), statut) == STATUTS.end())
    throw std::invalid_argument("Statut inconnu : " + std::string(statut));
  const Joueur& j = joueur_de(t, ref);
  std::string avant;
  auto joker = std::find_if(JOKERS.begin(), JOKERS.end(), [&](const Joker& k) { return k.statut == statut; });
  if (joker != JOKERS.end()) {
    const Partie& p = partie_de(j, ronde);
    if (p.appariee) throw std::invalid_argument("Le joueur est apparié dans cette ronde");
    avant = statut_absence(p);
    if (avant == statut) return false;
    // The round and its line are one step.
    dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::refuser, [&](const Origine& o) {
      // A forfeit replaces whatever the round held, so "absent" is one write.
      if (statut == "absent")
        t.forfait(ref, ronde);
      else
        t.joker(ref, ronde, joker->code);
      _noter(t, entree_absence(t, ref, ronde, avant, statut), o);
    });
    return true;
  } else {
    bool abandon = statut == "abandon";
    int debut = std::max(ronde, 1);
    if (debut > t.nbr_rondes()) return false;
    avant = statut_absence(partie_de(j, debut));
    const Retrait a = retrait(t, ref, ronde, abandon);
    if (a.vide()) return false;
    if (!abandon) avant = statut_avant_retour(t, ref, ronde, avant);
    // The games, their lines and the status line: one step.
    dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::refuser, [&](const Origine& o) {
      resultats_notes(t, entrees_parties(t, ref, a.parties, abandon), o, [&] {
        abandon ? t.abandonner(ref, a.libres, a.parties) : t.revenir(ref, a.libres, a.parties);
      });
      _noter(t, entree_absence(t, ref, ronde, avant, statut), o);
    });
  }
  return true;
}

void noter_jokers(Tournoi& t, int ronde, const std::map<int, std::string>& avant, const Origine& origine) {
  for (const auto& [ref, statut] : avant) {
    const std::string apres = statut_absence(partie_de(joueur_de(t, ref), ronde));
    if (apres != statut) _noter(t, entree_absence(t, ref, ronde, statut, apres), origine);
  }
}

bool retire(const Tournoi& t, int ref) {
  const Joueur& j = joueur_de(t, ref);
  const int debut = t.derniere_ronde_complete() + 1;
  if (debut > t.nbr_rondes()) return false;
  for (int r = std::max(debut, 1); r <= t.nbr_rondes(); ++r) {
    const Partie& p = partie_de(j, r);
    const bool absent = !p.appariee && statut_absence(p) == "absent";
    if (!absent && !(p.appariee && p.res == 4)) return false;
  }
  return true;
}

bool pointer(Tournoi& t, int ref, bool pointe, const Origine& origine) {
  if (pointe_de(joueur_de(t, ref).fiche) == pointe) return false;
  dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::refuser, [&](const Origine& o) {
    t.modifier_joueur(ref, {{"Pointe", std::int64_t{pointe ? 1 : 0}}});
    _noter(t, entree_pointage(joueur_de(t, ref), pointe), o);
  });
  return true;
}

std::optional<std::string> commentaire_avec_regle(std::optional<std::string_view> commentaire,
                                                  std::optional<std::string_view> regle) {
  std::string c = sans_espaces(commentaire);
  std::string r = sans_espaces(regle);
  if (r.empty() || c.find(r) != std::string::npos) return c;
  // Rules themselves hold ";", hence another separator.
  std::string resultat = c.empty() ? r : r + " | " + c;
  if (common3::xni::longueur(resultat) > COMMENTAIRE_MAX) return std::nullopt;
  return resultat;
}

bool changer_commentaire(Tournoi& t, int ref, std::optional<std::string_view> texte, const Origine& origine) {
  std::string nouveau = sans_espaces(texte);
  if (common3::xni::longueur(nouveau) > COMMENTAIRE_MAX)
    throw std::invalid_argument("Commentaire trop long (" + std::to_string(COMMENTAIRE_MAX) +
                                " caractères au plus)");
  std::string avant = commentaire_de(joueur_de(t, ref).fiche);
  if (avant == nouveau) return false;
  dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::refuser, [&](const Origine& o) {
    t.modifier_joueur(ref, {{"Commentaire", nouveau}});
    _noter(t, entree_commentaire(joueur_de(t, ref), avant, nouveau), o);
  });
  return true;
}

void noter_info(Tournoi& t, const std::string& variable, const std::string& avant, const Origine& origine) {
  const std::string apres = t.info_de(variable).value_or("");
  if (apres == avant) return;
  _noter(t,
         {.action = std::string(ACTION_VARIABLE),
          .texte = "Tournoi : " + libelles_reglages::nom(variable) + " " +
                   libelles_reglages::valeur(variable, avant) + " -> " +
                   libelles_reglages::valeur(variable, apres),
          .avant = variable + "=" + avant,
          .apres = variable + "=" + apres},
         origine);
}

bool info_journalisee(std::string_view variable) { return variable != "RondeActive"; }

namespace {

// The cup's kind out of its record: whether its matches are played twice.
nlohmann::json choix_coupe(const nlohmann::json& record) {
  const auto ar = record.is_object() ? record.find("aller_retour") : record.end();
  const bool deux = ar != record.end() && (ar->is_boolean() ? ar->get<bool>() : ar->is_number() && *ar != 0);
  return {{"aller_retour", deux}};
}

}  // namespace

std::string valeur_reglage(const complement::Objet& annexe, std::string_view cle) {
  const auto it = annexe.find(std::string(cle));
  if (it == annexe.end()) return "null";
  const nlohmann::json v = cle == REGLAGE_COUPE ? choix_coupe(*it) : nlohmann::json::parse(it->dump());
  return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void noter_reglages(Tournoi& t, const complement::Objet& avant, const Origine& origine) {
  const complement::Objet apres = complement::lire(t.path());
  for (std::string_view cle : REGLAGES_JOURNALISES) {
    const std::string a = valeur_reglage(avant, cle), b = valeur_reglage(apres, cle);
    if (a == b) continue;
    const std::string nom(cle);
    _noter(t,
           {.action = std::string(ACTION_REGLAGE),
            .texte = "Tournoi : " + libelles_reglages::nom(nom) + " " + libelles_reglages::valeur(nom, a) +
                     " -> " + libelles_reglages::valeur(nom, b),
            .avant = nom + "=" + a,
            .apres = nom + "=" + b},
           origine);
  }
}

bool changer_reglage(Tournoi& t, const std::string& cle, const std::string& valeur, const Origine& origine) {
  const complement::Objet avant = complement::lire(t.path());
  if (valeur_reglage(avant, cle) == valeur) return false;
  const auto v = complement::Objet::parse(valeur);
  // The file's write and the key land in one step.
  en_une_ecriture(t, origine, EcritureTournoi::SiModifie::laisser, [&](const Origine& o) {
    if (v.is_null()) {
      complement::retirer(t.path(), cle);
    } else if (cle == REGLAGE_COUPE) {
      // The cup's other keys stay as the file holds them.
      const auto record = avant.find(cle);
      complement::Objet coupe =
          record != avant.end() && record->is_object() ? *record : complement::Objet::object();
      coupe["aller_retour"] = v.value("aller_retour", false);
      complement::ecrire(t.path(), {{cle, coupe}});
    } else {
      complement::ecrire(t.path(), {{cle, v}});
    }
    noter_reglages(t, avant, o);
  });
  return true;
}

bool changer_info(Tournoi& t, const std::string& variable, const std::string& valeur,
                  const Origine& origine) {
  const std::string avant = t.info_de(variable).value_or("");
  if (avant == valeur) return false;
  dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::refuser, [&](const Origine& o) {
    t.set_info(variable, valeur);
    noter_info(t, variable, avant, o);
  });
  return true;
}

void noter_fiche(Tournoi& t, int ref, const Fiche& ancienne, const Origine& origine) {
  const Joueur& j = joueur_de(t, ref);
  if (pointe_de(ancienne) != pointe_de(j.fiche)) _noter(t, entree_pointage(j, pointe_de(j.fiche)), origine);
  std::string avant = commentaire_de(ancienne);
  std::string apres = commentaire_de(j.fiche);
  if (avant != apres) _noter(t, entree_commentaire(j, avant, apres), origine);
}

}  // namespace qovi::db::saisies

namespace qovi::db {

void regler_lignes(Tournoi& t, const complement::Objet& lignes) { saisies::_regler_lignes(t, lignes); }

namespace {

// A noted line as the journal's reader would give it back.
LigneJournal ligne_du_journal(const saisies::LigneEnAttente& l) {
  const saisies::EntreeJournal& e = l.entree;
  const bool numerique = e.action == "resultat" || e.action == "pointage";
  const auto valeur = [numerique](const std::optional<std::string>& v) -> Valeur {
    if (!v) return numerique ? nul() : Valeur{std::string()};
    if (!numerique) return *v;
    if (auto n = entier(Valeur{*v})) return *n;
    return nul();
  };
  const auto nombre = [](std::optional<int> n) { return n ? std::optional<std::int64_t>(*n) : std::nullopt; };
  return {e.date.value_or(""), l.source,       e.action,        nombre(e.ronde), nombre(e.table),
          nombre(e.blanc),     nombre(e.noir), valeur(e.avant), valeur(e.apres), e.texte};
}

// A note's line with the marks its writer gave it.
LigneJournal ligne_de_la_note(const nlohmann::ordered_json& note, const saisies::LigneEnAttente& l) {
  LigneJournal r = ligne_du_journal(l);
  if (const auto j = note.find("joueurs"); j != note.end() && j->is_array())
    for (const auto& p : *j)
      if (p.is_array() && p.size() == 5 && p[0].is_number_integer() &&
          std::all_of(p.begin() + 1, p.end(), [](const auto& v) { return v.is_string(); }))
        r.personnes.push_back({p[1].get<std::string>(), p[2].get<std::string>(), p[3].get<std::string>(),
                               p[4].get<std::string>(), p[0].get<int>()});
  if (const auto d = note.find("debut"); d != note.end() && d->is_string()) r.debut = d->get<std::string>();
  return r;
}

}  // namespace

bool note_du_fichier(const Tournoi& t, Identite identite, const complement::Objet& lignes) {
  std::vector<LigneJournal> lues;
  if (lignes.is_array())
    for (const auto& l : lignes)
      if (auto lue = saisies::ligne_lue(l)) lues.push_back(ligne_de_la_note(l, *lue));
  return du_meme_tournoi(identite, identite_du_tournoi(t), rejeu::rapprocher(t, lues));
}

// The side file's settings are left out: they land with the note's own keys, after this judgement.
bool lignes_tenues(const Tournoi& t, const complement::Objet& lignes) {
  if (!lignes.is_array()) return false;
  std::vector<LigneJournal> lues;
  for (const auto& l : lignes) {
    auto lue = saisies::ligne_lue(l);
    if (!lue) return false;
    if (lue->entree.action != saisies::ACTION_REGLAGE) lues.push_back(ligne_de_la_note(l, *lue));
  }
  int faites = 0;
  for (const rejeu::Etat& e : rejeu::etats(t, lues, rejeu::Provenance::propre)) {
    if (e.etat == rejeu::FAIT)
      ++faites;
    else if (e.etat != rejeu::IGNOREE)
      return false;
  }
  return faites > 0;
}

}  // namespace qovi::db
