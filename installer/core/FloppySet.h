// What our own floppy set says of itself (make-floppies.py writes it): every
// disk carries DISK<n>.ID with the set's name, the disk's number and its
// volume label (sets made before the label was named have none), and
// floppy 1 carries SHA256.SUM, every file of the set under its name after
// expansion with the SHA-256 of its expanded bytes, in the form `sha256sum -c`
// reads. The SZDD format has no checksum of its own. Sets without these files
// install as before.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Result.h"
#include "Sha256.h"

namespace installer {

inline constexpr std::string_view kChecksumListName = "SHA256.SUM";
// Both kinds of file are a few lines; anything longer is not ours.
inline constexpr std::size_t kMaxSetFileBytes = 64 * 1024;

struct DiskId {
  std::string set;
  unsigned number = 0;
  // The name of the checksum list the set carries on this disk, from its
  // "checksums=" line; empty when it names none.
  std::string checksumList{};
  // The disk's volume label, from its "label=" line; empty when it names none. A FAT
  // driver may show the label as an empty file of that name.
  std::string label{};
  bool operator==(const DiskId&) const = default;
};

// "DISK<n>.ID".
std::string DiskIdName(unsigned number);

// The number in a name "DISK<n>.ID" (letters in any case), or nullopt.
std::optional<unsigned> DiskNumberOfIdName(std::string_view name);

// An id file's "set=<name>" and "disk=<n>" lines (and "checksums=<name>" where
// the disk carries the list, "label=<label>" where it names its label); nullopt
// without either of the first two.
std::optional<DiskId> ParseDiskId(std::string_view text);

// The id files and the list belong to the set, not to the package: they are
// never copied. Their names are told without regard to letter case, as the
// floppy's FAT file system tells them.
bool IsSetFile(std::string_view name);
bool IsChecksumListName(std::string_view name);

using ChecksumList = std::map<std::string, Sha256Digest, std::less<>>;

// The list's entry for a file of the floppy whose expanded name is `name`: the
// entry of that name, else the one entry that differs from it in letter case
// alone (a FAT floppy may show its names in capitals) and that no other file
// of `namesOnFloppy` (expanded names) has exactly. nullopt when none is.
std::optional<std::string> ListedName(const std::map<std::string, Sha256Digest, std::less<>>& list,
                                      std::string_view name,
                                      const std::vector<std::string>& namesOnFloppy);

// Lines "<64 hexadecimal digits>  <name>" (a '*' in place of the second blank
// for binary mode); blank lines and '#' comments are skipped. Anything else is
// an error naming its line.
quelin::Result<ChecksumList> ParseChecksumList(std::string_view text);

}  // namespace installer
