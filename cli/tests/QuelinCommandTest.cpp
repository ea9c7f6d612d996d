#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class TemporaryFile {
 public:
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

// Runs the program with these arguments, no shell in between, and collects
// its exit status and both outputs.
Outcome RunQuelin(std::vector<std::string> arguments) {
  TemporaryFile out;
  TemporaryFile err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.path().c_str(), O_WRONLY | O_TRUNC,
                                   0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.path().c_str(), O_WRONLY | O_TRUNC,
                                   0);
  std::string program = QUELIN_PROGRAM;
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
  outcome.out = out.Contents();
  outcome.err = err.Contents();
  return outcome;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const char* const kCsvHeader =
    "year,month,day,time,julian_day,day_number,age,phase,right_ascension,declination";

TEST(QuelinCommandTest, PrintsTheFourResultsAsTheWindowShowsThem) {
  const Outcome run = RunQuelin({"1990", "1", "1", "0"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "age     3.60\nphase    15.43\nra    21.90\ndec   -11.99\n");
  EXPECT_EQ(run.err, "");
}

TEST(QuelinCommandTest, CsvGivesEveryRealInFull) {
  const Outcome run = RunQuelin({"--csv", "1990", "1", "1", "0"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], kCsvHeader);
  EXPECT_TRUE(lines[1].starts_with("1990,1,1,0,2447892.4950000001,0.99500000011175871,3.59"))
      << lines[1];
  EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 9);
}

TEST(QuelinCommandTest, ArgumentsAreReadAsTheFieldsAre) {
  // A leading blank is skipped, an exponent is allowed, an empty time is midnight.
  const Outcome run = RunQuelin({" 1.99e3", "1", "1", ""});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Lines(run.out).front(), "age     3.60");
}

TEST(QuelinCommandTest, FailedChecksGiveTheirMessagesInOrder) {
  struct Case {
    std::vector<std::string> arguments;
    std::string messages;
  };
  const Case cases[] = {
      {{"1990 ", "1", "1", "0"}, "the year must be between 1600 and 2050\n"},
      {{"1990", "13", "40", "0"},
       "the month must be between 1 and 12\nthe day must be between 1 and 31\n"},
      {{"", "", "", ""},
       "the year must be between 1600 and 2050\nthe month must be between 1 and 12\n"
       "the day must be between 1 and 31\n"},
      {{"1990", "4", "31", "0"}, "this month doesnt have 31 days in it)\n"},
      {{"--month", "1500", "1"}, "the year must be between 1600 and 2050\n"},
      {{"1e39", "1", "1", "0"}, "Floating point overflow\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunQuelin(c.arguments);
    EXPECT_EQ(run.status, 1) << c.messages;
    EXPECT_EQ(run.err, c.messages);
    EXPECT_EQ(run.out, "");
  }
}

TEST(QuelinCommandTest, ArgumentsOfNoFormAreAUsageError) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{},
                                             {"1990", "1", "1"},
                                             {"1990", "1", "1", "0", "5"},
                                             {"--month", "1990"},
                                             {"--month", "1990", "1", "1"},
                                             {"--hours", "1990", "1", "1", "0"},
                                             {"--csv", "--csv", "1990", "1", "1", "0"}}) {
    const Outcome run = RunQuelin(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("usage: quelin")) << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u);
  }
}

TEST(QuelinCommandTest, HelpExplainsTheForms) {
  const Outcome run = RunQuelin({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* part :
       {"YEAR MONTH DAY TIME", "--month YEAR MONTH", "--csv", kCsvHeader, "Exit status"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
  }
}

TEST(QuelinCommandTest, MonthWalkOfThirtyOneDays) {
  const Outcome run = RunQuelin({"--month", "1990", "1"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 721u);
  EXPECT_EQ(lines[0], "day time      age    phase       ra      dec");
  EXPECT_EQ(lines[1], "  1    0     3.60    15.43    21.90   -11.99");
  EXPECT_TRUE(lines[2].starts_with("  1    1 ")) << lines[2];
  EXPECT_TRUE(lines[25].starts_with("  2    0 ")) << lines[25];
  EXPECT_TRUE(lines.back().starts_with(" 31    0 ")) << lines.back();
}

TEST(QuelinCommandTest, MonthWalkOfFebruaryEndsOnThe28th) {
  const Outcome run = RunQuelin({"--csv", "--month", "2000", "2"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 27u * 24u + 1u);
  EXPECT_EQ(lines[0], kCsvHeader);
  EXPECT_TRUE(lines[1].starts_with("2000,2,1,0,")) << lines[1];
  EXPECT_TRUE(lines.back().starts_with("2000,2,28,0,")) << lines.back();
}

TEST(QuelinCommandTest, MonthWalkEndsAtTheLastDayOfEachKind) {
  struct Case {
    const char* month;
    const char* lastRow;
    std::size_t rows;
  };
  const Case cases[] = {{"4", "2000,4,30,0,", 29u * 24u + 1u},
                        {"2.5", "2000,2.5,31,0,", 30u * 24u + 1u}};  // a fraction is no month
  for (const Case& c : cases) {
    const Outcome run = RunQuelin({"--month", "--csv", "2000", c.month});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u + c.rows) << c.month;
    EXPECT_TRUE(lines.back().starts_with(c.lastRow)) << lines.back();
  }
}

}  // namespace
