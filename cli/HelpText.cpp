// What `quelin --help` says: the command table's forms, options and notes,
// for a terminal. The manual page and docs/command-line.md say the same
// from the same table (reference/), with the examples.
#include <string>
#include <string_view>

#include "CommandLine.h"
#include "CommandTable.h"
#include "ReferenceText.h"

namespace quelin {

namespace {

constexpr std::size_t kLineWidth = 79;          // characters
constexpr std::size_t kHeadingIndent = 2;       // a form's synopsis, an option
constexpr std::size_t kContinuationIndent = 4;  // a synopsis's further lines
constexpr std::size_t kTextIndent = 6;          // what a form or an option does
constexpr std::size_t kNoteIndent = 2;          // a note's text
constexpr std::string_view kListMark = "- ";

void AddLines(std::string& out, const std::vector<std::string>& lines, std::size_t first,
              std::size_t others) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out.append(i == 0 ? first : others, ' ');
    out += lines[i];
    out += '\n';
  }
}

void AddText(std::string& out, std::string_view text, std::size_t indent) {
  bool first = true;
  for (const TextBlock& block : BlocksOf(text)) {
    if (!first) out += '\n';
    first = false;
    switch (block.kind) {
      case TextBlock::Kind::Prose:
        AddLines(out, Wrap(block.lines[0], kLineWidth - indent), indent, indent);
        break;
      case TextBlock::Kind::Literal:
        AddLines(out, block.lines, indent, indent);
        break;
      case TextBlock::Kind::List:
        for (const std::string& item : block.lines) {
          std::vector<std::string> lines = Wrap(item, kLineWidth - indent - kListMark.size());
          lines[0].insert(0, kListMark);
          AddLines(out, lines, indent, indent + kListMark.size());
        }
        break;
    }
  }
}

void AddHeading(std::string& out, std::string_view heading) {
  AddLines(out, Wrap(heading, kLineWidth - kContinuationIndent), kHeadingIndent,
           kContinuationIndent);
}

}  // namespace

std::string HelpText() {
  std::string out;
  AddLines(out, Wrap(std::string(kCommandName) + " - " + std::string(CommandSummary()), kLineWidth),
           0, 0);
  out += '\n';
  AddText(out, CommandIntroduction(), 0);
  out += "\nForms:\n";
  for (std::span<const FormRow> group : FormGroups()) {
    out += '\n';
    for (const FormRow& form : group) AddHeading(out, FormSynopsis(form));
    AddText(out, group.front().text, kTextIndent);
  }
  out += "\nOptions:\n";
  for (const OptionRow& row : Options()) {
    out += '\n';
    AddHeading(out, OptionWithValues(row));
    AddText(out, row.text, kTextIndent);
  }
  for (const ReferenceNote& note : Notes()) {
    out += '\n';
    out += note.title;
    out += ":\n\n";
    AddText(out, note.text, kNoteIndent);
  }
  return out;
}

}  // namespace quelin
