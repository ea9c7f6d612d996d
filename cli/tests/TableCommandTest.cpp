// quelin --table as a script sees it: each row the single --csv run of its
// instant, byte for byte; zones; a reader that stops early; an interrupt; a
// full disk; bad input.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunQuelin.h"

namespace {

using quelin_test::Lines;
using quelin_test::Outcome;
using quelin_test::RunQuelin;

const std::string kHeader =
    "year,month,day,time,julian_day,day_number,age,phase,right_ascension,declination";

std::vector<std::string> Fields(const std::string& row) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t comma; (comma = row.find(',', start)) != std::string::npos; start = comma + 1) {
    fields.push_back(row.substr(start, comma - start));
  }
  fields.push_back(row.substr(start));
  return fields;
}

// Every row is what the single form prints for YEAR MONTH DAY TIME as the
// row writes them; skipped: the row begins with a local_time.
void ExpectRowsOfTheSingleForm(const std::vector<std::string>& table, bool skipped,
                               const std::vector<std::string>& method) {
  for (std::size_t i = 1; i < table.size(); ++i) {
    const std::vector<std::string> fields = Fields(table[i]);
    std::vector<std::string> single{"--csv"};
    single.insert(single.end(), method.begin(), method.end());
    const auto first = fields.begin() + (skipped ? 1 : 0);
    single.insert(single.end(), first, first + 4);
    const Outcome run = RunQuelin(single);
    ASSERT_EQ(run.status, 0) << table[i];
    // Without the local_time column, when there is one.
    const std::string row = skipped ? table[i].substr(table[i].find(',') + 1) : table[i];
    EXPECT_EQ(Lines(run.out).at(1), row);
  }
}

TEST(TableCommandTest, EachRowIsTheSingleCsvRunOfItsInstant) {
  const Outcome precise =
      RunQuelin({"--table", "2024-02-28", "2024-03-01T00:00", "1h", "--precise"});
  ASSERT_EQ(precise.status, 0);
  EXPECT_EQ(precise.err, "");
  const std::vector<std::string> rows = Lines(precise.out);
  ASSERT_EQ(rows.size(), 1u + 49u);
  EXPECT_EQ(rows[0], kHeader);
  EXPECT_TRUE(rows[1].starts_with("2024,2,28,0,")) << rows[1];
  EXPECT_TRUE(rows[25].starts_with("2024,2,29,0,")) << rows[25];  // 29 February is there
  EXPECT_TRUE(rows[49].starts_with("2024,3,1,0,")) << rows[49];
  ExpectRowsOfTheSingleForm(rows, false, {"--precise"});

  // Classic figures by default, and times of the day that are no whole hours.
  const std::vector<std::string> classic =
      Lines(RunQuelin({"--table", "2050-12-31T22:00", "2050-12-31T23:59", "7min"}).out);
  ASSERT_EQ(classic.size(), 1u + 18u);
  EXPECT_TRUE(classic[2].starts_with("2050,12,31,22.116666666666667,")) << classic[2];
  ExpectRowsOfTheSingleForm(classic, false, {});
}

TEST(TableCommandTest, InAZoneTheStepsAreElapsedTimeWithALocalTimeFirst) {
  const std::vector<std::string> spring = Lines(
      RunQuelin({"--tz", "Europe/Paris", "--table", "2024-03-31", "2024-03-31T23:00", "1h"}).out);
  ASSERT_EQ(spring.size(), 1u + 23u);
  EXPECT_EQ(spring[0], "local_time," + kHeader);
  EXPECT_TRUE(spring[2].starts_with("2024-03-31T01:00:00+01:00,2024,3,31,0,")) << spring[2];
  EXPECT_TRUE(spring[3].starts_with("2024-03-31T03:00:00+02:00,2024,3,31,1,")) << spring[3];
  const std::vector<std::string> autumn = Lines(
      RunQuelin({"--tz=Europe/Paris", "--table", "2024-10-27", "2024-10-27T23:00", "1h"}).out);
  ASSERT_EQ(autumn.size(), 1u + 25u);
  EXPECT_TRUE(autumn[3].starts_with("2024-10-27T02:00:00+02:00,")) << autumn[3];
  EXPECT_TRUE(autumn[4].starts_with("2024-10-27T02:00:00+01:00,")) << autumn[4];
  // Past the local time, each row is the single run of its UT instant.
  std::vector<std::string> some(autumn.begin(), autumn.begin() + 6);
  ExpectRowsOfTheSingleForm(some, true, {});
}

