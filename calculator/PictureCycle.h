// The phase picture cycle: which slots a tick shows or hides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quelin4 {

// Program-wide tick count of the running round, 0 at start; only
// TForm1::Timer1Timer reads and writes it.
extern std::int16_t PictureCounter;

inline constexpr std::int16_t kTicksPerPictureRound = 26;

// The phase pictures in the order the cycle first shows them; the window
// holds one slot for each.
enum class Phase : std::uint8_t {
  New,
  WaxingCrescent,
  FirstQuarter,
  WaxingGibbous,
  Full,
  WaningGibbous,
  LastQuarter,
  WaningCrescent,
};
inline constexpr std::size_t kPhaseCount = 8;

struct PictureChange {
  Phase phase;  // whose slot
  bool visible;
};

// The changes, in order, for the counter value a tick has just reached;
// empty for values without any.
std::span<const PictureChange> PictureChangesAt(int counter);

}  // namespace quelin4
