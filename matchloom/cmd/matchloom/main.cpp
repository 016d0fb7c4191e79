// matchloom: the command-line pairing engine.
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "cli.h"

namespace {

// Null until main points it at the root context's flag, which happens before either signal handler
// is installed.
std::atomic<bool>* interruptFlag = nullptr;

extern "C" void onInterrupt(int) {
  if (interruptFlag != nullptr) interruptFlag->store(true);
}

}  // namespace

int main(int argc, char** argv) {
  auto ctx = matchloom::Context::WithCancel();
  interruptFlag = ctx.Flag();
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  matchloom::cmd::setRootContext(ctx);

  std::ios::sync_with_stdio(false);
  matchloom::cmd::Args args(argv, argv + argc);
  int code = matchloom::cmd::run(args, std::cout, std::cerr);
  // _Exit runs no destructors and flushes no streams, so buffered output would be lost without
  // these calls.
  std::cout.flush();
  std::cerr.flush();
  std::_Exit(code);
}
