/*
 * Checks the text helpers behind the menu files against literal results: Exec values, string
 * values, file name parts and XML text. Exec values go through two layers of escaping, so their
 * expected texts are raw strings that show the file's own bytes. The file name cases also fix
 * exact hashes, which must stay the same from run to run.
 */
#include "DesktopEntryFormat.h"

#include <gtest/gtest.h>

#include "QStringPrinting.h"

namespace progman {
namespace {

struct TextCase {
  const char* input;
  const char* expected;
};

// The expected texts are what stands after "Exec=" in the file: the quoting of arguments
// first, then the escapes of every string value, so a backslash inside quotes is four.
TEST(ExecValue, QuotesByTheDesktopEntryRules) {
  const struct {
    QStringList programAndArguments;
    const char* expected;
  } cases[] = {
      {{"/opt/quelin/QUELIN4"}, "/opt/quelin/QUELIN4"},
      {{"/home/u/My Programs/QUELIN4", "-x"}, R"("/home/u/My Programs/QUELIN4" -x)"},
      {{"/a/say \"hi\""}, R"("/a/say \\"hi\\"")"},
      {{"/a/$HOME"}, R"("/a/\\$HOME")"},
      {{"/a/back\\slash"}, R"("/a/back\\\\slash")"},
      {{"/a/`cmd`"}, R"("/a/\\`cmd\\`")"},
      {{"/a/it's"}, R"("/a/it's")"},
      {{"/a/100%"}, "/a/100%%"},
      {{"/a/50% off"}, R"("/a/50%% off")"},
      {{"xdg-open", "/d/read me.txt"}, R"(xdg-open "/d/read me.txt")"},
      {{"/a/p", ""}, R"(/a/p "")"},
      {{"/a/été"}, "/a/été"},
  };
  for (const auto& c : cases) {
    // For /a/$HOME quoting adds one backslash and the string escape doubles it, hence two before
    // the dollar. A percent sign is doubled with or without quotes, and an empty argument is
    // written as "" because it would otherwise vanish from the line.
    EXPECT_EQ(FormatExecValue(c.programAndArguments), QString::fromUtf8(c.expected)) << c.expected;
  }
}

TEST(StringValue, EscapesWhatAParserWouldChange) {
  // Only the leading blank becomes \s; the one inside "Quelin 4" stays as it is.
  const TextCase cases[] = {{"Quelin 4", "Quelin 4"},
                            {" lead", R"(\slead)"},
                            {"a\\b", R"(a\\b)"},
                            {"two\nlines\ttab\r", R"(two\nlines\ttab\r)"}};
  for (const TextCase& c : cases) {
    EXPECT_EQ(EscapeStringValue(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected))
        << c.expected;
  }
}

TEST(FileNaming, KeepsOnlySafeLowerCaseCharacters) {
  // A run of other characters becomes one hyphen and none is left at the ends, so
  // "../../etc/passwd" loses its dots and slashes. Accented letters keep their base letter.
  const TextCase cases[] = {{"Quelin", "quelin"},
                            {"Quelin 4", "quelin-4"},
                            {"  Moon -- (new) [beta]! ", "moon-new-beta"},
                            {"../../etc/passwd", "etc-passwd"},
                            {"Lune d'été", "lune-d-ete"},
                            {"QUELIN4.EXE", "quelin4-exe"},
                            {"", "item"},
                            // nothing usable: a stand-in that differs from text to text
                            {"月", "item-d9b59879"},
                            {"!!", "item-b4613f86"}};
  for (const TextCase& c : cases) {
    EXPECT_EQ(FileNamePart(QString::fromUtf8(c.input), QStringLiteral("item")),
              QString::fromUtf8(c.expected))
        << c.input;
  }
}

TEST(FileNamingTest, LongTextsAreShortenedDistinctly) {
  const QString a = FileNamePart(QString(300, u'a') + u'1', QStringLiteral("item"));
  const QString b = FileNamePart(QString(300, u'a') + u'2', QStringLiteral("item"));
  // Of the 64 characters, 55 come from the text and one is the hyphen, which leaves eight to tell
  // apart two texts that differ only in their last character.
  EXPECT_EQ(a.size(), 64);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.startsWith(QString(55, u'a') + u'-'));
}

TEST(XmlTextTest, EscapesMarkupAndDropsWhatXmlCannotHold) {
  EXPECT_EQ(EscapeXml(QStringLiteral("a<b>&\"c\"\x01")),
            QStringLiteral("a&lt;b&gt;&amp;&quot;c&quot;"));
}

}  // namespace
}  // namespace progman
