#include "PictureCycle.h"

#include <array>

namespace quelin4 {

std::int16_t PictureCounter = 0;

namespace {

constexpr bool kShow = true;
constexpr bool kHide = false;

struct Row {
  int counter;
  std::span<const PictureChange> changes;
};

constexpr PictureChange kAt1[] = {{Phase::New, kShow}};
constexpr PictureChange kAt2[] = {{Phase::WaxingCrescent, kShow}};
constexpr PictureChange kAt5[] = {{Phase::WaxingCrescent, kHide}, {Phase::FirstQuarter, kShow}};
constexpr PictureChange kAt8[] = {{Phase::WaxingGibbous, kShow}};
constexpr PictureChange kAt11[] = {{Phase::WaxingGibbous, kHide}, {Phase::Full, kShow}};
constexpr PictureChange kAt14[] = {{Phase::WaningGibbous, kShow}, {Phase::Full, kHide}};
constexpr PictureChange kAt17[] = {
    {Phase::LastQuarter, kShow}, {Phase::WaningGibbous, kHide}, {Phase::FirstQuarter, kHide}};
constexpr PictureChange kAt20[] = {{Phase::WaningCrescent, kShow}, {Phase::LastQuarter, kHide}};
constexpr PictureChange kAt23[] = {{Phase::New, kShow}, {Phase::WaningCrescent, kHide}};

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
