// The installer's main window and its handlers.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include <sys/types.h>

#include "InstallerState.h"
#include "MessageBoxes.h"
#include "ProgManLink.h"

inline const QString kApplicationTitle = QStringLiteral("installation windows");

class TForm1 final : public QMainWindow {
  Q_OBJECT

 public:
  // `programPath`: the running installer's own full path; its directory is the
  // first floppy.
  TForm1(platform::MessageBoxes& boxes, progman_link::Conversation& conversation,
         const QString& programPath, QWidget* parent = nullptr);

  // FormCreate found no settings file: the program ends with exit code 0
  // without showing the window.
  bool EndProgramRequested() const { return endProgramRequested_; }
  const installer::TInstallerState& State() const { return state_; }

  void FormCreate();
  void CreateButtonClick();
  void Button2Click();
  void Close1Click();
  void Message1Click();

  // Designer names of the controls.
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* DirName;
  QLineEdit* GroupTitle;
  QLabel* Panel1;
  QProgressBar* Gauge1;
  QPushButton* CreateButton;
  QPushButton* Button2;
  QMenu* File1;
  QAction* Close1;
  QMenu* Help1;
  QAction* Message1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Cursor { Arrow, HourGlass };

  void CreateControls();
  void OpenConversationAtLoad();
  void SetCursor(Cursor cursor);
  void SetStayOnTop(bool onTop);
  void SetGaugeProgress(int value);
  void ShowPlain(const QString& text);

  // The two halves of an installation run; false when the run ends there.
  bool CopyFloppies();
  void CreateProgramGroup();
  bool TargetDirectoryAcceptable(const std::string& targetDir);
  void CopyFloppyPass(const std::string& targetDir);
  void CopyOneFile(const std::string& sourcePath, const std::string& targetPath,
                   mode_t permissions);
  std::string ExpandedTargetName(const std::string& floppyName) const;
  bool Execute(const std::string& command);

  platform::MessageBoxes& boxes_;
  progman_link::Conversation& conversation_;
  QString programPath_;
  installer::TInstallerState state_;
  bool endProgramRequested_ = false;
  bool cursorBusy_ = false;
};