TEST(TableCommandTest, AtAPlaceEachRowIsTheSingleAtRunOfItsInstant) {
  const std::vector<std::string> rows =
      Lines(RunQuelin({"--table", "--at", "48.85", "2.35", "2024-01-14T18:00", "2024-01-14T19:00",
                       "30min"})
                .out);
  ASSERT_EQ(rows.size(), 1u + 3u);
  const char* const hours[] = {"18", "18.5", "19"};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::vector<std::string> single =
        Lines(RunQuelin({"--csv", "--at", "48.85", "2.35", "2024", "1", "14", hours[i]}).out);
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(rows[0], single[0]);
    EXPECT_EQ(rows[i + 1], single[1]);
  }
  // The years of --at are the calendar forms'; in a zone, local_time first.
  const std::vector<std::string> far =
      Lines(RunQuelin({"--tz", "Asia/Tokyo", "--table", "--at", "35.68", "139.69",
                       "2150-06-01T09:00", "2150-06-01T09:00", "1h"})
                .out);
  ASSERT_EQ(far.size(), 2u);
  EXPECT_TRUE(far[0].starts_with("local_time,time,altitude,")) << far[0];
  EXPECT_TRUE(far[1].starts_with("2150-06-01T09:00:00+09:00,2150-06-01T00:00:00Z,")) << far[1];
  quelin_test::ExpectRefused(
      {"--table", "--at", "95", "0", "2024-01-01", "2201-01-01", "1d"},
      "the latitude must be a number from -90 to 90 (degrees, north positive), not \"95\"\n"
      "the year must be between 1600 and 2200, not \"2201\" in the table's end \"2201-01-01\"\n");
  const Outcome both =
      RunQuelin({"--table", "--precise", "--at", "0", "0", "2024-01-01", "2024-01-02", "1h"});
  EXPECT_EQ(both.status, 2);
}

// The program running with its standard output into a pipe, and the
// pipe's reading end; SIGPIPE ignored in it or not, SIGINT as by default.
struct Piped {
  pid_t child = 0;
  int out = -1;
};

