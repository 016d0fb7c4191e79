// Background tasks of the server's loop whose state the window's thread reads without going through
// the loop: a task that ended with an error is reported by its name.
#pragma once

#include <atomic>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/io_context.hpp>
#include <functional>
#include <memory>
#include <string>

namespace qw {

struct Tache {
  enum Etat { EN_COURS, FINIE, ANNULEE, ERREUR };
  std::string nom;
  std::atomic<int> etat{EN_COURS};
  boost::asio::cancellation_signal signal;  // used on the loop only
};

// Starts `corps` in `contexte` as the task `nom`; cancelling its signal cancels it.
std::shared_ptr<Tache> lancer_tache(boost::asio::io_context& contexte, const std::string& nom,
                                    std::function<boost::asio::awaitable<void>()> corps);

}  // namespace qw
