// A fuzz target without libFuzzer: each input given, or each file of a folder
// given, is read whole and handed to the target once, so that every build
// compiles the targets and runs them over their seeds, and a property that
// does not hold aborts as it does under fuzzing.
//   <target>_replay INPUT_OR_FOLDER...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// Above the longest input any target meets in use (a floppy's worth of LZ file).
constexpr std::size_t kMaxInputBytes = 4 * 1024 * 1024;

// The files of each folder, sorted, and each file as it is; empty when one is neither.
bool CollectInputs(const std::string& given, std::vector<fs::path>& inputs) {
  std::error_code error;
  if (fs::is_regular_file(given, error)) {
    inputs.emplace_back(given);
    return true;
  }
  if (!fs::is_directory(given, error)) {
    std::fprintf(stderr, "replay: %s is neither a file nor a folder\n", given.c_str());
    return false;
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(given, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  }
  if (error) {
    std::fprintf(stderr, "replay: cannot read the folder %s: %s\n", given.c_str(),
                 error.message().c_str());
    return false;
  }
  std::sort(files.begin(), files.end());
  inputs.insert(inputs.end(), files.begin(), files.end());
  return true;
}

// The whole file in a buffer of its own exact length, so that the sanitizers
// see a read past its end; nothing when it cannot be read or is too long.
bool ReadInput(const fs::path& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "replay: cannot open %s\n", path.c_str());
    return false;
  }
  std::vector<char> buffer(kMaxInputBytes + 1);
  file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  const auto length = static_cast<std::size_t>(file.gcount());
  if (file.bad()) {
    std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
    return false;
  }
  if (length > kMaxInputBytes) {
    std::fprintf(stderr, "replay: %s is longer than %zu bytes\n", path.c_str(), kMaxInputBytes);
    return false;
  }
  bytes.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (!CollectInputs(argv[i], inputs)) return 1;
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "replay: no inputs (give files or folders of them)\n");
    return 1;
  }
  for (const fs::path& input : inputs) {
    std::vector<std::uint8_t> bytes;
    if (!ReadInput(input, bytes)) return 1;
    // The data of an empty vector may be null; libFuzzer always passes a valid pointer.
    const std::uint8_t none = 0;
    LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size());
  }
  std::printf("replayed %zu inputs\n", inputs.size());
  return 0;
}
