/*
 * Turns failures into the bilingual sentences that devices show, and tells passing locks from
 * lasting faults of the tournament file. `panne_du_fichier` looks first at the exception's type
 * and, for an ODBC error, at the driver's text, then sets the cause it found into one common
 * sentence. Most of the other functions only format a message around a tag; `refuser_tag_malforme`
 * throws instead. Nothing here keeps state, so no call has to come before another.
 */
#include "acces/base/erreurs.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "acces/base/constantes.h"
#include "fichier/odbc/odbc.h"
#include "fichier/odbc/pannes.h"
#include "fichier/tournoi.h"
#include "xni/unicode.h"

namespace qw {

namespace {

std::string message_pause(std::string_view tag) {
  if (tag.empty()) return "Serveur en pause : réessayez plus tard. / Server paused: try again later.";
  // The tag is passed once and printed in both languages, hence the numbered {0}.
  return fmt::format("Tournoi {0} en pause : réessayez plus tard. / Tournament {0} paused: try again later.",
                     tag);
}

}  // namespace

EnPause::EnPause(std::string_view tag) : Indisponible(message_pause(tag)) {}

bool verrou(const std::exception& erreur) {
  const std::string texte = common3::xni::minuscules(erreur.what());
  // One word found anywhere in the message is enough. Only the message goes through `minuscules`,
  // so an entry of MOTS_VERROU must already be in that form to match.
  return std::any_of(MOTS_VERROU.begin(), MOTS_VERROU.end(),
                     [&](std::string_view mot) { return texte.find(mot) != std::string::npos; });
}

namespace {

// The driver's failure of the file itself, as "French / English"; empty for any other.
std::string cause_pilote(const qovi::db::ErreurOdbc& odbc) {
  const std::string texte = common3::xni::minuscules(odbc.texte_pilote());
  // Damage is tested first: a driver text that fits both tests is reported as a damaged file.
  if (qovi::db::endommage(texte))
    return "Fichier du tournoi endommagé sur le PC du serveur / Tournament file damaged on the server's PC";
  const auto p = qovi::db::panne(texte);
  if (!p) return {};
  switch (*p) {
    case qovi::db::Panne::disque_plein:
      return "Disque plein sur le PC du serveur / Disk full on the server's PC";
    case qovi::db::Panne::lecture_seule:
      return "Fichier du tournoi en lecture seule sur le PC du serveur / Tournament file read-only on the "
             "server's PC";
    case qovi::db::Panne::entree_sortie:
      return "Erreur du disque du PC du serveur / Disk error on the server's PC";
    case qovi::db::Panne::verrouille:
      return {};  // a passing lock, retried
  }
  // Reached only by a Panne without a case above, which then counts as no cause. With no default,
  // the compiler can warn when an enumerator is added.
  return {};
}

}  // namespace

std::optional<std::string> panne_du_fichier(const std::exception& erreur) {
  // The casts look at the real type of the exception, so it must be passed as caught by reference,
  // not copied into a std::exception. An exception that fits no branch leaves the cause empty.
  std::string cause;
  if (const auto* refus = dynamic_cast<const TournoiRefuse*>(&erreur))
    cause = fmt::format(
        "Tournoi {0} illisible sur le PC du serveur / Tournament {0} unreadable on the server's PC",
        refus->tag());
  else if (const auto* odbc = dynamic_cast<const qovi::db::ErreurOdbc*>(&erreur))
    cause = cause_pilote(*odbc);
  else if (dynamic_cast<const qovi::db::DisquePlein*>(&erreur))
    cause = "Disque plein sur le PC du serveur / Disk full on the server's PC";
  else if (dynamic_cast<const qovi::db::complement::EnCoursIllisible*>(&erreur))
    cause =
        "Écriture interrompue illisible sur le PC du serveur / Unreadable interrupted write on the "
        "server's PC";
  // Empty for an unrelated exception and for a driver error such as a lock; `Acces::_config`
  // rethrows on this result.
  if (cause.empty()) return std::nullopt;
  // Each cause must hold the separator. For "Disque plein sur le PC du serveur / Disk full on the
  // server's PC" it is found at 33, so the French is the first 33 bytes and the English starts at
  // 36.
  const auto barre = cause.find(" / ");
  return fmt::format(
      "{} : demande non traitée, rien n'est enregistré ; prévenez l'arbitre. / {}: request not served, "
      "nothing saved; tell the arbiter.",
      cause.substr(0, barre), cause.substr(barre + 3));
}

std::string tournoi_inconnu(std::string_view tag) {
  return fmt::format("Tournoi inconnu : {0}. / Unknown tournament: {0}.", tag);
}

namespace {

// C0 and C1 controls, DEL, and the line and paragraph separators (U+2028, U+2029), in UTF-8.
bool caractere_de_controle(std::string_view t, std::size_t i) {
  // Reading past the end gives 0, so a sequence cut short at the end of the tag matches no pair or
  // triple. The cast matters where char is signed: 0xc2 would be negative and equal none of the
  // constants.
  const auto octet = [&t](std::size_t k) { return k < t.size() ? static_cast<unsigned char>(t[k]) : 0u; };
  const unsigned c = octet(i);
  // U+0085 is c2 85 and is caught; a no-break space, c2 a0, lies above 9f and passes, as does "é",
  // c3 a9.
  return c < 0x20 || c == 0x7f || (c == 0xc2 && octet(i + 1) >= 0x80 && octet(i + 1) <= 0x9f) ||
         (c == 0xe2 && octet(i + 1) == 0x80 && (octet(i + 2) == 0xa8 || octet(i + 2) == 0xa9));
}

}  // namespace

void refuser_tag_malforme(std::string_view tag) {
  // Testing at every byte is enough: in UTF-8, c2 and e2 only begin a character, so no match can
  // start in the middle of one. An empty tag passes.
  for (std::size_t i = 0; i < tag.size(); ++i)
    if (caractere_de_controle(tag, i)) throw Refus(std::string(DEMANDE_INCORRECTE));
}

std::string fichier_occupe(std::string_view tag) {
  return fmt::format(
      "{} : fichier occupé par un autre programme, réessayez dans un instant. / File in use, try again in a "
      "moment.",
      tag);
}

std::string fichier_mis_de_cote(std::string_view tag) {
  return fmt::format(
      "Tournoi {0} : un fichier laissé à côté du sien a été mis de côté sur le PC du serveur, prévenez "
      "l'arbitre. / Tournament {0}: a file left beside it was set aside on the server's PC, tell the "
      "arbiter.",
      tag);
}

// `Acces::_config` puts this text under "illisible" in the tournament's record.
std::string tournoi_illisible(std::string_view tag) {
  return fmt::format(
      "Tournoi {0} illisible sur le PC du serveur : ses pages sont indisponibles, prévenez l'arbitre. / "
      "Tournament {0} unreadable on the server's PC: its pages are unavailable, tell the arbiter.",
      tag);
}

}  // namespace qw
