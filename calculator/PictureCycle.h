// The phase picture cycle: which slots a tick shows or hides.
#pragma once

#include <cstdint>
#include <span>

namespace quelin4 {

class PictureControl;
class TForm1;

// Program-wide tick count of the running round, 0 at start; only
// TForm1::Timer1Timer reads and writes it.
extern std::int16_t PictureCounter;

inline constexpr std::int16_t kTicksPerPictureRound = 26;

struct PictureChange {
  PictureControl* TForm1::*slot;
  bool visible;
};

// The changes, in order, for the counter value a tick has just reached;
// empty for values without any.
std::span<const PictureChange> PictureChangesAt(int counter);

}  // namespace quelin4
