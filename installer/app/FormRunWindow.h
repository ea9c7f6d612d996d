// The installer's window as an installation run sees it: its fields, gauge,
// status line and boxes, with the wait cursor for as long as the run lives.
#pragma once

#include <QString>

#include "BusyCursor.h"
#include "InstallRun.h"
#include "MessageBoxes.h"
#include "ProgManLink.h"
#include "RunPainter.h"

namespace install {

class TForm1;

class FormRunWindow final : public installer::RunWindow {
 public:
  // `plainCaption`: the caption of the plain messages, the program's own name.
  FormRunWindow(TForm1& form, RunPainter& painter, platform::MessageBoxes& boxes,
                QString plainCaption)
      : form_(form), painter_(painter), boxes_(boxes), plainCaption_(std::move(plainCaption)) {}

  std::string TargetDirectoryText() const override;
  void SetTargetDirectoryText(const std::string& text) override;
  std::string GroupTitleText() const override;
  void SetStayOnTop(bool onTop) override;
  void ShowGauge(bool shown) override;
  void ShowProgress(int percent) override;
  void ShowStatus(const std::string& text) override;
  bool PaintDue() const override { return painter_.Due(); }
  void PaintNow() override { painter_.PaintNow(); }
  bool AskForFloppy(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void ShowPlain(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  void ShowFinished() override;

 private:
  TForm1& form_;
  RunPainter& painter_;
  platform::MessageBoxes& boxes_;
  QString plainCaption_;
  BusyCursor cursor_;
};

}  // namespace install
