// Runs the built quelin program (or another) as a person would, without a shell.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// POSIX leaves the declaration of environ to the program; RunQuelin passes it on so that the child
// gets the environment of the test itself.
extern char** environ;

namespace quelin_test {

struct Outcome {
  // Stays -1 when the spawn fails or a signal ends the child, so neither can be taken for an exit
  // status, which is 0 to 255.
  int status = -1;
  std::string out;
  std::string err;
};

class TemporaryFile {
 public:
  // mkstemp writes the unique name over the six X characters in place, so it needs the string's
  // own buffer, and path_ holds the real name afterwards.
  TemporaryFile() : path_(testing::TempDir() + "quelin-XXXXXX") {
    const int descriptor = mkstemp(path_.data());
    if (descriptor >= 0) close(descriptor);
  }
  ~TemporaryFile() { std::remove(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }
  std::string Contents() const {
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string path_;
};

// Runs a program with these arguments, no shell in between, and collects
// its exit status and both outputs; standard output goes to outPath when one
// is given (such as /dev/full), and is then not collected.
inline Outcome RunProgram(std::string program, std::vector<std::string> arguments,
                          const std::string& outPath = "") {
  TemporaryFile out;
  TemporaryFile err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                   outPath.empty() ? out.path().c_str() : outPath.c_str(),
                                   O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.path().c_str(), O_WRONLY | O_TRUNC,
                                   0);
  std::vector<char*> argv{program.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  Outcome outcome;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    if (WIFEXITED(waitStatus)) outcome.status = WEXITSTATUS(waitStatus);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (outPath.empty()) outcome.out = out.Contents();
  outcome.err = err.Contents();
  return outcome;
}

#ifdef QUELIN_PROGRAM
inline Outcome RunQuelin(std::vector<std::string> arguments, const std::string& outPath = "") {
  return RunProgram(QUELIN_PROGRAM, std::move(arguments), outPath);
}
#endif

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b", and an empty text gives
  // no lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A text written for a terminal as one line: every run of blanks and line
// breaks one blank, so that a phrase is found wherever the lines break it.
inline std::string Unwrapped(const std::string& text) {
  std::string line;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line += blank ? ' ' : c;
  }
  return line;
}

// The run succeeded, said nothing on stderr, and printed these lines.
inline std::vector<std::string> Succeeded(const std::vector<std::string>& arguments) {
  const Outcome run = RunQuelin(arguments);
  EXPECT_EQ(run.status, 0) << arguments.back();
  EXPECT_EQ(run.err, "") << arguments.back();
  return Lines(run.out);
}

// The run was refused with exit status 1, these messages and no output.
inline void ExpectRefused(const std::vector<std::string>& arguments, const std::string& messages) {
  const Outcome run = RunQuelin(arguments);
  EXPECT_EQ(run.status, 1) << messages;
  EXPECT_EQ(run.err, messages);
  EXPECT_EQ(run.out, "");
}

}  // namespace quelin_test
