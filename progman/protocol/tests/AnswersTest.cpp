#include "Answers.h"

#include <gtest/gtest.h>

namespace progman::protocol {
namespace {

TEST(Answers, AnErrorIsOneLine) {
  EXPECT_EQ(ErrorAnswer("cannot write /x: gone"), "ERROR cannot write /x: gone");
  EXPECT_EQ(ErrorAnswer("two\nlines\r"), "ERROR two lines ");
}

TEST(Answers, EveryLineReadsAsItsOutcome) {
  const struct {
    const char* line;
    Answer answer;
  } cases[] = {
      {"OK", {true, ""}},
      {"ERROR", {false, ""}},
      {"ERROR no such icon", {false, "no such icon"}},
      {"ERROR ", {false, ""}},
      {"OK ", {false, "unexpected answer: OK "}},
      {"ok", {false, "unexpected answer: ok"}},
      {"", {false, "unexpected answer: "}},
      {"ERRORS", {false, "unexpected answer: ERRORS"}},
  };
  for (const auto& c : cases) {
    const Answer answer = ReadAnswer(c.line);
    EXPECT_EQ(answer.ok, c.answer.ok) << c.line;
    EXPECT_EQ(answer.reason, c.answer.reason) << c.line;
  }
  // What the service sends reads back as it was meant.
  EXPECT_EQ(ReadAnswer(ErrorAnswer("AddItem: bad\nicon")), (Answer{false, "AddItem: bad icon"}));
  EXPECT_TRUE(ReadAnswer(kOkAnswer).ok);
}

}  // namespace
}  // namespace progman::protocol
