#include "CommandLineWords.h"

#include <gtest/gtest.h>

namespace progman::protocol {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLineWords, SplitReadsWordsAsAWindowsProgramDoes) {
  const struct {
    std::string line;
    Words words;
  } cases[] = {
      {"a b\tc", {"a", "b", "c"}},
      {"  a   b  ", {"a", "b"}},
      {R"(sh -c "touch x")", {"sh", "-c", "touch x"}},
      {R"("my prog" arg)", {"my prog", "arg"}},
      {R"(a"b c"d)", {"ab cd"}},
      {R"("")", {""}},
      {R"(a "" b)", {"a", "", "b"}},
      {R"("say ""hi""")", {R"(say "hi")"}},
      {R"(\"q\")", {R"("q")"}},
      {R"("a\"b")", {R"(a"b)"}},
      {R"(a\\"b c")", {R"(a\b c)"}},
      {R"(a\\\"b)", {R"(a\"b)"}},
      {R"(back\slash a\\b)", {R"(back\slash)", R"(a\\b)"}},
      {R"("open)", {"open"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

TEST(CommandLineWords, QuotedPathsReadBackAsOneWord) {
  const struct {
    std::string path;
    std::string word;
  } cases[] = {
      {"/opt/QUELIN4", "/opt/QUELIN4"},
      {"/a\\b/x", R"(/a\b/x)"},
      {"/a\\b/x y", R"("/a\b/x y")"},  // a backslash before no quote stays single
      {"/say \"hi\"/x", R"("/say \"hi\"/x")"},
      {"/a\\\"b", R"("/a\\\"b")"},  // backslashes before a quote are doubled, plus one
      {"/home/u/my apps/QUELIN4", R"("/home/u/my apps/QUELIN4")"},
      {R"(/a\b c)", R"("/a\b c")"},
      {R"(/q "x"/p)", R"("/q \"x\"/p")"},
      {R"(/a b\)", R"("/a b\\")"},  // and before the closing quote
      {R"(/a\\"b c\\)", R"("/a\\\\\"b c\\\\")"},
      {"/tab\there", "\"/tab\there\""},
      {"/ été /x", "\"/ été /x\""},
      {"", R"("")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuoteCommandLineWord(c.path), c.word) << c.path;
    EXPECT_EQ(SplitCommandLine(QuoteCommandLineWord(c.path)), Words{c.path}) << c.path;
  }
}

}  // namespace
}  // namespace progman::protocol
