// A text as our SZDD writer stores it on a floppy, for tests that need a
// compressed floppy file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "SzddCompress.h"

namespace installer {

inline std::string CompressedText(const std::string& text, char missing) {
  const auto bytes =
      lz::CompressSzdd(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                       missing)
          .value();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace installer
