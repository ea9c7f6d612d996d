/*
 * Cuts a byte stream into lines across calls, holding the unfinished tail in partial_ and refusing
 * for good after one overlong line.
 */
#include "ControlLines.h"

namespace quelin4 {

namespace {

quelin::Error Overrun() {
  return quelin::Fail("a line of more than " + std::to_string(ControlLines::kMaxLineBytes) +
                      " bytes");
}

}  // namespace

quelin::Status<> ControlLines::Take(std::string_view bytes, std::vector<std::string>& lines) {
  if (overrun_) return Overrun();
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    // Tested before the append and without the '\n': 60 bytes held and 5 more make 65, refused; 64
    // pass.
    if (partial_.size() + piece.size() > kMaxLineBytes) {
      overrun_ = true;
      partial_.clear();
      return Overrun();
    }
    partial_.append(piece);
    if (end == std::string_view::npos) break;
    lines.push_back(std::move(partial_));
    partial_.clear();
    bytes.remove_prefix(end + 1);
  }
  return quelin::Done{};
}

}  // namespace quelin4
