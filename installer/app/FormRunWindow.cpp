#include "FormRunWindow.h"

#include <QWindow>

#include "Ddeform.h"

namespace install {

namespace {

QString FromUtf8(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

}  // namespace

std::string FormRunWindow::TargetDirectoryText() const {
  return form_.DirName->text().toStdString();
}

void FormRunWindow::SetTargetDirectoryText(const std::string& text) {
  form_.DirName->setText(FromUtf8(text));
}

std::string FormRunWindow::GroupTitleText() const {
  return form_.GroupTitle->text().toStdString();
}

void FormRunWindow::SetStayOnTop(bool onTop) {
  Qt::WindowFlags flags = form_.windowFlags();
  if (flags.testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  // Told to the live window: setWindowFlags would destroy and re-create it,
  // unmapped and unpainted, in the middle of the run.
  form_.overrideWindowFlags(flags);
  if (QWindow* native = form_.windowHandle()) native->setFlags(flags);
}

void FormRunWindow::ShowGauge(bool shown) {
  form_.Gauge1->setVisible(shown);
}

void FormRunWindow::ShowProgress(int percent) {
  form_.Gauge1->setValue(percent);
}

void FormRunWindow::ShowStatus(const std::string& text) {
  form_.Panel1->ShowStatus(FromUtf8(text));
}

bool FormRunWindow::AskForFloppy(const std::string& text) {
  const BusyCursor::Lifted arrow(cursor_);
  return boxes_.FloppyQuestion(FromUtf8(text));
}

bool FormRunWindow::AskYesNo(const std::string& text) {
  const BusyCursor::Lifted arrow(cursor_);
  return boxes_.Show({platform::BoxKind::FloppyQuestion, plainCaption_, FromUtf8(text)}) ==
         platform::BoxAnswer::Yes;
}

void FormRunWindow::ShowPlain(const std::string& text) {
  const BusyCursor::Lifted arrow(cursor_);
  boxes_.Plain(plainCaption_, FromUtf8(text));
}

void FormRunWindow::ShowInformation(const std::string& text) {
  const BusyCursor::Lifted arrow(cursor_);
  boxes_.Information(FromUtf8(text));
}

void FormRunWindow::ShowFinished() {
  form_.CreateButton->hide();
  form_.Button2->setFocus();
  // How the run ended, where a reader now is.
  form_.TellReader(form_.Panel1->text());
}

}  // namespace install
