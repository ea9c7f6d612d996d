// The strip chart's memory: the last readings of both channels, oldest first,
// one per step of the time axis.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quelin4 {

struct TrendSample {
  float ch1 = 0;
  float ch2 = 0;
  // Which of the readings the program set (the values set between two steps)
  // this step recorded: 1 for the first, 0 before any.
  std::uint64_t reading = 0;
  bool operator==(const TrendSample&) const = default;
};

class TrendSamples {
 public:
  explicit TrendSamples(std::size_t capacity) : ring_(capacity) { assert(capacity > 0); }

  // Appends a reading; when full, the oldest one is dropped.
  void Record(TrendSample sample) {
    ring_[(start_ + size_) % ring_.size()] = sample;
    if (size_ < ring_.size()) {
      ++size_;
    } else {
      start_ = (start_ + 1) % ring_.size();
    }
    ++recorded_;
  }

  std::size_t Size() const { return size_; }
  // Readings recorded since creation, dropped ones included: the time axis position.
  std::uint64_t Recorded() const { return recorded_; }
  // index 0 is the oldest reading held.
  const TrendSample& At(std::size_t index) const {
    assert(index < size_);
    return ring_[(start_ + index) % ring_.size()];
  }
  const TrendSample& Newest() const { return At(size_ - 1); }

 private:
  std::vector<TrendSample> ring_;
  std::size_t start_ = 0;
  std::size_t size_ = 0;
  std::uint64_t recorded_ = 0;
};

}  // namespace quelin4
