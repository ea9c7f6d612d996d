#include "QtMessageBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <optional>

namespace platform {
namespace {

// The result of exec() when the box was answered by a gesture, not a button.
constexpr int kAnsweredByGesture = -1;
// A line wider than this wraps even when one line was asked for, so that the
// box stays within every screen's width.
constexpr int kWidestSingleLinePixels = 640;
// Room a window manager's title bar takes beside the caption: the window
// menu icon, three buttons and the padding around them.
constexpr int kTitleBarDecorationPixels = 160;

// Esc and the title bar's close button answer as AnswerTo says; QMessageBox
// alone would turn both into a click on a box's only button, and an OK-only
// box could not tell OK apart from a close, as the calendar checks need.
class Box final : public QMessageBox {
 public:
  Box(BoxKind kind, Icon icon, const QString& caption, const QString& text, QWidget* owner)
      : QMessageBox(icon, caption, text, QMessageBox::NoButton, owner), kind_(kind) {}

  // Set when a gesture answered the box.
  std::optional<BoxAnswer> GestureAnswer() const { return gestureAnswer_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      Answer(BoxGesture::Escape);
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    Answer(BoxGesture::TitleBarClose);
  }
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
      raise();
      activateWindow();
    }
  }

 private:
  void Answer(BoxGesture gesture) {
    gestureAnswer_ = AnswerTo(kind_, gesture);
    done(kAnsweredByGesture);
  }

  BoxKind kind_;
  std::optional<BoxAnswer> gestureAnswer_;
};

// QMessageBox sizes itself to its text and ignores a minimum width; a spacer
// across its layout keeps it wide enough for the whole caption.
void KeepCaptionWhole(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const int width =
      QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + kTitleBarDecorationPixels;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

QMessageBox::Icon IconOf(BoxKind kind) {
  switch (kind) {
    case BoxKind::Information:
    case BoxKind::FloppyQuestion:
      return QMessageBox::Information;
    case BoxKind::Error:
      return QMessageBox::Critical;
    case BoxKind::Plain:
    case BoxKind::System:
      return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

// QMessageBox wraps any text wider than about 500 pixels. A label at least as
// wide as its one line makes the box grow instead.
void KeepTextOnOneLine(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return;
  label->setWordWrap(false);
  label->setMinimumWidth(std::min(label->sizeHint().width(), kWidestSingleLinePixels));
}

}  // namespace

BoxAnswer QtMessageBoxes::Show(const BoxRequest& request) {
  QWidget* owner = owner_ ? owner_.data() : QApplication::activeWindow();
  Box box(request.kind, IconOf(request.kind), request.caption, request.text, owner);
  box.setTextFormat(Qt::PlainText);
  if (request.lines == TextLines::One) KeepTextOnOneLine(box);
  // Above a top-most owner; and with no window of ours under it (a program
  // that stops before its window shows) above every window, where another
  // program's top-most window cannot hide it.
  if (!owner || owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  KeepCaptionWhole(box);

  if (request.kind == BoxKind::FloppyQuestion) {
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    yes->setText(QObject::tr("&Yes"));
    box.button(QMessageBox::No)->setText(QObject::tr("&No"));
    box.setDefaultButton(yes);
    const int result = box.exec();
    if (const auto answer = box.GestureAnswer()) return *answer;
    return result == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
  }

  QPushButton* ok = box.addButton(QMessageBox::Ok);
  if (request.kind == BoxKind::Plain || request.kind == BoxKind::Information) {
    ok->setText(QObject::tr("&OK"));
  }
  box.setDefaultButton(ok);
  const int result = box.exec();
  if (const auto answer = box.GestureAnswer()) return *answer;
  return result == QMessageBox::Ok ? BoxAnswer::Ok : BoxAnswer::Closed;
}

}  // namespace platform
