// A ReaderNews for tests: each piece of news told, with the control it went
// through, in order.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "ReaderAnnouncer.h"

namespace platform {

struct ToldNews {
  QPointer<QWidget> control;
  QString news;
};

class RecordedReaderNews final : public ReaderNews {
 public:
  // `record` outlives this.
  explicit RecordedReaderNews(std::vector<ToldNews>& record) : record_(record) {}

  void TellThrough(QWidget& control, const QString& news) override {
    record_.push_back({&control, news});
  }

 private:
  std::vector<ToldNews>& record_;
};

}  // namespace platform
