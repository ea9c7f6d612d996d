// The table's writer and its arguments in-process: order, bounded work
// ahead of the writer, failures, a stop, and the spans the arguments make.
#include "TableWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "CivilClock.h"
#include "TableArguments.h"

namespace {

using quelin::Done;
using quelin::Status;
using quelin::TableMoment;
using quelin::TableSpan;

// Rows that say their instant, and count how many were made.
class CountingRows final : public quelin::TableRows {
 public:
  explicit CountingRows(std::uint64_t failAtRow = UINT64_MAX) : failAtRow_(failAtRow) {}
  std::string Header() const override { return "second"; }
  quelin::YearRange Years() const override { return quelin::kEventYears; }
  Status<> AppendRow(const TableMoment& moment, std::string& row) const override {
    if (static_cast<std::uint64_t>(made_++) == failAtRow_) return quelin::Fail("row failed");
    row += std::to_string(moment.unixSecond) + '\n';
    return Done{};
  }
  std::uint64_t Made() const { return made_; }

 private:
  std::uint64_t failAtRow_;
  mutable std::atomic<std::uint64_t> made_{0};
};

// Keeps what it is given; fails from a given write on; checks on each write
// that the rows made stay within a bound of those written.
class CheckingSink final : public quelin::TableSink {
 public:
  CheckingSink(const CountingRows& rows, std::uint64_t aheadLimit, int failFromWrite = -1)
      : rows_(rows), aheadLimit_(aheadLimit), failFromWrite_(failFromWrite) {}
  Status<> Write(std::string_view bytes) override {
    if (writes_++ == failFromWrite_) return quelin::Fail("disk full");
    text += bytes;
    for (char c : bytes) lines += c == '\n';
    if (aheadLimit_ != UINT64_MAX) {
      EXPECT_LE(rows_.Made(), lines + aheadLimit_);
    }
    return Done{};
  }
  std::string text;
  std::uint64_t lines = 0;

