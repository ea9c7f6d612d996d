// The manual page quelin(1), in the man macros, from the command table.
#pragma once

#include <string>
#include <string_view>

namespace quelin {

// version and date ("2026-12-25") go into its title line.
std::string ManPage(std::string_view version, std::string_view date);

}  // namespace quelin
