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

constexpr std::size_t ACTES_PAR_AUTEUR = 200;
// Entries handed in one poll reply: the rest goes with the next ones.
constexpr std::size_t ACTES_PAR_REPONSE = 64;
constexpr long long NUMERO_MAX = 1'000'000'000'000LL;
constexpr std::size_t LISTE_MAX = 500;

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
  if (it == a.end() || !it->is_array() || it->size() > LISTE_MAX) return std::nullopt;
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
        a["codes"].size() > LISTE_MAX)
      return std::nullopt;
    Json codes = Json::object();
    for (const auto& [i, c] : a["codes"].items())
      if (!id_valide(i) || !c.is_string() || !acte_hexa(c.get<std::string>(), 4096))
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
    const auto cle = texte_de(a, "cle");
    if (!a.contains("connecte") || !a["connecte"].is_boolean() || !fin || !a.contains("empreintes") ||
        !a["empreintes"].is_array() || a["empreintes"].empty() || a["empreintes"].size() > 50)
      return std::nullopt;
    for (const auto& e : a["empreintes"])
      if (!e.is_string() || e.get<std::string>().size() != 64 || !acte_hexa(e.get<std::string>(), 64))
        return std::nullopt;
    const bool connecte = a["connecte"].get<bool>();
    if (connecte ? cle.size() != 64 || !acte_hexa(cle, 64) || a["empreintes"].size() != 1 : !cle.empty())
      return std::nullopt;
    r["connecte"] = connecte;
    r["cle"] = cle;
    r["empreintes"] = a["empreintes"];
    r["fin"] = *fin;
  } else if (genre == "tournoi") {
    const auto tag = texte_de(a, "tag"), membre = texte_de(a, "membre");
    if (tag.empty() || tag.size() > 40 || !id_valide(membre)) return std::nullopt;
    r["tag"] = tag;
    r["membre"] = membre;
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

Json Groupe::_vus_actes() const {
  std::lock_guard verrou(_verrou);
  Json r = Json::object();
  for (const auto& [auteur, n] : vus_actes_) r[auteur] = n;
  return r;
}

Json Groupe::_nouvel_acte(const std::string& genre, Json champs, const std::string& cle_arbitre) {
  std::lock_guard verrou(_verrou);
  if (cle_arbitre.empty() || id.empty()) return Json();
  const long long n = vus_actes_[moi.id] + 1;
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
  if (!a) return Json();
  const auto texte = texte_acte(id, *a);
  (*a)["preuve"] = mac(cle_arbitre, texte);
  (*a)["signature"] = signature_membre(cle_privee, texte + "\n" + texte_de(*a, "preuve"));
  vus_actes_[moi.id] = n;
  ordre_actes_ = (*a)["ordre"].get<long long>();
  actes_.push_back(*a);
  if (genre == "code" || genre == "retrait") ordre_code_ = {ordre_actes_, moi.id};
  if (genre == "tournoi") attributions_[texte_de(*a, "tag")] = {texte_de(*a, "membre"), ordre_actes_};
  _elaguer_actes();
  _enregistrer();
  return *a;
}

void Groupe::_prendre_actes(const std::string& source, const Json& recus, const Json& vus,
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
  for (const auto& a : valables) {
    const auto auteur = texte_de(a, "auteur");
    const auto n = a["numero"].get<long long>();
    auto& vu = vus_actes_[auteur];
    // Our own are all here; one handed on by another member comes in turn (the author alone may skip
    // numbers: those it dropped, past their end).
    if (auteur == moi.id || n <= vu || (n != vu + 1 && source != auteur)) continue;
    const Membre* m = _membre(auteur);
    if (!m || m->cle.empty()) continue;
    const auto texte = texte_acte(id, a);
    if (!verifier_membre(m->cle, texte + "\n" + texte_de(a, "preuve"), texte_de(a, "signature"))) {
      _signaler("acte signature " + auteur + " " + source,
                fmt::format("Groupe : changement de {} reçu de {} sans la signature de son auteur : ignoré",
                            texte_sur(m->nom), texte_sur(_membre(source) ? _membre(source)->nom : source)));
      continue;
    }
    vu = n;
    ordre_actes_ = std::max(ordre_actes_, a["ordre"].get<long long>());
    actes_.push_back(a);
    pris = true;
    _appliquer_acte(a, auteur, cle_arbitre);
  }
  if (vus.is_object() && _membre(source) && vus.size() <= LISTE_MAX) {
    std::map<std::string, long long> tenus;
    for (const auto& [auteur, n] : vus.items())
      if (id_valide(auteur) && n.is_number_integer()) tenus[auteur] = n.get<long long>();
    vus_membres_[source] = std::move(tenus);
  }
  if (pris) {
    _elaguer_actes();
    _enregistrer();
  }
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
  if (!acte_prouve(id, a, cle_arbitre)) {
    _signaler("acte preuve " + auteur,
              fmt::format("Groupe : changements de {} non appliqués : preuve du mot de passe arbitre fausse "
                          "(mot de passe différent)",
                          qui));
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
    std::set<std::string> empreintes;
    for (const auto& e : a["empreintes"]) empreintes.insert(e.get<std::string>());
    if (a["connecte"].get<bool>()) {
      const auto fin = a["fin"].get<double>();
      // A logout met before its login (another author's, later in the group's order) stands.
      const bool sorti = std::any_of(actes_.begin(), actes_.end(), [&](const Json& b) {
        return texte_de(b, "genre") == "arbitre" && !b["connecte"].get<bool>() &&
               acte_apres({b["ordre"].get<long long>(), texte_de(b, "auteur")}, ordre) &&
               std::any_of(b["empreintes"].begin(), b["empreintes"].end(),
                           [&](const Json& e) { return empreintes.contains(e.get<std::string>()); });
      });
      if (sorti || fin <= horloge()) return;
      const auto cle = masquer_cle(cle_arbitre, auteur, a["numero"].get<long long>(), texte_de(a, "cle"));
      sessions_->connecter_empreinte(cle, *empreintes.begin(), fin);
      journal.info(fmt::format(
          "Groupe : un appareil connecté comme arbitre par {} l'est ici jusqu'à la fin du jour", qui));
    } else {
      sessions_->deconnecter_empreintes(empreintes);
      // A device that logged in here and out on another member is no referee here either.
      for (const auto& client : sessions_->arbitres())
        if (empreintes.contains(mac(mac(cle_privee, "session arbitre\n" + client), client)))
          sessions_->deconnecter(client);
    }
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

void Groupe::_elaguer_actes() {
  const double maintenant = horloge();
  // A referee entry past its end changes nothing any more.
  std::erase_if(actes_, [maintenant](const Json& a) {
    return texte_de(a, "genre") == "arbitre" && a["fin"].get<double>() < maintenant;
  });
  std::map<std::string, std::size_t> par_auteur;
  for (auto it = actes_.rbegin(); it != actes_.rend(); ++it) ++par_auteur[texte_de(*it, "auteur")];
  for (auto& [auteur, nombre] : par_auteur)
    for (auto it = actes_.begin(); nombre > ACTES_PAR_AUTEUR && it != actes_.end();)
      if (texte_de(*it, "auteur") == auteur) {
        it = actes_.erase(it);
        --nombre;
      } else {
        ++it;
      }
}

Json Groupe::_actes_pour(const std::string& demandeur) const {
  std::lock_guard verrou(_verrou);
  Json r = Json::array();
  const auto connus = vus_membres_.find(demandeur);
  for (const auto& a : actes_) {
    const auto auteur = texte_de(a, "auteur");
    if (auteur == demandeur) continue;
    if (connus != vus_membres_.end()) {
      const auto it = connus->second.find(auteur);
      if (it != connus->second.end() && a["numero"].get<long long>() <= it->second) continue;
    }
    r.push_back(a);
    if (r.size() >= ACTES_PAR_REPONSE) break;
  }
  return r;
}

std::set<std::string> Groupe::_pas_a_jour() const {
  std::lock_guard verrou(_verrou);
  std::set<std::string> r;
  const auto pris = [](const std::map<std::string, long long>& vus, const std::string& auteur) {
    const auto it = vus.find(auteur);
    return it == vus.end() ? 0LL : it->second;
  };
  for (const auto& m : membres) {
    const auto vus = vus_membres_.find(m.id);
    if (vus == vus_membres_.end()) continue;
    for (const auto& a : actes_) {
      const auto auteur = texte_de(a, "auteur");
      if (auteur != m.id && (auteur == moi.id || _membre(auteur)) &&
          a["numero"].get<long long>() > pris(vus->second, auteur))
        r.insert(m.id);
    }
    // It holds an entry of a member we know that we have not taken.
    for (const auto& [auteur, n] : vus->second)
      if (auteur != moi.id && _membre(auteur) && n > pris(vus_actes_, auteur)) r.insert(moi.id);
  }
  return r;
}

std::string Groupe::attribuer(const std::string& tag, const std::string& qui) {
  const auto cle_arbitre = _cle_arbitre();
  std::lock_guard verrou(_verrou);
  if (id.empty()) throw Refus("Ce qoviweb n'est dans aucun groupe.");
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
  _nouvel_acte("tournoi", {{"tag", tag}, {"membre", membre}}, cle_arbitre);
  journal.info(fmt::format("Groupe : le tournoi {} est celui de {} (décision de l'arbitre)", texte_sur(tag),
                           texte_sur(nom_membre)));
  return nom_membre;
}

}  // namespace qw::groupe
