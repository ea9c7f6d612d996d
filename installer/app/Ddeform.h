// The installer's main window and its handlers.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include <chrono>

#include "InstallerState.h"
#include "MessageBoxes.h"
#include "ProgManLink.h"
#include "RunPainter.h"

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
  // How often the window is repainted inside a file being copied (test seam).
  void SetPaintInterval(std::chrono::milliseconds interval) { painter_.SetInterval(interval); }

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
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void OpenConversationAtLoad();
  void ShowEmptyCaption();
  void ShowPlain(const QString& text);

  platform::MessageBoxes& boxes_;
  progman_link::Conversation& conversation_;
  QString programPath_;
  installer::TInstallerState state_;
  installer::RunPainter painter_{*this};
  bool endProgramRequested_ = false;
  bool running_ = false;
};
