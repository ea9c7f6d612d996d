// Tells a screen reader news that appears away from the focus, such as new
// results, without moving the focus: the focused control's name becomes the
// news, which readers speak for the focused control, and at once its own name
// again, which they read when they come back to it.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QWidget;

namespace platform {

// Where the name changes that carry news go.
class ReaderNews {
 public:
  virtual ~ReaderNews() = default;
  // `control`'s name is `news` for a moment, then its own again.
  virtual void TellThrough(QWidget& control, const QString& news) = 0;
};

// The accessibility bus, on the program's own connection to it. Qt 6.4's
// bridge tells of a new name without the name (it sends the object, which
// Orca 43 cannot speak), so both changes are sent from here, each as readers
// expect it: the first with its text, the second without one, which tells
// them to read the control's name afresh. Nothing is sent without a bus.
std::unique_ptr<ReaderNews> NewsOnTheAccessibilityBus();

class ReaderAnnouncer final : public QObject {
  Q_OBJECT

 public:
  // Lives as long as `window`, which owns it; the news goes to the bus.
  explicit ReaderAnnouncer(QWidget& window);

  // `news` to the reader through the window's focused control (the window
  // itself when no shown control has the focus): now while the window is
  // active, else once it is again (after readers are told where its focus
  // is), where a reader is back; news told meanwhile replaces it.
  void Announce(const QString& news);
  // Where the news goes from now on (a test records it).
  void SetNews(std::unique_ptr<ReaderNews> news);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Tell(const QString& news);
  void TellPending();

  QWidget& window_;
  std::unique_ptr<ReaderNews> news_;
  QString pending_;  // for when the window is active again
};

}  // namespace platform
