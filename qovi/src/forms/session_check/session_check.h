// The checks after an abnormal end of the previous run: the database driver tested in a child process on a
// copy of the empty tournament, and each tournament to reopen tested before it is opened, so that a file
// that makes the driver crash does not crash the program at every start.
#pragma once

#include <functional>
#include <string>
#include <vector>

class wxWindow;

namespace qovi::forms::session_check {

inline constexpr const char* CONSEIL =
    "Réinstallez le pilote ODBC SQLite (paquets libsqliteodbc et unixodbc : sudo apt-get install --reinstall "
    "libsqliteodbc unixodbc) et vérifiez qu'il est déclaré sous le nom SQLite3 dans /etc/odbcinst.ini.";

// Where the checks' lines go: the program's journal; tests put a recorder here.
struct Journal {
  std::function<void(const std::string&)> info;
  std::function<void(const std::string&)> erreur;
};
Journal& journal();

// Logs the previous run's end and trace, tests the driver; false when the driver failed (the arbiter told).
bool controler_pilote(wxWindow* frame, const std::string& trace);

// The files whose test reported no crash, in their order; the others are reported.
std::vector<std::string> controler_fichiers(wxWindow* frame, const std::vector<std::string>& fichiers);

// At start-up after an abnormal end: the driver check, then the trace's first line in the status bar.
void controler_session(wxWindow* frame, const std::string& trace);

}  // namespace qovi::forms::session_check
