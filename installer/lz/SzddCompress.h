// Our own SZDD writer: builds the floppies and the test fixtures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace lz {

class CompressError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole compressed file: header (with `missingChar`, 0 for none) and LZSS
// stream. Throws CompressError for data longer than the header can record.
std::vector<std::uint8_t> CompressSzdd(std::span<const std::uint8_t> data, char missingChar);

// The character recorded for a file of this name: its last character, which
// must be a printable ASCII character. Throws CompressError otherwise.
char MissingCharFor(const std::string& fileName);

// The conventional compressed name: the last character replaced by '_'.
std::string CompressedNameFor(const std::string& fileName);

// Compresses `input` into `output`, recording the last character of the
// input's file name. Throws CompressError with a clear message on failure.
void CompressSzddFile(const std::filesystem::path& input, const std::filesystem::path& output);

}  // namespace lz
