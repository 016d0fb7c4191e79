#include "fichier/identite/appartenance.h"

namespace qovi::db {

bool meme_tournoi(std::optional<Identite> porte, Identite fichier) {
  if (!porte || *porte == SANS_IDENTITE || fichier == SANS_IDENTITE) return true;
  return *porte == fichier;
}

bool ligne_du_tournoi(std::optional<Identite> porte, Identite tournoi) {
  return !porte || *porte == SANS_IDENTITE || *porte == tournoi;
}

namespace {

bool journal_de_la_note(const FaitsJournal& j, const FaitsFichier& f, const FaitsNote& n) {
  if (!n.journal || *n.journal != j.nonce || !j.page1) return false;
  if (!n.identite || !meme_tournoi(n.identite, f.identite)) return false;
  return *j.page1 == f.page1 || (n.marque && *n.marque == f.marque);
}

bool log_de_la_note(const FaitsLog& l, const FaitsFichier& f, const FaitsNote& n) {
  if (!n.marque || !l.marque || *n.marque != *l.marque) return false;
  if (!n.identite || !meme_tournoi(n.identite, f.identite)) return false;
  return l.identite && meme_tournoi(l.identite, f.identite);
}

}  // namespace

Verdict juger_journal(const FaitsJournal& j, const FaitsFichier& f, const std::optional<FaitsNote>& note) {
  if (!j.ordinaire) return Verdict::refuse;
  if (!j.rejouable) return Verdict::sans_effet;
  if (note && journal_de_la_note(j, f, *note)) return Verdict::sien;
  if (j.pages_differentes == 0 && j.pages_initiales == f.pages) return Verdict::sans_effet;
  return Verdict::etranger;
}

Verdict juger_log(const FaitsLog& l, const FaitsFichier& f, const std::optional<FaitsNote>& note) {
  if (!l.rejouable) return Verdict::sans_effet;
  if (!f.en_wal || f.taille_page != l.taille_page) return Verdict::etranger;
  if (l.tenu_ici) return Verdict::sien;
  if (note && log_de_la_note(l, f, *note)) return Verdict::sien;
  if (l.pages_differentes == 0 && l.pages_apres == f.pages) return Verdict::sans_effet;
  return Verdict::etranger;
}

}  // namespace qovi::db
