#include "Quelin4Main.h"

#include "DesktopApplication.h"
#include "DisplayCheck.h"
#include "Quelin4Program.h"
#include "VersionOption.h"

namespace quelin4 {

int RunQuelin4(int argc, char** argv, const PrepareWindow& prepare) {
  if (platform::PrintVersionWhenAsked(argc, argv, "QUELIN4")) return 0;
  if (platform::ReportMissingDisplay("QUELIN4")) return platform::kNoDisplayExitCode;
  platform::DesktopApplication application(argc, argv);
  Quelin4Program program;
  if (prepare) prepare(program.Form());
  program.Form().show();
  return application.exec();
}

}  // namespace quelin4
