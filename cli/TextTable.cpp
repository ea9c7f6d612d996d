#include "TextTable.h"

#include <algorithm>

#include "Utf8.h"

namespace quelin {

namespace {

constexpr const char* kColumnGap = "  ";
constexpr std::size_t kColumnGapWidth = 2;

std::string Placed(const std::string& text, std::size_t width, TextTable::Align align) {
  const std::size_t size = CharactersOf(text);
  if (size >= width) return text;
  const std::string blanks(width - size, ' ');
  return align == TextTable::Align::Right ? blanks + text : text + blanks;
}

void WriteTrimmed(std::ostream& out, std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  out << line << '\n';
}

}  // namespace

std::size_t CharactersOf(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return !utf8::IsContinuationByte(static_cast<unsigned char>(c));
  }));
}

void TextTable::AddHeading(std::size_t column, std::string text) {
  headings_.push_back({column, std::move(text)});
}

void TextTable::AddRow(std::vector<std::string> cells) {
  cells.resize(columns_.size());
  rows_.push_back(std::move(cells));
}

void TextTable::Write(std::ostream& out) const {
  std::vector<std::size_t> widths;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    std::size_t width = CharactersOf(columns_[c].header);
    for (const auto& row : rows_) width = std::max(width, CharactersOf(row[c]));
    widths.push_back(width);
  }
  const auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) text += kColumnGap;
      text += Placed(cells[c], widths[c], columns_[c].align);
    }
    return text;
  };
  if (!headings_.empty()) {
    std::string text;
    for (const Heading& heading : headings_) {
      std::size_t start = 0;
      for (std::size_t c = 0; c < heading.column; ++c) start += widths[c] + kColumnGapWidth;
      const std::size_t written = CharactersOf(text);
      text += std::string(start > written ? start - written : 1, ' ') + heading.text;
    }
    WriteTrimmed(out, text);
  }
  std::vector<std::string> headers;
  for (const Column& column : columns_) headers.push_back(column.header);
  WriteTrimmed(out, line(headers));
  for (const auto& row : rows_) WriteTrimmed(out, line(row));
}

}  // namespace quelin
