/*
 * Copies the tournaments of the given tabs, words the outcomes in French and shows them.
 * sauvegarder_avec_rapport runs the whole chain: sauvegarder turns each page into one Resultat,
 * the dialog asks texte_rapport for its text, and the number of successes goes back to the caller.
 * Standard exceptions raised by a copy stop in sauvegarder, where they become the text of the
 * entry.
 */
#include "sauvegarde/sauvegarde.h"

#include <wx/utils.h>

#include <ctime>
#include <set>
#include <stdexcept>

#include "export/chemins.h"
#include "fichier/tournoi.h"
#include "mainframe/joueurs/pages.h"
#include "sauvegarde/rapport_dialog.h"

namespace qovi::forms::sauvegarde {

namespace fs = std::filesystem;

namespace {

// The file system's errors name the path; the arbiter reads them in French.
std::string texte_erreur(const std::exception& e) {
  if (const auto* f = dynamic_cast<const fs::filesystem_error*>(&e))
    return "écriture impossible dans « " + f->path1().string() + " » : " + f->code().message();
  return e.what();
}

std::string maintenant(const char* format) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // strftime copies what lies outside its % fields byte for byte, so the accented letter in the
  // report's format passes through.
  char buf[64];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

const db::Tournoi& tournoi(const Resultat& r) {
  const db::Tournoi* t = app::mainframe::joueurs::tournoi_de(r.page);
  if (!t) throw std::invalid_argument("Aucun tournoi dans cet onglet");
  return *t;
}

}  // namespace

std::vector<Resultat> sauvegarder(const std::vector<wxWindow*>& pages, const std::string& motif) {
  std::vector<Resultat> resultats;
  // The busy cursor lasts until the return, so it is gone before the report opens.
  wxBusyCursor occupe;
  for (wxWindow* page : pages) {
    // The try sits inside the loop and each way through it adds one entry, so entry i answers for
    // page i.
    try {
      db::Tournoi* t = app::mainframe::joueurs::tournoi_de(page);
      if (!t) throw std::invalid_argument("Aucun tournoi dans cet onglet");
      resultats.push_back({page, t->sauvegarder(db::dossier_auto_save(*t), motif), std::nullopt});
    } catch (const std::exception& e) {
      resultats.push_back({page, std::nullopt, texte_erreur(e)});
    }
  }
  return resultats;
}

std::string texte_ko(std::uintmax_t octets) {
  std::uintmax_t ko = octets / 1024;
  const std::uintmax_t reste = octets % 1024;
  // An exact half goes to the even neighbour: 1536 bytes are 1 Ko with 512 left, 1 is odd, so 2;
  // 2560 are 2 Ko with 512 left, 2 is even, so it stays 2.
  if (reste > 512 || (reste == 512 && ko % 2 == 1)) ++ko;
  const std::string chiffres = std::to_string(ko);
  std::string groupes;
  for (std::size_t i = 0; i < chiffres.size(); ++i) {
    // A space goes where the digits still to come are a multiple of three: in 1234 that is at i =
    // 1, giving 1 234.
    if (i > 0 && (chiffres.size() - i) % 3 == 0) groupes += ' ';
    groupes += chiffres[i];
  }
  return groupes + " Ko";
}

std::string _taille(const fs::path& chemin) {
  std::error_code ec;
  // With an error_code file_size does not throw, so an unreadable copy costs its size and not the
  // whole report.
  const std::uintmax_t octets = fs::file_size(chemin, ec);
  return ec ? "?" : texte_ko(octets);
}

std::string texte_rapport(const std::vector<Resultat>& resultats) {
  int faits = 0;
  for (const Resultat& r : resultats) faits += r.fait() ? 1 : 0;
  // The French plural starts at two: 0 and 1 take no s.
  const std::string s = faits > 1 ? "s" : "";
  std::string texte = "Sauvegarde du " + maintenant("%d/%m/%Y à %H:%M:%S") + "\n" + std::to_string(faits) +
                      " tournoi" + s + " sauvegardé" + s + " sur " + std::to_string(resultats.size()) +
                      "\n\n";
  for (const Resultat& r : resultats) {
    const db::Tournoi& t = tournoi(r);
    // Both words are padded to six characters, so the names line up with the seven-space lines
    // below.
    texte += std::string(r.fait() ? "OK    " : "ECHEC ") + " " + t.nom() + "\n";
    texte += "       Fichier : " + t.path().string() + "\n";
    if (r.fait())
      texte += "       Copie   : " + r.chemin->string() + " (" + _taille(*r.chemin) + ")\n";
    else
      texte += "       Erreur  : " + r.erreur.value_or("") + "\n";
    texte += "\n";
  }
  // The last section leaves a blank line behind it; the trim and the newline added after it make
  // the text end in exactly one.
  const auto fin = texte.find_last_not_of(" \t\r\n");
  texte.erase(fin == std::string::npos ? 0 : fin + 1);
  return texte + "\n";
}

int sauvegarder_avec_rapport(wxWindow* parent, const std::vector<wxWindow*>& pages) {
  if (pages.empty()) return 0;
  const std::vector<Resultat> resultats = sauvegarder(pages, MOTIF_MANUEL);
  {
    RapportSauvegardeDialog boite(parent, resultats);
    boite.ShowModal();
  }
  int faits = 0;
  for (const Resultat& r : resultats) faits += r.fait() ? 1 : 0;
  return faits;
}

}  // namespace qovi::forms::sauvegarde
