#include "ReferenceText.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "CommandTable.h"

namespace quelin {

namespace {

constexpr std::string_view kLiteralIndent = "    ";
constexpr std::string_view kListMark = "- ";
// What may stand before or after a name within a word: "[--tz", "YEAR,".
constexpr std::string_view kOpening = "[(\"'";
constexpr std::string_view kClosing = "])\"',.;:";

TextBlock BlockOf(const std::vector<std::string_view>& lines) {
  TextBlock block;
  const auto all = [&](std::string_view start) {
    return std::all_of(lines.begin(), lines.end(),
                       [&](std::string_view line) { return line.starts_with(start); });
  };
  if (all(kLiteralIndent)) {
    block.kind = TextBlock::Kind::Literal;
    for (std::string_view line : lines)
      block.lines.emplace_back(line.substr(kLiteralIndent.size()));
  } else if (all(kListMark)) {
    block.kind = TextBlock::Kind::List;
    for (std::string_view line : lines) block.lines.emplace_back(line.substr(kListMark.size()));
  } else {
    std::string joined;
    for (std::string_view line : lines) {
      if (!joined.empty()) joined += ' ';
      joined += line;
    }
    block.lines.push_back(std::move(joined));
  }
  return block;
}

// The names the pieces set apart, read once from the table.
struct KnownNames {
  std::set<std::string_view, std::less<>> options;
  std::map<std::string_view, std::size_t, std::less<>> valueCounts;  // by option
  std::set<std::string_view, std::less<>> values;
};

void AddWords(std::string_view words, std::set<std::string_view, std::less<>>& into) {
  while (!words.empty()) {
    const std::size_t blank = words.find(' ');
    if (blank != 0) into.insert(words.substr(0, blank));
    words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
  }
}

const KnownNames& Known() {
  static const KnownNames known = [] {
    KnownNames names;
    for (const OptionRow& row : Options()) {
      names.options.insert(row.name);
      names.valueCounts[row.name] = WordCount(row.values);
      AddWords(row.values, names.values);
    }
    for (const FormRow& form : Forms()) AddWords(form.fields, names.values);
    return names;
  }();
  return known;
}

std::optional<TextPiece::Kind> KindOf(std::string_view core) {
  if (Known().options.contains(core)) return TextPiece::Kind::Option;
  if (Known().values.contains(core)) return TextPiece::Kind::Value;
  return std::nullopt;
}

std::size_t CountOf(std::string_view word, std::string_view marks, bool fromStart) {
  std::size_t count = 0;
  while (count < word.size() &&
         marks.find(word[fromStart ? count : word.size() - 1 - count]) != std::string_view::npos) {
    ++count;
  }
  return count;
}

// One word's pieces: the fewest marks taken off its ends that leave a name.
void AddPiecesOfWord(std::string_view word, std::vector<TextPiece>& pieces) {
  const std::size_t leading = CountOf(word, kOpening, true);
  const std::size_t trailing = CountOf(word, kClosing, false);
  for (std::size_t taken = 0; taken <= leading + trailing; ++taken) {
    for (std::size_t front = 0; front <= std::min(taken, leading); ++front) {
      const std::size_t back = taken - front;
      if (back > trailing || front + back >= word.size()) continue;
      const std::string_view core = word.substr(front, word.size() - front - back);
      if (const std::optional<TextPiece::Kind> kind = KindOf(core)) {
        if (front) pieces.push_back({TextPiece::Kind::Plain, word.substr(0, front)});
        pieces.push_back({*kind, core});
        if (back) pieces.push_back({TextPiece::Kind::Plain, word.substr(word.size() - back)});
        return;
      }
    }
  }
  pieces.push_back({TextPiece::Kind::Plain, word});
}

}  // namespace

std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

std::vector<std::string> ExampleLines(std::span<const Example> examples) {
  std::vector<std::string> lines;
  for (const Example& example : examples) {
    lines.push_back("$ " + std::string(kCommandName) + ' ' + std::string(example.arguments));
    for (std::string_view line : LinesOf(example.shows)) lines.emplace_back(line);
  }
  return lines;
}

std::vector<TextBlock> BlocksOf(std::string_view text) {
  std::vector<TextBlock> blocks;
  std::vector<std::string_view> lines;
  for (std::string_view line : LinesOf(text)) {
    if (!line.empty()) {
      lines.push_back(line);
      continue;
    }
    if (!lines.empty()) blocks.push_back(BlockOf(lines));
    lines.clear();
  }
  if (!lines.empty()) blocks.push_back(BlockOf(lines));
  return blocks;
}

std::vector<TextPiece> PiecesOf(std::string_view text) {
  std::vector<TextPiece> pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) AddPiecesOfWord(text.substr(at, end - at), pieces);
    const std::size_t next = std::min(text.find_first_not_of(' ', end), text.size());
    if (next > end) pieces.push_back({TextPiece::Kind::Plain, text.substr(end, next - end)});
    at = next;
  }
  return pieces;
}

std::vector<std::string_view> WordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t valuesToJoin = 0;
  const auto add = [&](std::string_view word) {
    if (valuesToJoin > 0) {
      --valuesToJoin;
      const std::string_view& last = words.back();
      words.back() = std::string_view(last.data(), word.data() + word.size() - last.data());
      return;
    }
    words.push_back(word);
    if (Known().options.contains(word)) valuesToJoin = Known().valueCounts.at(word);
  };
  std::size_t start = std::string_view::npos;
  int depth = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (c == ' ' && depth == 0) {
      if (start != std::string_view::npos) add(text.substr(start, i - start));
      start = std::string_view::npos;
      continue;
    }
    if (start == std::string_view::npos) start = i;
    if (c == '[') ++depth;
    if (c == ']' && depth > 0) --depth;
  }
  return words;
}

std::vector<std::string> Wrap(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (std::string_view word : WordsOf(text)) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace quelin
