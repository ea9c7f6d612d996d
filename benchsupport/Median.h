// The median of a benchmark's samples: the middle one of an odd count, the
// upper middle one of an even count.
#pragma once

#include <algorithm>
#include <vector>

namespace bench {

template <typename T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace bench
