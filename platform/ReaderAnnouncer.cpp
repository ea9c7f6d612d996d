#include "ReaderAnnouncer.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QEvent>
#include <QVariantMap>
#include <QWidget>
#include <utility>

namespace platform {
namespace {

// The name Qt's bridge gives its connection to the accessibility bus, and
// the AT-SPI names of what is sent on it.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString kObjectEvents = QStringLiteral("org.a11y.atspi.Event.Object");
const QString kPropertyChange = QStringLiteral("PropertyChange");
const QString kNameProperty = QStringLiteral("accessible-name");
// What a name change without a text carries in the text's place.
constexpr int kNoText = 0;

QDBusMessage NameChange(const QString& path, const QVariant& told) {
  QDBusMessage change = QDBusMessage::createSignal(path, kObjectEvents, kPropertyChange);
  change << kNameProperty << 0 << 0 << QVariant::fromValue(QDBusVariant(told)) << QVariantMap{};
  return change;
}

class AccessibilityBusNews final : public ReaderNews {
 public:
  void TellThrough(QWidget& control, const QString& news) override {
    QDBusConnection bus(kBridgeConnection);
    if (!bus.isConnected()) return;
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&control);
    if (reader == nullptr) return;
    // The object's path as the bridge names it.
    const QString path = kObjectPathPrefix + QString::number(QAccessible::uniqueId(reader));
    bus.send(NameChange(path, news));
    bus.send(NameChange(path, kNoText));
  }
};

}  // namespace

std::unique_ptr<ReaderNews> NewsOnTheAccessibilityBus() {
  return std::make_unique<AccessibilityBusNews>();
}

ReaderAnnouncer::ReaderAnnouncer(QWidget& window)
    : QObject(&window), window_(window), news_(NewsOnTheAccessibilityBus()) {
  window_.installEventFilter(this);
}

void ReaderAnnouncer::Announce(const QString& news) {
  if (window_.isActiveWindow()) {
    pending_.clear();
    Tell(news);
  } else {
    pending_ = news;
  }
}

bool ReaderAnnouncer::eventFilter(QObject* watched, QEvent* event) {
  // Qt gives the window's control its focus back, and tells readers, only
  // after the window has heard it is active: the news follows that.
  if (watched == &window_ && event->type() == QEvent::WindowActivate && !pending_.isEmpty()) {
    QMetaObject::invokeMethod(this, &ReaderAnnouncer::TellPending, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void ReaderAnnouncer::TellPending() {
  if (pending_.isEmpty() || !window_.isActiveWindow()) return;
  Tell(std::exchange(pending_, QString()));
}

void ReaderAnnouncer::Tell(const QString& news) {
  QWidget* focus = window_.focusWidget();  // or the last control that had it
  news_->TellThrough(focus != nullptr && focus->isVisible() ? *focus : window_, news);
}

void ReaderAnnouncer::SetNews(std::unique_ptr<ReaderNews> news) {
  news_ = std::move(news);
}

}  // namespace platform
