/*
 * Cuts the bytes of a connection into lines, turns each into a record, appends log records to a
 * file and queues them with the commands for the viewer. The file is written before the record is
 * queued, so a full queue delays the display but not the log. Waiting on that queue also stops the
 * reading of the socket, which in turn holds back the sender. Limits reached are noted in the
 * viewer's own log, and the state behind them is guarded by mutex_ so that connections can be read
 * in parallel.
 */
#include "brislog/reception/reception.h"

#include "brislog/envoi/fichier.h"

#include <sys/socket.h>

#include <cerrno>

#include <fmt/format.h>

namespace common3 {

namespace fs = std::filesystem;

namespace {

std::string texte_limite(Reception::Limite limite, const Bornes& bornes) {
  switch (limite) {
    case Reception::Limite::connexions:
      return fmt::format("Limite de {} connexions atteinte : les suivantes attendent qu'une se ferme.",
                         bornes.connexions);
    case Reception::Limite::file:
      return fmt::format(
          "File des messages pleine ({} messages ou {} octets) : lecture suspendue jusqu'à ce que la "
          "fenêtre l'ait vidée.",
          bornes.messages, bornes.octets);
    case Reception::Limite::fichiers:
      return fmt::format(
          "Limite de {} nouveaux fichiers de log atteinte : les messages d'autres programmes sont écrits "
          "dans celui de la visionneuse.",
          bornes.nouveaux_fichiers);
    case Reception::Limite::profondeur:
      return fmt::format("Ligne ignorée : tableaux ou objets JSON imbriqués sur plus de {} niveaux.",
                         PROFONDEUR_MAX);
  }
  return {};
}

// Past the bound on new files, a record goes to the viewer's own file, under its program's name.
Enregistrement pour_la_visionneuse(const Enregistrement& message) {
  Enregistrement copie = message;
  auto app = message.find("app");
  // A missing or null app gives an empty onglet. A record of program c with text 3 is logged as "
  // [INFO] [c] 3" in the viewer's file.
  copie["onglet"] = app == message.end() || app->is_null() ? std::string() : texte_simple(*app);
  copie["app"] = std::string(NOM_VISIONNEUSE);
  return copie;
}

}  // namespace

Reception::Reception(Bornes bornes) : bornes_(bornes), recus_(bornes.messages, bornes.octets) {}

// Blocks until the sender closes or the read fails; the caller keeps ownership of fd and closes
// it.
void Reception::lire_connexion(int fd) {
  std::string tampon;
  bool fin = false;
  char morceau[65536];
  for (;;) {
    // One line: up to its LF, or LIGNE_MAX + 1 bytes, or what is left when the sender closes.
    std::size_t longueur = 0;
    for (;;) {
      const auto lf = tampon.find('\n');
      if (lf != std::string::npos && lf + 1 <= LIGNE_MAX + 1) {
        longueur = lf + 1;
        break;
      }
      // Taking an overlong piece off here, to be skipped by the size check below, keeps the buffer
      // to at most LIGNE_MAX + 65536 bytes.
      if (tampon.size() >= LIGNE_MAX + 1) {
        longueur = LIGNE_MAX + 1;
        break;
      }
      if (fin) {
        longueur = tampon.size();
        break;
      }
      const ssize_t n = ::recv(fd, morceau, sizeof morceau, 0);
      if (n < 0 && errno == EINTR) continue;
      // An error counts as the end too. The loop goes round again so that lines still in the
      // buffer are delivered, including a last one without LF.
      if (n <= 0) {
        fin = true;
        continue;
      }
      tampon.append(morceau, static_cast<std::size_t>(n));
    }
    if (longueur == 0) return;
    const std::string ligne = tampon.substr(0, longueur);
    tampon.erase(0, longueur);
    if (ligne.size() <= LIGNE_MAX) recevoir(ligne);
  }
}

void Reception::recevoir(std::string_view ligne) {
  const std::string texte = reparer_utf8(ligne);
  // Refused before parsing: every later step that walks a value recurses into it.
  if (trop_imbrique(texte, PROFONDEUR_MAX)) {
    signaler(Limite::profondeur);
    return;
  }
  // With exceptions off, invalid JSON yields a discarded value, which is no object and is dropped
  // by the next line.
  auto valeur = Enregistrement::parse(texte, nullptr, false);
  if (!valeur.is_object()) return;
  if (!valeur.contains("cmd")) {
    try {
      auto app = valeur.find("app");
      if (fichier_permis(app == valeur.end() ? fichier_log(std::string_view()) : fichier_log(*app))) {
        ecrire_fichier(valeur);
      } else {
        signaler(Limite::fichiers);
        ecrire_fichier(pour_la_visionneuse(valeur));
      }
    } catch (...) {
      // the record is still shown
    }
  }
  // A refused value is not moved from, so it can still be given to mettre. The note comes first
  // because mettre may wait a long time.
  if (!recus_.essayer_mettre(valeur, ligne.size())) {
    signaler(Limite::file);
    recus_.mettre(std::move(valeur), ligne.size());
  }
}

bool Reception::fichier_permis(const fs::path& chemin) {
  const std::string nom = chemin.filename().string();
  // Held from the lookup to the insertion, so two connections cannot both take the last place.
  // With a bound of 2, new names a and b are accepted and c is refused, while a stays allowed.
  std::lock_guard verrou(mutex_);
  if (crees_.contains(nom)) return true;
  std::error_code erreur;
  if (fs::exists(chemin, erreur)) return true;
  if (crees_.size() >= bornes_.nouveaux_fichiers) return false;
  crees_.insert(nom);
  return true;
}

void Reception::signaler(Limite limite) {
  const auto maintenant = std::chrono::steady_clock::now();
  long omises = 0;
  {
    std::lock_guard verrou(mutex_);
    Note& note = notes_[static_cast<std::size_t>(limite)];
    // Each kind of limit has its own minute. Of five hits in a minute the first is written and
    // four are counted; the next hit after that minute reports those four.
    if (note.ecrite && maintenant - note.derniere < std::chrono::minutes(1)) {
      ++note.omises;
      return;
    }
    omises = note.omises;
    note = {maintenant, true, 0};
  }
  std::string texte = texte_limite(limite, bornes_);
  if (omises > 0) texte += fmt::format(" ({} fois de plus depuis la note précédente)", omises);
  Enregistrement message;
  message["app"] = std::string(NOM_VISIONNEUSE);
  message["niveau"] = "AVERTISSEMENT";
  message["texte"] = texte;
  try {
    // Written directly, not queued: the queue may be the very thing that is full. The lock is
    // already released, so a slow disk does not hold up the other connections.
    ecrire_fichier(message);
  } catch (...) {
    // a note that cannot be written changes nothing for the senders
  }
}

}  // namespace common3
