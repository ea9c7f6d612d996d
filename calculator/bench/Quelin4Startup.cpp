// QUELIN4's start-up as main.cpp does it, ending at the first paint.
#include "DesktopApplication.h"
#include "DisplayCheck.h"
#include "FirstPaint.h"
#include "Quelin4Program.h"

int main(int argc, char** argv) {
  if (platform::ReportMissingDisplay("QUELIN4")) return platform::kNoDisplayExitCode;
  platform::DesktopApplication application(argc, argv);
  quelin4::Quelin4Program program;
  return ShowUntilFirstPaint(program.Form());
}
