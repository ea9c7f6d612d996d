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

namespace platform {
namespace {

constexpr int kClosedWithoutButton = -1;
// A line wider than this wraps even when one line was asked for, so that the
// box stays within every screen's width.
constexpr int kWidestSingleLinePixels = 640;
// Room a window manager's title bar takes beside the caption: the window
// menu icon, three buttons and the padding around them.
constexpr int kTitleBarDecorationPixels = 160;

// A box with a single OK button still tells OK apart from Esc or the title
// bar's close button, as the calendar checks need; QMessageBox alone would
// turn both into a click on OK.
class Box final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      done(kClosedWithoutButton);
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    done(kClosedWithoutButton);
  }
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
      raise();
      activateWindow();
    }
  }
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
  Box box(IconOf(request.kind), request.caption, request.text, QMessageBox::NoButton, owner);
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
    return result == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
  }

  QPushButton* ok = box.addButton(QMessageBox::Ok);
  if (request.kind == BoxKind::Plain || request.kind == BoxKind::Information) {
    ok->setText(QObject::tr("&OK"));
  }
  box.setDefaultButton(ok);
  const int result = box.exec();
  return result == QMessageBox::Ok ? BoxAnswer::Ok : BoxAnswer::Closed;
}

}  // namespace platform
