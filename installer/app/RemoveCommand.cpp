#include "RemoveCommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <string_view>

#include "ConversationForRun.h"
#include "InstallPaths.h"
#include "InstanceLock.h"
#include "PrivateCopy.h"
#include "PrivateRuntimeDir.h"
#include "ProgManLink.h"
#include "Removal.h"

namespace install {
namespace {

constexpr std::string_view kRemoveOption = "--remove";
constexpr int kRemovedExitCode = 0;
constexpr int kFailedExitCode = 1;
constexpr int kUsageExitCode = 2;

int Fail(const quelin::Error& error) {
  std::fprintf(stderr, "install: %s\n", error.message.c_str());
  if (!error.detail.empty()) std::fprintf(stderr, "  %s\n", error.detail.c_str());
  return kFailedExitCode;
}

}  // namespace

std::optional<int> RunRemoveCommandWhenAsked(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]) != kRemoveOption) return std::nullopt;
  if (argc != 3 || std::string_view(argv[2]).empty()) {
    std::fprintf(stderr, "usage: install --remove DIRECTORY\n");
    return kUsageExitCode;
  }
  QCoreApplication app(argc, argv);
  const quelin::Result<std::string> runtimeDir = progman::protocol::PrivateRuntimeDirectory();
  if (!runtimeDir) return Fail(runtimeDir.error());
  // Not while an installation runs.
  const auto lock =
      installer::InstanceLock::Take(*runtimeDir + "/" + installer::kInstanceLockFileName);
  if (!lock) {
    if (lock.error().kind == installer::LockFailure::HeldByOtherInstaller) {
      return Fail(quelin::Fail("an installation is running; remove when it has ended"));
    }
    return Fail(quelin::Fail(lock.error().message));
  }
  installer::RemoveLeftoversInRuntimeDirectory(*runtimeDir);
  // ProgMan is looked for beside this program, then where installations put it.
  progman_link::TDdeClientConv link(
      progman_link::ProgManServiceName(), QString(),
      {QFileInfo(QCoreApplication::applicationFilePath()).absolutePath(),
       QString::fromStdString(installer::SystemDirectory())});
  ConversationForRun conversation(link);
  const auto removed = installer::RemoveInstallation(
      installer::RecordsDirectory(), argv[2], conversation, installer::OtherFoldersOfThisSystem());
  if (!removed) return Fail(removed.error());
  std::fputs(installer::FormatRemovalReport(*removed).c_str(), stdout);
  return kRemovedExitCode;
}

}  // namespace install
