// The command line of a program item, read the way a Windows program reads its own: the
// installer quotes the program's path as its first word, ProgMan splits the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace progman::protocol {

// A path as one word: verbatim when it holds no blank, tab or double quote; otherwise in
// double quotes, a quote inside as \" and the backslashes right before a quote (or before
// the closing one) doubled.
std::string QuoteCommandLineWord(std::string_view path);

// Blanks (space, tab) separate words; double quotes group a word's blanks and are dropped;
// inside quotes "" is one quote; 2n backslashes before a quote are n backslashes and the
// quote groups, 2n+1 are n backslashes and a plain quote; other backslashes are plain. A
// word of just "" is an empty word.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

bool IsWordBlank(char c);

}  // namespace progman::protocol
