// QUELIN4 with its walk's clock in a test's hands, for the end-to-end tests
// that hear a walk step by step. It is QUELIN4's own main, and its file is
// named QUELIN4, so that the window, its start-up and everything named after
// the program's file are the program's; besides, it reads "tick" lines on
// its standard input (ControlInput), and the walk's timers never time out
// by themselves (WalkClock).
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "ControlInput.h"
#include "Quelin4Main.h"
#include "TForm1.h"
#include "WalkClock.h"

namespace {

// The status of a host whose test wrote what it cannot carry out.
constexpr int kRefusedExitCode = 2;

void PrepareForTicks(quelin4::TForm1& form) {
  auto* clock = new quelin4::WalkClock(form);  // the window owns both
  new quelin4::ControlInput(
      STDIN_FILENO, *clock,
      [](const std::string& why) {
        std::fprintf(stderr, "QUELIN4 tick host: %s\n", why.c_str());
        QCoreApplication::exit(kRefusedExitCode);
      },
      &form);
}

}  // namespace

int main(int argc, char** argv) {
  return quelin4::RunQuelin4(argc, argv, PrepareForTicks);
}