Piped SpawnIntoPipe(std::vector<std::string> arguments, bool ignoreSigpipe) {
  int pipeEnds[2];
  EXPECT_EQ(pipe(pipeEnds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  if (!ignoreSigpipe) sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  // An ignored signal stays ignored in the child.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  std::string program = QUELIN_PROGRAM;
  std::vector<char*> argv{program.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  Piped piped;
  EXPECT_EQ(posix_spawn(&piped.child, program.c_str(), &actions, &attributes, argv.data(), environ),
            0);
  sigaction(SIGPIPE, &previous, nullptr);
  close(pipeEnds[1]);
  piped.out = pipeEnds[0];
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return piped;
}

// Reads lines one byte at a time, so that nothing after them is taken.
void ReadLines(int from, int lines, std::string& read) {
  char c = 0;
  while (lines > 0 && read.size() < 100000 && ::read(from, &c, 1) == 1) {
    read += c;
    lines -= c == '\n';
  }
}

int WaitFor(const Piped& piped) {
  close(piped.out);
  int status = 0;
  waitpid(piped.child, &status, 0);
  return status;
}

// Runs the program into a pipe, reads the first lines and closes the pipe,
// as `| head -3` does; the wait status.
int ReadFirstLinesAndClose(std::vector<std::string> arguments, int lines, std::string& read,
                           bool ignoreSigpipe) {
  const Piped piped = SpawnIntoPipe(std::move(arguments), ignoreSigpipe);
  ReadLines(piped.out, lines, read);
  return WaitFor(piped);
}

TEST(TableCommandTest, AReaderThatStopsEarlyEndsTheTableAtOnceAndQuietly) {
  // Forty years of minutes: 21 million rows, of which the reader takes three.
  const std::vector<std::string> forty = {"--table", "1990-01-01", "2029-12-31T23:59", "1min"};
  std::string read;
  const int status = ReadFirstLinesAndClose(forty, 3, read, false);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
  EXPECT_EQ(Lines(read).size(), 3u);
  // With SIGPIPE ignored, the same end and the status a shell shows for it.
  read.clear();
  const int ignored = ReadFirstLinesAndClose(forty, 3, read, true);
  EXPECT_TRUE(WIFEXITED(ignored) && WEXITSTATUS(ignored) == 141) << ignored;
}

TEST(TableCommandTest, AnInterruptEndsTheTableAtARowsEndWithStatus130) {
  // Forty years of minutes, interrupted as Ctrl+C does once the first row
  // has come; what follows is read to the end.
  const Piped piped = SpawnIntoPipe({"--table", "1990-01-01", "2029-12-31T23:59", "1min"}, false);
  std::string read;
  ReadLines(piped.out, 2, read);
  ASSERT_EQ(Lines(read).size(), 2u) << read;
  ASSERT_EQ(kill(piped.child, SIGINT), 0);
  char block[65536];
  for (ssize_t got; (got = ::read(piped.out, block, sizeof block)) > 0;) {
    read.append(block, static_cast<std::size_t>(got));
  }
  const int status = WaitFor(piped);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << status;
  ASSERT_FALSE(read.empty());
  EXPECT_EQ(read.back(), '\n');
  const std::vector<std::string> rows = Lines(read);
  EXPECT_EQ(rows.front(), kHeader);
  EXPECT_LT(rows.size(), 1'000'000u);  // of 21 million
  // The last row whole: the single --csv run of its instant, byte for byte.
  const std::vector<std::string> last = Fields(rows.back());
  ASSERT_EQ(last.size(), 10u) << rows.back();
  const Outcome single = RunQuelin({"--csv", last[0], last[1], last[2], last[3]});
  ASSERT_EQ(Lines(single.out).size(), 2u) << single.out;
  EXPECT_EQ(rows.back(), Lines(single.out)[1]);
}

TEST(TableCommandTest, AFullDiskIsReportedAndFails) {
  const Outcome table = RunQuelin({"--table", "2024-01-01", "2024-12-31", "1h"}, "/dev/full");
  EXPECT_EQ(table.status, 1);
  EXPECT_EQ(table.err, "quelin: cannot write the table: No space left on device\n");
}

TEST(TableCommandTest, BadInputIsOneLineNamingTheValue) {
  const std::string step =
      "the step must be a positive whole number with a unit s, min, h or d (10min, 1h, 1d), not ";
  struct Case {
    std::vector<std::string> arguments;
    std::string messages;
  };
  const Case cases[] = {
      {{"--table", "2024-03-01", "2024-02-28", "1h"},
       "the table's start \"2024-03-01\" is after its end \"2024-02-28\"\n"},
      {{"--table", "2024-01-01", "2024-01-02", "0min"}, step + "\"0min\"\n"},
      // YYYY-MM-DD and HH:MM to the digit, as the help says.
      {{"--table", "2024-1-1", "2024-01-02", "1h"},
       "the table's start must be YYYY-MM-DD or YYYY-MM-DDTHH:MM, not \"2024-1-1\"\n"},
      {{"--table", "2024-01-01", "2024-01-02T1:5", "1h"},
       "the table's end must be YYYY-MM-DD or YYYY-MM-DDTHH:MM, not \"2024-01-02T1:5\"\n"},
      {{"--table", "+2024-01-01", "2024-01-02", "1h"},
       "the table's start must be YYYY-MM-DD or YYYY-MM-DDTHH:MM, not \"+2024-01-01\"\n"},
      {{"--table", "2024-01-01", "2024-01-02", "1y"}, step + "\"1y\"\n"},
      {{"--table", "2024-01-01", "2051-01-01", "1d"},
       "the year must be between 1600 and 2050, not \"2051\" in the table's end \"2051-01-01\"\n"},
      {{"--table", "1990-01-01", "2029-12-31", "1s"},
       "the table would have 1262217601 rows, more than the 100000000 quelin writes: take a longer "
       "step or a shorter span\n"},
      {{"--tz", "Mars/Olympus", "--table", "2024-01-01", "2024-01-02", "1h"},
       "unknown time zone \"Mars/Olympus\": give an IANA name such as Europe/Paris or "
       "America/New_York\n"},
  };
  for (const Case& c : cases) quelin_test::ExpectRefused(c.arguments, c.messages);
  // Shapes that fit no form.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--table", "2024-01-01", "2024-01-02"},
        std::vector<std::string>{"--table", "--compare", "2024-01-01", "2024-01-02", "1h"},
        std::vector<std::string>{"--table", "--month", "2024-01-01", "2024-01-02", "1h"}}) {
    const Outcome run = RunQuelin(arguments);
    EXPECT_EQ(run.status, 2) << arguments.back();
    EXPECT_TRUE(run.err.starts_with("usage: quelin")) << run.err;
  }
}

TEST(TableCommandTest, HelpSaysTheTable) {
  const Outcome run = RunQuelin({"--help"});
  for (const char* part :
       {"--table FROM TO STEP", "YYYY-MM-DDTHH:MM", "s, min, h or d", "byte for byte", "local_time",
        "elapsed time", "100000000", "141", "130", "progress bar"}) {
    EXPECT_NE(quelin_test::Unwrapped(run.out).find(part), std::string::npos) << part;
  }
}

}  // namespace
