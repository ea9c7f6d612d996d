// Readable commands in test failure messages.
#pragma once

#include <ostream>

#include "CommandText.h"

namespace progman::protocol {

inline void PrintTo(const Command& command, std::ostream* os) {
  *os << command.name << '{';
  for (const std::string& argument : command.arguments) *os << '<' << argument << '>';
  *os << '}';
}

}  // namespace progman::protocol
