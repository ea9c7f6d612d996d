// install: runs from a private copy of itself, refuses a second instance, then
// shows the installer window.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <memory>
#include <optional>

#include "Ddeform.h"
#include "DesktopApplication.h"
#include "DisplayCheck.h"
#include "ErrorBox.h"
#include "InstallPaths.h"
#include "InstallRecord.h"
#include "InstallerStart.h"
#include "InstanceLock.h"
#include "KillAtStep.h"
#include "PrivateCopy.h"
#include "PrivateRuntimeDir.h"
#include "ProgManLink.h"
#include "QtMessageBoxes.h"
#include "RemoveCommand.h"
#include "UserPaths.h"
#include "VersionOption.h"

namespace {

using install::kApplicationTitle;

constexpr int kLockFailedExitCode = 1;

// Test seam for process-level tests: with INSTALL_AUTO_ANSWER_BOXES=1 every box
// is answered at once (OK, or Yes) and written to stderr instead of shown.
// A run that keeps asking (a floppy never put in place) is answered No after
// kMostYes questions, so a test ends instead of looping.
class AutoAnsweredBoxes final : public platform::MessageBoxes {
 public:
  platform::BoxAnswer Show(const platform::BoxRequest& box) override {
    std::fprintf(stderr, "box: %s: %s\n", qUtf8Printable(box.caption), qUtf8Printable(box.text));
    if (box.kind != platform::BoxKind::FloppyQuestion) return platform::BoxAnswer::Ok;
    return ++questions_ <= kMostYes ? platform::BoxAnswer::Yes : platform::BoxAnswer::No;
  }

 private:
  static constexpr int kMostYes = 20;
  int questions_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (platform::PrintVersionWhenAsked(argc, argv, "install")) return 0;
  if (const auto removed = install::RunRemoveCommandWhenAsked(argc, argv)) return *removed;
  // Before the private copy is made: without a display there is nothing to run it for.
  if (platform::ReportMissingDisplay("install")) return platform::kNoDisplayExitCode;
  // The lock lives in the same private directory as the ProgMan socket, so
  // another account cannot take it before us.
  const quelin::Result<std::string> runtimeDir = progman::protocol::PrivateRuntimeDirectory();
  std::optional<install::KillAtStep> killSwitch = install::KillAtStep::FromEnvironment();
  const installer::StepWatch steps = killSwitch ? killSwitch->Watch() : installer::StepWatch();
  const install::InstallerStart start = install::StartInstaller(runtimeDir, argv, steps);
  const install::PrivateCopyRemoval removeCopyAtExit(start.privateCopy);
  installer::LeaveFloppy(start.FloppyDir(), quelin::HomeDirectory());
  // While the window is up; gone (and stopped) before the private copy is.
  std::optional<installer::CompanionCopy> companions = install::StartCompanionCopy(start);
  if (companions) installer::TellStep(steps, "ProgMan's copy started");

  platform::DesktopApplication app(argc, argv);
  std::unique_ptr<platform::MessageBoxes> boxes;
  if (qEnvironmentVariable("INSTALL_AUTO_ANSWER_BOXES") == QLatin1String("1")) {
    boxes = std::make_unique<AutoAnsweredBoxes>();
  } else {
    boxes = std::make_unique<platform::QtMessageBoxes>();
  }

  if (!runtimeDir.ok()) {
    platform::ShowError(*boxes, kApplicationTitle, runtimeDir.error());
    return kLockFailedExitCode;
  }
  const auto instanceLock =
      installer::InstanceLock::Take(*runtimeDir + "/" + installer::kInstanceLockFileName);
  if (!instanceLock) {
    if (instanceLock.error().kind == installer::LockFailure::HeldByOtherInstaller) {
      boxes->System(QStringLiteral("Installation sous Windows"),
                    QStringLiteral("Application déja active !!!"));
      return 0;
    }
    platform::ShowError(*boxes, kApplicationTitle, quelin::Fail(instanceLock.error().message));
    return kLockFailedExitCode;
  }
  installer::TellStep(steps, "instance lock taken");
  // No other installer runs now: what a killed one left of a record it never finished goes.
  installer::RemoveLeftoversInRecordsDirectory(installer::RecordsDirectory());

  QApplication::setApplicationName(kApplicationTitle);
  // ProgMan from the private copy; from the floppy only when it could not be copied.
  progman_link::TDdeClientConv conversation(
      progman_link::ProgManServiceName(), QString(),
      {QString::fromStdString(start.programDir), QString::fromStdString(start.FloppyDir())});
  conversation.WatchSteps(steps);
  install::TForm1 form(*boxes, conversation, QString::fromStdString(start.floppyProgram),
                       companions ? &*companions : nullptr);
  form.SetInstallerProgram(QCoreApplication::applicationFilePath());
  form.WatchSteps(steps);
  if (form.EndProgramRequested()) return 0;
  if (auto* qtBoxes = dynamic_cast<platform::QtMessageBoxes*>(boxes.get())) {
    qtBoxes->SetOwner(&form);
  }
  form.show();
  return app.exec();
}
