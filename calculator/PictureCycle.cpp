#include "PictureCycle.h"

#include <array>

#include "TForm1.h"

namespace quelin4 {

std::int16_t PictureCounter = 0;

namespace {

constexpr bool kShow = true;
constexpr bool kHide = false;

struct Row {
  int counter;
  std::span<const PictureChange> changes;
};

constexpr PictureChange kAt1[] = {{&TForm1::Image1, kShow}};
constexpr PictureChange kAt2[] = {{&TForm1::Image9, kShow}};
constexpr PictureChange kAt5[] = {{&TForm1::Image9, kHide}, {&TForm1::Image4, kShow}};
constexpr PictureChange kAt8[] = {{&TForm1::Image8, kShow}};
constexpr PictureChange kAt11[] = {{&TForm1::Image8, kHide}, {&TForm1::Image5, kShow}};
constexpr PictureChange kAt14[] = {{&TForm1::Image6, kShow}, {&TForm1::Image5, kHide}};
constexpr PictureChange kAt17[] = {
    {&TForm1::Image7, kShow}, {&TForm1::Image6, kHide}, {&TForm1::Image4, kHide}};
constexpr PictureChange kAt20[] = {{&TForm1::Image3, kShow}, {&TForm1::Image7, kHide}};
constexpr PictureChange kAt23[] = {{&TForm1::Image1, kShow}, {&TForm1::Image3, kHide}};

constexpr std::array kRows = {
    Row{1, kAt1},   Row{2, kAt2},   Row{5, kAt5},   Row{8, kAt8},   Row{11, kAt11},
    Row{14, kAt14}, Row{17, kAt17}, Row{20, kAt20}, Row{23, kAt23},
};

}  // namespace

std::span<const PictureChange> PictureChangesAt(int counter) {
  for (const Row& row : kRows) {
    if (row.counter == counter) return row.changes;
  }
  return {};
}

}  // namespace quelin4
