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

// The journal the note's write opened, on the same tournament.
bool journal_de_la_note(const FaitsJournal& j, const FaitsFichier& f, const FaitsNote& n) {
  if (!n.journal || *n.journal != j.nonce || !j.page1) return false;
  return n.identite && meme_tournoi(n.identite, f.identite);
}

bool dans_l_ecriture(const FaitsJournal& j, const FaitsFichier& f, const FaitsNote& n) {
  return *j.page1 == f.page1 || (n.marque && *n.marque == f.marque);
}

// SQLite's commit adds one to the change counter of the first page: a file inside the write holds the
// saved first page, that page spilled early (the same counter), or the commit's (one more).
bool hors_de_l_ecriture(const FaitsJournal& j, const FaitsFichier& f) {
  if (j.taille_page && f.taille_page && j.taille_page != f.taille_page) return true;
  if (!j.page1 || *j.page1 == f.page1) return false;
  return f.compteur != j.compteur && f.compteur != j.compteur + 1;
}

// The end of the note's write is in the file.
bool fin_de_la_note(const FaitsFichier& f, const FaitsNote& n) { return n.marque && f.marque == -*n.marque; }

bool log_de_la_note(const FaitsLog& l, const FaitsFichier& f, const FaitsNote& n) {
  if (!n.marque || !l.marque || (*n.marque != *l.marque && *n.marque != -*l.marque)) return false;
  if (!n.identite || !meme_tournoi(n.identite, f.identite)) return false;
  return l.identite && meme_tournoi(l.identite, f.identite);
}

}  // namespace

Verdict juger_journal(const FaitsJournal& j, const FaitsFichier& f, const std::optional<FaitsNote>& note) {
  if (!j.ordinaire) return Verdict::refuse;
  if (!j.rejouable) return Verdict::sans_effet;
  if (note && journal_de_la_note(j, f, *note)) {
    if (fin_de_la_note(f, *note)) return Verdict::termine;
    const bool fin = note->terminee && j.pages_differentes == j.pages_sauvees;
    if (hors_de_l_ecriture(j, f) || !dans_l_ecriture(j, f, *note))
      return fin ? Verdict::termine : Verdict::autre_fichier;
    return fin ? Verdict::termine : Verdict::sien;
  }
  if (note && note->marque && j.marque == note->marque && note->identite &&
      meme_tournoi(note->identite, f.identite)) {
    // The end's own journal: it saved only the first page, which its commit changes by the mark alone.
    if (fin_de_la_note(f, *note)) return j.pages_sauvees == 1 ? Verdict::acheve : Verdict::termine;
    if (j.pages_differentes == 0) return Verdict::sans_effet;
    return Verdict::autre_fichier;
  }
  if (j.pages_differentes == 0 && j.pages_initiales == f.pages) return Verdict::sans_effet;
  return hors_de_l_ecriture(j, f) ? Verdict::autre_etat : Verdict::etranger;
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
