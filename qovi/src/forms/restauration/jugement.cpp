#include "restauration/jugement.h"

#include <wx/module.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "export/journal.h"
#include "fichier/formats.h"
#include "fichier/tournoi.h"
#include "rejeu/copie_du_tournoi.h"

namespace qovi::forms::restauration {

namespace fs = std::filesystem;

// What the thread holds: its own paths and what it read, never the dialog, which may be gone.
struct JugementDesCopies::Etat {
  std::mutex verrou;
  std::condition_variable reveil;
  // Under `verrou`: the window is the thread's to post to until the end clears it.
  wxEvtHandler* fenetre = nullptr;
  bool arret = false, termine = false;
  std::deque<std::size_t> file;  // the copies to read, the next first
  std::optional<std::size_t> en_lecture;
  std::vector<std::optional<Verdict>> lus;  // read, not yet taken by the window
  fs::path tournoi;
  std::vector<fs::path> copies;
  std::vector<bool> a_juger;
};

namespace {

std::atomic<std::size_t> lues{0};

// The threads of the judgements closed mid-read: each ends after its read, and the program's end waits
// for them, so that none outlives the data its read touches.
class Laisses {
 public:
  using Etat = JugementDesCopies::Etat;
  ~Laisses() { joindre(); }
  void garder(std::thread fil, std::shared_ptr<Etat> etat) {
    std::vector<std::thread> finis;
    {
      std::lock_guard garde(verrou_);
      const auto fin = std::stable_partition(fils_.begin(), fils_.end(), [](const auto& f) {
        std::lock_guard g(f.second->verrou);
        return !f.second->termine;
      });
      for (auto f = fin; f != fils_.end(); ++f) finis.push_back(std::move(f->first));
      fils_.erase(fin, fils_.end());
      fils_.emplace_back(std::move(fil), std::move(etat));
    }
    for (std::thread& f : finis) f.join();
  }
  void joindre() {
    std::vector<std::pair<std::thread, std::shared_ptr<Etat>>> fils;
    {
      std::lock_guard garde(verrou_);
      fils.swap(fils_);
    }
    for (auto& f : fils) f.first.join();
  }

 private:
  std::mutex verrou_;
  std::vector<std::pair<std::thread, std::shared_ptr<Etat>>> fils_;
};

Laisses& laisses() {
  static Laisses l;
  return l;
}

// The program's end, before its data goes (the toolkit cleans its modules up before `main` returns).
class FinDesJugements : public wxModule {
 public:
  bool OnInit() override { return true; }
  void OnExit() override { laisses().joindre(); }

