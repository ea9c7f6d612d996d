// Columns of text aligned under their headers, as a terminal shows them:
// each column as wide as its widest cell (in characters), two blanks
// apart, numbers to the right, the blanks at a line's end dropped. A line
// of headings over the headers may start a heading at a column's start.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace quelin {

class TextTable {
 public:
  enum class Align { Left, Right };
  struct Column {
    std::string header;
    Align align = Align::Left;
  };

  explicit TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

  // Over the header of a column and those after it.
  void AddHeading(std::size_t column, std::string text);
  // As many cells as columns; fewer leave the rest empty.
  void AddRow(std::vector<std::string> cells);

  void Write(std::ostream& out) const;

 private:
  struct Heading {
    std::size_t column;
    std::string text;
  };

  std::vector<Column> columns_;
  std::vector<Heading> headings_;
  std::vector<std::vector<std::string>> rows_;
};

// The characters of UTF-8 text, which a terminal gives a cell each.
std::size_t CharactersOf(const std::string& text);

}  // namespace quelin
