#include "CommandLineWords.h"

#include <utility>

namespace progman::protocol {

bool IsWordBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string QuoteCommandLineWord(std::string_view path) {
  if (!path.empty() && path.find_first_of(" \t\"") == std::string_view::npos)
    return std::string(path);
  std::string quoted(1, '"');
  std::size_t backslashes = 0;
  for (const char c : path) {
    if (c == '\\') {
      ++backslashes;
    } else {
      // Backslashes are plain unless a quote follows them.
      if (c == '"') quoted.append(backslashes + 1, '\\');
      backslashes = 0;
    }
    quoted.push_back(c);
  }
  quoted.append(backslashes, '\\');  // before the closing quote they would escape it
  quoted.push_back('"');
  return quoted;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  const std::size_t size = commandLine.size();
  for (std::size_t i = 0; i < size;) {
    const char c = commandLine[i];
    if (!quoted && IsWordBlank(c)) {
      if (inWord) words.push_back(std::exchange(word, std::string()));
      inWord = false;
      ++i;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      std::size_t backslashes = 0;
      while (i < size && commandLine[i] == '\\') {
        ++backslashes;
        ++i;
      }
      if (i < size && commandLine[i] == '"') {
        word.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          word.push_back('"');
          ++i;
        }
        // An even run leaves the quote to group, below.
      } else {
        word.append(backslashes, '\\');
      }
      continue;
    }
    if (c == '"') {
      if (quoted && i + 1 < size && commandLine[i + 1] == '"') {
        word.push_back('"');
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    word.push_back(c);
    ++i;
  }
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace progman::protocol
