// The installer's main window and its handlers.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSocketNotifier>

#include <chrono>
#include <utility>

#include "CompanionCopy.h"
#include "InstallerState.h"
#include "MessageBoxes.h"
#include "ProgManLink.h"
#include "RunPainter.h"
#include "RunSteps.h"
#include "StatusLine.h"

namespace platform {
class ReaderAnnouncer;
}

namespace install {

inline const QString kApplicationTitle = QStringLiteral("installation windows");

class TForm1 final : public QMainWindow {
  Q_OBJECT

 public:
  // `programPath`: the running installer's own full path; its directory is the
  // first floppy. `companions`: ProgMan still being copied off the floppy
  // beside the installer's private copy, or none; the conversation is opened
  // (and ProgMan started from the copy) once it is there.
  TForm1(platform::MessageBoxes& boxes, progman_link::Conversation& conversation,
         const QString& programPath, installer::PendingCopy* companions = nullptr,
         QWidget* parent = nullptr);

  // FormCreate found no settings file: the program ends with exit code 0
  // without showing the window.
  bool EndProgramRequested() const { return endProgramRequested_; }
  const installer::TInstallerState& State() const { return state_; }
  // The running installer's program, which a run copies beside the records of
  // installations so that removing needs no floppy (none when not told).
  void SetInstallerProgram(const QString& path) { state_.InstallerProgram = path.toStdString(); }
  // How often the window is repainted inside a file being copied (test seam).
  void SetPaintInterval(std::chrono::milliseconds interval) { painter_.SetInterval(interval); }
  // Told each moment the window and its runs pass (RunSteps.h).
  void WatchSteps(installer::StepWatch steps) { steps_ = std::move(steps); }

  // `news` to a screen reader through the focused control.
  void TellReader(const QString& news);

  void FormCreate();
  void CreateButtonClick();
  void Button2Click();
  void Close1Click();
  void Message1Click();

  // The controls by their designer names, each with its role.
  QLabel* Label1;             // caption (of DirName)
  QLabel* Label2;             // instructions
  QLabel* Label3;             // caption (of GroupTitle)
  QLineEdit* DirName;         // target
  QLineEdit* GroupTitle;      // group
  StatusLine* Panel1;         // status
  QProgressBar* Gauge1;       // progress
  QPushButton* CreateButton;  // INSTALL
  QPushButton* Button2;       // QUIT
  QMenu* File1;               // menu
  QAction* Close1;            // quit
  QMenu* Help1;               // menu
  QAction* Message1;          // about

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  // The automatic connect of the load, as soon as ProgMan's program is in place.
  void OpenConversationOnceCopied();
  void CompanionsCopied();
  void OpenConversationAtLoad();
  void ShowEmptyCaption();
  void ShowPlain(const QString& text);

  platform::MessageBoxes& boxes_;
  progman_link::Conversation& conversation_;
  QString programPath_;
  installer::PendingCopy* companions_;
  QSocketNotifier* companionsEnded_ = nullptr;
  bool conversationOpened_ = false;
  bool shown_ = false;
  installer::StepWatch steps_;
  installer::TInstallerState state_;
  RunPainter painter_{*this};
  platform::ReaderAnnouncer* announcer_ = nullptr;  // owned by the window
  bool endProgramRequested_ = false;
  bool running_ = false;
};

}  // namespace install
