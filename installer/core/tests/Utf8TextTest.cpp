#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace installer {
namespace {

TEST(Utf8Text, Latin1BytesBecomeTheirCharactersAndCutsKeepCharactersWhole) {
  EXPECT_EQ(DecodeAsUtf8OrLatin1("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(DecodeAsUtf8OrLatin1("\xE9t\xE9 \xFF"), "\xC3\xA9t\xC3\xA9 \xC3\xBF");
  EXPECT_EQ(DecodeAsUtf8OrLatin1("\x80"), "\xC2\x80");
  EXPECT_EQ(CutToCharacters("caf\xC3\xA9s", 4), "caf\xC3\xA9");
  EXPECT_EQ(CutToCharacters("\xF0\x9F\x8C\x95x", 1), "\xF0\x9F\x8C\x95");
  EXPECT_EQ(CutToCharacters("abc", 5), "abc");
}

}  // namespace
}  // namespace installer
