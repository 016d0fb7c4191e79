// An ODBC driver that dies of a memory fault as soon as the driver manager calls it: what a broken Access
// driver does to the process that loads it. Loaded only by the children of the driver-test tests.
#include <signal.h>

extern "C" {

[[noreturn]] static void planter() {
  ::raise(SIGSEGV);
  __builtin_trap();
}

__attribute__((visibility("default"))) short SQLAllocHandle(short, void*, void**) { planter(); }
__attribute__((visibility("default"))) short SQLAllocEnv(void**) { planter(); }
__attribute__((visibility("default"))) short SQLAllocConnect(void*, void**) { planter(); }
__attribute__((visibility("default"))) short SQLDriverConnect(void*, void*, unsigned char*, short,
                                                              unsigned char*, short, short*, unsigned short) {
  planter();
}
__attribute__((visibility("default"))) short SQLConnect(void*, unsigned char*, short, unsigned char*, short,
                                                        unsigned char*, short) {
  planter();
}
}
