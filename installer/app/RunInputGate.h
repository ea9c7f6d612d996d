// While an installation run holds the GUI thread, the window takes no clicks
// or keys: user input aimed at it is dropped, not kept for later, so a click
// made during the run never starts anything once the run is over. Boxes the
// run shows are other windows and take their input as usual.
#pragma once

#include <QObject>
#include <QWidget>

namespace install {

class RunInputGate final : public QObject {
  Q_OBJECT

 public:
  explicit RunInputGate(QWidget& window);
  // Input that arrived during the run and is still queued is delivered here
  // and dropped before the window takes input again.
  ~RunInputGate() override;

  RunInputGate(const RunInputGate&) = delete;
  RunInputGate& operator=(const RunInputGate&) = delete;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override;

 private:
  bool BelongsToWindow(QObject* target) const;

  QWidget& window_;
};

}  // namespace install
