// install: refuses a second instance, then shows the installer window.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <cstdio>
#include <memory>

#include "DdeClientConv.h"
#include "Ddeform.h"
#include "PrivateRuntimeDir.h"
#include "QtMessageBoxes.h"
#include "VersionOption.h"

namespace {

// Test seam for process-level tests: with INSTALL_AUTO_ANSWER_BOXES=1 every box
// is answered at once (OK, or Yes) and written to stderr instead of shown.
class AutoAnsweredBoxes final : public platform::MessageBoxes {
 public:
  platform::BoxAnswer Show(const platform::BoxRequest& box) override {
    std::fprintf(stderr, "box: %s: %s\n", qUtf8Printable(box.caption), qUtf8Printable(box.text));
    return box.kind == platform::BoxKind::FloppyQuestion ? platform::BoxAnswer::Yes
                                                         : platform::BoxAnswer::Ok;
  }
};

// In the same private directory as the ProgMan socket, so another account
// cannot create the lock before us.
QString LockFilePath() {
  const progman::RuntimeDirResult dir = progman::PrivateRuntimeDirectory();
  if (!dir.ok()) return {};
  return QDir(QString::fromStdString(dir.path)).filePath(QStringLiteral("quelin-install.lock"));
}

}  // namespace

int main(int argc, char** argv) {
  if (platform::PrintVersionWhenAsked(argc, argv, "install")) return 0;
  QApplication app(argc, argv);
  std::unique_ptr<platform::MessageBoxes> boxes;
  if (qEnvironmentVariable("INSTALL_AUTO_ANSWER_BOXES") == QLatin1String("1")) {
    boxes = std::make_unique<AutoAnsweredBoxes>();
  } else {
    boxes = std::make_unique<platform::QtMessageBoxes>();
  }

  // A lock left by an installer that died is stale (its process is gone) and
  // does not block; a running installer holds it however long it runs.
  QLockFile instanceLock(LockFilePath());
  instanceLock.setStaleLockTime(0);
  if (!instanceLock.tryLock(0)) {
    boxes->System(QStringLiteral("Installation sous Windows"),
                  QStringLiteral("Application déja active !!!"));
    return 0;
  }

  QApplication::setApplicationName(kApplicationTitle);
  const QString programPath = QCoreApplication::applicationFilePath();
  dde::TDdeClientConv conversation(QStringLiteral("ProgMan"), QString(),
                                   {QFileInfo(programPath).absolutePath()});
  TForm1 form(*boxes, conversation, programPath);
  if (form.EndProgramRequested()) return 0;
  if (auto* qtBoxes = dynamic_cast<platform::QtMessageBoxes*>(boxes.get())) {
    qtBoxes->SetOwner(&form);
  }
  form.show();
  return app.exec();
}
