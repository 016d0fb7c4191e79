#include "brislog_vue.h"

int main(int argc, char** argv) { return vizlog::main(argc, argv); }
