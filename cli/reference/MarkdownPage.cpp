#include "MarkdownPage.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "CommandTable.h"
#include "ReferenceText.h"

namespace quelin {

namespace {

constexpr std::string_view kWrittenBy =
    "<!-- Written by quelin-reference from the command table, cli/CommandTable.cpp: "
    "`make command-line-page` writes it anew, and a test fails when the two differ. -->";
constexpr std::string_view kWhereElse =
    "`quelin --help` prints the same forms, options and notes without the examples, and the "
    "manual page quelin(1) with them (`man quelin` where the package is installed, `man -l "
    "build/packaging/deb/quelin.1` in a built tree).";
constexpr std::string_view kFence = "```";
constexpr std::string_view kCodeLanguage = "text";
// Characters Markdown would read as markup in running text.
constexpr std::string_view kMarkup = "\\`*_[]<>#";
// A word with one of these is a name to type: a CSV header, a file pattern.
constexpr std::string_view kTyped = "_,%";
constexpr std::string_view kClosing = ".,;:)\"";
constexpr std::string_view kOpening = "(\"";

std::string Code(std::string_view text) {
  return "`" + std::string(text) + "`";
}

std::string EscapedMarkup(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (kMarkup.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// A plain word: a name to type in code, anything else escaped.
std::string PlainWord(std::string_view word) {
  const std::size_t start = std::min(word.find_first_not_of(kOpening), word.size());
  const std::size_t end = word.find_last_not_of(kClosing) + 1;
  if (start >= end) return EscapedMarkup(word);
  const std::string_view core = word.substr(start, end - start);
  if (core.find_first_of(kTyped) == std::string_view::npos) return EscapedMarkup(word);
  return EscapedMarkup(word.substr(0, start)) + Code(core) + EscapedMarkup(word.substr(end));
}

std::string Prose(std::string_view text) {
  std::string out;
  for (const TextPiece& piece : PiecesOf(text)) {
    if (piece.kind == TextPiece::Kind::Option) {
      out += Code(piece.text);
      continue;
    }
    if (piece.kind == TextPiece::Kind::Value) {
      out += EscapedMarkup(piece.text);
      continue;
    }
    std::string_view rest = piece.text;
    while (!rest.empty()) {
      const std::size_t blank = rest.find(' ');
      const std::string_view word = rest.substr(0, blank);
      out += PlainWord(word);
      if (blank == std::string_view::npos) break;
      out += ' ';
      rest = rest.substr(blank + 1);
    }
  }
  return out;
}

void AddCode(std::string& out, std::span<const std::string> lines) {
  out += std::string(kFence) + std::string(kCodeLanguage) + '\n';
  for (const std::string& line : lines) out += line + '\n';
  out += std::string(kFence) + "\n\n";
}

void AddText(std::string& out, std::string_view text) {
  for (const TextBlock& block : BlocksOf(text)) {
    switch (block.kind) {
      case TextBlock::Kind::Prose:
        out += Prose(block.lines[0]) + "\n\n";
        break;
      case TextBlock::Kind::Literal:
        AddCode(out, block.lines);
        break;
      case TextBlock::Kind::List:
        for (const std::string& item : block.lines) out += "- " + Prose(item) + '\n';
        out += '\n';
        break;
    }
  }
}

void AddExamples(std::string& out, std::span<const Example> examples) {
  if (!examples.empty()) AddCode(out, ExampleLines(examples));
}

}  // namespace

std::string MarkdownPage() {
  std::string out = std::string(kWrittenBy) + "\n\n# The " + Code(kCommandName) + " command\n\n";
  out += Code(kCommandName) + ": " + Prose(CommandSummary()) + ".\n\n";
  AddText(out, CommandIntroduction());
  out += std::string(kWhereElse) + "\n\n## Synopsis\n\n";
  AddCode(out, SynopsisLines());
  out += "## Forms\n\n";
  for (std::span<const FormRow> group : FormGroups()) {
    out += "### " + Code(FormCall(group.front())) + "\n\n";
    std::vector<std::string> synopses;
    for (const FormRow& form : group) synopses.push_back(FormSynopsis(form));
    AddCode(out, synopses);
    AddText(out, group.front().text);
    for (const FormRow& form : group) AddExamples(out, form.examples);
  }
  out += "## Options\n\n";
  for (const OptionRow& row : Options()) {
    out += "### " + Code(OptionWithValues(row)) + "\n\n";
    AddText(out, row.text);
  }
  for (const ReferenceNote& note : Notes()) {
    out += "## " + EscapedMarkup(note.title) + "\n\n";
    AddText(out, note.text);
    AddExamples(out, note.examples);
  }
  out.pop_back();  // one line break at the end
  return out;
}

}  // namespace quelin
