// szdd-compress INPUT OUTPUT: writes INPUT in the floppies' LZ format,
// recording the last character of INPUT's file name in the header.
#include <cstdio>
#include <new>

#include "SzddCompress.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: szdd-compress INPUT OUTPUT\n");
    return 2;
  }
  try {
    if (const auto written = lz::CompressSzddFile(argv[1], argv[2]); !written) {
      std::fprintf(stderr, "szdd-compress: %s\n", written.error().message.c_str());
      return 1;
    }
  } catch (const std::bad_alloc&) {  // an input larger than memory
    std::fprintf(stderr, "szdd-compress: not enough memory for %s\n", argv[1]);
    return 1;
  }
  return 0;
}
