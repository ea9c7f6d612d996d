#include "FixedText.h"

#include <gtest/gtest.h>

namespace {

// A fraction short of one stays short of one at the decimals shown; a
// whole or larger one, or one well short, is printed as it is.
TEST(FixedTextTest, AFractionShortOfOneNeverReadsAsOne) {
  struct Case {
    double fraction;
    int decimals;
    const char* text;
  };
  constexpr Case kCases[] = {
      {0.9996, 3, "0.999"},  {0.99996, 4, "0.9999"}, {0.9994, 3, "0.999"},
      {0.9984, 3, "0.998"},  {1.0, 3, "1.000"},      {1.0004, 3, "1.000"},
      {1.0790, 4, "1.0790"}, {0.5, 4, "0.5000"},     {0.0, 3, "0.000"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(quelin::FractionText(c.fraction, c.decimals), c.text)
        << c.fraction << " at " << c.decimals;
  }
}

}  // namespace
