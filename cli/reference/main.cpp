// quelin-reference: the manual page and docs/command-line.md, written from
// the command table at build time, and the check that the committed page is
// what the table writes. A build tool; never installed.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CommandTable.h"
#include "ManPage.h"
#include "MarkdownPage.h"
#include "ReplaceFiles.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr std::string_view kUsage =
    "usage: quelin-reference man VERSION DATE FILE | markdown FILE | check-markdown FILE | "
    "options";

int Write(const std::string& path, std::string bytes) {
  const quelin::FileContents file{path, std::move(bytes)};
  const quelin::Status<> written = quelin::ReplaceFiles({&file, 1});
  if (!written) {
    std::cerr << "quelin-reference: " << written.error().message << '\n';
    return kExitFailed;
  }
  return kExitDone;
}

// The committed page against the table's: the first line that differs.
int Check(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "quelin-reference: cannot read " << path << '\n';
    return kExitFailed;
  }
  std::stringstream committed;
  committed << in.rdbuf();
  const std::string written = quelin::MarkdownPage();
  if (committed.str() == written) return kExitDone;
  std::istringstream theirs(committed.str());
  std::istringstream ours(written);
  std::string their;
  std::string our;
  int line = 1;
  for (;; ++line) {
    const bool theirsEnded = !std::getline(theirs, their);
    const bool oursEnded = !std::getline(ours, our);
    if (theirsEnded || oursEnded || their != our) break;
  }
  std::cerr << path << " is not what the command table writes; line " << line << " is\n  " << their
            << "\nand the table writes\n  " << our
            << "\n`make command-line-page` writes it anew.\n";
  return kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 4 && arguments[0] == "man") {
    return Write(arguments[3], quelin::ManPage(arguments[1], arguments[2]));
  }
  if (arguments.size() == 2 && arguments[0] == "markdown") {
    return Write(arguments[1], quelin::MarkdownPage());
  }
  if (arguments.size() == 2 && arguments[0] == "check-markdown") return Check(arguments[1]);
  if (arguments.size() == 1 && arguments[0] == "options") {
    // Each option with its values, one a line: what the pages' test holds
    // the help and the manual page to.
    for (const quelin::OptionRow& row : quelin::Options()) {
      std::cout << quelin::OptionWithValues(row) << '\n';
    }
    return std::cout.flush() ? kExitDone : kExitFailed;
  }
  std::cerr << kUsage << '\n';
  return kExitUsage;
}
