#include "brislog_vue.h"
#include "systeme/toolkit_locale.h"

int main(int argc, char** argv) {
  return vizlog::main(argc, argv, [] { common3::ui::installer_langue(); });
}