 private:
  const CountingRows& rows_;
  std::uint64_t aheadLimit_;
  int failFromWrite_;
  int writes_ = 0;
};

std::string Expected(const TableSpan& span) {
  std::string text = "second\n";
  for (std::uint64_t i = 0; i < span.rowCount; ++i) {
    text +=
        std::to_string(span.firstSecond + static_cast<std::int64_t>(i) * span.stepSeconds) + '\n';
  }
  return text;
}

TEST(TableWriterTest, RowsComeInTimeOrderWhateverTheThreadsAndChunks) {
  const TableSpan span{1'700'000'000, 60, 10'007};
  for (unsigned threads : {1u, 3u, 8u}) {
    for (std::uint64_t chunk : {1u, 7u, 1000u, 20000u}) {
      CountingRows rows;
      CheckingSink sink(rows, UINT64_MAX);
      ASSERT_TRUE(quelin::WriteTable(span, rows, sink, {threads, chunk, nullptr, {}}));
      EXPECT_EQ(sink.text, Expected(span)) << threads << " threads, chunks of " << chunk;
    }
  }
}

TEST(TableWriterTest, TheWorkAheadOfTheWriterIsBoundedWhateverTheSpan) {
  // The ring holds four chunks a thread; with the chunks in hand, no more
  // rows are made ahead of those written than that.
  constexpr unsigned kThreads = 4;
  constexpr std::uint64_t kChunk = 16;
  const std::uint64_t bound = (4 * kThreads + kThreads) * kChunk;
  for (std::uint64_t count : {1'000u, 200'000u}) {
    CountingRows rows;
    CheckingSink sink(rows, bound);
    ASSERT_TRUE(quelin::WriteTable({0, 1, count}, rows, sink, {kThreads, kChunk, nullptr, {}}));
    EXPECT_EQ(sink.lines, count + 1);
  }
}

TEST(TableWriterTest, AFailedWriteOrRowEndsTheWorkAndIsReturned) {
  CountingRows rows;
  CheckingSink sink(rows, UINT64_MAX, 3);  // the header and two chunks go through
  const Status<> written = quelin::WriteTable({0, 1, 1'000'000}, rows, sink, {4, 100, nullptr, {}});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, "disk full");
  EXPECT_EQ(sink.lines, 1u + 200u);
  EXPECT_LT(rows.Made(), 10'000u);  // the rest was never made

  CountingRows failing(250);
  CheckingSink kept(failing, UINT64_MAX);
  const Status<> made = quelin::WriteTable({0, 1, 1000}, failing, kept, {1, 100, nullptr, {}});
  ASSERT_FALSE(made);
  EXPECT_EQ(made.error().message, "row failed");
  EXPECT_EQ(kept.lines, 1u + 200u);  // the chunks before the failed one
}

TEST(TableWriterTest, AStopEndsTheTableAtAChunksEndWithEveryRowWhole) {
  // As SIGINT does: told between the chunks, after three of them.
  const TableSpan span{0, 1, 1'000'000};
  CountingRows rows;
  CheckingSink sink(rows, UINT64_MAX);
  const auto afterThreeChunks = [&sink] { return sink.lines >= 1 + 300; };
  ASSERT_TRUE(quelin::WriteTable(span, rows, sink, {4, 100, nullptr, afterThreeChunks}));
  EXPECT_EQ(sink.text, Expected({0, 1, 300}));
  EXPECT_LT(rows.Made(), 10'000u);  // the rest was never made
}

// The span's rows, or the refusal's messages joined.
std::string SpanOf(const char* from, const char* to, const char* step, const char* zone = nullptr) {
  const quelin::CivilClock clock =
      zone ? quelin::CivilClock::OfZone(zone).value() : quelin::CivilClock::Universal();
  const auto span = quelin::ReadTableSpan(from, to, step, clock, quelin::kWindowYears);
  if (!span) {
    std::string messages;
    for (const std::string& m : span.error().messages) messages += m + "\n";
    return messages;
  }
  return std::to_string(span->rowCount) + " rows of " + std::to_string(span->stepSeconds) +
         " s from " + clock.IsoOfSecond(span->firstSecond);
}

TEST(TableWriterTest, TheArgumentsMakeTheSpanOrNameTheValueRefused) {
  struct Case {
    const char* from;
    const char* to;
    const char* step;
    const char* zone;
    std::string outcome;
  };
  const Case cases[] = {
      {"2024-02-28", "2024-03-01T00:00", "1h", nullptr,
       "49 rows of 3600 s from 2024-02-28T00:00:00Z"},
      {"2024-01-01", "2024-01-01", "10min", nullptr, "1 rows of 600 s from 2024-01-01T00:00:00Z"},
      {"2024-01-01T00:00", "2024-01-01T00:59", "7s", nullptr,
       "506 rows of 7 s from 2024-01-01T00:00:00Z"},
      {"1950-01-01", "2049-12-31T23:00", "1h", nullptr,
       "876600 rows of 3600 s from 1950-01-01T00:00:00Z"},
      // In a zone: elapsed time, 23 and 25 hours on clock-change days; a
      // time shown twice is its first for the start, its last for the end.
      {"2024-03-31", "2024-03-31T23:00", "1h", "Europe/Paris",
       "23 rows of 3600 s from 2024-03-31T00:00:00+01:00"},
      {"2024-10-27", "2024-10-27T23:00", "1h", "Europe/Paris",
       "25 rows of 3600 s from 2024-10-27T00:00:00+02:00"},
      {"2024-10-27T02:30", "2024-10-27T02:30", "30min", "Europe/Paris",
       "3 rows of 1800 s from 2024-10-27T02:30:00+02:00"},
      {"2024-03-31T02:30", "2024-04-01", "1h", "Europe/Paris",
       "2024-03-31T02:30 did not happen in Europe/Paris: its clocks skipped it\n"},
      {"2024-03-01", "2024-02-28", "1h", nullptr,
       "the table's start \"2024-03-01\" is after its end \"2024-02-28\"\n"},
      {"2024-01-01", "2024-01-02", "0h", nullptr,
       "the step must be a positive whole number with a unit s, min, h or d (10min, 1h, 1d), not "
       "\"0h\"\n"},
      {"2024-01-01", "2024-01-02", "1w", nullptr,
       "the step must be a positive whole number with a unit s, min, h or d (10min, 1h, 1d), not "
       "\"1w\"\n"},
      {"2024-01-01", "2024-01-02", "-1h", nullptr,
       "the step must be a positive whole number with a unit s, min, h or d (10min, 1h, 1d), not "
       "\"-1h\"\n"},
      {"2024/01/01", "2024-01-02T24:00", "h", nullptr,
       "the table's start must be YYYY-MM-DD or YYYY-MM-DDTHH:MM, not \"2024/01/01\"\n"
       "the table's end must be YYYY-MM-DD or YYYY-MM-DDTHH:MM, not \"2024-01-02T24:00\"\n"
       "the step must be a positive whole number with a unit s, min, h or d (10min, 1h, 1d), not "
       "\"h\"\n"},
      {"20x4-02-30", "2051-01-01", "1d", nullptr,
       "the year must be a whole number, not \"20x4\" in the table's start \"20x4-02-30\"\n"
       "the year must be between 1600 and 2050, not \"2051\" in the table's end \"2051-01-01\"\n"},
      {"2023-02-29", "2024-02-30", "1d", nullptr,
       "February 29 is not a day of 2023, which is no leap year in the table's start "
       "\"2023-02-29\"\n"
       "the day must be between 1 and 29 in 2024-02, not \"30\" in the table's end "
       "\"2024-02-30\"\n"},
      {"1600-01-01", "1600-01-02", "1h", "Asia/Tokyo",
       "the table's start \"1600-01-01\" is in 1599 in UT, outside 1600 to 2050\n"},
      {"1700-01-01", "2000-01-01", "1s", nullptr,
       "the table would have 9467020801 rows, more than the 100000000 quelin writes: take a longer "
       "step or a shorter span\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpanOf(c.from, c.to, c.step, c.zone), c.outcome) << c.from << ' ' << c.step;
  }
}

}  // namespace
