// Writing a table of many instants: the rows are made on every core and
// written in time order as they are ready, through a fixed ring of chunks,
// so memory stays the same whatever the span and a reader that stops early
// (`| head`) stops the work at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "Result.h"
#include "TableRows.h"

namespace quelin {

// The instants firstSecond, firstSecond + stepSeconds, ..., rowCount of them.
struct TableSpan {
  std::int64_t firstSecond = 0;  // UT from 1970 January 1, 0 h
  std::int64_t stepSeconds = 1;
  std::uint64_t rowCount = 0;
};

// Where the table goes.
class TableSink {
 public:
  virtual ~TableSink() = default;
  virtual Status<> Write(std::string_view bytes) = 0;
};

// Told how far the writing has come, on the writing thread.
class TableProgress {
 public:
  virtual ~TableProgress() = default;
  virtual void RowsWritten(std::uint64_t written, std::uint64_t total) = 0;
  virtual void Finished() = 0;
};

struct TableWork {
  unsigned threads = 1;               // that make rows; the calling thread writes
  std::uint64_t rowsPerChunk = 1024;  // rows handed out and written at once
  TableProgress* progress = nullptr;
  // Asked before each chunk is written: true ends the table there, after
  // whole rows (an interrupt the writer was told of).
  std::function<bool()> stopped = nullptr;
};

// The cores this process may run on (its affinity, so taskset is obeyed).
unsigned UsableCores();

// The header line, then every row in order, or those before work.stopped
// said so. The first failure, of a row or of the sink, ends the work and is
// returned; rows after it are not written.
Status<> WriteTable(const TableSpan& span, const TableRows& rows, TableSink& sink,
                    const TableWork& work);

}  // namespace quelin
