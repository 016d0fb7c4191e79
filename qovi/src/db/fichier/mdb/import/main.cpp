// The converter program: reads one Access file with libmdb into a new SQLite file. It runs as a child of the
// programs, under their limits, so that a damaged file costs only this process.
#include <exception>
#include <iostream>

#include "fichier/mdb/lecture_mdb.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cout << "usage : qovi_import_access <fichier Access> <nouveau fichier>" << std::endl;
    return 2;
  }
  try {
    qovi::db::convertir_mdb(argv[1], argv[2]);
    return 0;
  } catch (const std::exception& e) {
    std::cout << e.what() << std::endl;
    return 2;
  }
}
