#include "FloppySet.h"

#include <charconv>

#include "Utf8Text.h"

namespace installer {
namespace {

constexpr std::string_view kIdPrefix = "DISK";
constexpr std::string_view kIdSuffix = ".ID";
constexpr std::string_view kSetKey = "set=";
constexpr std::string_view kDiskKey = "disk=";
constexpr std::size_t kHexDigestCharacters = 64;

std::optional<unsigned> Number(std::string_view digits) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

// Calls `onLine` for each line without its CR LF or LF end, with its number from 1.
template <typename OnLine>
quelin::Status<> ForEachLine(std::string_view text, OnLine&& onLine) {
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (const auto done = onLine(line, ++number); !done) return done;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return quelin::Done{};
}

}  // namespace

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
  const auto read = ForEachLine(text, [&](std::string_view line, std::size_t) -> quelin::Status<> {
    if (line.starts_with(kSetKey)) set = std::string(line.substr(kSetKey.size()));
    if (line.starts_with(kDiskKey)) number = Number(line.substr(kDiskKey.size()));
    return quelin::Done{};
  });
  if (!read || !set || set->empty() || !number) return std::nullopt;
  return DiskId{*set, *number};
}

bool IsSetFile(std::string_view name) {
  return name == kChecksumListName || DiskNumberOfIdName(name).has_value();
}

quelin::Result<ChecksumList> ParseChecksumList(std::string_view text) {
  ChecksumList list;
  const auto read =
      ForEachLine(text, [&](std::string_view line, std::size_t number) -> quelin::Status<> {
        if (line.empty() || line.starts_with('#')) return quelin::Done{};
        const auto digest = DigestFromHex(line.substr(0, kHexDigestCharacters));
        const std::string_view rest = line.size() > kHexDigestCharacters
                                          ? line.substr(kHexDigestCharacters)
                                          : std::string_view();
        if (!digest || rest.size() < 3 || rest[0] != ' ' || (rest[1] != ' ' && rest[1] != '*')) {
          return quelin::Fail(std::string(kChecksumListName) + ": line " + std::to_string(number) +
                              " is not a checksum and a file name");
        }
        list.insert_or_assign(std::string(rest.substr(2)), *digest);
        return quelin::Done{};
      });
  if (!read) return read.error();
  return list;
}

}  // namespace installer
