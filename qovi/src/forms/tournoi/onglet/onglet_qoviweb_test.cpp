// The web companion writes a result from a phone while the tab shows the round: the tab shows it within
// the watch's period, keeps the selected table and says it reloaded.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/listctrl.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "essai/essai_ui.h"
#include "status_strip/main_status_strip.h"
#include "tournoi/listes/colonnes.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/essai_onglet.h"

extern char** environ;

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
namespace fs = std::filesystem;

// `qoviweb --sans-fenetre` on one event, stopped with the test.
class Compagnon {
 public:
  Compagnon(const fs::path& evenement, const fs::path& appdata, const fs::path& journal) : journal_(journal) {
    fs::create_directories(appdata);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env = {"APPDATA=" + appdata.string()};
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("APPDATA=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string prog = QOVIWEB_PROGRAMME, a1 = "--sans-fenetre", a2 = "--evenement", a3 = evenement.string(),
                a4 = "--port", a5 = "0";
    char* argv[] = {prog.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};
    if (posix_spawn(&pid_, prog.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Compagnon() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  // The port it announced on standard error; none after `delai`.
  std::optional<int> port(std::chrono::milliseconds delai = 20s) {
    const auto fin = std::chrono::steady_clock::now() + delai;
    const std::regex motif("port (\\d+)");
    while (std::chrono::steady_clock::now() < fin) {
      std::ifstream f(journal_);
      std::stringstream s;
      s << f.rdbuf();
      const std::string texte = s.str();
      std::smatch m;
      if (std::regex_search(texte, m, motif)) return std::stoi(m[1]);
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

 private:
  fs::path journal_;
  pid_t pid_ = -1;
};

// One HTTP/1.1 request over loopback; the status code.
int poster(int port, const std::string& chemin, const std::string& corps) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(static_cast<uint16_t>(port));
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
    ::close(s);
    return -1;
  }
  const std::string requete =
      "POST " + chemin + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(corps.size()) +
      "\r\nConnection: close\r\n\r\n" + corps;
  [[maybe_unused]] auto ecrits = ::write(s, requete.data(), requete.size());
  std::string reponse;
  char tampon[4096];
  for (ssize_t n; (n = ::read(s, tampon, sizeof tampon)) > 0;)
    reponse.append(tampon, static_cast<std::size_t>(n));
  ::close(s);
  std::smatch m;
  return std::regex_search(reponse, m, std::regex("^HTTP/1\\.1 (\\d+)")) ? std::stoi(m[1]) : -1;
}

using OngletCompagnon = essai::Onglet;

TEST_F(OngletCompagnon, ResultatSaisiSurUnTelephone) {
  construire();
  const std::string chemin = suisse("A", 8, 5, 0, true, 0);
  const fs::path evenement = fs::path(chemin).parent_path() / "event.xni";
  std::ofstream(evenement) << "[event]\nname = Open de test\ntournois = [\n    - A;A.dade;;_;1\n]\n";
  TournoiPanel& o = onglet(chemin);
  ASSERT_EQ(o.t->ronde_active(), 1);
  ASSERT_EQ(o.lp->GetItemCount(), 4);
  o.lp->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  const auto selection = o.liste_tables->blanc_selectionne();
  const auto table = o.t->appariements(1)[0];
  const int blanc = table.blanc->ref, noir = table.noir->ref;

  Compagnon compagnon(evenement, dossier / "web", dossier / "qoviweb.log");
  const auto port = compagnon.port();
  ASSERT_TRUE(port);
  pomper(100ms);
  const auto avant = std::chrono::steady_clock::now();
  ASSERT_EQ(poster(*port, "/api/resultat",
                   "{\"tag\": \"A\", \"ronde\": 1, \"table\": 1, \"blanc\": " + std::to_string(blanc) +
                       ", \"noir\": " + std::to_string(noir) + ", \"res\": \"1-0\"}"),
            200);
  const int res = *o.liste_tables->colonnes().plan().position(4);
  ASSERT_TRUE(attendre_que([&] { return utf8(o.lp->GetItemText(0, res)) == "1-0"; }, 2500ms));
  EXPECT_LE(std::chrono::steady_clock::now() - avant, 2500ms);
  EXPECT_EQ(o.liste_tables->blanc_selectionne(), selection);
  EXPECT_EQ(utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO)),
            "A rechargé (modifié par un autre programme)");
}

}  // namespace
}  // namespace qovi::forms
