// Two companions under one member id: what each holds of that member's tournaments' writes that the
// other lacks, told on every PC in words, and the other's writes kept beside the event for the replay.
#include <boost/asio/use_awaitable.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "export/journal.h"
#include "groupe/groupe.h"
#include "journal.h"

namespace qw::groupe {

namespace {

// A tag and an address as a file name's part: nothing but letters, digits, '-' and '_'.
std::string nom_de_fichier_sur(std::string s) {
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return s.substr(0, 64);
}

}  // namespace

// Takes the word of member `par` on the two companions, once doubles_dits_ holds the other one's
// address from it: the file names and the sentences are built with that address. A newer word
// replaces the former one of the same member.
void Groupe::_fourche_dite(const std::string& par, const Json& tournois) {
  std::lock_guard verrou(_verrou);
  if (!tournois.is_array()) return;
  const auto ou = doubles_dits_.find(par);
  if (ou == doubles_dits_.end()) return;
  fourches_dites_[par] = tournois;
  const auto dossier = std::filesystem::path(fichier).parent_path();
  for (const auto& t : tournois) {
    const auto texte = journal_de_l_autre(t);
    const auto tag = texte_de(t, "tag");
    if (texte.empty() || fichier.empty()) continue;
    const auto chemin = dossier / fmt::format("{}_de_{}_resultats.log", nom_de_fichier_sur(tag),
                                              nom_de_fichier_sur(ou->second));
    std::error_code ec;
    // The same word may come again: a file already holding this text is not rewritten, but its
    // path is still noted for the sentences below. An error in exists reads as "not there" and
    // leads to a plain write.
    if (std::filesystem::exists(chemin, ec)) {
      std::ifstream f(chemin, std::ios::binary);
      const std::string avant((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      if (avant == texte) {
        journaux_de_l_autre_[tag] = chemin;
        continue;
      }
    }
    try {
      // Written beside, then renamed: a write that fails half-way leaves an earlier file whole.
      // The stream does not throw by itself, so the flush test is what catches a failed open or a
      // full disk.
      const auto provisoire = chemin.string() + ".tmp";
      {
        std::ofstream f(provisoire, std::ios::binary | std::ios::trunc);
        f << texte;
        if (!f.flush()) throw std::runtime_error("écriture impossible");
      }
      std::filesystem::rename(provisoire, chemin);
      journaux_de_l_autre_[tag] = chemin;
    } catch (const std::exception& e) {
      journal.erreur(fmt::format("Groupe : journal des écritures de l'autre PC non enregistré ({}) : {}",
                                 chemin.string(), e.what()));
    }
  }
  // Built after the loop, so that the paths just noted are at hand for the text.
  const auto mots =
      texte_fourche(tournois, "ce PC", fmt::format("l'autre PC (à {})", ou->second), journaux_de_l_autre_);
  if (!mots.empty()) {
    auto ligne = mots;
    std::replace(ligne.begin(), ligne.end(), '\n', ' ');
    _signaler("fourche dite " + par + " " + ligne, "Groupe : " + ligne);
  }
}

// Two sources: for this PC, what was said of it (fourches_dites_); for another member, what this
// PC compared itself (fourches_). Empty when there is nothing to tell.
std::string Groupe::_texte_fourches(const std::string& id_membre) const {
  std::lock_guard verrou(_verrou);
  if (id_membre == moi.id) {
    std::string r;
    for (const auto& [par, tournois] : fourches_dites_) {
      const auto ou = doubles_dits_.find(par);
      if (ou == doubles_dits_.end()) continue;
      const auto t = texte_fourche(tournois, "ce PC", fmt::format("l'autre PC (à {})", ou->second),
                                   journaux_de_l_autre_);
      if (!t.empty()) r += (r.empty() ? "" : "\n") + t;
      break;  // one member's word is enough: each one compares the same two
    }
    return r;
  }
  // A comparison may outlast the double it came from: without a second address it is no longer
  // told.
  const Membre* m = _membre(id_membre);
  const auto f = fourches_.find(id_membre);
  if (!m || f == fourches_.end() || m->double_adresse.empty()) return {};
  return texte_fourche(f->second, fmt::format("« {} » à {}", m->nom, m->adresse),
                       fmt::format("« {} » à {}", m->nom, m->double_adresse));
}

// `tenue` is what answered at m.adresse and `autre` at m.double_adresse, so both addresses must be
// set before the call. When either gave no records, nothing is compared and the former result
// stays.
void Groupe::_noter_fourche(Membre& m, const Presence& tenue, const Presence& autre) {
  if (!tenue.releves || !autre.releves) return;
  auto tournois = comparer_releves(*tenue.releves, *autre.releves);
  // Stored even when it gives no words, so that a difference since settled replaces the old one.
  fourches_[m.id] = tournois;
  auto ligne = texte_fourche(tournois, fmt::format("« {} » à {}", m.nom, m.adresse),
                             fmt::format("« {} » à {}", m.nom, m.double_adresse));
  if (ligne.empty()) return;
  std::replace(ligne.begin(), ligne.end(), '\n', ' ');
  _signaler("fourche " + m.id + " " + ligne, "Groupe : " + ligne);
}

// A null Json when nothing was compared for that member; _fourche_dite drops such a value, as it
// is no array.
Json Groupe::_fourche_pour_l_autre(const std::string& id_membre) const {
  std::lock_guard verrou(_verrou);
  const auto f = fourches_.find(id_membre);
  return f == fourches_.end() ? Json() : inverser(f->second);
}

// Returning without a throw is the consent. One member's word naming a tournament is enough to
// refuse; a word whose other address is no longer known is passed over.
void Groupe::_refuser_quitter_si_plus_recent() const {
  std::lock_guard verrou(_verrou);
  for (const auto& [par, tournois] : fourches_dites_) {
    const auto ou = doubles_dits_.find(par);
    const auto tags = etat_plus_recent(tournois);
    if (ou == doubles_dits_.end() || tags.empty()) continue;
    throw Refus(
        fmt::format("Ce PC tient l'état le plus récent du tournoi {} : des écritures que l'autre PC "
                    "répondant comme « {} » "
                    "(à {}) n'a pas, et il n'en a aucune que ce PC n'ait pas. Le quitter enverrait les "
                    "résultats suivants "
                    "dans le fichier de l'autre : « Quitter le groupe » sur l'autre PC (à {}).",
                    fmt::join(tags, ", "), moi.nom, ou->second, ou->second));
  }
}

// Adds up the "depuis" counts over the tournaments: 3 and 2 here, 0 and 1 there, give 5 and 1. A
// missing count is worth 0, and two zero sums give no text. The text starts with a space, to
// follow another sentence.
std::string Groupe::_avis_fourche_court() const {
  std::lock_guard verrou(_verrou);
  long long ici = 0, la = 0;
  // One member's word: each one that sees the two compares the same two.
  for (const auto& [par, tournois] : fourches_dites_) {
    if (!doubles_dits_.contains(par) || !tournois.is_array()) continue;
    for (const auto& t : tournois) {
      if (!t.is_object() || !t.contains("ici") || !t.contains("la")) continue;
      ici += t["ici"].value("depuis", 0LL);
      la += t["la"].value("depuis", 0LL);
    }
    // Without this stop, three members each telling of the same 5 writes would make 15.
    break;
  }
  if (ici == 0 && la == 0) return {};
  return fmt::format(
      " Depuis que les deux PC se sont séparés : {} écriture(s) sur ce PC, {} sur l'autre ; l'arbitre les "
      "réunit. / Since they parted: {} write(s) on this PC, {} on the other; the referee brings them "
      "together.",
      ici, la, ici, la);
}

// Rebuilt whole, so a tournament no longer served drops out. It takes no lock though it replaces
// the shared releves_: the caller holds _verrou, as _presentation does, and the reference shows
// the new content after the next call.
const Releves& Groupe::_releves_frais() const {
  // Every file served, read or not by a round yet: a start is judged on them from its first answer.
  Releves frais;
  for (const auto& [tag, chemin] : *acces_.fichiers())
    frais[tag] = lecteur_releves_.lire(qovi::db::chemin_journal(chemin));
  releves_ = std::move(frais);
  return releves_;
}

// `vus` is what `par` knows of this PC's own tournaments, set against the files as they are now. A
// tournament that member does not know proves nothing and is skipped; the first one found behind
// or forked settles the message.
void Groupe::_comparer_vus(const Membre& par, const Json& vus) {
  const auto connus = releves_de_json(vus);
  std::string ancien;
  for (const auto& [tag, r] : _releves_frais()) {
    const auto c = connus.find(tag);
    if (c == connus.end()) continue;
    const auto comparaison = comparer(r, c->second);
    if (comparaison.rapport != Rapport::en_retard && comparaison.rapport != Rapport::fourche) continue;
    ancien = fmt::format(
        "{} connaît du tournoi {} de ce PC ({}) un état plus récent que ce fichier ({} écriture(s), la "
        "dernière "
        "le {} ; ce fichier en a {}) : ce PC sert un dossier copié avant ? Le PC qui tient le fichier à jour "
        "doit servir ce tournoi.",
        texte_sur(par.nom), texte_sur(tag), texte_sur(moi.nom), c->second.n, c->second.date, r.n);
    break;
  }
  if (!ancien.empty()) {
    // emplace succeeds only when no entry is there, so the error is written once per member until
    // a comparison finds nothing wrong; the erase below then lets the return to normal be told
    // once too.
    if (anciens_dits_.emplace(par.id, ancien).second) journal.erreur("Groupe : " + ancien);
  } else if (anciens_dits_.erase(par.id)) {
    journal.info(
        fmt::format("Groupe : {} ne voit plus ce PC en retard sur l'état du groupe", texte_sur(par.nom)));
  }
}

// Looks again at the hold this PC put on itself, kept under its own id. The values are copied and
// the lock released before the wait, as a mutex must not stay held across a co_await.
Coroutine<void> Groupe::_revoir_ma_garde() {
  std::string adresse, groupe, qui, cle;
  {
    std::lock_guard verrou(_verrou);
    const auto d = doubles_dits_.find(moi.id);
    if (d == doubles_dits_.end()) co_return;
    adresse = d->second;
    groupe = id;
    qui = moi.id;
    cle = moi.cle;
  }
  // Nothing answering proves nothing; a companion answering there as no member of ours ends it.
  const auto la = co_await _repond_a(adresse, groupe, qui, cle);
  // `autre` is set by a 409 saying it is in no group, or by a 200 naming another group or member.
  // Any other status, such as a 500, leaves the hold in place.
  if (!la || !la->autre) co_return;
  std::lock_guard verrou(_verrou);
  // This PC may have changed group or id during the wait, or the hold may have been lifted
  // already: erase then returns 0 and nothing is announced.
  if (id != groupe || moi.id != qui || !doubles_dits_.erase(qui)) co_return;
  fourches_dites_.erase(qui);
  journal.info(
      fmt::format("Groupe : le qoviweb de {} ne répond plus comme ce PC ({})", adresse, texte_sur(moi.nom)));
}

// Stored in the same shape as a member's word, under our own id, so the texts, the counts and the
// refusal to leave take it in with the others, and _presentation announces it as se_tient. The
// caller holds _verrou.
void Groupe::_se_tenir(const std::string& adresse, Json tournois) {
  doubles_dits_[moi.id] = adresse;
  fourches_dites_[moi.id] = std::move(tournois);
}

// Asks the address this PC is listed at who answers there under its key. The instance tells the
// two cases apart: our own means we reached ourselves, another means a second start with the same
// identity.
Coroutine<void> Groupe::_revoir_mon_adresse() {
  std::string adresse, groupe, qui, cle;
  {
    std::lock_guard verrou(_verrou);
    if (!adresse_a_revoir_ || id.empty() || moi.adresse.empty() || doubles_dits_.contains(moi.id)) co_return;
    adresse = moi.adresse;
    groupe = id;
    qui = moi.id;
    cle = moi.cle;
  }
  const auto la = co_await _repond_a(adresse, groupe, qui, cle);
  if (!la || !la->signe) co_return;
  std::lock_guard verrou(_verrou);
  if (id != groupe || moi.id != qui) co_return;
  // Cleared only by a signed answer: silence or a stranger there leaves the question open for the
  // next call.
  adresse_a_revoir_ = false;
  if (la->instance.empty() || la->instance == instance_) co_return;
  // Both serve the member's tournaments: neither takes a write until the arbiter chose, the files said.
  auto tournois = la->releves ? comparer_releves(releves_, *la->releves) : Json::array();
  // When the other start gave no records the array is empty, and the hold is set all the same.
  _se_tenir(adresse, std::move(tournois));
  // Comes after _se_tenir, whose entries _texte_fourches reads. That method locks _verrou again
  // while it is held here, so the mutex must allow the same thread to take it twice.
  journal.erreur(fmt::format(
      "Groupe : un autre qoviweb répond comme ce PC ({}) à {}, l'adresse où ce PC est membre : l'un des deux "
      "sert une copie du dossier d'événement de l'autre ; résultats et pointages refusés ici tant que "
      "l'arbitre n'a pas choisi. {}",
      texte_sur(moi.nom), adresse, _texte_fourches(moi.id)));
}

bool Groupe::_releves_a_entendre(const std::string& id_membre) const {
  std::lock_guard verrou(_verrou);
  return releves_a_entendre_.contains(id_membre);
}

// After this, _prendre_releves finds nothing to compare with and takes the member's next records
// as they come, even older ones.
void Groupe::_oublier_etat_connu(const std::string& id_membre) {
  releves_a_entendre_.erase(id_membre);
  etats_anciens_.erase(id_membre);
  fourches_.erase(id_membre);
  // Kept with the state file: a restart must not bring the forgotten state back.
  if (releves_membres_.erase(id_membre) && !id.empty()) _enregistrer();
}

// Two passes: the first puts the known record in place of each one that is behind or forked, the
// second stores the result, so the known state does not go back. With 120 writes known and 100
// received behind them, the 120 stay, nothing is saved and the error is logged. Tournaments absent
// from `releves` keep their record.
void Groupe::_prendre_releves(const Membre& m, const Json& releves) {
  auto recus = releves_de_json(releves);
  auto& connus = releves_membres_[m.id];
  releves_a_entendre_.erase(m.id);
  bool change = false;
  std::string ancien;
  for (auto& [tag, r] : recus) {
    const auto c = connus.find(tag);
    if (c == connus.end()) continue;
    const auto comparaison = comparer(r, c->second);
    // Behind, or parting from, what it said before: not the files the group took its writes into.
    if (comparaison.rapport == Rapport::en_retard || comparaison.rapport == Rapport::fourche) {
      // No break here, unlike in _comparer_vus: every tournament must be corrected before the
      // second pass, and the message kept is that of the last one.
      ancien = fmt::format(
          "{} répond avec un état du tournoi {} plus ancien que celui que le groupe connaît ({} écriture(s), "
          "la "
          "dernière le {} ; il en a {}{}) : un dossier copié avant, servi à son adresse ?",
          texte_sur(m.nom), texte_sur(tag), c->second.n, c->second.date, r.n,
          comparaison.depuis_ici > 0 ? fmt::format(", dont {} que le groupe n'a pas", comparaison.depuis_ici)
                                     : std::string());
      r = c->second;  // the state known stays the later one
    }
  }
  for (auto& [tag, r] : recus) {
    auto& connu = connus[tag];
    // Only the count and the fingerprint decide whether the state file is written again; the same
    // records received each round cost no write.
    change = change || connu.n != r.n || connu.empreinte != r.empreinte;
    connu = std::move(r);
  }
  // The latest state known survives a restart: an older copy answering as it is still told then.
  if (change && !id.empty()) _enregistrer();
  if (!ancien.empty()) {
    if (etats_anciens_.emplace(m.id, ancien).second) journal.erreur("Groupe : " + ancien);
  } else if (etats_anciens_.erase(m.id)) {
    journal.info(fmt::format("Groupe : {} répond de nouveau avec le dernier état connu de ses tournois",
                             texte_sur(m.nom)));
  }
}

}  // namespace qw::groupe
