#include "FloppySet.h"

#include <algorithm>
#include <charconv>

#include "TextLines.h"
#include "Utf8Text.h"

namespace installer {
namespace {

constexpr std::string_view kIdPrefix = "DISK";
constexpr std::string_view kIdSuffix = ".ID";
constexpr std::string_view kSetKey = "set=";
constexpr std::string_view kDiskKey = "disk=";
constexpr std::string_view kChecksumsKey = "checksums=";
constexpr std::string_view kLabelKey = "label=";
constexpr std::size_t kHexDigestCharacters = 64;

std::optional<unsigned> Number(std::string_view digits) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string DiskIdName(unsigned number) {
  return std::string(kIdPrefix) + std::to_string(number) + std::string(kIdSuffix);
}

std::optional<unsigned> DiskNumberOfIdName(std::string_view name) {
  if (name.size() <= kIdPrefix.size() + kIdSuffix.size()) return std::nullopt;
  if (!EqualsIgnoringAsciiCase(name.substr(0, kIdPrefix.size()), kIdPrefix) ||
      !EqualsIgnoringAsciiCase(name.substr(name.size() - kIdSuffix.size()), kIdSuffix)) {
    return std::nullopt;
  }
  return Number(name.substr(kIdPrefix.size(), name.size() - kIdPrefix.size() - kIdSuffix.size()));
}

std::optional<DiskId> ParseDiskId(std::string_view text) {
  std::optional<std::string> set;
  std::optional<unsigned> number;
  std::string checksumList;
  std::string label;
  ForEachLine(text, [&](std::string_view line, std::size_t) {
    if (line.starts_with(kSetKey)) set = std::string(line.substr(kSetKey.size()));
    if (line.starts_with(kDiskKey)) number = Number(line.substr(kDiskKey.size()));
    if (line.starts_with(kChecksumsKey)) checksumList = line.substr(kChecksumsKey.size());
    if (line.starts_with(kLabelKey)) label = line.substr(kLabelKey.size());
    return true;
  });
  if (!set || set->empty() || !number) return std::nullopt;
  return DiskId{*set, *number, checksumList, label};
}

bool IsChecksumListName(std::string_view name) {
  return EqualsIgnoringAsciiCase(name, kChecksumListName);
}

bool IsSetFile(std::string_view name) {
  return IsChecksumListName(name) || DiskNumberOfIdName(name).has_value();
}

std::optional<std::string> ListedName(const ChecksumList& list, std::string_view name,
                                      const std::vector<std::string>& namesOnFloppy) {
  if (list.contains(name)) return std::string(name);
  std::optional<std::string> found;
  for (const auto& [listed, digest] : list) {
    if (!EqualsIgnoringAsciiCase(listed, name)) continue;
    const bool anothersExactly =
        std::find(namesOnFloppy.begin(), namesOnFloppy.end(), listed) != namesOnFloppy.end();
    if (anothersExactly) continue;
    if (found) return std::nullopt;  // two entries it could be: neither is known to be it
    found = listed;
  }
  return found;
}

quelin::Result<ChecksumList> ParseChecksumList(std::string_view text) {
  ChecksumList list;
  std::size_t badLine = 0;
  ForEachLine(text, [&](std::string_view line, std::size_t number) {
    if (line.empty() || line.starts_with('#')) return true;
    const auto digest = DigestFromHex(line.substr(0, kHexDigestCharacters));
    const std::string_view rest =
        line.size() > kHexDigestCharacters ? line.substr(kHexDigestCharacters) : std::string_view();
    if (!digest || rest.size() < 3 || rest[0] != ' ' || (rest[1] != ' ' && rest[1] != '*')) {
      badLine = number;
      return false;
    }
    list.insert_or_assign(std::string(rest.substr(2)), *digest);
    return true;
  });
  if (badLine > 0) {
    return quelin::Fail(std::string(kChecksumListName) + ": line " + std::to_string(badLine) +
                        " is not a checksum and a file name");
  }
  return list;
}

}  // namespace installer
