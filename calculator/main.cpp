#include "DesktopApplication.h"
#include "DisplayCheck.h"
#include "Quelin4Program.h"
#include "VersionOption.h"

int main(int argc, char** argv) {
  if (platform::PrintVersionWhenAsked(argc, argv, "QUELIN4")) return 0;
  if (platform::ReportMissingDisplay("QUELIN4")) return platform::kNoDisplayExitCode;
  platform::DesktopApplication application(argc, argv);
  quelin4::Quelin4Program program;
  program.Form().show();
  return application.exec();
}
