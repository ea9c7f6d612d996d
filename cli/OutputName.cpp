#include "OutputName.h"

#include <algorithm>
#include <cctype>

namespace quelin {

bool HasExtension(std::string_view path, std::string_view extension) {
  if (path.size() < extension.size()) return false;
  const std::string_view end = path.substr(path.size() - extension.size());
  return std::equal(
      end.begin(), end.end(), extension.begin(), extension.end(),
      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace quelin
