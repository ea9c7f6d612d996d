#include "ManPage.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "CommandTable.h"
#include "ReferenceText.h"

namespace quelin {

namespace {

constexpr std::size_t kSourceWidth = 79;  // characters a line of the page's source
constexpr std::string_view kPageTitle = "QUELIN";
constexpr std::string_view kSection = "1";
constexpr std::string_view kManual = "User Commands";
constexpr std::string_view kSeeAlso = ".BR QUELIN4 (1)";

// A text as troff reads it literally: backslashes and minus signs escaped.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

// A line that troff would take for a request, made text.
std::string AsTextLine(std::string line) {
  if (!line.empty() && (line[0] == '.' || line[0] == '\'')) line.insert(0, "\\&");
  return line;
}

// Option names bold, value names italic (a choice of words, as a4|letter, bold).
std::string Styled(std::string_view text) {
  std::string out;
  for (const TextPiece& piece : PiecesOf(text)) {
    switch (piece.kind) {
      case TextPiece::Kind::Plain:
        out += Escaped(piece.text);
        break;
      case TextPiece::Kind::Option:
        out += "\\fB" + Escaped(piece.text) + "\\fR";
        break;
      case TextPiece::Kind::Value: {
        const bool words = std::any_of(piece.text.begin(), piece.text.end(),
                                       [](char c) { return std::islower(c); });
        out += (words ? "\\fB" : "\\fI") + Escaped(piece.text) + "\\fR";
        break;
      }
    }
  }
  return out;
}

// A tag of .TP or .TQ is the one line that follows it.
void AddTag(std::string& out, std::string_view text) {
  out += AsTextLine(Styled(text)) + '\n';
}

void AddFilled(std::string& out, std::string_view text) {
  for (std::string& line : Wrap(Styled(text), kSourceWidth)) out += AsTextLine(line) + '\n';
}

void AddUnfilled(std::string& out, std::span<const std::string> lines) {
  out += ".nf\n";
  for (const std::string& line : lines) out += AsTextLine(Escaped(line)) + '\n';
  out += ".fi\n";
}

// A text's blocks; paragraph is the request that starts each after the
// first (.PP in a section, .IP in an entry, which keeps its indent).
void AddText(std::string& out, std::string_view text, std::string_view paragraph) {
  bool first = true;
  for (const TextBlock& block : BlocksOf(text)) {
    if (!first) out += std::string(paragraph) + '\n';
    first = false;
    switch (block.kind) {
      case TextBlock::Kind::Prose:
        AddFilled(out, block.lines[0]);
        break;
      case TextBlock::Kind::Literal:
        out += ".RS\n";
        AddUnfilled(out, block.lines);
        out += ".RE\n";
        break;
      case TextBlock::Kind::List:
        out += ".RS\n";
        for (const std::string& item : block.lines) {
          out += ".IP \\(bu 2\n";
          AddFilled(out, item);
        }
        out += ".RE\n";
        break;
    }
  }
}

std::string Uppercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Each option with its values, each bracketed group, on one line of the
// page: their blanks are ones that never break.
void AddSynopsis(std::string& out, const std::string& line) {
  const std::string command(kCommandName);
  out += ".SY " + command + '\n';
  std::string words;
  for (std::string_view word : WordsOf(std::string_view(line).substr(command.size() + 1))) {
    std::string styled = Styled(word);
    for (std::size_t at = styled.find(' '); at != std::string::npos; at = styled.find(' ', at)) {
      styled.replace(at, 1, "\\~");
    }
    words += (words.empty() ? "" : " ") + styled;
  }
  for (std::string& wrapped : Wrap(words, kSourceWidth)) out += AsTextLine(wrapped) + '\n';
  out += ".YS\n";
}

}  // namespace

std::string ManPage(std::string_view version, std::string_view date) {
  std::string out =
      ".\\\" Written by quelin-reference from the command table, cli/CommandTable.cpp.\n";
  // Dates, CSV headers and option names are never broken at a hyphen: the
  // man macros read this register at every paragraph.
  out += ".nr HY 0\n";
  out += ".TH " + std::string(kPageTitle) + ' ' + std::string(kSection) + " \"" +
         std::string(date) + "\" \"" + std::string(kCommandName) + ' ' + std::string(version) +
         "\" \"" + std::string(kManual) + "\"\n";
  out += ".SH NAME\n" + std::string(kCommandName) + " \\- " + Escaped(CommandSummary()) + '\n';
  out += ".SH SYNOPSIS\n";
  for (const std::string& line : SynopsisLines()) AddSynopsis(out, line);
  out += ".SH DESCRIPTION\n";
  AddText(out, CommandIntroduction(), ".PP");
  for (std::span<const FormRow> group : FormGroups()) {
    out += ".TP\n";
    bool first = true;
    for (const FormRow& form : group) {
      if (!first) out += ".TQ\n";
      first = false;
      AddTag(out, FormSynopsis(form));
    }
    AddText(out, group.front().text, ".IP");
  }
  out += ".SH OPTIONS\n";
  for (const OptionRow& row : Options()) {
    out += ".TP\n";
    AddTag(out, OptionWithValues(row));
    AddText(out, row.text, ".IP");
  }
  for (const ReferenceNote& note : Notes()) {
    out += ".SH \"" + Uppercase(note.title) + "\"\n";
    AddText(out, note.text, ".PP");
  }
  // The forms' examples, then the notes' (the refusals): each section says
  // what `quelin --help` says, and the examples come apart.
  std::vector<std::span<const Example>> examples;
  for (const FormRow& form : Forms()) examples.push_back(form.examples);
  for (const ReferenceNote& note : Notes()) examples.push_back(note.examples);
  out += ".SH EXAMPLES\n";
  bool first = true;
  for (std::span<const Example> some : examples) {
    if (some.empty()) continue;
    if (!first) out += ".PP\n";
    first = false;
    AddUnfilled(out, ExampleLines(some));
  }
  out += ".SH \"SEE ALSO\"\n" + std::string(kSeeAlso) + '\n';
  return out;
}

}  // namespace quelin
