/*
 * Shows log records in a wxWidgets window fed by a local server. The program's entry function
 * parses the options, opens the server and runs an Application, which creates the Vue and picks
 * how it first appears. The server's queue of received records links the two sides: on a timer
 * tick the window drains it, appends record lines, obeys command records, trims old text and
 * refreshes the count. The server is held through shared pointers because its shutdown runs on a
 * detached thread that may outlast the window. It is closed for good only once the event loop has
 * returned.
 */
#include "brislog_vue.h"

#include "brislog/envoi/ecriture.h"
#include "taskbar_id.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/fontenum.h>
#include <wx/icon.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/wupdlock.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include <fmt/format.h>

// glibc 2.36 declares it without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

// Under the sanitizer build: the font and D-Bus caches of the toolkit's libraries live until the process
// ends, and are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libglib-2.0.so\nleak:libdbus-1.so\n";
}

namespace vizlog {

namespace fs = std::filesystem;
using common3::Enregistrement;

namespace {

// Null, "", empty containers, false and 0 all count as no value, so a record whose time is one of
// these gets the current time.
bool vide(const Enregistrement& v) {
  if (v.is_null()) return true;
  if (v.is_string()) return v.get_ref<const std::string&>().empty();
  if (v.is_array() || v.is_object()) return v.empty();
  if (v.is_boolean()) return !v.get<bool>();
  if (v.is_number()) return v.get<double>() == 0.0;
  return false;
}

// Passing the length keeps a zero byte inside a record from ending the text early.
wxString depuis_utf8(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

}  // namespace

std::string icone() {
  std::error_code erreur;
  // With the error_code overload a failed read does not throw: the path is then empty and the
  // result is the bare file name, relative to the current directory.
  const fs::path executable = fs::read_symlink("/proc/self/exe", erreur);
  return (executable.parent_path() / "brislog.ico").string();
}

std::string ligne(const Enregistrement& m) {
  auto heure = m.find("heure");
  auto texte = m.find("texte");
  // The time falls back to now when absent or empty, but a missing text adds nothing: {"heure":
  // "H"} gives "H", two spaces and a line feed.
  std::string l = heure != m.end() && !vide(*heure) ? common3::texte_simple(*heure) : common3::maintenant();
  l += "  ";
  if (texte != m.end()) l += common3::texte_simple(*texte);
  l += '\n';
  return l;
}

std::string numero_version() { return NUMERO; }

Vue::Vue(std::shared_ptr<common3::Serveur> serveur_)
    : wxFrame(nullptr, wxID_ANY, TITRE, wxDefaultPosition, wxSize(900, 520)),
      serveur(std::move(serveur_)),
      timer(this) {
  texte = new wxTextCtrl(
      this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
      wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxHSCROLL | wxTE_DONTWRAP | wxTE_NOHIDESEL);
  wxFontInfo police(10);
  police.Family(wxFONTFAMILY_TELETYPE);
  if (wxFontEnumerator::IsValidFacename("Consolas")) police.FaceName("Consolas");
  texte->SetFont(wxFont(police));

  wxStatusBar* barre = CreateStatusBar(2);
  const wxString numero = depuis_utf8(numero_version());
  // GTK writes no text over the size grip, a square as high as the bar at the end of the last field.
  const int grip = barre->HasFlag(wxSTB_SIZEGRIP)
                       ? std::max(barre->GetClientSize().GetHeight(), barre->GetBestSize().GetHeight())
                       : 0;
  // The first field stretches (-1) over what the fixed second one leaves. That one gets the
  // number's width, 20 pixels of margin and the grip.
  const int largeurs[2] = {-1, numero.empty() ? 0 : barre->GetTextExtent(numero).GetWidth() + 20 + grip};
  barre->SetStatusWidths(2, largeurs);
  SetStatusText(numero, 1);

  // Creates defilement_auto, which _ajouter reads, so it has to run before the timer starts. The
  // status bar must already exist for _etat below.
  _menu();
  if (wxFileExists(icone())) {
    // Keeps wxWidgets from popping up its own log message over an unreadable icon; the window then
    // simply has none.
    wxLogNull silence;
    wxIcon icone_vue(icone(), wxBITMAP_TYPE_ICO);
    if (icone_vue.IsOk()) SetIcon(icone_vue);
  }
  _etat();
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    try {
      _relever();
    } catch (...) {
      // a failed tick is forgotten; the next one drains the queue as usual
    }
  });
  timer.Start(150);
  Bind(wxEVT_CLOSE_WINDOW, &Vue::_fermer, this);
  // The text view takes Ctrl+Delete for itself before the menu's accelerator sees it.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& evt) {
    const int touche = evt.GetKeyCode();
    if (evt.GetModifiers() == wxMOD_CONTROL && (touche == WXK_DELETE || touche == WXK_NUMPAD_DELETE))
      _effacer();
    else
      evt.Skip();
  });
  Centre();
}