 private:
  wxDECLARE_DYNAMIC_CLASS(FinDesJugements);
};
wxIMPLEMENT_DYNAMIC_CLASS(FinDesJugements, wxModule);

// The tournament read from its file, on this thread: the window's model is the window's alone (the tab
// reads the file again while the list is open). A copy that cannot be read is not another's.
void juger(const std::shared_ptr<JugementDesCopies::Etat>& e) {
  std::optional<db::Tournoi> tournoi;
  bool tournoi_lu = false;
  while (true) {
    std::size_t i = 0;
    fs::path copie;
    bool a_juger = false;
    {
      std::unique_lock garde(e->verrou);
      e->reveil.wait(garde, [&] { return e->arret || !e->file.empty(); });
      if (e->arret) return;
      i = e->file.front();
      e->file.pop_front();
      e->en_lecture = i;
      copie = e->copies[i];
      a_juger = e->a_juger[i];
    }
    if (a_juger && !tournoi_lu) {
      tournoi_lu = true;
      try {
        tournoi.emplace(e->tournoi, true);
      } catch (const std::exception&) {
        // Left unjudged: the restore judges the chosen copy itself.
      }
    }
    Verdict v;
    v.lue = true;
    if (a_juger && tournoi) v.autre = false;
    try {
      const db::Tournoi lue(copie, true);
      v.lecture = lire(lue);
      if (a_juger && tournoi) v.autre = db::rejeu::copie_d_un_autre_tournoi(*tournoi, lue);
    } catch (const std::exception&) {
    }
    ++lues;
    // The post is made under the lock the end takes: none comes after it.
    std::lock_guard garde(e->verrou);
    if (e->arret) return;
    e->en_lecture.reset();
    e->lus[i] = std::move(v);
    auto evenement = std::make_unique<wxThreadEvent>(wxEVT_THREAD);
    evenement->SetExtraLong(static_cast<long>(i));
    e->fenetre->QueueEvent(evenement.release());  // the queue owns it
  }
}

}  // namespace

JugementDesCopies::JugementDesCopies(wxEvtHandler& fenetre, const db::Tournoi& tournoi,
                                     const std::vector<fs::path>& copies, Rendu rendre)
    : fenetre_(fenetre),
      rendre_(std::move(rendre)),
      verdicts_(copies.size()),
      a_juger_(copies.size()),
      etat_(std::make_shared<Etat>()) {
  laisses();  // made before the thread, so that it goes after what the thread first touches
  const db::Identite sienne = db::identite_du_tournoi(tournoi);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    // An Access copy says nothing: not another's. Two identities decide alone.
    const db::Identite copie = db::identite_du_fichier(copies[i]);
    if (db::format_fichier(copies[i]) != db::FormatFichier::Sqlite)
      verdicts_[i].autre = false;
    else if (copie != db::SANS_IDENTITE && sienne != db::SANS_IDENTITE)
      verdicts_[i].autre = copie != sienne;
    else
      a_juger_[i] = true;
    if (verdicts_[i].autre) rendre_(i, verdicts_[i]);
  }
  restent_ = static_cast<std::size_t>(std::count(a_juger_.begin(), a_juger_.end(), true));
  etat_->fenetre = &fenetre_;
  etat_->tournoi = tournoi.path();
  etat_->copies = copies;
  etat_->a_juger = a_juger_;
  etat_->lus.resize(copies.size());
  for (std::size_t i = 0; i < copies.size(); ++i)
    if (a_juger_[i]) etat_->file.push_back(i);
  fenetre_.Bind(wxEVT_THREAD, &JugementDesCopies::recevoir, this);
  fil_ = std::thread([e = etat_] {
    juger(e);
    std::lock_guard garde(e->verrou);
    e->termine = true;
  });
}

JugementDesCopies::~JugementDesCopies() {
  {
    std::lock_guard garde(etat_->verrou);
    etat_->arret = true;
    etat_->fenetre = nullptr;
  }
  etat_->reveil.notify_all();
  fenetre_.Unbind(wxEVT_THREAD, &JugementDesCopies::recevoir, this);
  laisses().garder(std::move(fil_), etat_);
}

void JugementDesCopies::lire(std::size_t i) {
  if (verdicts_.at(i).lue) return;
  {
    std::lock_guard garde(etat_->verrou);
    if (etat_->lus[i] || etat_->en_lecture == i) return;  // on its way to the window
    auto& file = etat_->file;
    file.erase(std::remove(file.begin(), file.end(), i), file.end());
    file.push_front(i);
  }
  etat_->reveil.notify_all();
}

void JugementDesCopies::recevoir(wxThreadEvent& e) {
  const auto i = static_cast<std::size_t>(e.GetExtraLong());
  std::optional<Verdict> lu;
  {
    std::lock_guard garde(etat_->verrou);
    lu.swap(etat_->lus.at(i));
  }
  if (!lu) return;
  Verdict& v = verdicts_[i];
  if (a_juger_[i]) {
    --restent_;
    v.autre = lu->autre;
  }
  v.lue = true;
  v.lecture = std::move(lu->lecture);
  rendre_(i, v);
}

std::size_t copies_lues() { return lues; }

void attendre_les_jugements() { laisses().joindre(); }

}  // namespace qovi::forms::restauration
