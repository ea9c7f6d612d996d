// The options and the forms are the tables of CommandTable.h: a form is
// named by the options that select it, takes some others as modifiers, and
// has a fixed number of fields. A new form is a row there, and touches no
// other.
#include "CommandLine.h"

#include <span>
#include <string>

#include "CommandTable.h"

namespace quelin {

namespace {

constexpr std::string_view kWithoutOutput =
    "--calendar needs --output FILE: the .pdf, .svg or .png file to draw the pages into";

bool Given(const OptionSet& given, Option option) {
  return given.test(static_cast<std::size_t>(option));
}

// The form these options and fields make, none for a mix that no form has.
const FormRow* FormOf(const OptionSet& given, std::size_t fieldCount) {
  for (const OptionSet& pair : ExclusiveOptions()) {
    if ((given & pair) == pair) return nullptr;
  }
  for (const OptionNeed& need : OptionNeeds()) {
    if (Given(given, need.option) && !Given(given, need.needed)) return nullptr;
  }
  for (const FormRow& form : Forms()) {
    if ((given & form.names) == form.names && (given & ~form.names & ~form.modifiers).none() &&
        WordCount(form.fields) == fieldCount) {
      return &form;
    }
  }
  return nullptr;
}

// An option by its exact text, or one of one value as --name=VALUE.
const OptionRow* SpellingOf(std::string_view argument) {
  for (const OptionRow& row : Options()) {
    if (argument == row.name) return &row;
    if (WordCount(row.values) == 1 && argument.size() > row.name.size() &&
        argument.starts_with(row.name) && argument[row.name.size()] == '=') {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

bool IsHelperRequest(Request request) {
  return !HelperProgramOf(request).empty();
}

const std::string& UsageText() {
  static const std::string usage = [] {
    std::string text = "usage:";
    const char* separator = " ";
    for (const std::string& line : SynopsisLines()) {
      text += separator + line;
      separator = " | ";
    }
    return text;
  }();
  return usage;
}

Result<CommandLine> ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  line.arguments = arguments;
  OptionSet given;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || !argument.starts_with("--")) {
      line.fields.push_back(argument);  // a number, such as -74, is a field
      continue;
    }
    const OptionRow* row = SpellingOf(argument);
    if (!row) return Fail(UsageText());  // unknown; no number starts so
    if (row->option == Option::Help) return CommandLine{};
    if (row->option == Option::Version) {
      CommandLine version;
      version.request = Request::Version;
      return version;
    }
    if (row->option == Option::EndOfOptions) {
      optionsEnded = true;
      continue;
    }
    if (Given(given, row->option)) return Fail(UsageText());  // given twice
    given.set(static_cast<std::size_t>(row->option));
    const std::size_t valueCount = WordCount(row->values);
    const std::string_view inlineValue =
        argument.size() > row->name.size() ? argument.substr(row->name.size() + 1) : "";
    std::span<const std::string_view> values = arguments.subspan(i + 1);
    // "--" may stand between an option and its values (--at -- -33.87
    // 151.21): it ends the options there, and they follow.
    if (valueCount > 0 && argument.size() == row->name.size() && !values.empty() &&
        values.front() == RowOf(Option::EndOfOptions).name) {
      optionsEnded = true;
      values = values.subspan(1);
      ++i;
    }
    if (argument.size() > row->name.size()) {
      values = std::span(&inlineValue, 1);  // --name=VALUE
    } else if (values.size() < valueCount) {
      return Fail(UsageText());  // values missing at the end
    } else {
      values = values.first(valueCount);
      i += valueCount;
    }
    if (row->take) row->take(values, line);
  }
  const FormRow* form = FormOf(given, line.fields.size());
  if (!form) {
    // A form that --output alone would make: that is what is missing.
    const FormRow* missing = FormOf(given | Of({Option::Output}), line.fields.size());
    if (missing && missing->names.test(static_cast<std::size_t>(Option::Output))) {
      return Fail(std::string(kWithoutOutput));
    }
    return Fail(UsageText());
  }
  line.request = form->request;
  return line;
}

}  // namespace quelin