// wxID_ANY makes wxWidgets allocate a fresh id, and binding to that id ties the action to this
// item alone. The part of the label after the tab becomes its accelerator.
void Vue::_entree(wxMenu* menu, const wxString& libelle, std::function<void()> action) {
  wxMenuItem* item = menu->Append(wxID_ANY, libelle);
  Bind(
      wxEVT_MENU, [action = std::move(action)](wxCommandEvent&) { action(); }, item->GetId());
}

void Vue::_menu() {
  auto* fichier = new wxMenu;
  _entree(fichier, wxString::FromUTF8("&Enregistrer sous...\tCtrl+S"), [this] { _enregistrer(); });
  fichier->AppendSeparator();
  _entree(fichier, wxString::FromUTF8("Ouvrir le dossier des fichiers &log"), [this] { _dossier(); });
  fichier->AppendSeparator();
  _entree(fichier, wxString::FromUTF8("&Quitter"), [this] { Close(); });

  auto* edition = new wxMenu;
  _entree(edition, wxString::FromUTF8("&Copier\tCtrl+C"), [this] { texte->Copy(); });
  _entree(edition, wxString::FromUTF8("&Tout sélectionner\tCtrl+A"), [this] { texte->SetSelection(-1, -1); });
  edition->AppendSeparator();
  _entree(edition, wxString::FromUTF8("E&ffacer\tCtrl+Del"), [this] { _effacer(); });

  auto* affichage = new wxMenu;
  defilement_auto = affichage->AppendCheckItem(wxID_ANY, wxString::FromUTF8("&Défilement automatique"));
  defilement_auto->Check(true);

  auto* barre = new wxMenuBar;
  barre->Append(fichier, wxString::FromUTF8("&Fichier"));
  barre->Append(edition, wxString::FromUTF8("&Edition"));
  barre->Append(affichage, wxString::FromUTF8("&Affichage"));
  SetMenuBar(barre);
}

void Vue::_etat() { SetStatusText(wxString::Format("%ld message(s)", nb_messages), 0); }

// Takes at most `maximum` queue entries, commands included, so that a flood cannot hold the
// window's thread: 2500 waiting records take two ticks, 2000 then 500.
void Vue::_relever(int maximum) {
  std::vector<std::string> lot;
  bool erreur = false;
  for (int i = 0; i < maximum; ++i) {
    auto m = serveur->recus().essayer_prendre();
    if (!m) break;
    if (m->contains("cmd")) {
      // Lines gathered before a command go to the window first, which keeps queue order: for un,
      // deux, effacer, trois, the clearing removes the first two and leaves trois with a count of
      // 1.
      _ajouter(lot);
      lot.clear();
      _commande(*m);
      continue;
    }
    lot.push_back(ligne(*m));
    if (!erreur) {
      auto niveau = m->find("niveau");
      erreur = niveau != m->end() && niveau->is_string() && *niveau == "ERREUR";
    }
  }
  _ajouter(lot);
  if (!erreur) return;
  // A window already active is left alone, since the user is looking at it. Only the exact string
  // "ERREUR" gets this far.
  if (!IsShown()) {
    Show();
  } else if (!IsActive()) {
    RequestUserAttention();
  }
}

void Vue::_ajouter(const std::vector<std::string>& lignes) {
  if (lignes.empty()) return;
  // Counts records, not screen lines: a text holding line feeds still adds one. Later trimming
  // does not lower the count.
  nb_messages += static_cast<long>(lignes.size());
  std::string bloc;
  for (const auto& l : lignes) bloc += l;
  if (defilement_auto->IsChecked()) {
    texte->AppendText(depuis_utf8(bloc));
  } else {
    // Appending moves the insertion point to the end, so the selection is saved and put back. The
    // locker suspends repainting until the block ends, which hides the jump.
    long debut = 0, fin = 0;
    texte->GetSelection(&debut, &fin);
    wxWindowUpdateLocker gel(texte);
    texte->AppendText(depuis_utf8(bloc));
    texte->SetSelection(debut, fin);
    texte->ShowPosition(debut);
  }
  _limiter();
  _etat();
}

