// The data the copy benchmarks expand: program-like bytes, repeats at many
// distances and some noise, always the same.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace bench {

inline std::vector<std::uint8_t> ProgramLikeData(std::size_t bytes) {
  std::mt19937 gen(11);
  std::vector<std::uint8_t> data;
  data.reserve(bytes);
  while (data.size() < bytes) {
    if (data.size() > 4096 && gen() % 3 == 0) {
      const std::size_t distance = 1 + gen() % 4000;
      const std::size_t length = 3 + gen() % 30;
      for (std::size_t k = 0; k < length; ++k) data.push_back(data[data.size() - distance]);
    } else {
      data.push_back(static_cast<std::uint8_t>(gen() % 64 + 32));
    }
  }
  data.resize(bytes);
  return data;
}

}  // namespace bench
