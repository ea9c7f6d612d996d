// szdd-compress INPUT OUTPUT: writes INPUT in the floppies' LZ format,
// recording the last character of INPUT's file name in the header.
#include <cstdio>
#include <exception>

#include "SzddCompress.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: szdd-compress INPUT OUTPUT\n");
    return 2;
  }
  try {
    lz::CompressSzddFile(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "szdd-compress: %s\n", error.what());
    return 1;
  }
  return 0;
}
