// The one rule by which every form tells a file's kind from its name.
#pragma once

#include <string_view>

namespace quelin {

// Whether the name ends in the extension (".pdf"), letter case aside: a
// file saved as MOON.PDF or moon.Ics is what its name says.
bool HasExtension(std::string_view path, std::string_view extension);

}  // namespace quelin
