/*
 * Writes JSON replies in one fixed text form, reads request bodies strictly and turns exceptions
 * into replies. _traiter drives a request: it awaits the handler, passes a caught failure to
 * reponse_erreur, hands successful GET replies under /api/ to _cache, then adds the cookie of a
 * new client. Both _json and _json_partage write values through ecrire, so a body spliced from a
 * shared answer has the same form as one serialized whole.
 */
#include "serveur/http/reponse_json.h"

#include <boost/asio/this_coro.hpp>
#include <boost/core/demangle.hpp>
#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

#include "acces/acces.h"
#include "acces/base/enveloppe.h"
#include "journal.h"
#include "serveur/http/cache_reponse.h"
#include "serveur/http/replis_figes.h"
#include "sessions.h"

namespace qw {
namespace {

// Walks objects and arrays itself only to add the spaces that an unindented dump() leaves out:
// {"a":[1,2]} becomes {"a": [1, 2]}. Keys and scalars still go through dump() for their escaping,
// and the replace handler turns invalid UTF-8 into U+FFFD where the default one would throw.
void ecrire(const json& v, std::string& sortie) {
  if (v.is_object()) {
    sortie += '{';
    bool premier = true;
    for (const auto& [cle, valeur] : v.items()) {
      if (!premier) sortie += ", ";
      premier = false;
      sortie += json(cle).dump(-1, ' ', false, json::error_handler_t::replace);
      sortie += ": ";
      ecrire(valeur, sortie);
    }
    sortie += '}';
  } else if (v.is_array()) {
    sortie += '[';
    bool premier = true;
    for (const auto& e : v) {
      if (!premier) sortie += ", ";
      premier = false;
      ecrire(e, sortie);
    }
    sortie += ']';
  } else {
    sortie += v.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

const std::string MAUVAISE_DEMANDE = "Demande incorrecte. / Bad request.";

}  // namespace

std::string texte_json(const json& valeur) {
  std::string sortie;
  ecrire(valeur, sortie);
  return sortie;
}

Reponse _json(const json& data, int status) {
  Reponse r;
  r.statut = static_cast<http::status>(status);
  r.type = "application/json; charset=utf-8";
  r.corps = texte_json(data);
  return r;
}

// Writes the members of the shared object in their own order, with the current envelope in place
// of the value of "params", then those of ajouts. Nothing merges the two sets, so a name in ajouts
// must not already exist in partage. A shared value that is not an object is sent as it stands,
// without envelope, additions or fige.
Reponse _json_partage(const std::shared_ptr<const json>& partage, const json& ajouts) {
  if (!partage->is_object()) return _json(*partage);
  const std::string enveloppe = texte_json(params());
  // Captures the locals by reference, so it must be run before this function returns.
  const auto construire = [&] {
    std::string sortie = "{";
    bool premier = true;
    const auto membre = [&](const std::string& cle) {
      if (!premier) sortie += ", ";
      premier = false;
      sortie += json(cle).dump(-1, ' ', false, json::error_handler_t::replace);
      sortie += ": ";
    };
    for (const auto& [cle, valeur] : partage->items()) {
      membre(cle);
      if (cle == "params")
        sortie += enveloppe;
      else
        ecrire(valeur, sortie);
    }
    for (const auto& [cle, valeur] : ajouts.items()) {
      membre(cle);
      ecrire(valeur, sortie);
    }
    return sortie + '}';
  };
  // _json supplies the 200 status and the content type; its "{}" body is overwritten by the frozen
  // one just below.
  Reponse r = _json(json::object());
  r.fige = replis_figes().obtenir(partage, texte_json(ajouts), enveloppe, construire);
  r.corps = r.fige->corps;
  return r;
}

json _donnees(const Requete& requete) {
  const std::string& corps = requete.brute.body();
  // No page sends a byte-order mark or a key twice: a body that does is not the page's, and with a key
  // twice the parser would silently keep the last one (another tournament's tag, another board).
  if (corps.starts_with("\xEF\xBB\xBF")) throw Refus(MAUVAISE_DEMANDE);
  std::vector<std::set<std::string>> cles;  // of each object still open, innermost last
  bool doublon = false;
  // Events come in document order, so the last set holds the names already met in the innermost
  // open object. In {"a": {"b": 1}, "b": 4} the inner b goes into a second set that object_end
  // drops, and the outer b is then new. Returning true keeps every element in the result.
  const json::parser_callback_t controle = [&](int, json::parse_event_t evenement, json& lu) {
    if (evenement == json::parse_event_t::object_start)
      cles.emplace_back();
    else if (evenement == json::parse_event_t::object_end)
      cles.pop_back();
    else if (evenement == json::parse_event_t::key && !cles.back().insert(lu.get<std::string>()).second)
      doublon = true;
    return true;
  };
  // The false argument makes a syntax error yield a discarded value instead of an exception, so an
  // empty or broken body ends in the same refusal as a repeated key.
  auto valeur = json::parse(corps, controle, false);
  if (doublon || valeur.is_discarded() || !valeur.is_object()) throw Refus(MAUVAISE_DEMANDE);
  return valeur;
}

// Rethrows the failure so that the catch clauses sort it by type; erreur must not be null. The
// first clause that fits wins, so the specific types have to stay above std::exception:
// ErreurHttp, a runtime_error, would otherwise become a 500.
Reponse reponse_erreur(const Requete& requete, std::exception_ptr erreur) {
  try {
    std::rethrow_exception(erreur);
  } catch (const EnPause& e) {
    return _json({{"erreur", e.what()}, {"reessayer", true}, {"pause", true}}, 503);
  } catch (const Indisponible& e) {
    return _json({{"erreur", e.what()}, {"reessayer", true}, {"pause", false}}, 503);
  } catch (const Refus& e) {
    return _json({{"erreur", e.what()}}, 409);
  } catch (const ErreurHttp&) {
    throw;
  } catch (const std::exception& e) {
    // The tournament file's own failure: the device says it and sends the player to the arbiter, who reads
    // the same words in the window.
    if (const auto panne = panne_du_fichier(e)) {
      journal.erreur(
          fmt::format("{} {} refusée : {} ({})", requete.methode(), requete.chemin, *panne, e.what()));
      return _json({{"erreur", *panne}, {"reessayer", false}, {"pause", false}}, 503);
    }
    journal.erreur(fmt::format("{} {} : {} : {}", requete.methode(), requete.chemin,
                               boost::core::demangle(typeid(e).name()), e.what()));
    // The cause may name files of this PC: it stays in the log.
    return _json({{"erreur", "Erreur du serveur. / Server error."}}, 500);
  }
}

void poser_cookie(Reponse& reponse, const std::string& client) {
  // A handler that issued an id of its own (a login) has the last word.
  for (const auto& [nom, valeur] : reponse.entetes)
    if (nom == "Set-Cookie" && valeur.starts_with(std::string(COOKIE) + "=")) return;
  // Appended rather than set with poser, which would overwrite another cookie the handler put in
  // the reply.
  reponse.entetes.emplace_back(
      "Set-Cookie", fmt::format("{}={}; Max-Age={}; Path=/; HttpOnly; SameSite=Lax", COOKIE, client, DUREE));
}

boost::asio::awaitable<Reponse> _traiter(Requete& requete, const Gestionnaire& handler, bool nouveau,
                                         const std::string& client) {
  Reponse reponse;
  std::exception_ptr erreur;
  try {
    Reponse calculee = co_await handler(requete);
    reponse = std::move(calculee);
  } catch (const boost::system::system_error& e) {
    // An aborted operation means the awaited work was cancelled, so the exception goes on to the
    // caller instead of becoming an error reply.
    if (e.code() == boost::asio::error::operation_aborted) throw;
    erreur = std::current_exception();
  } catch (const std::exception&) {
    erreur = std::current_exception();
  }
  // For an ErreurHttp this call throws, which leaves _traiter before the cache and cookie steps.
  if (erreur) reponse = reponse_erreur(requete, erreur);
  // Error replies, file replies and empty bodies bypass _cache. The cookie is added afterwards, so
  // the reply handed to _cache does not yet carry the one set below.
  if (requete.brute.method() == http::verb::get && requete.chemin.starts_with("/api/") &&
      reponse.statut == http::status::ok && !reponse.fichier && !reponse.corps.empty())
    reponse = _cache(requete, std::move(reponse));
  if (nouveau) poser_cookie(reponse, client);
  co_return reponse;
}

}  // namespace qw
