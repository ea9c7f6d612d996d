#include "DesktopEntryFormat.h"

#include <gtest/gtest.h>

#include "QStringPrinting.h"

namespace progman {
namespace {

struct TextCase {
  const char* input;
  const char* expected;
};

class ExecValue : public testing::TestWithParam<std::pair<QStringList, const char*>> {};

TEST_P(ExecValue, QuotesByTheDesktopEntryRules) {
  EXPECT_EQ(FormatExecValue(GetParam().first), QString::fromUtf8(GetParam().second));
}

// The expected texts are what stands after "Exec=" in the file: the quoting of arguments
// first, then the escapes of every string value, so a backslash inside quotes is four.
INSTANTIATE_TEST_SUITE_P(
    Table, ExecValue,
    testing::Values(std::pair{QStringList{"/opt/quelin/QUELIN4"}, "/opt/quelin/QUELIN4"},
                    std::pair{QStringList{"/home/u/My Programs/QUELIN4", "-x"},
                              R"("/home/u/My Programs/QUELIN4" -x)"},
                    std::pair{QStringList{"/a/say \"hi\""}, R"("/a/say \\"hi\\"")"},
                    std::pair{QStringList{"/a/$HOME"}, R"("/a/\\$HOME")"},
                    std::pair{QStringList{"/a/back\\slash"}, R"("/a/back\\\\slash")"},
                    std::pair{QStringList{"/a/`cmd`"}, R"("/a/\\`cmd\\`")"},
                    std::pair{QStringList{"/a/it's"}, R"("/a/it's")"},
                    std::pair{QStringList{"/a/100%"}, "/a/100%%"},
                    std::pair{QStringList{"/a/50% off"}, R"("/a/50%% off")"},
                    std::pair{QStringList{"xdg-open", "/d/read me.txt"},
                              R"(xdg-open "/d/read me.txt")"},
                    std::pair{QStringList{"/a/p", ""}, R"(/a/p "")"},
                    std::pair{QStringList{"/a/été"}, "/a/été"}));

class StringValue : public testing::TestWithParam<TextCase> {};

TEST_P(StringValue, EscapesWhatAParserWouldChange) {
  EXPECT_EQ(EscapeStringValue(QString::fromUtf8(GetParam().input)),
            QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, StringValue,
                         testing::Values(TextCase{"Quelin 4", "Quelin 4"},
                                         TextCase{" lead", R"(\slead)"},
                                         TextCase{"a\\b", R"(a\\b)"},
                                         TextCase{"two\nlines\ttab\r", R"(two\nlines\ttab\r)"}));

class FileNaming : public testing::TestWithParam<TextCase> {};

TEST_P(FileNaming, KeepsOnlySafeLowerCaseCharacters) {
  EXPECT_EQ(FileNamePart(QString::fromUtf8(GetParam().input), QStringLiteral("item")),
            QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileNaming,
    testing::Values(TextCase{"Quelin", "quelin"}, TextCase{"Quelin 4", "quelin-4"},
                    TextCase{"  Moon -- (new) [beta]! ", "moon-new-beta"},
                    TextCase{"../../etc/passwd", "etc-passwd"},
                    TextCase{"Lune d'été", "lune-d-ete"}, TextCase{"QUELIN4.EXE", "quelin4-exe"},
                    TextCase{"", "item"},
                    // nothing usable: a stand-in that differs from text to text
                    TextCase{"月", "item-d9b59879"}, TextCase{"!!", "item-b4613f86"}));

TEST(FileNamingTest, LongTextsAreShortenedDistinctly) {
  const QString a = FileNamePart(QString(300, u'a') + u'1', QStringLiteral("item"));
  const QString b = FileNamePart(QString(300, u'a') + u'2', QStringLiteral("item"));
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
