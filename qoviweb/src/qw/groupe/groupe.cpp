/*
 * Holds the state of one group of companions and answers from it which PC serves a tournament tag,
 * how the tournaments are ordered, whose clock counts and whether a result may be taken here.
 * charger_evenement fills that state from the group file, _enregistrer writes it back through
 * _etat_fichier, and an empty id stands for "in no group". Claims go through attributions_ and
 * publication times into _tenants, from which the tournament lists, conflicts and refusals are
 * worked out. A copied event folder leaves id empty and sets copie_de_, which has results refused
 * until the copy is served alone or a group is saved. Methods lock _verrou and then call others
 * that lock it too, so the mutex has to be recursive.
 */
#include "groupe/groupe.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "acces/base/erreurs.h"
#include "groupe/reseau/signature.h"
#include "horloges.h"
#include "journal.h"
#include "xni/unicode.h"

namespace qw::groupe {

namespace {

// A missing or non-numeric "ordre" gives none, not 0: with 0 such an entry would sort among the
// first instead of last.
std::optional<double> ordre(const Json& t) {
  const auto it = t.find("ordre");
  return it != t.end() && it->is_number() ? std::optional<double>(it->get<double>()) : std::nullopt;
}

// Event order (entries without one last), then member rank, then tag ignoring case.
struct Place {
  std::optional<double> ordre;
  std::tuple<double, std::string, std::string> rang;
  std::string tag;
  // Presence is compared first, so both optionals hold a value when they are dereferenced, and two
  // entries without an order fall through to rank. Orders 2, none and 1 come out as 1, 2, none.
  bool operator<(const Place& b) const {
    if (ordre.has_value() != b.ordre.has_value()) return ordre.has_value();
    if (ordre && *ordre != *b.ordre) return *ordre < *b.ordre;
    if (rang != b.rang) return rang < b.rang;
    return tag < b.tag;
  }
};

// The contains test is required: reading a missing key of a const Json through [] is undefined,
// whereas this gives null.
Json valeur_ou_null(const Json& t, const char* cle) { return t.contains(cle) ? t[cle] : Json(); }

}  // namespace

// The text holds line breaks for the screen; charger_evenement turns them into spaces before it
// goes to the journal.
std::string texte_copie(const std::string& pc, const std::string& groupe, const std::string& d_ou) {
  return fmt::format(
      "Ce dossier d'événement est une copie de celui de « {0} » (groupe « {1} »), {2} :\nce PC n'entre pas "
      "dans le groupe sous ce nom, pour n'être pas pris pour {0}.\nPour travailler avec le groupe, "
      "rejoignez-le comme nouveau PC (« Rejoindre un groupe... »),\nou servez cette copie seule (« Servir "
      "cette copie seule... »). D'ici là, résultats et pointages refusés ici.",
      pc, groupe, d_ou);
}

// instance_ is drawn once here and _vider leaves it alone, so it stays the same from one loaded
// event to the next.
Groupe::Groupe(Acces& acces) : horloge(secondes_systeme), acces_(acces) {
  instance_ = nouveau_nonce();
  _vider();
}

bool Groupe::actif() const {
  std::lock_guard verrou(_verrou);
  return !id.empty();
}

// The state is emptied first, so an early return leaves this PC in no group. A file that cannot be
// read is journaled and not raised: the event itself still opens.
void Groupe::charger_evenement(const common3::Evenement& ev) {
  std::lock_guard verrou(_verrou);
  _vider();
  // An event without a path gets no state file, and _enregistrer then does nothing.
  fichier = ev.chemin.empty() ? std::string() : chemin_etat(ev.chemin);
  std::error_code ec;
  // The error_code form reports a path that cannot be examined as absent instead of throwing, as
  // this line is outside the try.
  if (fichier.empty() || !std::filesystem::exists(fichier, ec)) return;
  try {
    auto etat = lire_etat_groupe(fichier);
    if (!etat) return;
    lieu_ = lieu_etat(fichier);
    // A copy of the folder elsewhere would answer as the member it was written for: two PCs as one.
    if (!etat->lieu.empty() && etat->lieu != lieu_) {
      // copie_ is the full text for the screen, copie_de_ only the member's name, whose presence
      // makes refuser_si_copie refuse. Returning before id is set keeps this PC out of the group
      // and leaves the file as it was.
      const auto pc = texte_sur(etat->moi.nom);
      copie_ = texte_copie(pc, texte_sur(etat->nom), "venue d'un autre PC ou dossier");
      copie_de_ = pc;
      auto ligne = "Groupe : " + copie_;
      std::replace(ligne.begin(), ligne.end(), '\n', ' ');
      journal.erreur(ligne);
      return;
    }
    if (etat->depart) {
      // Left while the server was stopped: in no group, the departure sent at the server's next start.
      depart_differe_ = std::make_shared<const EtatGroupe>(std::move(*etat));
      // id is still empty here, so actif() answers no while the departure waits to be sent.
      return;
    }
    id = etat->id;
    nom = etat->nom;
    code = etat->code;
    code_precedent = etat->code_precedent;
    cle_privee = etat->cle_privee;
    moi = std::move(etat->moi);
    membres = std::move(etat->membres);
    // The second addresses are kept in a map apart from the member lines; one whose id matches no
    // member read is dropped.
    for (auto& m : membres)
      if (const auto d = etat->doubles.find(m.id); d != etat->doubles.end()) m.double_adresse = d->second;
    releves_membres_ = std::move(etat->releves);
    // Rebuilds the view from the one address saved: "m1" -> (address a, records R) gives se_tient
    // = a and releves[a] = R. Records of the other address are not in the file.
    for (auto& [qui, tenue] : etat->se_tiennent) {
      auto& vue = tenues_vues_[qui];
      vue.se_tient = tenue.first;
      vue.releves[tenue.first] = std::move(tenue.second);
    }
    muets_ecartes_ = std::move(etat->muets);
    // These records date from before the restart, so each member that has some is noted as still
    // to be heard from.
    for (const auto& [qui, r] : releves_membres_) releves_a_entendre_.insert(qui);
    verifie_ = false;
    juge_ = false;
    version_active = etat->version_active;
    // File and memory hold opposite flags: a_confirmer defaults to false, which means confirmed.
    groupe_confirme = !etat->a_confirmer;
    std::vector<Json> lus;
    // Parsing without exceptions yields a discarded value for broken text, so one damaged entry
    // does not abort the whole load; an entry for which acte_lu gives nothing is left out.
    for (const auto& a : etat->actes)
      if (auto j = acte_lu(Json::parse(a, nullptr, false))) lus.push_back(std::move(*j));
    // Needs id, set above: the arbiter's key is derived from the password and the group id.
    // Entries are filtered first, then pruned, and only then are the file's own counters taken
    // into account.
    _garder_actes_lus(std::move(lus), ev.groupe_mot_de_passe);
    _elaguer_actes(!ev.groupe_mot_de_passe.empty());
    _borner_numeros(etat->ordre_actes, etat->vus_actes, fichier);
    ordre_code_ = etat->ordre_code;
    attributions_ = std::move(etat->attributions);
    // Without a sponsor, parrainage_ stays null as _vider left it.
    if (!etat->parrain.empty()) parrainage_ = {{"id", etat->parrain}, {"signature", etat->admission}};
    // Until each member said what it holds of ours, a number we give may be one it holds already.
    for (const auto& m : membres) pas_entendus_.insert(m.id);
    // Until a member hands us the list, a login spread from another PC may have ended meanwhile.
    if (!membres.empty()) {
      _attendre_la_liste(!ev.groupe_mot_de_passe.empty());
      journal.info(
          "Groupe : seules les connexions arbitre faites sur ce PC depuis son démarrage valent jusqu'à la "
          "liste des changements d'un membre");
      _suspendre_empreintes();
    }
    for (const auto& m : membres) {
      // A first contact after loading compares the referee passwords again.
      a_comparer.insert(m.id);
      // One we never had an address for was never told of our arrival.
      if (m.adresse.empty()) arrivees_a_refaire_.insert(m.id);
    }
  } catch (const std::exception& e) {
    journal.erreur(fmt::format("Groupe : lecture de {} impossible ({})", fichier, e.what()));
  }
}

// With an arbiter key, an entry stays only if its proof matches that key. Without one nothing can
// be proved, so only the order numbers are checked for leaps. Entries are expected to have passed
// acte_lu, as "ordre" is read as a number without a test.
void Groupe::_garder_actes_lus(std::vector<Json> lus, const std::string& mot_de_passe) {
  std::lock_guard verrou(_verrou);
  const auto cle = cle_arbitre(mot_de_passe, id);
  const auto nombre = lus.size();
  if (!cle.empty()) {
    std::erase_if(lus, [this, &cle](const Json& a) { return !acte_prouve(id, a, cle); });
  } else {
    // Unchecked, each order only a small step past those kept before it, as from a member; the file's
    // sequence kept (the oldest are handed on and dropped first).
    std::vector<long long> ordres;
    for (const auto& a : lus) ordres.push_back(a["ordre"].get<long long>());
    std::sort(ordres.begin(), ordres.end());
    // Walks the sorted orders and moves the limit up while each step is at most ECART_ORDRE. With
    // a step of 10, say, orders 3, 9 and 50 raise it to 3, then 9; 50 is beyond 19, so the limit
    // stays at 9 and 50 is dropped below.
    long long tenu = 0;
    for (const auto o : ordres)
      if (o <= tenu + ECART_ORDRE) tenu = o;
    // Removal goes by value on the unsorted list, which is why the sort above works on a separate
    // copy of the numbers.
    std::erase_if(lus, [tenu](const Json& a) { return a["ordre"].get<long long>() > tenu; });
  }
  if (lus.size() != nombre)
    journal.erreur(fmt::format("Groupe : {} changement(s) de {} ignoré(s) : {}", nombre - lus.size(), fichier,
                               cle.empty()
                                   ? fmt::format("ordre au-delà de {} après les précédents", ECART_ORDRE)
                                   : std::string("sans preuve du mot de passe arbitre de ce PC")));
  // Appends, so it counts on _vider having emptied actes_ before the load.
  for (auto& a : lus) actes_.push_back(std::move(a));
}

// Failures are journaled and not raised: callers carry on with the state in memory and are not
// told that the file was not written.
void Groupe::_enregistrer() {
  std::lock_guard verrou(_verrou);
  if (fichier.empty()) return;
  if (id.empty()) {
    std::error_code ec;
    // Removing a file that does not exist is not an error here, so leaving a group that was never
    // saved logs nothing.
    std::filesystem::remove(fichier, ec);
    if (ec) journal.erreur(fmt::format("Groupe : suppression de {} impossible ({})", fichier, ec.message()));
    return;
  }
  try {
    // From here the file belongs to the current group: the copy notice and the waiting departure
    // described what it held before this write.
    copie_.clear();
    copie_de_.clear();
    depart_differe_.reset();
    ecrire_etat_groupe(fichier, _etat_fichier());
  } catch (const std::exception& e) {
    journal.erreur(fmt::format("Groupe : écriture de {} impossible ({})", fichier, e.what()));
  }
}

// Called inside the try of _enregistrer, which matters because dump() throws on text that is not
// valid UTF-8.
EtatGroupe Groupe::_etat_fichier() {
  std::lock_guard verrou(_verrou);
  // Filled by position: these ten values must follow the field order of EtatGroupe, from id to
  // admission. Several neighbours are strings, so a swap would still compile and put a value under
  // the wrong field.
  EtatGroupe etat{id,
                  nom,
                  code,
                  moi,
                  membres,
                  version_active,
                  code_precedent,
                  cle_privee,
                  texte_de(parrainage_, "id"),
                  texte_de(parrainage_, "signature")};
  etat.a_confirmer = !groupe_confirme;
  // A group entered since the load has no place yet, as _vider cleared it; it is worked out at the
  // first save and then reused.
  if (lieu_.empty() && !fichier.empty()) lieu_ = lieu_etat(fichier);
  etat.lieu = lieu_;
  for (const auto& a : actes_) etat.actes.push_back(a.dump());
  etat.vus_actes = vus_actes_;
  etat.ordre_actes = ordre_actes_;
  etat.ordre_code = ordre_code_;
  etat.attributions = attributions_;
  // The per-member maps are written for present members only, so what was noted about one that
  // left disappears from the file at the next save.
  for (const auto& m : membres) {
    if (!m.double_adresse.empty()) etat.doubles[m.id] = m.double_adresse;
    if (const auto r = releves_membres_.find(m.id); r != releves_membres_.end())
      etat.releves[m.id] = r->second;
    // Saved only when one of the two companions said it holds itself; if no records are known for
    // its address, an empty set goes with it.
    if (const auto v = tenues_vues_.find(m.id); v != tenues_vues_.end() && !v->second.se_tient.empty()) {
      const auto r = v->second.releves.find(v->second.se_tient);
      etat.se_tiennent[m.id] = {v->second.se_tient, r == v->second.releves.end() ? Releves{} : r->second};
    }
    if (const auto muet = muets_ecartes_.find(m.id); muet != muets_ecartes_.end())
      etat.muets[m.id] = muet->second;
  }
  return etat;
}

// Back to "in no group", with a fresh identity for this PC. fichier is left alone, so a following
// _enregistrer still knows which file to delete.
void Groupe::_vider() {
  std::lock_guard verrou(_verrou);
  id.clear();
  nom.clear();
  code.clear();
  code_precedent.clear();
  // Must come before the key lines: replacing moi after them would lose the public key just drawn.
  moi = Membre(nouvel_id());
  moi.etat = std::string(EN_LIGNE);
  // Both halves of the pair come from one call, and the enciphering key on the next line is
  // derived from the private half, so the three change together.
  std::tie(cle_privee, moi.cle) = nouvelle_identite();
  moi.chiffrement = cle_chiffrement(cle_privee);
  membres.clear();
  partis.clear();
  a_comparer.clear();
  adresses_proposees_.clear();
  adresses_ecartees_.clear();
  arrivees_a_refaire_.clear();
  arrivee_non_annoncee.clear();
  confirmes.clear();
  a_remettre_.clear();
  passes.clear();
  defis_.clear();
  nonces_.clear();
  retires_.clear();
  nous_ont_retires_.clear();
  quitte_.clear();
  doubles_dits_.clear();
  fourches_.clear();
  fourches_dites_.clear();
  etats_anciens_.clear();
  anciens_dits_.clear();
  releves_membres_.clear();
  releves_a_entendre_.clear();
  tenues_vues_.clear();
  muets_ecartes_.clear();
  accordes_.clear();
  attentes_.clear();
  admis_par_empreinte_.clear();
  salves_.clear();
  joueurs_lus_.clear();
  parrainage_ = Json();
  version_active = 0.0;
  // True without a group, so _refuser_si_non_confirme lets a PC that works alone take results.
  groupe_confirme = true;
  actes_.clear();
  vus_actes_.clear();
  ordre_actes_ = 0;
  ordre_code_ = {};
  vus_membres_.clear();
  en_avance_.clear();
  actes_impossibles_.clear();
  attente_liste_.arreter();
  sortis_par_jeton_.clear();
  locaux_lus_ = false;
  _suspendre_empreintes();
  attributions_.clear();
  pas_entendus_.clear();
  numeros_aveugles_.clear();
  lieu_.clear();
  copie_.clear();
  copie_de_.clear();
  garde_perdue_.clear();
  depart_differe_.reset();
  // Resting values for no group; charger_evenement sets both to false when it loads one.
  verifie_ = true;
  juge_ = true;
}

// The cast is sound because this overload runs on a non-const Groupe, whose members are not const
// either.
Membre* Groupe::_membre(const std::string& id_membre) {
  return const_cast<Membre*>(std::as_const(*this)._membre(id_membre));
}

// Searches the other members only: our own id gives null. The pointer leads into the membres
// vector and is good only until that list changes; no lock is taken, the caller must hold it.
const Membre* Groupe::_membre(const std::string& id_membre) const {
  const auto it =
      std::find_if(membres.begin(), membres.end(), [&](const Membre& m) { return m.id == id_membre; });
  return it == membres.end() ? nullptr : &*it;
}

// Until locaux has been read as an array the set is empty; entries without a tag are skipped.
std::set<std::string> Groupe::_tags_locaux() const {
  std::lock_guard verrou(_verrou);
  std::set<std::string> r;
  if (locaux.is_array())
    for (const auto& t : locaux)
      if (auto tag = texte_de(t, "tag"); !tag.empty()) r.insert(std::move(tag));
  return r;
}

// True only while the member that was given the tag still lists it. If A was given to m2, our own
// A gives way as long as m2 publishes A; once m2 drops it or leaves the group, A is served from
// here again.
bool Groupe::_cede(const std::string& tag) const {
  std::lock_guard verrou(_verrou);
  const auto a = attributions_.find(tag);
  if (a == attributions_.end() || a->second.first == moi.id) return false;
  const Membre* m = _membre(a->second.first);
  if (!m) return false;
  const auto tags = m->tags();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// A tag is in conflict when its second insertion fails. Local {A}, m1 {A, B} and m2 {B} give {A,
// B}. Attributions are not looked at, so a tag the arbiter has settled stays listed while several
// publish it.
std::set<std::string> Groupe::_conflits() const {
  std::lock_guard verrou(_verrou);
  std::set<std::string> r;
  if (id.empty()) return r;
  std::set<std::string> vus = _tags_locaux();
  for (const auto& m : membres) {
    const auto tags = m.tags();
    // A member listing a tag twice is not in conflict with itself.
    for (const auto& tag : std::set<std::string>(tags.begin(), tags.end()))
      if (!vus.insert(tag).second) r.insert(tag);
  }
  return r;
}

// Maps each tag served by another PC to its member. A tag that is missing from the result is
// either ours or published by nobody. The pointers lead into membres, so they must not outlive the
// lock or a change of that list.
std::map<std::string, const Membre*> Groupe::_tenants() const {
  std::lock_guard verrou(_verrou);
  std::map<std::string, std::pair<double, const Membre*>> premiers;
  if (id.empty()) return {};
  const auto locales = _tags_locaux();
  // The first member to publish a tag keeps it: a later one listing it too takes nothing over.
  for (const auto& m : membres)
    for (const auto& tag : m.tags()) {
      if (locales.contains(tag) && !_cede(tag)) continue;
      const double quand = m.publie(tag);
      // The strict comparison leaves a tie with the member listed first: m1 at 50, then m2 at 40,
      // gives m2, and m3 at 40 changes nothing.
      auto [it, neuf] = premiers.try_emplace(tag, quand, &m);
      if (!neuf && quand < it->second.first) it->second = {quand, &m};
    }
  // The arbiter's word settles it, for as long as that member lists the tag.
  for (const auto& [tag, attribution] : attributions_)
    if (const Membre* m = _membre(attribution.first); m && premiers.contains(tag)) {
      // An attribution to this PC never gets here, since _membre does not find our own id, and the
      // tag must already be in the map, which keeps out those served locally.
      const auto tags = m->tags();
      if (std::find(tags.begin(), tags.end(), tag) != tags.end()) premiers[tag].second = m;
    }
  std::map<std::string, const Membre*> r;
  // Both maps share the same key order, so inserting at the end is always the right hint.
  for (const auto& [tag, premier] : premiers) r.emplace_hint(r.end(), tag, premier.second);
  return r;
}

// Null means ours or nobody's. The whole map is rebuilt at each call: a loop over many tags should
// take _tenants once, as _tournois_distants does.
const Membre* Groupe::_tenant(const std::string& tag) const {
  std::lock_guard verrou(_verrou);
  const auto tenants = _tenants();
  const auto it = tenants.find(tag);
  return it == tenants.end() ? nullptr : it->second;
}

// Names the PCs whose claim counts at this moment, ours first, the others by publication time. Two
// names or more make the tag contested for _refuser_si_conteste.
std::vector<std::string> Groupe::_porteurs(const std::string& tag) const {
  std::lock_guard verrou(_verrou);
  std::vector<std::pair<double, const Membre*>> porteurs;
  const bool local = _tags_locaux().contains(tag);
  const Membre* tenant = _tenant(tag);
  // The arbiter gave it to one of them: the others' claims no longer hold its results up.
  if (const auto a = attributions_.find(tag); a != attributions_.end()) {
    // One name only, so a settled tag is no longer contested. If the chosen member does not list
    // the tag, neither line applies and the claims are weighed as before.
    if (local && a->second.first == moi.id) return {moi.nom};
    if (tenant && tenant->id == a->second.first) return {tenant->nom};
  }
  // The present holder counts even when it is off line, the others only when they answer. With a
  // local claim, m1 answering and m2 with one failed poll, the result is this PC and m1.
  for (const auto& m : membres) {
    const auto tags = m.tags();
    // A claimant that did not answer its last poll (switched off, gone) holds up nobody's results.
    if (std::find(tags.begin(), tags.end(), tag) != tags.end() &&
        (&m == tenant || (m.etat == EN_LIGNE && m.echecs == 0)))
      porteurs.emplace_back(m.publie(tag), &m);
  }
  std::stable_sort(porteurs.begin(), porteurs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> r;
  if (local) r.push_back(moi.nom);
  for (const auto& [quand, m] : porteurs) r.push_back(m->nom);
  return r;
}

// No claimant at all also passes: this check refuses disputed tags, not unknown ones.
void Groupe::_refuser_si_conteste(const std::string& tag) const {
  std::lock_guard verrou(_verrou);
  const auto porteurs = _porteurs(tag);
  if (porteurs.size() < 2) return;
  const auto noms = fmt::format("{}", fmt::join(porteurs, ", "));
  throw Refus(
      fmt::format("Tournoi {} revendiqué par {} : résultat refusé, prévenez l'arbitre. / "
                  "Tournament {} claimed by {}: result refused, tell the referee.",
                  tag, noms, tag, noms));
}

// Returns a copy, which the caller can use after the lock is released; none also when the tag is
// ours.
std::optional<Membre> Groupe::proprietaire(const std::string& tag) const {
  std::lock_guard verrou(_verrou);
  const Membre* m = _tenant(tag);
  return m ? std::optional<Membre>(*m) : std::nullopt;
}

// Takes no lock itself: the caller must hold it for as long as it uses the pointers returned.
std::vector<std::pair<const Membre*, Json>> Groupe::_tournois_distants() const {
  std::vector<std::pair<const Membre*, Json>> r;
  const auto tenants = _tenants();
  for (const auto& m : membres) {
    if (!m.tournois.is_array()) continue;
    std::set<std::string> vus;
    for (const auto& t : m.tournois) {
      const auto tag = texte_de(t, "tag");
      const auto it = tenants.find(tag);
      // Comparing addresses works because _tenants points into this same vector; the set drops a
      // tag that one member lists twice.
      if (it != tenants.end() && it->second == &m && vus.insert(tag).second) r.emplace_back(&m, t);
    }
  }
  return r;
}

void Groupe::_signaler_conflits(const Membre& m) {
  std::lock_guard verrou(_verrou);
  const auto tenants = _tenants();
  for (const auto& tag : m.tags()) {
    const auto it = tenants.find(tag);
    // m must be an element of membres and not a copy, or each of its tags would look like another
    // member's. As m lists the tag, finding no holder means that this PC keeps it, hence our own
    // name in the message.
    const Membre* tenant = it == tenants.end() ? nullptr : it->second;
    if (tenant == &m) continue;
    _signaler("tag " + m.id + " " + tag,
              fmt::format("Groupe : {} publie le tournoi {}, déjà celui de {} : ignoré", texte_sur(m.nom),
                          texte_sur(tag), texte_sur(tenant ? tenant->nom : moi.nom)));
  }
}

Json Groupe::tournois(const Json& entrees_locales, const EnsembleTags& arbitre, bool protege) const {
  std::lock_guard verrou(_verrou);
  std::vector<std::pair<Place, Json>> liste;
  // The conditional produces a temporary array, which the range loop keeps alive; an input that is
  // not an array counts as empty.
  for (const auto& t : entrees_locales.is_array() ? entrees_locales : Json::array())
    // Alone, the event order alone decides, ties keeping their place. A tournament the arbiter gave to
    // another member is served from that member's file.
    if (!_cede(texte_de(t, "tag")))
      liste.emplace_back(Place{ordre(t), moi.rang(),
                               id.empty() ? std::string() : common3::xni::minuscules(texte_de(t, "tag"))},
                         t);
  if (!id.empty()) {
    for (const auto& [m, t] : _tournois_distants()) {
      const auto tag = texte_de(t, "tag");
      // Rebuilt key by key, so nothing else a member puts in its entry reaches the caller.
      // "protege" and "arbitre" come from this call's arguments and not from the member.
      Json entree = {{"tag", tag},
                     {"nom", valeur_ou_null(t, "nom")},
                     {"couleur", valeur_ou_null(t, "couleur")},
                     {"nbr_rondes", valeur_ou_null(t, "nbr_rondes")},
                     {"protege", protege},
                     {"arbitre", arbitre.contains(tag)},
                     {"membre", m->nom},
                     {"indisponible", m->etat != EN_LIGNE},
                     {"ordre", valeur_ou_null(t, "ordre")},
                     {"pause", t.contains("pause") ? t["pause"] : Json(false)}};
      // Worded here: a member names the tournament, not what the phones read.
      if (t.contains("illisible") && t["illisible"] == true) entree["illisible"] = tournoi_illisible(tag);
      liste.emplace_back(Place{ordre(t), m->rang(), common3::xni::minuscules(tag)}, std::move(entree));
    }
  }
  // Local and remote entries mix by event order: local b at 2, remote A at 1 and a c without order
  // give A, b, c.
  std::stable_sort(liste.begin(), liste.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  Json r = Json::array();
  for (auto& [place, t] : liste) r.push_back(std::move(t));
  return r;
}

// With an empty local list, tournois returns only the other members' entries, already in display
// order.
Tags Groupe::tags_distants() const {
  std::lock_guard verrou(_verrou);
  Tags r;
  if (id.empty()) return r;
  for (const auto& t : tournois(Json::array(), {}, false)) r.push_back(texte_de(t, "tag"));
  return r;
}

Json Groupe::adresses() const {
  std::lock_guard verrou(_verrou);
  Json r = Json::array();
  if (!moi.adresse.empty()) r.push_back({{"nom", moi.nom}, {"adresse", moi.adresse}});
  std::vector<const Membre*> tries;
  for (const auto& m : membres)
    if (m.etat == EN_LIGNE && !m.adresse.empty()) tries.push_back(&m);
  std::stable_sort(tries.begin(), tries.end(), [](auto* a, auto* b) { return a->rang() < b->rang(); });
  for (const auto* m : tries) r.push_back({{"nom", m->nom}, {"adresse", m->adresse}});
  return r;
}

// Picks the lowest rank among this PC and the members that are marked reliable, on line and have a
// measured clock offset within the window. This PC is the fallback, so there is always a
// reference.
Membre Groupe::reference() const {
  std::lock_guard verrou(_verrou);
  const Membre* meilleur = &moi;
  if (id.empty()) return moi;
  // Its entry time and clock are its own claims: one further off than the replay window would drag
  // every member's clock (and the banner versions) wherever it likes.
  for (const auto& m : membres)
    if (m.fiable && m.etat == EN_LIGNE && m.ecart && std::abs(*m.ecart) <= FENETRE_REJEU &&
        m.rang() < meilleur->rang())
      meilleur = &m;
  return *meilleur;
}

double Groupe::ecart_groupe() const {
  std::lock_guard verrou(_verrou);
  const auto ref = reference();
  return ref.id == moi.id ? 0.0 : ref.ecart.value_or(0.0);
}

std::size_t Groupe::_nombre_membres() const {
  std::lock_guard verrou(_verrou);
  return membres.size();
}

// The offset is added to our clock to get the reference's: with 1000 here and an offset of -3, the
// group's time is 997.
double Groupe::heure() const { return horloge() + ecart_groupe(); }

// Digests the group id, then one "id key" line per PC, so it changes when a member or a key does.
// The layout must be the same on all PCs, or their fingerprints would never match.
std::string Groupe::empreinte_groupe() const {
  std::lock_guard verrou(_verrou);
  if (id.empty()) return {};
  // Sorted by id: every PC lists its members in its own order.
  std::map<std::string, std::string> cles{{moi.id, moi.cle}};
  // emplace keeps the first key of an id, so a member entry bearing our own id cannot replace our
  // key.
  for (const auto& m : membres) cles.emplace(m.id, m.cle);
  std::string texte = "groupe\n" + id + "\n";
  for (const auto& [id_membre, cle] : cles) texte += id_membre + " " + cle + "\n";
  return empreinte_cle(texte);
}

void Groupe::confirmer_groupe(const std::string& empreinte) {
  std::lock_guard verrou(_verrou);
  if (id.empty()) throw Refus(HORS_GROUPE);
  const auto notre = empreinte_groupe();
  if (empreinte_saisie(empreinte) != notre)
    throw Refus(fmt::format(
        "Empreinte du groupe différente : ce PC a {}, pas {}. Il ne connaît pas les mêmes membres que ce "
        "PC-là : comparer leurs listes de membres (un membre a pu donner une liste fausse) ; ce PC ne relaie "
        "aucun résultat tant que l'empreinte n'est pas confirmée.",
        notre, empreinte));
  // Tested after the comparison, so a wrong fingerprint is refused even in a group already
  // confirmed.
  if (groupe_confirme) return;
  groupe_confirme = true;
  _enregistrer();
  journal.info(
      fmt::format("Groupe « {} » : empreinte du groupe {} confirmée par l'arbitre", texte_sur(nom), notre));
}

std::string Groupe::avis_copie() const {
  std::lock_guard verrou(_verrou);
  if (copie_de_.empty()) return {};
  return fmt::format(
      "Ce PC sert une copie du dossier d'événement de « {0} » : résultats et pointages refusés ici tant que "
      "l'arbitre n'a pas choisi, prévenez-le. / This PC serves a copy of {0}'s event folder: results and "
      "check-ins refused here until the referee chooses, tell the referee.",
      copie_de_);
}

void Groupe::refuser_si_copie() const {
  if (auto avis = avis_copie(); !avis.empty()) throw Refus(std::move(avis));
}

// Says whom to ask before this copy is served: the member named in the state file, at its last
// address. None when there is no such file, no address, or a file written for another place; one
// without a place counts as written here.
std::optional<Groupe::CopieTenue> Groupe::_copie_tenue() const {
  std::lock_guard verrou(_verrou);
  if (copie_de_.empty() || fichier.empty()) return std::nullopt;
  // Only a start that found the member answering keeps the member's state file as it was; a folder
  // copied elsewhere (another `lieu`) knows of no companion still serving it.
  try {
    // Read again from disk because the group was not loaded into memory for a copy.
    const auto etat = lire_etat_groupe(fichier);
    if (!etat || etat->moi.adresse.empty() || (!etat->lieu.empty() && etat->lieu != lieu_etat(fichier)))
      return std::nullopt;
    return CopieTenue{etat->id, etat->moi.id, etat->moi.cle, etat->moi.adresse};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string Groupe::_refus_copie_servie(const std::string& adresse) const {
  return fmt::format(
      "« {0} » répond toujours à {1}, où ce PC est membre, et y sert les mêmes tournois : servir cette "
      "copie seule ferait prendre leurs résultats dans deux fichiers. Pour que ce PC les serve, arrêtez le "
      "qoviweb de {1}, puis redémarrez qoviweb sur ce PC (il y reprend sa place de membre) ; sinon, "
      "« Rejoindre un groupe... » comme nouveau PC.",
      copie_de_, adresse);
}

// The values to check are copied out beforehand, so the lock is not held across the wait. Only a
// signed answer refuses the copy; silence or an unsigned reply lets it be served.
Coroutine<void> Groupe::servir_copie() {
  if (const auto tenue = _copie_tenue()) {
    const auto la = co_await _repond_a(tenue->adresse, tenue->groupe, tenue->qui, tenue->cle);
    if (la && la->signe) throw Refus(_refus_copie_servie(tenue->adresse));
  }
  _servir_copie();
}

// Without the server nobody can be asked, so it refuses whenever there is a member to ask, whether
// or not it would have answered.
void Groupe::servir_copie_hors_ligne() {
  if (const auto tenue = _copie_tenue())
    throw Refus(
        fmt::format("Serveur arrêté : ce PC ne peut pas demander à {} si « {} » y répond encore. "
                    "Démarrez le serveur, puis « Servir cette copie seule... ».",
                    tenue->adresse, copie_de_));
  _servir_copie();
}

void Groupe::_servir_copie() {
  std::lock_guard verrou(_verrou);
  // Checked again here: the state may have changed while servir_copie waited for the answer.
  if (copie_de_.empty()) return;
  const auto pc = copie_de_;
  // Its membership was the other PC's: gone from this folder, which is an event of its own from now on.
  copie_.clear();
  copie_de_.clear();
  // Relies on id being empty for a copy: _enregistrer then deletes the group file instead of
  // writing one.
  _enregistrer();
  journal.info(
      fmt::format("Groupe : copie du dossier d'événement de « {} » servie comme un événement à part "
                  "(fichier du groupe de ce dossier effacé)",
                  pc));
}

void Groupe::_refuser_si_non_confirme() const {
  std::lock_guard verrou(_verrou);
  if (groupe_confirme) return;
  throw Refus(
      "Groupe non confirmé sur ce PC : résultat refusé, prévenez l'arbitre. / Group not confirmed on this "
      "PC: result refused, tell the referee.");
}

Json Groupe::instantane() const {
  // Taken before this method locks _verrou, so _cle_arbitre does not run under the lock taken
  // here.
  const auto cle_arbitre = _cle_arbitre();
  std::lock_guard verrou(_verrou);
  Json moi_ = moi.public_();
  moi_["etat"] = EN_LIGNE;
  // Compared on both screens when the arbiter admits a PC.
  moi_["empreinte"] = empreinte_cle(moi.cle);
  moi_["tournois"] = locaux;
  // Sorts a copy: _tenants points into membres, whose order also decides between equal publication
  // times.
  std::vector<Membre> autres = membres;
  std::stable_sort(autres.begin(), autres.end(),
                   [](const Membre& a, const Membre& b) { return a.rang() < b.rang(); });
  Json liste = Json::array();
  const auto tenants = _tenants();
  const auto en_retard = _pas_a_jour(cle_arbitre);
  moi_["a_jour"] = !en_retard.contains(moi.id);
  // The members holding an entry this PC lacks.
  moi_["en_avance"] = _en_avance();
  for (const auto& m : autres) {
    Json d = m.public_();
    d["etat"] = m.etat;
    // It has not taken every change of the group it could (a PC paused, off or restarted meanwhile).
    d["a_jour"] = !en_retard.contains(m.id);
    d["dernier"] = m.dernier;
    d["tournois"] = m.tournois;
    d["ecart"] = m.ecart ? Json(*m.ecart) : Json();
    d["empreinte"] = empreinte_cle(m.cle);
    // Its tournaments' last write the group knows of (its own word at its last reply).
    if (const auto r = releves_membres_.find(m.id); r != releves_membres_.end())
      for (const auto& [tag, releve] : r->second)
        d["ecritures"][tag] = {{"n", releve.n}, {"date", releve.date}};
    // A tag another member published first stays that member's: marked here, served from nowhere.
    for (auto& t : d["tournois"])
      if (t.is_object()) {
        // Compared by id and not by address, since m belongs to the sorted copy. A tag absent from
        // tenants is served by this PC, so the member's entry for it is marked as well.
        const auto it = tenants.find(texte_de(t, "tag"));
        if (it == tenants.end() || it->second->id != m.id) t["conflit"] = true;
      }
    liste.push_back(std::move(d));
  }
  Json attentes = Json::array();
  for (const auto& [id_attente, a] : attentes_)
    attentes.push_back({{"id", id_attente},
                        {"nom", a.first.nom},
                        {"adresse", a.first.adresse},
                        {"empreinte", empreinte_cle(a.first.cle)}});
  const auto ref = reference();
  return {{"id", id},
          {"nom", nom},
          {"code", code},
          {"moi", moi_},
          {"reference", ref.id},
          {"ecart", ecart_groupe()},
          {"membres", liste},
          {"conflits", _conflits()},
          {"litiges", _litiges()},
          {"attentes", attentes},
          {"empreinte_groupe", empreinte_groupe()},
          {"groupe_confirme", groupe_confirme},
          {"actes_impossibles", actes_impossibles_},
          {"copie", copie_},
          {"double", _avis_doubles()},
          {"gardes", _gardes()},
          {"attente", _attente_liste()},
          {"horloge", horloges_decalees(membres)}};
}

// Lists all claimants, including those off line that _porteurs leaves out. "tenant" is who serves
// the tag now, "attribue" whom the arbiter chose. They can differ: a tag of ours given to an m2
// that does not list it has us as tenant and m2 as attribue.
Json Groupe::_litiges() const {
  std::lock_guard verrou(_verrou);
  Json r = Json::array();
  const auto locales = _tags_locaux();
  const auto tenants = _tenants();
  for (const auto& tag : _conflits()) {
    Json porteurs = Json::array();
    if (locales.contains(tag)) porteurs.push_back({{"id", moi.id}, {"nom", moi.nom}});
    for (const auto& m : membres)
      if (const auto tags = m.tags(); std::find(tags.begin(), tags.end(), tag) != tags.end())
        porteurs.push_back({{"id", m.id}, {"nom", m.nom}});
    const auto t = tenants.find(tag);
    const auto a = attributions_.find(tag);
    r.push_back({{"tag", tag},
                 {"porteurs", porteurs},
                 {"tenant", locales.contains(tag) && !_cede(tag) ? moi.id
                            : t != tenants.end()                 ? t->second->id
                                                                 : std::string()},
                 {"attribue", a != attributions_.end() ? a->second.first : std::string()}});
  }
  return r;
}

// Builds the reply to one member, demandeur: the changes, its own records and the notice about a
// second companion depend on who asks.
Json Groupe::_etat(const std::string& vu, const std::string& nonce, const std::string& demandeur) const {
  std::lock_guard verrou(_verrou);
  Json autres = Json::array();
  for (const auto& m : membres) autres.push_back(m.public_());
  // "cle" proves knowledge of the group code over the asker's nonce without sending the code
  // itself; without a nonce it stays empty.
  Json r = {{"groupe", {{"id", id}, {"nom", nom}}},
            {"membre", moi.public_()},
            {"fiche", _ma_fiche()},
            {"tournois", locaux},
            {"membres", autres},
            {"vous", vu},
            {"cle", nonce.empty() ? std::string() : preuve_code(_cle(code), nonce)},
            {"annonce", _annonce()},
            {"heure", horloge()},
            {"actes", _actes_pour(demandeur)},
            {"vus_actes", _vus_actes_annonces()},
            {"liste", _liste_prise()},
            {"releves", en_json(_releves_frais(), false)}};
  // The member polling us from the address we hold, while another answers under its id elsewhere.
  if (const Membre* m = _membre(demandeur); m && !m->double_adresse.empty()) {
    r["double"] = m->double_adresse;
    if (const auto f = fourches_.find(m->id); f != fourches_.end()) r["fourche"] = f->second;
  }
  // What this PC holds of the asker's own records, left out when it holds none.
  if (const auto v = releves_membres_.find(demandeur); v != releves_membres_.end())
    r["vos_releves"] = en_json(v->second, false);
  // Until the local list has been read the key is left out, since an empty list would state that
  // this PC has no tournaments.
  if (!locaux_lus_) r.erase("tournois");
  return r;
}

// The result goes to fin, and locaux is not changed here. The job captures this, so the Groupe
// must outlive it.
void Groupe::resumes_locaux(Acces::Fin fin) const {
  acces_.executer([this] { return acces_._infos_groupe(); }, std::move(fin));
}

}  // namespace qw::groupe
