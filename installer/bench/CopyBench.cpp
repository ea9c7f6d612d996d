// Expanding floppy files through our copy routine next to libmspack's own
// file-to-file decompression of the same files.
#include <benchmark/benchmark.h>
#include <mspack.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CopyOneFile.h"
#include "SampleData.h"
#include "SzddCompress.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileBytes = 4 * 1024 * 1024;

struct Fixture {
  Fixture() {
    // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "install-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    source = dir / "DATA.BI_";
    const std::vector<std::uint8_t> compressed =
        lz::CompressSzdd(bench::ProgramLikeData(kFileBytes), 'N').value();
    // Closed when the constructor ends, so the whole compressed file is written out before a
    // benchmark opens it.
    std::ofstream out(source, std::ios::binary);
    out.write(reinterpret_cast<const char*>(compressed.data()),
              static_cast<std::streamsize>(compressed.size()));
  }
  ~Fixture() { fs::remove_all(dir); }
  fs::path dir;
  fs::path source;
};

// Built on the first call and shared by both benchmarks, which call it before their loops:
// generating and compressing the data is never timed.
Fixture& Files() {
  static Fixture fixture;
  return fixture;
}

void BM_CopyOneFile(benchmark::State& state) {
  const std::string target = (Files().dir / "DATA.BIN").string();
  for (auto _ : state) {
    // Opened inside the loop, since libmspack's decompress also opens its input by name each time.
    // The time further covers the SHA-256, the fsync and the rename in CopyOneFile.
    const auto source = lz::FloppyFile::Open(Files().source);
    if (!source || !installer::CopyOneFile(*source, target)) state.SkipWithError("copy failed");
  }
  // Counts expanded bytes, 4 MiB an iteration, in both benchmarks, so their rates compare
  // directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_CopyOneFile)->Unit(benchmark::kMillisecond);

void BM_LibmspackDecompress(benchmark::State& state) {
  const std::string target = (Files().dir / "REFERENCE.BIN").string();
  // nullptr selects the library's default file access.
  msszdd_decompressor* d = mspack_create_szdd_decompressor(nullptr);
  for (auto _ : state) {
    if (d->decompress(d, Files().source.c_str(), target.c_str()) != MSPACK_ERR_OK) {
      state.SkipWithError("libmspack failed");
    }
  }
  mspack_destroy_szdd_decompressor(d);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_LibmspackDecompress)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
