// A test's commands to the tick host, one a line, taken from the bytes as
// they come: each line ends with '\n' and holds at most kMaxLineBytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Result.h"

namespace quelin4 {

class ControlLines {
 public:
  static constexpr std::size_t kMaxLineBytes = 64;

  // Appends to `lines`, in order and without their ends, the lines that
  // `bytes` completes; fails once a line runs past kMaxLineBytes, and from
  // then on takes nothing more.
  quelin::Status<> Take(std::string_view bytes, std::vector<std::string>& lines);
  // Whether a line has begun and not ended.
  bool InsideLine() const { return !partial_.empty(); }

 private:
  std::string partial_;
  bool overrun_ = false;
};

}  // namespace quelin4
