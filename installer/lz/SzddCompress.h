// Our own SZDD writer: builds the floppies and the test fixtures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Result.h"

namespace lz {

// The whole compressed file: header (with `missingChar`, 0 for none) and LZSS
// stream; an error for data longer than the header can record.
quelin::Result<std::vector<std::uint8_t>> CompressSzdd(std::span<const std::uint8_t> data,
                                                       char missingChar);

// The character recorded for a file of this name: its last character, which
// must be a printable ASCII character; an error saying why otherwise.
quelin::Result<char> MissingCharFor(const std::string& fileName);

// The conventional compressed name: the last character replaced by '_'.
std::string CompressedNameFor(const std::string& fileName);

// Compresses `input` into `output`, recording the last character of the
// input's file name; a failure carries a clear message.
quelin::Status<> CompressSzddFile(const std::filesystem::path& input,
                                  const std::filesystem::path& output);

}  // namespace lz
