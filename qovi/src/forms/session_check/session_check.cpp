/*
 * Finds out whether the database driver, or one tournament file, is behind the abnormal end of the
 * last run, before the program opens anything with it. controler_session runs the driver check and
 * posts the notice; controler_fichiers is called on its own and returns the files to reopen. Both
 * checks go by what db::driver_check::tester reports, write to the shared journal and open a box
 * only when there is something to tell.
 */
#include "session_check/session_check.h"

#include <wx/busyinfo.h>
#include <wx/msgdlg.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "avis/user_notices.h"
#include "fenetre/resources.h"
#include "fichier/tournoi.h"
#include "outils/driver_check.h"
#include "services/journal/journal_app.h"
#include "services/paquet.h"
#include "session_check/session.h"
#include "texte_ui.h"

namespace qovi::forms::session_check {

namespace fs = std::filesystem;
using common3::ui::wx;

namespace {

constexpr std::size_t TRACE_MAX = 6000;

fs::path dossier_temporaire() {
  // mkdtemp replaces the six X in place, so the pattern must be a writable string, which then
  // holds the real name.
  std::string modele = (fs::temp_directory_path() / "qovi_test_XXXXXX").string();
  if (!::mkdtemp(modele.data()))
    throw std::system_error(errno, std::generic_category(), "dossier temporaire");
  return modele;
}

void ecrire_modele(const fs::path& chemin) {
  const auto contenu = app::resources::lire(app::resources::MODELE);
  std::ofstream out(chemin, std::ios::binary);
  // Failures leave here in two kinds: system_error for the disk, which controler_pilote logs
  // before going on, and runtime_error for an absent resource, which it lets through after
  // cleaning up.
  if (!out) throw std::system_error(errno, std::generic_category(), chemin.string());
  if (!contenu) throw std::runtime_error("Ressource absente : " + std::string(app::resources::MODELE));
  out.write(contenu->data(), static_cast<std::streamsize>(contenu->size()));
  // Buffered bytes may fail only when they are flushed, so the file is closed before the last
  // test.
  out.close();
  if (!out) throw std::system_error(EIO, std::generic_category(), chemin.string());
}

void nettoyer(const fs::path& chemin) {
  std::error_code ec;
  // remove answers false for a file that was never written, hence the exists test. The folder goes
  // only once the file is gone, and the error codes keep a failed cleanup from throwing.
  if (fs::remove(chemin, ec) || !fs::exists(chemin, ec)) fs::remove(chemin.parent_path(), ec);
}

void message(wxWindow* frame, const std::string& texte, const std::string& mot, long icone) {
  wxMessageDialog boite(frame, wx(texte), wx(std::string(app::TITRE) + " - " + mot), wxOK | icone);
  boite.ShowModal();
}

}  // namespace

Journal& journal() {
  // Built at the first call and returned by reference, so assigning to it changes where the later
  // lines go.
  static Journal j{[](const std::string& t) { app::journal().info(t); },
                   [](const std::string& t) { app::journal().erreur(t); }};
  return j;
}

bool controler_pilote(wxWindow* frame, const std::string& trace) {
  // Only the end of a long trace is logged: at 6001 bytes the substring starts at 1 and the first
  // byte is dropped. A trace of 6000 or less is logged whole.
  journal().erreur("Le lancement précédent de QOVI s'est arrêté anormalement" +
                   (trace.empty()
                        ? std::string(" (sans trace : fin de tâche, coupure de courant...)")
                        : " : trace du plantage\n" +
                              trace.substr(trace.size() > TRACE_MAX ? trace.size() - TRACE_MAX : 0)));
  const fs::path chemin = dossier_temporaire() / "test_pilote.dade";
  std::optional<db::driver_check::Resultat> resultat;
  try {
    ecrire_modele(chemin);
    // The busy window ends with the try block, so it is gone before a message box can open.
    wxBusyInfo occupe(wx("Contrôle du pilote ODBC SQLite après un arrêt anormal de QOVI..."), frame);
    resultat = db::driver_check::tester(chemin);
  } catch (const std::system_error& e) {
    journal().erreur("Contrôle du pilote ODBC impossible : " + std::string(e.what()));
  } catch (...) {
    // An exception of another kind still leaves the function, but the scratch folder is removed
    // first.
    nettoyer(chemin);
    throw;
  }
  nettoyer(chemin);
  // No result means that the check could not be run, which proves nothing against the driver, so
  // the answer is true as for a driver that works.
  if (!resultat) return true;
  const std::string pilote = db::driver_check::pilote_access();
  if (resultat->ok) {
    journal().info("Pilote ODBC contrôlé après un arrêt anormal : correct (" + pilote + ")");
    return true;
  }
  journal().erreur("Pilote ODBC défaillant : " + resultat->detail + " (" + pilote + ")");
  message(frame,
          "Le lancement précédent de QOVI s'est arrêté brutalement, et le pilote ODBC SQLite de ce poste ne "
          "fonctionne pas : " +
              resultat->detail + ".\n\n" + pilote +
              "\n\nQOVI ne peut pas ouvrir de tournoi tant que ce pilote est défaillant. " + CONSEIL,
          "Pilote ODBC SQLite", wxICON_ERROR);
  return false;
}

std::vector<std::string> controler_fichiers(wxWindow* frame, const std::vector<std::string>& fichiers) {
  std::vector<std::string> retenus;
  std::vector<std::pair<std::string, std::string>> refuses;
  // A file can be in both retenus and ecartes: it will be reopened, but with something to tell.
  // refuses holds the other files with the reason for each.
  std::vector<std::string> ecartes;
  {
    // The inner block closes the busy window before the first message box; that is why the texts
    // are gathered here and shown after it.
    wxBusyInfo occupe(wx("Contrôle des tournois à rouvrir après un arrêt anormal de QOVI..."), frame);
    for (const std::string& f : fichiers) {
      const auto r = db::driver_check::tester(f);
      if (r.ok)
        retenus.push_back(f);
      else
        refuses.emplace_back(f, r.detail);
      // The check's own opening set a side file aside: the tournament opens without it, so it is told here.
      if (const std::string classe = "FichierVoisinEcarte : "; r.ok && r.detail.starts_with(classe)) {
        // The write's note beside it is settled now, as the opening that follows this box would.
        std::string texte = r.detail.substr(classe.size());
        for (const auto& note : db::regler_note_sans_onglet(f)) texte += "\n\n" + note;
        ecartes.push_back(texte);
      }
    }
  }
  // Each file set aside gets a box of its own, while the refused ones share a single box below.
  for (const std::string& texte : ecartes) {
    journal().erreur(texte);
    message(frame, texte, "Journal mis de côté", wxICON_WARNING);
  }
  for (const auto& [f, detail] : refuses)
    journal().erreur("Tournoi non rouvert après un arrêt anormal : " + f + " (" + detail + ")");
  if (refuses.empty()) return retenus;
  // The box lists bare file names and the journal full paths, so two files named Open.dade in
  // different folders can be told apart only in the journal.
  std::string liste;
  for (const auto& [f, detail] : refuses)
    liste += (liste.empty() ? "- " : "\n- ") + fs::path(f).filename().string() + " : " + detail;
  message(frame,
          "Après l'arrêt brutal du lancement précédent, ces tournois n'ont pas été rouverts : le pilote ODBC "
          "SQLite plante en les ouvrant.\n\n" +
              liste +
              "\n\nLe fichier est peut-être abîmé (essayez une sauvegarde : Corrections > Restaurer une "
              "sauvegarde...), ou le pilote est défaillant (" +
              db::driver_check::pilote_access() + "). " + CONSEIL,
          "Tournois non rouverts", wxICON_WARNING);
  return retenus;
}

void controler_session(wxWindow* frame, const std::string& trace) {
  // The answer is not needed here: controler_pilote has already shown a failing driver, and the
  // notice in the status bar follows either way.
  controler_pilote(frame, trace);
  common3::ui::Remarques remarques;
  // An empty or blank trace gives an empty summary, and the notice then goes out without a remark.
  if (const std::string resume = resume_trace(trace); !resume.empty()) remarques.push_back(resume);
  common3::ui::informer(frame, "Le lancement précédent de QOVI s'est arrêté anormalement", remarques,
                        common3::ui::Niveau::ATTENTION);
}

}  // namespace qovi::forms::session_check
