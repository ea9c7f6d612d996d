// docs/command-line.md: the command's reference for the repository's
// readers, from the command table.
#pragma once

#include <string>

namespace quelin {

std::string MarkdownPage();

}  // namespace quelin