void Vue::_limiter() {
  const long total = texte->GetLastPosition();
  if (total <= MAX_CARACTERES) return;
  // Cuts down to three quarters of the cap, not just below it, so that trimming stays rare. With
  // 2,400,000 positions, coupe is 900,000; a line feed found at i = 40 removes 900,041 and leaves
  // 1,499,959, starting on a whole line. With no line feed in the next 100,000 positions, the cut
  // falls inside a line.
  const long coupe = total - MAX_CARACTERES * 3 / 4;
  const wxString morceau = texte->GetRange(coupe, std::min(coupe + 100000, total));
  const int i = morceau.Find('\n');
  texte->Remove(0, i >= 0 ? coupe + i + 1 : coupe);
}

void Vue::_commande(const Enregistrement& m) {
  auto cmd = m.find("cmd");
  // A record with a "cmd" key is never shown as text, even when its value is not a string or not a
  // known command: it is dropped.
  if (cmd == m.end() || !cmd->is_string()) return;
  if (*cmd == "montrer") {
    if (IsIconized()) Iconize(false);
    Show();
    Raise();
  } else if (*cmd == "effacer") {
    _effacer();
  }
}

void Vue::_effacer() {
  texte->Clear();
  nb_messages = 0;
  _etat();
}

void Vue::_enregistrer() {
  wxString chemin;
  {
    // The inner block destroys the chooser before the file is written, so an error box does not
    // come up over it.
    wxFileDialog dialogue(this, wxString::FromUTF8("Enregistrer le texte"), wxEmptyString,
                          "brisquel_view.log", "Logs (*.log)|*.log|Texte (*.txt)|*.txt",
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialogue.ShowModal() != wxID_OK) return;
    chemin = dialogue.GetPath();
  }
  enregistrer_texte(chemin);
}

void Vue::enregistrer_texte(const wxString& chemin) {
  const std::string utf8 = texte->GetValue().utf8_string();
  std::string octets;
  octets.reserve(utf8.size() + utf8.size() / 40);
  // Writes CR LF line ends. Going byte by byte works on UTF-8 because the bytes of a multibyte
  // character are all 0x80 or above, never a line feed.
  for (char c : utf8) {
    if (c == '\n') octets += '\r';
    octets += c;
  }
  const std::string nom = chemin.utf8_string();
  int erreur = 0;
  const int fd = ::open(nom.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Read at once, before another call can overwrite errno.
    erreur = errno;
  } else {
    try {
      // Takes over the descriptor: nothing here closes it after this call, whether it returns or
      // throws.
      common3::ecrire_et_fermer(fd, octets, nom);
    } catch (const fs::filesystem_error& e) {
      erreur = e.code().value();
    }
  }
  if (erreur != 0) {
    wxMessageBox(wxString::FromUTF8(fmt::format("[Errno {}] {} : '{}'", erreur, std::strerror(erreur), nom)),
                 TITRE, wxOK | wxICON_ERROR, this);
  }
}

void Vue::_dossier() {
  try {
    // The folder may not exist before a first log, and xdg-open needs something to open.
    common3::creer_dossier_prive(common3::dossier_secours());
  } catch (const std::exception&) {
    return;
  }
  common3::lancer_detache({"xdg-open", common3::dossier_secours().string()});
}

void Vue::_fermer(wxCloseEvent& evt) {
  // Stopped first, so that no tick drains the queue of a window being closed. The event is skipped
  // at the end to let the default handler destroy the frame.
  timer.Stop();
  common3::oublier_port();
  // Stopping the serving loop waits for it: never on the window's thread.
  std::thread([serveur = serveur] { serveur->shutdown(); }).detach();
  evt.Skip();
}

namespace {

// The program that started the viewer, watched through a process descriptor (its id may be reused).
class Lanceur {
 public:
  // A pid of 0 or less, or one that cannot be opened, leaves -1, which fini() reports as ended.
  explicit Lanceur(long pid) : fd_(pid > 0 ? pidfd_open(static_cast<pid_t>(pid), 0) : -1) {}
  ~Lanceur() {
    if (fd_ >= 0) ::close(fd_);
  }
  Lanceur(const Lanceur&) = delete;
  Lanceur& operator=(const Lanceur&) = delete;
  // Ended, or gone before the viewer could watch it.
  bool fini() const {
    if (fd_ < 0) return true;
    pollfd p{fd_, POLLIN, 0};
    // A process descriptor becomes readable when its process ends; the zero timeout makes this a
    // check, not a wait.
    return ::poll(&p, 1, 0) > 0;
  }

