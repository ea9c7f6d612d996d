// The real `install` program: start-up rules seen from outside, with its
// boxes answered through the INSTALL_AUTO_ANSWER_BOXES seam.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kExitLimitMs = 20000;

class InstallProcess : public ::testing::Test {
 protected:
  InstallProcess() {
    // The program's own directory is the floppy: run a copy that lives there.
    program_ = QDir(floppy_.path()).filePath("install");
    QFile::copy(INSTALL_PROGRAM, program_);
    QFile::setPermissions(program_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  void Start(QProcess& process) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("INSTALL_AUTO_ANSWER_BOXES", "1");
    env.insert("XDG_RUNTIME_DIR", runtime_.path());  // lock and ProgMan socket
    env.insert("PATH", "/usr/bin:/bin");             // no ProgMan to start
    process.setProcessEnvironment(env);
    process.setReadChannel(QProcess::StandardError);  // where the seam reports boxes
    process.start(program_, {});
    ASSERT_TRUE(process.waitForStarted());
  }

  void WriteSettings(const QByteArray& text) {
    QFile file(QDir(floppy_.path()).filePath("INSTALL.INI"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QTemporaryDir floppy_, runtime_;
  QString program_;
};

TEST_F(InstallProcess, MissingSettingsFileShowsItsMessageAndEndsWithZero) {
  QProcess install;
  Start(install);
  ASSERT_TRUE(install.waitForFinished(kExitLimitMs));
  EXPECT_EQ(install.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(install.exitCode(), 0);
  EXPECT_EQ(QString::fromUtf8(install.readAllStandardError()).trimmed(),
            "box: install: Installation was impossible , INSTALL.INI is not on floppy !!");
}

TEST_F(InstallProcess, SecondInstanceIsRefusedAndTheFirstGoesOn) {
  // The first instance reports a box from FormCreate, so its lock is held by then.
  WriteSettings("[Install]\nNumberOfFloppys=x\n");
  QProcess first;
  Start(first);
  ASSERT_TRUE(first.waitForReadyRead(kExitLimitMs));
  EXPECT_TRUE(first.readAllStandardError().contains("'x' is not a valid integer value."));

  QProcess second;
  Start(second);
  ASSERT_TRUE(second.waitForFinished(kExitLimitMs));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(QString::fromUtf8(second.readAllStandardError()).trimmed(),
            "box: Installation sous Windows: Application déja active !!!");
  EXPECT_EQ(first.state(), QProcess::Running);

  // A lock left by an installer that died does not block the next one.
  first.kill();
  ASSERT_TRUE(first.waitForFinished(kExitLimitMs));
  QFile::remove(QDir(floppy_.path()).filePath("INSTALL.INI"));
  QProcess third;
  Start(third);
  ASSERT_TRUE(third.waitForFinished(kExitLimitMs));
  EXPECT_EQ(third.exitCode(), 0);
  EXPECT_TRUE(third.readAllStandardError().contains("INSTALL.INI is not on floppy"));
}

}  // namespace
