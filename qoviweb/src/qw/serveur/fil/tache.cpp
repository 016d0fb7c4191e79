/*
 * Spawns a coroutine on the loop with its cancellation signal attached, and turns the way it ends
 * into an atomic state that other threads can read.
 */
#include "serveur/fil/tache.h"

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/system/system_error.hpp>

namespace qw {

namespace asio = boost::asio;

std::shared_ptr<Tache> lancer_tache(asio::io_context& contexte, const std::string& nom,
                                    std::function<asio::awaitable<void>()> corps) {
  auto tache = std::make_shared<Tache>();
  tache->nom = nom;
  // The completion handler holds `tache`, so the signal bound here outlives the coroutine even
  // when the caller drops its pointer.
  asio::co_spawn(contexte, std::move(corps),
                 asio::bind_cancellation_slot(tache->signal.slot(), [tache](std::exception_ptr e) {
                   int etat = Tache::FINIE;
                   if (e) try {
                       std::rethrow_exception(e);
                     } catch (const boost::system::system_error& x) {
                       // Asio reports a cancelled wait as operation_aborted; other exceptions end
                       // as ERREUR.
                       etat = x.code() == asio::error::operation_aborted ? Tache::ANNULEE : Tache::ERREUR;
                     } catch (...) {
                       etat = Tache::ERREUR;
                     }
                   tache->etat = etat;
                 }));
  return tache;
}

}  // namespace qw
