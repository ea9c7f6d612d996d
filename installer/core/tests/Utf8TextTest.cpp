#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace installer {
namespace {

TEST(Utf8Text, OnlyShortestFormsOfRealCharactersAreValid) {
  const struct {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"ASCII", "QUELIN4", true},
      {"two bytes", "caf\xC3\xA9", true},
      {"three bytes", "\xE6\x97\xA5", true},
      {"four bytes", "\xF0\x9F\x8C\x95", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"beyond the highest code point", "\xF4\x90\x80\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"overlong four bytes", "\xF0\x80\x80\xAF", false},
      {"surrogate half", "\xED\xA0\x80", false},
      {"lone continuation byte", "a\x80", false},
      {"cut sequence", "caf\xC3", false},
      {"lead byte before ASCII",
       "\xC3"
       "a",
       false},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
      {"Latin-1", "\xE9t\xE9", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.name;
}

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
