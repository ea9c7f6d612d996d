// Workers take chunks in order from a shared counter, but never more than
// the ring holds ahead of the writer; the writer waits for each chunk in
// turn, writes it outside the lock and frees its slot. std::thread and one
// mutex with two condition variables are all it takes: oneTBB's
// parallel_pipeline would do the same with a package more and no less code.
#include "TableWriter.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quelin {

namespace {

constexpr unsigned kChunksAheadPerThread = 4;  // each thread a few chunks ahead of the writer

struct Chunk {
  std::string text;
  bool ready = false;
  std::optional<Error> failure;
};

class Table {
 public:
  Table(const TableSpan& span, const TableRows& rows, const TableWork& work)
      : span_(span),
        rows_(rows),
        rowsPerChunk_(std::max<std::uint64_t>(work.rowsPerChunk, 1)),
        chunkCount_((span.rowCount + rowsPerChunk_ - 1) / rowsPerChunk_),
        ring_(std::max(work.threads, 1u) * kChunksAheadPerThread) {}

  // Makes chunks until there are none left or the writer stops.
  void Work() {
    for (;;) {
      std::uint64_t index = 0;
      {
        std::unique_lock lock(mutex_);
        slotFreed_.wait(lock, [&] {
          return stopped_ || nextToMake_ >= chunkCount_ ||
                 nextToMake_ < nextToWrite_ + ring_.size();
        });
        if (stopped_ || nextToMake_ >= chunkCount_) return;
        index = nextToMake_++;
      }
      // The slot is this worker's alone until it is marked ready.
      Chunk& chunk = ring_[index % ring_.size()];
      chunk.text.clear();
      const std::uint64_t first = index * rowsPerChunk_;
      const std::uint64_t last = std::min(first + rowsPerChunk_, span_.rowCount);
      for (std::uint64_t row = first; row < last && !chunk.failure; ++row) {
        const std::int64_t second =
            span_.firstSecond + static_cast<std::int64_t>(row) * span_.stepSeconds;
        if (Status<> made = rows_.AppendRow(MomentAt(second), chunk.text); !made) {
          chunk.failure = made.error();
        }
      }
      {
        std::lock_guard lock(mutex_);
        chunk.ready = true;
      }
      chunkReady_.notify_all();
    }
  }

  // Writes the chunks in order, on the calling thread.
  Status<> Write(TableSink& sink, TableProgress* progress, const std::function<bool()>& stopped) {
    Status<> outcome = Done{};
    for (std::uint64_t index = 0; index < chunkCount_ && outcome; ++index) {
      if (stopped && stopped()) break;
      Chunk& chunk = ring_[index % ring_.size()];
      {
        std::unique_lock lock(mutex_);
        chunkReady_.wait(lock, [&] { return chunk.ready; });
      }
      if (chunk.failure) {
        outcome = *chunk.failure;
      } else {
        outcome = sink.Write(chunk.text);
      }
      {
        std::lock_guard lock(mutex_);
        chunk.ready = false;
        chunk.failure.reset();
        ++nextToWrite_;
      }
      slotFreed_.notify_all();
      if (progress && outcome) {
        progress->RowsWritten(std::min((index + 1) * rowsPerChunk_, span_.rowCount),
                              span_.rowCount);
      }
    }
    Stop();
    return outcome;
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    slotFreed_.notify_all();
  }

 private:
  const TableSpan span_;
  const TableRows& rows_;
  const std::uint64_t rowsPerChunk_;
  const std::uint64_t chunkCount_;
  std::vector<Chunk> ring_;

  std::mutex mutex_;
  std::condition_variable chunkReady_;
  std::condition_variable slotFreed_;
  std::uint64_t nextToMake_ = 0;
  std::uint64_t nextToWrite_ = 0;
  bool stopped_ = false;
};

}  // namespace

unsigned UsableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) {
    return std::max(1, CPU_COUNT(&cores));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

Status<> WriteTable(const TableSpan& span, const TableRows& rows, TableSink& sink,
                    const TableWork& work) {
  if (Status<> header = sink.Write(rows.Header() + '\n'); !header) return header;
  Table table(span, rows, work);
  std::vector<std::jthread> workers;
  for (unsigned i = 0; i < std::max(work.threads, 1u); ++i) {
    workers.emplace_back([&table] { table.Work(); });
  }
  Status<> outcome = table.Write(sink, work.progress, work.stopped);
  if (work.progress) work.progress->Finished();
  return outcome;
}

}  // namespace quelin