 private:
  int fd_;
};

class Application : public wxApp {
 public:
  Application(std::shared_ptr<common3::Serveur> serveur, bool cachee, bool icone, std::optional<long> lanceur,
              std::function<void()> au_demarrage)
      : serveur_(std::move(serveur)),
        cachee_(cachee),
        icone_(icone),
        lanceur_(lanceur ? std::make_unique<Lanceur>(*lanceur) : nullptr),
        au_demarrage_(std::move(au_demarrage)) {}

  // No call to the base: it would reject our options.
  bool OnInit() override {
    SetAppName("brisquel_view");
    // Runs before the window is built, so that a locale or catalogue it installs is in place for
    // it.
    if (au_demarrage_) au_demarrage_();
    // The program that started the viewer ends it when it quits: the port file goes with the window.
    SetSignalHandler(SIGTERM, [](int) { wxTheApp->ExitMainLoop(); });
    auto* fenetre = new Vue(serveur_);
    // Hidden wins when both options are given.
    if (cachee_) {
      // shown by a "montrer" command or by the first error record
    } else if (icone_) {
      fenetre->Iconize(true);
      fenetre->ShowWithoutActivating();
    } else {
      fenetre->Show();
    }
    if (lanceur_ && (cachee_ || icone_)) suivre_lanceur(fenetre);
    return true;
  }

 private:
  // A viewer its program started out of sight goes with that program however it ended, as it does at the
  // program's orderly end: it would otherwise outlive every run killed before that end.
  void suivre_lanceur(wxFrame* fenetre) {
    veille_.SetOwner(this);
    // The weak reference turns null if the window is destroyed first, and the tick then does
    // nothing.
    Bind(wxEVT_TIMER, [this, fenetre = wxWeakRef<wxFrame>(fenetre)](wxTimerEvent&) {
      if (!fenetre || !lanceur_->fini()) return;
      veille_.Stop();
      fenetre->Close(true);
      ExitMainLoop();
    });
    veille_.Start(1000);
  }

  std::shared_ptr<common3::Serveur> serveur_;
  bool cachee_, icone_;
  std::unique_ptr<Lanceur> lanceur_;
  wxTimer veille_;
  std::function<void()> au_demarrage_;
};

void afficher_erreur(int argc, char** argv, const std::string& message) {
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return;
  }
  wxMessageBox(wxString::FromUTF8(message), TITRE, wxOK | wxICON_ERROR);
  wxEntryCleanup();
}

}  // namespace

int main(int argc, char** argv, std::function<void()> au_demarrage) {
  common3::identifiant_windows("VIEW");
  bool cachee = false, icone = false;
  std::optional<long> lanceur;
  for (int i = 1; i < argc; ++i) {
    cachee = cachee || argv[i] == common3::OPTION_CACHEE;
    icone = icone || argv[i] == common3::OPTION_ICONE;
    // Consumes the next argument too, so it is not read as an option. Text without digits gives 0,
    // hence a launcher taken as ended.
    if (argv[i] == common3::OPTION_LANCEUR && i + 1 < argc) lanceur = std::strtol(argv[++i], nullptr, 10);
  }
  common3::Ouverture ouverture;
  try {
    ouverture = common3::ouvrir_serveur(cachee || icone);
  } catch (const std::exception& e) {
    // The port file could not be written: no sender would find this viewer.
    if (!cachee && !icone) afficher_erreur(argc, argv, e.what());
    return 0;
  }
  if (!ouverture.serveur) {
    // Any other motive ends quietly, as when a running viewer takes over.
    if (ouverture.motif == common3::AUCUN_PORT) afficher_erreur(argc, argv, common3::message_aucun_port());
    return 0;
  }
  wxApp::SetInstance(new Application(ouverture.serveur, cachee, icone, lanceur, std::move(au_demarrage)));
  wxEntry(argc, argv);
  ouverture.serveur->server_close();
  // The close handler has normally done this already; SIGTERM leaves the loop without a close
  // event, so it is repeated here.
  common3::oublier_port();
  return 0;
}

}  // namespace vizlog
