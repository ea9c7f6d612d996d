// The phase picture cycle, tick by tick over a whole round and its wrap.
#include <QTimer>

#include "FormFixture.h"
#include "PictureControl.h"
#include "PictureCycle.h"

namespace quelin4 {
namespace {

class PictureCycle : public FormFixture {
 protected:
  void SetUp() override {
    PictureCounter = 0;
    form.Timer1->stop();  // ticks are driven by hand
  }
  // Visible phase slots, bottom to top of the stack.
  std::vector<std::string> VisibleSlots() const {
    const std::vector<std::pair<PictureControl*, std::string>> stack = {
        {form.Image1, "Image1"}, {form.Image3, "Image3"}, {form.Image4, "Image4"},
        {form.Image5, "Image5"}, {form.Image6, "Image6"}, {form.Image7, "Image7"},
        {form.Image8, "Image8"}, {form.Image9, "Image9"},
    };
    std::vector<std::string> visible;
    for (const auto& [slot, name] : stack) {
      if (!slot->isHidden()) visible.push_back(name);
    }
    return visible;
  }
};

TEST_F(PictureCycle, RoundOfTwentySixTicksThenTheSameAgain) {
  using Slots = std::vector<std::string>;
  const Slots newPhase = {"Image1"};
  const Slots waxingCrescent = {"Image1", "Image9"};
  const Slots firstQuarter = {"Image1", "Image4"};
  const Slots waxingGibbous = {"Image1", "Image4", "Image8"};
  const Slots full = {"Image1", "Image4", "Image5"};
  const Slots waningGibbous = {"Image1", "Image4", "Image6"};
  const Slots lastQuarter = {"Image1", "Image7"};
  const Slots waningCrescent = {"Image1", "Image3"};
  // Visible slots after tick n, n = 1 .. 26; the counter after tick n is n, and 0 after 26.
  const std::vector<Slots> afterTick = {
      newPhase,     waxingCrescent, waxingCrescent, waxingCrescent, firstQuarter, firstQuarter,
      firstQuarter, waxingGibbous,  waxingGibbous,  waxingGibbous,  full,         full,
      full,         waningGibbous,  waningGibbous,  waningGibbous,  lastQuarter,  lastQuarter,
      lastQuarter,  waningCrescent, waningCrescent, waningCrescent, newPhase,     newPhase,
      newPhase,     newPhase,
  };
  ASSERT_EQ(afterTick.size(), 26u);
  EXPECT_TRUE(VisibleSlots().empty());
  for (int round = 0; round < 2; ++round) {
    for (std::size_t tick = 0; tick < afterTick.size(); ++tick) {
      form.Timer1Timer();
      SCOPED_TRACE("round " + std::to_string(round) + " tick " + std::to_string(tick + 1));
      EXPECT_EQ(VisibleSlots(), afterTick[tick]);
      EXPECT_EQ(PictureCounter, tick + 1 == afterTick.size() ? 0 : static_cast<int>(tick + 1));
    }
  }
}

TEST_F(PictureCycle, GoesOnUnderOpenBoxesAndIgnoresTheCalculation) {
  boxes.WhileOpen([this](const platform::BoxRequest&) { form.Timer1Timer(); });
  form.Message1Click();  // one tick under the box
  SetFields("1990", "1", "1", "0");
  form.BitBtn1Click();  // no box: no tick
  SetFields("", "1", "1", "0");
  form.BitBtn1Click();  // one tick under the year box
  EXPECT_EQ(PictureCounter, 2);
  EXPECT_EQ(VisibleSlots(), (std::vector<std::string>{"Image1", "Image9"}));
}

}  // namespace
}  // namespace quelin4
