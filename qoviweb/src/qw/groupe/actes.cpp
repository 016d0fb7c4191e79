// The group's changes as one list: code changes, removals, referee logins and logouts, tournaments the
// arbiter gave. Each entry is signed by its author's identity key and MACed under the referee key, so
// that any member may hand it on (a PC off, paused or restarted takes it from whoever it polls) and
// only the holders of the password act on it. Entries are numbered per author and ordered group-wide
// by a counter that each new entry takes past every order met.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "groupe/groupe.h"
#include "groupe/reseau/signature.h"
#include "journal.h"
#include "sessions.h"
#include "xni/unicode.h"

namespace qw::groupe {

namespace {

// Entries handed in one poll reply: the rest goes with the next ones.
constexpr std::size_t ACTES_PAR_REPONSE = 64;
constexpr std::size_t LISTE_MAX = 500;
// A code sealed for one member: ephemeral key, nonce, the code and its tag, in hex.
constexpr std::size_t SCELLE_MAX = 2 * (32 + 12 + CODE_GROUPE_MAX + 16);

bool acte_hexa(const std::string& t, std::size_t longueur_max) {
  return !t.empty() && t.size() <= longueur_max && std::all_of(t.begin(), t.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

std::optional<long long> acte_numero(const Json& a, const char* cle) {
  const auto it = a.find(cle);
  if (it == a.end() || !it->is_number_integer()) return std::nullopt;
  const auto n = it->get<long long>();
  return n >= 1 && n <= NUMERO_MAX ? std::optional(n) : std::nullopt;
}

std::optional<double> acte_reel(const Json& a, const char* cle) {
  const auto it = a.find(cle);
  if (it == a.end() || !it->is_number_float()) return std::nullopt;
  const auto v = it->get<double>();
  return std::isfinite(v) ? std::optional(v) : std::nullopt;
}

std::optional<Json> acte_empreintes(const Json& a, const char* cle) {
  const auto it = a.find(cle);
  if (it == a.end() || !it->is_array() || it->size() > MEMBRES_PAR_ACTE) return std::nullopt;
  for (const auto& i : *it)
    if (!i.is_string() || i.get<std::string>().size() != 64 || !acte_hexa(i.get<std::string>(), 64))
      return std::nullopt;
  return *it;
}

// The entry in its one form, fields in a fixed order (what its signatures cover is that form's text);
// none when a field is missing or malformed. `preuves`: with its MAC and signature.
std::optional<Json> canonique(const Json& a, bool preuves = true) {
  if (!a.is_object()) return std::nullopt;
  const auto auteur = texte_de(a, "auteur"), genre = texte_de(a, "genre");
  const auto n = acte_numero(a, "numero"), ordre = acte_numero(a, "ordre");
  const auto heure = acte_reel(a, "heure");
  if (!id_valide(auteur) || !n || !ordre || !heure) return std::nullopt;
  Json r = {{"auteur", auteur}, {"numero", *n}, {"ordre", *ordre}, {"heure", *heure}, {"genre", genre}};
  if (genre == "code" || genre == "retrait") {
    const auto nom_groupe = texte_de(a, "nom");
    if (nom_groupe.size() > 200 || !a.contains("codes") || !a["codes"].is_object() ||
        a["codes"].size() > MEMBRES_PAR_ACTE)
      return std::nullopt;
    Json codes = Json::object();
    for (const auto& [i, c] : a["codes"].items())
      if (!id_valide(i) || !c.is_string() || !acte_hexa(c.get<std::string>(), SCELLE_MAX))
        return std::nullopt;
      else
        codes[i] = c;
    r["nom"] = nom_groupe;
    r["codes"] = std::move(codes);
    if (genre == "retrait") {
      const auto retires = acte_empreintes(a, "retires");
      if (!retires || retires->empty()) return std::nullopt;
      r["retires"] = *retires;
    }
  } else if (genre == "arbitre") {
    const auto fin = acte_reel(a, "fin");
    const auto cle = texte_de(a, "cle"), appareil = texte_de(a, "appareil");
    const auto empreintes = acte_empreintes(a, "empreintes");
    if (!a.contains("connecte") || !a["connecte"].is_boolean() || !fin || !empreintes || empreintes->empty())
      return std::nullopt;
    const bool connecte = a["connecte"].get<bool>();
    if (connecte ? cle.size() != 64 || !acte_hexa(cle, 64) || empreintes->size() != 1 : !cle.empty())
      return std::nullopt;
    // Entries of before this digest carry none.
    if (a.contains("appareil") && (appareil.size() != 64 || !acte_hexa(appareil, 64))) return std::nullopt;
    r["connecte"] = connecte;
    r["cle"] = cle;
    r["empreintes"] = *empreintes;
    if (a.contains("appareil")) r["appareil"] = appareil;
    r["fin"] = *fin;
  } else if (genre == "tournoi") {
    const auto tag = texte_de(a, "tag"), membre = texte_de(a, "membre");
    if (tag.empty() || tag.size() > 40 || !id_valide(membre)) return std::nullopt;
    r["tag"] = tag;
    r["membre"] = membre;
  } else if (genre == "garde") {
    const auto membre = texte_de(a, "membre"), adresse = texte_de(a, "adresse");
    if (!id_valide(membre) || !adresse_valide(adresse)) return std::nullopt;
    r["membre"] = membre;
    r["adresse"] = adresse;
  } else {
    return std::nullopt;
  }
  if (preuves) {
    const auto preuve = texte_de(a, "preuve"), signature = texte_de(a, "signature");
    if (!acte_hexa(preuve, 64) || !acte_hexa(signature, 128)) return std::nullopt;
    r["preuve"] = preuve;
    r["signature"] = signature;
  }
  return r;
}

std::string texte_acte(const std::string& groupe, const Json& a) {
  Json sans = a;
  sans.erase("preuve");
  sans.erase("signature");
  return "acte\n" + groupe + "\n" + sans.dump();
}

// The referee's session key travels enciphered under the referee key: a member without the password
// hands the entry on and learns nothing from it. A pad drawn from the key and the entry's own number
// serves once.
std::string masquer_cle(const std::string& cle_arbitre, const std::string& auteur, long long n,
                        const std::string& cle) {
  const auto pad = mac(cle_arbitre, fmt::format("acte cle\n{}\n{}", auteur, n));
  const auto valeur = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  std::string r(cle.size(), '0');
  for (std::size_t i = 0; i < cle.size() && i < pad.size(); ++i)
    r[i] = "0123456789abcdef"[valeur(cle[i]) ^ valeur(pad[i])];
  return r;
}

bool acte_apres(const std::pair<long long, std::string>& a, const std::pair<long long, std::string>& b) {
  return a > b;
}

}  // namespace

std::optional<Json> acte_lu(const Json& a) { return canonique(a); }

bool acte_prouve(const std::string& groupe, const Json& a, const std::string& cle_arbitre) {
  const auto c = canonique(a);
  return c && !cle_arbitre.empty() &&
         mac_egal(texte_de(*c, "preuve"), mac(cle_arbitre, texte_acte(groupe, *c)));
}

std::string empreinte_retrait(const std::string& groupe, const std::string& membre) {
  return mac(groupe, "membre retiré\n" + membre);
}

std::string empreinte_appareil(const std::string& cle_arbitre, const std::string& client) {
  return mac(cle_arbitre, "appareil arbitre\n" + client);
}

bool Groupe::_appareil_sorti(const std::string& appareil, const std::string& cle_arbitre) const {
  std::lock_guard verrou(_verrou);
  if (appareil.empty() || cle_arbitre.empty()) return false;
  return sortis_par_jeton_.contains(appareil) ||
         std::any_of(actes_.begin(), actes_.end(), [&](const Json& b) {
           return sortie_arbitre(b) && texte_de(b, "appareil") == appareil && acte_prouve(id, b, cle_arbitre);
         });
}

void Groupe::_sortie_arbitre(const Json& sortie, const std::string& cle_arbitre) {
  std::set<std::string> empreintes;
  for (const auto& e : sortie["empreintes"]) empreintes.insert(e.get<std::string>());
  _sortie_arbitre(empreintes, texte_de(sortie, "appareil"), cle_arbitre);
}

void Groupe::_sortie_arbitre(const std::set<std::string>& empreintes, const std::string& appareil,
                             const std::string& cle_arbitre) {
  std::lock_guard verrou(_verrou);
  if (!sessions_) return;
  sessions_->deconnecter_empreintes(empreintes);
  // Logged in here and out on another member.
  for (const auto& client : sessions_->arbitres())
    if (empreintes.contains(mac(mac(cle_privee, "session arbitre\n" + client), client)) ||
        (!appareil.empty() && !cle_arbitre.empty() && appareil == empreinte_appareil(cle_arbitre, client)))
      sessions_->deconnecter(client);
  // Logged in on a third member, whose grant the member that logged it out had not taken yet.
  if (appareil.empty() || cle_arbitre.empty()) return;
  for (const auto& b : actes_)
    if (texte_de(b, "genre") == "arbitre" && b["connecte"].get<bool>() &&
        texte_de(b, "appareil") == appareil && acte_prouve(id, b, cle_arbitre))
      sessions_->deconnecter_empreinte(
          masquer_cle(cle_arbitre, texte_de(b, "auteur"), b["numero"].get<long long>(), texte_de(b, "cle")),
          b["empreintes"][0].get<std::string>());
}

void Groupe::_finir_droits_de(const std::string& id_membre) {
  std::lock_guard verrou(_verrou);
  std::set<std::pair<std::string, std::string>> accords;
  if (const auto it = accordes_.find(id_membre); it != accordes_.end()) {
    accords.insert(it->second.begin(), it->second.end());
    accordes_.erase(it);
  }
  if (!sessions_) return;
  // Its login entries: grants taken from the list, or kept by the device sessions over a restart.
  const auto cle_arbitre = _cle_arbitre();
  if (!cle_arbitre.empty())
    for (const auto& b : actes_)
      if (texte_de(b, "auteur") == id_membre && texte_de(b, "genre") == "arbitre" &&
          b["connecte"].get<bool>())
        accords.emplace(masquer_cle(cle_arbitre, id_membre, b["numero"].get<long long>(), texte_de(b, "cle")),
                        b["empreintes"][0].get<std::string>());
  for (const auto& [cle, empreinte] : accords) sessions_->deconnecter_empreinte(cle, empreinte);
}

Json Groupe::_vus_actes() const {
  std::lock_guard verrou(_verrou);
  Json r = Json::object();
  for (const auto& [auteur, n] : vus_actes_) r[auteur] = n;
  return r;
}

Json Groupe::_vus_actes_annonces() const {
  std::lock_guard verrou(_verrou);
  Json r = Json::object();
  // Ours always named, none made included: a member holding ours past it hands them back (our state
  // file may be an older copy put back), and our numbers go on past them.
  auto vus = vus_actes_;
  if (!id.empty()) vus.try_emplace(moi.id, 0);
  for (const auto& [auteur, n] : attente_liste_.vus_annonces(vus)) r[auteur] = n;
  return r;
}

Json Groupe::_nouvel_acte(const std::string& genre, Json champs, const std::string& cle_arbitre) {
  std::lock_guard verrou(_verrou);
  if (cle_arbitre.empty() || id.empty()) return Json();
  // Past what a member says it holds of ours too: our state file may be an older copy put back.
  long long n = vus_actes_[moi.id] + 1;
  for (const auto& [membre, tenus] : vus_membres_)
    if (const auto it = tenus.find(moi.id); it != tenus.end() && _membre(membre))
      n = std::max(n, std::min(it->second, vus_actes_[moi.id] + ECART_ORDRE) + 1);
  champs["auteur"] = moi.id;
  champs["numero"] = n;
  champs["ordre"] = ordre_actes_ + 1;
  champs["heure"] = horloge();
  champs["genre"] = genre;
  if (genre == "arbitre" && !texte_de(champs, "cle").empty())
    champs["cle"] = masquer_cle(cle_arbitre, moi.id, n, texte_de(champs, "cle"));
  champs["preuve"] = std::string(64, '0');
  champs["signature"] = std::string(128, '0');
  auto a = canonique(champs);
  if (!a) {
    // Said on the tab and in the log: the arbiter's changes made here would reach no one.
    actes_impossibles_ = n > NUMERO_MAX || ordre_actes_ >= NUMERO_MAX
                             ? "numéros des changements épuisés"
                             : fmt::format("changement « {} » trop grand pour la liste du groupe", genre);
    _signaler("acte impossible " + actes_impossibles_,
              "Groupe : ce PC ne peut plus inscrire de changement du groupe (" + actes_impossibles_ + ")");
    return Json();
  }
  actes_impossibles_.clear();
  const auto texte = texte_acte(id, *a);
  (*a)["preuve"] = mac(cle_arbitre, texte);
  (*a)["signature"] = signature_membre(cle_privee, texte + "\n" + texte_de(*a, "preuve"));
  vus_actes_[moi.id] = n;
  if (!pas_entendus_.empty()) numeros_aveugles_.emplace_back(n, pas_entendus_);
  ordre_actes_ = (*a)["ordre"].get<long long>();
  actes_.push_back(*a);
  if (genre == "code" || genre == "retrait") ordre_code_ = {ordre_actes_, moi.id};
  if (genre == "tournoi") attributions_[texte_de(*a, "tag")] = {texte_de(*a, "membre"), ordre_actes_};
  _elaguer_actes(true);
  _enregistrer();
  return *a;
}

std::optional<bool> Groupe::_acte_verifie(const Json& a, const std::string& source,
                                          const std::string& cle_arbitre) {
  const auto auteur = texte_de(a, "auteur");
  const Membre* m = _membre(auteur);
  if (!m || m->cle.empty()) return std::nullopt;
  // Where we hold the password, an entry counts only proved: one nobody could check moves nothing. The
  // MAC first: an entry refused at every poll then costs no signature check.
  if (!cle_arbitre.empty() && !acte_prouve(id, a, cle_arbitre)) {
    _signaler("acte preuve " + auteur,
              fmt::format("Groupe : changements de {} ignorés : sans preuve du mot de passe arbitre de ce PC",
                          texte_sur(m->nom)));
    return std::nullopt;
  }
  const auto texte = texte_acte(id, a);
  if (!verifier_membre(m->cle, texte + "\n" + texte_de(a, "preuve"), texte_de(a, "signature"))) {
    const Membre* par = _membre(source);
    _signaler("acte signature " + auteur + " " + source,
              fmt::format("Groupe : changement de {} reçu de {} sans la signature de son auteur : ignoré",
                          texte_sur(m->nom), texte_sur(par ? par->nom : source)));
    return std::nullopt;
  }
  return !cle_arbitre.empty();
}

bool Groupe::_prendre_actes(const std::string& source, const Json& recus, const Json& vus,
                            const std::string& cle_arbitre) {
  std::lock_guard verrou(_verrou);
  std::vector<Json> valables;
  if (recus.is_array())
    for (const auto& r : recus)
      if (auto a = canonique(r)) valables.push_back(std::move(*a));
  std::stable_sort(valables.begin(), valables.end(), [](const Json& a, const Json& b) {
    return std::pair(texte_de(a, "auteur"), a["numero"].get<long long>()) <
           std::pair(texte_de(b, "auteur"), b["numero"].get<long long>());
  });
  bool pris = false;
  std::vector<Json> a_refaire;
  for (const auto& a : valables) {
    const auto auteur = texte_de(a, "auteur");
    const auto n = a["numero"].get<long long>();
    const auto ordre = a["ordre"].get<long long>();
    if (auteur != moi.id && !_membre(auteur)) {
      pris = _prendre_sortie_d_un_absent(a, cle_arbitre) || pris;
      continue;
    }
    auto& vu = vus_actes_[auteur];
    if (auteur == moi.id) {
      pris = _reprendre_notre_acte(a, cle_arbitre, a_refaire) || pris;
      _preuve_tenue(source, a, cle_arbitre);
      continue;
    }
    if (n <= vu) {
      _preuve_tenue(source, a, cle_arbitre);
      pris = _acte_en_double(source, a, cle_arbitre) || pris;
      continue;
    }
    // Taken already, out of turn (a logout) or while its author was not known here.
    if (std::any_of(actes_.begin(), actes_.end(), [&](const Json& b) {
          return texte_de(b, "auteur") == auteur && b["numero"].get<long long>() == n;
        })) {
      if (n == vu + 1 || source == auteur) vu = n;
      continue;
    }
    const auto prouve = _acte_verifie(a, source, cle_arbitre);
    if (!prouve) continue;
    if (*prouve) attente_liste_.prouve(source, auteur, n);
    // Each author's entries come in turn; only a proved one from its author may skip numbers (those it
    // dropped). One that skips is held back, and the tab names the member holding it; a proved logout
    // is taken all the same, out of turn: it can only end rights, and the login it ends may be gone
    // from every list but its author's.
    if (n != vu + 1 && !(*prouve && source == auteur)) {
      if (auto& avance = en_avance_[auteur]; avance.first < n) avance = {n, source};
      if (*prouve && sortie_arbitre(a)) pris = _prendre_sortie_d_un_absent(a, cle_arbitre) || pris;
      continue;
    }
    // Unchecked, an order may step only a little past ours: else one entry would leave no order free.
    if (!*prouve && ordre > ordre_actes_ + ECART_ORDRE) {
      _signaler("acte ordre " + auteur,
                fmt::format("Groupe : changement de {} d'ordre {} ignoré : au-delà de {}",
                            texte_sur(_membre(auteur)->nom), ordre, ordre_actes_ + ECART_ORDRE));
      continue;
    }
    vu = n;
    if (const auto it = en_avance_.find(auteur); it != en_avance_.end() && it->second.first <= n)
      en_avance_.erase(it);
    ordre_actes_ = std::max(ordre_actes_, ordre);
    actes_.push_back(a);
    pris = true;
    _appliquer_acte(a, auteur, *prouve ? cle_arbitre : std::string());
  }
  // What a member says it holds marks that member only.
  bool reste = recus.is_array() && recus.size() >= ACTES_PAR_REPONSE;
  if (vus.is_object() && _membre(source) && vus.size() <= LISTE_MAX) {
    std::map<std::string, long long> tenus;
    for (const auto& [auteur, n] : vus.items())
      if (id_valide(auteur) && n.is_number_integer()) tenus[auteur] = n.get<long long>();
    // A full reply may still be all: when we now hold every entry it says it holds.
    if (reste)
      reste = std::any_of(tenus.begin(), tenus.end(), [this](const auto& t) {
        const auto vu = vus_actes_.find(t.first);
        return t.first != moi.id && (vu == vus_actes_.end() || vu->second < t.second);
      });
    _confirmer_numeros(source, tenus.contains(moi.id) ? tenus[moi.id] : 0, a_refaire);
    vus_membres_[source] = std::move(tenus);
  }
  for (const auto& b : a_refaire) _refaire_acte(b, cle_arbitre);
  if (pris) {
    _elaguer_actes(!cle_arbitre.empty());
    _enregistrer();
  }
  return !reste;
}

bool Groupe::_reprendre_notre_acte(const Json& a, const std::string& cle_arbitre,
                                   std::vector<Json>& a_refaire) {
  // Ours only when proved under our password and signed with our key: nothing else moves our numbers.
  if (cle_arbitre.empty() || !acte_prouve(id, a, cle_arbitre) ||
      !verifier_membre(moi.cle, texte_acte(id, a) + "\n" + texte_de(a, "preuve"), texte_de(a, "signature")))
    return false;
  // Held already, or one of ours made since that is made again below.
  if (std::find(actes_.begin(), actes_.end(), a) != actes_.end() ||
      std::find(a_refaire.begin(), a_refaire.end(), a) != a_refaire.end())
    return false;
  const auto n = a["numero"].get<long long>();
  const auto tenu = std::find_if(actes_.begin(), actes_.end(), [&](const Json& b) {
    return texte_de(b, "auteur") == moi.id && b["numero"].get<long long>() == n;
  });
  if (tenu == actes_.end() && n <= vus_actes_[moi.id] && !sortie_arbitre(a)) return false;
  // Made before our state file was put back from an older copy: our numbers go on past it, and ours
  // made since under that number is made again under a new one, so that no member drops it.
  if (tenu != actes_.end()) {
    journal.erreur(fmt::format(
        "Groupe : le groupe tient déjà un changement de ce PC sous le numéro {} (dossier d'événement remis "
        "d'une copie plus ancienne ?) : le changement « {} » fait ici est inscrit de nouveau sous un autre "
        "numéro",
        n, texte_de(*tenu, "genre")));
    a_refaire.push_back(*tenu);
    actes_.erase(tenu);
  }
  auto& vu = vus_actes_[moi.id];
  vu = std::max(vu, n);
  ordre_actes_ = std::max(ordre_actes_, a["ordre"].get<long long>());
  actes_.push_back(a);
  if (sortie_arbitre(a)) _sortie_arbitre(a, cle_arbitre);
  return true;
}

void Groupe::_confirmer_numeros(const std::string& source, long long tenu, std::vector<Json>& a_refaire) {
  if (!pas_entendus_.erase(source)) return;
  // A member holds an entry of ours under a number we gave before hearing from it: it may be another
  // one, of before our state file was put back. Ours is made again past it (at worst twice), else that
  // member would never take it.
  const Membre* m = _membre(source);
  std::erase_if(numeros_aveugles_, [&](auto& aveugle) {
    if (!aveugle.second.erase(source)) return aveugle.second.empty();
    const auto n = aveugle.first;
    const auto it = std::find_if(actes_.begin(), actes_.end(), [&](const Json& b) {
      return texte_de(b, "auteur") == moi.id && b["numero"].get<long long>() == n;
    });
    if (n > tenu || it == actes_.end()) return aveugle.second.empty();
    journal.erreur(fmt::format(
        "Groupe : {} tient des changements de ce PC jusqu'au numéro {} (dossier d'événement remis d'une "
        "copie "
        "plus ancienne ?) : le changement « {} » fait ici sous le numéro {} est inscrit de nouveau sous un "
        "autre numéro",
        texte_sur(m ? m->nom : source), tenu, texte_de(*it, "genre"), n));
    a_refaire.push_back(*it);
    actes_.erase(it);
    return true;
  });
}

void Groupe::_refaire_acte(const Json& b, const std::string& cle_arbitre) {
  Json champs = b;
  for (const char* cle : {"auteur", "numero", "ordre", "heure", "genre", "preuve", "signature"})
    champs.erase(cle);
  // The session key was masked under its old number.
  if (const auto cle = texte_de(b, "cle"); !cle.empty())
    champs["cle"] = masquer_cle(cle_arbitre, moi.id, b["numero"].get<long long>(), cle);
  _nouvel_acte(texte_de(b, "genre"), std::move(champs), cle_arbitre);
}

bool Groupe::_acte_en_double(const std::string& source, const Json& a, const std::string& cle_arbitre) {
  const auto auteur = texte_de(a, "auteur");
  const auto n = a["numero"].get<long long>();
  const auto tenu = std::find_if(actes_.begin(), actes_.end(), [&](const Json& b) {
    return texte_de(b, "auteur") == auteur && b["numero"].get<long long>() == n;
  });
  if (tenu != actes_.end() && *tenu == a) return false;
  // Not held (dropped since, or never taken): only a logout matters then, and it can only end rights.
  if (tenu == actes_.end() && !sortie_arbitre(a)) return false;
  if (cle_arbitre.empty() || !acte_prouve(id, a, cle_arbitre) || !_acte_verifie(a, source, cle_arbitre))
    return false;
  if (tenu != actes_.end())
    _signaler(fmt::format("acte double {} {}", auteur, n),
              fmt::format("Groupe : {} a inscrit deux changements différents sous le numéro {} (dossier "
                          "d'événement remis d'une copie plus ancienne ?) : {}",
                          texte_sur(_membre(auteur)->nom), n,
                          sortie_arbitre(a) ? "sa déconnexion arbitre vaut ici aussi"
                                            : "le second vaudra ici une fois inscrit de nouveau par ce PC"));
  if (!sortie_arbitre(a) || std::find(actes_.begin(), actes_.end(), a) != actes_.end()) return false;
  ordre_actes_ = std::max(ordre_actes_, a["ordre"].get<long long>());
  actes_.push_back(a);
  _sortie_arbitre(a, cle_arbitre);
  return true;
}

void Groupe::_preuve_tenue(const std::string& source, const Json& a, const std::string& cle_arbitre) {
  // An entry we hold, handed again: the same signature is the same entry, proved when we took it.
  if (!attente_liste_.attend() || cle_arbitre.empty()) return;
  const auto auteur = texte_de(a, "auteur");
  const auto n = a["numero"].get<long long>();
  const bool tenu = std::any_of(actes_.begin(), actes_.end(), [&](const Json& b) {
    return texte_de(b, "auteur") == auteur && b["numero"].get<long long>() == n && b == a;
  });
  if (tenu || _acte_verifie(a, source, cle_arbitre).value_or(false)) attente_liste_.prouve(source, auteur, n);
}

bool Groupe::_prendre_sortie_d_un_absent(const Json& a, const std::string& cle_arbitre) {
  // Its author's key may be gone (removed) or not known yet, or the entries before it missing here: the
  // proof under our password alone vouches for it, and a logout can only end rights.
  if (!sortie_arbitre(a) || cle_arbitre.empty() || !acte_prouve(id, a, cle_arbitre)) return false;
  const auto auteur = texte_de(a, "auteur");
  const auto n = a["numero"].get<long long>();
  if (std::any_of(actes_.begin(), actes_.end(), [&](const Json& b) {
        return texte_de(b, "auteur") == auteur && b["numero"].get<long long>() == n;
      }))
    return false;
  ordre_actes_ = std::max(ordre_actes_, a["ordre"].get<long long>());
  actes_.push_back(a);
  _sortie_arbitre(a, cle_arbitre);
  return true;
}

void Groupe::_prendre_acte_du_jeton(const std::string& emetteur, const Json& acte,
                                    const std::string& cle_arbitre) {
  const auto a = canonique(acte);
  if (!a || texte_de(*a, "auteur") != emetteur || !_membre(emetteur)) return;
  const auto vu = vus_actes_.find(emetteur);
  if ((*a)["numero"].get<long long>() != (vu == vus_actes_.end() ? 0 : vu->second) + 1) return;
  _prendre_actes(emetteur, Json::array({*a}), Json(), cle_arbitre);
}

void Groupe::_appliquer_acte(const Json& a, const std::string& auteur, const std::string& cle_arbitre) {
  const Membre* m = _membre(auteur);
  const auto qui = texte_sur(m ? m->nom : auteur);
  const auto genre = texte_de(a, "genre");
  // Kept and handed on all the same: only the holders of the password act on it.
  if (cle_arbitre.empty()) {
    _signaler(
        "acte sans mot de passe " + auteur,
        fmt::format("Groupe : changements de {} non appliqués : pas de mot de passe arbitre sur ce PC", qui));
    return;
  }
  const std::pair<long long, std::string> ordre{a["ordre"].get<long long>(), auteur};
  if (genre == "code" || genre == "retrait") {
    if (a.contains("retires")) {
      std::set<std::string> retires;
      for (const auto& r : a["retires"]) retires.insert(r.get<std::string>());
      std::vector<std::string> partants;
      for (const auto& autre : membres)
        if (retires.contains(empreinte_retrait(id, autre.id))) partants.push_back(autre.id);
      for (const auto& p : partants) _oublier(p, qui);
    }
    // A later change (in the group's order) met first stands: this one's code is no longer the group's.
    if (!acte_apres(ordre, ordre_code_)) return;
    const auto nouveau_nom = texte_de(a, "nom");
    // A new name alone.
    if (a["codes"].empty()) {
      ordre_code_ = ordre;
      if (!nouveau_nom.empty() && nouveau_nom != nom) {
        nom = nouveau_nom;
        journal.info(fmt::format("Groupe « {} » : nom ou code modifié par {}", texte_sur(nom), qui));
      }
      return;
    }
    // None sealed for us: made before we were a member.
    const auto scelle = texte_de(a["codes"], moi.id.c_str());
    if (scelle.empty()) return;
    const auto clair = ouvrir_code(cle_privee, id, moi.id, scelle);
    if (!clair || clair->empty()) return;
    ordre_code_ = ordre;
    if (!nouveau_nom.empty()) nom = nouveau_nom;
    if (*clair != code) {
      _prendre_code(*clair, auteur);
      journal.info(fmt::format("Groupe « {} » : nom ou code modifié par {}", texte_sur(nom), qui));
    }
  } else if (genre == "arbitre") {
    if (!sessions_) return;
    if (!a["connecte"].get<bool>()) {
      _sortie_arbitre(a, cle_arbitre);
      return;
    }
    // A login gives the device a fresh id, and a logout names the id it ends: every login naming that
    // device came before its logout, whoever made either and whatever their clocks and orders say.
    const auto fin = a["fin"].get<double>();
    const bool sorti = _appareil_sorti(texte_de(a, "appareil"), cle_arbitre) ||
                       std::any_of(actes_.begin(), actes_.end(), [&](const Json& b) {
                         return sortie_arbitre(b) && meme_appareil(a, b) && acte_prouve(id, b, cle_arbitre);
                       });
    const auto cle = masquer_cle(cle_arbitre, auteur, a["numero"].get<long long>(), texte_de(a, "cle"));
    // Granted here already by its token, before the logout came: that grant ends too.
    if (sorti) sessions_->deconnecter_empreinte(cle, a["empreintes"][0].get<std::string>());
    if (sorti) return;
    // Its day over here: told as when its token brings it.
    if (fin <= horloge()) {
      journal.info("Groupe : " + _connexion_non_reprise(qui));
      return;
    }
    sessions_->connecter_empreinte(cle, a["empreintes"][0].get<std::string>(), fin);
    // Held back while this PC waits for the list: the log says so rather than that it holds.
    journal.info(fmt::format("Groupe : un appareil connecté comme arbitre par {} {}", qui,
                             attente_liste_.attend() ? "le sera ici une fois la liste des changements reçue"
                                                     : "l'est ici jusqu'à la fin du jour"));
  } else if (genre == "garde") {
    _appliquer_garde(texte_de(a, "membre"), texte_de(a, "adresse"), qui);
  } else if (genre == "tournoi") {
    const auto tag = texte_de(a, "tag");
    const auto it = attributions_.find(tag);
    if (it != attributions_.end() && !acte_apres(ordre, {it->second.second, std::string()})) return;
    attributions_[tag] = {texte_de(a, "membre"), ordre.first};
    const Membre* tenant = _membre(texte_de(a, "membre"));
    journal.info(fmt::format("Groupe : le tournoi {} est celui de {} (décision de l'arbitre sur {})",
                             texte_sur(tag),
                             texte_sur(tenant                            ? tenant->nom
                                       : texte_de(a, "membre") == moi.id ? moi.nom
                                                                         : "?"),
                             qui));
  }
}

void Groupe::_elaguer_actes(bool prouves) {
  const auto elagues = a_elaguer(actes_, horloge(), prouves);
  std::size_t i = 0;
  std::erase_if(actes_, [&](const Json&) { return elagues[i++]; });
}

void Groupe::_borner_numeros(long long ordre, const std::map<std::string, long long>& vus,
                             const std::string& origine) {
  std::lock_guard verrou(_verrou);
  long long ordre_tenu = 0;
  std::map<std::string, long long> tenus;
  for (const auto& a : actes_) {
    ordre_tenu = std::max(ordre_tenu, a["ordre"].get<long long>());
    auto& n = tenus[texte_de(a, "auteur")];
    n = std::max(n, a["numero"].get<long long>());
  }
  const auto refuser = [&origine](const std::string& quoi, long long valeur, long long borne) {
    journal.erreur(fmt::format("Groupe : {} {} de {} refusé : au-delà de {} d'après les changements tenus",
                               quoi, valeur, origine, borne));
  };
  ordre_actes_ = std::max(ordre_actes_, ordre_tenu);
  if (ordre > ordre_tenu + ECART_ORDRE)
    refuser("ordre des changements", ordre, ordre_tenu + ECART_ORDRE);
  else
    ordre_actes_ = std::max(ordre_actes_, ordre);
  for (const auto& [auteur, n] : tenus) vus_actes_[auteur] = std::max(vus_actes_[auteur], n);
  for (const auto& [auteur, n] : vus) {
    // Another's numbers beyond its entries held would let us skip the ones missing (a logout among them):
    // read as what is held. Ours keep a small step past ours held, so that no number of ours is given
    // twice (the entries of a password changed since are gone).
    const auto borne = tenus[auteur] + (auteur == moi.id ? ECART_ORDRE : 0);
    if (n > borne && auteur != moi.id)
      journal.erreur(
          fmt::format("Groupe : numéro des changements de {} {} de {} lu comme {} : au-delà des "
                      "changements tenus",
                      auteur, n, origine, borne));
    else if (n > borne)
      refuser(fmt::format("numéro des changements de {}", auteur), n, borne);
    auto& vu = vus_actes_[auteur];
    vu = std::max(vu, std::min(n, borne));
  }
}

void Groupe::_prendre_numeros(const Json& reponse, const std::string& contacte,
                              const std::string& cle_arbitre) {
  std::lock_guard verrou(_verrou);
  // The newest entry of each author the member that let us in holds, checked here: what the group
  // changed before us is not ours to apply, but its numbers and order are the ones we go on from.
  if (reponse.contains("actes") && reponse["actes"].is_array() && reponse["actes"].size() <= LISTE_MAX)
    for (const auto& r : reponse["actes"])
      if (auto a = canonique(r);
          a && texte_de(*a, "auteur") != moi.id && _acte_verifie(*a, contacte, cle_arbitre))
        actes_.push_back(std::move(*a));
  const auto ordre = reponse.contains("ordre_actes") && reponse["ordre_actes"].is_number_integer()
                         ? reponse["ordre_actes"].get<long long>()
                         : 0LL;
  const Membre* m = _membre(contacte);
  _borner_numeros(ordre, {}, fmt::format("la réponse de {}", texte_sur(m ? m->nom : contacte)));
  _elaguer_actes(!cle_arbitre.empty());
}

Json Groupe::_derniers_actes() const {
  std::lock_guard verrou(_verrou);
  std::map<std::string, const Json*> derniers;
  for (const auto& a : actes_) {
    auto& d = derniers[texte_de(a, "auteur")];
    if (!d || (*d)["numero"].get<long long>() < a["numero"].get<long long>()) d = &a;
  }
  Json r = Json::array();
  for (const auto& [auteur, a] : derniers) r.push_back(*a);
  return r;
}

void Groupe::_suspendre_empreintes() {
  std::lock_guard verrou(_verrou);
  if (sessions_) sessions_->suspendre(attente_liste_.attend());
}

Json Groupe::_actes_pour(const std::string& demandeur) const {
  std::lock_guard verrou(_verrou);
  Json r = Json::array();
  const auto connus = vus_membres_.find(demandeur);
  for (const auto& a : actes_) {
    const auto auteur = texte_de(a, "auteur");
    const auto it = connus == vus_membres_.end() ? std::map<std::string, long long>::const_iterator()
                                                 : connus->second.find(auteur);
    const bool dit = connus != vus_membres_.end() && it != connus->second.end();
    // Its own entries only when it says it lacks them: restarted, it asks them back as a proof we hold
    // them.
    if (auteur == demandeur ? !dit || a["numero"].get<long long>() <= it->second
                            : dit && a["numero"].get<long long>() <= it->second)
      continue;
    r.push_back(a);
    if (r.size() >= ACTES_PAR_REPONSE) break;
  }
  return r;
}

std::set<std::string> Groupe::_pas_a_jour(const std::string& cle_arbitre) const {
  std::lock_guard verrou(_verrou);
  std::set<std::string> r;
  // Without the password no entry we hold is proved: the members holding it rightly drop a hostile
  // member's, and lacking those would mark them. Nobody is judged here then.
  if (cle_arbitre.empty()) return r;
  // A member whose own word shows it lacks an entry we hold.
  for (const auto& m : membres) {
    const auto vus = vus_membres_.find(m.id);
    if (vus == vus_membres_.end()) continue;
    for (const auto& a : actes_) {
      const auto auteur = texte_de(a, "auteur");
      const auto it = vus->second.find(auteur);
      if (auteur != m.id && (auteur == moi.id || _membre(auteur)) &&
          a["numero"].get<long long>() > (it == vus->second.end() ? 0LL : it->second))
        r.insert(m.id);
    }
  }
  // This PC, when it was handed an entry it could not take yet; another's claims mark it not.
  if (!_en_avance().empty()) r.insert(moi.id);
  return r;
}

std::vector<std::string> Groupe::_en_avance() const {
  std::lock_guard verrou(_verrou);
  std::set<std::string> r;
  for (const auto& [auteur, avance] : en_avance_) {
    const auto vu = vus_actes_.find(auteur);
    if (_membre(auteur) && (vu == vus_actes_.end() || vu->second < avance.first))
      if (const Membre* m = _membre(avance.second)) r.insert(m->nom);
  }
  return {r.begin(), r.end()};
}

std::string Groupe::attribuer(const std::string& tag, const std::string& qui) {
  const auto cle_arbitre = _cle_arbitre();
  std::lock_guard verrou(_verrou);
  if (id.empty()) throw Refus(HORS_GROUPE);
  const auto voulu = common3::xni::minuscules(qui);
  std::string membre, nom_membre;
  bool publie = false;
  if (qui == moi.id || common3::xni::minuscules(moi.nom) == voulu) {
    membre = moi.id;
    nom_membre = moi.nom;
    publie = _tags_locaux().contains(tag);
  } else {
    const auto it = std::find_if(membres.begin(), membres.end(), [&](const Membre& m) {
      return m.id == qui || common3::xni::minuscules(m.nom) == voulu;
    });
    if (it == membres.end()) throw Refus("Membre « " + qui + " » inconnu dans le groupe.");
    membre = it->id;
    nom_membre = it->nom;
    const auto tags = it->tags();
    publie = std::find(tags.begin(), tags.end(), tag) != tags.end();
  }
  if (!publie) throw Refus("« " + nom_membre + " » ne publie pas le tournoi " + tag + ".");
  if (cle_arbitre.empty())
    throw Refus("Il faut le mot de passe arbitre de l'événement pour trancher un conflit.");
  if (_nouvel_acte("tournoi", {{"tag", tag}, {"membre", membre}}, cle_arbitre).is_null())
    throw Refus("Décision non enregistrée : ce PC ne peut plus inscrire de changement du groupe (" +
                actes_impossibles_ + ").");
  journal.info(fmt::format("Groupe : le tournoi {} est celui de {} (décision de l'arbitre)", texte_sur(tag),
                           texte_sur(nom_membre)));
  return nom_membre;
}

Coroutine<std::string> Groupe::lever_garde(std::string qui, std::string adresse) {
  const auto cle_arbitre = _cle_arbitre();
  Json acte, public_moi;
  std::string nom_membre;
  {
    std::lock_guard verrou(_verrou);
    if (id.empty()) throw Refus(HORS_GROUPE);
    const auto voulu = common3::xni::minuscules(qui);
    const auto gardes = _gardes();
    const auto g = std::find_if(gardes.begin(), gardes.end(), [&](const Json& g) {
      return texte_de(g, "id") == qui || common3::xni::minuscules(texte_de(g, "nom")) == voulu;
    });
    if (g == gardes.end()) throw Refus("Aucun PC « " + qui + " » vu deux fois dans le groupe.");
    nom_membre = texte_de(*g, "nom");
    const auto& adresses = (*g)["adresses"];
    if (std::find(adresses.begin(), adresses.end(), Json(adresse)) == adresses.end())
      throw Refus(fmt::format("« {} » ne répond pas comme « {} » : choisir l'une de ses deux adresses.",
                              adresse, nom_membre));
    if (cle_arbitre.empty())
      throw Refus("Il faut le mot de passe arbitre de l'événement pour lever une garde.");
    acte = _nouvel_acte("garde", {{"membre", texte_de(*g, "id")}, {"adresse", adresse}}, cle_arbitre);
    if (acte.is_null())
      throw Refus("Décision non enregistrée : ce PC ne peut plus inscrire de changement du groupe (" +
                  actes_impossibles_ + ").");
    _appliquer_garde(texte_de(*g, "id"), adresse, moi.nom);
    public_moi = moi.public_();
  }
  // Sent as well: a member holding this PC seen twice polls it no more, and takes its entries from
  // nobody else.
  Json en_plus = Json::object();
  en_plus["acte"] = std::move(acte);
  co_await _annoncer(std::string("garde"), std::move(public_moi), std::set<std::string>{},
                     std::move(en_plus));
  co_return nom_membre;
}

}  // namespace qw::groupe
