// The lines of the small text files the installer reads: INSTALL.INI, the
// set's id files and checksum list, the records of installations.
#pragma once

#include <cstddef>
#include <string_view>

namespace installer {

// Calls onLine(line, number) for each line of `text`, without its LF or CR LF
// end, numbered from 1, for as long as onLine returns true.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
  for (std::size_t number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!onLine(line, number) || end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

}  // namespace installer
