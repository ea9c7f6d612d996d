// The tables of figures that docs/accuracy.md shows, published by the tests
// that measure them. Each test prints its table and holds the page's block
// of the same name to it (the lines between "<!-- figures NAME -->" and
// "<!-- end of figures -->"), so the page never shows figures other than
// the tests measure. `make accuracy-page` runs the tests with
// QUELIN_WRITE_ACCURACY_PAGE set to a file: each then writes its table
// into its block, and its name into that file, so that the target can tell
// a block that no test writes any more.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace reference {

// A cell as printf writes it.
template <typename... Values>
std::string Printed(const char* format, Values... values) {
  const int size = std::snprintf(nullptr, 0, format, values...);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

class FigureTable {
 public:
  FigureTable(std::string name, std::vector<std::string> header)
      : name_(std::move(name)), header_(std::move(header)) {}

  void Add(std::vector<std::string> cells) {
    EXPECT_EQ(cells.size(), header_.size()) << name_;
    rows_.push_back(std::move(cells));
  }

  // The table in Markdown, a line a row.
  std::string Markdown() const {
    std::string text = Line(header_);
    text += Line(std::vector<std::string>(header_.size(), "---"));
    for (const std::vector<std::string>& row : rows_) text += Line(row);
    return text;
  }

  void Publish() const {
    const std::string table = Markdown();
    std::fputs(table.c_str(), stdout);
    std::ifstream in(ACCURACY_PAGE, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    std::string page = read.str();
    ASSERT_TRUE(in) << "cannot read " << ACCURACY_PAGE;
    const std::string begin = "<!-- figures " + name_ + " -->\n";
    const std::size_t at = page.find(begin);
    ASSERT_NE(at, std::string::npos)
        << ACCURACY_PAGE << " has no line " << begin << "for these figures: put it, and " << kEnd
        << " on a line after it, where the table belongs";
    const std::size_t from = at + begin.size();
    const std::size_t to = page.find(kEnd, from);
    ASSERT_NE(to, std::string::npos) << ACCURACY_PAGE << ": no " << kEnd << " after " << begin;
    const std::string shown = page.substr(from, to - from);
    if (const char* written = std::getenv(kWriteVariable)) {
      std::ofstream(written, std::ios::app) << name_ << '\n';
      if (shown == table) return;
      page.replace(from, to - from, table);
      Write(page);
      return;
    }
    if (shown == table) return;
    ADD_FAILURE() << ACCURACY_PAGE << " shows other figures in its table \"" << name_
                  << "\" than this test measured; `make accuracy-page` writes them anew.\n"
                  << "--- measured:\n"
                  << table << "--- the page shows:\n"
                  << shown;
  }

 private:
  static constexpr const char* kEnd = "<!-- end of figures -->";
  static constexpr const char* kWriteVariable = "QUELIN_WRITE_ACCURACY_PAGE";

  static std::string Line(const std::vector<std::string>& cells) {
    std::string line = "|";
    for (const std::string& cell : cells) line += " " + cell + " |";
    return line + "\n";
  }

  // Whole or not at all: written beside the page, then renamed over it.
  static void Write(const std::string& page) {
    const std::string temporary = std::string(ACCURACY_PAGE) + ".new";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    ASSERT_TRUE(out) << "cannot write " << temporary;
    ASSERT_EQ(std::rename(temporary.c_str(), ACCURACY_PAGE), 0) << "cannot write " << ACCURACY_PAGE;
  }

  std::string name_;
  std::vector<std::string> header_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace reference
